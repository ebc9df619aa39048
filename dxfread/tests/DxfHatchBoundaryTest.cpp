#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "dxfread/tests/DxfHatchSupport.h"

using namespace hatchtest;
using LoadUnit::TDXFEntHatchBoundaryArcField;
using LoadUnit::TDXFEntHatchBoundaryElliArcField;
using LoadUnit::TDXFEntHatchBoundaryLineField;

namespace {

constexpr double kPi = std::numbers::pi;

TDXFEntHatchBoundaryField ArcPath(double cx, double cy, double r, double sa, double ea, bool ccw) {
    TDXFEntHatchBoundaryField b;
    b.et = {2};
    b.ea.push_back(TDXFEntHatchBoundaryArcField{T2DPoint{cx, cy}, r, sa, ea, ccw});
    return b;
}

TEST(DxfHatchBoundary, BulgedPolylinePathAddsTwentyFourPointsPerArcAndCloses) {
    TDXFmodel m;
    // Two half circles of radius 1 about (1, 0).
    m.HatchExplodePre(Hatch({Poly({{0, 0, 1}, {2, 0, 1}})}), 0.1);
    ASSERT_EQ(m.wBrd.size(), 1u);
    const auto& v = m.wBrd[0].vp;
    ASSERT_EQ(v.size(), 49u);
    for (const auto& p : v) EXPECT_NEAR(std::hypot(p.x - 1, p.y), 1, 1e-12);
    EXPECT_NEAR(v.front().x, v.back().x, 1e-12);
    EXPECT_NEAR(v.front().y, v.back().y, 1e-12);
    // A straight path gets its first point again, a repeated point is left out.
    m.HatchExplodePre(Hatch({Poly({{0, 0}, {4, 0}, {4, 0}, {4, 3}})}), 0.1);
    EXPECT_EQ(m.wBrd[0].vp.size(), 4u);
    EXPECT_EQ(m.wBrd[0].vp[3].x, 0);
    // No vertices, no points.
    m.HatchExplodePre(Hatch({Poly({})}), 0.1);
    EXPECT_TRUE(m.wBrd[0].vp.empty());
}

TEST(DxfHatchBoundary, ArcEdgesSweepAWholeTurnOrTheirOwnWay) {
    TDXFmodel m;
    // A circle from 0 to 360 (stored as 0 and 0): 25 points, the last the first.
    m.HatchExplodePre(Hatch({ArcPath(5, 5, 2, 0, 0, true)}), 0.1);
    auto v = m.wBrd[0].vp;
    ASSERT_EQ(v.size(), 25u);
    EXPECT_NEAR(v.back().x, v.front().x, 1e-12);
    EXPECT_NEAR(v.back().y, v.front().y, 1e-12);
    // 0 to 90 counter-clockwise ends at (5, 7); clockwise (negated sweep)
    // from 0 by -90 ends at (5, 3).
    m.HatchExplodePre(Hatch({ArcPath(5, 5, 2, 0, 90, true)}), 0.1);
    v = m.wBrd[0].vp;
    ASSERT_EQ(v.size(), 25u);
    EXPECT_NEAR(v.back().x, 5, 1e-12);
    EXPECT_NEAR(v.back().y, 7, 1e-12);
    m.HatchExplodePre(Hatch({ArcPath(5, 5, 2, 0, 90, false)}), 0.1);
    v = m.wBrd[0].vp;
    EXPECT_NEAR(v.back().x, 5, 1e-12);
    EXPECT_NEAR(v.back().y, 3, 1e-12);
    // A clockwise edge holds its angles mirrored: stored 90 to 225, it runs
    // from -90 clockwise to -225, where the edges before and after it meet it.
    m.HatchExplodePre(Hatch({ArcPath(5, 5, 2, 90, 225, false)}), 0.1);
    v = m.wBrd[0].vp;
    ASSERT_EQ(v.size(), 25u);
    EXPECT_NEAR(v.front().x, 5, 1e-12);
    EXPECT_NEAR(v.front().y, 3, 1e-12);
    EXPECT_NEAR(v.back().x, 5 + 2 * std::cos(135 * kPi / 180), 1e-12);
    EXPECT_NEAR(v.back().y, 5 + 2 * std::sin(135 * kPi / 180), 1e-12);
    EXPECT_NEAR(v[12].x, 5 + 2 * std::cos(-157.5 * kPi / 180), 1e-12);  // through the left, not the right
    // 270 to 0 goes counter-clockwise over 90 degrees.
    m.HatchExplodePre(Hatch({ArcPath(0, 0, 1, 270, 0, true)}), 0.1);
    v = m.wBrd[0].vp;
    EXPECT_NEAR(v[12].x, std::cos(-kPi / 4), 1e-12);
    EXPECT_NEAR(v[12].y, std::sin(-kPi / 4), 1e-12);
}

TEST(DxfHatchBoundary, EllipseEdgePointsLieOnTheEllipse) {
    TDXFmodel m;
    TDXFEntHatchBoundaryField b;
    b.et = {3};
    const double tilt = 0.5;
    const double a = 6;
    const double ratio = 0.4;
    b.ee.push_back(TDXFEntHatchBoundaryElliArcField{T2DPoint{3, -2}, T2DPoint{a * std::cos(tilt), a * std::sin(tilt)},
                                                   ratio, 30, 300, true});
    m.HatchExplodePre(Hatch({b}), 0.1);
    const auto& v = m.wBrd[0].vp;
    ASSERT_EQ(v.size(), 25u);
    for (const auto& p : v) {
        const double dx = p.x - 3;
        const double dy = p.y + 2;
        const double u = dx * std::cos(tilt) + dy * std::sin(tilt);
        const double w = -dx * std::sin(tilt) + dy * std::cos(tilt);
        EXPECT_NEAR(u * u / (a * a) + w * w / (a * a * ratio * ratio), 1, 1e-9);
    }
    EXPECT_NEAR(v[0].x, 3 + a * std::cos(tilt) * std::cos(kPi / 6) - a * ratio * std::sin(tilt) * std::sin(kPi / 6),
                1e-9);
}

// A pie slice from parameter 30 to 120 degrees, its curved edge an arc or an
// elliptic arc drawn either way round. A clockwise edge holds its angles
// negated (from 240 to 330 for the same curve): both ways fill the sector
// a * b * (t1 - t0) / 2, with the same strips.
TEST(DxfHatchBoundary, ClockwiseArcAndEllipseEdgesFillTheirCounterClockwiseSector) {
    const double a = 5;
    auto at = [&](double he, double deg) {
        const double t = deg * kPi / 180;
        return T2DPoint{a * std::cos(t), a * he * std::sin(t)};
    };
    auto pie = [&](bool ellipse, bool ccw) {
        const double he = ellipse ? 0.6 : 1;
        const T2DPoint first = at(he, ccw ? 30 : 120);
        const T2DPoint last = at(he, ccw ? 120 : 30);
        TDXFEntHatchBoundaryField b;
        b.tp = 1;
        b.et = {1, ellipse ? 3 : 2, 1};
        b.el = {{{0, 0}, first}, {last, {0, 0}}};
        const double sa = ccw ? 30 : 240;
        const double ea = ccw ? 120 : 330;
        if (ellipse) {
            b.ee.push_back(TDXFEntHatchBoundaryElliArcField{T2DPoint{0, 0}, T2DPoint{a, 0}, he, sa, ea, ccw});
        } else {
            b.ea.push_back(TDXFEntHatchBoundaryArcField{T2DPoint{0, 0}, a, sa, ea, ccw});
        }
        return b;
    };
    for (const bool ellipse : {false, true}) {
        SCOPED_TRACE(ellipse ? "ellipse" : "arc");
        const double sector = a * a * (ellipse ? 0.6 : 1) * (kPi / 2) / 2;
        std::vector<double> strips[2];
        for (const bool ccw : {true, false}) {
            SCOPED_TRACE(ccw ? "counter-clockwise" : "clockwise");
            StillModel s;
            s.m.HatchExplodePre(Solid({pie(ellipse, ccw)}), 0.25);
            ASSERT_EQ(s.m.wBrd.size(), 1u);
            EXPECT_NEAR(Area(s.m.wBrd[0].vp), sector, 0.01 * sector);
            EXPECT_GE(s.m.wBrdy1, -1e-9);  // nothing below the centre
            s.m.HatchExplode(Solid({pie(ellipse, ccw)}), 0.25, 100000);
            s.m.HatchExplodePost();
            for (const auto& st : s.m.wTxSld) strips[ccw ? 0 : 1].push_back(Len(st));
        }
        ASSERT_EQ(strips[0].size(), strips[1].size());
        for (std::size_t i = 0; i < strips[0].size(); ++i) EXPECT_NEAR(strips[0][i], strips[1][i], 1e-9) << i;
    }
}

TEST(DxfHatchBoundary, EdgesTakeTheirRecordsInOrderAndMissingOnesAddNothing) {
    TDXFmodel m;
    TDXFEntHatchBoundaryField b;
    // line, arc, line, line (the last line has no record), spline (no record), type 9
    b.et = {1, 2, 1, 1, 4, 9};
    b.el.push_back(TDXFEntHatchBoundaryLineField{T2DPoint{0, 0}, T2DPoint{4, 0}});
    b.el.push_back(TDXFEntHatchBoundaryLineField{T2DPoint{4, 4}, T2DPoint{0, 0}});
    b.ea.push_back(TDXFEntHatchBoundaryArcField{T2DPoint{4, 2}, 2, 270, 90, true});
    m.HatchExplodePre(Hatch({b}), 0.1);
    const auto& v = m.wBrd[0].vp;
    // (0,0), (4,0) shared with the arc's start, 24 more arc points ending at
    // (4, 4), which the second line's start repeats, then (0, 0).
    ASSERT_EQ(v.size(), 27u);
    EXPECT_NEAR(v[25].x, 4, 1e-12);
    EXPECT_NEAR(v[25].y, 4, 1e-12);
    EXPECT_EQ(v[26].x, 0);
    EXPECT_EQ(v[26].y, 0);
}

TEST(DxfHatchBoundary, NestingDepthTextBoxesAndExtents) {
    TDXFmodel m;
    m.HatchExplodePre(Hatch({Square(0, 0, 10, 10), Square(2, 2, 8, 8), Square(4, 4, 6, 6, 2 | 8),
                             Square(20, 0, 30, 5), Square(25, 1, 35, 4)}),
                      0.1);
    ASSERT_EQ(m.wBrd.size(), 5u);
    EXPECT_EQ(m.wBrd[0].ic, 0);
    EXPECT_EQ(m.wBrd[1].ic, 1);
    EXPECT_EQ(m.wBrd[2].ic, 2);
    EXPECT_TRUE(m.wBrd[2].mbf);
    EXPECT_FALSE(m.wBrd[1].mbf);
    // Overlapping paths that do not contain each other.
    EXPECT_EQ(m.wBrd[3].ic, 0);
    EXPECT_EQ(m.wBrd[4].ic, 0);
    EXPECT_EQ(m.wBrdx1, 0);
    EXPECT_EQ(m.wBrdy1, 0);
    EXPECT_EQ(m.wBrdx2, 35);
    EXPECT_EQ(m.wBrdy2, 10);
    EXPECT_EQ(m.wBrdcx, 17.5);
    EXPECT_EQ(m.wBrdcy, 5);
    // A hatch without any point keeps the extents; Post frees the paths
    // and keeps them too.
    m.HatchExplodePre(Hatch({Poly({})}), 0.1);
    EXPECT_EQ(m.wBrdx2, 35);
    m.HatchExplodePost();
    EXPECT_TRUE(m.wBrd.empty());
    EXPECT_EQ(m.wBrdcx, 17.5);
}

TEST(DxfHatchBoundary, PreEmptiesTheWorkLinesAndSolids) {
    TDXFmodel m;
    m.ExplodeSubL(1, 1, false, 0, u"", 0, 0, 1, 1);
    m.ExplodeSubS(1, 1, 0, false, 0, 0, 0, 1, 1, 1, 1, 1, 1);
    m.HatchExplodePre(Hatch({Square(0, 0, 1, 1)}), 0.1);
    EXPECT_TRUE(m.wTxLine.empty());
    EXPECT_TRUE(m.wTxSld.empty());
}

TEST(DxfHatchBoundary, NonFiniteOrOverflowingBoundariesHaveNoPoints) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& h : {Hatch({Square(0, 0, 10, 10), Poly({{0, 0}, {nan, 1}, {2, 2}})}),
                          Hatch({Poly({{0, 0, nan}, {2, 0}})}),
                          Hatch({Poly({{0, 0}, {inf, 0}, {2, 2}})}),
                          Hatch({Square(-1e307, -1e307, 1e307, 1e307)})}) {
        TDXFmodel m;
        m.HatchExplodePre(Hatch({Square(0, 0, 1, 1)}), 0.1);
        m.HatchExplodePre(h, 0.1);
        for (const auto& b : m.wBrd) EXPECT_TRUE(b.vp.empty());
        EXPECT_EQ(m.wBrdx2, 1);  // the previous hatch's extents
    }
}

}  // namespace
