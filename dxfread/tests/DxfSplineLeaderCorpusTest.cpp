/*
 * Explodes the splines and leaders of the DXF files in a corpus directory and checks that the
 * resulting items are finite and that clamped splines become one unbroken chain of lines. The test
 * loads each file into a fresh model, then hands the model's own entities and each block's members
 * to ExplodeStore, which adds to one Tally for the whole run. The model's wTxLine list is reused
 * as output, so it is cleared after each explode. The final counts must be above zero, so a corpus
 * without these entities does not pass silently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "dxfread/DxfModel.h"
#include "dxfread/tests/DxfExplodeSupport.h"
#include "dxfread/tests/DxfTestSupport.h"

using LoadUnit::TDXFEntityInfoField;
using LoadUnit::TDXFEntSplineField;
using LoadUnit::TDXFmodel;

namespace {

// Tries one and two levels above the source directory and takes the first candidate holding
// MANIFEST.tsv. An empty path means neither does, which makes the test skip.
std::filesystem::path Corpus() {
    const std::filesystem::path src(BREVANTON_SOURCE_DIR);
    for (const auto& p : {src / ".." / "shared" / "corpus", src / ".." / ".." / "shared" / "corpus"}) {
        if (std::filesystem::exists(p / "MANIFEST.tsv")) return p;
    }
    return {};
}

struct Tally {
    int splines = 0;
    int clamped = 0;
    int leaders = 0;
    int splineLines = 0;
};

// An open spline whose knots repeat p + 1 times at both ends, all arrived:
// its curve runs from the first control point to the last.
bool Clamped(const TDXFEntSplineField& e) {
    const int n = std::min(e.cc, e.cn);
    const int nk = std::min(e.nc, e.nn);
    // The degree is capped by the point count: with n = 4 and dm = 5, p becomes 3 and exactly 8
    // knots are required.
    const int p = std::min(e.dm, n - 1);
    if ((e.pf & 1) != 0 || n < 4 || p < 1 || p > 25 || nk != n + p + 1) return false;
    if (static_cast<int>(e.cp.size()) < n || static_cast<int>(e.nt.size()) < nk) return false;
    for (int i = 1; i < nk; ++i) {
        if (e.nt[i] < e.nt[i - 1]) return false;
    }
    // With n = 4 and p = 3 this compares knots 1 to 3 with knot 0, and knots 6 to 4 with knot 7.
    for (int i = 1; i <= p; ++i) {
        if (e.nt[i] != e.nt[0] || e.nt[nk - 1 - i] != e.nt[nk - 1]) return false;
    }
    // Rejects an empty parameter range, such as knots that are all equal, which pass the checks
    // above.
    return e.nt[n] > e.nt[p];
}

void ExplodeStore(TDXFmodel& m, const TDXFEntityInfoField& e, Tally& t) {
    for (const auto& s : e.eSLine) {
        ++t.splines;
        m.SplineExplode(s);
        EXPECT_TRUE(explodetest::AllItemsFinite(m)) << "SPLINE";
        t.splineLines += static_cast<int>(m.wTxLine.size());
        if (Clamped(s) && !m.wTxLine.empty()) {
            ++t.clamped;
            const int n = std::min(s.cc, s.cn);
            const auto& first = s.cp[0];
            const auto& last = s.cp[static_cast<std::size_t>(n) - 1];
            // The tolerance grows with the coordinates: 1e-9 up to size 1, but 0.0005 at 500000.
            const double scale = 1e-9 * std::max({1.0, std::fabs(first.x), std::fabs(first.y), std::fabs(last.x),
                                                  std::fabs(last.y)});
            EXPECT_NEAR(m.wTxLine.front().p1.x, first.x, scale);
            EXPECT_NEAR(m.wTxLine.front().p1.y, first.y, scale);
            EXPECT_NEAR(m.wTxLine.back().p2.x, last.x, scale);
            EXPECT_NEAR(m.wTxLine.back().p2.y, last.y, scale);
            // One chain: every chord starts where the one before it ended.
            double size = 1;
            for (int i = 0; i < n; ++i) size = std::max({size, std::fabs(s.cp[i].x), std::fabs(s.cp[i].y)});
            for (std::size_t i = 1; i < m.wTxLine.size(); ++i) {
                EXPECT_NEAR(m.wTxLine[i].p1.x, m.wTxLine[i - 1].p2.x, 1e-9 * size) << i;
                EXPECT_NEAR(m.wTxLine[i].p1.y, m.wTxLine[i - 1].p2.y, 1e-9 * size) << i;
            }
        }
        m.ClearMTextStr();
    }
    for (const auto& l : e.eLead) {
        ++t.leaders;
        m.LeaderExplode(l);
        if (l.f2 != 0) m.LeaderExplode1();
        EXPECT_TRUE(explodetest::AllItemsFinite(m)) << "LEADER";
        // Clearing here lets the last check prove that LeaderArrowPoint itself adds no lines.
        m.ClearMTextStr();
        T2DPoint a, b;
        m.LeaderArrowPoint(l, a, b);
        EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y));
        EXPECT_TRUE(m.wTxLine.empty());
    }
}

TEST(DxfSplineLeaderCorpus, EverySplineAndLeaderExplodesToFiniteItems) {
    const auto corpus = Corpus();
    if (corpus.empty()) GTEST_SKIP() << "no corpus";
    dxftest::TempDir out;
    Tally t;
    int files = 0, loaded = 0;
    for (const auto& f : std::filesystem::directory_iterator(corpus)) {
        if (f.path().extension() != ".dxf") continue;
        ++files;
        SCOPED_TRACE(f.path().filename().string());
        TDXFmodel m;
        if (!m.LoadDXF(f.path(), out.path() / "out.jww")) continue;
        ++loaded;
        ExplodeStore(m, m.EntityInfo, t);
        for (const auto& b : m.BlockInfo.Block) ExplodeStore(m, b.mem, t);
    }
    std::printf("files %d loaded %d splines %d (clamped %d, lines %d) leaders %d\n", files, loaded, t.splines,
                t.clamped, t.splineLines, t.leaders);
    EXPECT_GT(t.splines, 0);
    EXPECT_GT(t.clamped, 0);
    EXPECT_GT(t.splineLines, 0);
    EXPECT_GT(t.leaders, 0);
}

}  // namespace
