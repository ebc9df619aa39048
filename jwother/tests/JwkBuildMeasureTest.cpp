// Building, extents, counts, moving and scaling of the JWK symbol.

#include <gtest/gtest.h>

#include "common/RunState.h"
#include "jwother/JwkData.h"

namespace {

// The run-wide defaults are set before DataDefaultSet fills d, and TearDown resets the run state
// because measuring also writes the run-wide ZahyoMin and ZahyoMax values. The test framework
// builds a new fixture for each test, so d starts empty in each.
class JwkBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        JwcDefaultSet();
        d.DataDefaultSet();
    }
    void TearDown() override { ResetRunState(); }
    // Measures anew on every call, so a test can change d and call it again. The run-wide copies
    // must equal the members exactly, while the members themselves may be off by rounding up to
    // 1e-5.
    void Extents(double x1, double y1, double x2, double y2)
    {
        d.GetMinMaxZahyo();
        EXPECT_NEAR(d.myMinWx, x1, 1e-5);
        EXPECT_NEAR(d.myMinWy, y1, 1e-5);
        EXPECT_NEAR(d.myMaxWx, x2, 1e-5);
        EXPECT_NEAR(d.myMaxWy, y2, 1e-5);
        EXPECT_EQ(ZahyoMinX, d.myMinWx);
        EXPECT_EQ(ZahyoMaxY, d.myMaxWy);
    }
    TJwkData d;
};

TEST_F(JwkBuild, AdditionsBringLayersColoursAndKindsIntoRangeAndSetFlags) {
    ASSERT_TRUE(d.AddEntPre());
    // Group 16 and layer -1 lie outside 0 to 15 and both become 0; colour 7 and type 10 are no
    // valid values and become 1.
    ASSERT_TRUE(d.AddEntLine(16, -1, 7, 10, 0x11, 0, 0, 1, 1));
    ASSERT_TRUE(d.AddEntLine(3, 5, 0x102, 0x10B, 0x2E, 0, 0, 1, 1));  // low bytes 2 and 11
    ASSERT_TRUE(d.AddEntArc(1, 1, 6, 18, 0x13, 0, 0, 1, 1, 0, 360, 0));
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 4, 0, 0, 1, 0, u"a"));
    // Kind 11 becomes 10, as kind 0 does above. 0x3FE sets bits 1 to 9 together, which come out
    // spread over flg1 and flg2.
    ASSERT_TRUE(d.AddEntMoji(0, 0, 11, 0x3FE, 0, 0, 1, 0, u"b"));
    ASSERT_TRUE(d.AddEntMoji(0, 0, 5, 0, 0, 0, 1, 0, u"c"));
    // The highest group and layer give 15 * 16 + 15 = 255, the top of the combined layer number.
    // Colour 0 becomes 1.
    ASSERT_TRUE(d.AddEntTen(15, 15, 0, 0x13, 0, 0));
    // References are taken after the last addition, because a vector that grows may move its
    // elements.
    const TEntJwcLine& l = d.EntLine[0];
    EXPECT_EQ(l.lay, 0);
    EXPECT_EQ(l.col, 1);
    EXPECT_EQ(l.typ, 1);
    EXPECT_EQ(l.flg1, 0);
    EXPECT_EQ(l.flg2, 0x20);
    EXPECT_EQ(l.flg3, 0x90);
    const TEntJwcLine& l2 = d.EntLine[1];
    EXPECT_EQ(l2.lay, 3 * 16 + 5);
    EXPECT_EQ(l2.col, 2);
    EXPECT_EQ(l2.typ, 11);
    EXPECT_EQ(l2.flg2, 0x40 | 0x80);
    EXPECT_EQ(l2.flg3, 0x20 | 0x40);
    EXPECT_EQ(d.EntArc[0].flg2, 0x20 | 0x40 | 0x80);
    EXPECT_EQ(d.EntArc[0].typ, 18);
    EXPECT_EQ(d.EntMoji[0].no, 10);
    EXPECT_EQ(d.EntMoji[0].flg1, 0x20);  // vertical
    EXPECT_EQ(d.EntMoji[1].no, 10);
    EXPECT_EQ(d.EntMoji[1].flg1, 0x10 | 0x20 | 0x40 | 0x80);
    EXPECT_EQ(d.EntMoji[1].flg2, 0x40 | 0x01 | 0x02 | 0x04 | 0x10 | 0x80);
    EXPECT_EQ(d.EntMoji[2].no, 5);
    EXPECT_EQ(d.EntTen[0].lay, 255);
    EXPECT_EQ(d.EntTen[0].col, 1);
    EXPECT_EQ(d.EntTen[0].flg1, 0x20 | 0x40 | 0x80);
    // The header counts follow only when the pass is closed.
    EXPECT_EQ(d.Enthd.lineCount, 0);
    ASSERT_TRUE(d.AddEntPost());
    EXPECT_EQ(d.Enthd.lineCount, 2);
    EXPECT_EQ(d.Enthd.arcCount, 1);
    EXPECT_EQ(d.Enthd.mojiCount, 3);
    EXPECT_EQ(d.Enthd.tenCount, 1);
}

