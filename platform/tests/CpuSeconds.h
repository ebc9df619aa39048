#pragma once

// The processor time of the calling thread, for time bounds in tests: unlike
// the wall clock it does not grow when other tests share the machine, so a
// bound on it fails only for work that is really too slow.

#include <time.h>

// Whether AddressSanitizer instruments the build: its bookkeeping slows the
// same work by several times, which a bound allows for. gcc announces it with
// a macro, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
