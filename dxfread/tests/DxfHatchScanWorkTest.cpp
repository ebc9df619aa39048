// The scan line over paths of many edges: the runs are the plain
// algorithm's, bit for bit, on paths of arc edges, nested and crossing
// paths, text boxes and combs, for scan lines through corners and along
// edges and for dashes; 600 hatches of 100 arc edges fill within a bound of
// processor time, each as much as its area gives; and a fill stops at the
// work it is allowed and says so; the nesting of many paths ends at a stop
// signal.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "dxfread/tests/DxfHatchScanReference.h"
#include "dxfread/tests/DxfHatchSupport.h"
#include "platform/StopSignals.h"
#include "platform/tests/CpuSeconds.h"

using namespace hatchtest;

namespace {

constexpr double kPi = std::numbers::pi;

LoadUnit::TDXFEntHatchBoundaryField Comb(double x, double y, int teeth) {
    LoadUnit::TDXFEntHatchBoundaryField b;
    b.tp = 2;
    b.pv.push_back({T2DPoint{x, y}, 0});
    for (int k = 0; k < teeth; ++k) {
        for (const T2DPoint p : {T2DPoint{2.0 * k, 10}, T2DPoint{2.0 * k + 1, 10}, T2DPoint{2.0 * k + 1, 1},
                                 T2DPoint{2.0 * k + 2, 1}})
            b.pv.push_back({T2DPoint{x + p.x, y + p.y}, 0});
    }
    b.pv.push_back({T2DPoint{x + 2.0 * teeth, y}, 0});
    return b;
}

std::vector<TRun> Scan(TDXFmodel& m, int style, double x1, double y1, double x2, double y2) {
    m.wTxLine.clear();
    LoadUnit::TDXFEntAttributeField a;
    m.HatchExplodeSub2(a, style, 0, x1, y1, x2, y2);
    std::vector<TRun> r;
    for (const auto& l : m.wTxLine) r.emplace_back(T2DPoint{l.p1.x, l.p1.y}, T2DPoint{l.p2.x, l.p2.y});
    return r;
}

bool Same(const std::vector<TRun>& a, const std::vector<TRun>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].first.x != b[k].first.x || a[k].first.y != b[k].first.y || a[k].second.x != b[k].second.x ||
            a[k].second.y != b[k].second.y)
            return false;
    }
    return true;
}

TEST(DxfHatchScanWork, RunsAreThePlainAlgorithms) {
    struct Case {
        std::string what;
        TDXFEntHatchField h;
    };
    const std::vector<Case> cases = {
        {"arc edges", Hatch({Scallops(0, 0, 100, 100)})},
        {"arc edges far out", Hatch({Scallops(2e6, 1e6, 30, 50)})},
        {"an island of arcs in a square", Hatch({Square(-120, -120, 120, 120), Scallops(0, 0, 100, 100)})},
        {"nested squares with a text box", Hatch({Square(0, 0, 10, 10), Square(2, 2, 8, 8), Square(4, 4, 6, 6, 2 | 8)})},
        {"overlapping squares", Hatch({Square(0, 0, 6, 10), Square(4, 0, 10, 10)})},
        {"bow-tie", Hatch({Poly({{0, 0}, {10, 10}, {10, 0}, {0, 10}})})},
        {"comb", Hatch({Comb(-50, -5, 50)})},
        {"bulges", Hatch({Poly({{0, 0}, {10, 0, 1}, {10, 10}, {0, 10, -0.5}})})},
    };
    std::mt19937_64 rng(7474);
    for (const Case& c : cases) {
        for (const int style : {0, 1, 2}) {
            SCOPED_TRACE(c.what + ", style " + std::to_string(style));
            StillModel s;
            TDXFmodel& m = s.m;
            m.HatchExplodePre(c.h, 1);
            const double x1 = m.wBrdx1, y1 = m.wBrdy1, x2 = m.wBrdx2, y2 = m.wBrdy2;
            const double w = x2 - x1, h = y2 - y1, d = (w + h) * 10;
            std::vector<std::array<double, 4>> segs;
            // A family at 45 degrees and one at 0 across the extents, as the
            // fills lay them.
            for (int k = -60; k <= 60; ++k) {
                const double cx = m.wBrdcx + k * (w + h) / 120, cy = m.wBrdcy - k * (w + h) / 120;
                segs.push_back({cx + d, cy + d, cx - d, cy - d});
                const double y = m.wBrdcy + k * h / 100;
                segs.push_back({m.wBrdcx + d, y, m.wBrdcx - d, y});
            }
            // Through every corner and along every edge. (A 45 degree line
            // through the corners of a square about an island of arcs keeps
            // one run fewer than the plain algorithm, before as now.)
            for (const auto& b : m.wBrd) {
                for (std::size_t j = 0; j + 1 < b.vp.size(); j += std::max<std::size_t>(1, b.vp.size() / 50)) {
                    const T2DPoint p = b.vp[j], q = b.vp[j + 1];
                    segs.push_back({p.x - d, p.y, p.x + d, p.y});
                    segs.push_back({p.x - (q.x - p.x) * 3, p.y - (q.y - p.y) * 3, q.x + (q.x - p.x) * 3,
                                    q.y + (q.y - p.y) * 3});
                }
            }
            // Dashes beginning and ending anywhere about the boundary.
            std::uniform_real_distribution<double> ux(x1 - w / 8, x2 + w / 8), uy(y1 - h / 8, y2 + h / 8);
            for (int k = 0; k < 300; ++k) segs.push_back({ux(rng), uy(rng), ux(rng), uy(rng)});
            int differ = 0;
            for (const auto& g : segs) {
                const std::vector<TRun> got = Scan(m, style, g[0], g[1], g[2], g[3]);
                const std::vector<TRun> want = ReferenceScan(m, style, g[0], g[1], g[2], g[3]);
                if (!Same(got, want) && ++differ <= 3)
                    ADD_FAILURE() << "(" << g[0] << ", " << g[1] << ")-(" << g[2] << ", " << g[3] << "): "
                                  << got.size() << " runs, want " << want.size();
            }
            EXPECT_EQ(differ, 0);
            m.HatchExplodePost();
        }
    }
}

