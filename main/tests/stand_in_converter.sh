#!/bin/sh
# Stands in for the outside DWG/DXF converter in the batch tests:
#   converter <input folder> <output folder> <version> DXF 0 1 <filter>
# What it does comes from the environment:
#   STANDIN_CONV_ARGS   a file that receives each argument on a line of its own
#   STANDIN_CONV_MODE   write (default): copies each file of the input folder whose
#                       extension is the filter's (in any case) to <output>/<stem>.dxf
#                       nothing: writes nothing
#                       hang: never ends by itself (30 s)
if [ -n "$STANDIN_CONV_ARGS" ]; then
    for a in "$@"; do printf '%s\n' "$a" >> "$STANDIN_CONV_ARGS"; done
fi
in=$1
out=$2
ext=${7#\*.}
case "${STANDIN_CONV_MODE:-write}" in
    nothing) exit 0 ;;
    hang) exec sleep 30 ;;
esac
for f in "$in"/*; do
    [ -f "$f" ] || continue
    name=${f##*/}
    e=$(printf '%s' "${name##*.}" | tr 'a-z' 'A-Z')
    if [ "$e" = "$ext" ]; then cp -- "$f" "$out/${name%.*}.dxf"; fi
done
exit 0
