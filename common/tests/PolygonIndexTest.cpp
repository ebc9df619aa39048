// The polygon tests through the edge index give the plain tests' answers,
// and the plain point test gives the turning-angle sum's, on outlines that
// close exactly, that end a rounding away from their start (as a hatch path
// of arcs does) and that stay open, at points far from the outline, near
// it, on it and at its corners; and a test near a few edges of a long
// outline looks at few of them.

#include "common/PolygonIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "common/Geometry.h"
#include "common/Polygon.h"
#include "common/tests/AngleSumReference.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A circle of n arcs bulging outwards, each of 24 steps from its own centre,
// as a hatch path of arc edges becomes: the last point ends a rounding away
// from the first.
std::vector<T2DPoint> Scallops(double cx, double cy, double r, int n) {
    std::vector<T2DPoint> v;
    for (int i = 0; i < n; ++i) {
        const double a0 = 2 * kPi * i / n;
        const double a1 = 2 * kPi * (i + 1) / n;
        const double x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0);
        const double x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
        const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        const double rr = std::hypot(x1 - x0, y1 - y0) / 2;
        const double s = std::atan2(y0 - my, x0 - mx);
        for (int j = 0; j <= 24; ++j) {
            const double t = s + j * kPi / 24;
            const T2DPoint p{mx + rr * std::cos(t), my + rr * std::sin(t)};
            if (!v.empty() && std::fabs(v.back().x - p.x) <= 1e-12 && std::fabs(v.back().y - p.y) <= 1e-12) continue;
            v.push_back(p);
        }
    }
    return v;
}

// A comb: teeth of width 1 and height 10 along the x axis, closed below.
std::vector<T2DPoint> Comb(int teeth) {
    std::vector<T2DPoint> v{{0, 0}};
    for (int k = 0; k < teeth; ++k) {
        v.push_back({2.0 * k, 10});
        v.push_back({2.0 * k + 1, 10});
        v.push_back({2.0 * k + 1, 1});
        v.push_back({2.0 * k + 2, 1});
    }
    v.push_back({2.0 * teeth, 0});
    v.push_back({0, 0});
    return v;
}

std::vector<T2DPoint> Moved(std::vector<T2DPoint> v, double dx, double dy, double f = 1) {
    for (T2DPoint& p : v) p = {p.x * f + dx, p.y * f + dy};
    return v;
}

// Squares in a row, one after the other, as an edge path of too many loops
// is kept: it ends far from where it began.
std::vector<T2DPoint> SquaresAsStored(int n) {
    std::vector<T2DPoint> v;
    for (int k = 0; k < n; ++k) {
        const double x = 3.0 * k;
        for (const T2DPoint p : {T2DPoint{x, 0}, T2DPoint{x + 1, 0}, T2DPoint{x + 1, 1}, T2DPoint{x, 1}, T2DPoint{x, 0}})
            v.push_back(p);
    }
    return v;
}

struct Outline {
    std::string what;
    std::vector<T2DPoint> pts;
};

std::vector<Outline> Outlines() {
    std::vector<Outline> o = {
        {"square with points along its sides", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {0, 1}, {0, 0}}},
        {"bow-tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}},
        {"wound twice", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"open L", {{0, 0}, {10, 0}, {10, 10}}},
        {"open by a gap", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.5}}},
        {"arcs", Scallops(0, 0, 100, 100)},
        {"arcs far out", Scallops(3e6, -2e6, 50, 40)},
        {"tiny arcs", Scallops(1, 1, 1e-5, 12)},
        {"comb", Comb(300)},
        {"comb far out and small", Moved(Comb(20), 1e5, 1e5, 1e-3)},
        {"squares kept as stored", SquaresAsStored(12)},
    };
    return o;
}

