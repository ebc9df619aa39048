#!/usr/bin/env bash
# Processor time of two builds of BrevantonSub on one drawing, in paired,
# interleaved runs: on a shared machine the load drifts, and runs taken in
# turn, each pair in alternating order, see the same drift. Processor time
# (user + system) grows far less with the load than the
# wall clock does.
#
#   bench/paired_cpu.sh OLD_EXE NEW_EXE DRAWING.dxf [pairs=7]
#
# A drawing for the reader: bench_dxfread_load 20 1 /tmp/r20.dxf writes one of
# 20 MB (lines, circles, texts and polylines, no dimension). Prints each
# pair, then the medians and the median of the ratios new / old.
set -euo pipefail
if (($# < 3)); then
  echo "usage: $0 OLD_EXE NEW_EXE DRAWING.dxf [pairs]" >&2
  exit 2
fi
old=$1 new=$2 src=$3 pairs=${4:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds of processor time of one conversion into a fresh folder, to the
# microsecond the kernel keeps (wait4's rusage; /usr/bin/time prints
# hundredths, too coarse for a drawing read in a third of a second).
cpu() {
  local exe=$1 out
  out=$(mktemp -d "$work/o.XXXX")
  # The program reads its settings beside itself; a failed run is said.
  python3 - "$exe" "$src" "$out/d.jww" <<'PY' 2>"$work/t" >/dev/null || true
import os, sys
pid = os.posix_spawn(sys.argv[1], sys.argv[1:], os.environ)
_, status, use = os.wait4(pid, 0)
code = os.waitstatus_to_exitcode(status)
print(f"{use.ru_utime + use.ru_stime:.4f} {code}", file=sys.stderr)
PY
  rm -rf "$out"
  tail -n 1 "$work/t" | awk -v exe="$exe" '$2 != 0 && $2 != 14 { print exe " ended " $2 > "/dev/stderr" }
                                          { print $1 }'
}

olds=() news=() ratios=()
for ((i = 1; i <= pairs; i++)); do
  if ((i % 2)); then
    o=$(cpu "$old")
    n=$(cpu "$new")
  else
    n=$(cpu "$new")
    o=$(cpu "$old")
  fi
  r=$(awk -v o="$o" -v n="$n" 'BEGIN { printf "%.4f", n / o }')
  echo "pair $i: old $o s, new $n s, new/old $r"
  olds+=("$o") news+=("$n") ratios+=("$r")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median: old $(median "${olds[@]}") s, new $(median "${news[@]}") s, new/old $(median "${ratios[@]}")"
