// The model-space handlers: what each DXF entity becomes in the drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/RunState.h"
#include "dxfread/DxfColorTable.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"

namespace {

using namespace LoadUnit;

// Converts degrees to radians: an ARC states its angles in degrees, while the arc records hold
// radians.
constexpr double kDeg = std::numbers::pi / 180;

// Gives each test its own form with an empty drawing and a small DXF model. The tests call the
// handlers directly and read the records from the drawing's lists. Records are appended in call
// order, so a test finds them by index, and a handler that adds two records shifts the ones after
// it.
class ModelSpaceEntities : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitDXFColorTable();
        form.JWW1 = std::make_unique<TJwwData>();
        form.JWW1->DataDefaultSet();
        // The model is shared state outside the fixture: it has to exist before the tables below
        // are filled, and TearDown has to free it.
        CreateDXFmodel();
        TDXFTableLayerField zero;
        zero.nam = u"0";
        zero.col = 1;  // red: pen 8
        DXFmodel->TableInfo.Layer.push_back(zero);
        TDXFTableStyleField standard;
        standard.nam = u"STANDARD";
        standard.fo1 = u"txt";
        DXFmodel->TableInfo.Style.push_back(standard);
        // A copy of STANDARD, so only the name and the flag differ; flag 4 is what makes texts of
        // this style vertical.
        TDXFTableStyleField tate = standard;
        tate.nam = u"TATE";
        tate.flag = 4;
        DXFmodel->TableInfo.Style.push_back(tate);
    }
    void TearDown() override
    {
        // The model and the run state outlive the fixture object, so without these two calls one
        // test's tables would reach the next.
        FreeDXFmodel();
        ResetRunState();
    }

    // Leaves the colour at its default, so the entity takes the colour of its layer: on layer "0"
    // that is 1, which comes out as pen 8.
    static TDXFEntAttributeField At(const std::u16string& layer = u"0")
    {
        TDXFEntAttributeField a;
        a.laynam = layer;
        return a;
    }
    // Leaves f2 and f3 at their defaults, so the text hangs on p1 by its lower left corner. Tests
    // of other alignments set f2, f3 and p2 themselves.
    static TDXFEntTextField Text(const std::u16string& s, double h, double xs = 1)
    {
        TDXFEntTextField t;
        t.at = At();
        t.ms = s;
        t.mh = h;
        t.xs = xs;
        t.p1 = {10, 20, 0};
        return t;
    }

    TJwwData& Doc() { return *form.JWW1; }
    // A zero base point shifts nothing, so the expected coordinates are the entity's own.
    const T3DPoint zp{};
    TForm1 form;
};

TEST_F(ModelSpaceEntities, ArcsCirclesAndEllipses)
{
    TDXFEntArcField arc;
    arc.at = At();
    arc.pt = {1, 2, 0};
    arc.ra = 5;
    // The arc passes through 0 degrees: its sweep is 10 - 350 + 360 = 20, not -340.
    arc.sa = 350;
    arc.ea = 10;
    // The second argument selects the target: -1 is the drawing itself, while 0, used in the block
    // tests below, is the first block definition.
    form.Proc1a_AddArc(arc, -1, 0, zp);
    arc.sa = arc.ea = 45;  // equal angles: the whole turn, but as an arc
    form.Proc1a_AddArc(arc, -1, 0, zp);
    TDXFEntCircleField circle;
    circle.at = At();
    circle.ra = 3;
    form.Proc1a_AddCircle(circle, -1, 0, zp);
    TDXFEntEllipseField whole;
    whole.at = At();
    // The major axis is a vector: its length 10 becomes the radius and its direction, straight up,
    // the tilt of 90 degrees. The ratio 0.5 is kept as the flatness.
    whole.pa = {0, 10, 0};
    whole.he = 0.5;
    form.Proc1a_AddEllips(whole, -1, 0, zp);
    TDXFEntEllipseField part = whole;
    // Ellipse limits are in radians, unlike those of the ARC. From 270 to 90 degrees the sweep
    // again passes 0: 90 - 270 + 360 = 180.
    part.sa = 1.5 * std::numbers::pi;
    part.ea = 0.5 * std::numbers::pi;
    form.Proc1a_AddEllips(part, -1, 0, zp);

    const auto& e = Doc().EntEnko;
    ASSERT_EQ(e.size(), 5u);
    EXPECT_NEAR(e[0].radKaishiKaku, 350 * kDeg, 1e-12);
    EXPECT_NEAR(e[0].radEnkoKaku, 20 * kDeg, 1e-12);
    EXPECT_EQ(e[0].att.nPenColor, 8);
    EXPECT_NEAR(e[1].radEnkoKaku, 360 * kDeg, 1e-12);
    // A sweep of 360 degrees does not set the full-circle flag here; the CIRCLE and the whole
    // ellipse below do have it.
    EXPECT_EQ(e[1].bZenEnFlg, 0u);
    EXPECT_EQ(e[2].bZenEnFlg, 1u);
    EXPECT_DOUBLE_EQ(e[2].dHankei, 3);
    EXPECT_EQ(e[3].bZenEnFlg, 1u);
    EXPECT_DOUBLE_EQ(e[3].dHankei, 10);
    EXPECT_DOUBLE_EQ(e[3].dHenpeiRitsu, 0.5);
    EXPECT_NEAR(e[3].radKatamukiKaku, 90 * kDeg, 1e-12);
    EXPECT_EQ(e[4].bZenEnFlg, 0u);
    EXPECT_NEAR(e[4].radKaishiKaku, 270 * kDeg, 1e-12);
    EXPECT_NEAR(e[4].radEnkoKaku, 180 * kDeg, 1e-12);
}

