#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs TARGET for SECONDS seconds on a work
# corpus seeded from ../shared/corpus. Exits non-zero when the run finds a
# crash, a leak, a timeout or an input that runs out of memory; the input is
# left in build-fuzz/artifacts/TARGET/.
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

build="${BREVANTON_FUZZ_BUILD:-$root/build-fuzz}"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBREVANTON_SANITIZE=ON -DBREVANTON_FUZZ=ON -DBREVANTON_TESTS=OFF >/dev/null
cmake --build "$build" --target "$target" -j"${BREVANTON_JOBS:-4}"

# The seeds are read only; the fuzzer adds what it finds to a copy of its own.
# A target with seeds of its own in fuzz/seeds/TARGET starts from those, the
# others from the shared DXF corpus.
default_seeds="$root/../shared/corpus"
[ -d "$root/fuzz/seeds/$target" ] && default_seeds="$root/fuzz/seeds/$target"
seeds="${BREVANTON_FUZZ_SEEDS:-$default_seeds}"
work="$build/corpus/$target"
artifacts="$build/artifacts/$target"
mkdir -p "$work" "$artifacts"
if [ -d "$seeds" ]; then
    find "$seeds" -maxdepth 1 -type f ! -name '*.tsv' ! -name '*.md' -exec cp -n -t "$work" {} +
fi

opts=(
    -max_total_time="$seconds"
    -timeout=10
    -rss_limit_mb=2048
    # Seeds longer than this are cut, which tries truncated files as well.
    -max_len=4096
    -artifact_prefix="$artifacts/"
    -print_final_stats=1
)
if [ "${CI:-}" = "true" ]; then
    opts+=(-seed=1)
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# libFuzzer's own exit code is non-zero for every kind of finding.
exec "$build/fuzz/$target" "${opts[@]}" "$@" "$work"
