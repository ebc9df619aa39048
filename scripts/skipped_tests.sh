#!/usr/bin/env bash
# Lists the tests that skipped in a run, by name with their reasons, from the
# log the test programs append to (tests/TestWatch.h). On CI (CI=true) a skip
# that the expected list does not name fails: a test that silently stops
# running, such as the corpus tests without ../shared, must not pass for one.
#
#   scripts/skipped_tests.sh SKIP_LOG EXPECTED
#
# EXPECTED holds a line each: the test's full name, a tab, why CI skips it.
set -euo pipefail
log="$1"
expected="$2"
if [ ! -s "$log" ]; then
    echo "Skipped tests: none"
    exit 0
fi
# A test that runs twice (once more under another locale or screen) is
# listed once.
mapfile -t lines < <(sort -u "$log")
echo "Skipped tests: ${#lines[@]}"
unexpected=0
for line in "${lines[@]}"; do
    name="${line%%$'\t'*}"
    reason="${line#*$'\t'}"
    if grep -q -F -x -- "$name" <(cut -f1 "$expected" | grep -v '^#'); then
        echo "  skipped (expected): $name: $reason"
    else
        echo "  skipped: $name: $reason"
        unexpected=$((unexpected + 1))
    fi
done
if [ "$unexpected" -gt 0 ] && [ "${CI:-}" = "true" ]; then
    echo "$unexpected skipped test(s) that CI does not expect (see $expected)" >&2
    exit 1
fi
