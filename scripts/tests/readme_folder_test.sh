#!/usr/bin/env bash
# The README's recipe for a whole folder, taken from the README and run as it
# is written, twice, with the README's own settings line changed between:
# on a folder holding an upper-case .DXF, an empty drawing that fails, a
# drawing with layouts and beside it one named like one of its sheets, a
# symbolic link to a drawing and a subfolder. Then with folders and JOBS it
# cannot use: each is named, and nothing is converted.
#   readme_folder_test.sh PROGRAM_FOLDER README EXAMPLES_DXF LAYOUTS_DXF
set -uo pipefail
bin=$(realpath "$1") readme=$(realpath "$2") sample=$(realpath "$3") layouts=$(realpath "$4")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/readme_block.sh"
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
mkdir elsewhere drawings/old
cp "$sample" elsewhere/linked.dxf && ln -s ../elsewhere/linked.dxf drawings/link.dxf &&
    cp "$sample" drawings/old/inner.dxf || fail "no linked drawing"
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
    for f in drawings/plan.dxf drawings/plan_Layout1.dxf drawings/HOUSE.DXF drawings/link.dxf; do
        grep -qxF "$f: code 0" out.txt || fail "no \"$f: code 0\""
    done
    grep -qxF "drawings/EMPTY.dxf: code 9" out.txt || fail "no code 9 for the empty drawing"
    grep -q "notes.txt" out.txt && fail "notes.txt was run"
    grep -qxF "drawings/old: a folder, not entered" out.txt || fail "the subfolder not named"
    grep -q "inner" out.txt && fail "the subfolder's drawing was run"
    [ "$(tail -n 1 out.txt)" = "5 drawings, 1 failed: results in out/$folder" ] ||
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
    plan/plan.jww plan_Layout1/plan_Layout1.jww HOUSE/HOUSE.jww link/link.jww
[ -z "$(find out/1 -name 'plan_L*' -path '*/plan/*')" ] || fail "sheets written with model space only"

echo "setting: $setting"
bash -c "$setting" || fail "the settings command failed"

run "$(printf '%s\n' "$usage" | sed -n 2p)" 2 700 \
    plan/plan.jww plan/plan_Layout1.jww plan/plan_Lying.jww plan/plan_Upright.jww \
    plan_Layout1/plan_Layout1.jww HOUSE/HOUSE.jww link/link.jww
# The first run's results are as they were.
[ "$(version out/1/plan/plan.jww)" = 600 ] || fail "the first run's drawing changed"
[ -z "$(find out -name 'old' -o -name 'inner*')" ] || fail "the subfolder was converted"

# Arguments it cannot use, run as the README's runs are (its first words):
# each ends 2 with a line naming the folder or value, converting nothing.
runner=$(printf '%s\n' "$usage" | sed -n '1s/^\([^ ]* [^ ]*\).*/\1/p')
echo "file" > a-file
cases=(
    "drawings-none fresh|drawings folder not found: drawings-none"
    "drawings/notes.txt fresh|drawings folder is not a folder: drawings/notes.txt"
    "drawings a-file|cannot make the results folder: a-file"
    "drawings a-file/below|cannot make the results folder: a-file/below"
    "drawings /proc/self|cannot write in the results folder: /proc/self"
    "drawings fresh 0|JOBS is not a whole number from 1 to 256: 0"
    "drawings fresh x|JOBS is not a whole number from 1 to 256: x"
)
if [ "$(id -u)" != 0 ]; then           # a folder root could still write in
    mkdir locked && chmod 555 locked
    cases+=("drawings locked|cannot write in the results folder: locked")
fi
missed=0
miss() { echo "FAIL: $*"; missed=1; }
for c in "${cases[@]}"; do
    args=${c%%|*} want="convert-folder.sh: ${c#*|}"
    echo "run: $runner $args"
    $runner $args > out.txt 2> err.txt
    status=$?
    cat out.txt err.txt
    [ "$status" = 2 ] || miss "$args: ended $status, not 2"
    grep -qxF "$want" err.txt || miss "$args: no line \"$want\""
    [ ! -s out.txt ] || miss "$args: converted"
    [ ! -e fresh ] || miss "$args: made the results folder"
    [ -z "$(ls -A tmp)" ] || miss "$args: the program's copies stayed: $(ls -A tmp)"
    rm -rf fresh tmp/*                  # what a failed row left
done
[ "$missed" = 0 ] || exit 1
echo "ok"
