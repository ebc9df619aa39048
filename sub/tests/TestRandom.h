#pragma once

// A small xorshift generator for generated test drawings: the same numbers
// on every machine and standard library, which <random>'s distributions do
// not promise.

#include <algorithm>
#include <cstdint>

struct TestRandom {
    std::uint64_t s = 0x9E3779B97F4A7C15ull;
    double Next(double lo, double hi)
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return lo + (hi - lo) * static_cast<double>(s >> 11) / 9007199254740992.0;
    }
    int Pick(int n) { return std::min(n - 1, static_cast<int>(Next(0, n))); }
};
