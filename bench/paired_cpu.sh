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
# pair, then the medians and the median of the ratios new / old. Each build
# runs from a private copy beside its settings; a run that fails ends the
# script (1) with a line naming it and no ratio.
set -euo pipefail
if (($# < 3)); then
  echo "usage: $0 OLD_EXE NEW_EXE DRAWING.dxf [pairs]" >&2
  exit 2
fi
declare -A given=([old]="$1" [new]="$2") exe=()
src=$3 pairs=${4:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/program_copy.sh"
for which in old new; do
  exe[$which]=$(program_copy "$work/$which" "${given[$which]}")
done

# Seconds of processor time of one conversion into a fresh folder, to the
# microsecond the kernel keeps (wait4's rusage; /usr/bin/time prints
# hundredths, too coarse for a drawing read in a third of a second).
cpu() {
  local which=$1 pair=$2 out result
  out=$(mktemp -d "$work/o.XXXX")
  result=$(python3 - "${exe[$which]}" "$src" "$out/d.jww" 2>"$work/stderr" <<'PY'
import os, sys
quiet = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
pid = os.posix_spawn(sys.argv[1], sys.argv[1:], os.environ, file_actions=quiet)
_, status, use = os.wait4(pid, 0)
print(f"{use.ru_utime + use.ru_stime:.4f} {os.waitstatus_to_exitcode(status)}")
PY
  ) || true
  rm -rf "$out"
  if run_failed "the $which build's run in pair $pair (${given[$which]})" "${result#* }" "$work/stderr"; then
    return 1
  fi
  echo "${result% *}"
}

olds=() news=() ratios=()
for ((i = 1; i <= pairs; i++)); do
  if ((i % 2)); then
    o=$(cpu old "$i") || exit 1
    n=$(cpu new "$i") || exit 1
  else
    n=$(cpu new "$i") || exit 1
    o=$(cpu old "$i") || exit 1
  fi
  r=$(awk -v o="$o" -v n="$n" 'BEGIN { printf "%.4f", n / o }')
  echo "pair $i: old $o s, new $n s, new/old $r"
  olds+=("$o") news+=("$n") ratios+=("$r")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median: old $(median "${olds[@]}") s, new $(median "${news[@]}") s, new/old $(median "${ratios[@]}")"