// Points to test an outline at: random ones in and about its box, its
// corners, the midpoints of its edges, and points at and beside them.
std::vector<T2DPoint> Probes(const std::vector<T2DPoint>& v, std::mt19937_64& rng) {
    double x1 = v[0].x, y1 = v[0].y, x2 = x1, y2 = y1;
    for (const T2DPoint& p : v) {
        x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
    }
    const double w = x2 - x1, h = y2 - y1;
    std::uniform_real_distribution<double> ux(x1 - w / 4, x2 + w / 4), uy(y1 - h / 4, y2 + h / 4);
    std::vector<T2DPoint> probes;
    for (int k = 0; k < 200; ++k) probes.push_back({ux(rng), uy(rng)});
    const double size = w + h;
    for (std::size_t k = 0; k + 1 < v.size(); k += std::max<std::size_t>(1, v.size() / 60)) {
        const T2DPoint a = v[k], b = v[k + 1];
        const T2DPoint m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        probes.push_back(a);
        probes.push_back(m);
        // Beside the edge and beside the corner, from far below any
        // tolerance to well beyond them; and level with the corner.
        for (const double d : {1e-15, 1e-13, 1e-11, 1e-9, 1e-7, 1e-5, 1e-3}) {
            const double e = d * size;
            probes.push_back({m.x + e, m.y});
            probes.push_back({m.x, m.y - e});
            probes.push_back({a.x - e, a.y + e});
            probes.push_back({a.x + e, a.y});
        }
        probes.push_back({ux(rng), a.y});
    }
    return probes;
}

TEST(PolygonIndex, PointTestsGiveTheAngleSumsAnswer) {
    std::mt19937_64 rng(74);
    for (const Outline& o : Outlines()) {
        SCOPED_TRACE(o.what);
        const TPolygonIndex index(o.pts);
        long long work = 0;
        int differ = 0;
        for (const T2DPoint& p : Probes(o.pts, rng)) {
            const bool sum = polytest::AngleSumInside(o.pts, p.x, p.y);
            const bool plain = PointInPolygon(o.pts, p.x, p.y);
            const bool indexed = index.Inside(p.x, p.y, work);
            if (sum != plain || plain != indexed) {
                if (++differ <= 5)
                    ADD_FAILURE() << "at (" << p.x << ", " << p.y << "): sum " << sum << ", plain " << plain
                                  << ", indexed " << indexed;
            }
        }
        EXPECT_EQ(differ, 0);
    }
}

TEST(PolygonIndex, OnEdgeTestsGiveThePlainAnswer) {
    std::mt19937_64 rng(75);
    for (const Outline& o : Outlines()) {
        SCOPED_TRACE(o.what);
        const TPolygonIndex index(o.pts);
        long long work = 0;
        const std::vector<T2DPoint> probes = Probes(o.pts, rng);
        std::uniform_int_distribution<std::size_t> pick(0, probes.size() - 1);
        int differ = 0;
        const auto check = [&](T2DPoint a, T2DPoint b) {
            const bool plain = SegOnPolyEdge(o.pts, a.x, a.y, b.x, b.y);
            if (plain != index.SegOnEdge(a.x, a.y, b.x, b.y, work) && ++differ <= 5)
                ADD_FAILURE() << "(" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y << "): plain " << plain;
        };
        int on = 0;
        for (std::size_t k = 0; k + 1 < o.pts.size(); ++k) {
            const T2DPoint a = o.pts[k], b = o.pts[k + 1];
            // A piece of the edge, the edge itself, and the edge moved aside.
            check({a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3}, {a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2});
            check(a, b);
            check({a.x, a.y + 1e-9}, {b.x, b.y + 1e-9});
            on += SegOnPolyEdge(o.pts, a.x, a.y, b.x, b.y) ? 1 : 0;
        }
        for (int k = 0; k < 500; ++k) check(probes[pick(rng)], probes[pick(rng)]);
        EXPECT_EQ(differ, 0);
        // The pieces of edges are found on them, for outlines of four
        // points or more.
        if (o.pts.size() >= 4) EXPECT_GT(on, 0);
    }
}

