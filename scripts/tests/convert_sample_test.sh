#!/usr/bin/env bash
# The sample conversion of the build leaves the program folder as the build
# made it: a build folder whose bin/ holds the sub-program and the settings
# file gets the sample beside bin/, and nothing new in bin/.
#   convert_sample_test.sh PROGRAM_FOLDER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
mkdir "$build/bin"
cp "$1/BrevantonSub" "$1/Brevanton.dat" "$build/bin/"
before="$(ls -A "$build/bin")"
bash "$here/../convert_sample.sh" "$build" > /dev/null
head -c 8 "$build/sample.jww" | grep -q '^JwwData\.$' || { echo "no drawing in $build/sample.jww"; exit 1; }
after="$(ls -A "$build/bin")"
if [ "$before" != "$after" ]; then
    echo "bin/ held:"; echo "$before"; echo "and now holds:"; echo "$after"
    exit 1
fi
