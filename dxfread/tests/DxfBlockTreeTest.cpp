#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/Numeric.h"
#include "dxfread/tests/DxfBlockTreeSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::TempDir;
using namespace dxftree;

namespace {

void Load(Model& m, const TempDir& dir, const std::string& text) {
    ASSERT_TRUE(m.LoadDXF(dir.Write("t.dxf", text), dir.path() / "t.jww"));
}

std::string Ins(const Insert& i, const std::string& extra) { return i.Pairs(extra); }

}  // namespace

// An array INSERT turned by 90 degrees: its cells row by row, each offset
// turned with the insert, in every variant.
TEST(DxfBlockTree, ArrayCellsRowByRowInEveryVariant) {
    TempDir dir;
    Insert a{.name = "Cell", .x = 1, .y = 2, .sx = 2, .sy = 3, .rot = 90, .cols = 3, .rows = 2, .colStep = 10,
             .rowStep = 5};
    for (Variant v : kVariants) {
        SCOPED_TRACE(Name(v));
        Model m;
        Load(m, dir, Drawing(v, [&](const std::string& f) { return Ins(a, f); }, Block("Cell", 0, 0, "")));
        Build(m, v);
        ASSERT_EQ(m.BlockTree.size(), 6u);
        const double want[6][2] = {{0, 0}, {0, 10}, {0, 20}, {-5, 0}, {-5, 10}, {-5, 20}};
        for (int k = 0; k < 6; ++k) {
            const auto& n = m.BlockTree[k];
            EXPECT_NEAR(n.x, 1 + want[k][0], 1e-9) << k;
            EXPECT_NEAR(n.y, 2 + want[k][1], 1e-9) << k;
            EXPECT_NEAR(n.r1, 0, 1e-12);
            EXPECT_DOUBLE_EQ(n.r2, -3);
            EXPECT_DOUBLE_EQ(n.r4, 2);
            EXPECT_NEAR(n.r5, 0, 1e-12);
            EXPECT_EQ(n.r9, 1);
            EXPECT_EQ(n.level, 0);
            EXPECT_EQ(n.parent, -1);
            EXPECT_EQ(n.nam, u"CELL");
            EXPECT_EQ(n.defno, BlockIndex(m, u"Cell"));
        }
    }
}

// No cell, no node: the tree stays empty. Model space numbers nothing; paper
// space and layouts leave the count as it was.
TEST(DxfBlockTree, InsertWithoutCellsMakesNoNode) {
    TempDir dir;
    for (auto [cols, rows] : {std::pair{0, 1}, {2, -1}}) {
        for (Variant v : kVariants) {
            SCOPED_TRACE(Name(v));
            Insert a{.name = "A", .cols = cols, .rows = rows};
            Model m;
            Load(m, dir, Drawing(v, [&](const std::string& f) { return Ins(a, f); }, Block("A", 0, 0, "")));
            m.BlockNum = 7;
            Build(m, v);
            EXPECT_TRUE(m.BlockTree.empty());
            EXPECT_EQ(m.BlockNum, v == Variant::Model ? 0 : 7);
            for (const auto& b : m.BlockInfo.Block) {
                EXPECT_FALSE(b.ref_flag);
                EXPECT_EQ(b.ref_no, -1);
            }
        }
    }
}