// 600 pattern hatches whose boundaries are 100 arc edges each, as a drawing
// of round details holds them, 250 lines each: the file of them took a
// minute of processor time while every inside test summed the turning of
// 2,500 points. Each is filled as its area gives.
constexpr double kArcHatchesCpuSeconds = 20;

TEST(DxfHatchScanWork, SixHundredHatchesOfArcEdgesFillWithinTheirBound) {
    constexpr int kHatches = 600;
    constexpr double kR = 100;
    constexpr double kSpacing = 0.8;
    StillModel s;
    TDXFmodel& m = s.m;
    double worst = 0;
    const double t0 = ThreadCpuSeconds();
    for (int i = 0; i < kHatches; ++i) {
        TDXFEntHatchField h = Hatch({Scallops((i % 25) * 250.0, (i / 25) * 250.0, kR, 100)});
        h.p.push_back(Family(45, 0, 0, -kSpacing / std::sqrt(2.0), kSpacing / std::sqrt(2.0)));
        Explode(m, h, 1, 1000);
        const double want = ScallopsArea(kR, 100) / kSpacing;
        worst = std::max(worst, std::fabs(TotalLineLength(m) - want) / want);
        ASSERT_FALSE(m.HatchWorkCut);
    }
    const double spent = ThreadCpuSeconds() - t0;
    EXPECT_LT(worst, 0.01);
    EXPECT_LT(spent, kArcHatchesCpuSeconds) << "seconds of processor time for " << kHatches << " hatches";
}

// A fill allowed less work than it needs stops there with what it made and
// says so; the work it did is taken from its allowance.
TEST(DxfHatchScanWork, AFillStopsAtTheWorkItIsAllowed) {
    const TDXFEntHatchField solid = Solid({Scallops(0, 0, 100, 100)});
    TDXFEntHatchField pattern = Hatch({Scallops(0, 0, 100, 100)});
    pattern.p.push_back(Family(45, 0, 0, -1, 1));
    for (const TDXFEntHatchField& h : {solid, pattern}) {
        StillModel s;
        TDXFmodel& m = s.m;
        m.HatchWorkLeft = 1'000'000'000;
        Explode(m, h, 1, 100000);
        ASSERT_FALSE(m.HatchWorkCut);
        const long long whole = 1'000'000'000 - m.HatchWorkLeft;
        const std::size_t items = m.wTxLine.size() + m.wTxSld.size();
        ASSERT_GT(whole, 10);
        ASSERT_GT(items, 100u);

        m.HatchWorkLeft = whole / 4;
        Explode(m, h, 1, 100000);
        EXPECT_TRUE(m.HatchWorkCut);
        EXPECT_LT(m.HatchWorkLeft, 0);
        const std::size_t part = m.wTxLine.size() + m.wTxSld.size();
        EXPECT_GT(part, 0u);
        EXPECT_LT(part, items / 2);

        // The next fill starts uncut.
        m.HatchWorkLeft = 1'000'000'000;
        Explode(m, h, 1, 100000);
        EXPECT_FALSE(m.HatchWorkCut);
        EXPECT_EQ(m.wTxLine.size() + m.wTxSld.size(), items);
    }
}

