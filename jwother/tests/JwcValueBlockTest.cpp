// The value blocks of the old headers: splitting, reading, writing, and the
// texts of their numbers.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "jwother/JwcValueBlock.h"

namespace {

using Texts = std::vector<std::u16string>;

std::string Block(const std::string& text)
{
    std::string b(kJwcBlockSize, ' ');
    b.replace(0, text.size(), text);
    b[199] = '\n';
    return b;
}

const unsigned char* U(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

TEST(JwcValueBlock, ParaSplitCases) {
    struct Case {
        std::u16string text;
        int count;
        Texts want;
    };
    const Case cases[] = {
        {u"1,2,3", 3, {u"1", u"2", u"3"}},
        {u"1,2", 4, {u"1", u"2", u"0", u"0"}},        // missing values stay "0"
        {u"1,,3", 3, {u"1", u"", u"3"}},               // an empty piece stays empty
        {u"1,2,", 3, {u"1", u"2", u"0"}},              // nothing after the last comma
        {u"1,2,3,4,5", 3, {u"1", u"2", u"3"}},         // at most count entries
        {u"", 2, {u"", u"0"}},
    };
    for (const Case& c : cases) {
        Texts para;
        ParaSplit(para, c.text, c.count);
        EXPECT_EQ(para, c.want);
    }
}

TEST(JwcValueBlock, ReadCutsEachPieceAtItsFirstZero) {
    // The writer's 0x00 ends the last value, which then reads as written.
    auto p = ReadValueBlock(U(Block(std::string("3,-7,1.5,2\0", 11))), 4);
    EXPECT_EQ(p, (Texts{u"3", u"-7", u"1.5", u"2"}));
    EXPECT_EQ(ValueToInt(p[3]), 2);
    // A last value followed straight by blanks is no number: it reads 0.
    p = ReadValueBlock(U(Block("3,4")), 2);
    EXPECT_EQ(ValueToInt(p[1]), 0);
    // A zero inside the text ends only its own piece.
    p = ReadValueBlock(U(Block(std::string("1,2\0x,3\0", 8))), 3);
    EXPECT_EQ(p, (Texts{u"1", u"2", u"3"}));
    // Missing values, and a block without any text.
    p = ReadValueBlock(U(std::string(kJwcBlockSize, '\0')), 3);
    EXPECT_EQ(p, (Texts{u"", u"0", u"0"}));
    EXPECT_EQ(ValueToSingle(u"abc"), 0.0f);
    EXPECT_EQ(ValueToSingle(u"1e-15"), 1e-15f);
}

TEST(JwcValueBlock, WriteFillsBlanksEndsWithLineFeedAndRefusesOverlongText) {
    std::string out;
    ASSERT_TRUE(WriteValueBlock({u"0", u"1.5", u"-3"}, out));
    ASSERT_EQ(out.size(), kJwcBlockSize);
    EXPECT_EQ(out.substr(0, 9), std::string("0,1.5,-3\0", 9));
    EXPECT_EQ(out.substr(9, 190), std::string(190, ' '));
    EXPECT_EQ(out[199], '\n');

    // 198 bytes of text and its 0x00 fit exactly; one more does not.
    const std::u16string fits(198, u'1');
    ASSERT_TRUE(WriteValueBlock({fits}, out));
    EXPECT_EQ(out[198], '\0');
    out = "untouched";
    EXPECT_FALSE(WriteValueBlock({fits + u"1"}, out));
    EXPECT_EQ(out, "untouched");
}

TEST(JwcValueBlock, NumbersUseAPointWhateverTheLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is needed";
    EXPECT_EQ(SingleValueText(1.5f), u"1.5");
    EXPECT_EQ(SingleValueText(12345678.0f), u"12345678");
    EXPECT_EQ(SingleValueText(0.1f), u"0.1");
    EXPECT_EQ(IntValueText(-1234567), u"-1234567");
    EXPECT_EQ(ValueToSingle(u"0.100000001490116"), 0.1f);
    std::setlocale(LC_ALL, "C");
}

// Each Single as the shortest text that reads back to it, in the general
// form (an exponent below 1E-4 and from 1E15 on).
TEST(JwcValueBlock, SinglesTakeTheirShortestTextAndReadBackBitForBit) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const struct {
        float v;
        std::u16string text;
    } cases[] = {
        {123.4f, u"123.4"},
        {-56.7f, u"-56.7"},
        {0.3f, u"0.3"},
        {1e-4f, u"0.0001"},
        {1.5e-6f, u"1.5E-6"},
        {16777216.0f, u"16777216"},
        {1e15f, u"1E15"},
        {kMax, u"3.4028235E38"},
        {-kMax, u"-3.4028235E38"},
        {std::numeric_limits<float>::min(), u"1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), u"1E-45"},
        {0.0f, u"0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SingleValueText(c.v), c.text) << c.v;
        EXPECT_EQ(ValueToSingle(c.text), c.v) << c.v;
    }
    // The one pair of Singles whose shortest text, read through a double,
    // rounds twice onto a neighbour: written with more digits instead.
    for (const float v : {7.038531e-26f, -7.038531e-26f}) {
        EXPECT_NE(std::bit_cast<uint32_t>(ValueToSingle(v < 0 ? u"-7.038531E-26" : u"7.038531E-26")),
                  std::bit_cast<uint32_t>(v));
        const std::u16string t = SingleValueText(v);
        EXPECT_EQ(std::bit_cast<uint32_t>(ValueToSingle(t)), std::bit_cast<uint32_t>(v)) << StrToUtf8Bytes(t);
    }
    // Bit patterns spread over every exponent: each reads back the same, in
    // at most 16 characters (a sign and 15 digits).
    std::mt19937 rng(59);
    for (int i = 0; i < 200000; ++i) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        if (!std::isfinite(v) || v == 0) continue;
        const std::u16string t = SingleValueText(v);
        ASSERT_EQ(std::bit_cast<uint32_t>(ValueToSingle(t)), std::bit_cast<uint32_t>(v)) << StrToUtf8Bytes(t);
        ASSERT_LE(t.size(), 16u) << StrToUtf8Bytes(t);
    }
}

}  // namespace
