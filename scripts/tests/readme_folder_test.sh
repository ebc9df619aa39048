#!/usr/bin/env bash
# The README's recipe for a whole folder, taken from the README and run as it
# is written, twice, with the README's own settings line changed between:
# on a folder holding an upper-case .DXF, an empty drawing that fails, a
# drawing with layouts and beside it one named like one of its sheets.
#   readme_folder_test.sh PROGRAM_FOLDER README EXAMPLES_DXF LAYOUTS_DXF
set -uo pipefail
bin=$(realpath "$1") readme=$(realpath "$2") sample=$(realpath "$3") layouts=$(realpath "$4")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The sh blocks of a README section, the n-th of them (from 1).
block() {
    awk -v head="$1" -v want="$2" '
        /^```/ {
            if (!fence) { fence = 1; if (inside && $0 == "```sh" && ++n == want) take = 1 }
            else { fence = 0; if (take) exit }
            next
        }
        !fence && /^#+ / { inside = ($0 == head); next }
        take' "$readme"
}
script=$(block "### A whole folder" 1)
usage=$(block "### A whole folder" 2)
setting=$(block "### Settings for a script" 1)
[ -n "$script" ] || fail "no script under \"### A whole folder\""
[ "$(printf '%s\n' "$usage" | grep -c .)" = 2 ] || fail "not two runs under \"### A whole folder\": $usage"
[ -n "$setting" ] || fail "no settings command under \"### Settings for a script\""

cd "$work"
mkdir -p build/bin drawings tmp
cp "$bin/BrevantonSub" "$bin/Brevanton.dat" build/bin/ || fail "no program in $bin"
printf '%s\n' "$script" > convert-folder.sh
cp "$layouts" drawings/plan.dxf &&       # layouts Layout1, Lying, Upright
    cp "$sample" drawings/plan_Layout1.dxf && # named like plan's first sheet
    cp "$sample" drawings/HOUSE.DXF || fail "no drawings"
: > drawings/EMPTY.dxf                 # ends 9
echo "not a drawing" > drawings/notes.txt
# The script's private program folders are made here: none may stay.
export TMPDIR="$work/tmp"
binBefore=$(ls -A build/bin)

# The JWW version a file holds (600, 700), from its header.
version() { od -A n -t u4 -j 8 -N 4 "$1" | tr -d ' '; }

# Runs the README's n-th run line; checks its lines and results.
run() {
    local line=$1 folder=$2 want=$3
    shift 3
    echo "run: $line"
    bash -c "$line" > out.txt 2> err.txt
    local status=$?
    cat out.txt err.txt
    [ "$status" = 1 ] || fail "the run ended $status, not 1 for the one drawing that failed"
    for f in drawings/plan.dxf drawings/plan_Layout1.dxf drawings/HOUSE.DXF; do
        grep -qxF "$f: code 0" out.txt || fail "no \"$f: code 0\""
    done
    grep -qxF "drawings/EMPTY.dxf: code 9" out.txt || fail "no code 9 for the empty drawing"
    grep -q "notes.txt" out.txt && fail "notes.txt was run"
    [ "$(tail -n 1 out.txt)" = "4 drawings, 1 failed: results in out/$folder" ] ||
        fail "last line: $(tail -n 1 out.txt)"
    # The one failure's line names its drawing.
    grep -qxF "BrevantonSub: source is empty or not a text DXF file: drawings/EMPTY.dxf" err.txt ||
        fail "no line for EMPTY.dxf"
    for f in "$@"; do
        [ -f "out/$folder/$f" ] || fail "out/$folder/$f missing"
        [ "$(version "out/$folder/$f")" = "$want" ] || fail "out/$folder/$f is not JWW $want"
    done
    [ -z "$(ls -A tmp)" ] || fail "the program's copies stayed: $(ls -A tmp)"
    [ "$(ls -A build/bin)" = "$binBefore" ] || fail "build/bin changed: $(ls -A build/bin)"
}

run "$(printf '%s\n' "$usage" | sed -n 1p)" 1 600 \
    plan/plan.jww plan_Layout1/plan_Layout1.jww HOUSE/HOUSE.jww
[ -z "$(find out/1 -name 'plan_L*' -path '*/plan/*')" ] || fail "sheets written with model space only"

echo "setting: $setting"
bash -c "$setting" || fail "the settings command failed"

run "$(printf '%s\n' "$usage" | sed -n 2p)" 2 700 \
    plan/plan.jww plan/plan_Layout1.jww plan/plan_Lying.jww plan/plan_Upright.jww \
    plan_Layout1/plan_Layout1.jww HOUSE/HOUSE.jww
# The first run's results are as they were.
[ "$(version out/1/plan/plan.jww)" = 600 ] || fail "the first run's drawing changed"
echo "ok"
