/*
 * Calls the explode steps of TDXFmodel directly with hand-picked numbers. The line, arc and solid
 * calls append to the model's work lists, so a list's size after a run of good and bad calls shows
 * how many were kept, and its first entry shows where the arguments went. PolylineFCurve needs no
 * model: it turns two vertices and a bulge into centre, radius, start angle and sweep, with angles
 * in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "dxfread/DxfModel.h"
#include "dxfread/tests/DxfExplodeSupport.h"

using LoadUnit::TDXFmodel;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(DxfExplodeItems, LineCarriesItsAttributesAndSkipsPointsAndNonFinite) {
    TDXFmodel m;
    m.ExplodeSubL(5, 250, true, 0x123456u, u"DASHED", 1, 2, 3, 4);
    m.ExplodeSubL(1, 0, false, 0, u"", 1, 2, 1 + 1e-13, 2 - 1e-13);  // the same point
    // The gap of about 1e-13 above is dropped and this one of 2e-12 is kept, so the tolerance lies
    // between them.
    m.ExplodeSubL(1, 0, false, 0, u"", 1, 2, 1 + 2e-12, 2);             // not quite
    m.ExplodeSubL(1, 0, false, 0, u"", kNaN, 2, 3, 4);
    m.ExplodeSubL(1, 0, false, 0, u"", 1, 2, kInf, 4);
    ASSERT_EQ(m.wTxLine.size(), 2u);
    const auto& l = m.wTxLine[0];
    EXPECT_EQ(l.co, 5);
    EXPECT_EQ(l.wd, 250);
    EXPECT_TRUE(l.fcolf);
    EXPECT_EQ(l.fcol, 0x123456u);
    EXPECT_EQ(l.lt, u"DASHED");
    EXPECT_EQ(l.p1.x, 1);
    EXPECT_EQ(l.p1.y, 2);
    EXPECT_EQ(l.p2.x, 3);
    EXPECT_EQ(l.p2.y, 4);
    EXPECT_EQ(l.p1.z, 0);
    EXPECT_EQ(l.p2.z, 0);
}

TEST(DxfExplodeItems, ArcNeedsARadiusAndFiniteNumbers) {
    TDXFmodel m;
    // The sweep is signed: 30 with -45 ends at -15, and -45 is stored as given.
    m.ExplodeSubA(3, 7, false, 0, u"CENTER", 1, 2, 5, 30, -45);
    // A radius this small is refused like a negative one, so only the first arc is expected to
    // remain.
    m.ExplodeSubA(3, 7, false, 0, u"", 1, 2, 1e-12, 0, 90);
    m.ExplodeSubA(3, 7, false, 0, u"", 1, 2, -1, 0, 90);
    m.ExplodeSubA(3, 7, false, 0, u"", 1, 2, kNaN, 0, 90);
    m.ExplodeSubA(3, 7, false, 0, u"", 1, 2, 1, kInf, 90);
    m.ExplodeSubA(3, 7, false, 0, u"", 1, 2, 1, 0, kNaN);
    ASSERT_EQ(m.wTxArc.size(), 1u);
    const auto& a = m.wTxArc[0];
    EXPECT_EQ(a.co, 3);
    EXPECT_EQ(a.wd, 7);
    EXPECT_EQ(a.lt, u"CENTER");
    EXPECT_EQ(a.pt.x, 1);
    EXPECT_EQ(a.pt.y, 2);
    EXPECT_EQ(a.ra, 5);
    EXPECT_EQ(a.sa, 30);
    EXPECT_EQ(a.da, -45);
}

TEST(DxfExplodeItems, SolidKeepsItsCornersInOrder) {
    TDXFmodel m;
    m.ExplodeSubS(2, 0, 1, true, 7u, 0, 0, 1, 0, 1, 1, 0, 1);
    m.ExplodeSubS(2, 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, 0);  // degenerate, still a solid
    // One NaN coordinate drops the whole solid.
    m.ExplodeSubS(2, 0, 0, false, 0, 0, 0, 1, kNaN, 0, 0, 0, 0);
    ASSERT_EQ(m.wTxSld.size(), 2u);
    const auto& s = m.wTxSld[0];
    EXPECT_EQ(s.co, 2);
    EXPECT_EQ(s.tp, 1);
    EXPECT_TRUE(s.fcolf);
    EXPECT_EQ(s.fcol, 7u);
    EXPECT_EQ(s.pa[1].x, 1);
    EXPECT_EQ(s.pa[2].y, 1);
    EXPECT_EQ(s.pa[3].x, 0);
    EXPECT_EQ(s.pa[3].y, 1);
    // The area is 1 only if the corners run round the outline; with the last two swapped, the
    // crossed shape would sum to 0.
    EXPECT_DOUBLE_EQ(explodetest::SolidArea(s), 1.0);
}

TEST(DxfExplodeItems, BulgeOfOneIsAHalfCircle) {
    double x = 0, y = 0, r = 0, s = 0, d = 0;
    // The chord is 2 and the sweep 4 atan(1) = 180 degrees, so the centre is the midpoint (1, 0)
    // and the start vertex lies at 180 degrees from it.
    TDXFmodel::PolylineFCurve(0, 0, 2, 0, 1, x, y, r, s, d);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_NEAR(r, 1, 1e-12);
    EXPECT_NEAR(s, 180, 1e-9);
    EXPECT_NEAR(d, 180, 1e-9);
    TDXFmodel::PolylineFCurve(0, 0, 2, 0, -1, x, y, r, s, d);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_NEAR(r, 1, 1e-12);
    EXPECT_NEAR(d, -180, 1e-9);
}

// Checked against the closed forms: radius chord (1 + b^2) / (4 |b|), sweep
// 4 atan(b), and the arc's ends on the segment's vertices.
TEST(DxfExplodeItems, BulgeArcsMatchTheClosedForms) {
    struct Case {
        double x0, y0, x1, y1, b;
    };
    const Case cases[] = {
        {0, 0, 2, 0, 0.5},     {0, 0, 2, 0, -0.5},   {3, -1, -2, 4, 0.25}, {3, -1, -2, 4, -2.5},
        {10, 10, 10, 20, 1e-6}, {-5, 2, 7, 2.5, 3.7}, {1, 1, 0, 0, -0.9},   {0, 0, 0, -1, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b);
        double x = 0, y = 0, r = 0, s = 0, d = 0;
        TDXFmodel::PolylineFCurve(c.x0, c.y0, c.x1, c.y1, c.b, x, y, r, s, d);
        const double chord = explodetest::Distance(c.x0, c.y0, c.x1, c.y1);
        // A flat bulge gives a huge radius, about 2.5e6 for chord 10 and bulge 1e-6, so the
        // tolerance grows with it.
        const double scale = std::max(1.0, r);
        EXPECT_NEAR(r, chord * (1 + c.b * c.b) / (4 * std::fabs(c.b)), 1e-9 * scale);
        EXPECT_NEAR(d, 4 * std::atan(c.b) * 180 / std::numbers::pi, 1e-7);
        EXPECT_GE(s, 0);
        EXPECT_LT(s, 360);
        EXPECT_NEAR(x + r * std::cos(explodetest::Rad(s)), c.x0, 1e-9 * scale);
        EXPECT_NEAR(y + r * std::sin(explodetest::Rad(s)), c.y0, 1e-9 * scale);
        EXPECT_NEAR(x + r * std::cos(explodetest::Rad(s + d)), c.x1, 1e-9 * scale);
        EXPECT_NEAR(y + r * std::sin(explodetest::Rad(s + d)), c.y1, 1e-9 * scale);
    }
}

TEST(DxfExplodeItems, HugeBulgesGiveFiniteArcs) {
    // The square of each of these overflows a double, though the radius itself, near |b| / 4 for
    // this chord of 1, still fits.
    for (const double b : {1e308, -1e308, 1e300}) {
        SCOPED_TRACE(b);
        double x = 0, y = 0, r = 0, s = 0, d = 0;
        TDXFmodel::PolylineFCurve(0, 0, 1, 0, b, x, y, r, s, d);
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(r) && std::isfinite(s) &&
                    std::isfinite(d));
        EXPECT_GT(std::fabs(d), 359);  // nearly the whole circle, turning as the bulge does
        // The product can overflow to infinity, yet its sign still tells that both turn the same
        // way.
        EXPECT_GT(d * b, 0);
    }
}

}  // namespace