TEST_F(ModelSpaceEntities, ConstructionLinesRaysAndPoints)
{
    TDXFEntXLineField x;
    x.at = At();
    x.pt = {5, 5, 0};
    x.pd = {1, 0, 0};
    // Becomes two lines that both start at the point and run 1e12 in opposite directions, the
    // backward one first. The RAY gives only the forward line, hence three lines in all.
    form.Proc1a_AddXLine(x, -1, 0, zp);
    form.Proc1a_AddRay(x, -1, 0, zp);
    TDXFEntPointField p;
    p.at = At();
    p.pt = {7, 8, 0};
    p.xa = 30;
    form.Proc1a_AddPoint(p, -1, 0, zp);

    const auto& l = Doc().EntLine;
    ASSERT_EQ(l.size(), 3u);
    EXPECT_DOUBLE_EQ(l[0].start_x, 5);
    EXPECT_DOUBLE_EQ(l[0].end_x, 5 - 1e12);
    EXPECT_DOUBLE_EQ(l[1].end_x, 5 + 1e12);
    EXPECT_DOUBLE_EQ(l[2].end_x, 5 + 1e12);
    EXPECT_DOUBLE_EQ(l[2].end_y, 5);
    ASSERT_EQ(Doc().EntTen.size(), 1u);
    EXPECT_EQ(Doc().EntTen[0].nCode, 0u);
    EXPECT_DOUBLE_EQ(Doc().EntTen[0].radKaitenKaku, 0);  // the point's own angle is not used
}

TEST_F(ModelSpaceEntities, TinyLinesAreLeftOutOnlyWhenAsked)
{
    TDXFEntLineField l;
    l.at = At();
    // Falls short of the limit 0.000001 by only 1e-13. The next length, half the limit, is clearly
    // too short.
    l.p2 = {0.0000009999999, 0, 0};
    form.cb7 = true;
    form.mlength = 0.000001;
    form.Proc1a_AddLine(l, -1, 0, zp);  // within the tolerance: kept
    l.p2 = {0.0000005, 0, 0};
    form.Proc1a_AddLine(l, -1, 0, zp);
    EXPECT_EQ(Doc().EntLine.size(), 1u);
    // The same short line is now added, so it is cb7 that turns the limit on; mlength alone has no
    // effect.
    form.cb7 = false;
    form.Proc1a_AddLine(l, -1, 0, zp);
    EXPECT_EQ(Doc().EntLine.size(), 2u);
}