// The crossing test of a segment against the outline, as the nesting of
// hatch paths makes it for every edge of one path against another.
TEST(PolygonIndex, CrossingTestsGiveThePlainAnswer) {
    std::mt19937_64 rng(77);
    std::vector<Outline> outlines = Outlines();
    // Edges the crossing test turns into steep slopes, whose points it
    // rounds far along them, and one so short and upright that it takes it
    // for a whole vertical line.
    outlines.push_back({"an edge a hair from upright, far out", {{1000, 0}, {1000 + 1.1e-10, 100}, {900, 100}, {900, 0}, {1000, 0}}});
    outlines.push_back({"a dot of an edge", {{0, 0}, {10, 0}, {10, 5}, {10 + 5e-11, 5 + 5e-10}, {10, 10}, {0, 10}, {0, 0}}});
    for (const Outline& o : outlines) {
        SCOPED_TRACE(o.what);
        const TPolygonIndex index(o.pts);
        long long work = 0;
        const std::vector<T2DPoint> probes = Probes(o.pts, rng);
        std::uniform_int_distribution<std::size_t> pick(0, probes.size() - 1);
        int differ = 0;
        int crossing = 0;
        const auto check = [&](T2DPoint a, T2DPoint b) {
            const bool plain = SegCrossFree(o.pts, a.x, a.y, b.x, b.y);
            crossing += plain ? 0 : 1;
            if (plain != index.SegCrossFree(a.x, a.y, b.x, b.y, work) && ++differ <= 5)
                ADD_FAILURE() << "(" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y << "): plain " << plain;
        };
        for (std::size_t k = 0; k + 1 < o.pts.size(); k += std::max<std::size_t>(1, o.pts.size() / 60)) {
            const T2DPoint a = o.pts[k], b = o.pts[k + 1];
            // The edge itself, a piece of it, the edge moved aside by a
            // hair and by a little, and the edge from its corner outwards.
            check(a, b);
            check({a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3}, {a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2});
            for (const double d : {1e-13, 1e-9, 1e-3}) check({a.x, a.y + d}, {b.x, b.y + d});
            check(a, {a.x - (b.x - a.x), a.y - (b.y - a.y)});
        }
        for (int k = 0; k < 2000; ++k) check(probes[pick(rng)], probes[pick(rng)]);
        EXPECT_EQ(differ, 0);
        // Every outline of four points or more is crossed somewhere.
        if (o.pts.size() >= 4) EXPECT_GT(crossing, 0);
    }
}

// The crossings of a line through the index: the edges it hands out hold
// every edge the plain walk would find a crossing on, in the walk's order.
TEST(PolygonIndex, EdgesNearALineHoldEveryCrossingInOrder) {
    std::mt19937_64 rng(76);
    std::uniform_real_distribution<double> u(-150, 150), turn(0, 2 * kPi);
    for (const Outline& o : {Outline{"arcs", Scallops(0, 0, 100, 100)}, Outline{"comb", Moved(Comb(60), -60, -5)}}) {
        SCOPED_TRACE(o.what);
        const TPolygonIndex index(o.pts);
        const auto& v = o.pts;
        for (int k = 0; k < 300; ++k) {
            const double ax = u(rng), ay = u(rng), t = turn(rng), len = k % 3 == 0 ? 5 : 400;
            const double bx = ax + len * std::cos(t), by = ay + len * std::sin(t);
            const auto crosses = [&](std::size_t j) {
                double x = 0, y = 0;
                return CrossLineLine(ax, ay, bx, by, v[j].x, v[j].y, v[j + 1].x, v[j + 1].y, x, y) == 1;
            };
            std::vector<std::size_t> plain;
            for (std::size_t j = 0; j + 1 < v.size(); ++j)
                if (crosses(j)) plain.push_back(j);
            std::vector<std::size_t> indexed;
            long long work = 0;
            const double margin = 1e-8 * 150;
            index.EdgesNearLine(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), margin, ax, ay,
                                bx - ax, by - ay, margin * len, work, [&](std::size_t j) {
                                    if (crosses(j)) indexed.push_back(j);
                                });
            EXPECT_EQ(indexed, plain) << k;
        }
    }
}

// Near a few edges of an outline of 100,000 edges a test looks at a few
// hundred boxes and edges, not at the outline.
TEST(PolygonIndex, ATestLooksAtWhatLiesNearIt) {
    const std::vector<T2DPoint> v = Scallops(0, 0, 1000, 4000);
    ASSERT_GT(v.size(), 90'000u);
    const TPolygonIndex index(v);
    long long work = 0;
    EXPECT_TRUE(index.Inside(0, 0, work));
    EXPECT_LT(work, 3000);
    work = 0;
    EXPECT_FALSE(index.SegOnEdge(0, 0, 1, 1, work));
    EXPECT_LT(work, 100);
    work = 0;
    int edges = 0;
    index.EdgesNearLine(-2000, 0, 2000, 1, 1e-5, -2000, 0, 4000, 1, 1e-5 * 4000, work, [&](std::size_t) { ++edges; });
    EXPECT_GE(edges, 2);
    EXPECT_LT(work, 3000);
}

}  // namespace
