#!/usr/bin/env bash
# Converts the sample drawing examples/sample.dxf into BUILD/sample.jww with
# the programs of BUILD/bin:
#   scripts/convert_sample.sh BUILD
# The sub-program writes its progress and line-type logs beside itself, so it
# runs from a program folder of its own with a copy of the settings file:
# bin/ keeps only what the build put there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
prog="$(mktemp -d)"
trap 'rm -rf "$prog"' EXIT
cp "$build/bin/BrevantonSub" "$build/bin/Brevanton.dat" "$prog/"
# The sub-program never replaces a drawing; an earlier sample goes first.
sample="$build/sample.jww"
rm -f "$sample"
"$prog/BrevantonSub" "$root/examples/sample.dxf" "$sample"
echo "Converted examples/sample.dxf into $sample"
