/*
 * Builds curves from given points in modes 0, 1 and 2 and measures the polyline that comes back,
 * then tests the solver, the spline basis and the thinning beneath it on their own. Straight runs
 * lose their inner points, so a given point need not be a vertex of the result; the tests
 * therefore measure its distance to the polyline. The band solver has the dense elimination as its
 * reference. The random points come from fixed seeds, so a failing case comes back on the next
 * run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "common/GaussJordan.h"
#include "dxfread/BandSolve.h"
#include "dxfread/CurveEval.h"

using FuncCurve::MakeCurve;

namespace {

double Dist(T2DPoint a, T2DPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance from p to the polyline c.
double DistToPolyline(T2DPoint p, const std::vector<T2DPoint>& c) {
    // An empty polyline is infinitely far away, so every "less than" check on it fails rather than
    // passing unnoticed. The first vertex also covers a polyline of one point, for which the loop
    // never runs.
    double best = c.empty() ? INFINITY : Dist(p, c[0]);
    for (std::size_t i = 1; i < c.size(); ++i) {
        const T2DPoint a = c[i - 1], b = c[i];
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        // A segment of zero length would divide 0 by 0; t = 0 measures to its start instead.
        double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
        // Keeps the foot of the perpendicular on the segment. For a = (0, 0), b = (2, 0) and p =
        // (5, 0), t is 2.5, becomes 1, and the distance is 3.
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, Dist(p, T2DPoint{a.x + t * dx, a.y + t * dy}));
    }
    return best;
}

std::vector<T2DPoint> RandomPoints(std::mt19937& rng, int n, bool closed) {
    std::uniform_real_distribution<double> u(-100, 100);
    std::vector<T2DPoint> p;
    for (int i = 0; i < n; ++i) p.push_back(T2DPoint{u(rng), u(rng)});
    // The closing point is an exact copy of the first and comes on top of n, so a closed set holds
    // n + 1 points.
    if (closed) p.push_back(p.front());
    return p;
}

TEST(CurveEval, TheEdgeCasesOfTheThreeModes) {
    // Two points: the segment, thinned to its ends.
    for (int mode : {0, 1, 2}) {
        const std::vector<T2DPoint> two{{1, 2}, {5, -1}};
        const auto c = MakeCurve(mode, 8, two);
        ASSERT_EQ(c.size(), 2u) << mode;
        EXPECT_LT(Dist(c[0], two[0]), 1e-12);
        EXPECT_LT(Dist(c[1], two[1]), 1e-12);
    }
    // Three collinear points: first and last, whatever div.
    for (int mode : {0, 1, 2}) {
        for (int div : {1, 3, 8, 50}) {
            const std::vector<T2DPoint> three{{0, 0}, {1, 1}, {3, 3}};
            const auto c = MakeCurve(mode, div, three);
            ASSERT_EQ(c.size(), 2u) << mode << " " << div;
            EXPECT_LT(Dist(c.back(), three.back()), 1e-12);
        }
    }
    // Nothing for one point, an unknown mode or a point that is not finite.
    const std::vector<T2DPoint> one{{1, 1}};
    const std::vector<T2DPoint> bad{{0, 0}, {NAN, 1}, {2, 2}};
    // 1e308 is large but still finite; it is the infinity in the last point that makes this input
    // unusable.
    const std::vector<T2DPoint> inf{{0, 0}, {1e308, 1}, {2, 2}, {INFINITY, 0}};
    EXPECT_TRUE(MakeCurve(2, 8, one).empty());
    EXPECT_TRUE(MakeCurve(3, 8, std::vector<T2DPoint>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(MakeCurve(2, 8, bad).empty());
    EXPECT_TRUE(MakeCurve(1, 8, inf).empty());
}

TEST(CurveEval, AClosedSquareGivesASmoothLoopThroughItsCorners) {
    const std::vector<T2DPoint> sq{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int mode : {0, 1, 2}) {
        const auto c = MakeCurve(mode, 16, sq);
        // Stops the test here on a short result, since c[1] is read below.
        ASSERT_GT(c.size(), 8u);
        EXPECT_LT(Dist(c.front(), sq[0]), 1e-12);
        EXPECT_LT(Dist(c.back(), sq[0]), 1e-12);
        for (const auto& p : sq) EXPECT_LT(DistToPolyline(p, c), 1e-9) << mode;
        // Smooth: no turn between consecutive pieces near a right angle,
        // also across the start.
        std::vector<T2DPoint> loop(c.begin(), c.end());
        // The last point repeats the first, so adding c[1] makes the final triple c[size - 2],
        // c[0], c[1]: the turn across the start.
        loop.push_back(c[1]);
        for (std::size_t i = 2; i < loop.size(); ++i) {
            const double a1 = std::atan2(loop[i - 1].y - loop[i - 2].y, loop[i - 1].x - loop[i - 2].x);
            const double a2 = std::atan2(loop[i].y - loop[i - 1].y, loop[i].x - loop[i - 1].x);
            // Brings the difference of two headings into -pi to pi. From 3.1 to -3.1 the plain
            // difference is -6.2, but the real turn is about 0.083.
            double t = std::fabs(std::remainder(a2 - a1, 2 * M_PI));
            // 0.6 radians is about 34 degrees, well below the 1.57 of a square's corner left
            // unrounded.
            EXPECT_LT(t, 0.6) << mode << " at " << i;
        }
    }
}

TEST(CurveEval, EveryGivenPointLiesOnTheCurve) {
    std::mt19937 rng(7);
    for (int mode : {0, 1, 2}) {
        for (int n : {2, 3, 5, 17, 60}) {
            // With n = 2 the closed case is the smallest loop: out to the second point and
            // straight back to the first.
            for (bool closed : {false, true}) {
                const auto p = RandomPoints(rng, n, closed);
                const auto c = MakeCurve(mode, 8, p);
                ASSERT_FALSE(c.empty());
                for (const auto& q : p) EXPECT_LT(DistToPolyline(q, c), 1e-9) << mode << " n=" << n;
                EXPECT_LT(Dist(c.front(), p.front()), 1e-12);
                EXPECT_LT(Dist(c.back(), p.back()), 1e-12);
            }
        }
    }
}

// The band solver against the dense Gauss-Jordan elimination on the systems
// MakeCurve builds, open and closed, of up to 60 points.
TEST(CurveEval, BandSolveMatchesGaussJordan) {
    std::mt19937 rng(11);
    int compared = 0;
    for (int round = 0; round < 40; ++round) {
        const int n = 2 + static_cast<int>(rng() % 59);
        const bool closed = round % 2 == 1;
        // The closing copy counts towards n, so one point fewer is drawn. At n = 2 two points are
        // still drawn, which makes three with the copy.
        const auto p = RandomPoints(rng, closed ? std::max(n - 1, 2) : n, closed);
        for (int mode : {1, 2}) {
            // The number of unknowns: two for each segment in mode 1, two more than the points in
            // mode 2. Five points give 8 and 7.
            const int k = mode == 1 ? 2 * static_cast<int>(p.size() - 1) : static_cast<int>(p.size()) + 2;
            const auto rows =
                mode == 1 ? FuncCurve::BezierSplineRows(p) : FuncCurve::BSplineFitRows(p, FuncCurve::BSplineFitKnots(p));
            ASSERT_EQ(static_cast<int>(rows.size()), k);
            // Both right-hand sides are solved in one call, and band[s] is the solution for side
            // s.
            const auto band = SolveSparseBand(k, 2, rows);
            ASSERT_EQ(band.size(), 2u);
            for (int s = 0; s < 2; ++s) {
                // Row-major, k rows of k + 1 values with the right-hand side last. It is filled
                // anew for each side because the elimination overwrites it and leaves the solution
                // in that last column.
                std::vector<double> m(static_cast<std::size_t>(k) * (k + 1), 0.0);
                for (int r = 0; r < k; ++r) {
                    // Adds rather than assigns, so entries of a row that name the same column are
                    // summed.
                    for (const auto& [c, v] : rows[r].a) m[r * (k + 1) + c] += v;
                    m[r * (k + 1) + k] = rows[r].rhs[s];
                }
                ASSERT_TRUE(GaussJordan(k + 1, k, m));
                double scale = 1;
                // The tolerance grows with the largest unknown, yet never falls below 1e-9, so
                // small solutions are not held to less than rounding allows.
                for (int r = 0; r < k; ++r) scale = std::max(scale, std::fabs(m[r * (k + 1) + k]));
                for (int r = 0; r < k; ++r) {
                    EXPECT_NEAR(band[s][r], m[r * (k + 1) + k], 1e-9 * scale) << "mode " << mode << " n " << n;
                }
                ++compared;
            }
        }
    }
    // 40 rounds x 2 modes x 2 right-hand sides.
    EXPECT_EQ(compared, 160);
}

TEST(CurveEval, BandSolveTreatsATinyPivotAsGaussJordanDoes) {
    // x0 + x1 = 1 twice and x1 = 2: the first column's second pivot vanishes.
    std::vector<TSparseRow> rows(3);
    rows[0].a = {{0, 1}, {1, 1}};
    rows[0].rhs = {1};
    rows[1].a = {{0, 1}, {1, 1}};
    rows[1].rhs = {1};
    rows[2].a = {{1, 1}, {2, 1e-12}};
    rows[2].rhs = {2};
    const auto x = SolveSparseBand(3, 1, rows);
    std::vector<double> m{1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1e-12, 2};
    // Two rows are identical, so the system has no unique solution to write down here. What counts
    // is that both solvers settle on the same finite values.
    ASSERT_TRUE(GaussJordan(4, 3, m));
    ASSERT_EQ(x.size(), 1u);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(x[0][r], m[r * 4 + 3], 1e-12) << r;
    for (double v : x[0]) EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(SolveSparseBand(2, 1, rows).empty());  // rows do not match k
}

TEST(CurveEval, TheCubicBasisOfClampedKnotsIsBernstein) {
    const std::vector<double> knots{0, 0, 0, 0, 1, 1, 1, 1};
    for (double t : {0.0, 0.1, 0.5, 0.77, 1.0}) {
        const auto b = FuncCurve::BSplineBasis(4, knots, t);
        // Only the interval from knots[3] to knots[4] has any length, so each t falls in span 3,
        // including t = 1 at its right end.
        ASSERT_EQ(b.span, 3);
        const double s = 1 - t;
        // Row 3 holds the cubic values. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        EXPECT_NEAR(b.v[3][0], s * s * s, 1e-14);
        EXPECT_NEAR(b.v[3][1], 3 * t * s * s, 1e-14);
        EXPECT_NEAR(b.v[3][2], 3 * t * t * s, 1e-14);
        EXPECT_NEAR(b.v[3][3], t * t * t, 1e-14);
        // Derivatives of the Bernstein polynomials.
        const auto d = FuncCurve::BSplineBasisDeriv(4, knots, b);
        EXPECT_NEAR(d.v[3][0], -3 * s * s, 1e-13);
        EXPECT_NEAR(d.v[3][3], 3 * t * t, 1e-13);
        // Feeding the first derivative back in gives the second. At t = 0.5 the first two values
        // are 3 and -3.
        const auto dd = FuncCurve::BSplineBasisDeriv(4, knots, d);
        EXPECT_NEAR(dd.v[3][0], 6 * s, 1e-12);
        EXPECT_NEAR(dd.v[3][1], 18 * t - 12, 1e-12);
    }
    EXPECT_EQ(FuncCurve::BSplineBasis(4, knots, 1.5).span, -1);
}

TEST(CurveEval, ThinningKeepsTurnsAndDropsStraightRuns) {
    std::vector<T2DPoint> p{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 2}};
    FuncCurve::CurveThin(p, 0.5);
    // Seven points leave four. The inner points of the horizontal run and one of the two equal end
    // points go, while (3, 1) is expected to stay between (3, 0) and (3, 2).
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1].x, 3);
    EXPECT_EQ(p[2].y, 1);
    EXPECT_EQ(p[3].y, 2);
    std::vector<T2DPoint> none;
    FuncCurve::CurveThin(none, 0.5);
    EXPECT_TRUE(none.empty());
}

TEST(CurveEval, APointCapLowersTheStepsButKeepsTheWholeCurve) {
    std::mt19937 rng(3);
    const auto p = RandomPoints(rng, 40, false);
    for (int mode : {0, 1, 2}) {
        const auto full = MakeCurve(mode, 1000, p);
        const auto capped = MakeCurve(mode, 1000, p, 500);
        EXPECT_LE(capped.size(), 500u);
        // Shows that the cap took effect, and that thinning alone had not already brought the
        // curve down to this size.
        EXPECT_LT(capped.size(), full.size());
        for (const auto& q : p) EXPECT_LT(DistToPolyline(q, capped), 1e-9);
        // Even a cap below the points gives one step per span.
        const auto least = MakeCurve(mode, 8, p, 3);
        for (const auto& q : p) EXPECT_LT(DistToPolyline(q, least), 1e-9);
    }
    // div of 0 or less counts as 1.
    EXPECT_FALSE(MakeCurve(2, 0, p).empty());
    EXPECT_FALSE(MakeCurve(0, -5, p).empty());
}

TEST(CurveEval, LargeDrawingsDoNotLookSingular) {
    // Points kilometres apart in millimetres: the derivative rows stay in the fit.
    const std::vector<T2DPoint> p{{0, 0}, {1e6, 5e5}, {2e6, 0}, {3e6, 5e5}};
    const auto c = MakeCurve(2, 8, p);
    // Looser than the 1e-9 used elsewhere, because neighbouring doubles near 3e6 are already about
    // 5e-10 apart.
    for (const auto& q : p) EXPECT_LT(DistToPolyline(q, c), 1e-6);
    double lowest = 0;
    for (const auto& q : c) lowest = std::min(lowest, q.y);
    // The given heights run from 0 to 5e5; the curve may overshoot them by half that range on
    // either side.
    EXPECT_GT(lowest, -2.5e5);
    double highest = 0;
    for (const auto& q : c) highest = std::max(highest, q.y);
    EXPECT_LT(highest, 7.5e5);  // no dive towards the origin
}

}  // namespace
