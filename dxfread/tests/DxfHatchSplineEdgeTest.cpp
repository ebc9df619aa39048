#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dxfread/tests/DxfHatchSupport.h"

using namespace hatchtest;
using LoadUnit::TDXFEntHatchBoundaryLineField;
using LoadUnit::TDXFEntHatchBoundarySplineField;

namespace {

// A spline edge from (0, 0) over the control points to (8, 0), closed by a
// line back; counts larger than the lists are honoured only as far as the
// lists go.
TDXFEntHatchBoundaryField SplineLoop(int extraCount) {
    TDXFEntHatchBoundaryField b;
    b.et = {4, 1};
    TDXFEntHatchBoundarySplineField s;
    s.dm = 3;
    s.nt = {0, 0, 0, 0, 1, 1, 1, 1};
    s.nn = 8 + extraCount;
    s.cp = {T2DPoint{0, 0}, T2DPoint{2, 6}, T2DPoint{6, 6}, T2DPoint{8, 0}};
    s.wt = {1, 1, 1, 1};
    s.cn = 4 + extraCount;
    b.es.push_back(s);
    b.el.push_back(TDXFEntHatchBoundaryLineField{T2DPoint{8, 0}, T2DPoint{0, 0}});
    return b;
}

TEST(DxfHatchSplineEdge, SplineEdgePointsFollowTheCurveAndFill) {
    StillModel s;
    const auto h = Solid({SplineLoop(0)});
    s.m.HatchExplodePre(h, 0.1);
    const auto& v = s.m.wBrd.at(0).vp;
    ASSERT_GT(v.size(), 5u);
    EXPECT_NEAR(v.front().x, 0, 1e-9);
    EXPECT_NEAR(v.front().y, 0, 1e-9);
    // The cubic with these control points peaks at y = 4.5 over x = 4.
    double top = 0;
    for (const auto& p : v) top = std::max(top, p.y);
    EXPECT_NEAR(top, 4.5, 0.05);
    EXPECT_TRUE(s.m.wTxLine.empty());  // the spline's own lines are gone
    s.m.HatchExplode(h, 0.1, 100000);
    // The area between the cubic and its chord.
    EXPECT_NEAR(TotalStripLength(s.m) * 0.1, 25.2, Perimeter(v) * 0.1);
    EXPECT_TRUE(WithinExtents(s.m));
    s.m.HatchExplodePost();
}

TEST(DxfHatchSplineEdge, CountsBeyondTheListsReadOnlyWhatTheListsHold) {
    StillModel a;
    a.m.HatchExplodePre(Hatch({SplineLoop(0)}), 0.1);
    StillModel b;
    b.m.HatchExplodePre(Hatch({SplineLoop(5)}), 0.1);
    const auto& va = a.m.wBrd.at(0).vp;
    const auto& vb = b.m.wBrd.at(0).vp;
    ASSERT_EQ(va.size(), vb.size());
    for (std::size_t k = 0; k < va.size(); ++k) {
        EXPECT_EQ(va[k].x, vb[k].x);
        EXPECT_EQ(va[k].y, vb[k].y);
    }
}

// An edge with unclamped knots runs over its knot range, as a SPLINE does:
// the uniform cubic from (P0 + 4 P1 + P2) / 6 to (P3 + 4 P4 + P5) / 6.
TEST(DxfHatchSplineEdge, AnUnclampedEdgeRunsOverItsKnotRange) {
    TDXFEntHatchBoundaryField b;
    b.et = {4, 1};
    TDXFEntHatchBoundarySplineField s;
    s.dm = 3;
    s.nt = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.nn = 10;
    s.cp = {T2DPoint{0, 0}, T2DPoint{0, 60}, T2DPoint{60, 60}, T2DPoint{60, 0}, T2DPoint{120, 0}, T2DPoint{120, 60}};
    s.wt = std::vector<double>(6, 1.0);
    s.cn = 6;
    b.es.push_back(s);
    b.el.push_back(TDXFEntHatchBoundaryLineField{T2DPoint{110, 10}, T2DPoint{10, 50}});
    StillModel m;
    m.m.HatchExplodePre(Hatch({b}), 0.1);
    const auto& v = m.m.wBrd.at(0).vp;
    ASSERT_GT(v.size(), 3u);
    EXPECT_NEAR(v.front().x, 10, 1e-9);
    EXPECT_NEAR(v.front().y, 50, 1e-9);
    for (const auto& p : v) {
        EXPECT_TRUE(p.x >= 10 - 1e-9 && p.x <= 110 + 1e-9) << p.x;
    }
    m.m.HatchExplodePost();
}

// Whatever the spline explode makes of it, a spline edge never leaves
// lines behind for the fill to find.
TEST(DxfHatchSplineEdge, SplineLinesDoNotReachTheFill) {
    StillModel s;
    s.m.HatchExplodePre(Hatch({SplineLoop(0), Square(20, 20, 30, 30)}), 0.1);
    EXPECT_TRUE(s.m.wTxLine.empty());
    EXPECT_EQ(s.m.wBrd.size(), 2u);
}

}  // namespace
