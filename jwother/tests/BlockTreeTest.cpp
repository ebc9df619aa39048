// The block tree of the shared core, run on the drawing and on the symbol:
// order, marks, composed placements, cycles and the node cap.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "jwother/tests/JwDocTypes.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Definitions named by single letters, numbered 0, 1, 2 ... in order.
template <class Doc>
Doc DocWithDefs(int count) {
    Doc d;
    d.DataDefaultSet();
    for (int i = 0; i < count; ++i)
        d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, std::u16string(1, static_cast<char16_t>(u'A' + i)));
    return d;
}

void Insert(TJwDocCore& d, int bn, double x = 0, double y = 0, double sx = 1, double sy = 1,
            double deg = 0) {
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, bn, x, y, sx, sy, deg));
}

void Nest(TJwDocCore& d, int into, int bn, double x = 0, double y = 0, double sx = 1,
          double sy = 1, double deg = 0) {
    ASSERT_TRUE(d.AddBlkBlock(into, 0, 0, 0, 1, 1, 0, 0, bn, x, y, sx, sy, deg));
}

struct Node {
    int level, parent, defno;
};

std::vector<Node> Shape(const TJwDocCore& d) {
    std::vector<Node> v;
    for (const TEntJwwBlockTree& n : d.EntBlockTree) v.push_back({n.level, n.parent, n.defno});
    return v;
}

bool operator==(const Node& a, const Node& b) {
    return a.level == b.level && a.parent == b.parent && a.defno == b.defno;
}

std::vector<int> RefNos(const TJwDocCore& d) {
    std::vector<int> v;
    for (const TEntJwwBlockDef& b : d.EntBlockDef) v.push_back(b.ref_no);
    return v;
}

template <class T>
class BlockTree : public ::testing::Test {};
TYPED_TEST_SUITE(BlockTree, jwdoctest::Docs, jwdoctest::DocNames);

TYPED_TEST(BlockTree, NoInsertNoNodes) {
    TypeParam d = DocWithDefs<TypeParam>(2);
    Nest(d, 0, 1);
    d.EntBlockNum = 5;  // left from an earlier drawing
    d.EntBlockDef[1].ref_flag = true;
    d.MakeBlockTree();
    EXPECT_EQ(d.EntBlockTreeN(), 0);
    EXPECT_EQ(d.EntBlockNum, 0);
    EXPECT_EQ(RefNos(d), (std::vector<int>{-1, -1}));
    EXPECT_FALSE(d.EntBlockDef[1].ref_flag);
}

TYPED_TEST(BlockTree, BreadthFirstOrderAndMarks) {
    // Main: A, B.  A holds C twice; B holds D; C holds E.  F is never used.
    TypeParam d = DocWithDefs<TypeParam>(6);
    Nest(d, 0, 2);
    Nest(d, 0, 2);
    Nest(d, 1, 3);
    Nest(d, 2, 4);
    Insert(d, 0);
    d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
    Insert(d, 1);
    d.MakeBlockTree();

    const std::vector<Node> want = {{0, -1, 0}, {0, -1, 1}, {1, 0, 2}, {1, 0, 2},
                                    {1, 1, 3},  {2, 2, 4},  {2, 3, 4}};
    EXPECT_EQ(Shape(d), want);
    EXPECT_EQ(d.BlockTreeName(2), u"C@@SfigorgFlag@@4");
    EXPECT_EQ(d.EntBlockTree[2].no, 2u);
    EXPECT_EQ(RefNos(d), (std::vector<int>{0, 1, 2, 3, 4, -1}));
    EXPECT_EQ(d.EntBlockNum, 5);

    // A nested node carries its containing definition's attributes.
    d.EntBlockDef[0].att.nLayer = 9;
    d.MakeBlockTree();
    EXPECT_EQ(d.EntBlockTree[2].att.nLayer, 9);
    EXPECT_EQ(d.EntBlockTree[0].att.nLayer, 0);
}

TYPED_TEST(BlockTree, UnreferencedDefinitionsAreSkippedInTheNumbering) {
    TypeParam d = DocWithDefs<TypeParam>(3);
    Insert(d, 2);
    Insert(d, 0);
    d.MakeBlockTree();
    EXPECT_EQ(RefNos(d), (std::vector<int>{0, -1, 1}));
    EXPECT_EQ(d.EntBlockNum, 2);
}

TYPED_TEST(BlockTree, InsertOfAMissingNumberHasNoDefinition) {
    TypeParam d = DocWithDefs<TypeParam>(1);
    Nest(d, 0, 0);  // would recurse if it were reached
    Insert(d, 0);
    d.EntBlock[0].nNumber = 42;
    d.MakeBlockTree();
    ASSERT_EQ(d.EntBlockTreeN(), 1);
    EXPECT_EQ(d.EntBlockTree[0].defno, -1);
    EXPECT_EQ(d.BlockTreeName(0), u"");
    EXPECT_FALSE(d.EntBlockDef[0].ref_flag);
    EXPECT_EQ(d.EntBlockNum, 0);
}

