#!/usr/bin/env bash
# A test program's skip reaches the log with its reason, and the listing
# fails on CI for a skip the expected list does not name, not for one it does.
#
#   skipped_tests_test.sh TEST_PROGRAM
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/skipped.tsv"
BREVANTON_SKIP_ON_REQUEST=1 BREVANTON_SKIP_LOG="$log" "$1" --gtest_filter='SkipLog.*' > /dev/null
want=$'SkipLog.SkipsWhenTheScriptTestAsks\tasked to skip by the script'
[ "$(cat "$log")" = "$want" ] || { echo "log holds: $(cat "$log")"; exit 1; }

: > "$work/none.tsv"
set +e
out="$(CI=true bash "$root/scripts/skipped_tests.sh" "$log" "$work/none.tsv" 2>&1)"
rc=$?
set -e
[ "$rc" -ne 0 ] || { echo "an unexpected skip passed on CI"; exit 1; }
grep -q -F "skipped: SkipLog.SkipsWhenTheScriptTestAsks: asked to skip by the script" <<<"$out" ||
    { echo "the listing does not name the skip: $out"; exit 1; }
# Off CI the same skip is listed, not failed.
CI= bash "$root/scripts/skipped_tests.sh" "$log" "$work/none.tsv" > /dev/null

printf 'SkipLog.SkipsWhenTheScriptTestAsks\tthe script asks for it\n' > "$work/expected.tsv"
out="$(CI=true bash "$root/scripts/skipped_tests.sh" "$log" "$work/expected.tsv")"
grep -q -F "skipped (expected): SkipLog.SkipsWhenTheScriptTestAsks" <<<"$out" ||
    { echo "the expected skip is not listed: $out"; exit 1; }
echo "skip log and listing: ok"
