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

// A LINE on the sheet or in model space whose end's x is x2.
void LineEndingAt(Dxf& d, bool paper, const char16_t* x2)
{
    d.P(0, u"LINE").P(8, u"0");
    if (paper) d.I(67, 1);
    d.Xy(10, 1, 1).P(11, x2).R(21, 7);
}

// Each loss counts where a written drawing holds it: in model space and in
// a block model space inserts (twice: once), on a sheet only when the sheets
// are made, never in a block nothing inserts. Before, the empty pattern
// hatch and the entities of values that are no number or not finite ended
// 14 wherever they stood, and "abc" was said as not finite.
TEST_F(DrawingLacksNote, EachLossCountsWhereAWrittenDrawingHoldsIt)
{
    struct Loss {
        const char* what;
        void (*write)(Dxf& d, bool paper);
        const char* note;
    };
    const Loss losses[] = {
        {"a pattern hatch without lines of a name no standard holds",
         [](Dxf& d, bool paper) {
             d.P(0, u"HATCH").P(8, u"0");
             if (paper) d.I(67, 1);
             d.Xy(10, 0, 0).P(2, u"MY-PATTERN").I(70, 0).I(71, 0).I(91, 1).I(92, 2).I(72, 0).I(73, 1).I(93, 4);
             for (const auto& [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}}) d.R(10, x).R(20, y);
             d.I(97, 0).I(75, 0).I(76, 1).R(52, 0).R(41, 1).I(77, 0).I(78, 0).I(98, 0);
         },
         "BrevantonSub: hatches left empty, no pattern lines: 1\n"},
        {"a value of letters", [](Dxf& d, bool paper) { LineEndingAt(d, paper, u"abc"); },
         "BrevantonSub: entities left out, values that are no number: 1\n"},
        {"a blank between digits", [](Dxf& d, bool paper) { LineEndingAt(d, paper, u"5 0"); },
         "BrevantonSub: entities left out, values that are no number: 1\n"},
        {"a number past a double", [](Dxf& d, bool paper) { LineEndingAt(d, paper, u"1e999"); },
         "BrevantonSub: entities left out in whole or in part, numbers not finite: 1\n"},
        {"a dimension without a block nor points",
         [](Dxf& d, bool paper) {
             d.P(0, u"DIMENSION").P(8, u"0");
             if (paper) d.I(67, 1);
             d.I(70, 0).Xy(10, 0, 20).P(13, u"nan").R(23, 0).R(33, 0).Xy(14, 10, 0);
         },
         "BrevantonSub: dimensions left out, no block and no points to build one: 1\n"},
        {"an insert of no block",
         [](Dxf& d, bool paper) {
             d.P(0, u"INSERT").P(8, u"0");
             if (paper) d.I(67, 1);
             d.P(2, u"NOPE").Xy(10, 5, 5);
         },
         "BrevantonSub: block inserts left out, no block of their name: 1\n"},
    };
    enum class Place { Model, Sheet, UsedBlock, UnusedBlock };
    struct Case {
        Place place;
        bool sheets;  // the sheets made too
        bool said;
    };
    const Case cases[] = {
        {Place::Model, false, true},        {Place::Sheet, false, false},      {Place::Sheet, true, true},
        {Place::UsedBlock, false, true},    {Place::UnusedBlock, false, false}, {Place::UnusedBlock, true, false},
    };
    const char* const placeNames[] = {"model space", "the sheet", "a block inserted twice", "a block not inserted"};
    for (const Loss& loss : losses) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(loss.what) + " in " + placeNames[static_cast<int>(c.place)] +
                         (c.sheets ? ", sheets made" : ", model only"));
            Dxf d;
            d.Section(u"BLOCKS").P(0, u"BLOCK").P(2, u"B").I(70, 0).Xy(10, 0, 0).Line(u"0", 0, 0, 1, 0);
            if (c.place == Place::UsedBlock || c.place == Place::UnusedBlock) loss.write(d, false);
            d.P(0, u"ENDBLK").End();
            d.Section(u"ENTITIES").Line(u"0", 0, 0, 100, 0);
            d.P(0, u"LINE").P(8, u"0").I(67, 1).Xy(10, 0, 0).Xy(11, 50, 50);
            if (c.place == Place::Model || c.place == Place::Sheet) loss.write(d, c.place == Place::Sheet);
            if (c.place == Place::UsedBlock) {
                d.P(0, u"INSERT").P(8, u"0").P(2, u"B").Xy(10, 200, 0);
                d.P(0, u"INSERT").P(8, u"0").P(2, u"B").Xy(10, 300, 0);
            }
            d.End().Eof();
            fs::remove_all(out);
            fs::create_directories(out);
            form.cb5 = !c.sheets;
            EXPECT_EQ(Convert(d.Utf8()), c.said ? kExitSheetsLeftOut : kExitConverted);
            EXPECT_EQ(LeftOutNoteText(form.LeftOut), c.said ? loss.note : "");
            EXPECT_EQ(fs::exists(out / "plan_Paper.jww"), c.sheets);
        }
    }
}

// A paper space that held only entities left out for their numbers makes
// no sheet; with the sheets on its loss is said all the same (it ended 0).
TEST_F(DrawingLacksNote, APaperSpaceOfOnlyEntitiesLeftOutForNumbersSaysThem)
{
    const std::pair<const char16_t*, const char*> values[] = {
        {u"abc", "BrevantonSub: entities left out, values that are no number: 1\n"},
        {u"1e999", "BrevantonSub: entities left out in whole or in part, numbers not finite: 1\n"},
    };
    for (const auto& [value, note] : values) {
        for (const bool sheets : {false, true}) {
            SCOPED_TRACE(std::string(note) + (sheets ? "sheets made" : "model only"));
            Dxf d;
            d.Section(u"ENTITIES").Line(u"0", 0, 0, 100, 0);
            LineEndingAt(d, true, value);
            d.End().Eof();
            fs::remove_all(out);
            fs::create_directories(out);
            form.cb5 = !sheets;
            EXPECT_EQ(Convert(d.Utf8()), sheets ? kExitSheetsLeftOut : kExitConverted);
            EXPECT_EQ(LeftOutNoteText(form.LeftOut), sheets ? note : "");
            EXPECT_TRUE(fs::exists(out / "plan.jww"));
            EXPECT_FALSE(fs::exists(out / "plan_Paper.jww"));
        }
    }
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