TYPED_TEST(BlockTree, ScaledAndRotatedChild) {
    TypeParam d = DocWithDefs<TypeParam>(2);
    Nest(d, 0, 1, 1, 0);
    Insert(d, 0, 10, 20, 2, 2, 90);
    d.MakeBlockTree();
    ASSERT_EQ(d.EntBlockTreeN(), 2);
    const TEntJwwBlockTree& c = d.EntBlockTree[1];
    EXPECT_NEAR(c.x, 10, 1e-12);
    EXPECT_NEAR(c.y, 22, 1e-12);
    EXPECT_NEAR(c.r1, 0, 1e-12);
    EXPECT_NEAR(c.r2, -2, 1e-12);
    EXPECT_NEAR(c.r3, 2, 1e-12);
    EXPECT_NEAR(c.r4, 0, 1e-12);
}

// A point of the innermost definition must land where placing it through
// each insert in turn puts it, whatever the mix of scales, mirrors and turns.
TYPED_TEST(BlockTree, ComposedTransformsMatchStepwisePlacement) {
    struct Place {
        double x, y, sx, sy, deg;
    };
    const Place a{10, 20, 2, 3, 30};
    const Place b{1, 2, -1, 0.5, 45};
    const Place c{3, -1, 1.5, 1.5, -120};

    TypeParam d = DocWithDefs<TypeParam>(3);
    Nest(d, 0, 1, b.x, b.y, b.sx, b.sy, b.deg);
    Nest(d, 1, 2, c.x, c.y, c.sx, c.sy, c.deg);
    Insert(d, 0, a.x, a.y, a.sx, a.sy, a.deg);
    d.MakeBlockTree();
    ASSERT_EQ(d.EntBlockTreeN(), 3);

    auto place = [](const Place& p, double u, double v, double& x, double& y) {
        const double t = p.deg / 180 * kPi;
        const double su = u * p.sx, sv = v * p.sy;
        x = p.x + su * std::cos(t) - sv * std::sin(t);
        y = p.y + su * std::sin(t) + sv * std::cos(t);
    };
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {-2.5, 4.0}}) {
        double x, y;
        place(c, u, v, x, y);
        place(b, x, y, x, y);
        place(a, x, y, x, y);
        const TEntJwwBlockTree& n = d.EntBlockTree[2];
        EXPECT_EQ(n.level, 2);
        EXPECT_NEAR(n.x + n.r1 * u + n.r2 * v, x, 1e-9) << u << "," << v;
        EXPECT_NEAR(n.y + n.r3 * u + n.r4 * v, y, 1e-9) << u << "," << v;
    }
}

TYPED_TEST(BlockTree, SelfReferenceTerminates) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> nests;  // (into, inserted)
        std::vector<Node> shape;
        std::vector<int> refNos;
    };
    const Case cases[] = {
        {"itself", {{0, 0}}, {{0, -1, 0}}, {0, -1}},
        {"through another", {{0, 1}, {1, 0}}, {{0, -1, 0}, {1, 0, 1}}, {0, 1}},
        // B inserts A and B again; each repeat is cut where it would close a
        // circle, the sibling inserts of other definitions stay.
        {"beside others", {{0, 1}, {1, 0}, {1, 1}, {0, 1}},
         {{0, -1, 0}, {1, 0, 1}, {1, 0, 1}}, {0, 1}},
    };
    for (const Case& c : cases) {
        TypeParam d = DocWithDefs<TypeParam>(2);
        for (const auto& [into, bn] : c.nests) Nest(d, into, bn);
        Insert(d, 0);
        ASSERT_TRUE(d.AddEntPost()) << c.name;
        EXPECT_EQ(Shape(d), c.shape) << c.name;
        EXPECT_EQ(RefNos(d), c.refNos) << c.name;
    }
}

// Fan-out: A holds three B, B holds three C.  A small cap cuts the nested
// nodes but every reached definition is still marked.
TYPED_TEST(BlockTree, NodeCapBoundsNestedNodesButNotMarks) {
    TypeParam d = DocWithDefs<TypeParam>(3);
    for (int i = 0; i < 3; ++i) Nest(d, 0, 1, i, 0);
    for (int i = 0; i < 3; ++i) Nest(d, 1, 2, 0, i);
    Insert(d, 0);
    Insert(d, 0, 100, 0);

    d.MakeBlockTree();
    EXPECT_EQ(d.EntBlockTreeN(), 2 + 6 + 18);

    d.MakeBlockTree(5);
    EXPECT_EQ(d.EntBlockTreeN(), 5);
    EXPECT_EQ(RefNos(d), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(d.EntBlockNum, 3);

    // The inserts of the main list always get their nodes.
    d.MakeBlockTree(1);
    EXPECT_EQ(d.EntBlockTreeN(), 2);
    EXPECT_EQ(d.EntBlockNum, 3);
}

// Kind-7 entries whose index is outside the insert list, or whose kind was
// switched off, are no inserts.
TYPED_TEST(BlockTree, DrawOrderEntriesWithoutAnInsertAreIgnored) {
    TypeParam d = DocWithDefs<TypeParam>(2);
    Insert(d, 0);
    d.EntNo.push_back({7, 5});
    d.EntNo.push_back({-7, 0});
    d.EntBlockDef[0].mNo.push_back({7, 3});
    d.MakeBlockTree();
    EXPECT_EQ(d.EntBlockTreeN(), 1);
    EXPECT_EQ(RefNos(d), (std::vector<int>{0, -1}));
}

}  // namespace