TEST_F(ModelSpaceEntities, SolidsSplitWhereTheirOutlineCrossesItself)
{
    TDXFEntTraceField s;
    s.at = At();
    s.p1 = {0, 0, 0};
    s.p2 = {10, 0, 0};
    s.p3 = {0, 10, 0};
    s.p4 = {10, 10, 0};
    form.Proc1a_AddSolid(s, -1, 0, zp);  // outline p1 p2 p4 p3: a square
    // The outline now runs (0,0), (10,0), (0,10), (10,10). Its second and fourth sides cross at
    // (5,5), so the solid is stored as two triangles that meet there.
    std::swap(s.p3, s.p4);               // now a bow tie
    form.Proc1a_AddSolid(s, -1, 0, zp);
    TDXFEntTraceField t = s;
    // With p3 and p4 in one place the outline is a triangle that does not cross itself, so it
    // stays one record with the last corner doubled.
    t.p3 = {5, 20, 0};
    t.p4 = {5, 20, 0};
    form.Proc1a_AddTrace(t, -1, 0, zp);

    const auto& sol = Doc().EntSolid;
    ASSERT_EQ(sol.size(), 4u);
    // Lists the corners in stored order, so the comparison also catches a changed order. In the
    // two split triangles the fourth corner repeats the first.
    auto corners = [](const TEntJwwSolid& x) {
        return std::vector<double>{x.start_x, x.start_y, x.end_x, x.end_y, x.DPoint2_x, x.DPoint2_y, x.DPoint3_x,
                                   x.DPoint3_y};
    };
    EXPECT_EQ(corners(sol[0]), (std::vector<double>{0, 0, 10, 0, 10, 10, 0, 10}));
    EXPECT_EQ(corners(sol[1]), (std::vector<double>{0, 0, 10, 0, 5, 5, 0, 0}));
    EXPECT_EQ(corners(sol[2]), (std::vector<double>{10, 10, 0, 10, 5, 5, 10, 10}));
    EXPECT_EQ(corners(sol[3]), (std::vector<double>{0, 0, 10, 0, 5, 20, 5, 20}));
    EXPECT_EQ(sol[0].att.nPenStyle, 1);
    EXPECT_EQ(sol[0].Color, 0u);

    form.cb3 = true;  // filled areas left out
    TDXFEntityInfoField list;
    list.eSolid.push_back(s);
    // Goes through the dispatcher, since the cb3 choice is tested there and not on
    // Proc1a_AddSolid. The solid is still the bow tie, so letting it through would raise the count
    // from 4 to 6.
    form.Proc1a_AddEntity(list, {21, 0}, -1, 0, zp);
    EXPECT_EQ(sol.size(), 4u);
}

TEST_F(ModelSpaceEntities, EntitiesWithoutALayerNameAreOnLayerZero)
{
    TDXFEntLineField l;
    l.at = At(u"");
    form.Proc1a_AddLine(l, -1, 0, zp);
    TDXFEntLineField other;
    // This layer is not in the model's table, yet it still gets a place of its own. Places are
    // given in order of first use: "0" takes 0 and "WALL" takes 1.
    other.at = At(u"WALL");
    form.Proc1a_AddLine(other, -1, 0, zp);
    ASSERT_EQ(Doc().EntLine.size(), 2u);
    EXPECT_EQ(Doc().EntLay[0].aStrLayName, u"0");
    EXPECT_EQ(Doc().EntLine[0].att.nLayer, 0);
    EXPECT_EQ(Doc().EntLine[0].att.nPenColor, 8);  // layer "0" is red
    EXPECT_EQ(Doc().EntLine[1].att.nLayer, 1);
}

TEST_F(ModelSpaceEntities, ByBlockPartsTakeTheAttributeSetOfTheBlock)
{
    // The definition must exist before a part is added to it: it becomes EntBlockDef[0], the
    // target that the calls below name by index 0.
    ASSERT_TRUE(Doc().AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"DOOR"));
    TWorkBlockAttrField set;
    set.lay = u"A";
    set.col = 3;
    set.bl_no = 0;
    form.bl.push_back({u"DOOR", 2, {set}});
    TDXFEntLineField l;
    l.at = At(u"BYBLOCK");
    // Colour 0 means by block, so the line takes colour 3 from the set, just as its layer BYBLOCK
    // is replaced by the set's "A".
    l.at.col = 0;
    l.p1 = {11, 12, 0};
    l.p2 = {13, 14, 0};
    // The base point is subtracted from what goes into the definition: 11 - 10 = 1 for the start,
    // 14 - 10 = 4 for the end.
    const T3DPoint base{10, 10, 0};
    form.Proc1a_AddLine(l, 0, 0, base);
    l.at = At(u"0");  // layer "0" stays layer "0"
    form.Proc1a_AddLine(l, 0, 0, base);

    EXPECT_TRUE(Doc().EntLine.empty());
    const auto& m = Doc().EntBlockDef[0].mLine;
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(Doc().EntLay[0].aStrLayName, u"A");
    EXPECT_EQ(m[0].att.nLayer, 0);
    EXPECT_EQ(m[0].att.nPenColor, 3);  // colour 3 from the set
    EXPECT_DOUBLE_EQ(m[0].start_x, 1);
    EXPECT_DOUBLE_EQ(m[0].end_y, 4);
    // "A" was used first and took place 0, so layer "0" comes second here.
    EXPECT_EQ(m[1].att.nLayer, 1);
    EXPECT_EQ(Doc().EntLay[1].aStrLayName, u"0");
}

