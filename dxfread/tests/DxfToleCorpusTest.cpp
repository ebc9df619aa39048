/*
 * Loads the DXF drawings of a shared corpus and explodes their tolerance frames, both those of the
 * drawing itself and those stored in blocks. The items must come out finite, and a frame whose
 * first row has content must have its left border on the insertion point. Without a corpus the
 * test is skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "dxfread/DxfModel.h"
#include "dxfread/tests/DxfExplodeSupport.h"
#include "dxfread/tests/DxfTestSupport.h"

using LoadUnit::TDXFEntityInfoField;
using LoadUnit::TDXFmodel;

namespace {

// The corpus beside the checkout, or beside the folder of worktrees.
std::filesystem::path Corpus() {
    const std::filesystem::path src(BREVANTON_SOURCE_DIR);
    for (const auto& p : {src / ".." / "shared" / "corpus", src / ".." / ".." / "shared" / "corpus"}) {
        // A folder counts only if it holds MANIFEST.tsv; if neither does, the empty path makes the
        // test skip.
        if (std::filesystem::exists(p / "MANIFEST.tsv")) return p;
    }
    return {};
}

bool TextsFinite(const TDXFmodel& m) {
    return std::all_of(m.wText.begin(), m.wText.end(), [](const auto& t) {
        return std::isfinite(t.pt.x) && std::isfinite(t.pt.y) && std::isfinite(t.mh) && std::isfinite(t.mw) &&
               std::isfinite(t.md) && t.mh > 0 && t.mw > 0;
    });
}

// The left border of a frame's first row is centred on the insertion point.
bool LeftBorderOnInsertionPoint(const TDXFmodel& m, double x, double y) {
    return std::any_of(m.wTxLine.begin(), m.wTxLine.end(), [&](const auto& l) {
        const double s = std::hypot(l.p2.x - l.p1.x, l.p2.y - l.p1.y);
        // The tolerance grows with the border's length: a border 99 long may be off by 1e-7.
        return std::fabs((l.p1.x + l.p2.x) / 2 - x) <= 1e-9 * (1 + s) &&
               std::fabs((l.p1.y + l.p2.y) / 2 - y) <= 1e-9 * (1 + s);
    });
}

void ExplodeStore(TDXFmodel& m, const TDXFEntityInfoField& e, int& count) {
    for (const auto& t : e.eTole) {
        ++count;
        SCOPED_TRACE(std::string(t.sv.begin(), t.sv.end()));
        m.ToleExplode(t);
        EXPECT_TRUE(explodetest::AllItemsFinite(m));
        EXPECT_TRUE(TextsFinite(m));
        // A string that opens with a row break has an empty first row, which draws no borders, so
        // nothing is to be found at the insertion point.
        const bool firstRowDrawn = !t.sv.empty() && t.sv.rfind(u"^J", 0) != 0 && t.sv.rfind(u"^j", 0) != 0;
        if (firstRowDrawn) {
            EXPECT_FALSE(m.wTxLine.empty());
            EXPECT_TRUE(LeftBorderOnInsertionPoint(m, t.pt.x, t.pt.y));
        }
        m.ClearMTextStr();
    }
}

TEST(DxfToleCorpus, EveryToleranceExplodesToFiniteItems) {
    const auto corpus = Corpus();
    if (corpus.empty()) GTEST_SKIP() << "no corpus";
    dxftest::TempDir out;
    int count = 0;
    for (const auto& f : std::filesystem::directory_iterator(corpus)) {
        if (f.path().extension() != ".dxf") continue;
        SCOPED_TRACE(f.path().filename().string());
        TDXFmodel m;
        if (!m.LoadDXF(f.path(), out.path() / "out.jww")) continue;
        ExplodeStore(m, m.EntityInfo, count);
        for (const auto& b : m.BlockInfo.Block) ExplodeStore(m, b.mem, count);
    }
    // Failed loads are passed over, so this keeps the test from passing when hardly a frame was
    // read.
    EXPECT_GE(count, 9);
}

}  // namespace
