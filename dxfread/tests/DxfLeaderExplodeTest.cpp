#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "dxfread/DxfModel.h"
#include "dxfread/tests/DxfExplodeSupport.h"
#include "platform/tests/CpuSeconds.h"

using LoadUnit::TDXFEntLeaderField;
using LoadUnit::TDXFmodel;

namespace {

// A leader as the reader leaves it: group 76 sized the list, vc counts from -1.
TDXFEntLeaderField Leader(const std::vector<T2DPoint>& v, int f2 = 0, int f5 = 0, int f4 = 0, double mw = 0) {
    TDXFEntLeaderField e;
    e.f2 = f2;
    e.f4 = f4;
    e.f5 = f5;
    e.mw = mw;
    for (const auto& p : v) e.vp.push_back(T3DPoint{p.x, p.y, 0});
    e.vc = static_cast<int>(v.size()) - 1;
    return e;
}

struct L {
    double x1, y1, x2, y2;
};

void ExpectLines(const TDXFmodel& m, const std::vector<L>& want) {
    ASSERT_EQ(m.wTxLine.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const auto& l = m.wTxLine[i];
        EXPECT_NEAR(l.p1.x, want[i].x1, 1e-12) << i;
        EXPECT_NEAR(l.p1.y, want[i].y1, 1e-12) << i;
        EXPECT_NEAR(l.p2.x, want[i].x2, 1e-12) << i;
        EXPECT_NEAR(l.p2.y, want[i].y2, 1e-12) << i;
    }
}

TEST(LeaderExplode, StraightPathsAndTheirHookLine) {
    TDXFmodel m;
    // Without a hook line the last segment is not drawn twice.
    m.LeaderExplode(Leader({{0, 0}, {10, 10}, {20, 10}}));
    ExpectLines(m, {{0, 0, 10, 10}, {10, 10, 20, 10}});
    // The hook line from the second-to-last vertex along the horizontal
    // direction, as long as the last segment plus the dimension style's
    // group 42 and the text width.
    auto& style = m.TableInfo.DimStyle.emplace_back();
    style.nam = u"ISO-25";
    style.param.push_back({42, u"2"});
    m.LeaderExplode(Leader({{0, 0}, {10, 10}, {20, 10}}, 0, 1, 0, 5));
    ExpectLines(m, {{0, 0, 10, 10}, {10, 10, 20, 10}, {10, 10, 27, 10}});
    // The entity's own override wins over the style.
    auto over = Leader({{0, 0}, {10, 10}, {20, 10}}, 0, 1, 0, 5);
    over.param.push_back({42, u"1"});
    m.LeaderExplode(over);
    EXPECT_NEAR(m.wTxLine.back().p2.x, 26, 1e-12);
    // A last segment pointing against the direction: the hook moves to its side.
    m.LeaderExplode(Leader({{0, 0}, {10, 10}, {0, 10}}, 0, 1, 0, 5));
    ExpectLines(m, {{0, 0, 10, 10}, {10, 10, 0, 10}, {-7, 10, 10, 10}});
    // The hook direction flag turns the direction round.
    m.LeaderExplode(Leader({{0, 0}, {10, 10}, {20, 10}}, 0, 1, 1, 5));
    ExpectLines(m, {{0, 0, 10, 10}, {10, 10, 20, 10}, {27, 10, 10, 10}});
    m.LeaderExplode(Leader({{0, 0}, {10, 10}, {0, 10}}, 0, 1, 1, 5));
    ExpectLines(m, {{0, 0, 10, 10}, {10, 10, 0, 10}, {10, 10, -7, 10}});
}

TEST(LeaderExplode, SplinePathsAndFewVertices) {
    TDXFmodel m;
    // A spline path's hook runs from the last vertex.
    m.LeaderExplode(Leader({{0, 0}, {10, 10}, {20, 10}}, 1, 0, 1, 4));
    ExpectLines(m, {{0, 0, 10, 10}, {10, 10, 20, 10}, {20, 10, 16, 10}});
    m.LeaderExplode(Leader({{0, 0}, {10, 10}, {20, 10}}, 1, 0, 0, 4));
    EXPECT_NEAR(m.wTxLine.back().p2.x, 24, 1e-12);
    // One vertex: the hook only on a spline path, nothing when straight.
    m.LeaderExplode(Leader({{3, 4}}, 1, 0, 0, 4));
    ExpectLines(m, {{3, 4, 7, 4}});
    m.LeaderExplode(Leader({{3, 4}}, 0, 1, 0, 4));
    EXPECT_TRUE(m.wTxLine.empty());
    // No vertex, or a list sized larger than what arrived.
    m.LeaderExplode(Leader({}, 1, 1, 0, 4));
    EXPECT_TRUE(m.wTxLine.empty());
    auto padded = Leader({{0, 0}, {5, 0}});
    padded.vp.resize(10);
    m.LeaderExplode(padded);
    ExpectLines(m, {{0, 0, 5, 0}});
    // Before group 76 arrived.
    TDXFEntLeaderField none;
    m.LeaderExplode(none);
    EXPECT_TRUE(m.wTxLine.empty());
}

TEST(LeaderExplode, TheCurveOfASplinePathPassesThroughItsVertices) {
    TDXFmodel m;
    const std::vector<T2DPoint> v{{0, 0}, {10, 5}, {20, -3}, {30, 4}};
    m.LeaderExplode(Leader(v, 1));
    m.LeaderExplode1();
    ASSERT_GT(m.wTxLine.size(), 3u);
    for (const auto& p : v) {
        bool on = false;
        for (const auto& l : m.wTxLine) on = on || std::hypot(l.p2.x - p.x, l.p2.y - p.y) < 1e-9 ||
                                               std::hypot(l.p1.x - p.x, l.p1.y - p.y) < 1e-9;
        EXPECT_TRUE(on);
    }
    m.ClearMTextStr();
    m.LeaderExplode1();  // nothing to turn into a curve
    EXPECT_TRUE(m.wTxLine.empty());
}

TEST(LeaderArrowPoint, TheThreeOutcomes) {
    TDXFmodel m;
    T2DPoint a, b;
    // Straight: the first two vertices.
    EXPECT_TRUE(m.LeaderArrowPoint(Leader({{1, 2}, {5, 7}, {9, 7}}), a, b));
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.y, 2);
    EXPECT_EQ(b.x, 5);
    EXPECT_EQ(b.y, 7);
    EXPECT_TRUE(m.wTxLine.empty());
    // Spline path: the tip, and a point close by along the curve's start.
    EXPECT_TRUE(m.LeaderArrowPoint(Leader({{0, 0}, {10, 0}, {20, 10}}, 1), a, b));
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_GT(b.x, 0);
    EXPECT_LE(b.x, 10);
    EXPECT_TRUE(m.wTxLine.empty());
    // No work line: false, both the first vertex, or (0, 0) without one.
    EXPECT_FALSE(m.LeaderArrowPoint(Leader({{3, 4}}), a, b));
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(b.y, 4);
    EXPECT_FALSE(m.LeaderArrowPoint(Leader({{3, 4}, {3, 4}}), a, b));
    EXPECT_EQ(b.x, 3);
    EXPECT_FALSE(m.LeaderArrowPoint(Leader({}), a, b));
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(b.y, 0);
}

