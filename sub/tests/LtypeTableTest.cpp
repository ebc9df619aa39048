/*
 * Checks the line type tables that turn DXF line type names into numbers, first as built in and
 * then as read from an ltype.tbl of plain text lines. PatternLines and Append build that text in
 * the order the reader takes it: the selected pattern's number, then one pattern after another.
 * Each file test writes the lines to its own temporary folder, opens them with OpenLtypeTblFile
 * and looks at the resulting LtpTable entries. The format has no markers, so a value's position
 * alone gives its meaning, and the tests spoil a file by replacing or cutting lines at counted
 * places.
 */
#include "sub/LtypeTable.h"

#include "common/NumberText.h"
#include "sub/tests/SubTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace subtest;
using Lines = std::vector<std::u16string>;

// One pattern's lines: 16 items of dot unit, segments and 8 pitches, then the
// name list.
Lines PatternLines(const TLtypeItem& item, const std::vector<std::pair<std::u16string, std::u16string>>& names)
{
    Lines out;
    for (int i = 0; i < 16; ++i) {
        // Ten lines per item, 160 in all, so the name count is at index 160 and the pairs follow
        // it. The tests below index into this layout; a change here moves their targets.
        out.push_back(IntToStrZ(item.udot));
        out.push_back(IntToStrZ(item.seg));
        for (double p : item.pitch) out.push_back(RealToStrF(2, p));
    }
    out.push_back(IntToStrZ(static_cast<int>(names.size())));
    for (const auto& [name, no] : names) {
        out.push_back(name);
        out.push_back(no);
    }
    return out;
}

void Append(Lines& a, const Lines& b) { a.insert(a.end(), b.begin(), b.end()); }

TEST(LtypeTable, DefaultPattern) {
    const TLtypeTable& t = DefaultLtpPattern();
    // The two lists run in parallel, a name and its number sharing an index; both sizes are
    // asserted first because the checks below go up to index 68.
    ASSERT_EQ(t.dxftransN(), 69);
    ASSERT_EQ(t.dxftransA.size(), 69u);
    EXPECT_EQ(t.dxftransL[0], u"CONTINUOUS");
    EXPECT_EQ(t.dxftransA[0], 1);
    EXPECT_EQ(t.dxftransL[4], u"DASHED");
    EXPECT_EQ(t.dxftransA[4], 4);
    EXPECT_EQ(t.dxftransL[25], u"ACAD_ISO01W100");
    EXPECT_EQ(t.dxftransA[39], 45);
    EXPECT_EQ(t.dxftransL[45], u"DUMMY");
    EXPECT_EQ(t.dxftransA[50], 15);  // RAND5
    // The lower-case names are held upper-cased, so that they match a DXF
    // name of any case once that is upper-cased.
    EXPECT_EQ(t.dxftransL[55], u"DASHED_SPACED");
    EXPECT_EQ(t.dxftransA[55], 33);
    EXPECT_EQ(t.dxftransL[68], u"UNDEFINED");
    EXPECT_EQ(t.dxftransA[68], 31);
    for (const TLtypeItem& item : t.JwwSLtype) {
        EXPECT_EQ(item.udot, 32);
        EXPECT_EQ(item.seg, 2);
        EXPECT_EQ(item.pitch[0], 5);
        EXPECT_EQ(item.pitch[1], 1);
        EXPECT_EQ(item.pitch[7], 0.01);
    }
}

TEST(LtypeTable, NameEntriesAndNumbers) {
    EXPECT_EQ(LtpTableName(u"dashed   ;Dashed __ __ __"), u"DASHED");
    EXPECT_EQ(LtpTableName(u"  Center2 ; a ; b"), u"CENTER2");
    EXPECT_EQ(LtpTableName(u"hidden"), u"HIDDEN");
    EXPECT_EQ(LtpTableName(u";only a comment"), u"");
    // The samples sit at the edges of the gaps: 9 and 11 are kept while 10 becomes 1, and 45 and
    // 47 are kept while 46 becomes 1.
    for (int n : {1, 9, 11, 19, 31, 45, 47, 62}) EXPECT_EQ(CheckLtpTableNumber(n), n) << n;
    for (int n : {0, -1, 10, 20, 25, 30, 46, 63, 1000}) EXPECT_EQ(CheckLtpTableNumber(n), 1) << n;
}

