/*
 * Checks how SetLgp turns the scales of sixteen groups into viewports. A model left at its
 * defaults gets none, a second SetDXFVer argument of 1 gives a sheet-wide viewport plus one per
 * distinct scale, and 2 gives a pair per frame in zw_w. The tests set scales, and frames where
 * needed, before SetLgp, then read back the groups' viewport index n and offset dx, the viewport
 * list deVport and the drawing-order list deNo. Points for SetVPortMinMax come after SetLgp, as
 * they name viewports by index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dxfwrite/SaveModel.h"

using namespace SaveUnit;

namespace {

// Gives all sixteen groups one scale but for group `other`; an `other` outside 0 to 15, such as
// -1, matches no group and leaves them all equal.
void Scales(TDXFmodel& m, double all, int other, double otherScale) {
    for (int g = 0; g < 16; ++g) m.deLgp[static_cast<std::size_t>(g)].sc = g == other ? otherScale : all;
}

int CountKind(const TDXFmodel& m, int kind) {
    int n = 0;
    // The comparison adds 1 or 0.
    for (const TDXF_EntNo& e : m.deNo) n += e.tp == kind;
    return n;
}

}  // namespace

TEST(SaveViewports, ModelSpaceGivesEveryGroupTheBaseScale) {
    TDXFmodel m;
    Scales(m, 0.5, 3, 0.2);
    // A stale offset, which SetLgp must clear even where no viewport is made.
    m.deLgp[7].dx = 99;
    m.SetLgp(3, 0);
    for (const TDXF_LGroup& g : m.deLgp) {
        EXPECT_EQ(g.n, 0);
        EXPECT_EQ(g.sc, 0.2);
        EXPECT_EQ(g.dx, 0);
        EXPECT_EQ(g.dy, 0);
    }
    EXPECT_EQ(m.deVportN(), 0);
}

TEST(SaveViewports, PaperSpaceOneViewportPerDistinctScale) {
    TDXFmodel m;
    m.SetDXFVer(1, 1);
    Scales(m, 0.5, 4, 0.25);
    m.SetLgp(0, 0);
    // The sheet, the scale 0.5 and the scale 0.25 make three.
    ASSERT_EQ(m.deVportN(), 3);
    EXPECT_EQ(CountKind(m, kEntVPort), 3);
    // The overall viewport of the sheet.
    const TDXF_ViewPort& v0 = m.deVport[0];
    EXPECT_EQ(v0.spc, 1);
    EXPECT_EQ(v0.id, 1);
    EXPECT_EQ(v0.w, 297);
    EXPECT_EQ(v0.h, 210);
    EXPECT_EQ(v0.vx, 148.5);
    EXPECT_EQ(v0.vy, 105);
    EXPECT_EQ(v0.vh, 210);
    EXPECT_EQ(v0.sc, 1);
    // Base group in paper space itself.
    EXPECT_EQ(m.deLgp[0].n, 0);
    EXPECT_EQ(m.deLgp[0].sc, 1);
    // Groups that share a scale share a viewport: these all have 0.5 and so name index 1.
    for (int g : {1, 2, 3, 5, 15}) {
        EXPECT_EQ(m.deLgp[static_cast<std::size_t>(g)].n, 1) << g;
        EXPECT_EQ(m.deLgp[static_cast<std::size_t>(g)].dx, 0) << g;
        EXPECT_EQ(m.deLgp[static_cast<std::size_t>(g)].sc, 0.5) << g;
    }
    EXPECT_EQ(m.deLgp[4].n, 2);
    EXPECT_EQ(m.deLgp[4].dx, 297);  // papx * 0.5 * 2
    EXPECT_EQ(m.deLgp[4].sc, 0.25);
    // An id is the index in deVport plus one.
    EXPECT_EQ(m.deVport[2].id, 3);
    EXPECT_EQ(m.deVport[2].dx, 297);
    EXPECT_EQ(m.deVport[2].sc, 0.25);
}

TEST(SaveViewports, GroupWithTheBaseScaleStillGetsAViewport) {
    TDXFmodel m;
    m.SetDXFVer(0, 1);
    // No group matches -1, so all sixteen have scale 1, the same as the sheet's own viewport. The
    // groups other than the base must still go to viewport 1 and not fall back to 0.
    Scales(m, 1, -1, 0);
    m.SetLgp(0, 0);
    EXPECT_EQ(m.deLgp[0].n, 0);
    EXPECT_EQ(m.deLgp[1].n, 1);
    EXPECT_EQ(m.deLgp[15].n, 1);
    EXPECT_EQ(m.deVportN(), 2);
}

TEST(SaveViewports, GroupsOutsideTheRangeCountAsGroupZero) {
    for (int base : {-1, 16, 1000}) {
        TDXFmodel m;
        Scales(m, 0.5, 0, 0.1);
        m.SetLgp(base, 99);
        // Only group 0 has 0.1, so finding it in group 9 shows that group 0 served as the base.
        EXPECT_EQ(m.deLgp[9].sc, 0.1) << base;
    }
    TDXFmodel m;
    m.SetDXFVer(1, 2);
    Scales(m, 0.5, 0, 0.1);
    m.zw_w.push_back({1, -10, -10, 10, 10});
    m.SetLgp(-5, 77);
    // Here both arguments are out of range, and the frame's viewport still takes the 0.1 of group
    // 0.
    ASSERT_EQ(m.deVportN(), 2);
    EXPECT_EQ(m.deVport[1].sc, 0.1);
}

TEST(SaveViewports, LayoutPerFrame) {
    TDXFmodel m;
    m.SetDXFVer(1, 2);
    Scales(m, 1, 2, 0.5);
    m.zw_w.push_back({1, -100, -50, 20, 30});
    m.SetLgp(0, 2);
    EXPECT_EQ(m.Ltn, 2);
    ASSERT_EQ(m.deVportN(), 2);
    for (const TDXF_ViewPort& v : m.deVport) EXPECT_EQ(v.spc, 1);
    const TDXF_ViewPort& v = m.deVport[1];
    EXPECT_EQ(v.sc, 0.5);
    // The frame runs from (-100, -50) to (20, 30), so it is 120 by 80 and its centre on the sheet
    // is half of that, (60, 40). Its midpoint in the drawing is (-40, -10), which is moved by half
    // the sheet and scaled by 0.5 to give the view centre (54.25, 47.5).
    EXPECT_EQ(v.w, 120);
    EXPECT_EQ(v.h, 80);
    EXPECT_EQ(v.cx, 60);
    EXPECT_EQ(v.cy, 40);
    EXPECT_DOUBLE_EQ(v.vx, (-40.0 + 148.5) * 0.5);
    EXPECT_DOUBLE_EQ(v.vy, (-10.0 + 105) * 0.5);
    EXPECT_DOUBLE_EQ(v.vh, 40);
    // The groups keep what the export wrote.
    EXPECT_EQ(m.deLgp[2].sc, 0.5);
    EXPECT_EQ(m.deLgp[3].n, 0);

    for (int k = 0; k < 3; ++k) m.zw_w.push_back({k + 2, 0, 0, 10, 10});
    m.SetLgp(0, 2);
    // Four frames give Ltn 4, while a single frame gave 2. The eight viewports also show that the
    // second call replaced the first pair instead of adding to it.
    EXPECT_EQ(m.Ltn, 4);
    ASSERT_EQ(m.deVportN(), 8);
    // Two viewports per frame put indexes 6 and 7 in the fourth layout.
    EXPECT_EQ(m.deVport[6].spc, 4);
    EXPECT_EQ(m.deVport[7].id, 8);
}

TEST(SaveViewports, SetLayoutOutsideModeTwoDoesNothing) {
    TDXFmodel m;
    m.SetDXFVer(1, 1);
    m.zw_w.push_back({1, 0, 0, 10, 10});
    m.SetLayout(0);
    EXPECT_EQ(m.deVportN(), 0);
    // Ltn stays at 2 and the frame is ignored.
    EXPECT_EQ(m.Ltn, 2);
}

TEST(SaveViewports, AreaFromThePointsAndForAnUnpointedViewport) {
    TDXFmodel m;
    m.SetDXFVer(1, 1);
    Scales(m, 0.5, 4, 0.25);
    m.SetLgp(0, 0);
    m.SetVPortMinMax(1, 10, 20);
    m.SetVPortMinMax(1, 30, 5);
    m.SetVPortMinMax(1, 20, 40);
    m.SetVPortMinMax(-1, 1000, 1000);  // ignored
    m.SetVPortMinMax(3, 1000, 1000);   // ignored
    m.SetVPortMinMax(0, 1, 1);
    m.SetVPortArea();
    const TDXF_ViewPort& v = m.deVport[1];
    // The points span 10 to 30 and 5 to 40, and a margin of 5 on each side makes that 5 to 35 and
    // 0 to 45. The view values are the centre and height times the group scale 0.5.
    EXPECT_EQ(v.x1, 5);
    EXPECT_EQ(v.y1, 0);
    EXPECT_EQ(v.x2, 35);
    EXPECT_EQ(v.y2, 45);
    EXPECT_EQ(v.cx, 20);
    EXPECT_EQ(v.cy, 22.5);
    EXPECT_EQ(v.w, 30);
    EXPECT_EQ(v.h, 45);
    EXPECT_EQ(v.vx, 20 * 0.5);
    EXPECT_EQ(v.vy, 22.5 * 0.5);
    EXPECT_EQ(v.vh, 45 * 0.5);
    const TDXF_ViewPort& u = m.deVport[2];
    // No point reached this viewport, so its area is the margin alone around the origin, -5 to 5.
    EXPECT_FALSE(u.mf);
    EXPECT_EQ(u.x1, -5);
    EXPECT_EQ(u.y2, 5);
    EXPECT_EQ(u.cx, 0);
    EXPECT_EQ(u.cy, 0);
    EXPECT_EQ(u.w, 10);
    EXPECT_EQ(u.h, 10);
    EXPECT_EQ(u.vx, 297);  // the group's offset
    // The overall viewport is left alone.
    EXPECT_EQ(m.deVport[0].w, 297);
    // The point given to viewport 0 is recorded, but x1 stays 1 where the margin would have made
    // it -4.
    EXPECT_EQ(m.deVport[0].x1, 1);
}

// Emptying the viewports used to leave their drawing-order entries behind,
// naming viewports that no longer exist.
TEST(SaveViewports, SetLgpAgainDropsTheOldViewportEntries) {
    TDXFmodel m;
    m.SetDXFVer(1, 1);
    Scales(m, 0.5, 4, 0.25);
    m.SetLgp(0, 0);
    // With one scale left the count falls from three to two, so an entry kept from the first call
    // would name index 2, past the end.
    Scales(m, 0.5, -1, 0);
    m.SetLgp(0, 0);
    EXPECT_EQ(m.deVportN(), 2);
    EXPECT_EQ(CountKind(m, kEntVPort), 2);
    for (const TDXF_EntNo& e : m.deNo) EXPECT_LT(e.no, m.deVportN());
}

TEST(SaveViewports, AddVPortRefusesBadValues) {
    TDXFmodel m;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(m.AddVPort(-1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1));
    EXPECT_FALSE(m.AddVPort(1, nan, 0, 0, 0, 0, 1, 1, 0, 0, 1));
    EXPECT_FALSE(m.AddVPort(1, 1, 0, 0, 0, 0, 1, 1, 0, 0, inf));
    // A refused viewport must leave both lists as they were, since an entry in deNo refers to
    // deVport by index.
    EXPECT_EQ(m.deVportN(), 0);
    EXPECT_EQ(m.deNoN(), 0);
    EXPECT_TRUE(m.AddVPort(2, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1));
    // The id follows the position in the list, not the first argument, which is 2 here.
    EXPECT_EQ(m.deVport[0].id, 1);
    EXPECT_EQ(m.deNo[0].tp, kEntVPort);
}

TEST(SaveViewports, ScaleWithoutAViewportNamesNone) {
    TDXFmodel m;
    m.SetDXFVer(1, 1);
    Scales(m, 0.5, 3, std::numeric_limits<double>::quiet_NaN());
    m.deLgp[5].sc = 1e308;  // its offset overflows for the groups after it
    m.deLgp[6].sc = 0.7;
    m.SetLgp(0, 0);
    // NaN equals nothing, itself included, so group 3 can't share a viewport with another group,
    // and none is made for it. Index 0 is what such a group falls back to.
    EXPECT_EQ(m.deLgp[3].n, 0);
    EXPECT_EQ(m.deLgp[5].n, 2);
    EXPECT_EQ(m.deLgp[6].n, 0);
    EXPECT_EQ(m.deVportN(), 3);
    // Whatever was refused, n must stay a valid index into deVport.
    for (const TDXF_LGroup& g : m.deLgp) EXPECT_LT(g.n, m.deVportN());
}