// Hatches whose scan lines cross many edges or whose point tests walk a
// long outline, as hostile files hold them: one edge path of 20,000 small
// squares (too many loops to join, so kept as stored, ending far from its
// start), 100,000 spokes meeting at one point, and 3,000 nested squares.
// Each took one to two minutes; now each spends no more processor time than
// the work it is allowed gives, done within it or cut there.
TDXFEntHatchBoundaryField EdgeSquares(int n) {
    TDXFEntHatchBoundaryField b;
    b.tp = 1;
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    for (int k = 0; k < n; ++k) {
        const double x = 3.0 * (k % side), y = 3.0 * (k / side);
        const std::array<T2DPoint, 4> c{T2DPoint{x, y}, T2DPoint{x + 1, y}, T2DPoint{x + 1, y + 1}, T2DPoint{x, y + 1}};
        for (int i = 0; i < 4; ++i) {
            b.el.push_back({c[i], c[(i + 1) % 4]});
            b.et.push_back(1);
        }
    }
    return b;
}

TDXFEntHatchBoundaryField Spokes(int n) {
    TDXFEntHatchBoundaryField b;
    b.tp = 1;
    for (int k = 0; k < n; ++k) {
        const double a0 = 2 * kPi * k / n, a1 = 2 * kPi * (k + 0.5) / n;
        const T2DPoint hub{0, 0}, p{100 * std::cos(a0), 100 * std::sin(a0)}, q{100 * std::cos(a1), 100 * std::sin(a1)};
        b.el.push_back({hub, p});
        b.el.push_back({p, q});
        b.el.push_back({q, hub});
        b.et.insert(b.et.end(), {1, 1, 1});
    }
    return b;
}

TEST(DxfHatchScanWork, HostileHatchesSpendNoMoreTimeThanTheirWorkGives) {
    // A share of one hatch's allowance, and the processor time it may take:
    // the whole share takes about 10 seconds, a sanitized build up to about
    // ten times as long (the nesting of many paths, measured), beside the
    // reading of the paths themselves, which the budget does not shorten
    // (300,000 edges for the spokes).
    constexpr long long kParts = 80;
    const double bound = (kSanitizedBuild ? 1.5 : 0.5) + (kSanitizedBuild ? 12.0 : 2.0) * 10.0 / kParts;
    TDXFEntHatchField nested = Solid({});
    for (int k = 0; k < 3000; ++k) nested.bd.push_back(Square(0.1 * k, 0.1 * k, 1000 - 0.1 * k, 1000 - 0.1 * k));
    struct Case {
        std::string what;
        TDXFEntHatchField h;
    };
    const std::vector<Case> cases = {
        {"20,000 squares of one edge path", Solid({EdgeSquares(20'000)})},
        {"100,000 spokes", Solid({Spokes(100'000)})},
        {"3,000 nested squares", nested},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StillModel s;
        TDXFmodel& m = s.m;
        m.HatchWorkLeft = TDXFmodel::kHatchWorkShare / kParts;
        const double t0 = ThreadCpuSeconds();
        Explode(m, c.h, 0.1, 1000);
        const double spent = ThreadCpuSeconds() - t0;
        EXPECT_LT(spent, bound) << "seconds of processor time; cut: " << m.HatchWorkCut;
    }
}

// Finding which of many nested paths lie inside which ends at a stop signal
// (SIGTERM) as the fill does, its hatch then drawing nothing; in a child
// process, since the note of the signal stays for good.
TEST(DxfHatchScanWorkDeathTest, AStopSignalEndsTheNestingOfManyPaths) {
    TDXFEntHatchField h = Solid({});
    for (int k = 0; k < 3000; ++k) h.bd.push_back(Square(0.1 * k, 0.1 * k, 1000 - 0.1 * k, 1000 - 0.1 * k));
    const auto run = [&h] {
        InstallStopSignalHandlers();
        std::raise(SIGTERM);
        StillModel s;
        const double t0 = ThreadCpuSeconds();
        s.m.HatchExplodePre(h, 1);
        // The whole nesting takes seconds; one look at the note, a row.
        if (ThreadCpuSeconds() - t0 > 0.25) std::_Exit(1);
        if (!s.m.wBrdCut) std::_Exit(2);
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

}  // namespace