// Block A (base (10, 0)) holds B at (10, 5) scaled by 2; the source puts A at
// (100, 100) turned by 90 degrees.
TEST(DxfBlockTree, NestedPlacementComposesThroughTheBasePoint) {
    TempDir dir;
    Insert a{.name = "A", .x = 100, .y = 100, .rot = 90};
    Insert b{.name = "B", .x = 10, .y = 5, .sx = 2, .sy = 2, .sz = 2};
    const std::string blocks = Block("A", 10, 0, b.Pairs()) + Block("B", 0, 0, "");
    for (Variant v : kVariants) {
        SCOPED_TRACE(Name(v));
        Model m;
        Load(m, dir, Drawing(v, [&](const std::string& f) { return Ins(a, f); }, blocks));
        Build(m, v);
        ASSERT_EQ(m.BlockTree.size(), 2u);
        const auto& n = m.BlockTree[1];
        EXPECT_EQ(n.parent, 0);
        EXPECT_EQ(n.level, 1);
        EXPECT_EQ(n.nam, u"B");
        EXPECT_NEAR(n.x, 95, 1e-9);
        EXPECT_NEAR(n.y, 100, 1e-9);
        EXPECT_NEAR(n.z, 0, 1e-12);
        const double want[9] = {0, -2, 0, 2, 0, 0, 0, 0, 2};
        const double got[9] = {n.r1, n.r2, n.r3, n.r4, n.r5, n.r6, n.r7, n.r8, n.r9};
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(got[k], want[k], 1e-12) << k;
        // Both blocks drawn, numbered in block order.
        EXPECT_EQ(m.BlockNum, 2);
        EXPECT_EQ(m.BlockInfo.Block[BlockIndex(m, u"A")].ref_no, 0);
        EXPECT_EQ(m.BlockInfo.Block[BlockIndex(m, u"B")].ref_no, 1);
    }
}

// What "BYBLOCK", layer "0", colour 0 and lineweight -2 become at the first
// level and below it.
TEST(DxfBlockTree, ByBlockAttributesAtEachLevel) {
    TempDir dir;
    struct Case {
        const char* what;
        Insert top;
        Insert inner;
        std::u16string topLayer, innerLayer, innerLtype;
        int topCol, innerCol, topWid, innerWid;
    };
    const Case cases[] = {
        {"layer 0 everywhere", {.name = "A", .layer = "0", .col = 0, .wid = -2},
         {.name = "B", .layer = "0", .col = 0, .wid = -2}, u"BYLAYER", u"BYLAYER", u"BYLAYER", 256, 256, 0, 0},
        {"inner by block", {.name = "A", .layer = "WALLS", .ltype = "DASHED", .col = 3, .wid = 50},
         {.name = "B", .layer = "BYBLOCK", .ltype = "BYBLOCK", .col = 0, .wid = -2}, u"WALLS", u"WALLS", u"DASHED", 3,
         3, 50, 50},
        {"top by block", {.name = "A", .layer = "BYBLOCK", .ltype = "BYBLOCK", .col = 5, .wid = 13},
         {.name = "B", .layer = "BYBLOCK", .ltype = "BYBLOCK", .col = 7, .wid = 9}, u"BYLAYER", u"BYLAYER",
         u"BYLAYER", 5, 7, 13, 9},
    };
    for (const Case& c : cases) {
        for (Variant v : kVariants) {
            SCOPED_TRACE(std::string(c.what) + " " + Name(v));
            Model m;
            Load(m, dir,
                 Drawing(v, [&](const std::string& f) { return Ins(c.top, f); },
                         Block("A", 0, 0, c.inner.Pairs()) + Block("B", 0, 0, "")));
            Build(m, v);
            ASSERT_EQ(m.BlockTree.size(), 2u);
            const auto& t = m.BlockTree[0];
            const auto& n = m.BlockTree[1];
            EXPECT_EQ(t.laynam, c.topLayer);
            EXPECT_EQ(n.laynam, c.innerLayer);
            EXPECT_EQ(n.ltpnam, c.innerLtype);
            EXPECT_EQ(t.col, c.topCol);
            EXPECT_EQ(n.col, c.innerCol);
            EXPECT_EQ(t.wid, c.topWid);
            EXPECT_EQ(n.wid, c.innerWid);
            // Equal names are one copy, shared by the nodes.
            if (t.laynam == n.laynam) {
                EXPECT_EQ(t.laynam.data(), n.laynam.data());
            }
        }
    }
}

