#include "common/ColorTable.h"

#include "common/NumberText.h"
#include "common/tests/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace filebytes;

constexpr int Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

TEST(ColorTable, DefaultPattern) {
    const TColPattern& p = DefaultColPattern();
    EXPECT_EQ(p[0], Rgb(0, 192, 192));   // screen colour of pen 1
    EXPECT_EQ(p[8], Rgb(192, 192, 192)); // pen 9
    EXPECT_EQ(p[9], Rgb(0, 255, 255));   // printer colour of pen 1
    EXPECT_EQ(p[16], Rgb(255, 0, 0));    // printer colour of pen 8
    EXPECT_EQ(p[18], Rgb(255, 255, 255));
    EXPECT_EQ(p[19], Rgb(0, 0, 0));      // SXF 1
    EXPECT_EQ(p[20], Rgb(255, 0, 0));    // SXF 2
    EXPECT_EQ(p[28], Rgb(192, 128, 64)); // SXF 10
    EXPECT_EQ(p[34], Rgb(128, 128, 128));// SXF 16
    EXPECT_EQ(p[35], Rgb(192, 192, 192));// SXF 17
    EXPECT_EQ(p[274], Rgb(192, 192, 192));
    EXPECT_EQ(p[275], 8);   // colour index 1
    EXPECT_EQ(p[kColIndexBase + 7], 2);
    EXPECT_EQ(p[kColIndexBase + 8], 116);  // SXF colour 16
    EXPECT_EQ(p[283], 115); // index 9
    EXPECT_EQ(p[284], 2);   // index 10
    EXPECT_EQ(p[kColIndexBase + 200], 2);
    EXPECT_EQ(p[529], 2);   // index 255
}

TEST(ColorTable, DefaultsSavedAreTheFileLayoutAndReadBackByteExact) {
    TempFolder dir("coltbl-save");
    const auto fn = dir / "color.tbl";
    TColorTables t;
    ASSERT_TRUE(t.SaveTblFile(fn));
    const std::string bytes = ReadBytes(fn);

    // 2651 lines of digits and "-", each ended by CR LF, no byte-order mark.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2651);
    EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos);
    EXPECT_TRUE(bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0);
    EXPECT_EQ(bytes.find_first_not_of("0123456789-\r\n"), std::string::npos);
    // Line 0 the pattern, line 1 pen 1's screen colour, line 276 the pen of
    // colour index 1, and pattern 1 begins on line 531.
    EXPECT_EQ(bytes.substr(0, 13), "0\r\n12632064\r\n");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 2651u);
    EXPECT_EQ(lines[276], "8");
    EXPECT_EQ(lines[283], "116");
    EXPECT_EQ(lines[531], "12632064");

    TColorTables back;
    back.ColTableN = 4;
    back.OpenTblFile(fn);
    EXPECT_EQ(back.ColTableN, 0);
    EXPECT_EQ(back.ColTable, t.ColTable);
    ASSERT_TRUE(back.SaveTblFile(fn));
    EXPECT_EQ(ReadBytes(fn), bytes);
}

TEST(ColorTable, EditedValuesAndSelectionRoundTrip) {
    TempFolder dir("coltbl-edit");
    const auto fn = dir / "color.tbl";
    TColorTables t;
    t.ColTableN = 3;
    // Values the editor never makes are kept as they stand, as the
    // sub-program takes them.
    t.ColTable[0][0] = -1;
    t.ColTable[2][18] = 0x1000000;
    t.ColTable[3][kColIndexBase + 1] = 999;
    t.ColTable[4][529] = -2147483647 - 1;
    ASSERT_TRUE(t.SaveTblFile(fn));
    TColorTables back;
    back.OpenTblFile(fn);
    EXPECT_EQ(back.ColTableN, 3);
    EXPECT_EQ(back.ColTable, t.ColTable);
    EXPECT_EQ(back.SelectedColPattern()[kColIndexBase + 1], 999);
}

TEST(ColorTable, AFullFileIsReadEntryByEntry) {
    TempFolder dir("coltbl-full");
    std::vector<std::u16string> lines = {u"4"};
    for (int i = 0; i < kColPatternCount * kColTableSize; ++i) lines.push_back(IntToStrZ(i * 7 - 3));
    WriteCp932Lines(dir / "color.tbl", lines);

    TColorTables t;
    t.OpenTblFile(dir / "color.tbl");
    EXPECT_EQ(t.ColTableN, 4);
    for (int p = 0; p < kColPatternCount; ++p) {
        for (int e = 0; e < kColTableSize; ++e) {
            ASSERT_EQ(t.ColTable[p][e], (p * kColTableSize + e) * 7 - 3) << p << " " << e;
        }
    }
    EXPECT_EQ(&t.SelectedColPattern(), &t.ColTable[4]);
}

TEST(ColorTable, AShortFileKeepsTheDefaultsOfWhatItLacks) {
    TempFolder dir("coltbl-short");
    // Only the selected pattern: every entry keeps its default instead of
    // becoming 0 (which would make every pen black).
    WriteCp932Lines(dir / "color.tbl", {u"3"});
    TColorTables t;
    t.OpenTblFile(dir / "color.tbl");
    EXPECT_EQ(t.ColTableN, 3);
    for (const auto& p : t.ColTable) EXPECT_EQ(p, DefaultColPattern());

    // The first entries of pattern 0, then the file ends.
    WriteCp932Lines(dir / "color.tbl", {u"0", u"1", u"2", u"x", u" 4 "});
    t.OpenTblFile(dir / "color.tbl");
    EXPECT_EQ(t.ColTable[0][0], 1);
    EXPECT_EQ(t.ColTable[0][1], 2);
    EXPECT_EQ(t.ColTable[0][2], 0);  // a line that is no number reads as 0
    EXPECT_EQ(t.ColTable[0][3], 4);
    EXPECT_EQ(t.ColTable[0][4], DefaultColPattern()[4]);
    EXPECT_EQ(t.ColTable[1], DefaultColPattern());
}

TEST(ColorTable, SelectedPatternOutsideTheTableStaysZero) {
    TempFolder dir("coltbl-sel");
    for (const char16_t* sel : {u"7", u"-1", u"5", u"abc"}) {
        WriteCp932Lines(dir / "color.tbl", {sel});
        TColorTables t;
        t.ColTableN = 2;
        t.OpenTblFile(dir / "color.tbl");
        EXPECT_EQ(t.ColTableN, 0);
    }
}

TEST(ColorTable, MissingOrOversizedFileGivesDefaultsAndPatternZero) {
    TempFolder dir("coltbl-missing");
    TColorTables t;
    t.ColTableN = 3;
    t.ColTable[1][5] = 99;
    t.OpenTblFile(dir / "color.tbl");
    EXPECT_EQ(t.ColTableN, 0);
    EXPECT_EQ(t.ColTable[1], DefaultColPattern());

    // Over the bound (lowered here) the file is not read at all.
    WriteCp932Lines(dir / "color.tbl", {u"2", u"5", u"6"});
    t.OpenTblFile(dir / "color.tbl", 8);
    EXPECT_EQ(t.ColTableN, 0);
    EXPECT_EQ(t.ColTable[0], DefaultColPattern());
    t.OpenTblFile(dir / "color.tbl", 9);
    EXPECT_EQ(t.ColTableN, 2);
    EXPECT_EQ(t.ColTable[0][1], 6);
}

}  // namespace