TEST_F(ModelSpaceEntities, TextWidthsFollowTheDrawnLength)
{
    // A half-width character takes half of dSizeX, so a drawn width of 2.5 needs dSizeX 5. The
    // text ends at 10 + 3 * 2.5 = 17.5.
    form.Proc1a_AddDText(Text(u"ABC", 2.5), -1, 0, zp);
    // Full-width characters take the whole of dSizeX, so the same advance of 2.5 is stored as it
    // is.
    form.Proc1a_AddDText(Text(u"日本", 2.5), -1, 0, zp);
    TDXFEntTextField aligned = Text(u"ABCD", 2.5, 2);
    // Aligned text is fitted between p1 and p2: 20 over four characters is 5 each, stored as 10
    // because they are half-width. The height follows from the fit and not from mh.
    aligned.f2 = 3;
    aligned.p1 = {0, 0, 0};
    aligned.p2 = {20, 0, 0};
    form.Proc1a_AddDText(aligned, -1, 0, zp);
    // The same text as the first one: its width of 5.0 is now cut to 1.2 * 2.5 = 3.0.
    form.txtwid = 2;
    form.Proc1a_AddDText(Text(u"ABC", 2.5), -1, 0, zp);

    const auto& m = Doc().EntMoji;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_DOUBLE_EQ(m[0].dSizeX, 5.0);  // three half-width characters drawn 2.5 wide each
    EXPECT_DOUBLE_EQ(m[0].dSizeY, 2.5);
    EXPECT_DOUBLE_EQ(m[0].start_x, 10);  // lower left at p1
    EXPECT_DOUBLE_EQ(m[0].start_y, 20);
    EXPECT_DOUBLE_EQ(m[0].end_x, 17.5);
    EXPECT_EQ(m[0].strFontName, u"ＭＳ ゴシック");  // a shape font is no installed font
    EXPECT_DOUBLE_EQ(m[1].dSizeX, 2.5);
    EXPECT_DOUBLE_EQ(m[2].dSizeX, 10);
    EXPECT_DOUBLE_EQ(m[2].dSizeY, 2.5);  // 5 / the width factor 2
    EXPECT_DOUBLE_EQ(m[2].end_x, 20);
    EXPECT_DOUBLE_EQ(m[3].dSizeX, 3.0);  // limited to 1.2 times the height
}

