/*
 * Pins down how text is classified, converted and measured when half-width characters take one
 * column and full-width ones two. The classification tests fix the borders between the two
 * classes, and the later tests build on them for drawn lengths, column counts and cutting by
 * width. Control characters take no width, and a surrogate pair counts as one full-width character
 * throughout.
 */
#include "common/TextWidth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One character stored as two UTF-16 units, so code that counts units instead of characters gives
// a different result.
const std::u16string kPair = u"\U0001F600";

// The half-width ranges run from U+0020 to U+007E and from U+FF61 to U+FF9F; U+007F, U+FF60 and
// U+FFA0 probe just outside them. IsHankaku wants exactly one character, while IsAllHankaku holds
// for an empty text.
TEST(TextWidth, HalfWidthClassification) {
    EXPECT_TRUE(IsHankaku(u"A"));
    EXPECT_TRUE(IsHankaku(u" "));
    EXPECT_TRUE(IsHankaku(u"~"));
    EXPECT_TRUE(IsHankaku(u"｡"));  // U+FF61
    EXPECT_TRUE(IsHankaku(u"ﾟ"));  // U+FF9F
    EXPECT_FALSE(IsHankaku(u"\x7F"));
    EXPECT_FALSE(IsHankaku(u"\t"));
    EXPECT_FALSE(IsHankaku(u"\uFF60"));
    EXPECT_FALSE(IsHankaku(u"\uFFA0"));
    EXPECT_FALSE(IsHankaku(u"あ"));
    EXPECT_FALSE(IsHankaku(u""));
    EXPECT_FALSE(IsHankaku(u"ab"));
    EXPECT_TRUE(IsAllHankaku(u""));
    EXPECT_TRUE(IsAllHankaku(u"abc ｱｲｳ"));
    EXPECT_FALSE(IsAllHankaku(u"abcあ"));
}

// A voiced or semi-voiced mark merges into the character before it, so two inputs become one
// output. A leading mark has nothing to join and is converted on its own.
TEST(TextWidth, HanToZen) {
    EXPECT_EQ(HanToZen(u"ｶﾞ1 "), u"ガ１\u3000");
    EXPECT_EQ(HanToZen(u"\""), u"\u201D");
    EXPECT_EQ(HanToZen(u"'\\~!"), u"\u2019\uFFE5～！");
    EXPECT_EQ(HanToZen(u"ﾟ"), u"\u00B0");
    EXPECT_EQ(HanToZen(u"ﾞｶ"), u"\u309Bカ");
    EXPECT_EQ(HanToZen(u"ｳﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾎﾞ"), u"ヴパピプペポダヂヅデドボ");
    // Only the listed pairs combine: ﾜ and ｶ with a semi-voiced mark stay apart.
    EXPECT_EQ(HanToZen(u"ﾜﾞｶﾟ"), u"ワ\u309Bカ\u00B0");
    EXPECT_EQ(HanToZen(u"｡｢｣､･ｦｧｯｰｱﾝﾏﾓﾔﾖﾗﾛﾜ"), u"。「」、・ヲァッーアンマモヤヨラロワ");
    EXPECT_EQ(HanToZen(u"ｻﾞｼﾞｽﾞｾﾞｿﾞｷﾞ"), u"ザジズゼゾギ");
    EXPECT_EQ(HanToZen(u"あ\tÉ"), u"あ\tÉ");
    EXPECT_EQ(HanToZen(u""), u"");
}

