#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "dxfread/tests/DxfHatchSupport.h"

using namespace hatchtest;

namespace {

using Runs = std::vector<std::pair<double, double>>;

// The x ranges of the runs a horizontal segment at y leaves, from x1 to x2,
// as lines (htp 0).
Runs ScanX(TDXFmodel& m, int style, double y, double x1 = -5, double x2 = 45) {
    m.wTxLine.clear();
    LoadUnit::TDXFEntAttributeField a;
    m.HatchExplodeSub2(a, style, 0, x1, y, x2, y);
    Runs r;
    for (const auto& l : m.wTxLine) {
        EXPECT_NEAR(l.p1.y, y, 1e-12);
        EXPECT_NEAR(l.p2.y, y, 1e-12);
        r.emplace_back(l.p1.x, l.p2.x);
    }
    return r;
}

void ExpectRuns(const Runs& got, const Runs& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k].first, want[k].first, 1e-9) << k;
        EXPECT_NEAR(got[k].second, want[k].second, 1e-9) << k;
    }
}

TEST(DxfHatchScan, StylesOnNestedOverlappingAndTextBoxPaths) {
    struct Case {
        std::string what;
        TDXFEntHatchField h;
        Runs style0, style1, style2;
    };
    const std::vector<Case> cases = {
        {"two nested squares", Hatch({Square(0, 0, 10, 10), Square(2, 2, 8, 8)}),
         {{0, 2}, {8, 10}}, {{0, 2}, {8, 10}}, {{0, 10}}},
        {"three nested squares", Hatch({Square(0, 0, 10, 10), Square(2, 2, 8, 8), Square(4, 4, 6, 6)}),
         {{0, 2}, {4, 6}, {8, 10}}, {{0, 2}, {8, 10}}, {{0, 10}}},
        {"overlapping squares leave their common part", Hatch({Square(0, 0, 6, 10), Square(4, 0, 10, 10)}),
         {{0, 4}, {6, 10}}, {{0, 4}, {6, 10}}, {{0, 4}, {6, 10}}},
        {"a text box stays empty", Hatch({Square(0, 0, 10, 10), Square(3, 3, 7, 7, 2 | 8)}),
         {{0, 3}, {7, 10}}, {{0, 3}, {7, 10}}, {{0, 3}, {7, 10}}},
        {"a text box inside an island", Hatch({Square(0, 0, 10, 10), Square(2, 2, 8, 8), Square(4, 4, 6, 6, 2 | 8)}),
         {{0, 2}, {8, 10}}, {{0, 2}, {8, 10}}, {{0, 4}, {6, 10}}},
        // Both lobes of a bow-tie are inside by the angle sum.
        {"bow-tie", Hatch({Poly({{0, 0}, {10, 10}, {10, 0}, {0, 10}})}), {{0, 2}, {8, 10}}, {{0, 2}, {8, 10}},
         {{0, 2}, {8, 10}}},
        // A path wound twice is outside everywhere.
        {"wound twice", Hatch({Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}})}), {},
         {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TDXFmodel m;
        m.HatchExplodePre(c.h, 0.1);
        // The bow-tie is scanned low, the rest through the middle.
        const double y = c.what == "bow-tie" ? 2 : 5;
        ExpectRuns(ScanX(m, 0, y), c.style0);
        ExpectRuns(ScanX(m, 1, y), c.style1);
        ExpectRuns(ScanX(m, 2, y), c.style2);
        // Any other style keeps every piece inside some path.
        EXPECT_FALSE(ScanX(m, 7, y).empty() && !c.style2.empty());
    }
}