TEST(LtypeTable, ValuesAreCorrectedAsTheyAreRead) {
    TempFolder dir("ltptbl-values");
    struct ItemCase {
        const char16_t* udot;
        const char16_t* seg;
        const char16_t* pitch;
        int wantUdot;
        int wantSeg;
        double wantPitch;
    };
    // An udot or seg that is not accepted falls back to 32 or 2, while a pitch is brought to the
    // nearest limit: 5000 gives 1000, and 0 or -3 gives 0.01.
    const ItemCase cases[] = {
        {u"8", u"4", u"0.5", 8, 4, 0.5},        {u"16", u"6", u"0", 16, 6, 0.01},
        {u"32", u"8", u"5000", 32, 8, 1000},    {u"12", u"3", u"0.01", 32, 2, 0.01},
        {u"0", u"5", u"999.99", 32, 2, 999.99}, {u" 16 ", u"x", u"-3", 16, 2, 0.01},
    };
    for (const ItemCase& c : cases) {
        Lines lines = {u"2"};
        Lines pattern = PatternLines(DefaultLtpPattern().JwwSLtype[0], {{u"dashed   ;desc", u"46"}, {u"MINE", u"47"}});
        // Indexes 0 to 2 are the first item's udot, seg and first pitch; the other items keep
        // their good values.
        pattern[0] = c.udot;
        pattern[1] = c.seg;
        pattern[2] = c.pitch;
        for (int p = 0; p < kLtpPatternCount; ++p) Append(lines, pattern);
        WriteUtf8Lines(dir / "ltype.tbl", lines);

        TLtypeTables t;
        t.OpenLtypeTblFile(dir / "ltype.tbl");
        EXPECT_EQ(t.LtpTableN, 2);
        // The fifth pattern is checked, so four whole patterns must have been consumed line for
        // line before it.
        const TLtypeTable& p = t.LtpTable[4];
        EXPECT_EQ(p.JwwSLtype[0].udot, c.wantUdot) << StrToUtf8Bytes(c.udot);
        EXPECT_EQ(p.JwwSLtype[0].seg, c.wantSeg) << StrToUtf8Bytes(c.seg);
        EXPECT_DOUBLE_EQ(p.JwwSLtype[0].pitch[0], c.wantPitch) << StrToUtf8Bytes(c.pitch);
        ASSERT_EQ(p.dxftransN(), 2);
        EXPECT_EQ(p.dxftransL[0], u"DASHED");
        // The file says 46, which is no accepted number, so the name stays in the list with 1.
        EXPECT_EQ(p.dxftransA[0], 1);
        EXPECT_EQ(p.dxftransL[1], u"MINE");
        EXPECT_EQ(p.dxftransA[1], 47);
    }
}

