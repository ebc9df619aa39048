// Texts, attribute texts and MTEXTs of paper space: what reaches the sheet
// and a viewport, with which sizes, angles, pens and decoration lines.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "sub/tests/PaperTestSupport.h"
#include "platform/tests/CpuSeconds.h"

namespace {

using namespace papertest;

class PaperTexts : public PaperFixture {
protected:
    void Reset()
    {
        TearDown();
        SetUp();
    }
    void KeepCentre() { Line(Sheet(), -1e5, -1e5, 1e5, 1e5); }
    // The lines other than the viewport borders and the centring line.
    std::vector<TEntJwwLine> LinesAfter(std::size_t skip) const
    {
        const auto& l = form.JWW1->EntLine;
        return {l.begin() + static_cast<std::ptrdiff_t>(std::min(skip, l.size())), l.end()};
    }
    const TEntJwwMoji* Find(const std::u16string& s) const
    {
        for (const TEntJwwMoji& m : form.JWW1->EntMoji) {
            if (m.str == s) return &m;
        }
        return nullptr;
    }
    void Style(const std::u16string& name, double mh)
    {
        TDXFTableStyleField st;
        st.nam = name;
        st.fo1 = u"txt";
        st.mh = mh;
        DXFmodel->TableInfo.Style.push_back(st);
    }
};

// A TEXT of blanks adds nothing, not even the underline its codes ask for,
// on the sheet and through a viewport.
TEST_F(PaperTexts, BlankTextsAddNothing)
{
    for (const std::u16string s : {u"%%u   %%u", u"\u3000\u3000", u" \t\x01 ", u""}) {
        for (bool viewport : {false, true}) {
            Reset();
            if (viewport) {
                ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
                Text(ModelSpace(), 0, 0, 2.5, s);
            } else {
                KeepCentre();
                Text(Sheet(), 0, 0, 2.5, s);
            }
            Run();
            EXPECT_TRUE(Doc().EntMoji.empty());
            EXPECT_EQ(Doc().EntLine.size(), viewport ? 4u : 1u);
            EXPECT_TRUE(DXFmodel->DTextStr.dl1.empty() && DXFmodel->DTextStr.ul1.empty());
            EXPECT_TRUE(DXFmodel->DTextStr.dst.empty());
        }
    }
}

// Window (-50, -50)-(50, 50) at scale 1. "AB%%uCD" at x 43, height 2.5:
// each letter 2.5 wide, the underline under CD from 48 to 53. The text
// crosses the edge and is left out; its underline is cut at 50. A short
// line is judged on its length before the cut (5).
TEST_F(PaperTexts, TextHalfInsideTheWindow)
{
    struct Case {
        bool cb7;
        double mlength;
        bool line;
    } cases[] = {{false, 0, true}, {true, 4, true}, {true, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cb7 " << c.cb7 << ", mlength " << c.mlength);
        Reset();
        form.cb7 = c.cb7;
        form.mlength = c.mlength;
        ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
        Text(ModelSpace(), 43, 1, 2.5, u"AB%%uCD");
        Run();
        EXPECT_TRUE(Doc().EntMoji.empty());
        const std::vector<TEntJwwLine> lines = LinesAfter(4);
        ASSERT_EQ(lines.size(), c.line ? 1u : 0u);
        if (!c.line) continue;
        EXPECT_NEAR(lines[0].start_x, 48, 1e-9);
        EXPECT_NEAR(lines[0].end_x, 50, 1e-9);
        EXPECT_NEAR(lines[0].start_y, 1, 1e-9);
        EXPECT_NEAR(lines[0].end_y, 1, 1e-9);
    }
    // Moved inside, the text and its whole underline show.
    Reset();
    form.cb7 = false;
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    Text(ModelSpace(), 30, 1, 2.5, u"AB%%u%%oCD");
    Run();
    ASSERT_EQ(Doc().EntMoji.size(), 1u);
    EXPECT_EQ(Doc().EntMoji[0].str, u"ABCD");
    const std::vector<TEntJwwLine> lines = LinesAfter(4);
    ASSERT_EQ(lines.size(), 2u);
    // The overline "CD" over the box first, then the underline of the same.
    EXPECT_NEAR(lines[0].start_y, 3.5, 1e-9);
    EXPECT_NEAR(lines[1].start_y, 1, 1e-9);
    EXPECT_NEAR(lines[1].start_x, 35, 1e-9);
    EXPECT_NEAR(lines[1].end_x, 40, 1e-9);
}

// txtwid 2 holds the width to 1.2 times the height: 3 high and 5 wide
// gives 3.6, 3.5 wide stays. Through a viewport of scale 0.5 both halve.
TEST_F(PaperTexts, WidthLimitAndViewportScale)
{
    struct Case {
        double xs;
        double width;
    } cases[] = {{5.0 / 3, 3.6}, {3.5 / 3, 3.5}};
    for (const Case& c : cases) {
        for (bool viewport : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "xs " << c.xs << (viewport ? " in a viewport" : " on the sheet"));
            Reset();
            form.txtwid = 2;
            TDXFEntityInfoField& list = viewport ? ModelSpace() : Sheet();
            if (viewport) {
                ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 200);
            } else {
                KeepCentre();
            }
            Text(list, 1, 2, 3, u"ＡＢ", 30).xs = c.xs;
            Run();
            ASSERT_EQ(Doc().EntMoji.size(), 1u);
            const TEntJwwMoji& m = Doc().EntMoji[0];
            const double s = viewport ? 0.5 : 1;
            EXPECT_NEAR(m.dSizeX, c.width * s, 1e-12);
            EXPECT_NEAR(m.dSizeY, 3 * s, 1e-12);
            EXPECT_NEAR(m.degKakudo, 30, 1e-12);
            EXPECT_NEAR(m.start_x, 1 * s, 1e-12);
            EXPECT_NEAR(m.start_y, 2 * s, 1e-12);
        }
    }
    // A TEXT of height 2.5 through a viewport of scale 0.5: height 1.25.
    Reset();
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 200);
    Text(ModelSpace(), 0, 0, 2.5, u"abc", 45);
    Run();
    ASSERT_EQ(Doc().EntMoji.size(), 1u);
    EXPECT_DOUBLE_EQ(Doc().EntMoji[0].dSizeY, 1.25);
    EXPECT_NEAR(Doc().EntMoji[0].degKakudo, 45, 1e-12);
}

