#include "sub/LtypeLog.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Encoding.h"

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


// The bytes of the log as saved: byte-order mark, UTF-8, CR LF per line.
std::uintmax_t SavedSize(const std::vector<std::u16string>& lines)
{
    std::uintmax_t n = 3;
    for (const std::u16string& l : lines) n += StrToUtf8Bytes(l).size() + 2;
    return n;
}

std::vector<LoadUnit::TDXFTableLtypeField> ManyLtypes(int n, const std::u16string& ex)
{
    std::vector<LoadUnit::TDXFTableLtypeField> v;
    for (int i = 0; i < n; ++i) v.push_back(Ltype(u"LT" + Utf8BytesToStr(std::to_string(i)), ex));
    return v;
}

// Run after run by hand the log grows only so far: one run adds at most its
// count of lines, the file keeps within its bytes, and what does not fit is
// left out while a shorter line still goes in.
TEST(LtypeLog, WhatOneRunAddsAndTheFileHoldAreBounded)
{
    const std::u16string longEx(200, u'線');  // 600 bytes in UTF-8
    std::vector<std::u16string> lines;
    EXPECT_TRUE(AddLtypeLogLines(lines, ManyLtypes(kLtypeLogLinesPerRun + 500, u"short")));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLtypeLogLinesPerRun));
    EXPECT_EQ(lines.front(), u"LT0   ;short");
    EXPECT_EQ(lines.back(), u"LT999   ;short");
    // The next run takes the names the first left out.
    EXPECT_TRUE(AddLtypeLogLines(lines, ManyLtypes(kLtypeLogLinesPerRun + 500, u"short")));
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kLtypeLogLinesPerRun + 500));
    EXPECT_EQ(lines.back(), u"LT1499   ;short");

    // Long descriptions fill the file before the count is reached.
    lines.clear();
    std::vector<LoadUnit::TDXFTableLtypeField> big = ManyLtypes(kLtypeLogLinesPerRun, longEx);
    big.push_back(Ltype(u"TINY"));
    EXPECT_TRUE(AddLtypeLogLines(lines, big));
    EXPECT_LE(SavedSize(lines), kLtypeLogFileBytes);
    EXPECT_GT(SavedSize(lines) + StrToUtf8Bytes(u"LT999   ;" + longEx).size() + 2, kLtypeLogFileBytes);
    EXPECT_EQ(lines.back(), u"TINY");  // short enough for the room left
    const std::vector<std::u16string> full = lines;
    big = ManyLtypes(kLtypeLogLinesPerRun + 10, longEx);
    EXPECT_FALSE(AddLtypeLogLines(lines, big));
    EXPECT_EQ(lines, full);
}

}  // namespace