// With size 4 and spacing 1 a full-width character is 4 wide and a half-width one 2. The gap after
// a half-width character is half the spacing and none follows the last: 2 + 0.5 + 4 = 6.5, but 4 +
// 1 + 2 = 7.
TEST(TextWidth, DrawnLengths) {
    EXPECT_DOUBLE_EQ(GetMojiLen(u"Aあ", 4, 1), 6.5);
    EXPECT_DOUBLE_EQ(GetMojiLen(u"あA", 4, 1), 7);
    EXPECT_EQ(GetMojiLen(u"", 4, 1), 0);
    EXPECT_DOUBLE_EQ(GetMojiLen(u"A", 4, 1), 2);
    EXPECT_DOUBLE_EQ(GetMojiLen(kPair, 4, 1), 4);
    // A control character adds no width, and the character after it is spaced as after a full-width one.
    EXPECT_DOUBLE_EQ(GetMojiLen(u"A\tB", 4, 1), 2 + 0.5 + 0 + 1 + 2);

    // Here each character is a full 4 wide with n - 1 gaps: 3 * 4 + 2 = 14. An empty text
    // therefore gives -1, not 0.
    EXPECT_DOUBLE_EQ(GetMojiLenFix(u"abc", 4, 1), 14);
    EXPECT_DOUBLE_EQ(GetMojiLenFix(u"", 4, 1), -1);
    EXPECT_DOUBLE_EQ(GetMojiLenFix(kPair + u"a", 4, 1), 9);

    EXPECT_DOUBLE_EQ(GetMojiLenSJ(u"あA", 4, 1), 7);
    EXPECT_DOUBLE_EQ(GetMojiLenSJ(u"Aあ", 4, 1), 6.5);
    EXPECT_DOUBLE_EQ(GetMojiLenSJ(u"ｱｲ", 4, 1), 4.5);  // half-width katakana are single bytes
    EXPECT_EQ(GetMojiLenSJ(u"", 4, 1), 0);
    EXPECT_DOUBLE_EQ(GetMojiLenSJ(u"é", 4, 1), 2);  // written as "?"
}

TEST(TextWidth, Columns) {
    EXPECT_EQ(MojiWidthCount(u"aあ"), 3);
    EXPECT_EQ(MojiWidthCount(kPair), 2);
    EXPECT_EQ(MojiWidthCount(u"a\tｱ"), 2);
    EXPECT_EQ(MojiWidthCount(u""), 0);
}

TEST(TextWidth, MidStrByWidth) {
    struct Case {
        std::u16string s;
        int col, w;
        std::u16string expected;
    };
    // Columns count from 1, and characters are taken while the width so far is below w. In the
    // fourth case a and b make 2, still below 3, so あ is taken and the result is 4 wide.
    const Case cases[] = {
        {u"abcdef", 2, 3, u"bcd"},
        {u"aあいb", 2, 4, u"あい"},
        {u"aあいb", 3, 4, u"いb"},  // あ starts at column 2 = col - 1: skipped whole
        {u"abあ", 1, 3, u"abあ"},   // the last one taken may pass w by one column
        {u"abcd", 1, 0, u""},
        {u"abcd", 9, 2, u""},
        {u"ab", -5, 9, u"ab"},
        {kPair + u"x" + kPair, 3, 3, u"x" + kPair},
    };
    for (const auto& c : cases) EXPECT_EQ(MidStrByWidth(c.s, c.col, c.w), c.expected) << c.col << ' ' << c.w;
}

TEST(TextWidth, CopyStrByWidth) {
    struct Case {
        std::u16string s;
        int i, w;
        std::u16string expected;
        int next;
    };
    // Unlike MidStrByWidth, this never passes w: after ab, あ would make 4, so w = 3 stops at index
    // 2. next is a UTF-16 index and equals the start when nothing fits.
    const Case cases[] = {
        {u"abあc", 0, 3, u"ab", 2},
        {u"abあc", 0, 4, u"abあ", 3},
        {u"abあc", 0, 9, u"abあc", 4},
        {u"abあc", 2, 1, u"", 2},
        {u"abあc", 4, 1, u"", 4},
        {u"abあc", 7, 1, u"", 7},
        {u"abc", -2, 2, u"ab", 2},
        {u"a" + kPair + u"b", 0, 3, u"a" + kPair, 3},
        {u"a" + kPair + u"b", 0, 2, u"a", 1},
        {u"abc", 0, -1, u"", 0},
    };
    for (const auto& c : cases) {
        // No case expects -99, so a call that leaves next unset fails.
        int next = -99;
        EXPECT_EQ(CopyStrByWidth(c.s, c.i, c.w, next), c.expected) << c.i << ' ' << c.w;
        EXPECT_EQ(next, c.next) << c.i << ' ' << c.w;
    }
}

}  // namespace