TEST(LtypeTable, AShortFileStopsQuietly) {
    TempFolder dir("ltptbl-short");
    TLtypeItem item;
    item.udot = 8;
    item.seg = 4;
    item.pitch = {1, 2, 3, 4, 5, 6, 7, 8};
    Lines lines = {u"1"};
    Append(lines, PatternLines(item, {{u"A", u"2"}}));
    Lines second = PatternLines(item, {{u"B", u"3"}, {u"C", u"4"}, {u"D", u"5"}});
    // Drops "4", "D" and "5": the count still promises three names, but only B has its number.
    second.resize(second.size() - 3);  // ends after "C"'s name
    Append(lines, second);
    WriteUtf8Lines(dir / "ltype.tbl", lines);

    TLtypeTables t;
    t.OpenLtypeTblFile(dir / "ltype.tbl");
    EXPECT_EQ(t.LtpTableN, 1);
    EXPECT_EQ(t.LtpTable[0].JwwSLtype[15].udot, 8);
    EXPECT_EQ(t.LtpTable[0].dxftransL, (std::vector<std::u16string>{u"A"}));
    // The unfinished list holds the pairs that were read whole.
    EXPECT_EQ(t.LtpTable[1].JwwSLtype[15].pitch[7], 8);
    EXPECT_EQ(t.LtpTable[1].dxftransL, (std::vector<std::u16string>{u"B"}));
    EXPECT_EQ(t.LtpTable[1].dxftransA, (std::vector<int>{3}));
    // Patterns the file never reaches keep the built-in names and items.
    EXPECT_EQ(t.LtpTable[2].dxftransN(), 69);
    EXPECT_EQ(t.LtpTable[4].JwwSLtype[0].udot, 32);

    // A file that ends inside an item keeps the item's other defaults.
    WriteUtf8Lines(dir / "ltype.tbl", {u"0", u"16", u"4", u"2.5"});
    // The same object is opened again: pattern 0 held only "A" and a second pitch of 2, so the 69
    // names and the pitch of 1 below show that each opening starts from the defaults.
    t.OpenLtypeTblFile(dir / "ltype.tbl");
    EXPECT_EQ(t.LtpTable[0].JwwSLtype[0].udot, 16);
    EXPECT_EQ(t.LtpTable[0].JwwSLtype[0].seg, 4);
    EXPECT_EQ(t.LtpTable[0].JwwSLtype[0].pitch[0], 2.5);
    EXPECT_EQ(t.LtpTable[0].JwwSLtype[0].pitch[1], 1);
    EXPECT_EQ(t.LtpTable[0].dxftransN(), 69);
}

TEST(LtypeTable, CountsThatCannotBeListsAreHarmless) {
    TempFolder dir("ltptbl-counts");
    const TLtypeItem item = DefaultLtpPattern().JwwSLtype[0];
    Lines lines = {u"0"};
    Lines first = PatternLines(item, {});
    // With no names the count is the last line. The next pattern must start right after it, as the
    // "X" found in pattern 1 confirms.
    first.back() = u"-4";  // a negative count: no names
    Append(lines, first);
    Lines second = PatternLines(item, {{u"X", u"5"}});
    // One pair takes the last two lines, so the count is third from the end. Reading has to stop
    // with the lines, not with the count.
    second[second.size() - 3] = u"2000000000";  // far more names than lines
    Append(lines, second);
    WriteUtf8Lines(dir / "ltype.tbl", lines);

    TLtypeTables t;
    t.OpenLtypeTblFile(dir / "ltype.tbl");
    EXPECT_EQ(t.LtpTable[0].dxftransN(), 0);
    EXPECT_EQ(t.LtpTable[1].dxftransL, (std::vector<std::u16string>{u"X"}));
    EXPECT_EQ(t.LtpTable[2].dxftransN(), 69);
}

TEST(LtypeTable, MissingFileOrBadSelectionGivesPatternZero) {
    TempFolder dir("ltptbl-missing");
    TLtypeTables t;
    // Values left as if by an earlier run; opening a file that does not exist must replace both.
    t.LtpTableN = 3;
    t.LtpTable[0].dxftransL.clear();
    t.OpenLtypeTblFile(dir / "ltype.tbl");
    EXPECT_EQ(t.LtpTableN, 0);
    EXPECT_EQ(t.LtpTable[0].dxftransN(), 69);

    // A selection of 5 is refused and becomes 0, whereas the 2 used further up is kept.
    WriteUtf8Lines(dir / "ltype.tbl", {u"5"});
    t.OpenLtypeTblFile(dir / "ltype.tbl");
    EXPECT_EQ(t.LtpTableN, 0);
}

}  // namespace