TEST(LeaderExplode, ATwentyThousandVertexSplinePath) {
    std::vector<T2DPoint> v;
    for (int i = 0; i < 20000; ++i) v.push_back(T2DPoint{i * 1.0, 10 * std::sin(i * 0.1)});
    TDXFmodel m;
    m.crvlin = 8;
    const double start = ThreadCpuSeconds();
    m.LeaderExplode(Leader(v, 1));
    m.LeaderExplode1();
    const double secs = ThreadCpuSeconds() - start;
    EXPECT_LT(secs, 20);
    ASSERT_GT(m.wTxLine.size(), 20000u);
    EXPECT_TRUE(explodetest::AllItemsFinite(m));
    // Every vertex is an end of a curve line, in order.
    std::size_t at = 0;
    for (const auto& l : m.wTxLine) {
        while (at < v.size() && std::hypot(l.p1.x - v[at].x, l.p1.y - v[at].y) < 1e-9) ++at;
        if (at < v.size() && std::hypot(l.p2.x - v[at].x, l.p2.y - v[at].y) < 1e-9) ++at;
    }
    EXPECT_EQ(at, v.size());
}

TEST(LeaderExplode, BadInputEndsWithFewFiniteItems) {
    struct Case {
        const char* name;
        TDXFEntLeaderField e;
        int crvlin;
        std::size_t cap;
    };
    const double big = 1e308;
    auto nanHook = Leader({{0, 0}, {1, 1}}, 0, 1, 0, NAN);
    auto infDir = Leader({{0, 0}, {1, 1}}, 1, 0, 0, 2);
    infDir.pd = T3DPoint{INFINITY, 0, 0};
    const std::vector<Case> cases{
        {"nan vertex", Leader({{0, 0}, {NAN, 1}, {2, 2}}, 1), 8, 1'000'000},
        {"infinite vertex", Leader({{0, 0}, {INFINITY, 1}}, 0, 1), 8, 1'000'000},
        {"nan text width", nanHook, 8, 1'000'000},
        {"infinite direction", infDir, 8, 1'000'000},
        {"overflowing spline path", Leader({{-big, -big}, {big, big}, {-big, big}}, 1, 1, 0, big), 8, 1'000'000},
        {"huge crvlin", Leader({{0, 0}, {1, 3}, {2, 0}, {5, 5}}, 1), 1 << 30, 500},
        {"negative crvlin", Leader({{0, 0}, {1, 3}, {2, 0}}, 1), -3, 1'000'000},
    };
    for (const auto& c : cases) {
        TDXFmodel m;
        m.crvlin = c.crvlin;
        m.CurvePointCap = c.cap;
        m.LeaderExplode(c.e);
        if (c.e.f2 != 0) m.LeaderExplode1();
        EXPECT_TRUE(explodetest::AllItemsFinite(m)) << c.name;
        EXPECT_LE(m.wTxLine.size(), std::min<std::size_t>(c.cap, 1000)) << c.name;
        T2DPoint a, b;
        m.LeaderArrowPoint(c.e, a, b);
        EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)) << c.name;
    }
}

}  // namespace