// A DIMENSION draws its block at its group-12 point, unscaled and unturned.
TEST(DxfBlockTree, DimensionNodeAtItsBlockPoint) {
    TempDir dir;
    auto dim = [](const std::string& f) {
        return Pairs({{"0", "DIMENSION"}}) + f +
               Pairs({{"8", "0"}, {"2", "*D1"}, {"10", "1"}, {"20", "1"}, {"12", "7"}, {"22", "8"}, {"32", "9"}});
    };
    for (Variant v : kVariants) {
        SCOPED_TRACE(Name(v));
        Model m;
        Load(m, dir, Drawing(v, dim, Block("*D1", 0, 0, "")));
        Build(m, v);
        ASSERT_EQ(m.BlockTree.size(), 1u);
        const auto& n = m.BlockTree[0];
        EXPECT_EQ(n.nam, u"*D1");
        EXPECT_EQ(n.defno, BlockIndex(m, u"*D1"));
        EXPECT_EQ(n.x, 7);
        EXPECT_EQ(n.y, 8);
        EXPECT_EQ(n.z, 9);
        const double want[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const double got[9] = {n.r1, n.r2, n.r3, n.r4, n.r5, n.r6, n.r7, n.r8, n.r9};
        for (int k = 0; k < 9; ++k) EXPECT_EQ(got[k], want[k]) << k;
    }
}

// A LEADER's arrow: the default arrow block scaled to DIMASZ x DIMSCALE at
// the tip, pointing from the second point to the tip; no block when the
// leader has no arrowhead.
TEST(DxfBlockTree, LeaderArrowNode) {
    TempDir dir;
    const std::string style = Pairs({{"0", "TABLE"}, {"2", "DIMSTYLE"}, {"0", "DIMSTYLE"}, {"105", "40"},
                                     {"2", "Big"}, {"40", "10"}, {"41", "2.5"}, {"0", "ENDTAB"}});
    for (int flag : {1, 0}) {
        auto leader = [&](const std::string& f) {
            return Pairs({{"0", "LEADER"}}) + f +
                   Pairs({{"8", "0"}, {"3", "Big"}, {"71", std::to_string(flag)}, {"76", "2"}, {"10", "3"},
                          {"20", "4"}, {"30", "0"}, {"10", "13"}, {"20", "4"}, {"30", "0"}});
        };
        for (Variant v : kVariants) {
            SCOPED_TRACE(std::string(Name(v)) + (flag ? " arrow" : " no arrow"));
            Model m;
            Load(m, dir, Drawing(v, leader, "", style));
            Build(m, v);
            ASSERT_EQ(m.BlockTree.size(), 1u);
            const auto& n = m.BlockTree[0];
            if (flag == 0) {
                EXPECT_TRUE(n.nam.empty());
                EXPECT_EQ(n.defno, -1);
                EXPECT_FALSE(m.BlockInfo.Block[1].ref_flag);
                continue;
            }
            EXPECT_EQ(n.nam, u"__ARROW");
            EXPECT_EQ(n.defno, 1);
            EXPECT_TRUE(m.BlockInfo.Block[1].ref_flag);
            // Whatever tip and direction the leader gives its arrow.
            const auto& src = v == Variant::Model   ? m.EntityInfo
                              : v == Variant::Paper ? m.BlockInfo.Block[0].mem
                                                    : m.BlockInfo.Block[BlockIndex(m, u"*Paper_Space")].mem;
            ASSERT_EQ(src.eLead.size(), 1u);
            T2DPoint p0, p1;
            m.LeaderArrowPoint(src.eLead[0], p0, p1);
            const double a = GetAngle(p0.x - p1.x, p0.y - p1.y);
            EXPECT_DOUBLE_EQ(n.x, p0.x);
            EXPECT_DOUBLE_EQ(n.y, p0.y);
            EXPECT_EQ(n.z, 0);
            EXPECT_NEAR(n.r1, 25 * std::cos(a), 1e-12);
            EXPECT_NEAR(n.r2, -25 * std::sin(a), 1e-12);
            EXPECT_NEAR(n.r4, 25 * std::sin(a), 1e-12);
            EXPECT_NEAR(n.r5, 25 * std::cos(a), 1e-12);
            EXPECT_EQ(n.r9, 25);
        }
    }
}

// One block used once: it alone is numbered.
TEST(DxfBlockTree, OnlyDrawnBlocksAreNumbered) {
    TempDir dir;
    Insert a{.name = "Used"};
    const std::string blocks = Block("Spare", 0, 0, "") + Block("Used", 0, 0, "") + Block("Other", 0, 0, "");
    Model m;
    Load(m, dir, Drawing(Variant::Model, [&](const std::string& f) { return Ins(a, f); }, blocks));
    // LoadDXF leaves the model-space tree built.
    ASSERT_EQ(m.BlockTree.size(), 1u);
    EXPECT_EQ(m.BlockNum, 1);
    for (std::size_t i = 0; i < m.BlockInfo.Block.size(); ++i) {
        const auto& b = m.BlockInfo.Block[i];
        EXPECT_EQ(b.ref_flag, b.nam == u"Used") << i;
        EXPECT_EQ(b.ref_no, b.nam == u"Used" ? 0 : -1) << i;
    }
}

// A paper-space INSERT moved out of ENTITIES is paper space's, not model space's.
TEST(DxfBlockTree, MovedPaperInsertBelongsToPaperSpace) {
    TempDir dir;
    Insert a{.name = "A", .x = 4};
    Model m;
    Load(m, dir, Drawing(Variant::Paper, [&](const std::string& f) { return Ins(a, f); }, Block("A", 0, 0, "")));
    m.MakeBlockTree();
    EXPECT_TRUE(m.BlockTree.empty());
    EXPECT_EQ(m.BlockNum, 0);
    m.MakeBlockTreeP();
    ASSERT_EQ(m.BlockTree.size(), 1u);
    EXPECT_EQ(m.BlockTree[0].x, 4);
    EXPECT_EQ(m.BlockNum, 1);
}

// A layout whose block no record names has an empty tree.
TEST(DxfBlockTree, LayoutWithoutBlockHasNoTree) {
    TempDir dir;
    Insert a{.name = "A"};
    Model m;
    Load(m, dir, Drawing(Variant::Model, [&](const std::string& f) { return Ins(a, f); }, Block("A", 0, 0, "")));
    ASSERT_EQ(m.BlockTree.size(), 1u);
    m.MakeBlockTreeL(5);
    EXPECT_TRUE(m.BlockTree.empty());
    EXPECT_EQ(m.BlockNum, 1);
    for (const auto& b : m.BlockInfo.Block) EXPECT_EQ(b.ref_no, -1);
}

// The tree's room is sized once from the counts of the blocks' own uses:
// no room to spare and no copying while the nodes go in. Block B is used
// at two depths; arrays count every cell.
TEST(DxfBlockTree, NestedTreeIsSizedOnce) {
    TempDir dir;
    const std::string blocks =
        Block("C", 0, 0, "") + Block("B", 0, 0, Insert{.name = "C"}.Pairs() + Insert{.name = "C", .x = 5}.Pairs()) +
        Block("A", 0, 0,
              Insert{.name = "B"}.Pairs() + Insert{.name = "B", .x = 1}.Pairs() + Insert{.name = "B", .x = 2}.Pairs() +
                  Insert{.name = "C", .cols = 2, .rows = 2, .colStep = 1, .rowStep = 1}.Pairs());
    Insert a1{.name = "A"};
    Insert a2{.name = "A", .x = 100};
    Insert b{.name = "B", .y = 50, .cols = 2, .colStep = 10};
    Model m;
    Load(m, dir, Drawing(Variant::Model, [&](const std::string& f) { return Ins(a1, f) + Ins(a2, f) + Ins(b, f); },
                         blocks));
    // Below one B: 2 C. Below one A: 3 x (1 + 2) + 4 cells of C = 13.
    // Model space: 2 x (1 + 13) + 2 cells x (1 + 2) = 34.
    ASSERT_EQ(m.BlockTree.size(), 34u);
    EXPECT_EQ(m.BlockTree.capacity(), m.BlockTree.size());
    EXPECT_EQ(m.BlockNum, 3);
}
