#!/usr/bin/env bash
# Installs what is needed and builds the release programs into build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${BREVANTON_BUILD:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBREVANTON_TESTS=OFF
cmake --build "$build" -j"$(nproc)"
