#!/usr/bin/env bash
# Converts every DXF file of a corpus with one BrevantonSub and prints the
# SHA-256 of every file each conversion writes (the model drawing and its
# paper drawings), one line each: source, written file, hash. Two programs'
# listings compare with diff: a change that must leave the drawings alone
# shows no line.
#
#   tests/corpus_jww_hashes.sh BUILD/bin/BrevantonSub SETTINGS [CORPUS] > hashes.tsv
#
# SETTINGS is a "Brevanton.dat" (the main program's defaults: bench_convert
# leaves one in the folder it is given); both listings need the same one.
# CORPUS defaults to ../shared/corpus beside the work tree. The program runs
# from a program folder of its own holding a copy of it and of the settings.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
corpus="$(realpath "${3:-$root/../shared/corpus}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog"
cp "$1" "$work/prog/BrevantonSub"
cp "$2" "$work/prog/Brevanton.dat"
exe="$work/prog/BrevantonSub"
for src in "$corpus"/*.dxf "$corpus"/*.DXF; do
    [ -e "$src" ] || continue
    name="$(basename "$src")"
    out="$work/out/${name%.*}"
    mkdir -p "$out"
    # A conversion that fails still counts: its exit code is listed.
    set +e
    timeout 300 "$exe" "$src" "$out/drawing.jww" > /dev/null 2>&1
    rc=$?
    set -e
    printf '%s\texit\t%s\n' "$name" "$rc"
    (cd "$out" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum) |
        while read -r hash file; do printf '%s\t%s\t%s\n' "$name" "${file#./}" "$hash"; done
done
