# shellcheck shell=bash
# Sourced by the bench scripts that run BrevantonSub. Each program they are
# given runs from a copy of its own, in a private folder beside its settings
# and tables, so that what a run leaves beside the program (procfile.dat,
# sheet.log, the logs) stays out of the build it came from; and a run that
# fails ends the script, since no ratio compares a failed run.

# program_copy FOLDER EXE: copies EXE and the Brevanton.dat, color.tbl and
# ltype.tbl beside it (those that are there) into the new FOLDER; prints the
# copy's path.
program_copy() {
  local folder=$1 exe=$2 f
  [ -f "$exe" ] && [ -x "$exe" ] || { echo "$(basename "$0"): not a program: $exe" >&2; return 1; }
  mkdir -- "$folder" && cp -- "$exe" "$folder/BrevantonSub" || return
  for f in Brevanton.dat color.tbl ltype.tbl; do
    [ ! -e "$(dirname -- "$exe")/$f" ] || cp -- "$(dirname -- "$exe")/$f" "$folder/" || return
  done
  printf '%s\n' "$folder/BrevantonSub"
}

# run_failed WHAT CODE STDERR: whether a run ended with anything but a
# written drawing (0, 7 or 14; a negative code is a signal's, an empty one a
# run that could not start); when it did, says so naming the run (WHAT),
# with the first lines of its stderr.
run_failed() {
  local what=$1 code=$2
  case $code in
    0 | 7 | 14) return 1 ;;
    '') code="could not be started" ;;
    -*) code="was killed by signal ${code#-}" ;;
    *) code="ended $code" ;;
  esac
  no_ratio "$what $code" "its stderr" "$3"
}

# no_ratio FAULT NAME FILE: says FAULT and that no ratio follows, then the
# first lines of FILE, which the line calls NAME.
no_ratio() {
  local lines=5
  echo "$(basename "$0"): $1; no ratio. The first lines of $2:" >&2
  head -n "$lines" -- "$3" | sed 's/^/  /' >&2
}
