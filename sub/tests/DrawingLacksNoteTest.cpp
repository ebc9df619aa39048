// What a written drawing lacks for what its file holds is said, and the run
// does not end as a whole conversion: INSERTs naming no block (on the sheets
// written too, not on one left out), entities of numbers that are not
// finite, and group-code lines that are no number. A code line padded with
// blanks reads as its number, and a spline of one huge weight is drawn.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dxfread/DxfDimensionBlocks.h"
#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/LeftOutNote.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace subtest;
using convtest::Dxf;

class DrawingLacksNote : public ConvertingFormTest {
protected:
    DrawingLacksNote() : ConvertingFormTest("lacksnote") {}

    // Converts the bytes; the exit code.
    int Convert(const std::string& bytes)
    {
        const fs::path src = dir / "plan.dxf";
        WriteBytes(src, bytes);
        dst = out / "plan.jww";
        return form.FormShow({src, dst});
    }
    // The model drawing's lines.
    std::size_t Lines() const { return convtest::Records<TEntJwwLine>(jwwtest::WalkJwwFile(dst)).size(); }

    fs::path dst;
};

// A 2000 drawing with two layouts: model space inserts modelRef, the
// layout of block *Paper_Space0 inserts sheetRef; both hold a line.
std::string WithLayouts(const std::u16string& modelRef, const std::u16string& sheetRef)
{
    const std::u16string rec[] = {u"100", u"110", u"120"};
    const std::u16string lay[] = {u"102", u"112", u"122"};
    const std::u16string name[] = {u"*Model_Space", u"*Paper_Space", u"*Paper_Space0"};
    Dxf d;
    d.Section(u"HEADER").P(9, u"$ACADVER").P(1, u"AC1015").End();
    d.Section(u"TABLES").Table(u"BLOCK_RECORD");
    for (int k = 0; k < 3; ++k) d.P(0, u"BLOCK_RECORD").P(5, rec[k]).P(2, name[k]).P(340, lay[k]);
    d.EndTable().End();
    d.Section(u"BLOCKS");
    for (int k = 0; k < 3; ++k) {
        d.P(0, u"BLOCK").P(330, rec[k]).P(8, u"0").P(2, name[k]).I(70, 0).Xy(10, 0, 0).P(3, name[k]);
        if (k == 2) {
            d.Line(u"0", 10, 10, 50, 10);
            d.P(0, u"INSERT").P(330, rec[k]).P(8, u"0").P(2, sheetRef).Xy(10, 5, 5);
        }
        d.P(0, u"ENDBLK").P(8, u"0");
    }
    d.End();
    d.Section(u"ENTITIES");
    d.Line(u"0", 0, 0, 100, 0);
    d.P(0, u"INSERT").P(8, u"0").P(2, modelRef).Xy(10, 1, 1);
    d.End();
    d.Section(u"OBJECTS");
    for (int k = 0; k < 3; ++k) {
        d.P(0, u"LAYOUT").P(5, lay[k]).P(100, u"AcDbPlotSettings").P(1, u"").P(100, u"AcDbLayout");
        d.P(1, k == 0 ? u"Model" : k == 1 ? u"Sheet1" : u"Sheet2").I(70, 1).P(330, rec[k]);
    }
    d.End().Eof();
    return d.Utf8();
}

// Model space and the layout's sheet each insert a block the file does not
// hold: both are said and the run ends 14. With the sheets capped at one
// (the empty paper-space sheet comes first), the layout's sheet is left out
// and its INSERT is not said.
TEST_F(DrawingLacksNote, InsertsOfMissingBlocksOnTheDrawingsWritten)
{
    form.cb5 = false;  // layouts on
    EXPECT_EQ(Convert(WithLayouts(u"NOPE", u"NOPE2")), kExitSheetsLeftOut);
    EXPECT_EQ(form.LeftOut.missingBlockInserts, 2);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "BrevantonSub: block inserts left out, no block of their name: 2\n");
    EXPECT_EQ(Lines(), 1u);
}

TEST_F(DrawingLacksNote, AnInsertOnASheetLeftOutIsNotSaid)
{
    form.cb5 = false;
    form.SheetDrawingCap = 1;
    EXPECT_EQ(Convert(WithLayouts(u"NOPE", u"NOPE2")), kExitSheetsLeftOut);
    EXPECT_EQ(form.SheetsLeftOut(), 1);
    EXPECT_EQ(form.LeftOut.missingBlockInserts, 1);
}

