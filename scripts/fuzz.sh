#!/usr/bin/env bash
# Builds the libFuzzer targets in the tests' build, build-test/ (clang,
# AddressSanitizer, UndefinedBehaviorSanitizer; see sanitized-build.sh), and
# runs TARGET for SECONDS seconds on a work corpus. fuzz_dxf is seeded from
# ../shared/corpus; the Jw_cad targets (fuzz_jww, fuzz_jws, fuzz_jwk) from
# files that the seed writer fuzz_seeds writes at each run with this build's
# writers (for fuzz_jww, the corpus converted too). Exits non-zero when the
# run finds a crash, a leak, a timeout or an input that runs out of memory;
# the input is left in build-test/artifacts/TARGET/.
#
#   scripts/fuzz.sh TARGET SECONDS [extra libFuzzer options...]
#
# With CI=true the run uses a fixed seed, so that a finding repeats.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2; exit 2; }
target="$1"
seconds="$2"
shift 2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"

build="${BREVANTON_FUZZ_BUILD:-${BREVANTON_TEST_BUILD:-$root/build-test}}"
programs=("$target")
[ "$target" = fuzz_dxf ] || programs+=(fuzz_seeds)
mkdir -p "$build"
# Runs that share the build folder configure and build it one at a time.
{
    flock 9
    source "$root/scripts/sanitized-build.sh"
    configure_sanitized_build "$root" "$build" >/dev/null
    cmake --build "$build" --target "${programs[@]}" -j"${BREVANTON_JOBS:-4}"
} 9>"$build/.build-lock"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The seeds are read only; the fuzzer adds what it finds to a copy of its own.
seeds="${BREVANTON_FUZZ_SEEDS:-$root/../shared/corpus}"
work="$build/corpus/$target"
artifacts="$build/artifacts/$target"
mkdir -p "$work" "$artifacts"
corpora=("$work")

opts=(
    -max_total_time="$seconds"
    -timeout=10
    -rss_limit_mb=2048
    -artifact_prefix="$artifacts/"
    -print_final_stats=1
)
case "$target" in
fuzz_dxf)
    if [ -d "$seeds" ]; then
        find "$seeds" -maxdepth 1 -type f ! -name '*.tsv' ! -name '*.md' -exec cp -n -t "$work" {} +
    fi
    # Seeds longer than this are cut, which tries truncated files as well.
    opts+=(-max_len=4096)
    ;;
*)
    # Written afresh, so that they follow the writers; kept apart from what
    # the fuzzer finds.
    written="$build/seeds/$target"
    rm -rf "$written"
    "$build/fuzz/fuzz_seeds" "$target" "$written" "$seeds"
    corpora+=("$written")
    # A drawing's header from version 420 takes some 17 KB, an old-format
    # drawing's 4.7 KB, a symbol's 452 or 400 bytes; longer seeds are cut,
    # which tries truncated files as well.
    if [ "$target" = fuzz_jww ]; then opts+=(-max_len=32768); else opts+=(-max_len=12288); fi
    opts+=(-malloc_limit_mb=512)
    ;;
esac
if [ "${CI:-}" = "true" ]; then
    opts+=(-seed=1)
fi

# libFuzzer's own exit code is non-zero for every kind of finding.
exec "$build/fuzz/$target" "${opts[@]}" "$@" "${corpora[@]}"
