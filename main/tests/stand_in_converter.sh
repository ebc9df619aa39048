#!/bin/sh
# Stands in for the outside DWG/DXF converter in the batch tests:
#   converter <input folder> <output folder> <version> DXF 0 1 <filter>
# What it does comes from the environment:
#   STANDIN_CONV_ARGS   a file that receives each argument on a line of its own
#   STANDIN_CONV_MODE   write (default): copies each file of the input folder whose
#                       extension is the filter's (in any case) to <output>/<stem>.dxf
#                       nothing: writes nothing
#                       hang: never ends by itself (30 s)
#                       fail: writes nothing, a flood and then three lines of
#                       complaint to its error output, ends with 3
#                       fail-but-write: writes as "write" does, complains, ends with 3
#                       crash: writes nothing, complains, dies of a signal
#                       hang-child: waits for a worker of its own that never ends by itself
#                       (120 s); the worker's id goes to conv-child.pid beside STANDIN_CONV_ARGS
if [ -n "$STANDIN_CONV_ARGS" ]; then
    for a in "$@"; do printf '%s\n' "$a" >> "$STANDIN_CONV_ARGS"; done
fi
in=$1
out=$2
ext=${7#\*.}
complain() {
    yes 'noise that scrolls away' | head -n 20000 >&2
    printf 'ODA: reading %s\n\n' "$in" >&2
    printf 'ODA: \033[31mbad\001 header\033[0m\r\n' >&2
    printf 'ODA: giving up\n' >&2
}
case "${STANDIN_CONV_MODE:-write}" in
    nothing) exit 0 ;;
    hang) exec sleep 30 ;;
    fail) complain; exit 3 ;;
    crash) complain; kill -KILL $$ ;;
    hang-child)
        sleep 120 &
        echo $! > "$(dirname -- "$STANDIN_CONV_ARGS")/conv-child.pid"
        wait
        exit 0 ;;
esac
for f in "$in"/*; do
    [ -f "$f" ] || continue
    name=${f##*/}
    e=$(printf '%s' "${name##*.}" | tr 'a-z' 'A-Z')
    if [ "$e" = "$ext" ]; then cp -- "$f" "$out/${name%.*}.dxf"; fi
done
if [ "$STANDIN_CONV_MODE" = fail-but-write ]; then complain; exit 3; fi
exit 0
