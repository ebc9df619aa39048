#!/usr/bin/env bash
# Installs what is needed, builds the release programs into build/, and
# converts the sample drawing examples/sample.dxf into build/sample.jww.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${BREVANTON_BUILD:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBREVANTON_TESTS=OFF
cmake --build "$build" -j"$(nproc)"

# The settings file that the main program writes beside the sub-program: 49
# lines, UTF-8 with a byte-order mark, CR LF after each, holding the main
# program's defaults. $1 is the file, $2 the programs' folder.
write_default_settings() {
    local lines=(
        50 50 490 510            # main window: left, top, width, height
        1 0 0 0 0                # output folder: desktop (the other four choices off)
        "" ""                    # named output folder, folder of the last file
        "$2"                     # folder last chosen
        1 Windows                # open-dialog filter, visual style
        15 1 0 0                 # sheet layer group, paper A1, basic colours, basic line types
        0 "(ODA FileConverterを指定して下さい)"
        1 7 0 0.5                # multi-line text, curve segments, polyline widths, hatch pitch
        80 80 550 500 80 80 570 500
        0 4 0 4                  # text width limit, DWG and DXF versions of the converter
        0 0 1 0                  # filled areas, hatches, model space only, layers by name
        1000 0 0.000001 0        # hatch lines, tiny lines and their length, dimensions
        80 80
        "10000/1,5000/1,2000/1,1000/1,500/1,200/1,100/1,50/1,20/1,10/1,5/1,2/1,1/1,1/2,1/5,1/10,1/20,1/50,1/100,1/200,1/500,1/1000,1/2000,1/5000,1/10000"
        'C:\JWW\'                # Jw_cad's folder
        0                        # JWW 6.00
    )
    [ "${#lines[@]}" -eq 49 ] || { echo "default settings: ${#lines[@]} lines, not 49" >&2; exit 1; }
    {
        printf '\xEF\xBB\xBF'
        printf '%s\r\n' "${lines[@]}"
    } > "$1.tmp"
    mv "$1.tmp" "$1"
}

sub="$build/sub"
[ -f "$sub/Brevanton.dat" ] || write_default_settings "$sub/Brevanton.dat" "$sub/"

# The sub-program never replaces a drawing; an earlier sample goes first.
sample="$build/sample.jww"
rm -f "$sample"
"$sub/BrevantonSub" "$root/examples/sample.dxf" "$sample"
echo "Converted examples/sample.dxf into $sample"
