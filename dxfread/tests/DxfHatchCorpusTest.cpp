#include <gtest/gtest.h>

#include <filesystem>

#include "dxfread/DxfColorTable.h"
#include "dxfread/DxfModel.h"
#include "dxfread/tests/DxfExplodeSupport.h"
#include "dxfread/tests/DxfHatchSupport.h"
#include "dxfread/tests/DxfTestSupport.h"

using LoadUnit::TDXFEntityInfoField;
using LoadUnit::TDXFmodel;

namespace {

std::filesystem::path Corpus() {
    const std::filesystem::path src(BREVANTON_SOURCE_DIR);
    for (const auto& p : {src / ".." / "shared" / "corpus", src / ".." / ".." / "shared" / "corpus"}) {
        if (std::filesystem::exists(p / "MANIFEST.tsv")) return p;
    }
    return {};
}

struct Tally {
    int hatches = 0;
    int withItems = 0;
};

// Every HATCH of a store under the default settings (pitch 0.1, at most
// 1000 items), as the driver runs it.
void ExplodeHatches(TDXFmodel& m, const TDXFEntityInfoField& e, Tally& t) {
    for (const auto& h : e.eHatch) {
        ++t.hatches;
        m.HatchExplodePre(h, 0.1);
        m.HatchExplode(h, 0.1, 1000);
        EXPECT_TRUE(explodetest::AllItemsFinite(m));
        EXPECT_TRUE(hatchtest::WithinExtents(m));
        // The limit, passed by at most the runs of the last segment.
        EXPECT_LE(m.wTxLine.size() + m.wTxSld.size(), 1200u);
        if (!m.wTxLine.empty() || !m.wTxSld.empty()) ++t.withItems;
        m.HatchExplodePost();
        m.ClearMTextStr();
    }
}

TEST(DxfHatchCorpus, EveryHatchExplodesToFiniteItemsInsideItsExtents) {
    const auto corpus = Corpus();
    if (corpus.empty()) GTEST_SKIP() << "no corpus";
    LoadUnit::InitDXFColorTable();
    dxftest::TempDir out;
    Tally t;
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(corpus)) {
        if (f.path().extension() != ".dxf") continue;
        SCOPED_TRACE(f.path().filename().string());
        TDXFmodel m;
        // A binary DXF is refused by design; the corpus tests of reading
        // cover which files load.
        if (!m.LoadDXF(f.path(), out.path() / "out.jww")) continue;
        ++files;
        ExplodeHatches(m, m.EntityInfo, t);
        for (const auto& b : m.BlockInfo.Block) ExplodeHatches(m, b.mem, t);
    }
    EXPECT_GT(files, 10);
    EXPECT_GT(t.hatches, 0);
    EXPECT_GT(t.withItems, 0);
    RecordProperty("hatches", t.hatches);
}

}  // namespace