TEST_F(ModelSpaceEntities, TextBasePointsKindsAndVerticalStyles)
{
    TDXFEntTextField bottom = Text(u"AB", 2);
    bottom.f2 = 1;
    bottom.f3 = 1;
    // Lies far from p1, so the start coordinate shows which of the two points was used.
    bottom.p2 = {100, 100, 0};
    form.Proc1a_AddDText(bottom, -1, 0, zp);  // centred on the bottom: p1, kind 2
    TDXFEntTextField baseline = bottom;
    baseline.f3 = 0;
    form.Proc1a_AddDText(baseline, -1, 0, zp);  // centred on the baseline: p2
    TDXFEntTextField italic = Text(u"AB", 2);
    // The limit for italic is 15 degrees inclusive: 15 adds 10000 to the text kind, and 14.9
    // leaves it at 0.
    italic.sa = 15;
    form.Proc1a_AddDText(italic, -1, 0, zp);
    italic.sa = 14.9;
    form.Proc1a_AddDText(italic, -1, 0, zp);
    TDXFEntTextField tate = Text(u"縦A", 2);
    tate.st = u"tate";  // style names compare in any case
    // Steep enough for italic in a horizontal style, so a text kind of 0 shows that the vertical
    // style wins.
    tate.sa = 20;
    form.Proc1a_AddDText(tate, -1, 0, zp);

    const auto& m = Doc().EntMoji;
    ASSERT_EQ(m.size(), 5u);
    EXPECT_DOUBLE_EQ(m[0].start_x, 10 - 2);  // text length 4 centred on p1
    EXPECT_EQ(m[0].att.nPenStyle, 2);
    EXPECT_DOUBLE_EQ(m[1].start_x, 100 - 2);
    EXPECT_EQ(m[2].nMojiShu, 10000u);
    EXPECT_EQ(m[3].nMojiShu, 0u);
    EXPECT_EQ(m[4].nMojiShu, 0u);  // vertical clears italic
    EXPECT_EQ(m[4].str, u"縦Ａ");  // written in full-width characters
    EXPECT_NE(m[4].att.sFlg, m[3].att.sFlg);
    EXPECT_DOUBLE_EQ(m[4].degKakudo, 270);
}

TEST_F(ModelSpaceEntities, UnderlinesFollowTheTextAndAreLinesLikeAnyOther)
{
    // The first %%u starts the underline and the second ends it, so only "AB" is underlined: from
    // 10 to 10 + 2 * 2 = 14. The codes themselves do not reach the text.
    form.Proc1a_AddDText(Text(u"%%uAB%%uC", 2), -1, 0, zp);
    ASSERT_EQ(Doc().EntMoji.size(), 1u);
    EXPECT_EQ(Doc().EntMoji[0].str, u"ABC");
    ASSERT_EQ(Doc().EntLine.size(), 1u);
    const TEntJwwLine& u = Doc().EntLine[0];
    EXPECT_DOUBLE_EQ(u.start_x, 10);
    EXPECT_DOUBLE_EQ(u.start_y, 20);
    // Each character advances by the height 2: a half-width one is drawn 2
    // wide, so the text's character width is 4.
    EXPECT_DOUBLE_EQ(Doc().EntMoji[0].dSizeX, 4);
    EXPECT_DOUBLE_EQ(u.end_x, 14);
    EXPECT_DOUBLE_EQ(u.end_y, 20);
    form.Proc1a_AddDText(Text(u"%%oAB", 2), -1, 0, zp);
    ASSERT_EQ(Doc().EntLine.size(), 2u);
    EXPECT_DOUBLE_EQ(Doc().EntLine[1].start_y, 22);  // an overline on top of the box
    form.cb7 = true;
    // The underline of "AB" is 4 long and falls under this limit, while its text is still added as
    // the third one.
    form.mlength = 5;
    form.Proc1a_AddDText(Text(u"%%uAB", 2), -1, 0, zp);
    EXPECT_EQ(Doc().EntLine.size(), 2u);  // shorter than the tiny-line limit
    EXPECT_EQ(Doc().EntMoji.size(), 3u);
}

TEST_F(ModelSpaceEntities, AttributesShowWhenVisibleAndDefinitionsOnlyWhenConstant)
{
    TDXFEntAttTextField a;
    a.at = At();
    a.ms = u"V";
    a.mh = 2;
    struct Case {
        int f0;
        bool def, shown;
    };
    // In f0, 1 means invisible and 2 means constant. A definition shows only with 2 alone, since 3
    // is also invisible; an attribute shows whenever 1 is not set.
    const Case cases[] = {{0, true, false}, {1, true, false}, {2, true, true}, {3, true, false},
                          {0, false, true}, {1, false, false}, {2, false, true}};
    for (const Case& c : cases) {
        // The texts pile up in one drawing over the loop, so each case is judged by the growth of
        // the list.
        const std::size_t before = Doc().EntMoji.size();
        a.f0 = c.f0;
        if (c.def) {
            form.Proc1a_AddADText(a, -1, 0, zp);
        } else {
            form.Proc1a_AddARText(a, -1, 0, zp);
        }
        EXPECT_EQ(Doc().EntMoji.size() - before, c.shown ? 1u : 0u) << c.f0 << (c.def ? " ATTDEF" : " ATTRIB");
    }
}

