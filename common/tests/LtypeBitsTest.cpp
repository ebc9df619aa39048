/*
 * Checks that a 32-bit line mask turns into run lengths, read from the highest bit down, with set
 * bits as positive strokes and clear bits as negative gaps.
 */
#include "common/LtypeBits.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LtypeBits, PatternsReduceToTheirShortestRepeat) {
    struct Case {
        std::uint32_t bits;
        std::vector<double> expected;  // in units
    };
    const Case cases[] = {
        {0xFFFFFFFFu, {32}},
        {0xF0F0F0F0u, {4, -4}},
        {0xAAAAAAAAu, {1, -1}},
        {0x00000000u, {-2}},
        {0x0000FFFFu, {-16, 16}},
        {0xFFFF0000u, {16, -16}},
        {0xFF00FF00u, {8, -8}},
        {0xFFFEFFFEu, {15, -1}},
        {0x80000001u, {1, -30, 1}},
        {0x55555555u, {-1, 1}},
        {0xCCCCCCCCu, {2, -2}},
    };
    for (const auto& c : cases) {
        // Starts longer than any result, so the function must also shrink the list. For 0xF0F0F0F0
        // at unit 0.5 it becomes {2, -2}.
        std::vector<double> pat(40, 99.0);
        const int n = LtypeBitToPattern(c.bits, pat, 0.5);
        ASSERT_EQ(n, static_cast<int>(c.expected.size())) << std::hex << c.bits;
        ASSERT_EQ(pat.size(), c.expected.size());
        for (int i = 0; i < n; ++i) EXPECT_EQ(pat[i], c.expected[i] * 0.5) << std::hex << c.bits << " #" << i;
    }
}
