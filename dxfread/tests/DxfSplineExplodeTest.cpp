#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "dxfread/DxfModel.h"
#include "dxfread/tests/DxfExplodeSupport.h"

using LoadUnit::TDXFEntSplineField;
using LoadUnit::TDXFmodel;

namespace {

struct P {
    double x, y;
};

// A spline record as the reader leaves it: every list one entry longer than
// its count, with all entries arrived.
TDXFEntSplineField Spline(int dm, const std::vector<P>& cp, const std::vector<double>& knots,
                          const std::vector<double>& w = {}, int flags = 0) {
    TDXFEntSplineField e;
    e.pf = flags;
    e.dm = dm;
    e.cn = e.cc = static_cast<int>(cp.size());
    e.wc = static_cast<int>(w.size());
    e.nn = e.nc = static_cast<int>(knots.size());
    for (const auto& p : cp) e.cp.push_back(T3DPoint{p.x, p.y, 0});
    e.cp.emplace_back();
    e.wt.assign(cp.size() + 1, 1.0);
    e.wt.back() = 0;
    for (std::size_t i = 0; i < w.size(); ++i) e.wt[i] = w[i];
    e.nt = knots;
    e.nt.push_back(0);
    return e;
}

// The polyline the work lines make, in order.
std::vector<P> Path(const TDXFmodel& m) {
    std::vector<P> v;
    if (m.wTxLine.empty()) return v;
    v.push_back(P{m.wTxLine[0].p1.x, m.wTxLine[0].p1.y});
    for (const auto& l : m.wTxLine) {
        EXPECT_NEAR(l.p1.x, v.back().x, 1e-12);
        EXPECT_NEAR(l.p1.y, v.back().y, 1e-12);
        v.push_back(P{l.p2.x, l.p2.y});
    }
    return v;
}

// The rational B-spline by the defining recursion of its basis, written
// independently of the explode.
double N(int i, int p, double t, const std::vector<double>& k, bool last) {
    if (p == 0) {
        if (k[i] <= t && t < k[i + 1]) return 1;
        return last && t == k[i + 1] && k[i] < k[i + 1] ? 1 : 0;
    }
    double v = 0;
    if (k[i + p] != k[i]) v += (t - k[i]) / (k[i + p] - k[i]) * N(i, p - 1, t, k, last);
    if (k[i + p + 1] != k[i + 1]) v += (k[i + p + 1] - t) / (k[i + p + 1] - k[i + 1]) * N(i + 1, p - 1, t, k, last);
    return v;
}

P Eval(int p, const std::vector<P>& cp, const std::vector<double>& w, const std::vector<double>& k, double t,
       bool last) {
    double sx = 0, sy = 0, sw = 0;
    for (std::size_t i = 0; i < cp.size(); ++i) {
        const double b = N(static_cast<int>(i), p, t, k, last) * (w.empty() ? 1 : w[i]);
        sx += b * cp[i].x;
        sy += b * cp[i].y;
        sw += b;
    }
    return P{sx / sw, sy / sw};
}

// The samples at crvlin steps in every non-empty span of [t_p, t_n].
std::vector<P> Samples(int p, const std::vector<P>& cp, const std::vector<double>& w, const std::vector<double>& k,
                       int div) {
    std::vector<P> v;
    const int n = static_cast<int>(cp.size());
    int lastSpan = p;
    for (int s = p; s < n; ++s) {
        if (k[s + 1] > k[s]) lastSpan = s;
    }
    for (int s = p; s < n; ++s) {
        if (!(k[s + 1] > k[s])) continue;
        for (int i = v.empty() ? 0 : 1; i <= div; ++i) {
            const double t = i == div ? k[s + 1] : k[s] + (k[s + 1] - k[s]) * i / div;
            v.push_back(Eval(p, cp, w, k, t, s == lastSpan && i == div));
        }
    }
    return v;
}

void ExpectPath(const std::vector<P>& got, const std::vector<P>& want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tol) << i;
        EXPECT_NEAR(got[i].y, want[i].y, tol) << i;
    }
}

TEST(SplineExplode, AClampedCubicIsItsBernsteinForm) {
    TDXFmodel m;
    m.crvlin = 8;
    const std::vector<P> cp{{0, 0}, {1, 3}, {4, 3}, {5, -1}};
    m.SplineExplode(Spline(3, cp, {0, 0, 0, 0, 1, 1, 1, 1}));
    ASSERT_EQ(m.wTxLine.size(), 8u);
    const auto path = Path(m);
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0, s = 1 - t;
        const double b0 = s * s * s, b1 = 3 * t * s * s, b2 = 3 * t * t * s, b3 = t * t * t;
        EXPECT_NEAR(path[i].x, b0 * cp[0].x + b1 * cp[1].x + b2 * cp[2].x + b3 * cp[3].x, 1e-12);
        EXPECT_NEAR(path[i].y, b0 * cp[0].y + b1 * cp[1].y + b2 * cp[2].y + b3 * cp[3].y, 1e-12);
    }
}