// A dimension given no block, in an arrow block its style uses: the block
// made for it inserts the arrow block, which holds the dimension again. The
// reference cut to end that cycle is said, as is one of two arrow blocks
// whose dimensions use each other as their arrow; their lines are drawn.
TEST_F(DrawingLacksNote, AReferenceCutForACycleOfBlocksIsSaid)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::u16string, std::u16string>> blocks;  // block, its dimensions' style's arrow
    };
    for (const Case& c : {Case{"itself", {{u"ARR", u"ARR"}}}, Case{"each other", {{u"A", u"B"}, {u"B", u"A"}}}}) {
        SCOPED_TRACE(c.what);
        fs::remove(out / "plan.jww");
        Dxf d;
        d.Section(u"TABLES").Table(u"DIMSTYLE");
        for (const auto& [block, arrow] : c.blocks) d.P(0, u"DIMSTYLE").P(2, u"S" + block).I(70, 0).P(5, arrow);
        d.EndTable().End().Section(u"BLOCKS");
        for (const auto& [block, arrow] : c.blocks) {
            d.P(0, u"BLOCK").P(2, block).I(70, 0).Xy(10, 0, 0).Line(u"0", 0, 0, 1, 0);
            d.P(0, u"DIMENSION").P(8, u"0").P(3, u"S" + block).I(70, 0).Xy(10, 0, 5).Xy(13, 0, 0).Xy(14, 10, 0);
            d.P(0, u"ENDBLK");
        }
        d.End().Section(u"ENTITIES").Line(u"0", 0, 0, 100, 0);
        d.P(0, u"INSERT").P(8, u"0").P(2, c.blocks[0].first).Xy(10, 20, 20);
        d.End().Eof();
        EXPECT_EQ(Convert(d.Utf8()), kExitSheetsLeftOut);
        EXPECT_EQ(form.LeftOut.cycleCuts, 1);
        EXPECT_EQ(LeftOutNoteText(form.LeftOut), "BrevantonSub: block references left out, a cycle of blocks: 1\n");
    }
}

// Dimensions past the bound of blocks built have their own line, which
// names the bound, and the run does not end as a whole conversion.
TEST_F(DrawingLacksNote, DimensionsPastTheBoundOfBlocksBuiltAreSaidApart)
{
    TLeftOutNote note;
    note.dimensionsPastBound = 3;
    EXPECT_TRUE(note.LacksParts());
    EXPECT_EQ(LeftOutNoteText(note), "BrevantonSub: dimensions without a block left out past the bound of " +
                                         std::to_string(LoadUnit::kMaxBuiltDimensionBlocks) +
                                         " blocks built from their points: 3\n");
}

// An ellipse whose major axis is longer than any double: nothing of it can
// be drawn, and it is said; the line beside it is drawn.
TEST_F(DrawingLacksNote, AnEllipseOfAnInfiniteAxisIsSaid)
{
    Dxf d;
    d.Section(u"ENTITIES").Line(u"0", 0, 0, 10, 0);
    d.Entity(u"ELLIPSE", u"0").Xy(10, 0, 0).Xy(11, 1.5e308, 1.5e308).R(40, 0.5).R(41, 0).R(42, 6.283185307179586);
    d.End().Eof();
    EXPECT_EQ(Convert(d.Utf8()), kExitSheetsLeftOut);
    EXPECT_EQ(form.LeftOut.nonFiniteEntities, 1);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut),
              "BrevantonSub: entities left out in whole or in part, numbers not finite: 1\n");
    EXPECT_EQ(Lines(), 1u);
}

// One weight of 1e308 overflowed the weighted sums: the curve came out as
// no number and the drawing was empty with code 0.
TEST_F(DrawingLacksNote, ASplineOfOneHugeWeightIsDrawn)
{
    Dxf d;
    d.Section(u"ENTITIES").Entity(u"SPLINE", u"0").I(70, 12).I(71, 3).I(72, 8).I(73, 4);
    for (const double k : {0, 0, 0, 0, 1, 1, 1, 1}) d.R(40, k);
    const double xs[] = {0, 10, 20, 30};
    const double ws[] = {1, 1e308, 1, 1};
    for (int i = 0; i < 4; ++i) d.Xy(10, xs[i], i % 2 == 0 ? 0 : 10).R(41, ws[i]);
    d.End().Eof();
    EXPECT_EQ(Convert(d.Utf8()), kExitConverted);
    EXPECT_GE(Lines(), 2u);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "");
}

// "  2 " before ENTITIES: the section is found and its line drawn. A code
// line that is no number is said with its line, and the run ends 14.
TEST_F(DrawingLacksNote, CodeLinesWithBlanksReadAndOthersSaid)
{
    const std::string padded = "  0\r\nSECTION\r\n  2 \r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n"
                               " 11\r\n10\r\n 21\r\n0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    EXPECT_EQ(Convert(padded), kExitConverted);
    EXPECT_EQ(Lines(), 1u);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "");

    fs::remove(dst);
    const std::string bad = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n"
                            " 11\r\n10\r\n 21\r\n0\r\n  0\r\nENDSEC\r\n9Z\r\n$JUNK\r\n  0\r\nEOF\r\n";
    EXPECT_EQ(Convert(bad), kExitSheetsLeftOut);
    EXPECT_EQ(Lines(), 1u);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut),
              "BrevantonSub: group-code lines that are no number, read as group 0: 1, the first at line 19\n");
}

}  // namespace
