/*
 * Checks how the line type tables are built in, read from a text file, corrected and saved again.
 * The file holds the number of the selected pattern, then five patterns, each with 16 items of ten
 * lines, a name count and pairs of name and number. Reading starts from the defaults and replaces
 * them line by line, so whatever a short or faulty file does not supply keeps its default. Saving
 * writes the names in upper case, and the lookup keys are the upper-cased names without the note
 * after the semicolon.
 */
#include "common/LtypeTable.h"

#include "common/Encoding.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLines.h"
#include "common/tests/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace filebytes;
using Lines = std::vector<std::u16string>;

// One pattern's lines: 16 items of dot unit, segments and 8 pitches, then the
// name list.
Lines PatternLines(const TLtypeItem& item, const std::vector<std::pair<std::u16string, std::u16string>>& names)
{
    // The same item is written 16 times, which makes 160 lines before the name count. Tests that
    // want one odd value overwrite a line of the result: 0 is the dot unit of the first item, 1
    // its segment count and 2 its first pitch.
    Lines out;
    for (int i = 0; i < 16; ++i) {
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
    // Names and numbers are two parallel lists, so an index in dxftransL is good for dxftransA
    // too, and both need the same length.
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
    // The lower-case names stay so until a save; their keys match the
    // upper-cased names of a drawing all the same.
    EXPECT_EQ(t.dxftransL[55], u"dashed_spaced");
    EXPECT_EQ(t.dxftransA[55], 33);
    EXPECT_EQ(t.dxftransL[68], u"undefined");
    EXPECT_EQ(t.dxftransA[68], 31);
    const TLtypeTables tables;
    EXPECT_EQ(tables.SelectedLtpKeys()[55], u"DASHED_SPACED");
    EXPECT_EQ(tables.LtpTableKeys[4][68], u"UNDEFINED");
    for (const TLtypeItem& item : t.JwwSLtype) {
        EXPECT_EQ(item.udot, 32);
        EXPECT_EQ(item.seg, 2);
        EXPECT_EQ(item.pitch[0], 5);
        EXPECT_EQ(item.pitch[1], 1);
        EXPECT_EQ(item.pitch[7], 0.01);
    }
}

TEST(LtypeTable, NameEntriesAndNumbers) {
    // The name ends at the first semicolon and loses its surrounding blanks before it is
    // upper-cased. An entry that is only a note gives an empty key.
    EXPECT_EQ(LtpTableName(u"dashed   ;Dashed __ __ __"), u"DASHED");
    EXPECT_EQ(LtpTableName(u"  Center2 ; a ; b"), u"CENTER2");
    EXPECT_EQ(LtpTableName(u"hidden"), u"HIDDEN");
    EXPECT_EQ(LtpTableName(u";only a comment"), u"");
    // The accepted ranges are 1 to 9, 11 to 19, 31 to 45 and 47 to 62. The number 46 is refused
    // although both its neighbours are accepted, and whatever is refused becomes 1, the number of
    // CONTINUOUS.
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
    // The dot unit must be 8, 16 or 32 and otherwise becomes 32, and a segment count such as 3, 5
    // or x becomes 2. A pitch is pulled into 0.01 to 1000, so 5000 gives 1000 and -3 gives 0.01.
    // Blanks around a number do no harm.
    const ItemCase cases[] = {
        {u"8", u"4", u"0.5", 8, 4, 0.5},        {u"16", u"6", u"0", 16, 6, 0.01},
        {u"32", u"8", u"5000", 32, 8, 1000},    {u"12", u"3", u"0.01", 32, 2, 0.01},
        {u"0", u"5", u"999.99", 32, 2, 999.99}, {u" 16 ", u"x", u"-3", 16, 2, 0.01},
    };
    for (const ItemCase& c : cases) {
        Lines lines = {u"2"};
        Lines pattern = PatternLines(DefaultLtpPattern().JwwSLtype[0], {{u"dashed   ;desc", u"46"}, {u"MINE", u"47"}});
        pattern[0] = c.udot;
        pattern[1] = c.seg;
        pattern[2] = c.pitch;
        // The changed pattern is written to every place and checked in the last one, index 4,
        // which is reached only if the reader took the right number of lines for the four before
        // it.
        for (int p = 0; p < kLtpPatternCount; ++p) Append(lines, pattern);
        WriteUtf8Lines(dir / "ltype.tbl", lines);

        TLtypeTables t;
        t.OpenTblFile(dir / "ltype.tbl");
        EXPECT_EQ(t.LtpTableN, 2);
        const TLtypeTable& p = t.LtpTable[4];
        EXPECT_EQ(p.JwwSLtype[0].udot, c.wantUdot) << StrToUtf8Bytes(c.udot);
        EXPECT_EQ(p.JwwSLtype[0].seg, c.wantSeg) << StrToUtf8Bytes(c.seg);
        EXPECT_DOUBLE_EQ(p.JwwSLtype[0].pitch[0], c.wantPitch) << StrToUtf8Bytes(c.pitch);
        // The entry keeps its note; its key is the name before it.
        ASSERT_EQ(p.dxftransN(), 2);
        EXPECT_EQ(p.dxftransL[0], u"DASHED   ;DESC");
        EXPECT_EQ(t.LtpTableKeys[4][0], u"DASHED");
        // The file says 46, which is not an accepted number.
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
    // The name list ends B, 3, C, 4, D, 5, and dropping three lines leaves C without its number.
    // The count still says 3.
    second.resize(second.size() - 3);  // ends after "C"'s name
    Append(lines, second);
    WriteUtf8Lines(dir / "ltype.tbl", lines);

    TLtypeTables t;
    t.OpenTblFile(dir / "ltype.tbl");
    EXPECT_EQ(t.LtpTableN, 1);
    EXPECT_EQ(t.LtpTable[0].JwwSLtype[15].udot, 8);
    EXPECT_EQ(t.LtpTable[0].dxftransL, (std::vector<std::u16string>{u"A"}));
    // The unfinished list holds the pairs that were read whole.
    EXPECT_EQ(t.LtpTable[1].JwwSLtype[15].pitch[7], 8);
    EXPECT_EQ(t.LtpTable[1].dxftransL, (std::vector<std::u16string>{u"B"}));
    EXPECT_EQ(t.LtpTable[1].dxftransA, (std::vector<int>{3}));
    // The patterns the file never reached still have the 69 default names.
    EXPECT_EQ(t.LtpTable[2].dxftransN(), 69);
    EXPECT_EQ(t.LtpTable[4].JwwSLtype[0].udot, 32);

    // A file that ends inside an item keeps the item's other defaults.
    WriteUtf8Lines(dir / "ltype.tbl", {u"0", u"16", u"4", u"2.5"});
    // The same object is used again: the list {A} and the dot unit 8 from the first file must be
    // gone, which shows that each opening starts over from the defaults.
    t.OpenTblFile(dir / "ltype.tbl");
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
    // The reader must take no names and go on with the very next line as the start of the second
    // pattern.
    first.back() = u"-4";  // a negative count: no names
    Append(lines, first);
    Lines second = PatternLines(item, {{u"X", u"5"}});
    // The last three lines are the count, X and 5. The reader has to stop at the end of the lines
    // and must not reserve room by the count.
    second[second.size() - 3] = u"2147483647";  // far more names than lines
    Append(lines, second);
    WriteUtf8Lines(dir / "ltype.tbl", lines);

    TLtypeTables t;
    t.OpenTblFile(dir / "ltype.tbl");
    EXPECT_EQ(t.LtpTable[0].dxftransN(), 0);
    EXPECT_EQ(t.LtpTable[1].dxftransL, (std::vector<std::u16string>{u"X"}));
    EXPECT_EQ(t.LtpTable[2].dxftransN(), 69);
}

TEST(LtypeTable, MissingFileOrBadSelectionGivesPatternZero) {
    TempFolder dir("ltptbl-missing");
    TLtypeTables t;
    // Values that differ from the defaults, so that a missing file is seen to reset the tables and
    // not merely leave them alone.
    t.LtpTableN = 3;
    t.LtpTable[0].dxftransL.clear();
    t.OpenTblFile(dir / "ltype.tbl");
    EXPECT_EQ(t.LtpTableN, 0);
    EXPECT_EQ(t.LtpTable[0].dxftransN(), 69);

    // Patterns are numbered 0 to 4, so 5 is the first bad selection and falls back to 0.
    WriteUtf8Lines(dir / "ltype.tbl", {u"5"});
    t.OpenTblFile(dir / "ltype.tbl");
    EXPECT_EQ(t.LtpTableN, 0);

    // Over the bound (lowered here) the file is not read at all; this one
    // is 9 bytes with its byte-order mark.
    WriteUtf8Lines(dir / "ltype.tbl", {u"3", u"8"});
    t.OpenTblFile(dir / "ltype.tbl", 8);
    EXPECT_EQ(t.LtpTableN, 0);
    EXPECT_EQ(t.LtpTable[0].JwwSLtype[0].udot, 32);
    // The bound is inclusive: 9 bytes pass a limit of 9. The byte-order mark takes three, and each
    // digit with its CR LF another three.
    t.OpenTblFile(dir / "ltype.tbl", 9);
    EXPECT_EQ(t.LtpTableN, 3);
    EXPECT_EQ(t.LtpTable[0].JwwSLtype[0].udot, 8);
}

TEST(LtypeTable, NameNumbersOutsideTheValidRangesReadAsOne) {
    TempFolder dir("ltptbl-numbers");
    const std::pair<const char16_t*, int> cases[] = {
        {u"10", 1}, {u"25", 1}, {u"46", 1}, {u"63", 1}, {u"0", 1}, {u"-3", 1}, {u"x", 1},
        {u"47", 47}, {u"62", 62}, {u"9", 9}, {u"11", 11}, {u"19", 19}, {u"31", 31}, {u"45", 45},
    };
    std::vector<std::pair<std::u16string, std::u16string>> names;
    // The number's text is part of the name, which keeps the names distinct.
    for (const auto& [no, want] : cases) names.emplace_back(u"N" + std::u16string(no), no);
    Lines lines = {u"0"};
    Append(lines, PatternLines(DefaultLtpPattern().JwwSLtype[0], names));
    WriteUtf8Lines(dir / "ltype.tbl", lines);
    TLtypeTables t;
    t.OpenTblFile(dir / "ltype.tbl");
    ASSERT_EQ(t.LtpTable[0].dxftransN(), static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(t.LtpTable[0].dxftransA[i], cases[i].second) << StrToUtf8Bytes(cases[i].first);
}

TEST(LtypeTable, DefaultsSavedAreTheFileLayoutAndReadBackUpperCased) {
    TempFolder dir("ltptbl-save");
    const auto fn = dir / "ltype.tbl";
    TLtypeTables t;
    ASSERT_TRUE(t.SaveTblFile(fn));
    const std::string bytes = ReadBytes(fn);
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // One line for the selection and five patterns of 160 + 1 + 2 * 69 = 299 lines make 1496. As
    // many CRs as LFs and no doubled CR mean that each line end is a single CR LF pair.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1496);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 1496);
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    EXPECT_EQ(bytes.compare(bytes.size() - 2, 2, "\r\n"), 0);
    // The selected pattern, the first item, and the name count after the
    // sixteenth.
    const std::string head = "0\r\n32\r\n2\r\n5.00\r\n1.00\r\n0.01\r\n0.01\r\n0.01\r\n";
    EXPECT_EQ(bytes.substr(3, head.size()), head);
    const TTextLines file = [&] {
        TTextLines f;
        f.LoadFromFile(fn);
        return f;
    }();
    ASSERT_EQ(file.Count(), 1496);
    EXPECT_EQ(file.Lines[161], u"69");
    EXPECT_EQ(file.Lines[162], u"CONTINUOUS");
    EXPECT_EQ(file.Lines[162 + 2 * 55], u"DASHED_SPACED");
    EXPECT_EQ(file.Lines[163 + 2 * 55], u"33");
    EXPECT_EQ(file.Lines[300 + 160], u"69");  // pattern 1 starts on line 300

    TLtypeTables back;
    // A selection other than the 0 in the file, to show that opening replaces it.
    back.LtpTableN = 2;
    back.OpenTblFile(fn);
    EXPECT_EQ(back.LtpTableN, 0);
    for (const TLtypeTable& p : back.LtpTable) {
        ASSERT_EQ(p.dxftransN(), 69);
        EXPECT_EQ(p.dxftransL[55], u"DASHED_SPACED");
        EXPECT_EQ(p.dxftransA[55], 33);
        EXPECT_EQ(p.dxftransL[68], u"UNDEFINED");
        for (std::size_t i = 0; i < 69; ++i) {
            EXPECT_EQ(p.dxftransL[i], UpperStr(DefaultLtpPattern().dxftransL[i]));
            EXPECT_EQ(p.dxftransA[i], DefaultLtpPattern().dxftransA[i]);
        }
        for (const TLtypeItem& item : p.JwwSLtype) {
            EXPECT_EQ(item.udot, 32);
            EXPECT_EQ(item.seg, 2);
            EXPECT_EQ(item.pitch, DefaultLtpPattern().JwwSLtype[0].pitch);
        }
    }
    // The first save already upper-cased the names, so reading and saving again must give the same
    // bytes.
    ASSERT_TRUE(back.SaveTblFile(fn));
    EXPECT_EQ(ReadBytes(fn), bytes);
}

TEST(LtypeTable, EditedPatternsRoundTripWithTheirNotes) {
    TempFolder dir("ltptbl-edit");
    const auto fn = dir / "ltype.tbl";
    TLtypeTables t;
    t.LtpTableN = 4;
    TLtypeItem& item = t.LtpTable[4].JwwSLtype[15];
    item.udot = 16;
    item.seg = 8;
    // Pitches are saved with two decimals, so these values have no more than two and stay within
    // 0.01 to 1000. That lets the comparison after reading be exact.
    item.pitch = {0.25, 12.5, 999.99, 1000, 0.01, 3, 0.5, 7.75};
    t.LtpTable[4].dxftransL = {u"dashed   ;note of Dashed", u"Mine"};
    t.LtpTable[4].dxftransA = {47, 62};
    // An emptied list is saved with the count 0 and must come back empty, not filled with the 69
    // default names.
    t.LtpTable[1].dxftransL.clear();
    t.LtpTable[1].dxftransA.clear();
    ASSERT_TRUE(t.SaveTblFile(fn));

    TLtypeTables back;
    back.OpenTblFile(fn);
    EXPECT_EQ(back.LtpTableN, 4);
    const TLtypeItem& got = back.LtpTable[4].JwwSLtype[15];
    EXPECT_EQ(got.udot, 16);
    EXPECT_EQ(got.seg, 8);
    EXPECT_EQ(got.pitch, item.pitch);
    EXPECT_EQ(back.LtpTable[4].dxftransL,
              (std::vector<std::u16string>{u"DASHED   ;NOTE OF DASHED", u"MINE"}));
    EXPECT_EQ(back.LtpTable[4].dxftransA, (std::vector<int>{47, 62}));
    // The selection is 4 here, so these are the keys of the edited pattern: its note is kept in
    // the entry above but left out of the key.
    EXPECT_EQ(back.SelectedLtpKeys(), (std::vector<std::u16string>{u"DASHED", u"MINE"}));
    EXPECT_EQ(back.LtpTable[1].dxftransN(), 0);
    EXPECT_EQ(back.LtpTable[0].dxftransN(), 69);
}

}  // namespace
