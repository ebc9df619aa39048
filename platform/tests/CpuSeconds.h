#pragma once

// The processor time of the calling thread, for time bounds in tests: unlike
// the wall clock it does not grow when other tests share the machine, so a
// bound on it fails only for work that is really too slow.

#include <time.h>

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
