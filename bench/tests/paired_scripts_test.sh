#!/usr/bin/env bash
# The scripts that compare two builds, run on stand-in programs: a run that
# fails (a program that ends 3, a build without its settings file) ends the
# script non-zero with a line naming that run, its code and its stderr, and
# no ratio; runs that succeed give the ratio. Whatever happens, nothing is
# left beside the programs the scripts are given.
#   paired_scripts_test.sh BENCH_FOLDER
set -uo pipefail
bench=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
cd "$work" || exit 1

# A build that converts: it needs its settings beside it and leaves its
# progress file and sheet list there, as the real one does. And one that
# fails.
mkdir good bad bare
cat > good/BrevantonSub <<'SH'
#!/bin/sh
here=${0%/*}
[ -f "$here/Brevanton.dat" ] || { echo "BrevantonSub: no Brevanton.dat beside the program: $1" >&2; exit 3; }
echo "[MODEL SPACE] JWW DATA SAVING" > "$here/procfile.dat"
: > "$here/sheet.log"
echo "drawing of $1" > "$2"
SH
printf '#!/bin/sh\necho "stand-in: the drawing cannot be read: $1" >&2\necho "a second line" >&2\nexit 3\n' > bad/BrevantonSub
echo settings | tee good/Brevanton.dat > bad/Brevanton.dat
cp good/BrevantonSub bare/                   # a build without its settings file
chmod +x good/BrevantonSub bad/BrevantonSub bare/BrevantonSub
printf '0\nEOF\n' > drawing.dxf
listing() { ls -A good bad bare | tr "\n" " "; }
before=$(listing)

# script old new | want (0, or the run named) | the line of stderr shown
cases=(
    "paired_cpu.sh good bad|new|stand-in: the drawing cannot be read: drawing.dxf"
    "paired_cpu.sh bare good|old|BrevantonSub: no Brevanton.dat beside the program: drawing.dxf"
    "paired_cpu.sh good good|0|"
    "paired_instructions.sh bad good|old|stand-in: the drawing cannot be read: drawing.dxf"
    "paired_instructions.sh good good|0|"
)
for c in "${cases[@]}"; do
    IFS='|' read -r run want line <<<"$c"
    read -r script old new <<<"$run"
    echo "run: $run"
    args=("$old/BrevantonSub" "$new/BrevantonSub" drawing.dxf)
    [ "$script" = paired_cpu.sh ] && args+=(1)
    bash "$bench/$script" "${args[@]}" > out.txt 2> err.txt
    status=$?
    cat out.txt err.txt
    if [ "$want" = 0 ]; then
        [ "$status" = 0 ] || fail "$run ended $status"
        grep -q "new/old [0-9]" out.txt || fail "$run gave no ratio"
    else
        [ "$status" != 0 ] || fail "$run ended 0 with a failed run"
        grep -q "new/old" out.txt && fail "$run gave a ratio with a failed run"
        [ "$want" = old ] && path=$old/BrevantonSub || path=$new/BrevantonSub
        grep -qE "the $want build's run.* \($path\) ended 3; no ratio" err.txt ||
            fail "$run: no line naming the $want build's run and its code 3"
        grep -qF "  $line" err.txt || fail "$run: its stderr line not shown"
    fi
    [ "$(listing)" = "$before" ] || fail "$run left files beside the programs: $(listing)"
done
[ "$failed" = 0 ] && echo ok
exit "$failed"
