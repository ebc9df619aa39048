// Reserving lists that are about to be filled: the entries already there
// move over unchanged and in order, room that is already there is kept,
// and the requests to the kernel are harmless on any block.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/HugePages.h"

namespace {

TEST(HugePages, ReserveToFillKeepsTheEntries) {
    for (const std::size_t have : {std::size_t{0}, std::size_t{3}, std::size_t{5000}}) {
        std::vector<std::u16string> v;
        for (std::size_t i = 0; i < have; ++i) v.push_back(u"entry number " + std::u16string(i % 40, u'x'));
        const std::vector<std::u16string> before = v;
        // Large enough for both kernel requests (2^19 strings of 32 bytes).
        ReserveToFill(v, have + (std::size_t{1} << 19));
        EXPECT_EQ(v, before);
        EXPECT_GE(v.capacity(), have + (std::size_t{1} << 19));
        const auto* data = v.data();
        ReserveToFill(v, have + 10);  // room enough already
        EXPECT_EQ(v.data(), data);
        v.resize(v.capacity(), u"filled");
        EXPECT_EQ(v.back(), u"filled");
    }
}

TEST(HugePages, RequestsOnOddBlocksAreHarmless) {
    std::vector<char> block(3 * kPrefaultBytes + 17, 'a');
    for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{4095}}) {
        for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, kPrefaultBytes - 1, kPrefaultBytes,
                                        2 * kPrefaultBytes + 5}) {
            PrefaultForWrite(block.data() + offset, bytes);
            AdviseHugePages(block.data() + offset, bytes);
        }
    }
    PrefaultForWrite(nullptr, kPrefaultBytes);
    AdviseHugePages(nullptr, kHugePageAdviceBytes);
    // The contents are untouched by either request.
    EXPECT_EQ(std::string(block.begin(), block.end()), std::string(block.size(), 'a'));
}

}  // namespace