TEST_F(ModelSpaceEntities, TextsWithoutADrawableSizeLeaveNoTrace)
{
    TDXFEntTextField t = Text(u"ABC", 0);
    // Neither this layer nor the line type below is known to the model, so registering either
    // before the size is checked would show up at the end of the test.
    t.at = At(u"EMPTY");
    t.at.ltpnam = u"STRANGE";
    form.Proc1a_AddDText(t, -1, 0, zp);  // height 0
    t.mh = 2;
    t.xs = 0;
    form.Proc1a_AddDText(t, -1, 0, zp);  // width factor 0
    t.xs = 1;
    t.f2 = 3;
    // The distance of 20 gives a finite width per character; it is the division by the width
    // factor 0 that spoils the height.
    t.p2 = {30, 20, 0};
    t.xs = 0;
    form.Proc1a_AddDText(t, -1, 0, zp);  // aligned: its height would be infinite
    t = Text(u"%%uABC", 0);
    form.Proc1a_AddDText(t, -1, 0, zp);  // nor its underline
    t = Text(u"  ", 2);
    form.Proc1a_AddDText(t, -1, 0, zp);  // nothing to show
    // Counts the entities of the drawing, so a leftover underline would be noticed as well as a
    // text.
    EXPECT_EQ(Doc().n1(), 0);
    EXPECT_EQ(Doc().EntLay[0].aStrLayName, u"");
    EXPECT_EQ(form.LtypeOut, u"");
}

TEST_F(ModelSpaceEntities, MTextLinesAreAlignedWithinTheirBlock)
{
    form.mtxsel = 0;
    TDXFEntMultiTextField mt;
    mt.at = At();
    mt.pt = {100, 50, 0};
    mt.pd = {1, 0, 0};
    mt.mh = 2;
    mt.mw = 0;  // no width: one line per paragraph, the widest sets the block
    mt.f1 = 9;  // bottom right
    mt.ms = u"ABCD\\PAB";
    form.Proc1a_AddMText(mt, -1, 0, zp);
    const auto& m = Doc().EntMoji;
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].str, u"ABCD");
    EXPECT_EQ(m[1].str, u"AB");
    EXPECT_NEAR(m[0].end_x, 100, 1e-9);  // both end at the attachment point
    EXPECT_NEAR(m[1].end_x, 100, 1e-9);
    // Four characters of 1 each, half the height 2, make the block 4 wide: 100 - 4 = 96. The
    // shorter "AB" is pushed right to the same end.
    EXPECT_NEAR(m[0].start_x, 96, 1e-9);
    EXPECT_GT(m[0].start_y, m[1].start_y);
    EXPECT_EQ(m[0].att.nPenColor, 8);
}

}  // namespace

namespace {

// Adds an MTEXT 100 wide that hangs by its upper left corner at (0, 100), wide enough to keep the
// short samples on one line.
class ModelSpaceMText : public ModelSpaceEntities {
protected:
    TDXFEntMultiTextField MText(const std::u16string& s) const
    {
        TDXFEntMultiTextField mt;
        mt.at = At();
        mt.pt = {0, 100, 0};
        mt.pd = {1, 0, 0};
        mt.mh = 2;
        mt.mw = 100;
        mt.f1 = 1;
        mt.ms = s;
        return mt;
    }
    // Lets one test convert several times and count from zero. The document object stays the same,
    // so references to its lists taken earlier still show the new contents.
    void Empty()
    {
        form.JwwDataFree(Doc());
        Doc().DataDefaultSet();
    }
};

TEST_F(ModelSpaceMText, FormattedRunsTakeTheirOwnColourAndDrawTheirLines)
{
    form.mtxsel = 1;
    form.colsel = 0;
    // The braces limit \C5 to "BLUE"; after them the MTEXT's own colour applies again. \L and \l
    // enclose the underlined part.
    TDXFEntMultiTextField mt = MText(u"{\\C5;BLUE} \\LPLAIN\\l");
    mt.at.col = 3;  // green: pen 3
    form.Proc1a_AddMText(mt, -1, 0, zp);
    const auto& m = Doc().EntMoji;
    // The space between the words may form a run of its own, so only the first and the last text
    // are looked at.
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m.front().str, u"BLUE");
    EXPECT_EQ(m.front().att.nPenColor, 6);  // its own blue
    EXPECT_EQ(m.back().att.nPenColor, 3);   // the MTEXT's green
    EXPECT_EQ(m.front().att.nPenStyle, 1);  // placed by its lower left corner
    ASSERT_EQ(Doc().EntLine.size(), 1u);    // the underline
    EXPECT_EQ(Doc().EntLine[0].att.nPenColor, 3);
    EXPECT_LT(Doc().EntLine[0].start_y, m.back().start_y + 1e-9);

