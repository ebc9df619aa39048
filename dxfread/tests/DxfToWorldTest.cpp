// Records of other planes rewritten in world coordinates: each kind mirrored
// by (0,0,-1), tilted circles as ellipses, edge-on curves as chords within
// their budget, and nothing of the plan touched.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "dxfread/ConicArc.h"
#include "dxfread/ArbitraryAxis.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfModel.h"
#include "dxfread/DxfToWorld.h"

namespace {

using namespace LoadUnit;

constexpr double kPi = std::numbers::pi;
const T3DPoint kDown{0, 0, -1};

template <class T>
T& Put(TDXFEntityInfoField& e, std::vector<T> TDXFEntityInfoField::*list, int et, const T3DPoint& dir)
{
    (e.*list).emplace_back();
    e.eNo.push_back({et, static_cast<int>((e.*list).size()) - 1});
    (e.*list).back().at.pdir = dir;
    return (e.*list).back();
}

TEST(DxfToWorld, MirroredArcCircleAndEllipse)
{
    TDXFEntityInfoField e;
    auto& a = Put(e, &TDXFEntityInfoField::eArc, ekArc, kDown);
    a.pt = {10, 0, 2};
    a.ra = 3;
    a.sa = 0;
    a.ea = 90;
    auto& w = Put(e, &TDXFEntityInfoField::eArc, ekArc, kDown);
    w.sa = 300;
    w.ea = 20;
    auto& c = Put(e, &TDXFEntityInfoField::eCirc, ekCircle, {0, 0, -5});
    c.pt = {4, 5, 0};
    auto& l = Put(e, &TDXFEntityInfoField::eElli, ekEllipse, kDown);
    l.pt = {1, 1, 0};
    l.pa = {2, 0, 0};
    l.he = 0.5;
    l.sa = 0;
    l.ea = kPi / 2;
    EntitiesToWorld(e);
    ASSERT_EQ(e.eNo.size(), 4u);
    EXPECT_EQ(e.eArc[0].pt.x, -10);
    EXPECT_EQ(e.eArc[0].pt.z, -2);
    EXPECT_EQ(e.eArc[0].sa, 90);
    EXPECT_EQ(e.eArc[0].ea, 180);
    // 300..20 (80 degrees through 0) becomes 160..240.
    EXPECT_EQ(e.eArc[1].sa, 160);
    EXPECT_EQ(std::fmod(e.eArc[1].ea + 360, 360), 240);
    EXPECT_EQ(e.eCirc[0].pt.x, -4);
    EXPECT_EQ(e.eCirc[0].pt.y, 5);
    // The quarter from the major axis towards the minor one, which now lies
    // below it: parameters 3π/2 .. 2π of the plan's ellipse.
    EXPECT_EQ(e.eElli[0].pt.x, 1);
    EXPECT_DOUBLE_EQ(e.eElli[0].sa, 1.5 * kPi);
    EXPECT_DOUBLE_EQ(e.eElli[0].ea, 2 * kPi);
    for (const auto* at : {&e.eArc[0].at, &e.eCirc[0].at, &e.eElli[0].at}) EXPECT_EQ(at->pdir.z, 1);
}

TEST(DxfToWorld, MirroredTextsStayReadable)
{
    TDXFEntityInfoField e;
    auto& left = Put(e, &TDXFEntityInfoField::eDText, ekText, kDown);
    left.p1 = {10, 0, 0};
    left.ma = 30;
    auto& right = Put(e, &TDXFEntityInfoField::eDText, ekText, kDown);
    right.p2 = {10, 5, 0};
    right.f2 = 2;
    auto& fit = Put(e, &TDXFEntityInfoField::eDText, ekText, kDown);
    fit.p1 = {0, 0, 0};
    fit.p2 = {20, 0, 0};
    fit.f2 = 5;
    auto& top = Put(e, &TDXFEntityInfoField::eAText, ekAttrib, kDown);
    top.p2 = {3, 4, 0};
    top.f3 = 3;
    EntitiesToWorld(e);
    // Left becomes right, at the mirrored point, angle -30.
    EXPECT_EQ(e.eDText[0].f2, 2);
    EXPECT_EQ(e.eDText[0].p2.x, -10);
    EXPECT_EQ(e.eDText[0].ma, -30);
    EXPECT_EQ(e.eDText[1].f2, 0);
    EXPECT_EQ(e.eDText[1].p1.x, -10);
    EXPECT_EQ(e.eDText[1].p1.y, 5);
    // A fitted text runs from the image of its end to that of its start.
    EXPECT_EQ(e.eDText[2].p1.x, -20);
    EXPECT_EQ(e.eDText[2].p2.x, 0);
    EXPECT_EQ(e.eDText[2].f2, 5);
    EXPECT_EQ(e.eAText[0].f2, 2);
    EXPECT_EQ(e.eAText[0].p2.x, -3);
}

TEST(DxfToWorld, MirroredSolidsPolylinesAndInserts)
{
    TDXFEntityInfoField e;
    auto& s = Put(e, &TDXFEntityInfoField::eSolid, ekSolid, kDown);
    s.p1 = {1, 2, 3};
    s.p4 = {5, 6, 0};
    auto& p = Put(e, &TDXFEntityInfoField::eLPoly, ekLwPolyLine, kDown);
    p.vp = {{{1, 0}, 0, 0, 0.5}, {{2, 0}, 0, 0, 0}};
    p.pz = 4;
    auto& q = Put(e, &TDXFEntityInfoField::ePLine, ekPLine, kDown);
    q.vp.resize(2);
    q.vp[0].pv = {1, 1, 0};
    q.vp[0].ta = -1;
    auto& i = Put(e, &TDXFEntityInfoField::eInst, ekInsert, kDown);
    i.pt = {10, 0, 0};
    i.ia = 30;
    i.xd = 2;
    EntitiesToWorld(e);
    EXPECT_EQ(e.eSolid[0].p1.x, -1);
    EXPECT_EQ(e.eSolid[0].p1.z, -3);
    EXPECT_EQ(e.eSolid[0].p4.x, -5);
    EXPECT_EQ(e.eLPoly[0].vp[0].pv.x, -1);
    EXPECT_EQ(e.eLPoly[0].vp[0].ta, -0.5);
    EXPECT_EQ(e.eLPoly[0].vp.size(), 2u);
    EXPECT_EQ(e.ePLine[0].vp[0].pv.x, -1);
    EXPECT_EQ(e.ePLine[0].vp[0].ta, 1);
    EXPECT_EQ(e.eInst[0].pt.x, -10);
    EXPECT_EQ(e.eInst[0].ia, -30);
    EXPECT_EQ(e.eInst[0].sc.x, -1);
    EXPECT_EQ(e.eInst[0].sc.y, 1);
    EXPECT_EQ(e.eInst[0].xd, -2);
}

// A bulge of a tilted polyline becomes chords whose points, taken back into
// the object plane, lie on the bulge's own arc, on the side its sign says,
// with the segment's widths running on from point to point. A fitted
// POLYLINE keeps its vertices.
TEST(DxfToWorld, TiltedPolylineBulgesBecomeChordsOnTheirArc)
{
    const T3DPoint dir{0, -std::sin(kPi / 3), std::cos(kPi / 3)};
    const TOcsAxes a = ArbitraryAxes(dir);
    const double z = 3;  // elevation
    // Object-plane point of a plan point at elevation z: the 2 x 2 map
    // [Ax Ay] restricted to the plan has determinant Az.z.
    const auto toObject = [&](double wx, double wy) {
        const double px = wx - z * a.az.x;
        const double py = wy - z * a.az.y;
        const double det = a.ax.x * a.ay.y - a.ay.x * a.ax.y;
        return T2DPoint{(px * a.ay.y - a.ay.x * py) / det, (a.ax.x * py - px * a.ax.y) / det};
    };
    TDXFEntityInfoField e;
    auto& lw = Put(e, &TDXFEntityInfoField::eLPoly, ekLwPolyLine, dir);
    lw.vp = {{{0, 0}, 0, 1, 1}, {{2, 0}, 0, 0, 0}};  // a half circle below (1, 0), widths 0 to 1
    lw.vc = 2;
    lw.pz = z;
    auto& pl = Put(e, &TDXFEntityInfoField::ePLine, ekPLine, dir);
    pl.vp.resize(2);
    pl.vp[0].pv = {0, 0, 0};
    pl.vp[0].ta = -1;  // the half circle above
    pl.vp[0].we = 1;
    pl.vp[1].pv = {2, 0, 0};
    pl.pt = {0, 0, z};
    const auto vertices = pl.vp;
    auto& fit = Put(e, &TDXFEntityInfoField::ePLine, ekPLine, dir);
    fit.vp = vertices;
    fit.pf = 2;
    fit.pt = {0, 0, z};
    EntitiesToWorld(e);

    const std::size_t points = kConicChords / 2 + 1;
    struct TPoint {
        double x, y, ws, we;
    };
    const auto check = [&](const std::vector<TPoint>& v, double side) {
        ASSERT_EQ(v.size(), points);
        for (std::size_t k = 0; k < v.size(); ++k) {
            SCOPED_TRACE(k);
            const T2DPoint o = toObject(v[k].x, v[k].y);
            EXPECT_NEAR(std::hypot(o.x - 1, o.y), 1, 1e-12);
            EXPECT_GE(side * o.y, -1e-12);
            // The last point is the next vertex, with widths of its own.
            if (k + 2 < v.size()) {
                EXPECT_EQ(v[k].we, v[k + 1].ws);
            }
            if (k + 1 < v.size()) {
                EXPECT_NEAR(v[k].ws, static_cast<double>(k) / (points - 1), 1e-12);
            }
        }
        EXPECT_NEAR(toObject(v.back().x, v.back().y).x, 2, 1e-12);
        EXPECT_NEAR(v[points - 2].we, 1, 1e-12);
    };
    std::vector<TPoint> lwPoints, plPoints;
    for (const auto& v : e.eLPoly[0].vp) lwPoints.push_back({v.pv.x, v.pv.y, v.ws, v.we});
    for (const auto& v : e.ePLine[0].vp) plPoints.push_back({v.pv.x, v.pv.y, v.ws, v.we});
    check(lwPoints, -1);
    check(plPoints, 1);
    EXPECT_EQ(e.eLPoly[0].vc, static_cast<int>(points));  // the count follows the chords
    for (const auto& v : e.eLPoly[0].vp) EXPECT_EQ(v.ta, 0);
    EXPECT_EQ(e.eLPoly[0].pz, 0);
    EXPECT_EQ(e.ePLine[0].pt.z, 0);
    ASSERT_EQ(e.ePLine[1].vp.size(), 2u);
    EXPECT_EQ(e.ePLine[1].vp[0].ta, 0);
    EXPECT_NEAR(toObject(e.ePLine[1].vp[1].pv.x, e.ePLine[1].vp[1].pv.y).x, 2, 1e-12);
}

TEST(DxfToWorld, PlanRecordsAreUntouched)
{
    TDXFEntityInfoField e;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const T3DPoint d : {T3DPoint{0, 0, 1}, T3DPoint{0, 0, 3}, T3DPoint{0, 0, 0}, T3DPoint{nan, 0, -1}}) {
        auto& a = Put(e, &TDXFEntityInfoField::eArc, ekArc, d);
        a.pt = {10, 0, 0};
        a.sa = 0;
        a.ea = 90;
    }
    EntitiesToWorld(e);
    for (const auto& a : e.eArc) {
        EXPECT_EQ(a.pt.x, 10);
        EXPECT_EQ(a.sa, 0);
        EXPECT_EQ(a.ea, 90);
    }
    EXPECT_EQ(e.eNo.size(), 4u);
}