// The first addition reserves 200 places, the 201st line takes the list to 400, and AddEntPost
// cuts the capacity down to the 201 lines held.
TEST_F(JwkBuild, ListsGrowBy200AndAreTrimmedAtTheEnd) {
    ASSERT_TRUE(d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1, 1));
    EXPECT_EQ(d.EntLine.capacity(), 200u);
    for (int i = 1; i < 200; ++i) d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1, 1);
    EXPECT_EQ(d.EntLine.capacity(), 200u);
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1, 1);
    EXPECT_EQ(d.EntLine.capacity(), 400u);
    ASSERT_TRUE(d.AddEntPost());
    EXPECT_EQ(d.EntLine.capacity(), 201u);
    EXPECT_EQ(d.lineN(), 201);
}

TEST_F(JwkBuild, ExtentsAlwaysHoldTheOriginAndDivideByTheScale) {
    Extents(-10, -10, 10, 10);  // empty symbol

    // The circle alone spans 4 to 6 on both axes; the minimum of 0 comes from the origin.
    d.AddEntArc(0, 0, 1, 1, 0, 5, 5, 1, 1, 0, 360, 0);  // full circle about (5, 5)
    d.AddEntPost();
    Extents(0, 0, 6, 6);

    // DataInit drops the entities added so far; otherwise the circle would hold the maximum at 6.
    d.DataInit();
    // Both ends lie at x = cos 10 = 0.985, so the maximum of 1 shows that the axis point inside
    // the sweep is measured too.
    d.AddEntArc(0, 0, 1, 1, 0, 0, 0, 1, 1, 350, 10, 0);  // across 0: its ends and the 0-degree point
    d.AddEntPost();
    Extents(0, -std::sin(10 * kDegToRad), 1, std::sin(10 * kDegToRad));

    d.DataInit();
    // Turned by 90 degrees, the long half axis 2 runs along y and the short one, 2 * 0.5 = 1,
    // along x: x from 9 to 11, y from -2 to 2.
    d.AddEntArc(0, 0, 1, 1, 0, 10, 0, 2, 0.5, 0, 360, 90);  // ellipse standing upright
    d.AddEntMoji(0, 0, 1, 0, -3, -3, -3, -3, u"a point-sized text is not measured");
    d.AddEntPost();
    Extents(0, -2, 11, 2);

    // The same entities give 11 / 2 = 5.5 and 2 / 2 = 1; the stored coordinates do not change.
    d.Enthd.scale = 2;
    Extents(0, -1, 5.5, 1);
}

TEST_F(JwkBuild, AddEntPostSetsTheDisplayScaleFromTheExtents) {
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 200, 50);
    ASSERT_TRUE(d.AddEntPost());
    EXPECT_FLOAT_EQ(d.Enthd.dispScale, 0.5f);
    // An empty symbol keeps its scale.
    TJwkData e;
    e.DataDefaultSet();
    e.Enthd.dispScale = 3;
    e.AddEntPost();
    EXPECT_EQ(e.Enthd.dispScale, 3.0f);
}