    // With a true colour on the MTEXT, a run with a colour of its own keeps
    // that colour; the others show the true colour (pen 2 among the basic pens).
    Empty();
    mt.at.fcolf = true;
    mt.at.fcol = 0x123456;
    form.Proc1a_AddMText(mt, -1, 0, zp);
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m.front().att.nPenColor, 6);
    EXPECT_EQ(m.back().att.nPenColor, 2);

    // Without format mode the runs' colours are not used.
    Empty();
    // The whole content is now one text in the MTEXT's colour, and the underline is dropped along
    // with the run colours.
    form.mtxsel = 0;
    mt.at.fcolf = false;
    form.Proc1a_AddMText(mt, -1, 0, zp);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].str, u"BLUE PLAIN");
    EXPECT_EQ(m[0].att.nPenColor, 3);
    EXPECT_EQ(m[0].att.nPenStyle, 7);  // placed by its upper left corner
    EXPECT_TRUE(Doc().EntLine.empty());
}

TEST_F(ModelSpaceMText, RunsInABlockKeepTheTrueColourOfTheReference)
{
    form.mtxsel = 1;
    form.colsel = 1;
    ASSERT_TRUE(Doc().AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"TAG"));
    TWorkBlockAttrField set;
    set.lay = u"0";
    set.col = 7;
    set.fcolf = true;
    set.fcol = 0xFA0000;  // (250, 0, 0): no SXF colour, a user colour of its own
    set.bl_no = 0;
    form.bl.push_back({u"TAG", 2, {set}});
    TDXFEntMultiTextField mt = MText(u"{\\C1;RED} BYBLOCK");
    // By block: the run without a colour of its own looks to the set above, where the true colour
    // goes before colour 7.
    mt.at.col = 0;
    form.Proc1a_AddMText(mt, 0, 0, zp);
    const auto& m = Doc().EntBlockDef[0].mMoji;
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].att.nPenColor, 102);  // its own red: SXF colour 2
    EXPECT_EQ(m[1].att.nPenColor, 117);  // the reference's true colour
    // Pen 117 is user colour 17 counted from 100. The stored value 250 has red in the low byte,
    // whereas fcol 0xFA0000 has it in the high one.
    EXPECT_EQ(Doc().EntColS[17].aPenColor, 250);
}

TEST_F(ModelSpaceMText, TextsWithoutADrawableSizeAreLeftOut)
{
    // Values a broken file may hold: none of them reaches the drawing, and
    // an MTEXT that shows nothing leaves no layer behind.
    TDXFEntMultiTextField mt = MText(u"ABC");
    mt.at = At(u"BROKEN");
    for (const double h : {std::nan(""), HUGE_VAL}) {
        mt.mh = h;
        form.Proc1a_AddMText(mt, -1, 0, zp);
        EXPECT_EQ(Doc().n1(), 0) << h;
    }
    mt.mh = 2;
    // The height is valid again, so only the position can keep this text out.
    mt.pt = {std::nan(""), 0, 0};
    form.Proc1a_AddMText(mt, -1, 0, zp);
    mt.pt = {0, 0, 0};
    EXPECT_EQ(Doc().n1(), 0);
    EXPECT_EQ(Doc().EntLay[0].aStrLayName, u"");

    // A height of 0 falls back to the style's, then to 1.
    mt.ms = u"ABC";
    mt.mh = 0;
    // SetUp gives STANDARD no height, so the fallback goes all the way to 1.
    form.Proc1a_AddMText(mt, -1, 0, zp);
    ASSERT_EQ(Doc().EntMoji.size(), 1u);
    EXPECT_DOUBLE_EQ(Doc().EntMoji[0].dSizeY, 1);
}

}  // namespace