// Which attribute definitions and attributes show, on the sheet and in a
// block placed there.
TEST_F(PaperTexts, AttributeFlags)
{
    struct Case {
        bool def;
        int f0;
        bool shown;
    } cases[] = {{true, 2, true}, {true, 3, false}, {true, 0, false}, {true, 1, false},
                 {false, 0, true}, {false, 2, true}, {false, 1, false}, {false, 3, false}};
    for (const Case& c : cases) {
        for (bool inBlock : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (c.def ? "ATTDEF" : "ATTRIB") << " flags " << c.f0
                                              << (inBlock ? " in a block" : ""));
            Reset();
            KeepCentre();
            if (inBlock) {
                const int b = Block(u"ATT");
                AttText(Mem(b), c.def, 1, 1, 2, u"値", c.f0);
                Insert(Sheet(), u"ATT", 10, 10, 2, 2, 0);
            } else {
                AttText(Sheet(), c.def, 1, 1, 2, u"値", c.f0);
            }
            Run();
            ASSERT_EQ(Doc().EntMoji.size(), c.shown ? 1u : 0u);
            if (!c.shown) continue;
            EXPECT_EQ(Doc().EntMoji[0].str, u"値");
            EXPECT_NEAR(Doc().EntMoji[0].dSizeY, inBlock ? 4 : 2, 1e-12);
            EXPECT_NEAR(Doc().EntMoji[0].start_x, inBlock ? 12 : 1, 1e-12);
        }
    }
}

// MTEXT heights and widths that the entity does not give.
TEST_F(PaperTexts, MTextHeightAndWidthFallbacks)
{
    // Height 0 with a style of fixed height 0: height 1.
    KeepCentre();
    Style(u"ZERO", 0);
    MText(Sheet(), 0, 0, 0, 100, u"abc").st = u"ZERO";
    // Height 0 with a style of fixed height 4: height 4.
    Style(u"FOUR", 4);
    MText(Sheet(), 0, 50, 0, 100, u"def").st = u"FOUR";
    Run();
    ASSERT_NE(Find(u"abc"), nullptr);
    EXPECT_DOUBLE_EQ(Find(u"abc")->dSizeY, 1);
    ASSERT_NE(Find(u"def"), nullptr);
    EXPECT_DOUBLE_EQ(Find(u"def")->dSizeY, 4);

    // Reference width 0.2 at height 2.5 (0.25 >= 0.2) is no width: the
    // lines are measured at 640 and laid out at the widest, so that neither
    // breaks.
    Reset();
    KeepCentre();
    MText(Sheet(), 0, 0, 2.5, 0.2, u"AB\\PABCD");
    Run();
    ASSERT_EQ(Doc().EntMoji.size(), 2u);
    EXPECT_NE(Find(u"AB"), nullptr);
    EXPECT_NE(Find(u"ABCD"), nullptr);
}

