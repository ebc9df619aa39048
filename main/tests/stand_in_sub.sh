#!/bin/sh
# Stands in for BrevantonSub in the batch tests: BrevantonSub <source> <destination>.
# What it does comes from the environment:
#   STANDIN_SUB_ARGS      a file that receives each argument on a line of its own
#   STANDIN_SUB_MODE      write (default): copies the source to the destination, ends with 0
#                         fail: writes nothing, ends with 1
#                         write-fail: writes the destination, ends with 1
#                         write-cut: writes the destination, ends with 7 (a DXF file cut short)
#                         cut: writes nothing, ends with 7
#                         write-left-out: writes the destination, says on stderr and in its
#                         list that 3 sheets were left out, ends with 14
#                         write-named: writes the destination and the sheets (below, without
#                         a list), ends as named does
#                         left-out: writes nothing, ends with 14
#                         wait: waits for the cancel file (30 s at most), ends with 13
#                         stubborn: ignores the cancel file and SIGTERM, sleeps 30 s, with
#                         a writer's temporary file beside the destination; its process id
#                         goes to stubborn.pid, and stubborn.slept is made once it woke
#                         taken: another program takes the destination during the run
#                         (writes "theirs" there, ends with 5); a run after that writes
#                         taken-always: the same on every run
#                         crash: ends by a signal
#                         write-crash: writes the destination and the sheets as write-named
#                         does, puts the list STANDIN_SUB_LIST in place, leaves a writer's
#                         temporary file of the sheet _next.jww (_<STANDIN_SUB_UNFINISHED>.jww;
#                         none when that is "-") beside them and ends by a signal
#                         named: ends with the number the source's name ends in ("code9.dxf": 9)
#                         gone: removes the destination's folder, ends with 12
#                         locked: makes the destination's folder read-only, ends with 12
#                         linger: sleeps 300 s as the same process, whatever the cancel file says
#   STANDIN_SUB_SHEETS    sheet drawings that write mode puts beside the destination: for each
#                         word s, <destination without extension>_s.jww, or _s-1.jww when taken;
#                         their names go to the list sheet.log beside it, in that order
#   STANDIN_SUB_LIST      a file whose bytes become the list at the end of the run
#   STANDIN_SUB_STDERR    a file whose lines go to its stderr at the end of the run, each
#                         ended by ": " and the source
#   STANDIN_SUB_PROGRESS  its progress line
#   STANDIN_SUB_PID       a file that receives its process id
# Like the real one it empties the list when it starts, stops at once when the
# cancel file is there (code 11), never replaces a destination (code 5),
# writes its progress beside itself, and makes its work folder TEMP there,
# which it removes at its end unless killed.
# <source>.ltype0 and <source>.layer, when they exist, become its logs.
dir=$(dirname "$0")
src=$1
dst=$2
if [ -n "$STANDIN_SUB_ARGS" ]; then
    for a in "$@"; do printf '%s\n' "$a" >> "$STANDIN_SUB_ARGS"; done
fi
if [ -n "$STANDIN_SUB_PID" ]; then printf '%s\n' $$ > "$STANDIN_SUB_PID"; fi
printf '\357\273\277' 2>/dev/null >| "$dir/sheet.log"
# What the run says at its end, whichever way it ends.
finish() {
    code=$?
    rmdir "$dir/TEMP" 2>/dev/null
    if [ -n "$STANDIN_SUB_LIST" ]; then cat -- "$STANDIN_SUB_LIST" >| "$dir/sheet.log"; fi
    # Each line ends with ": " and the source, as the real one's do.
    if [ -n "$STANDIN_SUB_STDERR" ]; then
        while IFS= read -r line || [ -n "$line" ]; do printf '%s: %s\n' "$line" "$src"; done < "$STANDIN_SUB_STDERR" >&2
    fi
    exit $code
}
trap finish EXIT
[ -e "$dir/escfile.dat" ] && exit 11
printf '%s\r\n' "${STANDIN_SUB_PROGRESS:-[DXF FILE READING -> Buffer]}" > "$dir/procfile.dat"
mkdir -p "$dir/TEMP" 2>/dev/null
if [ -f "$src.ltype0" ]; then cp -- "$src.ltype0" "$dir/ltype0.log"; fi
if [ -f "$src.layer" ]; then cp -- "$src.layer" "$dir/layer.log"; fi
set -C
case "${STANDIN_SUB_MODE:-write}" in
    write)
        cat -- "$src" > "$dst" || exit 5
        list=
        for s in $STANDIN_SUB_SHEETS; do
            sheet="${dst%.*}_$s.jww"
            [ -e "$sheet" ] && sheet="${dst%.*}_$s-1.jww"
            cat -- "$src" > "$sheet" || exit 6
            list="$list ${sheet##*/}"
        done
        if [ -n "$list" ]; then
            { printf '\357\273\277'; printf '%s\r\n' $list; } 2>/dev/null >| "$dir/sheet.log"
        fi
        exit 0 ;;
    fail) exit 1 ;;
    write-fail) cat -- "$src" > "$dst" || exit 5; exit 1 ;;
    write-cut) cat -- "$src" > "$dst" || exit 5; exit 7 ;;
    cut) exit 7 ;;
    write-left-out)
        cat -- "$src" > "$dst" || exit 5
        printf 'BrevantonSub: 3 sheet drawings left out (at most 255 per conversion): %s: %s\n' "$dst" "$src" >&2
        printf '\357\273\277/left-out/3\r\n' 2>/dev/null >| "$dir/sheet.log"
        exit 14 ;;
    left-out) exit 14 ;;
    wait)
        i=0
        while [ ! -e "$dir/escfile.dat" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done
        exit 13 ;;
    stubborn)
        trap '' TERM
        printf half > "$(dirname -- "$dst")/.$(basename -- "$dst").0stubborn0.tmp"
        printf '%s\n' $$ >| "$dir/stubborn.pid"
        sleep 30
        touch "$dir/stubborn.slept"
        exit 0 ;;
    taken | taken-always)
        if [ "$STANDIN_SUB_MODE" = taken-always ] || [ ! -e "$dir/taken.done" ]; then
            touch "$dir/taken.done"
            printf theirs > "$dst"
            exit 5
        fi
        cat -- "$src" > "$dst" || exit 5; exit 0 ;;
    crash) kill -KILL $$ ;;
    write-crash)
        cat -- "$src" > "$dst" || exit 5
        for s in $STANDIN_SUB_SHEETS; do cat -- "$src" > "${dst%.*}_$s.jww" || exit 6; done
        if [ -n "$STANDIN_SUB_LIST" ]; then cat -- "$STANDIN_SUB_LIST" >| "$dir/sheet.log"; fi
        if [ "${STANDIN_SUB_UNFINISHED:-next}" != - ]; then
            next="${dst%.*}_${STANDIN_SUB_UNFINISHED:-next}.jww"
            printf half > "$(dirname -- "$next")/.$(basename -- "$next").0crashed00.tmp"
        fi
        kill -KILL $$ ;;
    named) name=${src##*/}; name=${name%.*}; exit "${name##*[!0-9]}" ;;
    write-named)
        cat -- "$src" > "$dst" || exit 5
        for s in $STANDIN_SUB_SHEETS; do cat -- "$src" > "${dst%.*}_$s.jww" || exit 6; done
        name=${src##*/}; name=${name%.*}; exit "${name##*[!0-9]}" ;;
    gone) rm -rf -- "$(dirname -- "$dst")"; exit 12 ;;
    locked) chmod a-w -- "$(dirname -- "$dst")"; exit 12 ;;
    linger) exec sleep 300 ;;
esac
exit 6
