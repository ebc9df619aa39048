#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (the fuzz targets too, see sanitized-build.sh),
# and runs every test. The tests that skipped are listed after the run; on CI
# one that tests/expected_skips.tsv does not name fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${BREVANTON_TEST_BUILD:-$root/build-test}"
source "$root/scripts/sanitized-build.sh"
configure_sanitized_build "$root" "$build"
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One test's time: CTest's for a test of its own, and the test programs'
# watch for each test of a shard, which names the test that hangs.
test_seconds=600
export BREVANTON_TEST_TIMEOUT=$test_seconds
export BREVANTON_SKIP_LOG="$build/skipped-tests.tsv"
rm -f "$BREVANTON_SKIP_LOG"
cd "$build"
status=0
ctest --output-on-failure -j"$(nproc)" --timeout "$test_seconds" || status=$?
bash "$root/scripts/skipped_tests.sh" "$BREVANTON_SKIP_LOG" "$root/tests/expected_skips.tsv" || status=1
exit "$status"