// A plain MTEXT of two lines in a block 20 wide: attached middle centre,
// each line is centred on the insertion point; attached bottom right, each
// ends at it. An attachment outside 1-9 counts as top left.
TEST_F(PaperTexts, MTextAttachments)
{
    struct Case {
        int f1;
        double ax;   // where along each line the insertion point falls: 0 start, 0.5 middle, 1 end
        double top;  // the first line's top above the insertion point, in block heights
    } cases[] = {{5, 0.5, 0.5}, {9, 1, 1}, {1, 0, 0}, {0, 0, 0}, {12, 0, 0}, {-3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "attachment " << c.f1);
        Reset();
        form.mtxsel = 0;
        KeepCentre();
        MText(Sheet(), 3, 4, 2.5, 20, u"AB\\PABCD").f1 = c.f1;
        Run();
        ASSERT_EQ(Doc().EntMoji.size(), 2u);
        const double pitch = 2.5 * 5 / 3;
        const double rh = pitch + 2.5;
        for (const TEntJwwMoji& m : Doc().EntMoji) {
            const double len = m.end_x - m.start_x;
            EXPECT_NEAR(len, m.str.size() * 1.25, 1e-9);
            EXPECT_NEAR(m.start_x + c.ax * len, 3, 1e-9) << std::string(m.str.begin(), m.str.end());
        }
        // The first line's top lies the attachment's share of the block
        // above the insertion point.
        const TEntJwwMoji* first = Find(u"AB");
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(first->start_y + 2.5, 4 + c.top * rh, 1e-9);
    }
}

// Inline formats: with mtxsel 0 the MTEXT is laid out plain in its own
// colour; with mtxsel 1 each line takes its own colour, bold 20000, bold
// italic 30000.
TEST_F(PaperTexts, MTextFormats)
{
    const std::u16string s = u"{\\C1;RED}\\P{\\fArial|b1|i0;BOLD}\\P{\\fArial|b1|i1;BOTH}";
    int own = 0, red = 0, tp = 0, wd = 0;
    TDXFEntAttributeField a = At();
    a.col = 256;
    for (int sel : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "mtxsel " << sel);
        Reset();
        form.mtxsel = sel;
        KeepCentre();
        MText(Sheet(), 0, 0, 2.5, 100, s);
        Run();
        form.Proc1_GetAttr(a, own, tp, wd);
        a.col = 1;
        form.Proc1_GetAttr(a, red, tp, wd);
        a.col = 256;
        ASSERT_NE(own, red);
        ASSERT_EQ(Doc().EntMoji.size(), 3u);
        const TEntJwwMoji* r = Find(u"RED");
        const TEntJwwMoji* b = Find(u"BOLD");
        const TEntJwwMoji* bi = Find(u"BOTH");
        ASSERT_TRUE(r && b && bi);
        EXPECT_EQ(r->att.nPenColor, sel ? red : own);
        EXPECT_EQ(b->att.nPenColor, own);
        EXPECT_EQ(b->nMojiShu, sel ? 20000u : 0u);
        EXPECT_EQ(bi->nMojiShu, sel ? 30000u : 0u);
    }
}

// Each line of an MTEXT that the window cuts is added or left out on its
// own; inside a block the lines follow its placement.
TEST_F(PaperTexts, MTextLinesOneByOne)
{
    form.mtxsel = 0;
    // Window (-50, -50)-(50, 50) at scale 1: three lines from y 49 down by
    // 2.5 * 5 / 3; the first reaches above the window.
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    MText(ModelSpace(), 0, 51, 2.5, 100, u"ONE\\PTWO\\PTHREE");
    Run();
    EXPECT_EQ(Find(u"ONE"), nullptr);
    EXPECT_NE(Find(u"TWO"), nullptr);
    EXPECT_NE(Find(u"THREE"), nullptr);

    // In a block scaled by 2 and turned a quarter: heights double, the
    // lines run upwards.
    Reset();
    form.mtxsel = 0;
    KeepCentre();
    const int b = Block(u"MT");
    MText(Mem(b), 0, 0, 2.5, 100, u"ONE\\PTWO");
    Insert(Sheet(), u"MT", 10, 20, 2, 2, 90);
    Run();
    ASSERT_EQ(Doc().EntMoji.size(), 2u);
    for (const TEntJwwMoji& m : Doc().EntMoji) {
        EXPECT_NEAR(m.dSizeY, 5, 1e-9);
        EXPECT_NEAR(m.degKakudo, 90, 1e-9);
    }
    // Its upper left corner at the placed base point; "up" points to -x.
    EXPECT_NEAR(Find(u"ONE")->start_x, 10 + 5, 1e-9);
    EXPECT_NEAR(Find(u"ONE")->start_y, 20, 1e-9);
}

