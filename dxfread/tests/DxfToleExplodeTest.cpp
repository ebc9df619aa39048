/*
 * Checks how a tolerance string becomes the lines, arcs and texts of a frame of rows and cells.
 * The whole-frame tests fill a model's style tables, build an entity with Tol, run ToleExplode and
 * compare wTxLine, wTxArc and wText with coordinates worked out by hand. Others call single steps
 * directly: a text run, one symbol, the appenders. Results gather in the model's lists, so a test
 * takes a fresh model or clears the old one before it counts again, save where the call itself
 * must start over. The closing tests feed malformed, non-finite and very long strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "dxfread/DxfModel.h"
#include "dxfread/DxfToleExplode.h"
#include "common/TextWidth.h"
#include "dxfread/tests/DxfExplodeSupport.h"
#include "platform/tests/CpuSeconds.h"

using LoadUnit::TDXFEntToleranceField;
using LoadUnit::TDXFHeaderInfoField;
using LoadUnit::TDXFmodel;
using LoadUnit::TDXFTableDimStyleField;
using LoadUnit::TDXFTableStyleField;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A model whose dimension style "ISO-25" holds the given variables and whose
// text style "Standard" has the fixed height mh and width factor mwa.
void SetStyles(TDXFmodel& m, std::vector<TDXFHeaderInfoField> dim, double mh, double mwa = 1) {
    // Both entries are appended to their tables, so on a fresh model they sit at index 0. The keys
    // in dim are group codes: 140 is the text height, 40 the scale and 340 the handle of a text
    // style.
    TDXFTableDimStyleField d;
    d.nam = u"ISO-25";
    d.param = std::move(dim);
    m.TableInfo.DimStyle.push_back(d);
    TDXFTableStyleField s;
    s.nam = u"Standard";
    s.mh = mh;
    s.mwa = mwa;
    m.TableInfo.Style.push_back(s);
}

// Rows 5 high, texts 3 high and 3 wide: gap 1, a half-width letter 1.5.
void FiveAndThree(TDXFmodel& m) { SetStyles(m, {{140, u"2.5"}, {40, u"1"}}, 3); }

// The z of 7 is there to be dropped: the tests expect items at z 0. The style name st keeps its
// default, which the tests expect to find "ISO-25", and the direction need not be a unit vector.
TDXFEntToleranceField Tol(const std::u16string& sv, double x = 0, double y = 0, double dx = 1, double dy = 0) {
    TDXFEntToleranceField e;
    e.sv = sv;
    e.pt = {x, y, 7};
    e.pd = {dx, dy, 0};
    return e;
}

struct Seg {
    double x1, y1, x2, y2;
};

// Compares by index, so the order of the lines and of each line's end points both count. For a row
// of text cells that order is the separators from left to right, the right border, the left
// border, the top and the bottom. A wrong count ends only this helper, not the calling test.
void ExpectLines(const TDXFmodel& m, const std::vector<Seg>& want, double tol = 1e-12) {
    ASSERT_EQ(m.wTxLine.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& l = m.wTxLine[i];
        EXPECT_NEAR(l.p1.x, want[i].x1, tol);
        EXPECT_NEAR(l.p1.y, want[i].y1, tol);
        EXPECT_NEAR(l.p2.x, want[i].x2, tol);
        EXPECT_NEAR(l.p2.y, want[i].y2, tol);
        EXPECT_EQ(l.p1.z, 0);
        EXPECT_EQ(l.p2.z, 0);
    }
}

// The texts need only be finite here; a size of zero would pass.
bool AllFinite(const TDXFmodel& m) {
    if (!explodetest::AllItemsFinite(m)) return false;
    return std::all_of(m.wText.begin(), m.wText.end(), [](const auto& t) {
        return std::isfinite(t.pt.x) && std::isfinite(t.pt.y) && std::isfinite(t.mh) && std::isfinite(t.mw) &&
               std::isfinite(t.md);
    });
}

// Texts, lines and arcs are counted together, so zero means that not even a border was drawn.
std::size_t Items(const TDXFmodel& m) { return m.wText.size() + m.wTxLine.size() + m.wTxArc.size(); }

// The frame of "A%%vB" with rows 5 high and texts 3 high, in frame
// coordinates: A at (1, -1.5), the separator at 3.5, B at (4.5, -1.5), the
// closing line at 7, the borders from 0 to 7 at 2.5 and -2.5.
TEST(DxfToleExplode, FrameOfTwoCellsAtZeroAndNinetyDegrees) {
    struct Case {
        double dx, dy, ang;
    };
    // Directions of length 2 and 3 show that only the angle is used and the frame keeps its size.
    // A text cell is gap, letter, gap, or 1 + 1.5 + 1 = 3.5, so the second cell runs from 3.5 to
    // 7.
    for (const Case c : {Case{2, 0, 0}, Case{0, 3, kPi / 2}}) {
        SCOPED_TRACE(c.ang);
        TDXFmodel m;
        FiveAndThree(m);
        m.ToleExplode(Tol(u"A%%vB", 10, 20, c.dx, c.dy));
        // Frame point (x, y) in the drawing.
        const auto px = [&](double x, double y) { return c.ang == 0 ? 10 + x : 10 - y; };
        // A quarter turn takes (x, y) to (-y, x): the text point (4.5, -1.5) of B lands on (11.5,
        // 24.5).
        const auto py = [&](double x, double y) { return c.ang == 0 ? 20 + y : 20 + x; };
        const auto seg = [&](double x1, double y1, double x2, double y2) {
            return Seg{px(x1, y1), py(x1, y1), px(x2, y2), py(x2, y2)};
        };
        ExpectLines(m, {seg(3.5, 2.5, 3.5, -2.5), seg(7, 2.5, 7, -2.5), seg(0, 2.5, 0, -2.5), seg(0, 2.5, 7, 2.5),
                        seg(0, -2.5, 7, -2.5)});
        ASSERT_EQ(m.wText.size(), 2u);
        // A text point lies half the text height below the row's centre line, so text 3 high
        // starts at -1.5.
        const double tx[] = {1, 4.5};
        const char16_t* ts[] = {u"A", u"B"};
        for (int i = 0; i < 2; ++i) {
            const auto& t = m.wText[i];
            EXPECT_EQ(t.ms, ts[i]);
            EXPECT_NEAR(t.pt.x, px(tx[i], -1.5), 1e-12);
            EXPECT_NEAR(t.pt.y, py(tx[i], -1.5), 1e-12);
            EXPECT_EQ(t.pt.z, 0);
            EXPECT_EQ(t.mh, 3);
            EXPECT_EQ(t.mw, 3);
            EXPECT_NEAR(t.md, c.ang, 1e-15);
            EXPECT_EQ(t.fo, u"Standard");
            EXPECT_EQ(t.co, 0);
        }
        EXPECT_TRUE(m.wTxArc.empty());
    }
}

TEST(DxfToleExplode, HalfCirclesTurnWithTheFrameWholeCirclesDoNot) {
    TDXFmodel m;
    FiveAndThree(m);
    // Symbol 4 holds a half circle starting at 0; symbol 5 a whole circle.
    m.ToleExplode(Tol(u"A{;de}", 0, 0, 1, -1e-3));
    // atan2 gives about -0.001 here, but angles are expected from 0 up to 2 pi, so a full turn is
    // added, making about 6.2822.
    const double ang = std::atan2(-1e-3, 1) + 2 * kPi;
    ASSERT_EQ(m.wTxArc.size(), 2u);
    EXPECT_NEAR(m.wTxArc[0].sa, ang, 1e-12);
    EXPECT_NEAR(m.wTxArc[0].da, kPi, 1e-15);
    // A sweep of 0 stands for the whole circle; its start angle stays 0, since turning it would
    // change nothing.
    EXPECT_EQ(m.wTxArc[1].sa, 0);
    EXPECT_EQ(m.wTxArc[1].da, 0);
    ASSERT_EQ(m.wText.size(), 1u);
    EXPECT_NEAR(m.wText[0].md, ang, 1e-12);
    EXPECT_LT(m.wText[0].md, 2 * kPi);
}

// Separators, rows and braced symbol groups, in frame coordinates (rows 5
// high, gap 1, letters 1.5 wide, symbols of height b = 6 with e = 0.18).
TEST(DxfToleExplode, SeparatorsRowsAndSymbolGroups) {
    // Each call explodes into a fresh model, so the blocks below do not see one another's items.
    const auto run = [](const std::u16string& s) {
        auto m = std::make_unique<TDXFmodel>();
        FiveAndThree(*m);
        m->ToleExplode(Tol(s));
        return m;
    };
    {
        SCOPED_TRACE("two separators in a row draw one line");
        const auto m = run(u"A%%v%%vB");
        // The second separator closes an empty cell and adds neither a line nor width: B still
        // starts at 4.5 and the row closes at 7.
        ExpectLines(*m, {{3.5, 2.5, 3.5, -2.5}, {7, 2.5, 7, -2.5}, {0, 2.5, 0, -2.5}, {0, 2.5, 7, 2.5},
                         {0, -2.5, 7, -2.5}});
    }
    {
        SCOPED_TRACE("a separator opening the row draws nothing and does not move");
        const auto m = run(u"%%vA");
        ASSERT_EQ(m->wText.size(), 1u);
        // The letter stands at the plain gap of 1, as if the separator were not there.
        EXPECT_EQ(m->wText[0].pt.x, 1);
        ExpectLines(*m, {{3.5, 2.5, 3.5, -2.5}, {0, 2.5, 0, -2.5}, {0, 2.5, 3.5, 2.5}, {0, -2.5, 3.5, -2.5}});
    }
    {
        SCOPED_TRACE("a separator closing the row is the right border");
        const auto m = run(u"A%%v");
        // The line at 3.5 already closes the cell, so no second closing line and no further gap
        // follow it.
        ExpectLines(*m, {{3.5, 2.5, 3.5, -2.5}, {0, 2.5, 0, -2.5}, {0, 2.5, 3.5, 2.5}, {0, -2.5, 3.5, -2.5}});
    }
    {
        SCOPED_TRACE("the font code is neither drawn nor read; j is symbol 10");
        const auto m = run(u"{\\Fgdt;j}");
        // A symbol has a margin e = 0.03 * 6 = 0.18 on both sides. It therefore starts at 1.18 and
        // advances by 0.36 + 3.6 = 3.96, which puts the closing line at 4.96 + 1 = 5.96.
        const double x0 = 1 + 0.18;
        const double xe = 1 + 0.36 + 3.6 + 1;  // the row closes a gap after the symbol
        ExpectLines(*m, {{x0, 0, x0 + 3.6, 0}, {x0 + 1.8, 1.8, x0 + 1.8, -1.8}, {xe, 2.5, xe, -2.5},
                         {0, 2.5, 0, -2.5}, {0, 2.5, xe, 2.5}, {0, -2.5, xe, -2.5}});
        ASSERT_EQ(m->wTxArc.size(), 1u);
        EXPECT_NEAR(m->wTxArc[0].pt.x, x0 + 1.8, 1e-12);
        EXPECT_EQ(m->wTxArc[0].pt.y, 0);
        EXPECT_NEAR(m->wTxArc[0].ra, 1.2, 1e-12);
        EXPECT_TRUE(m->wText.empty());
    }
    {
        SCOPED_TRACE("j and p side by side; capitals and digits draw nothing");
        const auto m = run(u"{\\Fgdt;jJ1p}");
        ASSERT_EQ(m->wTxArc.size(), 2u);
        // The circle of p follows the full advance of j: its centre is at 1 + 3.96 + 0.18 + 1.875
        // = 7.015, so the J and 1 between them take no room.
        const double w10 = 0.36 + 0.6 * 6;
        EXPECT_NEAR(m->wTxArc[1].pt.x, 1 + w10 + 0.18 + 0.3125 * 6, 1e-12);
        ASSERT_EQ(m->wText.size(), 1u);
        EXPECT_EQ(m->wText[0].ms, u"Ｐ");
        const auto n = run(u"{\\Fgdt;JZ9}");
        // With no symbol drawn the row counts as empty and gets no borders either.
        EXPECT_EQ(Items(*n), 0u);
    }
    {
        SCOPED_TRACE("row breaks: each row its own borders, an empty row none");
        // Both ^J and ^j break a row. The third row is empty but still takes its 5 units, so the
        // rows with content are centred on 0, -5 and -15, and C sits at -15 - 1.5 = -16.5.
        const auto m = run(u"A^JB^j^JC");
        ASSERT_EQ(m->wText.size(), 3u);
        EXPECT_EQ(m->wText[0].pt.y, -1.5);
        EXPECT_EQ(m->wText[1].pt.y, -6.5);
        EXPECT_EQ(m->wText[2].pt.y, -16.5);
        EXPECT_EQ(m->wText[2].pt.x, 1);
        std::vector<Seg> want;
        // Neighbouring rows do not share an edge: the bottom of the first and the top of the
        // second are both drawn at -2.5, which makes 4 lines for each of the 3 rows.
        for (const double y : {0.0, -5.0, -15.0}) {
            want.insert(want.end(), {{3.5, y + 2.5, 3.5, y - 2.5}, {0, y + 2.5, 0, y - 2.5}, {0, y + 2.5, 3.5, y + 2.5},
                                     {0, y - 2.5, 3.5, y - 2.5}});
        }
        ExpectLines(*m, want);
    }
    {
        SCOPED_TRACE("an empty string makes nothing");
        EXPECT_EQ(Items(*run(u"")), 0u);
    }
}

// A symbol right after a separator fills the cell: the next separator draws
// its line, and a row ending on it closes behind it.
TEST(DxfToleExplode, SymbolAfterSeparatorFillsTheCell) {
    TDXFmodel m;
    FiveAndThree(m);
    m.ToleExplode(Tol(u"A%%v{\\Fgdt;m}%%vB"));
    // The symbol takes 0.36 + 3.75 = 4.11 from 4.5 on, so the second separator stands at 8.61 + 1
    // = 9.61, and the row ends after B at 13.11.
    const double wm = 0.36 + 0.625 * 6;
    const double sep2 = 4.5 + wm + 1;
    const double end = sep2 + 1 + 1.5 + 1;
    ExpectLines(m, {{3.5, 2.5, 3.5, -2.5}, {sep2, 2.5, sep2, -2.5}, {end, 2.5, end, -2.5}, {0, 2.5, 0, -2.5},
                    {0, 2.5, end, 2.5}, {0, -2.5, end, -2.5}});
    // Empties the lists, so that the lines of the first run do not enter the count of the second.
    m.ClearMTextStr();
    m.ToleExplode(Tol(u"A%%v{\\Fgdt;m}"));
    const double end2 = 4.5 + wm + 1;
    ExpectLines(m, {{3.5, 2.5, 3.5, -2.5}, {end2, 2.5, end2, -2.5}, {0, 2.5, 0, -2.5}, {0, 2.5, end2, 2.5},
                    {0, -2.5, end2, -2.5}});
}

TEST(DxfToleExplode, TextRunCodes) {
    struct Case {
        std::u16string in, out;
    };
    // Codes are read from the left and %%% is taken before %%c, which is why %%%c ends as %c and
    // not as a percent with a diameter sign. An unknown code such as %%u, or one cut off by the
    // end of the string, stays in the text as written. The character 2205 gives the same sign as
    // %%c.
    const Case cases[] = {
        {u"%%c0.1", u"φ0.1"},   {u"%%C%%D%%P", u"φ°±"}, {u"%%d%%p", u"°±"},   {u"50%%%", u"50%"},
        {u"%%u1", u"%%u1"},      {u"A%%", u"A%%"},        {u"A%", u"A%"},        {u"A^", u"A^"},
        {u"\\U+2205x", u"φx"},   {u"\\U+0041%%c", u"Aφ"}, {u"%%%c", u"%c"},
    };
    for (const auto& c : cases) {
        TDXFmodel m;
        // Starts at a value that no measured width can have, so a width left unwritten shows up.
        double w = -1;
        m.ToleExplodeSub1(2, 5, 3, 3, c.in, w);
        ASSERT_EQ(m.wText.size(), 1u);
        EXPECT_EQ(m.wText[0].ms, c.out);
        // The width is that of the decoded text, not of the codes: %%c counts as one character.
        EXPECT_EQ(w, GetMojiLen(c.out, 3, 0));
        EXPECT_EQ(m.wText[0].pt.x, 2);
        // The given y is the centre line, and the text goes half its height below it: 5 - 1.5 =
        // 3.5.
        EXPECT_EQ(m.wText[0].pt.y, 3.5);
    }
    // A blank run is measured but not appended.
    TDXFmodel m;
    double w = 0;
    m.ToleExplodeSub1(0, 0, 3, 3, u"  ", w);
    // Two half-width blanks of 1.5 each.
    EXPECT_EQ(w, 3);
    EXPECT_TRUE(m.wText.empty());
}

// Text sizes: the style's fixed height where it has one; otherwise the
// dimension text height, and rows twice that.
TEST(DxfToleExplode, RowAndTextHeights) {
    struct Case {
        const char* name;
        std::vector<TDXFHeaderInfoField> dim;
        std::vector<TDXFHeaderInfoField> own;
        std::u16string st;
        double mh, mwa;
        double h, th, tw;
    };
    // The dimension text height is 140 times 40, so 2.5 * 10 = 25 gives rows 50 high; a missing
    // scale counts as 1. Where the product is missing, negative or overflowing, rows are twice the
    // style's height, and with no style height either, text is 3 and rows are 6, without any
    // scaling. In the override case the entity's own 1 * 3 = 3 takes the place of 2.5, and
    // "iso-25" finds the style despite its case.
    const Case cases[] = {
        {"style height kept", {{140, u"2.5"}, {40, u"10"}}, {}, u"ISO-25", 4, 0.8, 50, 4, 3.2},
        {"no style height: the dimension text", {{140, u"2.5"}, {40, u"10"}}, {}, u"ISO-25", 0, 1, 50, 25, 25},
        {"no DIMTXT, no style height", {{40, u"10"}}, {}, u"ISO-25", 0, 1, 6, 3, 3},
        {"no DIMTXT: rows twice the style", {}, {}, u"ISO-25", 2, 1, 4, 2, 2},
        {"the entity overrides the style", {{140, u"2.5"}}, {{140, u"1"}, {40, u"3"}}, u"iso-25", 0, 1, 6, 3, 3},
        {"style not found: no overrides", {{140, u"2.5"}}, {{140, u"1"}}, u"NONE", 0, 1, 6, 3, 3},
        {"overflowing DIMTXT", {{140, u"1e300"}, {40, u"1e300"}}, {}, u"ISO-25", 2, 1, 4, 2, 2},
        {"negative scale", {{140, u"2"}, {40, u"-1"}}, {}, u"ISO-25", 0, 1, 6, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDXFmodel m;
        SetStyles(m, c.dim, c.mh, c.mwa);
        auto e = Tol(u"A");
        e.st = c.st;
        e.param = c.own;
        m.ToleExplode(e);
        ASSERT_EQ(m.wText.size(), 1u);
        EXPECT_DOUBLE_EQ(m.wText[0].mh, c.th);
        EXPECT_DOUBLE_EQ(m.wText[0].mw, c.tw);
        EXPECT_DOUBLE_EQ(m.wText[0].pt.y, -c.th / 2);
        // One cell gives four lines in the order right border, left border, top, bottom, so index
        // 1 below is the left border and its length is the row height.
        ASSERT_EQ(m.wTxLine.size(), 4u);
        EXPECT_DOUBLE_EQ(m.wTxLine[1].p1.y - m.wTxLine[1].p2.y, c.h);  // the left border
    }
}

TEST(DxfToleExplode, TextStyleByHandleOrStandard) {
    TDXFmodel m;
    SetStyles(m, {{140, u"2.5"}, {340, u"1F"}}, 3);
    TDXFTableStyleField s;
    // The dimension style writes the handle in hexadecimal, so its 1F finds this entry. The name
    // is expected back in capitals, and the text width is 2 * 0.5 = 1.
    s.hnd = 0x1F;
    s.nam = u"gdt";
    s.mh = 2;
    s.mwa = 0.5;
    m.TableInfo.Style.push_back(s);
    m.ToleExplode(Tol(u"A"));
    ASSERT_EQ(m.wText.size(), 1u);
    EXPECT_EQ(m.wText[0].fo, u"GDT");
    EXPECT_EQ(m.wText[0].mh, 2);
    EXPECT_EQ(m.wText[0].mw, 1);
    // An unknown handle falls back to "Standard", found in any case.
    m.TableInfo.DimStyle[0].param[1].dat = u"20";
    m.TableInfo.Style[0].nam = u"STANDARD";
    m.ClearMTextStr();
    m.ToleExplode(Tol(u"A"));
    ASSERT_EQ(m.wText.size(), 1u);
    // The text carries this fixed spelling and not the table's STANDARD.
    EXPECT_EQ(m.wText[0].fo, u"Standard");
    EXPECT_EQ(m.wText[0].mh, 3);
    // No style at all: 3 high; the rows stay twice DIMTXT.
    TDXFmodel n;
    SetStyles(n, {{140, u"2.5"}}, 3);
    n.TableInfo.Style.clear();
    n.ToleExplode(Tol(u"A"));
    ASSERT_EQ(n.wText.size(), 1u);
    EXPECT_EQ(n.wText[0].mh, 3);
    EXPECT_EQ(n.wText[0].fo, u"Standard");
    // The top of the left border is half the row height of 2 * 2.5 = 5.
    EXPECT_EQ(n.wTxLine[1].p1.y, 2.5);
}

// The symbols against their geometry, in units of the symbol height b from
// the symbol's left edge on the centre line.
struct SymLine {
    double x1, y1, x2, y2;
};
// A sweep of 0 is a whole circle, and pi the upper half of one.
struct SymArc {
    double cx, cy, r, sweep;  // start 0
};
// The point x, y is the letter's lower left corner, h its height and w the width of one full-width
// letter.
struct SymLetter {
    double x, y, h, w;
    std::u16string s;
};
// Lines, arcs and letters stand in the order in which they must be drawn, since the test compares
// them by index. The advance leaves out the margins of 0.03 on either side.
struct Symbol {
    std::vector<SymLine> lines;
    std::vector<SymArc> arcs;
    std::vector<SymLetter> letters;
    double advance;
};

std::vector<Symbol> Symbols() {
    const double r2 = std::sqrt(2.0);
    // The runout arrow: a shaft at 45 degrees from the lower left corner, its
    // head a quarter symbol behind the tip at the upper right.
    const double c = 0.3125;
    // The shift dx lets the last of the runout symbols use the arrow twice. The shaft ends in the
    // middle of the head's base, and the other two lines join the ends of that base to the tip.
    const auto arrow = [&](double dx) {
        return std::vector<SymLine>{{dx, -c, dx + c + 0.125 / r2, 0.125 / r2},
                                    {dx + c, 0.25 / r2, dx + c + 0.25 / r2, 0},
                                    {dx + c + 0.25 / r2, 0, dx + 2 * c, c},
                                    {dx + c, 0.25 / r2, dx + 2 * c, c}};
    };
    // The circle of circularity, and a letter of half the symbol's height
    // centred in it.
    const SymArc ring{c, 0, c, 0};
    // A letter 0.4 wide and 0.5 high has to start at c - 0.2 and -0.25 to be centred on (c, 0).
    const auto inRing = [&](const char16_t* s) { return SymLetter{c - 0.2, -0.25, 0.5, 0.4, s}; };
    // The second slash of cylindricity lies 1/sqrt(5) right of the first;
    // the circle sits midway between them.
    const double q = 1 / std::sqrt(5.0);
    // Used for the two strokes of symbol 24, each 0.28 long and 30 degrees off the vertical.
    const double s30 = std::sin(kPi / 6);
    const double c30 = std::cos(kPi / 6);
    // Nine lines in this order: the first arrow, the base that joins the two tails, then the
    // second arrow 0.4 further right.
    auto total = arrow(0);
    total.push_back({0, -c, 0.4, -c});
    for (const auto& l : arrow(0.4)) total.push_back(l);
    // The place in this list is the symbol's number, from letter a as 1 to z as 26, so an entry
    // cannot be moved or left out without shifting the others.
    return {
        {{{0, -0.16, 0.6, -0.16}, {0, -0.16, 0.6, 0.16}}, {}, {}, 0.6},
        {{{0, -c, 0.8, -c}, {0.4, c, 0.4, -c}}, {}, {}, 0.8},
        {{{0, -0.2, 0.2, 0.2}, {0.2, 0.2, 0.8, 0.2}, {0, -0.2, 0.6, -0.2}, {0.6, -0.2, 0.8, 0.2}}, {}, {}, 0.8},
        {{{0, -0.2, 0.8, -0.2}}, {{0.4, -0.2, 0.4, kPi}}, {}, 0.8},
        {{}, {ring}, {}, 2 * c},
        {{{0, -c, c, c}, {0.23, -c, 0.23 + c, c}}, {}, {}, 0.23 + c},
        {{{0, -c, c, c}, {q, -c, q + c, c}}, {{(q + c) / 2, 0, 0.2, 0}}, {}, q + c},
        {arrow(0), {}, {}, 2 * c},
        {{{0, 0, 0.6, 0}, {0.2, 0.2, 0.4, 0.2}, {0.2, -0.2, 0.4, -0.2}}, {}, {}, 0.6},
        {{{0, 0, 0.6, 0}, {0.3, 0.3, 0.3, -0.3}}, {{0.3, 0, 0.2, 0}}, {}, 0.6},
        {{}, {{0.4, -0.2, 0.4, kPi}}, {}, 0.8},
        {{}, {ring}, {inRing(u"Ｌ")}, 2 * c},
        {{}, {ring}, {inRing(u"Ｍ")}, 2 * c},
        {{{0.2 - c / 2, -c, 0.2 + c / 2, c}}, {{0.2, 0, 0.2, 0}}, {}, 0.4},
        {{{0, 0.2, 0, -0.2}, {0.4, 0.2, 0.4, -0.2}, {0, 0.2, 0.4, 0.2}, {0, -0.2, 0.4, -0.2}}, {}, {}, 0.4},
        {{}, {ring}, {inRing(u"Ｐ")}, 2 * c},
        {{}, {}, {{0, -0.25, 0.5, 0.4, u"Ｌ"}, {0, -0.15, 0.3, 0.24, u"Ｃ"}}, 0.4},
        {{}, {ring, {c, 0, 0.2, 0}}, {}, 2 * c},
        {{}, {ring}, {inRing(u"Ｓ")}, 2 * c},
        {total, {}, {}, 0.4 + 2 * c},
        {{{0, 0, 0.8, 0}}, {}, {}, 0.8},
        {{{0, 0.2, 0, -0.2}, {0, -0.2, 0.8, -0.2}, {0.8, -0.2, 0.8, 0.2}}, {}, {}, 0.8},
        {{{0, 0.2, 0.4, -0.2}, {0.4, -0.2, 0.8, 0.2}}, {}, {}, 0.8},
        {{{0, 0.2, 0.4, 0.2},
          {0.2, 0.2, 0.2, -0.2},
          {0.2, -0.2, 0.2 - 0.28 * s30, -0.2 + 0.28 * c30},
          {0.2, -0.2, 0.2 + 0.28 * s30, -0.2 + 0.28 * c30}},
         {},
         {},
         0.4},
        {{{0, 0, 1.92, 0}, {0.2, 0.4, 0.2, -0.4}, {0.2, 0.4, 1.72, 0}, {0.2, -0.4, 1.72, 0}}, {}, {}, 1.92},
        {{{0, 0.2, 0, -0.2}, {0, 0.2, 1.52, -0.2}, {0, -0.2, 1.52, -0.2}}, {}, {}, 1.52},
    };
}

TEST(DxfToleExplode, EverySymbolDrawsItsGeometry) {
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 26u);
    const double x = 5;
    const double y = -7;
    const double th = 1.5;
    // The symbol height is twice the text height, 3 here, and the margin e is 0.09. Symbol 1 then
    // advances by 0.18 + 0.6 * 3 = 1.98.
    const double b = 2 * th;
    const double e = 0.03 * b;
    const double x0 = x + e;
    // The table keeps six-digit figures where the geometry has roots.
    const double tol = 1e-6 * b;
    for (int no = 1; no <= 26; ++no) {
        SCOPED_TRACE(no);
        const auto& want = symbols[no - 1];
        TDXFmodel m;
        double w = -1;
        m.ToleExplodeSub2(no, x, y, th, w);
        EXPECT_NEAR(w, 2 * e + want.advance * b, tol);
        // The counts must agree before the loops below use the table's indices on the model's
        // lists.
        ASSERT_EQ(m.wTxLine.size(), want.lines.size());
        ASSERT_EQ(m.wTxArc.size(), want.arcs.size());
        ASSERT_EQ(m.wText.size(), want.letters.size());
        // lo and hi gather the horizontal extent of all that is drawn, for the width check after
        // the loops.
        double lo = kInf;
        double hi = -kInf;
        const auto span = [&](double a, double z) {
            lo = std::min(lo, a);
            hi = std::max(hi, z);
        };
        for (std::size_t i = 0; i < want.lines.size(); ++i) {
            const auto& l = m.wTxLine[i];
            const auto& v = want.lines[i];
            EXPECT_NEAR(l.p1.x, x0 + v.x1 * b, tol);
            EXPECT_NEAR(l.p1.y, y + v.y1 * b, tol);
            EXPECT_NEAR(l.p2.x, x0 + v.x2 * b, tol);
            EXPECT_NEAR(l.p2.y, y + v.y2 * b, tol);
            span(std::min(l.p1.x, l.p2.x), std::max(l.p1.x, l.p2.x));
            EXPECT_LE(std::max(std::fabs(l.p1.y - y), std::fabs(l.p2.y - y)), b / 2 + 1e-12);
        }
        for (std::size_t i = 0; i < want.arcs.size(); ++i) {
            const auto& a = m.wTxArc[i];
            const auto& v = want.arcs[i];
            EXPECT_NEAR(a.pt.x, x0 + v.cx * b, tol);
            EXPECT_NEAR(a.pt.y, y + v.cy * b, 1e-12);
            EXPECT_NEAR(a.ra, v.r * b, 1e-12);
            EXPECT_EQ(a.sa, 0);
            EXPECT_NEAR(a.da, v.sweep, 1e-15);
            span(a.pt.x - a.ra, a.pt.x + a.ra);
            // For a half circle only the centre is held to the symbol's height. With its centre at
            // -0.2 and radius 0.4 the sum of 0.6 would exceed 0.5, though the drawn half rises no
            // higher than 0.2.
            EXPECT_LE(std::fabs(a.pt.y - y) + (v.sweep == 0 ? a.ra : 0), b / 2 + 1e-12);
        }
        for (std::size_t i = 0; i < want.letters.size(); ++i) {
            const auto& t = m.wText[i];
            const auto& v = want.letters[i];
            EXPECT_EQ(t.ms, v.s);
            EXPECT_NEAR(t.pt.x, x0 + v.x * b, 1e-12);
            EXPECT_NEAR(t.pt.y, y + v.y * b, 1e-12);
            EXPECT_NEAR(t.mh, v.h * b, 1e-12);
            EXPECT_NEAR(t.mw, v.w * b, 1e-12);
            EXPECT_EQ(t.md, 0);
            span(t.pt.x, t.pt.x + GetMojiLen(t.ms, t.mw, 0));
        }
        // Every symbol fills the width it advances by, margins aside.
        EXPECT_NEAR(lo, x0, tol);
        EXPECT_NEAR(hi, x + w - e, tol);
    }
    // Other numbers draw nothing and leave the advance alone.
    for (const int no : {0, 27, -1, 1000}) {
        TDXFmodel m;
        double w = 42;
        m.ToleExplodeSub2(no, x, y, th, w);
        EXPECT_EQ(w, 42);
        EXPECT_EQ(Items(m), 0u);
    }
}

TEST(DxfToleExplode, AppendersDropBlankEmptyAndNonFinite) {
    TDXFmodel m;
    // Of these five circles only the first is kept: a radius of 1e-12 counts as none, and a NaN or
    // infinity in the point, the radius or the sweep drops the arc.
    m.ToleExplodeSubA(1, 2, 3, 0.5, kPi);
    m.ToleExplodeSubA(1, 2, 1e-12, 0, 0);
    m.ToleExplodeSubA(kNaN, 2, 3, 0, 0);
    m.ToleExplodeSubA(1, 2, kInf, 0, 0);
    m.ToleExplodeSubA(1, 2, 3, 0, kNaN);
    ASSERT_EQ(m.wTxArc.size(), 1u);
    EXPECT_EQ(m.wTxArc[0].sa, 0.5);
    EXPECT_EQ(m.wTxArc[0].da, kPi);
    EXPECT_EQ(m.wTxArc[0].co, 0);
    EXPECT_TRUE(m.wTxArc[0].lt.empty());
    m.ToleExplodeSubM(1, 2, 3, 4, 0.5, u" A ");
    // The ideographic space and the tab count as blank too, while the blanks around a letter stay
    // in the text.
    m.ToleExplodeSubM(1, 2, 3, 4, 0, u" \u3000\t");
    m.ToleExplodeSubM(1, 2, 3, 4, 0, u"");
    m.ToleExplodeSubM(kInf, 2, 3, 4, 0, u"A");
    m.ToleExplodeSubM(1, 2, kNaN, 4, 0, u"A");
    m.ToleExplodeSubM(1, 2, 3, 4, kNaN, u"A");
    ASSERT_EQ(m.wText.size(), 1u);
    EXPECT_EQ(m.wText[0].ms, u" A ");
    EXPECT_EQ(m.wText[0].mw, 4);
    EXPECT_EQ(m.wText[0].md, 0.5);
}

// Hostile frames: each ends, soon, with a bounded number of finite items.
TEST(DxfToleExplode, BadInputEndsWithFewFiniteItems) {
    struct Case {
        const char* name;
        std::u16string sv;
        double x, y, dx, dy;
        double mh;  // the style's fixed height
        std::size_t most;
    };
    const double big = 1e308;
    // The last figure is an upper limit and not an exact count, since items may be left out when
    // their coordinates overflow. A limit of 5 leaves room for one text and four borders; the 7
    // for the infinite direction leaves room for the whole frame of A%%vB, two texts and five
    // lines.
    const std::vector<Case> cases = {
        {"unclosed brace", u"A%%v{\\Fgdt;jj", 0, 0, 1, 0, 3, 20},
        {"lone brace", u"{", 0, 0, 1, 0, 3, 0},
        {"brace and font code only", u"{\\Fgdt", 0, 0, 1, 0, 3, 0},
        {"trailing caret", u"A^", 0, 0, 1, 0, 3, 5},
        {"trailing percents", u"A%%", 0, 0, 1, 0, 3, 5},
        {"trailing percent", u"%", 0, 0, 1, 0, 3, 5},
        {"caret and separator start", u"^%%v", 0, 0, 1, 0, 3, 5},
        {"NaN point", u"A%%vB", kNaN, 0, 1, 0, 3, 0},
        {"infinite point", u"A%%vB", 0, -kInf, 1, 0, 3, 0},
        {"NaN direction", u"A%%vB", 0, 0, kNaN, 1, 3, 0},
        {"infinite direction", u"A%%vB", 0, 0, kInf, kInf, 3, 7},
        {"far point overflows on placement", u"A%%v{;y}B", big, big, 1, 0, 3, 12},
        {"far point turned", u"A%%v{;y}B", big, -big, -1, 1, 3, 12},
        {"huge text style", u"A%%v{;ty}B^JC", 0, 0, 1, 0, big, 30},
        {"infinite text style", u"A%%v{;ty}B", 0, 0, 1, 0, kInf, 30},
        {"NaN text style", u"A%%v{;ty}B", 0, 0, 1, 0, kNaN, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDXFmodel m;
        SetStyles(m, {{140, u"2.5"}}, c.mh);
        // A NaN or infinite insertion point enters the coordinates of every item, so none may be
        // left and the limit is 0.
        m.ToleExplode(Tol(c.sv, c.x, c.y, c.dx, c.dy));
        EXPECT_TRUE(AllFinite(m));
        EXPECT_LE(Items(m), c.most);
    }
    // A non-finite text style falls back to the dimension text height.
    TDXFmodel m;
    SetStyles(m, {{140, u"2.5"}}, kNaN);
    m.ToleExplode(Tol(u"A"));
    ASSERT_EQ(m.wText.size(), 1u);
    // No scale is given, which counts as 1, so the height is 2.5 and not the last-resort 3.
    EXPECT_EQ(m.wText[0].mh, 2.5);
}

// Megabyte strings are read in one pass, and no string fills memory: a
// symbol run stops at the item bound.
TEST(DxfToleExplode, MegabyteStringsInLinearTimeAndBoundedItems) {
    constexpr std::size_t n = 1 << 20;
    // Whole units are added until the length is reached, so a string can run a few characters past
    // n.
    const auto repeat = [](const std::u16string& unit) {
        std::u16string s;
        while (s.size() < n) s += unit;
        return s;
    };
    // Unclosed braces and endless codes would cost a reader that looks ahead from each character
    // quadratic time, while the strings of symbols and rows press on the number of items.
    const std::vector<std::u16string> strings = {
        repeat(u"A%%vB^J"),       u"{;" + repeat(u"y"),    repeat(u"\\U+0041"), repeat(u"\\u+0041"),
        repeat(u"{}"),            repeat(u"{"),            repeat(u"%%c"),      repeat(u"^"),
        repeat(u"%%v"),           repeat(u"^J"),           repeat(u"x"),        repeat(u"{\\Fgdt;jm}%%v"),
    };
    for (std::size_t i = 0; i < strings.size(); ++i) {
        SCOPED_TRACE(i);
        TDXFmodel m;
        FiveAndThree(m);
        const double t0 = ThreadCpuSeconds();
        m.ToleExplode(Tol(strings[i], 1, 2, 3, 4));
        const double s = ThreadCpuSeconds() - t0;
        EXPECT_LT(s, 10.0);  // a pass that searched again from each character would take hours
        // Reading can pass the bound by the last symbol and the closing lines of its row. The 20
        // leaves room for that: the largest symbol has 9 lines and a row closes with 4.
        EXPECT_LE(Items(m), LoadUnit::kToleMaxItems + 20);
        EXPECT_TRUE(AllFinite(m));
    }
}

TEST(DxfToleExplode, ItemBoundStopsTheReading) {
    std::u16string s = u"{;";
    s.append(1000, u'y');  // four lines each
    const auto e = Tol(s);
    TDXFmodel m;
    FiveAndThree(m);
    m.ToleExplode(e);
    // 1000 symbols of 4 lines and the 4 lines that close the row, so the default bound is not
    // reached here.
    EXPECT_EQ(m.wTxLine.size(), 4004u);
    for (const std::size_t bound : {1u, 10u, 101u}) {
        SCOPED_TRACE(bound);
        // The model still holds the lines of the run before, so the upper limit below is met only
        // if ToleExplodeWithin starts from empty lists.
        LoadUnit::ToleExplodeWithin(m, e, bound);
        // With a bound of 10 the third symbol brings the count to 12 and reading stops; the row's
        // 4 closing lines make 16, within 10 + 3 + 4.
        EXPECT_GE(m.wTxLine.size(), bound);
        EXPECT_LE(m.wTxLine.size(), bound + 3 + 4);  // the last symbol and the closing row
        EXPECT_TRUE(AllFinite(m));
    }
}

}  // namespace
