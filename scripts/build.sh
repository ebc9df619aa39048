#!/usr/bin/env bash
# Installs what is needed, builds the release programs into build/, and
# converts the sample drawing examples/sample.dxf into build/sample.jww.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${BREVANTON_BUILD:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBREVANTON_TESTS=OFF
cmake --build "$build" -j"$(nproc)"

# The build lays the main program's default settings file "Brevanton.dat"
# beside both programs in bin/ when it is missing.

bash "$root/scripts/convert_sample.sh" "$build"
