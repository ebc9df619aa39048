// The drawing's own operations and its virtual points in the shared ones:
// AddEntVten, the paper size, the extents with their seed, the counts, and
// moving and scaling.

#include <gtest/gtest.h>

#include "common/RunState.h"
#include "jwother/JwcData.h"

namespace {

class JwcBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        JwcDefaultSet();
        d.DataDefaultSet();
    }
    void TearDown() override { ResetRunState(); }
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
    TJwcData d;
};

TEST_F(JwcBuild, VirtualPointsFillSlotsOneToAHundred) {
    ASSERT_TRUE(d.AddEntVten(16, -1, 1.5, 2.5));
    EXPECT_EQ(d.Enthd.vtenCount, 1);
    EXPECT_EQ(d.EntVten[1], (TEntJwcVten{1.5f, 2.5f, 0}));
    EXPECT_EQ(d.EntVten[0], TEntJwcVten{});
    ASSERT_TRUE(d.AddEntVten(2, 3, 0, 0));
    EXPECT_EQ(d.EntVten[2].lay, 0x23);
    for (int i = 3; i <= 100; ++i) ASSERT_TRUE(d.AddEntVten(0, 0, i, i)) << i;
    EXPECT_FALSE(d.AddEntVten(0, 0, 1, 1));
    EXPECT_EQ(d.Enthd.vtenCount, 100);
    EXPECT_EQ(d.EntVten.size(), 101u);

    // A count a file brought in that no slot stands for.
    for (const int bad : {-1, -4, 5000}) {
        d.Enthd.vtenCount = bad;
        EXPECT_FALSE(d.AddEntVten(0, 0, 1, 1)) << bad;
        EXPECT_EQ(d.Enthd.vtenCount, bad);
    }
    // Without slots (a cleared drawing) there is nowhere to put one.
    TJwcData empty;
    EXPECT_FALSE(empty.AddEntVten(0, 0, 1, 1));
    EXPECT_EQ(empty.Enthd.vtenCount, 0);
}

TEST_F(JwcBuild, PaperSizeAndUnitTablesDifferForCodeZeroAndFiveToSeven) {
    struct Case {
        int psize;
        double px, py;
        float unit;
    };
    const Case cases[] = {
        {0, 1189, 841, 1189.0f / 518}, {1, 841, 594, 841.0f / 518},        {4, 297, 210, 297.0f / 518},
        {5, 1189, 841, 1.0f},          {6, 1189, 841, 1.0f},               {7, 1189, 841, 1.0f},
        {8, 1682, 1189, 1682.0f / 518}, {12, 10000, 7073, 10000.0f / 518}, {14, 100000, 70732, 100000.0f / 518},
        {-1, 1189, 841, 1.0f},         {15, 1189, 841, 1.0f},
    };
    for (const Case& c : cases) {
        d.Enthd.psize = c.psize;
        double px = 0, py = 0;
        d.GetPaperSize(px, py);
        EXPECT_EQ(px, c.px) << c.psize;
        EXPECT_EQ(py, c.py) << c.psize;
        EXPECT_FLOAT_EQ(JwcDataUnit(c.psize, 518), c.unit) << c.psize;
    }
}

