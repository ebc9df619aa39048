#!/usr/bin/env bash
# Instructions two builds of BrevantonSub execute on one drawing, counted by
# valgrind's callgrind: unlike processor time, the count is the same run
# after run whatever else the machine is doing, so a change of a percent or
# two shows in one pair of runs. The functions whose count moved most follow.
# Each build runs from a private copy beside its settings; a run that fails
# ends the script (1) with a line naming it and no ratio.
#
#   bench/paired_instructions.sh OLD_EXE NEW_EXE DRAWING.dxf [functions=15]
set -euo pipefail
if (($# < 3)); then
  echo "usage: $0 OLD_EXE NEW_EXE DRAWING.dxf [functions]" >&2
  exit 2
fi
declare -A given=([old]="$1" [new]="$2")
src=$3 shown=${4:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/program_copy.sh"

# Each build's total, with its per-function counts in $work/WHICH.txt and its
# output in $work/WHICH/d.jww.
count() {
  local which=$1 exe code=0 total
  exe=$(program_copy "$work/$which-program" "${given[$which]}") || return
  mkdir "$work/$which"
  valgrind --tool=callgrind --log-file="$work/$which.valgrind" --callgrind-out-file="$work/$which.cg" \
    "$exe" "$src" "$work/$which/d.jww" >/dev/null 2>"$work/$which.stderr" || code=$?
  if run_failed "the $which build's run (${given[$which]})" "$code" "$work/$which.stderr"; then
    return 1
  fi
  total=$(sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' "$work/$which.valgrind")
  if [ -z "$total" ]; then
    no_ratio "valgrind counted no instructions of the $which build's run (${given[$which]})" \
      "valgrind's log" "$work/$which.valgrind"
    return 1
  fi
  callgrind_annotate --inclusive=no --threshold=100 "$work/$which.cg" >"$work/$which.txt" 2>/dev/null
  echo "$total"
}
o=$(count old) || exit 1
n=$(count new) || exit 1
cmp -s "$work/old/d.jww" "$work/new/d.jww" && same="the same bytes" || same="different bytes"
awk -v o="$o" -v n="$n" -v s="$same" 'BEGIN { printf "old %.0f, new %.0f instructions, new/old %.4f; outputs hold %s\n", o, n, n / o, s }'

# Per function: new minus old, largest moves first.
python3 - "$work/old.txt" "$work/new.txt" "$shown" <<'PY'
import re, sys
def counts(path):
    d = {}
    for line in open(path):
        m = re.match(r'\s*([\d,]+) \([^)]*\)\s+(.*)$', line)
        if m and 'PROGRAM TOTALS' not in line:
            name = re.sub(r' \[clone [^\]]*\]', '', re.sub(r' \[[^\]]*\]$', '', m.group(2))).strip()
            d[name] = d.get(name, 0) + int(m.group(1).replace(',', ''))
    return d
old, new = counts(sys.argv[1]), counts(sys.argv[2])
moves = sorted(((new.get(k, 0) - old.get(k, 0), k) for k in set(old) | set(new)), key=lambda x: -abs(x[0]))
for delta, name in moves[:int(sys.argv[3])]:
    print(f"{delta:>+14,} {old.get(name, 0):>14,} {new.get(name, 0):>14,}  {name[:110]}")
PY