TEST(DxfToWorld, TiltedCircleBecomesAnEllipseInItsPlace)
{
    TDXFEntityInfoField e;
    Put(e, &TDXFEntityInfoField::eLine, ekLine, {0, 0, 1});
    const double c = std::cos(kPi / 3);
    auto& k = Put(e, &TDXFEntityInfoField::eCirc, ekCircle, {0, -std::sin(kPi / 3), c});
    k.pt = {0, 0, 0};
    k.ra = 4;
    Put(e, &TDXFEntityInfoField::eLine, ekLine, {0, 0, 1});
    EntitiesToWorld(e);
    ASSERT_EQ(e.eNo.size(), 3u);
    EXPECT_EQ(e.eNo[1].et, ekEllipse);
    ASSERT_EQ(e.eElli.size(), 1u);
    const auto& l = e.eElli[0];
    EXPECT_NEAR(std::hypot(l.pa.x, l.pa.y), 4, 1e-12);
    EXPECT_NEAR(l.he, c, 1e-12);
    EXPECT_EQ(l.pa.z, 0);
    EXPECT_EQ(l.at.pdir.z, 1);
    // The circle keeps its slot in its own array, unreferenced.
    EXPECT_EQ(e.eCirc.size(), 1u);
}

TEST(DxfToWorld, EdgeOnCurvesBecomeChordsWithinTheBudget)
{
    TDXFEntityInfoField e;
    for (int i = 0; i < 3; ++i) {
        auto& k = Put(e, &TDXFEntityInfoField::eCirc, ekCircle, {1, 0, 0});
        k.pt = {0, 0, 7};  // z of the object plane: world x 7
        k.ra = 2;
    }
    EntitiesToWorld(e, 2 * kConicChords);
    ASSERT_EQ(e.eNo.size(), 2u * kConicChords);
    for (const auto& t : e.eNo) EXPECT_EQ(t.et, ekLine);
    double lo = 1e9, hi = -1e9;
    for (const auto& l : e.eLine) {
        EXPECT_NEAR(l.p1.x, 7, 1e-12);
        lo = std::min(lo, l.p1.y);
        hi = std::max(hi, l.p1.y);
    }
    // Ax = Wz × (1,0,0) = (0,1,0): the circle spans y -2 .. 2.
    EXPECT_NEAR(lo, -2, 1e-12);
    EXPECT_NEAR(hi, 2, 1e-12);
}