TEST(SplineExplode, RationalCirclesStayOnTheCircle) {
    const double r = std::sqrt(0.5);
    TDXFmodel m;
    m.crvlin = 16;
    // A quarter circle of three control points, evaluated as degree 2.
    m.SplineExplode(Spline(2, {{1, 0}, {1, 1}, {0, 1}}, {0, 0, 0, 1, 1, 1}, {1, r, 1}));
    auto path = Path(m);
    ASSERT_EQ(path.size(), 17u);
    for (const auto& p : path) EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-9);
    EXPECT_NEAR(path.front().x, 1, 1e-12);
    EXPECT_NEAR(path.back().y, 1, 1e-12);
    // A full circle of nine control points of degree 2.
    const std::vector<P> cp{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    m.SplineExplode(Spline(2, cp, {0, 0, 0, .25, .25, .5, .5, .75, .75, 1, 1, 1}, {1, r, 1, r, 1, r, 1, r, 1}));
    path = Path(m);
    ASSERT_EQ(path.size(), 65u);
    for (const auto& p : path) EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-9);
    EXPECT_NEAR(path.front().x, path.back().x, 1e-12);
    EXPECT_NEAR(path.front().y, path.back().y, 1e-12);
}

TEST(SplineExplode, DegreesAgainstAnIndependentEvaluation) {
    const std::vector<P> cp{{0, 0}, {1, 2}, {3, 3}, {4, 1}, {6, 0}, {7, 2}, {9, 3}};
    const std::vector<double> w{1, 2, 0.5, 1, 3, 1, 1};
    struct Case {
        int dm;
        std::vector<double> knots;
        std::vector<double> w;
    };
    const std::vector<Case> cases{
        {1, {0, 0, 1, 2, 3, 4, 5, 6, 6}, {}},
        {2, {0, 0, 0, 1, 2, 2.5, 4, 5, 5, 5}, {}},
        {5, {0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 3, 3, 3}, {}},
        {5, {0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 3, 3, 3}, w},
        {3, {0, 0, 0, 0, 1, 3, 4, 5, 5, 5, 5}, w},  // rational cubic, windows
        {3, {0, 0, 0, 0, 1, 3, 4, 5, 5, 5, 5}, {}},
    };
    for (const auto& c : cases) {
        TDXFmodel m;
        m.crvlin = 6;
        m.SplineExplode(Spline(c.dm, cp, c.knots, c.w));
        const auto want = Samples(c.dm, cp, c.w, c.knots, 6);
        ExpectPath(Path(m), want, 1e-9);
        // Ends included: clamped curves run from the first control point to the last.
        const auto path = Path(m);
        ASSERT_FALSE(path.empty());
        EXPECT_NEAR(path.front().x, cp.front().x, 1e-12) << c.dm;
        EXPECT_NEAR(path.back().x, cp.back().x, 1e-12) << c.dm;
        EXPECT_NEAR(path.back().y, cp.back().y, 1e-12) << c.dm;
    }
}

// The distance from q to the cubic Bezier curve of c: the nearest of many
// samples, refined by Newton steps on (B(t) - q) . B'(t).
double DistanceToBezier(P q, const P (&c)[4]) {
    const auto at = [&](double t) {
        const double s = 1 - t;
        return P{s * s * s * c[0].x + 3 * t * s * s * c[1].x + 3 * t * t * s * c[2].x + t * t * t * c[3].x,
                 s * s * s * c[0].y + 3 * t * s * s * c[1].y + 3 * t * t * s * c[2].y + t * t * t * c[3].y};
    };
    const auto d1 = [&](double t) {
        const double s = 1 - t;
        return P{3 * s * s * (c[1].x - c[0].x) + 6 * s * t * (c[2].x - c[1].x) + 3 * t * t * (c[3].x - c[2].x),
                 3 * s * s * (c[1].y - c[0].y) + 6 * s * t * (c[2].y - c[1].y) + 3 * t * t * (c[3].y - c[2].y)};
    };
    const auto dist = [&](double t) { return std::hypot(at(t).x - q.x, at(t).y - q.y); };
    double best = 0;
    for (int i = 1; i <= 1000; ++i) {
        if (dist(i / 1000.0) < dist(best)) best = i / 1000.0;
    }
    for (int k = 0; k < 30; ++k) {
        const P b = at(best), d = d1(best);
        const double f = (b.x - q.x) * d.x + (b.y - q.y) * d.y;
        const double h = 1e-6;
        const P d2{(d1(best + h).x - d1(best - h).x) / (2 * h), (d1(best + h).y - d1(best - h).y) / (2 * h)};
        const double g = d.x * d.x + d.y * d.y + (b.x - q.x) * d2.x + (b.y - q.y) * d2.y;
        if (g == 0) break;
        best = std::clamp(best - f / g, 0.0, 1.0);
    }
    return dist(best);
}

