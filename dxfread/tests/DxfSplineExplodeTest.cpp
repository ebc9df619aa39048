#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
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
// independently of the explode: the degree-0 functions are 1 on the chosen
// knot span alone, so a span's end is taken from within the span.
double N(int i, int p, double t, const std::vector<double>& k, int span) {
    if (p == 0) return i == span ? 1 : 0;
    double v = 0;
    if (k[i + p] != k[i]) v += (t - k[i]) / (k[i + p] - k[i]) * N(i, p - 1, t, k, span);
    if (k[i + p + 1] != k[i + 1]) v += (k[i + p + 1] - t) / (k[i + p + 1] - k[i + 1]) * N(i + 1, p - 1, t, k, span);
    return v;
}

P Eval(int p, const std::vector<P>& cp, const std::vector<double>& w, const std::vector<double>& k, double t,
       int span) {
    double sx = 0, sy = 0, sw = 0;
    for (std::size_t i = 0; i < cp.size(); ++i) {
        const double b = N(static_cast<int>(i), p, t, k, span) * (w.empty() ? 1 : w[i]);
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
    for (int s = p; s < n; ++s) {
        if (!(k[s + 1] > k[s])) continue;
        for (int i = v.empty() ? 0 : 1; i <= div; ++i) {
            const double t = i == div ? k[s + 1] : k[s] + (k[s + 1] - k[s]) * i / div;
            v.push_back(Eval(p, cp, w, k, t, s));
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

// Six control points of a cubic with the uniform knots 0 ... 9: the curve
// runs over [3, 6], from (P0 + 4 P1 + P2) / 6 to (P3 + 4 P4 + P5) / 6.
const std::vector<P> kUniformCp{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {200, 0}, {200, 100}};
const std::vector<double> kUniformKnots{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(SplineExplode, KnotsThatFitAreDrawnOverTheirRangeAtTheirDegree) {
    const std::vector<P> curl{{0, 0}, {100, 0}, {50, 50}, {0, 0}, {100, 100}};
    const std::vector<P> arch{{0, 0}, {2, 4}, {4, 0}};
    struct Case {
        const char* name;
        int dm;
        std::vector<P> cp;
        std::vector<double> knots;
        std::vector<double> w;
        P first, last;  // closed form
    };
    const std::vector<Case> cases{
        {"uniform cubic", 3, kUniformCp, kUniformKnots, {}, {50.0 / 3, 250.0 / 3}, {550.0 / 3, 50.0 / 3}},
        {"degree 2 with a double knot", 2, curl, {-20, -20, -20, 0, 0, 20, 20, 20}, {}, {0, 0}, {100, 100}},
        {"uniform quadratic of three", 2, arch, {0, 1, 2, 3, 4, 5}, {}, {1, 2}, {3, 2}},
        {"rational uniform cubic", 3, kUniformCp, kUniformKnots, {1, 3, 1, 0.5, 2, 1},
         {(0 + 12 * 0 + 100) / 14.0, (0 + 12 * 100 + 100) / 14.0},
         {(50 + 8 * 200 + 200) / 9.5, (0 + 0 + 100) / 9.5}},
        {"cubic clamped at its start only", 3, kUniformCp, {0, 0, 0, 0, 1, 2, 3, 4, 5, 6}, {}, {0, 0},
         {550.0 / 3, 50.0 / 3}},
    };
    for (const auto& c : cases) {
        for (int steps : {1, 8}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << steps << " steps");
            TDXFmodel m;
            m.crvlin = steps;
            m.SplineExplode(Spline(c.dm, c.cp, c.knots, c.w));
            const auto path = Path(m);
            ExpectPath(path, Samples(c.dm, c.cp, c.w, c.knots, steps), 1e-9);
            ASSERT_FALSE(path.empty());
            EXPECT_NEAR(path.front().x, c.first.x, 1e-9);
            EXPECT_NEAR(path.front().y, c.first.y, 1e-9);
            EXPECT_NEAR(path.back().x, c.last.x, 1e-9);
            EXPECT_NEAR(path.back().y, c.last.y, 1e-9);
        }
    }
}

TEST(SplineExplode, ClosedSplinesWhoseKnotsFitFollowTheKnots) {
    // A periodic cubic as its control points wrap: the first three repeat
    // at the end, and the curve closes by itself over [3, 8].
    const std::vector<P> ring{{0, 0}, {10, 0}, {14, 8}, {5, 14}, {-4, 8}, {0, 0}, {10, 0}, {14, 8}};
    const std::vector<double> k12{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int flags : {0, 1, 3}) {
        SCOPED_TRACE(flags);
        TDXFmodel m;
        m.crvlin = 6;
        m.SplineExplode(Spline(3, ring, k12, {}, flags));
        const auto path = Path(m);
        ExpectPath(path, Samples(3, ring, {}, k12, 6), 1e-9);
        ASSERT_FALSE(path.empty());
        EXPECT_NEAR(path.front().x, path.back().x, 1e-9);
        EXPECT_NEAR(path.front().y, path.back().y, 1e-9);
    }
    // Closed by its flag with unclamped knots that fit: the curve over the
    // knot range, then the line back to where it began.
    const std::vector<P> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-5, 5}};
    const std::vector<double> k9{0, 1, 2, 3, 4, 5, 6, 7, 8};
    TDXFmodel m;
    m.crvlin = 6;
    m.SplineExplode(Spline(3, square, k9, {}, 1));
    auto want = Samples(3, square, {}, k9, 6);
    want.push_back(want.front());
    ExpectPath(Path(m), want, 1e-9);
}

TEST(SplineExplode, KnotsThatDoNotFitOrADegreeOutOfRangeKeepTheWindows) {
    // As before: the windows run from the first control point to the last.
    auto falling = kUniformKnots;
    std::swap(falling[4], falling[5]);
    struct Case {
        const char* name;
        int dm;
        std::vector<double> knots;
    };
    const std::vector<Case> cases{
        {"one knot too many", 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"one knot too few", 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"degree 0", 0, kUniformKnots},
        {"negative degree", -3, kUniformKnots},
        {"degree beyond the limit", 1000, kUniformKnots},
        {"falling knots", 3, falling},
        {"knot range of zero length", 3, {0, 1, 2, 3, 3, 3, 3, 7, 8, 9}},
        {"every knot the same", 3, std::vector<double>(10, 5.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDXFmodel m;
        m.crvlin = 8;
        m.SplineExplode(Spline(c.dm, kUniformCp, c.knots));
        const auto path = Path(m);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.front().x, 0);
        EXPECT_EQ(path.front().y, 0);
        EXPECT_EQ(path.back().x, 200);
        EXPECT_EQ(path.back().y, 100);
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
    // Clamped knots: the closing follows the flag or the points, whatever
    // the knots say (unclamped knots that fit are drawn over their range,
    // below).
    const std::vector<double> k8{0, 0, 0, 0, 1, 1, 1, 1};
    const std::vector<double> k9{0, 0, 0, 0, 1, 2, 2, 2, 2};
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
        {"huge crvlin unclamped", Spline(3, cp, {0, 1, 2, 3, 4, 5, 6, 7, 8}), INT_MAX, 1000, false},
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

// Clamped cubics keep the very points they were drawn with before the
// knots decided the curve's range (hexadecimal, as that code gave them): an
// open rational one, one closed by its flag and one closed by its points.
TEST(SplineExplode, ClampedCubicsKeepTheirPointsBitForBit) {
    const std::vector<P> cp6{{0, 0}, {1, 3}, {4, 3}, {5, -1}, {7, 2}, {9, 0}};
    const std::vector<P> sq{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-3, 4}};
    auto loop = sq;
    loop.push_back(sq.front());
    struct Case {
        TDXFEntSplineField e;
        int crvlin;
        std::vector<P> want;
    };
    const std::vector<Case> cases{
        {Spline(3, cp6, {0, 0, 0, 0, 1, 3, 4, 4, 4, 4}, {1, 2, .5, 1, 3, 1}), 4,
         {
             {0x0p+0, 0x0p+0}, {0x1.8d34f0491c6b7p-1, 0x1.13399e97cb655p+1},
             {0x1.1f0e44d383c6ep+0, 0x1.5e6d1d60864b8p+1}, {0x1.70e3dd43bbeb3p+0, 0x1.6f53b65c656d7p+1},
             {0x1.dcb08d3dcb08ep+0, 0x1.5cb08d3dcb08dp+1}, {0x1.90170dedbfa3cp+1, 0x1.e1bdb7f479091p+0},
             {0x1.2969696969698p+2, 0x1.e1e1e1e1e1e1fp-1}, {0x1.7010fef010feep+2, 0x1.95c6a395c6a38p-1},
             {0x1.9af286bca1af3p+2, 0x1.4171905c64171p+0}, {0x1.ab9cf63b83855p+2, 0x1.87d6343eb1a1fp+0},
             {0x1.bc5e53624993p+2, 0x1.a968b3989e77ap+0}, {0x1.d6f465a0d6c72p+2, 0x1.820d34cc3c1b7p+0},
             {0x1.2p+3, 0x0p+0}}},
        {Spline(3, sq, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {}, 1), 3,
         {
             {0x0p+0, 0x0p+0}, {0x1.bc71c71c71c7p+2, 0x1.638e38e38e38dp+0},
             {0x1.1c71c71c71c72p+3, 0x1.1c71c71c71c72p+2}, {0x1.ep+2, 0x1.ep+2},
             {0x1.1555555555557p+2, 0x1.212f684bda13p+3}, {0x1.0000000000012p-1, 0x1.0425ed097b427p+3},
             {-0x1.8p+1, 0x1p+2}, {0x0p+0, 0x0p+0}}},
        {Spline(3, loop, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, {2, 1, 1, 1, 1, 1}), 3,
         {
             {0x0p+0, 0x0p+0}, {0x1.586186186186p+2, 0x1.1249249249247p+0},
             {0x1.19e79e79e79e8p+3, 0x1.1249249249249p+2}, {0x1.0aaaaaaaaaaabp+3, 0x1.dffffffffffffp+2},
             {0x1.8d3c0ca4587e7p+2, 0x1.2684bda12f685p+3}, {0x1.c587e6b74f036p+1, 0x1.2ed097b425ed1p+3},
             {0x1.d555555555555p-1, 0x1.1p+3}, {-0x1.061861861861ap+0, 0x1.9249249249248p+2},
             {-0x1.4270270270271p+0, 0x1.683a83a83a83dp+1}, {0x0p+0, 0x0p+0}}},
    };
    for (const auto& c : cases) {
        TDXFmodel m;
        m.crvlin = c.crvlin;
        m.SplineExplode(c.e);
        ExpectPath(Path(m), c.want, 0);
    }
}

}  // namespace

// Weights are a ratio: scaling them all leaves the curve as it is, and a
// weight near the largest double (whose weighted sums overflowed, leaving
// nothing of the curve) draws the curve that the same ratios describe.
// Both evaluations, the windows of a clamped cubic and de Boor's.
TEST(SplineExplode, HugeWeightsDrawTheCurveOfTheirRatios) {
    const std::vector<P> cp{{0, 0}, {10, 30}, {40, 30}, {50, -10}};
    const struct {
        int degree;
        std::vector<double> knots;
    } kinds[] = {{3, {0, 0, 0, 0, 1, 1, 1, 1}}, {2, {0, 0, 0, 0.5, 1, 1, 1}}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.degree);
        TDXFmodel m;
        m.crvlin = 8;
        m.SplineExplode(Spline(k.degree, cp, k.knots, {1, 3, 2, 1}));
        const auto small = Path(m);
        ASSERT_FALSE(small.empty());
        m.SplineExplode(Spline(k.degree, cp, k.knots, {1e307, 3e307, 2e307, 1e307}));
        ExpectPath(Path(m), small, 1e-9);

        // One weight of 1e308 against ones: the ratios 1e-308 : 1.
        m.SplineExplode(Spline(k.degree, cp, k.knots, {1, 1e308, 1, 1}));
        const auto huge = Path(m);
        ASSERT_FALSE(huge.empty());
        EXPECT_EQ(m.NonFinitePieces, 0);
        // Ends on the end points, the rest pulled onto the second point
        // (samples that land on it again are one point).
        EXPECT_NEAR(huge.front().x, 0, 1e-12);
        EXPECT_NEAR(huge.back().x, 50, 1e-12);
        for (std::size_t i = 1; i + 1 < huge.size(); ++i) {
            EXPECT_NEAR(huge[i].x, 10, 1e-9) << i;
            EXPECT_NEAR(huge[i].y, 30, 1e-9) << i;
        }
    }
}
