#!/usr/bin/env bash
# BrevantonSub --help and the README agree, and both count the settings lines
# as sed does: each row of the README's settings table holds, at its line of
# the settings file the build writes, the default the row gives; --help names
# the lines for the layouts and JWW 7.00 by the table's numbers, with the
# README's sed command; it gives every exit code with the README's cause,
# says where the results and sheet.log go, and points to the README.
#   readme_help_test.sh PROGRAM_FOLDER README
set -uo pipefail
bin=$1 readme=$2
fail() { echo "FAIL: $*"; failed=1; }
failed=0

help=$("$bin/BrevantonSub" --help) || { echo "FAIL: --help did not end 0"; exit 1; }
# The help's words with every run of blanks and line ends as one blank.
flat=" $(printf '%s' "$help" | tr -s ' \n' '  ') "

# The cells of the rows of the README table that follows the line $1.
rows() {
    awk -v after="$1" '
        $0 == after { seen = 1; next }
        seen && /^\| *[0-9]+ *\|/ { print; taken = 1; next }
        seen && taken && !/^\|/ { exit }' "$readme"
}

# Settings: each row's default at its line, counted from 1.
settings="$(rows "| Line | Setting | Values | Default |")"
[ -n "$settings" ] || { echo "FAIL: no settings table"; exit 1; }
layoutsLine= versionLine=
while IFS='|' read -r _ line setting _ default _; do
    line=$(echo "$line" | tr -d ' ') default=$(echo "$default" | sed 's/^ *//; s/ *$//')
    actual=$(sed -n "${line}p" "$bin/Brevanton.dat" | tr -d '\r' | sed 's/^\xEF\xBB\xBF//')
    case $default in
        *…*) ;;  # a list the table only sketches
        *) [ "$actual" = "$default" ] || fail "settings line $line ($setting): the table says $default, the file holds $actual" ;;
    esac
    case $setting in
        *"model space only"*) layoutsLine=$line ;;
        *"JWW version"*) versionLine=$line ;;
    esac
done <<< "$settings"
[ -n "$layoutsLine" ] && [ -n "$versionLine" ] || fail "no rows for the layouts and the JWW version"
case $flat in *" Line $layoutsLine: 1 model space only"*"0 converts the layouts"*) ;;
    *) fail "--help does not name line $layoutsLine for the layouts" ;; esac
case $flat in *" Line $versionLine: 0 JWW 6.00"*"1 JWW 7.00"*) ;;
    *) fail "--help does not name line $versionLine for JWW 7.00" ;; esac
sedCommand=$(grep -m 1 "^sed -i .*Brevanton.dat$" "$readme" | sed 's|build/bin/||')
case $flat in *" $sedCommand "*) ;; *) fail "--help lacks the README's command: $sedCommand" ;; esac

# Exit codes: every one, with the README's cause.
codes="$(rows "| Code | Meaning |")"
n=0
while IFS='|' read -r _ code meaning _; do
    code=$(echo "$code" | tr -d ' ') meaning=$(echo "$meaning" | sed 's/^ *//; s/ *$//' | tr -d '`')
    [ "$code" = "$n" ] || fail "the README's code $n is missing"
    n=$((code + 1))
    case $flat in *" $code $meaning "*) ;; *) fail "--help lacks: $code $meaning" ;; esac
done <<< "$codes"
[ "$n" = 15 ] || fail "the README's table ends before code 14"

for words in "0, 7 and 14 all mean the drawing was written" "sheet.log" "DESTINATION" "README.md" \
             "counted from 1 as sed counts them"; do
    case $flat in *"$words"*) ;; *) fail "--help lacks \"$words\"" ;; esac
done
[ "$failed" = 0 ] && echo "ok"
exit "$failed"