TEST(SplineExplode, BezierPiecesJoinWithoutAGap) {
    // Two cubic Bezier pieces meeting at (10, 0): the inner knot repeated
    // three times, or four times with the joint given twice.
    const P first[4] = {{0, 0}, {0, 5}, {10, 5}, {10, 0}};
    const P second[4] = {{10, 0}, {10, -5}, {20, -5}, {20, 0}};
    struct Case {
        const char* name;
        std::vector<P> cp;
        std::vector<double> knots;
        std::vector<double> w;
    };
    const std::vector<Case> cases{
        {"triple knot", {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {10, -5}, {20, -5}, {20, 0}},
         {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}, {}},
        {"quadruple knot", {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {10, 0}, {10, -5}, {20, -5}, {20, 0}},
         {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, {}},
        // Pieces of unequal parameter length are still sampled as Bezier pieces.
        {"triple knot, uneven pieces", {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {10, -5}, {20, -5}, {20, 0}},
         {-1, -1, -1, -1, 3, 3, 3, 7.5, 7.5, 7.5, 7.5}, {}},
    };
    for (const auto& c : cases) {
        for (int steps : {1, 7, 8}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << steps << " steps");
            TDXFmodel m;
            m.crvlin = steps;
            m.SplineExplode(Spline(3, c.cp, c.knots, c.w));
            // Path checks that every chord starts where the one before ended.
            const auto path = Path(m);
            ASSERT_FALSE(path.empty());
            EXPECT_EQ(path.front().x, 0);
            EXPECT_EQ(path.front().y, 0);
            EXPECT_EQ(path.back().x, 20);
            EXPECT_EQ(path.back().y, 0);
            // Each piece is drawn whole: its own steps, ending on the joint.
            EXPECT_EQ(m.wTxLine.size(), 2u * steps);
            EXPECT_EQ(std::count_if(path.begin(), path.end(), [](P p) { return p.x == 10 && p.y == 0; }), 1);
            for (const P& p : path) {
                EXPECT_LT(std::min(DistanceToBezier(p, first), DistanceToBezier(p, second)), 1e-9)
                    << p.x << ", " << p.y;
            }
        }
    }
}

TEST(SplineExplode, ThreeControlPointsAreQuadraticWhateverTheDegree) {
    TDXFmodel m;
    m.crvlin = 4;
    m.SplineExplode(Spline(3, {{0, 0}, {2, 4}, {4, 0}}, {0, 0, 0, 0, 1, 1, 1}));
    const auto path = Path(m);
    ASSERT_EQ(path.size(), 5u);
    for (int i = 0; i <= 4; ++i) {
        const double t = i / 4.0;
        EXPECT_NEAR(path[i].x, 4 * t, 1e-12);
        EXPECT_NEAR(path[i].y, 8 * t * (1 - t), 1e-12);
    }
}

