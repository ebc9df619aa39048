#include "sub/LtypeLog.h"

#include <gtest/gtest.h>

namespace {

LoadUnit::TDXFTableLtypeField Ltype(const std::u16string& name, const std::u16string& ex = u"")
{
    LoadUnit::TDXFTableLtypeField t;
    t.nam = name;
    t.ex = ex;
    return t;
}

TEST(LtypeLog, LineNames)
{
    EXPECT_EQ(LtypeLogName(u"DASHED   ;__ __ __"), u"DASHED");
    EXPECT_EQ(LtypeLogName(u"  CENTER  "), u"CENTER");
    EXPECT_EQ(LtypeLogName(u"A;B;C"), u"A");
    EXPECT_EQ(LtypeLogName(u";x"), u"");
}

TEST(LtypeLog, AppendsEachNewLineTypeOnceInTableOrder)
{
    std::vector<std::u16string> lines{u"DASHED   ;__ __ __", u"HIDDEN"};
    const std::vector<LoadUnit::TDXFTableLtypeField> ltypes{
        Ltype(u"ByLayer"), Ltype(u"BYBLOCK"), Ltype(u"Continuous", u"Solid line"),
        Ltype(u"Dashed", u"Dashed __ __"),       // already in the log
        Ltype(u"Center", u"Center ____ _ ____"), Ltype(u"点線"), Ltype(u"center"), Ltype(u"")};
    EXPECT_TRUE(AddLtypeLogLines(lines, ltypes));
    const std::vector<std::u16string> expected{u"DASHED   ;__ __ __", u"HIDDEN", u"CENTER   ;Center ____ _ ____",
                                               u"点線"};
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(AddLtypeLogLines(lines, ltypes));
    EXPECT_EQ(lines, expected);
}

}  // namespace
