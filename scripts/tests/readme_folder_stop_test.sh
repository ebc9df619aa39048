#!/usr/bin/env bash
# The README's script for a whole folder, stopped mid-batch by TERM, by INT,
# by two TERMs at once, and by TERM while a run ignores it: each time it
# ends within the bound below with its last line saying it was stopped and
# 128 + the signal's number, starts no other run, leaves none of its runs
# going and removes its private folder. The program is a stand-in that
# takes ten minutes on the drawings named "slow" and "deaf" (this one deaf
# to TERM), so that a script that lets its runs go on shows at once.
#   readme_folder_stop_test.sh README
set -uo pipefail
readme=$(realpath "$1")
work=$(mktemp -d)
pgroup=
trap '[ -z "$pgroup" ] || kill -KILL -- "-$pgroup" 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# Seconds allowed from the signal to the script's end: its runs get 5 to
# stop; the rest is room for a loaded machine. A script that does not stop
# its runs takes ten minutes.
stop_bound=20
start_bound=120                         # for the batch to reach its slow runs

source "$(dirname "${BASH_SOURCE[0]}")/readme_block.sh"
script=$(block "### A whole folder" 1)
runner=$(block "### A whole folder" 2 | sed -n '1s/^\([^ ]* [^ ]*\).*/\1/p')
[ -n "$script" ] && [ -n "$runner" ] || { echo "FAIL: no script and runs under \"### A whole folder\""; exit 1; }

cd "$work" || exit 1
mkdir -p build/bin slow deaf tmp
printf '%s\n' "$script" > convert-folder.sh
cat > build/bin/BrevantonSub <<'SH'
#!/bin/sh
case ${1##*/} in
slow*) echo "$$" >> "$STARTED"; exec sleep 600 ;;
deaf*) echo "$$" >> "$STARTED"; trap '' TERM INT; exec sleep 600 ;;
esac
echo "drawing" > "$2"
SH
chmod +x build/bin/BrevantonSub
echo settings > build/bin/Brevanton.dat
for f in a slow1 slow2 slow3 slow4; do : > "slow/$f.dxf"; done
for f in a deaf1 deaf2 deaf3; do : > "deaf/$f.dxf"; done
export TMPDIR="$work/tmp" STARTED="$work/started"

# A job of its own: the script alone gets the signals, as from "kill PID".
set -m
# signals (several: sent together) | drawings | status wanted
cases=("TERM|slow|143" "INT|slow|130" "TERM TERM|slow|143" "TERM|deaf|143")
for c in "${cases[@]}"; do
    IFS='|' read -r signals drawings want <<<"$c"
    echo "case: $signals on $drawings"
    : > "$STARTED"
    $runner "$drawings" out 2 > out.txt 2> err.txt &
    pid=$! pgroup=$!
    # Two at a time: the first drawing is quick, the next two are begun.
    for ((i = 0; i < start_bound * 10; i++)); do
        [ "$(wc -l < "$STARTED")" -lt 2 ] || break
        sleep 0.1
    done
    [ "$(wc -l < "$STARTED")" = 2 ] || { fail "the runs were not begun"; continue; }
    begin=$EPOCHREALTIME
    for s in $signals; do kill -s "$s" "$pid"; done
    while kill -0 "$pid" 2>/dev/null; do
        elapsed=$(awk -v b="$begin" -v e="$EPOCHREALTIME" 'BEGIN { print e - b }')
        awk -v t="$elapsed" -v b="$stop_bound" 'BEGIN { exit !(t > b) }' && break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "still going $stop_bound s after $signals"
        kill -KILL -- "-$pgroup" 2>/dev/null
    fi
    wait "$pid"
    status=$?
    echo "ended $status after $(awk -v b="$begin" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.1f", e - b }') s"
    cat out.txt err.txt
    [ "$status" = "$want" ] || fail "ended $status, not $want"
    grep -qxF "$drawings/a.dxf: code 0" out.txt || fail "no code for the quick drawing"
    last=$(tail -n 1 out.txt)
    [[ $last == "stopped by SIG${signals%% *}: 3 of 4 drawings begun, 2 failed: results in out/"* ||
       $last == "stopped by SIG${signals%% *}: 3 of 5 drawings begun, 2 failed: results in out/"* ]] ||
        fail "last line: $last"
    [ "$(wc -l < "$STARTED")" = 2 ] || fail "runs begun after the stop"
    while read -r run; do
        # Gone, or ended and not yet reaped by whoever inherited it.
        state=
        [ ! -r "/proc/$run/stat" ] || read -r _ _ state _ < "/proc/$run/stat"
        [ -z "$state" ] || [ "$state" = Z ] || fail "run $run still going ($state)"
    done < "$STARTED"
    [ -z "$(ls -A tmp)" ] || fail "the private folder stayed: $(ls -A tmp)"
    kill -KILL -- "-$pgroup" 2>/dev/null
    pgroup=
done
[ "$failed" = 0 ] && echo ok
exit "$failed"