TEST_F(JwcBuild, ExtentsSeedFromTheFirstPointMeasured) {
    // What the globals held before never counts.
    ZahyoMinX = ZahyoMinY = -1000;
    ZahyoMaxX = ZahyoMaxY = 1000;
    Extents(0, 0, 400, 400);  // nothing to measure

    // A first text whose ends coincide gives no seed: the next text does.
    d.AddEntMoji(0, 0, 1, 0, 50, 50, 50, 50, u"dot");
    d.AddEntMoji(0, 0, 1, 0, 5, 6, 7, 9, u"ab");
    d.AddEntPost();
    ZahyoMinX = ZahyoMinY = -1000;
    Extents(5, 6, 7, 9);

    // Virtual points alone: from virtual point 1 on; slot 0 does not count.
    TJwcData v;
    v.DataDefaultSet();
    v.EntVten[0] = {-500, -500, 0};
    v.AddEntVten(0, 0, 3, 4);
    v.AddEntVten(0, 0, 30, 40);
    v.GetMinMaxZahyo();
    EXPECT_EQ(v.myMinWx, 3);
    EXPECT_EQ(v.myMaxWy, 40);
    // A count of 0 or below walks none; one above 100 walks the hundred slots.
    v.Enthd.vtenCount = -1;
    v.GetMinMaxZahyo();
    EXPECT_EQ(v.myMaxWx, 400);
    v.EntVten[100] = {-7, -8, 0};
    v.Enthd.vtenCount = 5000;
    v.GetMinMaxZahyo();
    EXPECT_EQ(v.myMinWx, -7);
    EXPECT_EQ(v.myMaxWx, 30);
    // A single point is widened by 10.
    v.Enthd.vtenCount = 1;
    v.GetMinMaxZahyo();
    EXPECT_EQ(v.myMinWx, -7);
    EXPECT_EQ(v.myMaxWx, 13);
}

TEST_F(JwcBuild, ExtentsOfAFullCircleAndAnArcOverZero) {
    d.AddEntArc(0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 360, 0);
    d.AddEntPost();
    Extents(-1, -1, 1, 1);
    d.EntArc[0] = {};
    d.EntArc[0].r = 1;
    d.EntArc[0].h = 1;
    d.EntArc[0].st = 350;
    d.EntArc[0].et = 10;
    // The centre seeds, the ends and the point at 0 degrees widen.
    Extents(0, -0.173648, 1, 0.173648);
    d.AddEntVten(0, 0, -3, 0);
    Extents(-3, -0.173648, 1, 0.173648);
}

TEST_F(JwcBuild, CountsMovesAndScalesTakeInTheVirtualPointsInUse) {
    d.AddEntLine(1, 3, 2, 2, 0, 0, 0, 1, 1);
    d.AddEntTen(2, 3, 3, 0, 5, 5);
    d.AddEntMoji(1, 3, 4, 0, 1, 1, 2, 1, u"t");
    d.AddEntPost();
    d.AddEntVten(1, 3, 10, 10);
    d.AddEntVten(2, 4, 20, 20);
    int n1 = 0, n2 = 0, n3 = 0, n4 = 0, n5 = 0;
    d.GetElementNum(-1, 3, n1, n2, n3, n4, n5);
    EXPECT_EQ(n1 * 10000 + n2 * 1000 + n3 * 100 + n4 * 10 + n5, 10111);
    d.GetElementNum(2, -1, n1, n2, n3, n4, n5);
    EXPECT_EQ(n1 * 10000 + n2 * 1000 + n3 * 100 + n4 * 10 + n5, 110);
    d.GetElementTNum(4, n1, n2, n3, n4, n5);
    EXPECT_EQ(n5, 1);

    d.EntVten[0] = {100, 100, 0};
    d.MoveEntALL(1, 2);
    EXPECT_EQ(d.EntVten[1], (TEntJwcVten{11, 12, 0x13}));
    EXPECT_EQ(d.EntVten[2].x, 21);
    EXPECT_EQ(d.EntVten[0].x, 100);  // slot 0 is no virtual point
    EXPECT_EQ(d.EntLine[0].x2, 2);
    d.ScaleEntALL(1, 2, 2);
    EXPECT_EQ(d.EntVten[1].x, 21);
    EXPECT_EQ(d.EntVten[1].y, 22);
    EXPECT_EQ(d.EntTen[0].x, 11);

    // A hostile count walks no slot that is not there.
    d.Enthd.vtenCount = 5000;
    d.MoveEntALL(1, 0);
    EXPECT_EQ(d.EntVten[100].x, 1);
    d.GetElementNum(-1, -1, n1, n2, n3, n4, n5);
    EXPECT_EQ(n4, 100);
    d.Enthd.vtenCount = -4;
    d.GetElementNum(-1, -1, n1, n2, n3, n4, n5);
    EXPECT_EQ(n4, 0);
}

}  // namespace