TEST_F(JwkBuild, CountsByLayerColourAndType) {
    d.AddEntLine(1, 3, 2, 11, 0, 0, 0, 1, 1);
    d.AddEntLine(2, 3, 2, 1, 0, 0, 0, 1, 1);
    d.AddEntLine(2, 4, 3, 11, 0, 0, 0, 1, 1);
    d.AddEntArc(5, 3, 2, 11, 0, 0, 0, 1, 1, 0, 360, 0);
    d.AddEntTen(2, 3, 2, 0, 0, 0);
    d.AddEntMoji(2, 3, 7, 0, 0, 0, 1, 0, u"x");
    d.AddEntPost();
    int n1, n2, n3, n4, n5;
    // A selector of -1 matches any value, so this counts layer 3 in all groups. The results come
    // in the order lines, arcs, points, a fourth count that is 0 here, and texts.
    d.GetElementNum(-1, 3, n1, n2, n3, n4, n5);
    EXPECT_EQ((std::array{n1, n2, n3, n4, n5}), (std::array{2, 1, 1, 0, 1}));
    d.GetElementNum(2, -1, n1, n2, n3, n4, n5);
    EXPECT_EQ((std::array{n1, n2, n3, n4, n5}), (std::array{2, 0, 1, 0, 1}));
    d.GetElementCNum(2, n1, n2, n3, n4, n5);
    EXPECT_EQ((std::array{n1, n2, n3, n4, n5}), (std::array{2, 1, 1, 0, 0}));
    // Points have no line type and count 0 here. For texts the number is compared with the kind,
    // which is why 7 finds the text below.
    d.GetElementTNum(11, n1, n2, n3, n4, n5);
    EXPECT_EQ((std::array{n1, n2, n3, n4, n5}), (std::array{2, 1, 0, 0, 0}));
    d.GetElementTNum(7, n1, n2, n3, n4, n5);
    EXPECT_EQ(n5, 1);
}

TEST_F(JwkBuild, MoveByTheScaleAndScaleAboutAPoint) {
    d.AddEntLine(0, 0, 1, 1, 0, 1, 2, 3, 4);
    d.AddEntArc(0, 0, 1, 1, 0, 1, 1, 2, 0.5, 10, 20, 30);
    d.AddEntTen(0, 0, 1, 0, 5, 5);
    d.AddEntMoji(0, 0, 1, 0, 1, 1, 2, 1, u"m");
    d.AddEntPost();
    d.Enthd.scale = 2;
    // The shift is multiplied by the scale: 1 * 2 moves x1 from 1 to 3 and leaves y alone.
    d.MoveEntALL(1, 0);
    EXPECT_EQ(d.EntLine[0].x1, 3);
    EXPECT_EQ(d.EntLine[0].x2, 5);
    EXPECT_EQ(d.EntArc[0].x, 3);
    EXPECT_EQ(d.EntTen[0].x, 7);
    EXPECT_EQ(d.EntMoji[0].x2, 4);
    EXPECT_EQ(d.EntLine[0].y1, 2);

    // x1 becomes 1 + (3 - 1) * 2 = 5; a centre multiplied by the scale would give 2 + (3 - 2) * 2
    // = 4. The radius grows with the factor, while flatness and angles stay.
    d.ScaleEntALL(1, 0, 2);  // the centre as given, not times the scale
    EXPECT_EQ(d.EntLine[0].x1, 5);
    EXPECT_EQ(d.EntLine[0].y2, 8);
    EXPECT_EQ(d.EntArc[0].r, 4);
    EXPECT_EQ(d.EntArc[0].h, 0.5f);
    EXPECT_EQ(d.EntArc[0].st, 10);
    EXPECT_EQ(d.EntArc[0].tt, 30);
}

// An added line is in the list at once, but measuring and moving go by the header count, which
// AddEntPost sets. Callers must therefore close the pass before they use either.
TEST_F(JwkBuild, WalksStopAtTheHeaderCountWhileAPassIsOpen) {
    d.AddEntLine(0, 0, 1, 1, 0, 100, 100, 100, 100);
    // Not closed: the header still says no lines, so nothing is measured or moved.
    Extents(-10, -10, 10, 10);
    d.MoveEntALL(5, 5);
    EXPECT_EQ(d.EntLine[0].x1, 100);
}

}  // namespace
