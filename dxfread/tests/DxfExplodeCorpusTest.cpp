/*
 * Loads each .dxf file of a corpus folder and explodes the polylines and multilines in the
 * drawing's own entity store and in the store of each block. After each explode, the work lines,
 * arcs and solids in the model are checked for finite numbers before the next explode starts. One
 * Tally runs through all files, and its minimum counts at the end keep the test from passing on a
 * corpus that yielded next to nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "dxfread/DxfModel.h"
#include "dxfread/tests/DxfExplodeSupport.h"
#include "dxfread/tests/DxfTestSupport.h"

using LoadUnit::TDXFEntityInfoField;
using LoadUnit::TDXFEntLVertexField;
using LoadUnit::TDXFmodel;

namespace {

// The corpus beside the checkout, or beside the folder of worktrees.
std::filesystem::path Corpus() {
    const std::filesystem::path src(BREVANTON_SOURCE_DIR);
    // The first folder that holds a MANIFEST.tsv wins; with neither, the empty path makes the test
    // skip.
    for (const auto& p : {src / ".." / "shared" / "corpus", src / ".." / ".." / "shared" / "corpus"}) {
        if (std::filesystem::exists(p / "MANIFEST.tsv")) return p;
    }
    return {};
}

struct Tally {
    int polylines = 0;
    int polyfaces = 0;
    int mlines = 0;
    int mlineItems = 0;
};

bool AtOrigin(double x, double y) { return std::fabs(x) <= 1e-9 && std::fabs(y) <= 1e-9; }

// No line end or solid corner at (0, 0), unless a vertex with a position
// lies there: face records hold none.
void ExpectNothingAtOriginUnlessAVertexIs(const TDXFmodel& m, const std::vector<LoadUnit::TDXFEntVertexField>& v) {
    for (const auto& p : v) {
        // Flag 128 without 64 marks a face record, so vf 128 is passed over while vf 192 counts as
        // a vertex with a position.
        const bool face = (p.vf & 128) != 0 && (p.vf & 64) == 0;
        if (!face && AtOrigin(p.pv.x, p.pv.y)) return;
    }
    for (const auto& l : m.wTxLine) {
        EXPECT_FALSE(AtOrigin(l.p1.x, l.p1.y) || AtOrigin(l.p2.x, l.p2.y));
    }
    for (const auto& s : m.wTxSld) {
        // Only tp 1 uses the fourth corner, so a triangle is judged by three.
        for (int k = 0; k < (s.tp == 1 ? 4 : 3); ++k) EXPECT_FALSE(AtOrigin(s.pa[k].x, s.pa[k].y));
    }
}

// Each polyline and multiline of a store, exploded as the driver does.
void ExplodeStore(TDXFmodel& m, const TDXFEntityInfoField& e, Tally& t) {
    for (const auto& p : e.ePLine) {
        std::vector<TDXFEntLVertexField> lv;
        int n = 0;
        // The conversion sets n and fills lv, the default widths are then applied, and the same lv
        // serves all three modes.
        TDXFmodel::PolylineToLWPolyline(static_cast<int>(p.vp.size()), p.vp, n, lv);
        TDXFmodel::SetDefaultWidth_LWPolyline(p.ws, p.we, n, lv);
        ++t.polylines;
        const bool polyface = (p.pf & 64) != 0;
        if (polyface) ++t.polyfaces;
        for (const int mode : {0, 1, 3}) {
            m.PolylineExplode((p.pf & 1) != 0, mode, n, lv);
            EXPECT_TRUE(explodetest::AllItemsFinite(m)) << "POLYLINE mode " << mode;
            if (polyface) ExpectNothingAtOriginUnlessAVertexIs(m, p.vp);
            m.ClearMTextStr();
        }
    }
    for (const auto& p : e.eLPoly) {
        std::vector<TDXFEntLVertexField> lv;
        int n = 0;
        TDXFmodel::LWPolylineToLWPolyline(p.vc, p.vp, n, lv);
        // An LWPOLYLINE passes its one width as both start and end width.
        TDXFmodel::SetDefaultWidth_LWPolyline(p.wd, p.wd, n, lv);
        ++t.polylines;
        for (const int mode : {0, 1, 3}) {
            m.PolylineExplode((p.pf & 1) != 0, mode, n, lv);
            EXPECT_TRUE(explodetest::AllItemsFinite(m)) << "LWPOLYLINE mode " << mode;
            m.ClearMTextStr();
        }
    }
    for (const auto& ml : e.eMLine) {
        m.MLineExplode(ml);
        ++t.mlines;
        t.mlineItems += static_cast<int>(m.wTxLine.size() + m.wTxArc.size() + m.wTxSld.size());
        EXPECT_TRUE(explodetest::AllItemsFinite(m)) << "MLINE";
        m.ClearMTextStr();
    }
}

TEST(DxfExplodeCorpus, EveryPolylineAndMultilineExplodesToFiniteItems) {
    const auto corpus = Corpus();
    if (corpus.empty()) GTEST_SKIP() << "no corpus";
    dxftest::TempDir out;
    Tally t;
    for (const auto& f : std::filesystem::directory_iterator(corpus)) {
        if (f.path().extension() != ".dxf") continue;
        SCOPED_TRACE(f.path().filename().string());
        TDXFmodel m;
        // A file that does not load is passed over without failing; the counts below notice if too
        // few polylines remain.
        if (!m.LoadDXF(f.path(), out.path() / "out.jww")) continue;
        ExplodeStore(m, m.EntityInfo, t);
        for (const auto& b : m.BlockInfo.Block) ExplodeStore(m, b.mem, t);
    }
    EXPECT_GT(t.polylines, 100);
    EXPECT_GE(t.polyfaces, 2);
    EXPECT_GE(t.mlines, 5);
    EXPECT_GT(t.mlineItems, 0);
}

}  // namespace
