/*
 * Halves the pattern while it repeats, then run-length encodes what is left.
 */
#include "common/LtypeBits.h"

int LtypeBitToPattern(std::uint32_t bits, std::vector<double>& pat, double unit) {
    int n = 32;
    std::uint32_t value = bits;
    while (n > 2) {
        const int half = n / 2;
        const std::uint32_t mask = (std::uint32_t{1} << half) - 1;
        const std::uint32_t hi = (value >> half) & mask;
        const std::uint32_t lo = value & mask;
        // 0xF0F0F0F0 stops at the 8 bits 0xF0, giving 4 and -4 units. All ones stay 32 bits wide,
        // one dash of 32 units, while zero shrinks to a gap of 2.
        if (hi != lo || hi == mask) break;
        value = hi;
        n = half;
    }

    pat.clear();
    int run = 0;
    bool runBit = false;
    for (int i = n - 1; i >= 0; --i) {
        const bool bit = (value >> i) & 1u;
        if (run > 0 && bit != runBit) {
            pat.push_back(runBit ? run * unit : -run * unit);
            run = 0;
        }
        runBit = bit;
        ++run;
    }
    // The last run meets no change of bit, so it is added here.
    pat.push_back(runBit ? run * unit : -run * unit);
    return static_cast<int>(pat.size());
}
