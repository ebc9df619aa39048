// Drawings built to make the block reference tree explode: exponential
// nesting, cycles, long chains and huge arrays all end within bounds.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dxfread/tests/DxfBlockTreeSupport.h"
#include "platform/tests/CpuSeconds.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::TempDir;
using namespace dxftree;

namespace {

void Load(Model& m, const TempDir& dir, const std::string& text) {
    ASSERT_TRUE(m.LoadDXF(dir.Write("h.dxf", text), dir.path() / "h.jww"));
}

// Block k of the doubling tower: a name that is long and differs only at its
// end, as hostile files make them.
std::string LongName(int k) { return std::string(60000, 'N') + std::to_string(k); }

// Appends a block whose store holds `refs` INSERTs of block `next` (none
// when next < 0) straight into the model, for drawings too large to write.
void AddBlock(LoadUnit::TDXFmodel& m, const std::u16string& name, const std::u16string& next, int refs) {
    auto& b = m.BlockInfo.Block.emplace_back();
    b.nam = b.blknam = name;
    for (int k = 0; k < refs; ++k) {
        auto& i = b.mem.eInst.emplace_back();
        i.nam = next;
        b.mem.eNo.push_back({LoadUnit::ekInsert, static_cast<int>(b.mem.eInst.size()) - 1});
    }
}

double Seconds(double since) { return ThreadCpuSeconds() - since; }

}  // namespace

// 30 blocks, each inserting the next twice: 2^30 uses, cut at the cap.
TEST(DxfBlockTreeHostile, DoublingTowerStopsAtTheCap) {
    TempDir dir;
    std::string blocks;
    for (int k = 0; k < 30; ++k) {
        Insert next{.name = LongName(k + 1)};
        blocks += Block(LongName(k), 0, 0, k + 1 < 30 ? next.Pairs() + next.Pairs() : std::string());
    }
    Insert top{.name = LongName(0)};
    Model m;
    Load(m, dir, Drawing(Variant::Model, [&](const std::string& f) { return top.Pairs(f); }, blocks));

    m.MakeBlockTree(1000);
    ASSERT_EQ(m.BlockTree.size(), 1000u);
    EXPECT_TRUE(m.BlockTreeCut);
    // Breadth first: whole levels 0 to 8 (511 nodes), then the first 489 of level 9.
    int perLevel[10] = {};
    for (std::size_t k = 0; k < m.BlockTree.size(); ++k) {
        const auto& n = m.BlockTree[k];
        ASSERT_LT(n.level, 10);
        ++perLevel[n.level];
        if (k > 0) {
            EXPECT_GE(n.level, m.BlockTree[k - 1].level);
            ASSERT_GE(n.parent, 0);
            EXPECT_LT(static_cast<std::size_t>(n.parent), k);
            EXPECT_EQ(m.BlockTree[n.parent].level, n.level - 1);
            EXPECT_EQ(n.defno, m.BlockTree[n.parent].defno + 1);
        }
    }
    for (int l = 0; l < 9; ++l) EXPECT_EQ(perLevel[l], 1 << l) << l;
    EXPECT_EQ(perLevel[9], 489);
    // Every block is reached, whatever the cap cut.
    EXPECT_EQ(m.BlockNum, 30);

    const double start = ThreadCpuSeconds();
    m.MakeBlockTree();
    EXPECT_LT(Seconds(start), 20.0);  // under the sanitizers; the benchmark holds the real bound
    EXPECT_EQ(m.BlockTree.size(), LoadUnit::TDXFmodel::kBlockTreeNodeCap);
    for (std::size_t b = 2; b < m.BlockInfo.Block.size(); ++b) {
        EXPECT_TRUE(m.BlockInfo.Block[b].ref_flag) << b;
        EXPECT_EQ(m.BlockInfo.Block[b].ref_no, static_cast<int>(b) - 2);
    }
    EXPECT_EQ(m.BlockNum, 30);
}

// A -> B -> A, and a layout block that inserts itself: a block never draws
// itself below its own node.
TEST(DxfBlockTreeHostile, CyclesEndAtTheFirstRepeat) {
    TempDir dir;
    const std::string ab = Block("A", 0, 0, Insert{.name = "B"}.Pairs()) + Block("B", 0, 0, Insert{.name = "A"}.Pairs());
    for (Variant v : kVariants) {
        SCOPED_TRACE(Name(v));
        Model m;
        Load(m, dir, Drawing(v, [&](const std::string& f) { return Insert{.name = "A"}.Pairs(f); }, ab));
        Build(m, v);
        ASSERT_EQ(m.BlockTree.size(), 2u);
        EXPECT_FALSE(m.BlockTreeCut);
        EXPECT_FALSE(m.BlockTreeTooDeep);
        EXPECT_EQ(m.BlockTree[0].nam, u"A");
        EXPECT_EQ(m.BlockTree[1].nam, u"B");
        EXPECT_EQ(m.BlockNum, 2);
    }

    // The layout's own block, inserted from within itself.
    Model m;
    std::string text = Drawing(Variant::Layout, [](const std::string& f) { return Insert{.name = "*Paper_Space"}.Pairs(f); },
                               std::string());
    Load(m, dir, text);
    m.MakeBlockTreeL(0);
    ASSERT_EQ(m.BlockTree.size(), 1u);
    EXPECT_EQ(m.BlockTree[0].defno, BlockIndex(m, u"*Paper_Space"));
    EXPECT_EQ(m.BlockNum, 1);
}