// Without a direction vector an MTEXT takes the angle of its rotation;
// with one, the vector's.
TEST_F(PaperTexts, MTextAngle)
{
    KeepCentre();
    TDXFEntMultiTextField& a = MText(Sheet(), 0, 0, 2.5, 100, u"rot");
    a.pd = {0, 0, 0};
    a.ma = 30;
    TDXFEntMultiTextField& b = MText(Sheet(), 0, 0, 2.5, 100, u"vec");
    b.pd = {0, 1, 0};
    b.ma = 30;
    Run();
    ASSERT_TRUE(Find(u"rot") && Find(u"vec"));
    EXPECT_NEAR(Find(u"rot")->degKakudo, 30, 1e-9);
    EXPECT_NEAR(Find(u"vec")->degKakudo, 90, 1e-9);
}

// Texts inside blocks: the block's scale and turn reach size and angle; a
// block flattened on one axis adds no text, while its underline follows
// the lines' own rule.
TEST_F(PaperTexts, TextsInsideBlocks)
{
    struct Case {
        double sx, sy, deg;
        bool text;
        double h, angle;
    } cases[] = {{2, 2, 90, true, 5, 90}, {2, 3, 0, true, 7.5, 0}, {-1, 1, 0, true, 2.5, 180}, {0, 1, 0, false, 0, 0},
                 {1, 0, 0, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.sx << " x " << c.sy << ", turn " << c.deg);
        Reset();
        KeepCentre();
        const int b = Block(u"T");
        Text(Mem(b), 0, 0, 2.5, u"%%uabcd");
        Insert(Sheet(), u"T", 5, 5, c.sx, c.sy, c.deg);
        Run();
        ASSERT_EQ(Doc().EntMoji.size(), c.text ? 1u : 0u);
        // The underline is there in every case: a line of length 0 too.
        EXPECT_EQ(Doc().EntLine.size(), 2u);
        if (!c.text) continue;
        EXPECT_NEAR(Doc().EntMoji[0].dSizeY, c.h, 1e-9);
        EXPECT_NEAR(Doc().EntMoji[0].degKakudo, c.angle, 1e-9);
    }
}

// Under a width limit a text's own underline starts at the corner of its
// free box but measures with the limited width; inside a block it measures
// with the free width. "ab%%ucd" 1 high with width factor 3: each letter
// advances by 3 (a width of 6, half-width), by 0.5 under txtwid 1.
TEST_F(PaperTexts, UnderlinesUnderAWidthLimit)
{
    form.txtwid = 1;
    KeepCentre();
    Text(Sheet(), 10, 0, 1, u"ab%%ucd").xs = 3;
    const int b = Block(u"U");
    Text(Mem(b), 10, 0, 1, u"ab%%ucd").xs = 3;
    Insert(Sheet(), u"U", 0, 10);
    Run();
    ASSERT_EQ(Doc().EntMoji.size(), 2u);
    EXPECT_DOUBLE_EQ(Doc().EntMoji[0].dSizeX, 1);
    EXPECT_DOUBLE_EQ(Doc().EntMoji[1].dSizeX, 1);
    const std::vector<TEntJwwLine> lines = LinesAfter(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].start_x, 11, 1e-12);
    EXPECT_NEAR(lines[0].end_x, 12, 1e-12);
    EXPECT_NEAR(lines[1].start_x, 16, 1e-12);
    EXPECT_NEAR(lines[1].end_x, 22, 1e-12);
    EXPECT_NEAR(lines[1].start_y, 10, 1e-12);
}

