#include "sub/LtypeFallback.h"

#include "common/Encoding.h"

#include <gtest/gtest.h>

namespace {

using LoadUnit::TDXFTableLtypeField;
using LoadUnit::TDXFTableLtypePatField;

TDXFTableLtypeField Ltype(const std::u16string& name, std::vector<TDXFTableLtypePatField> elements)
{
    TDXFTableLtypeField f;
    f.nam = name;
    f.param = std::move(elements);
    return f;
}

// A simple element: a dash (positive), a gap (negative) or a dot (0).
TDXFTableLtypePatField E(double l)
{
    TDXFTableLtypePatField e;
    e.l = l;
    return e;
}

TDXFTableLtypePatField Shape(double l)
{
    TDXFTableLtypePatField e;
    e.l = l;
    e.tp = 2;
    return e;
}

TEST(LtypeFallback, TheShortestDashOfTheWholeTableIsTheUnit) {
    const auto dashed = Ltype(u"dashed", {E(0.5), E(-0.25)});
    auto t = MakeLtpTable2({dashed});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].transL, u"DASHED");
    EXPECT_EQ(t[0].transA, 2);
    EXPECT_EQ(t[0].transS, 37);

    // A second line type with a dash of 0.1 makes DASHED long.
    t = MakeLtpTable2({dashed, Ltype(u"FINE", {E(0.1), E(-0.1)})});
    EXPECT_EQ(LtypePatternCodes({dashed, Ltype(u"FINE", {E(0.1), E(-0.1)})})[0], u"3");
    EXPECT_EQ(t[0].transA, 3);
    EXPECT_EQ(t[0].transS, 32);
    EXPECT_EQ(t[1].transA, 2);
}

TEST(LtypeFallback, PatternCodes) {
    const std::vector<TDXFTableLtypeField> table = {
        Ltype(u"UNIT", {E(1.0), E(-1.0)}),  // the shortest dash
        Ltype(u"CENTERISH", {E(4.0), E(-0.2), E(0.0), E(-0.2)}),  // long dash and a dot
        Ltype(u"BOUNDS", {E(1.5), E(3.0), E(3.0000005), E(3.1)}),  // the class limits
        Ltype(u"GAPS", {E(-5), E(-0.0000005)}),  // a gap and a near-zero one
        Ltype(u"SHAPES", {Shape(0.01), E(2.0)}),  // shapes neither count nor set the unit
        Ltype(u"CONTINUOUS", {}),
    };
    const auto codes = LtypePatternCodes(table);
    EXPECT_EQ(codes[0], u"1");
    EXPECT_EQ(codes[1], u"31");
    EXPECT_EQ(codes[2], u"2223");
    EXPECT_EQ(codes[3], u"1");
    EXPECT_EQ(codes[4], u"2");
    EXPECT_EQ(codes[5], u"");

    // No dash of at least 1e-6 anywhere: every dot is short against 1000000.
    EXPECT_EQ(LtypePatternCodes({Ltype(u"DOTS", {E(0), E(-1), E(0)})})[0], u"11");
}

TEST(LtypeFallback, CodeTables) {
    struct Case {
        const char16_t* code;
        int basic;
        int sxf;
    };
    const Case cases[] = {
        {u"", 1, 31},       {u"1", 2, 37},      {u"11", 2, 37},     {u"2", 3, 32},      {u"33", 3, 32},
        {u"12", 5, 31},     {u"21", 5, 31},     {u"13", 6, 38},     {u"23", 6, 34},     {u"32", 6, 34},
        {u"112", 7, 31},    {u"211", 7, 31},    {u"113", 8, 39},    {u"223", 8, 35},    {u"322", 8, 35},
        {u"122", 1, 41},    {u"331", 1, 41},    {u"2223", 1, 36},   {u"3222", 1, 36},   {u"1122", 1, 43},
        {u"1331", 1, 43},   {u"1113", 1, 44},   {u"3111", 1, 44},   {u"11122", 1, 45},  {u"11331", 1, 45},
        {u"111", 1, 31},    {u"1111", 1, 31},   {u"123", 1, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LtypeCodeToBasic(c.code), c.basic) << StrToUtf8Bytes(c.code);
        EXPECT_EQ(LtypeCodeToSxf(c.code), c.sxf) << StrToUtf8Bytes(c.code);
    }
}

}  // namespace