// A chain deeper than the tree: 64 levels drawn, every block marked, and the
// tree says that it was cut; a chain a thousand times longer costs no more.
// A chain of 64 blocks fits whole, and so does a ring of 64 (its last block
// using the first again), which its cycle ends, not the depth.
TEST(DxfBlockTreeHostile, ChainsStopAtLevel63) {
    const std::pair<int, bool> cases[] = {{64, false}, {65, false}, {100, false},
                                          {100000, false}, {64, true}, {65, true}};
    for (const auto& [blocks, ring] : cases) {
        SCOPED_TRACE(::testing::Message() << blocks << (ring ? " in a ring" : ""));
        Model m;
        AddBlock(m, u"$KR_Paper_Area_Works", u"", 0);
        AddBlock(m, u"__ARROW", u"", 0);
        auto name = [](int k) {
            const std::string n = "C" + std::to_string(k);
            return std::u16string(n.begin(), n.end());
        };
        for (int k = 0; k < blocks; ++k) AddBlock(m, name(k), name(k + 1 < blocks ? k + 1 : 0), k + 1 < blocks || ring);
        auto& top = m.EntityInfo.eInst.emplace_back();
        top.nam = u"C0";
        m.EntityInfo.eNo.push_back({LoadUnit::ekInsert, 0});

        // Processor time: the wall clock grows with whatever else shares
        // the machine.
        const double start = ThreadCpuSeconds();
        m.MakeBlockTree();
        EXPECT_LT(ThreadCpuSeconds() - start, 10.0);
        ASSERT_EQ(m.BlockTree.size(), 64u);
        EXPECT_EQ(m.BlockTree.back().level, LoadUnit::TDXFmodel::kBlockTreeMaxLevel);
        EXPECT_EQ(m.BlockTreeTooDeep, blocks > 64);
        EXPECT_FALSE(m.BlockTreeCut);
        EXPECT_EQ(m.BlockNum, blocks);
        EXPECT_EQ(m.BlockInfo.Block.back().ref_no, blocks - 1);
    }
}

// 32,767 x 32,767 cells: the first million, row by row.
TEST(DxfBlockTreeHostile, HugeArrayStopsAtTheCap) {
    TempDir dir;
    Insert a{.name = "A", .cols = 32767, .rows = 32767, .colStep = 1, .rowStep = 2};
    Model m;
    Load(m, dir, Drawing(Variant::Model, [&](const std::string& f) { return a.Pairs(f); }, Block("A", 0, 0, "")));
    ASSERT_EQ(m.BlockTree.size(), LoadUnit::TDXFmodel::kBlockTreeNodeCap);
    EXPECT_TRUE(m.BlockTreeCut);
    const auto& last = m.BlockTree.back();
    const int k = static_cast<int>(LoadUnit::TDXFmodel::kBlockTreeNodeCap) - 1;
    EXPECT_EQ(last.x, k % 32767);
    EXPECT_EQ(last.y, 2.0 * (k / 32767));
    EXPECT_EQ(m.BlockNum, 1);
}

// A tree that holds every use exactly at its cap is whole; one use more and
// it says that it was cut.
TEST(DxfBlockTreeHostile, ATreeSaysWhetherTheCapCutIt) {
    TempDir dir;
    Insert a{.name = "A", .cols = 10, .rows = 10, .colStep = 1, .rowStep = 1};
    Insert b{.name = "B"};
    Model m;
    Load(m, dir,
         Drawing(Variant::Model, [&](const std::string& f) { return a.Pairs(f); },
                 Block("A", 0, 0, b.Pairs()) + Block("B", 0, 0, "")));
    m.MakeBlockTree(200);
    EXPECT_EQ(m.BlockTree.size(), 200u);
    EXPECT_FALSE(m.BlockTreeCut);
    m.MakeBlockTree(199);
    EXPECT_EQ(m.BlockTree.size(), 199u);
    EXPECT_TRUE(m.BlockTreeCut);
    m.MakeBlockTree(100);
    EXPECT_EQ(m.BlockTree.size(), 100u);
    EXPECT_TRUE(m.BlockTreeCut);
}