TEST(DxfToWorld, HostileDirectionsGiveFiniteRecords)
{
    TDXFEntityInfoField e;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const T3DPoint dirs[] = {{0, 0, 0}, {nan, nan, nan}, {0, 0, -1e300}, {0, 0, -5}, {1.0 / 64, 0, 1},
                             {0.015624, 0, 1}, {1, 0, 1e-12}, {1e300, -1e300, 1e-300}};
    for (const T3DPoint& d : dirs) {
        auto& a = Put(e, &TDXFEntityInfoField::eArc, ekArc, d);
        a.pt = {1, 2, 3};
        a.ra = 5;
        a.sa = 10;
        a.ea = 200;
        auto& t = Put(e, &TDXFEntityInfoField::eDText, ekText, d);
        t.p1 = {1, 2, 0};
        auto& h = Put(e, &TDXFEntityInfoField::eHatch, ekHatch, d);
        h.bd.resize(1);
        h.bd[0].tp = 2;
        h.bd[0].pv = {{{0, 0}, 1}, {{4, 0}, 0}, {{4, 4}, 0}};
        auto& p = Put(e, &TDXFEntityInfoField::eLPoly, ekLwPolyLine, d);
        p.vp = {{{0, 0}, 0, 0, 1e300}, {{1, 0}, 0, 0, -0.4}, {{1, 1}, 0, 0, 0}};
        p.pf = 1;
    }
    EntitiesToWorld(e);
    auto finite = [](const T3DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    for (const auto& a : e.eArc) {
        if (std::isfinite(a.at.pdir.x)) {
            EXPECT_TRUE(finite(a.pt));
        }
    }
    for (const auto& l : e.eElli) EXPECT_TRUE(finite(l.pt) && finite(l.pa) && std::isfinite(l.he));
    for (const auto& l : e.eLine) EXPECT_TRUE(finite(l.p1) && finite(l.p2));
    for (const auto& t : e.eDText) EXPECT_TRUE(std::isfinite(t.ma));
    for (const auto& p : e.eLPoly) {
        for (const auto& v : p.vp) EXPECT_TRUE(std::isfinite(v.pv.x) && std::isfinite(v.pv.y));
    }
}

// A hatch of edges: a line, a counter-clockwise and a clockwise arc, an
// elliptic arc each way round, and a line.
TDXFEntHatchField EdgeHatch(const T3DPoint& dir)
{
    TDXFEntHatchField h;
    h.at.pdir = dir;
    h.pt = {0, 0, 2};
    TDXFEntHatchBoundaryField b;
    b.tp = 1;
    b.et = {1, 2, 2, 3, 3, 1};
    b.el = {{{0, 0}, {10, 0}}, {{10, 20}, {0, 0}}};
    b.ea = {{{10, 5}, 5, 270, 90, true}, {{10, 15}, 5, 90, 270, false}};
    b.ee = {{{10, 20}, {0, 3}, 0.5, 0, 90, true}, {{4, 8}, {2, 1}, 0.6, 30, 200, false}};
    h.bd.push_back(b);
    h.p = {{30, {1, 2}, {0.5, 3}, {2, -1}}};
    return h;
}

// The boundary polygon that the hatch explode makes of a hatch.
std::vector<T2DPoint> Outline(const TDXFEntHatchField& h)
{
    TDXFmodel m;
    m.HatchExplodePre(h, 1);
    return m.wBrd.empty() ? std::vector<T2DPoint>{} : m.wBrd[0].vp;
}

TEST(DxfToWorld, HatchOutlinesAreTheImagesOfTheirOwn)
{
    for (const T3DPoint dir : {kDown, T3DPoint{0, -1, 1}, T3DPoint{0.3, -0.8, 0.4}}) {
        SCOPED_TRACE(std::to_string(dir.x) + "," + std::to_string(dir.y) + "," + std::to_string(dir.z));
        const TOcsAxes a = ArbitraryAxes(dir);
        TDXFEntityInfoField e;
        e.eHatch.push_back(EdgeHatch(dir));
        e.eNo.push_back({ekHatch, 0});
        const std::vector<T2DPoint> before = Outline(e.eHatch[0]);
        EntitiesToWorld(e);
        const std::vector<T2DPoint> after = Outline(e.eHatch[0]);
        ASSERT_GT(before.size(), 10u);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const T3DPoint w = a.ToWorld(before[i].x, before[i].y, 2);
            EXPECT_NEAR(after[i].x, w.x, 1e-9) << i;
            EXPECT_NEAR(after[i].y, w.y, 1e-9) << i;
        }
        // The pattern line through the image of its origin, along the image
        // of its direction, its offsets and dashes the images of its own.
        const auto& p = e.eHatch[0].p[0];
        const T3DPoint o = a.ToWorld(1, 2, 2);
        EXPECT_NEAR(p.op.x, o.x, 1e-12);
        EXPECT_NEAR(p.op.y, o.y, 1e-12);
        const T2DPoint d = a.PlanOf(std::cos(kPi / 6), std::sin(kPi / 6));
        EXPECT_NEAR(std::cos(p.an * kPi / 180) * std::hypot(d.x, d.y), d.x, 1e-12);
        EXPECT_NEAR(std::sin(p.an * kPi / 180) * std::hypot(d.x, d.y), d.y, 1e-12);
        EXPECT_NEAR(p.d[0], 2 * std::hypot(d.x, d.y), 1e-12);
    }
}

TEST(DxfToWorld, TiltedInsertInThePlanView)
{
    TDXFEntInsertField x;
    x.at.pdir = {0, -1, 1};
    x.pt = {0, 0, 5};
    x.ia = 0;
    x.sc = {2, 3, 1};
    const double r = std::sqrt(0.5);
    const TDXFEntInsertField p = InsertInPlan(x);
    EXPECT_NEAR(p.pt.y, -5 * r, 1e-12);
    EXPECT_NEAR(p.ia, 0, 1e-12);
    EXPECT_NEAR(p.sc.x, 2, 1e-12);
    EXPECT_NEAR(p.sc.y, 3 * r, 1e-12);
    // A mirrored one is exact: angle -a, x scale -sx.
    x.at.pdir = kDown;
    x.pt = {10, 0, 0};
    x.ia = 30;
    const TDXFEntInsertField m = InsertInPlan(x);
    EXPECT_EQ(m.pt.x, -10);
    EXPECT_EQ(m.ia, -30);
    EXPECT_EQ(m.sc.x, -2);
    EXPECT_EQ(m.sc.y, 3);
}

}  // namespace