// A TEXT of a megabyte with hundreds of underlined ranges is laid out in
// linear time.
TEST_F(PaperTexts, MegabyteText)
{
    std::u16string s;
    for (int i = 0; i < 400; ++i) s += u"%%u" + std::u16string(2500, u'x');
    KeepCentre();
    Text(Sheet(), 0, 0, 2.5, s);
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    Text(ModelSpace(), 0, 0, 2.5, s);
    const double t0 = ThreadCpuSeconds();
    Run();
    EXPECT_LT(ThreadCpuSeconds() - t0, 30.0);
    ASSERT_EQ(Doc().EntMoji.size(), 1u);
    // 200 underlines on the sheet; in the viewport the pieces inside.
    EXPECT_GE(Doc().EntLine.size(), 1u + 4 + 200);
    EXPECT_TRUE(DXFmodel->DTextStr.ul1.empty() && DXFmodel->DTextStr.dl1.empty());
}

// A text is laid out once per drawing and placed again wherever else it
// shows: through two viewports, in two uses of a block of different
// colours (a formatted MTEXT of colour BYBLOCK takes each use's colour), on
// the sheet and in model space, equal strings at other places too. Every
// text and line comes out as when each is laid out afresh.
TEST_F(PaperTexts, OneLayoutServesEveryUse)
{
    auto build = [&] {
        Reset();
        KeepCentre();
        const int b = Block(u"BB");
        MText(Mem(b), 0, 0, 2.5, 40, u"{\\C1;red} plain\\P{\\L under}").at.col = 0;
        Text(Mem(b), 0, -10, 2, u"%%uab%%ucd");
        Insert(ModelSpace(), u"BB", -20, 0);
        ModelSpace().eInst.back().at.col = 3;
        Insert(ModelSpace(), u"BB", 20, 10, 1.5, 1.5, 30);
        ModelSpace().eInst.back().at.col = 5;
        Insert(Sheet(), u"BB", 300, 300);
        Text(ModelSpace(), 5, 25, 2, u"%%uab%%ucd");
        Text(ModelSpace(), -5, -25, 3, u"%%uab%%ucd", 45);
        MText(ModelSpace(), 0, 40, 2.5, 40, u"{\\C1;red} plain\\P{\\L under}");
        ViewPort(Sheet(), 0, 0, 200, 200, 0, 0, 200);
        ViewPort(Sheet(), 250, 0, 200, 200, 5, 5, 150);
    };
    struct Drawing {
        std::vector<TEntJwwMoji> texts;
        std::vector<TEntJwwLine> lines;
    };
    auto run = [&](bool reuse) {
        build();
        form.PaperTextReuse = reuse;
        Run();
        return Drawing{Doc().EntMoji, Doc().EntLine};
    };
    const Drawing fresh = run(false);
    const Drawing kept = run(true);
    ASSERT_EQ(kept.texts.size(), fresh.texts.size());
    ASSERT_EQ(kept.lines.size(), fresh.lines.size());
    EXPECT_GT(kept.texts.size(), 20u);
    for (std::size_t i = 0; i < kept.texts.size(); ++i) {
        const TEntJwwMoji& a = kept.texts[i];
        const TEntJwwMoji& b = fresh.texts[i];
        SCOPED_TRACE(::testing::Message() << "text " << i);
        EXPECT_TRUE(a.str == b.str && a.strFontName == b.strFontName);
        EXPECT_EQ(a.att.nPenColor, b.att.nPenColor);
        EXPECT_EQ(a.att.nGLayer, b.att.nGLayer);
        for (auto [x, y] : {std::pair{a.start_x, b.start_x}, {a.start_y, b.start_y}, {a.end_x, b.end_x},
                            {a.end_y, b.end_y}, {a.dSizeX, b.dSizeX}, {a.dSizeY, b.dSizeY},
                            {a.dKankaku, b.dKankaku}, {a.degKakudo, b.degKakudo}}) {
            EXPECT_EQ(x, y);
        }
    }
    for (std::size_t i = 0; i < kept.lines.size(); ++i) {
        const TEntJwwLine& a = kept.lines[i];
        const TEntJwwLine& b = fresh.lines[i];
        EXPECT_TRUE(a.start_x == b.start_x && a.start_y == b.start_y && a.end_x == b.end_x && a.end_y == b.end_y &&
                    a.att.nPenColor == b.att.nPenColor)
            << "line " << i;
    }
    // The two uses of the block show their own colours (green and blue)
    // beside red and the layer's.
    std::set<int> pens;
    for (const TEntJwwMoji& m : kept.texts) pens.insert(m.att.nPenColor);
    EXPECT_GE(pens.size(), 4u);
}

}  // namespace
