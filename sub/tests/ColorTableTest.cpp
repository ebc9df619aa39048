#include "sub/ColorTable.h"

#include "common/NumberText.h"
#include "sub/tests/SubTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace subtest;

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
    EXPECT_EQ(p[281], 2);   // index 7
    EXPECT_EQ(p[282], 116); // index 8
    EXPECT_EQ(p[283], 115); // index 9
    EXPECT_EQ(p[284], 2);   // index 10
    EXPECT_EQ(p[529], 2);   // index 255
}

TEST(ColorTable, AFullFileIsReadEntryByEntry) {
    TempFolder dir("coltbl-full");
    std::vector<std::u16string> lines = {u"4"};
    for (int i = 0; i < kColPatternCount * kColTableSize; ++i) lines.push_back(IntToStrZ(i * 7 - 3));
    WriteCp932Lines(dir / "color.tbl", lines);

    TColorTables t;
    t.OpenColorTblFile(dir / "color.tbl");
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
    t.OpenColorTblFile(dir / "color.tbl");
    EXPECT_EQ(t.ColTableN, 3);
    for (const auto& p : t.ColTable) EXPECT_EQ(p, DefaultColPattern());

    // The first entries of pattern 0, then the file ends.
    WriteCp932Lines(dir / "color.tbl", {u"0", u"1", u"2", u"x", u" 4 "});
    t.OpenColorTblFile(dir / "color.tbl");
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
        t.OpenColorTblFile(dir / "color.tbl");
        EXPECT_EQ(t.ColTableN, 0);
    }
}

TEST(ColorTable, MissingFileGivesDefaultsAndPatternZero) {
    TempFolder dir("coltbl-missing");
    TColorTables t;
    t.ColTableN = 3;
    t.ColTable[1][5] = 99;
    t.OpenColorTblFile(dir / "color.tbl");
    EXPECT_EQ(t.ColTableN, 0);
    EXPECT_EQ(t.ColTable[1], DefaultColPattern());
}

}  // namespace