TEST(DxfHatchScan, VerticesEdgesAndDashEnds) {
    TDXFmodel m;
    m.HatchExplodePre(Hatch({Poly({{5, 0}, {10, 5}, {5, 10}, {0, 5}})}), 0.1);
    // Through two corners of a diamond: one crossing at each.
    ExpectRuns(ScanX(m, 0, 5), {{0, 10}});
    // Through the top corner only: a single crossing, nothing to emit.
    ExpectRuns(ScanX(m, 0, 10), {});

    m.HatchExplodePre(Hatch({Square(0, 0, 10, 10)}), 0.1);
    // Along an edge: the piece lies on it and is dropped.
    ExpectRuns(ScanX(m, 0, 0), {});
    ExpectRuns(ScanX(m, 2, 10), {});
    // A dash inside is kept whole; one leaving is cut at the boundary;
    // one outside gives nothing.
    ExpectRuns(ScanX(m, 0, 5, 3, 7), {{3, 7}});
    ExpectRuns(ScanX(m, 0, 5, 8, 12), {{8, 10}});
    ExpectRuns(ScanX(m, 0, 5, 12, 8), {{10, 8}});
    ExpectRuns(ScanX(m, 0, 5, 11, 14), {});
    // A scan line reversed runs the other way.
    ExpectRuns(ScanX(m, 0, 5, 15, -5), {{10, 0}});
}

TEST(DxfHatchScan, RunsCarryTheAttributesAsLinesOrStrips) {
    TDXFmodel m;
    m.HatchExplodePre(Hatch({Square(0, 0, 10, 10)}), 0.1);
    LoadUnit::TDXFEntAttributeField a;
    a.col = 3;
    a.wid = 7;
    a.fcolf = true;
    a.fcol = 0x123456;
    a.ltpnam = u"CONTINUOUS";
    m.HatchExplodeSub2(a, 0, 0, 0, 0, 10, 10);  // the diagonal: corners only
    m.HatchExplodeSub2(a, 0, 0, -1, 4, 11, 6);
    ASSERT_EQ(m.wTxLine.size(), 2u);
    const auto& l = m.wTxLine[1];
    EXPECT_EQ(l.co, 3);
    EXPECT_EQ(l.wd, 7);
    EXPECT_TRUE(l.fcolf);
    EXPECT_EQ(l.fcol, 0x123456u);
    EXPECT_EQ(l.lt, u"CONTINUOUS");
    EXPECT_NEAR(l.p1.x, 0, 1e-12);
    EXPECT_NEAR(l.p1.y, 4 + 2.0 / 12, 1e-12);
    EXPECT_NEAR(l.p2.x, 10, 1e-12);
    m.HatchExplodeSub2(a, 0, 1, 15, 5, -5, 5);
    ASSERT_EQ(m.wTxSld.size(), 1u);
    const auto& s = m.wTxSld[0];
    EXPECT_EQ(s.tp, 0);
    EXPECT_EQ(s.co, 3);
    EXPECT_NEAR(s.pa[0].x, 10, 1e-12);
    for (int k = 1; k < 4; ++k) {
        EXPECT_NEAR(s.pa[k].x, 0, 1e-12);
        EXPECT_NEAR(s.pa[k].y, 5, 1e-12);
    }
}

TEST(DxfHatchScan, NonFiniteSegmentsAndEmptyBoundariesClipNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TDXFmodel m;
    m.HatchExplodePre(Hatch({Square(0, 0, 10, 10)}), 0.1);
    LoadUnit::TDXFEntAttributeField a;
    m.HatchExplodeSub2(a, 0, 0, nan, 5, 20, 5);
    m.HatchExplodeSub2(a, 0, 1, -5, 5, inf, 5);
    m.HatchExplodeSub2(a, 0, 0, -inf, 5, inf, 5);
    EXPECT_TRUE(m.wTxLine.empty());
    EXPECT_TRUE(m.wTxSld.empty());
    m.HatchExplodePre(Hatch({Poly({}), Poly({{1, 1}})}), 0.1);
    m.HatchExplodeSub2(a, 0, 0, -5, 1, 20, 1);
    EXPECT_TRUE(m.wTxLine.empty());
}

}  // namespace
