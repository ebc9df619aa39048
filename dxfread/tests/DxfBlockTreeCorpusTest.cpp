// Every drawing of the corpus builds its model-space, paper-space and layout
// trees, and each tree holds together: parents before children, one level
// apart, each drawn block marked and numbered.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "dxfread/tests/DxfTestSupport.h"

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(BREVANTON_SOURCE_DIR) / ".." / "shared" / "corpus";

// Checks whichever tree the model holds now. Each build replaces BlockTree and the marks on the
// blocks, so this has to run before the next build.
void CheckTree(const LoadUnit::TDXFmodel& m) {
    const auto& t = m.BlockTree;
    const auto& blocks = m.BlockInfo.Block;
    int numbered = 0;
    for (const auto& b : blocks) {
        if (b.ref_no >= 0) {
            EXPECT_TRUE(b.ref_flag);
            ++numbered;
        }
    }
    // An empty paper-space or layout tree leaves BlockNum at its earlier value while each ref_no
    // goes back to -1, so the two would not agree.
    if (!t.empty()) {
        EXPECT_EQ(numbered, m.BlockNum);
    }
    for (std::size_t k = 0; k < t.size(); ++k) {
        const auto& n = t[k];
        ASSERT_LE(n.level, LoadUnit::TDXFmodel::kBlockTreeMaxLevel);
        if (n.level == 0) {
            EXPECT_EQ(n.parent, -1);
        } else {
            ASSERT_GE(n.parent, 0);
            // A parent index below k rules out cycles and makes the reads of t[n.parent] below
            // valid.
            ASSERT_LT(static_cast<std::size_t>(n.parent), k);
            EXPECT_EQ(t[n.parent].level + 1, n.level);
            // Passed on from parent to child, so a whole subtree carries the idx of its level-0
            // node.
            EXPECT_EQ(t[n.parent].idx, n.idx);
        }
        // A node can lack a block, as a leader without an arrowhead does; its defno is then -1.
        if (n.defno >= 0) {
            ASSERT_LT(static_cast<std::size_t>(n.defno), blocks.size());
            EXPECT_TRUE(blocks[n.defno].ref_flag);
        }
        for (double v : {n.x, n.y, n.z, n.r1, n.r5, n.r9}) EXPECT_FALSE(std::isnan(v));
    }
}

}  // namespace

TEST(DxfBlockTreeCorpus, EveryFileBuildsAllThreeTrees) {
    if (!std::filesystem::exists(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
    dxftest::TempDir out;
    int trees = 0;
    for (const auto& e : std::filesystem::directory_iterator(kCorpus)) {
        if (e.path().extension() != ".dxf") continue;
        SCOPED_TRACE(e.path().filename().string());
        LoadUnit::TDXFmodel m;
        // A drawing that does not load is passed over, not failed. Loading already builds the
        // model-space tree, which the first check reads.
        if (!m.LoadDXF(e.path(), out.path() / "out.jww")) continue;
        CheckTree(m);
        m.MakeBlockTreeP();
        CheckTree(m);
        for (int l = 0; l < static_cast<int>(m.LayoutInfo.Layout.size()); ++l) {
            m.MakeBlockTreeL(l);
            CheckTree(m);
        }
        // Building model space again after the others shows that their marks and numbers do not
        // linger.
        m.MakeBlockTree();
        CheckTree(m);
        trees += static_cast<int>(m.BlockTree.size());
    }
    // Counts nodes, not trees, and fails if no drawing loaded or none drew a block.
    EXPECT_GT(trees, 0);
}
