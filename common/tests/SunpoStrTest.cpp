/*
 * Checks how a dimension's value text is built: the distance between two points is transformed,
 * scaled and divided, then rounded and dressed with grouping, unit and marks as the flags say. The
 * first test uses the identity transform to isolate the formatting, the second uses plain flags to
 * isolate the measuring.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/SunpoStr.h"

namespace {

// The number of decimals shares one integer with the flag bits, as a multiple of kSunpoDigitsUnit,
// so it can be joined to them with "|".
constexpr int32_t Digits(int n) { return n * kSunpoDigitsUnit; }

TEST(SunpoStr, FlagsShapeTheValueText) {
    struct Case {
        const char* name;
        int32_t flags;
        int32_t kind;
        double length;  // along x, identity transform
        std::u16string want;
    };
    // Cutting turns 12.39 into 12.3 and rounding up turns 12.31 into 12.4, but both bits together
    // round to the nearest. Metres divide by 1000: 1234.5 reads 1.2345. The R and φ marks appear
    // only if the kind agrees.
    const Case cases[] = {
        {"no decimals rounds halves up", 0, 0, 1234.5, u"1235"},
        {"general format drops zeros", Digits(3), 0, 1234.5, u"1234.5"},
        {"grouped, one decimal", kSunpoGrouped | Digits(1), 0, 1234.5, u"1,234.5"},
        {"grouped drops the trailing zero", kSunpoGrouped | Digits(2), 0, 1234.5, u"1,234.5"},
        {"grouped drops zeros and the point", kSunpoGrouped | Digits(2), 0, 1200, u"1,200"},
        {"grouped and fixed keeps zeros", kSunpoGrouped | kSunpoFixed | Digits(2), 0, 1234.5,
         u"1,234.50"},
        {"fixed", kSunpoFixed | Digits(2), 0, 1234.5, u"1234.50"},
        {"grouped without decimals", kSunpoGrouped, 0, 1234.5, u"1,235"},
        {"cut", kSunpoTruncate | kSunpoFixed | Digits(1), 0, 12.39, u"12.3"},
        {"round up", kSunpoRoundUp | kSunpoFixed | Digits(1), 0, 12.31, u"12.4"},
        {"both bits round halves", kSunpoTruncate | kSunpoRoundUp | kSunpoFixed | Digits(1), 0,
         12.35, u"12.4"},
        {"metres with unit", kSunpoMetres | kSunpoUnit | Digits(4) | kSunpoFixed, 0, 1234.5,
         u"1.2345ｍ"},
        {"millimetres with unit", kSunpoUnit | Digits(1), 0, 1234.5, u"1234.5mm"},
        {"radius mark before", kSunpoMarkBefore, kSunpoRadius, 25, u"R25"},
        {"radius mark after", kSunpoMarkAfter, kSunpoRadius, 25, u"25R"},
        {"diameter mark before", kSunpoMarkBefore, kSunpoDiameter, 25, u"φ25"},
        {"mark needs the kind", kSunpoMarkBefore, 0, 25, u"25"},
        {"full width, unit stays half width", kSunpoFullWidth | kSunpoGrouped | kSunpoUnit |
                                                  kSunpoMarkBefore | Digits(1),
         kSunpoRadius, 1234.5, u"Ｒ１，２３４．５mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SunpoStr(c.flags, c.kind, 0, 0, c.length, 0, 1, TBlockTrans{}), c.want);
    }
}

TEST(SunpoStr, LengthIsMeasuredAfterTheTransformAndScale) {
    // A quarter turn with scale 2, then a divisor of 4: a length of 10 reads 5.
    const TBlockTrans t{0, -2, 2, 0, 100, 100};
    // The transform doubles 10 to 20, and 20 / 4 is 5. The shift by 100 moves both ends alike and
    // so cannot change the length.
    EXPECT_EQ(SunpoStr(0, 0, 0, 0, 10, 0, 1, t, 4), u"5");
    // The scale multiplies the result: 5 * 3 is 15.
    EXPECT_EQ(SunpoStr(0, 0, 0, 0, 10, 0, 3, t, 4), u"15");
    // A scale of 0 or below counts as 1.
    EXPECT_EQ(SunpoStr(0, 0, 0, 0, 10, 0, 0, t, 4), u"5");
    EXPECT_EQ(SunpoStr(0, 0, 0, 0, 10, 0, -2, t, 4), u"5");
}

}  // namespace