TEST(SplineExplode, ClosedByFlagOrByPoint) {
    const std::vector<P> open{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<double> k8{0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<double> k9{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int flags : {0, 1}) {
        TDXFmodel m;
        m.crvlin = 8;
        m.SplineExplode(Spline(3, open, k8, {}, flags));
        const auto path = Path(m);
        ASSERT_GT(path.size(), 8u);
        if (flags == 1) {
            EXPECT_NEAR(path.front().x, path.back().x, 1e-12);
            EXPECT_NEAR(path.front().y, path.back().y, 1e-12);
        } else {
            EXPECT_NEAR(path.front().x, 0, 1e-12);  // open: first control point to last
            EXPECT_NEAR(path.back().y, 10, 1e-12);
            EXPECT_NEAR(path.back().x, 0, 1e-12);
        }
        for (const auto& p : path) {
            EXPECT_TRUE(p.x > -1 && p.x < 11 && p.y > -1 && p.y < 11);
        }
    }
    // Closed by point: the last control point repeats the first.
    auto byPoint = open;
    byPoint.push_back(open.front());
    TDXFmodel m;
    m.crvlin = 8;
    m.SplineExplode(Spline(3, byPoint, k9));
    const auto path = Path(m);
    ASSERT_GT(path.size(), 8u);
    EXPECT_NEAR(path.front().x, path.back().x, 1e-12);
    EXPECT_NEAR(path.front().y, path.back().y, 1e-12);
}

TEST(SplineExplode, TwoPointsFitPointsAndBadKnots) {
    TDXFmodel m;
    m.crvlin = 8;
    // Two control points: one line.
    m.SplineExplode(Spline(3, {{1, 1}, {4, 5}}, {0, 0, 1, 1}));
    ASSERT_EQ(m.wTxLine.size(), 1u);
    EXPECT_EQ(m.wTxLine[0].p2.y, 5);

    // Fit points only: a curve through each of them, closed by the flag.
    for (int flags : {0, 1}) {
        TDXFEntSplineField e;
        e.pf = flags;
        const std::vector<P> fit{{0, 0}, {5, 3}, {9, -1}, {14, 2}};
        for (const auto& p : fit) e.vp.push_back(T3DPoint{p.x, p.y, 0});
        e.vp.emplace_back();
        e.vn = e.vc = 4;
        m.SplineExplode(e);
        const auto path = Path(m);
        ASSERT_GT(path.size(), 4u);
        for (const auto& f : fit) {
            bool found = false;
            for (const auto& p : path) found = found || std::hypot(p.x - f.x, p.y - f.y) < 1e-9;
            EXPECT_TRUE(found);
        }
        EXPECT_EQ(std::hypot(path.back().x, path.back().y) < 1e-12, flags == 1);
    }

    // Too few, falling or empty knots give the clamped uniform curve.
    const std::vector<P> cp{{0, 0}, {1, 2}, {3, 3}, {4, 1}, {6, 0}};
    m.SplineExplode(Spline(3, cp, {0, 0, 0, 0, 1, 2, 2, 2, 2}));
    const auto uniform = Path(m);
    ASSERT_FALSE(uniform.empty());
    for (const auto& bad : std::vector<std::vector<double>>{
             {}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 2, 1, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5, 5, 5, 5}}) {
        m.SplineExplode(Spline(3, cp, bad));
        ExpectPath(Path(m), uniform, 1e-12);
    }
    // Degree 1 with no knots: the control polygon itself, eight steps a side.
    m.SplineExplode(Spline(1, cp, {}));
    std::vector<P> polygon;
    for (std::size_t i = 0; i + 1 < cp.size(); ++i) {
        for (int s = 0; s < 8; ++s) {
            polygon.push_back(P{cp[i].x + (cp[i + 1].x - cp[i].x) * s / 8, cp[i].y + (cp[i + 1].y - cp[i].y) * s / 8});
        }
    }
    polygon.push_back(cp.back());
    ExpectPath(Path(m), polygon, 1e-12);
}

TEST(SplineExplode, OnlyTheEntriesThatArrivedAreRead) {
    const std::vector<P> cp{{0, 0}, {1, 3}, {4, 3}, {5, -1}};
    TDXFmodel m;
    m.SplineExplode(Spline(3, cp, {0, 0, 0, 0, 1, 1, 1, 1}));
    const auto want = Path(m);
    // The counts claim more than arrived: the list holds zero padding.
    auto e = Spline(3, cp, {0, 0, 0, 0, 1, 1, 1, 1});
    e.cn = 9;
    e.cp.resize(10);
    e.wt.resize(10, 1.0);
    e.nn = 13;
    e.nt.resize(14, 0.0);
    m.SplineExplode(e);
    ExpectPath(Path(m), want, 0);
    // Counts beyond the lists' sizes.
    e.cc = 50;
    e.nc = 70;
    e.cn = 60;
    e.nn = 80;
    m.SplineExplode(e);
    EXPECT_TRUE(explodetest::AllItemsFinite(m));
}

TEST(SplineExplode, BadInputEndsWithFewFiniteItems) {
    const double big = 1e308;
    const std::vector<P> cp{{0, 0}, {1, 3}, {4, 3}, {5, -1}, {7, 2}};
    const std::vector<double> k{0, 0, 0, 0, 1, 2, 2, 2, 2};
    struct Case {
        const char* name;
        TDXFEntSplineField e;
        int crvlin;
        std::size_t cap;
        bool none;
    };
    auto nanPoint = Spline(3, cp, k);
    nanPoint.cp[2].y = NAN;
    auto infWeight = Spline(3, cp, k, {1, 1, INFINITY, 1, 1});
    auto nanKnot = Spline(3, cp, k);
    nanKnot.nt[5] = NAN;
    auto nanFit = TDXFEntSplineField{};
    nanFit.vp = {T3DPoint{0, 0, 0}, T3DPoint{NAN, 1, 0}, T3DPoint{2, 2, 0}, T3DPoint{}};
    nanFit.vn = nanFit.vc = 3;
    const std::vector<Case> cases{
        {"nan point", nanPoint, 8, 1'000'000, true},
        {"infinite weight", infWeight, 8, 1'000'000, true},
        {"nan knot", nanKnot, 8, 1'000'000, true},
        {"nan fit point", nanFit, 8, 1'000'000, true},
        {"overflowing points", Spline(3, {{-big, -big}, {big, big}, {-big, big}, {big, -big}, {big, 0}}, k), 8,
         1'000'000, false},
        {"overflowing knots", Spline(3, cp, {-big, -big, -big, -big, 0, big, big, big, big}), 8, 1'000'000, false},
        {"overflowing degree 5", Spline(5, {{-big, 0}, {big, 0}, {0, big}, {0, -big}, {big, big}, {1, 1}},
                                       {-big, -big, -big, -big, -big, -big, big, big, big, big, big, big}),
         8, 1'000'000, false},
        {"huge crvlin", Spline(3, cp, k), INT_MAX, 1000, false},
        {"huge crvlin degree 2", Spline(2, cp, {0, 0, 0, 1, 2, 3, 3, 3}), INT_MAX, 1000, false},
        {"zero crvlin", Spline(3, cp, k), 0, 1'000'000, false},
        {"negative crvlin", Spline(7, cp, k), -9, 1'000'000, false},
        {"degree out of range", Spline(-4, cp, k), 8, 1'000'000, false},
        {"degree 1000", Spline(1000, cp, k), 8, 1'000'000, false},
        {"zero weights", Spline(3, cp, k, {0, 0, 0, 0, 0}), 8, 1'000'000, false},
    };
    for (const auto& c : cases) {
        TDXFmodel m;
        m.crvlin = c.crvlin;
        m.CurvePointCap = c.cap;
        m.SplineExplode(c.e);
        EXPECT_TRUE(explodetest::AllItemsFinite(m)) << c.name;
        EXPECT_LE(m.wTxLine.size(), std::min<std::size_t>(c.cap, 1000)) << c.name;
        if (c.none) {
            EXPECT_TRUE(m.wTxLine.empty()) << c.name;
        }
    }
}

TEST(SplineExplode, APointCapKeepsTheWholeCurve) {
    std::vector<P> cp;
    std::vector<double> k{0, 0, 0};
    for (int i = 0; i < 200; ++i) {
        cp.push_back(P{static_cast<double>(i), (i % 2) * 3.0});
        k.push_back(i);
    }
    k.back() = 197;
    k.insert(k.end(), {197, 197, 197});
    k.resize(204);
    for (int dm : {3, 2}) {
        TDXFmodel m;
        m.crvlin = 1000;
        m.CurvePointCap = 2000;
        auto e = Spline(dm, cp, std::vector<double>(k.begin(), k.begin() + 200 + dm + 1));
        m.SplineExplode(e);
        EXPECT_LE(m.wTxLine.size(), 2000u) << dm;
        const auto path = Path(m);
        ASSERT_FALSE(path.empty());
        EXPECT_NEAR(path.front().x, 0, 1e-9);
        EXPECT_NEAR(path.back().x, 199, 1e-9) << dm;
    }
}

TEST(SplineExplodeSubDC, ReadsNothingOutsideItsWindow) {
    std::vector<double> b;
    int ks = 7;
    // The clamped window: t at the end of the middle span.
    const std::vector<double> q{0, 0, 0, 0, 1, 1, 1, 1};
    TDXFmodel::SplineExplodeSubDC(4, 6, 1.0, ks, q, b);
    ASSERT_EQ(b.size(), 14u);
    EXPECT_EQ(ks, 5);
    for (double v : b) EXPECT_TRUE(std::isfinite(v));
    // No interval holds t: the basis stays zero.
    TDXFmodel::SplineExplodeSubDC(4, 6, 5.0, ks, q, b);
    EXPECT_EQ(ks, -1);
    for (double v : b) EXPECT_EQ(v, 0);
    // A window shorter than its count.
    TDXFmodel::SplineExplodeSubDC(4, 6, 0.5, ks, std::vector<double>{0, 1}, b);
    for (double v : b) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
