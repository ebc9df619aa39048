// The symbol's extents: the measuring rules it shares with the drawing, run
// on both, and what is the symbol's own - the base point as the seed, the
// layer-group scale per tree node and the header extents stored at the end
// of a building pass.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "common/RunState.h"
#include "jwother/tests/JwDocTypes.h"
#include "jww/tests/JwwExtentsExpect.h"

namespace {

using jwdoctest::NewDoc;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using jwwtest::Box;
using jwwtest::SpoilRunWideExtents;

template <class Doc>
void ExpectBox(Doc& d, Box want) {
    SpoilRunWideExtents();
    jwwtest::ExpectExtents(d, want);
}

class JwsMeasure : public ::testing::Test {
protected:
    void SetUp() override { ResetRunState(); }
    void TearDown() override { ResetRunState(); }
};

template <class T>
class DocMeasure : public JwsMeasure {};
TYPED_TEST_SUITE(DocMeasure, jwdoctest::Docs, jwdoctest::DocNames);

// The rules both documents measure by.  Every case starts with a point at
// the origin, which seeds the drawing and equals the symbol's base point, so
// both give the same box.
TYPED_TEST(DocMeasure, SharedRules) {
    const struct Case {
        const char* what;
        std::function<void(TJwDocCore&)> add;
        Box want;
    } cases[] = {
        {"full circle of radius 5",
         [](TJwDocCore& d) { d.AddEntArc(0, 0, 0, 1, 1, 0, 0x008, 0, 0, 5, 1, 0, 0, 0); },
         {-5, -5, 5, 5}},
        {"half circle, its top among the 73 points",
         [](TJwDocCore& d) { d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 5, 1, 0, 180, 0); },
         {-5, 0, 5, 5}},
        {"placeholder text adds nothing",
         [](TJwDocCore& d) {
             d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0.01, 0.01, 3, 3, 0, 0, u"", u"x");
         },
         {-10, -10, 10, 10}},
        {"text whose ends coincide adds nothing",
         [](TJwDocCore& d) {
             d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 20, 20, 20, 20, 3, 3, 0, 0, u"", u"x");
         },
         {-10, -10, 10, 10}},
        {"image text adds its far corner",
         [](TJwDocCore& d) {
             d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 10, 10, 12, 10, 3, 3, 0, 0, u"",
                          u"^@BMa.bmp,30,20");
         },
         {0, 0, 40, 30}},
        {"point beyond 5e11 is ignored",
         [](TJwDocCore& d) { d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 6e11, 0); },
         {-10, -10, 10, 10}},
        {"maximum kept at 1e8",
         [](TJwDocCore& d) { d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 2e8, 0); },
         {0, 0, 1e8, 0}},
        {"not-a-number ignored",
         [](TJwDocCore& d) { d.AddEntLine(0, 0, 0, 1, 1, 0, 0, kNaN, 3, 4, kNaN); },
         {-10, -10, 10, 10}},
        {"block contents through the tree, twice placed",
         [](TJwDocCore& d) {
             d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"A");
             d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
             d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 10, 10, 2, 2, 0);
             d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, -3, 1, 1, 1, 90);
             d.MakeBlockTree();
         },
         {-4, 0, 12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypeParam d = NewDoc<TypeParam>();
        ASSERT_TRUE(d.AddEntTen(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1));
        c.add(d);
        ExpectBox(d, c.want);
    }
}

// Where the symbol differs: it measures from its base point, which may lie
// anywhere, and a base point the helpers refuse leaves the seeding to the
// first point measured.
TEST_F(JwsMeasure, SymbolSeedsWithItsBasePoint) {
    const struct Case {
        const char* what;
        double bx, by;
        bool line;  // a line from (0, 0) to (10, 0)
        Box want;
    } cases[] = {
        {"empty, base at the origin", 0, 0, false, {-10, -10, 10, 10}},
        {"empty, base elsewhere", 3, -4, false, {-7, -14, 13, 6}},
        {"line and base above it", 5, 5, true, {0, 0, 10, 5}},
        {"line and base far off", -20, 30, true, {-20, 0, 10, 30}},
        {"empty, base beyond 5e11", 6e11, 0, false, {0, 0, 400, 400}},
        {"line, base beyond 5e11", 0, -6e11, true, {0, 0, 10, 0}},
        {"line, base not a number", kNaN, 1, true, {0, 0, 10, 0}},
        {"empty, base infinite", std::numeric_limits<double>::infinity(), 0, false, {0, 0, 400, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJwsData d = NewDoc<TJwsData>();
        d.Enthd.BasePoint_x = c.bx;
        d.Enthd.BasePoint_y = c.by;
        if (c.line) {
            ASSERT_TRUE(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0));
        }
        ExpectBox(d, c.want);
    }
}

// Each tree node sets the run-wide scale to its layer group's, in tree
// order; a group the table does not hold - a read file may name any up to
// 65535, and a symbol never given its defaults has no table at all - leaves
// it as it was.
TEST_F(JwsMeasure, EachNodeSetsTheScaleOfItsLayerGroup) {
    TJwsData d = NewDoc<TJwsData>();
    d.EntLgrp[3].adScale = 50;
    d.EntLgrp[5].adScale = 20;
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"A"));
    ASSERT_TRUE(d.AddEntBlock(0, 5, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
    ASSERT_TRUE(d.AddEntBlock(0, 3, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
    d.MakeBlockTree();
    ASSERT_EQ(d.EntBlockTreeN(), 2);

    CurScale = 7;
    d.GetMinMaxZahyo();
    EXPECT_EQ(CurScale, 50);

    d.EntBlockTree[1].att.nGLayer = 65535;
    CurScale = 7;
    d.GetMinMaxZahyo();
    EXPECT_EQ(CurScale, 20);

    d.EntLgrp.clear();
    CurScale = 7;
    d.GetMinMaxZahyo();
    EXPECT_EQ(CurScale, 7);

    // The drawing measures without touching it.
    TJwwData w = NewDoc<TJwwData>();
    static_cast<TJwDocCore&>(w) = static_cast<const TJwDocCore&>(d);
    w.GetMinMaxZahyo();
    EXPECT_EQ(CurScale, 7);
}

// The end of a pass stores the extents in the header, unless the symbol
// holds neither an entity nor a definition; the core's end of a pass,
// reached through the core, stores nothing.
TEST_F(JwsMeasure, EndOfAPassStoresExtentsOfANonEmptySymbol) {
    const auto Header = [](const TJwsData& d) {
        return std::vector<double>{d.Enthd.Mx1, d.Enthd.My1, d.Enthd.Mx2, d.Enthd.My2};
    };
    const std::vector<double> old{1, 2, 3, 4};
    const struct Case {
        const char* what;
        std::function<void(TJwsData&)> add;
        std::vector<double> want;
    } cases[] = {
        {"empty keeps what it had", [](TJwsData&) {}, old},
        {"a definition alone measures the base point",
         [](TJwsData& d) { d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"A"); },
         {-8, -9, 12, 11}},
        {"a line", [](TJwsData& d) { d.AddEntLine(0, 0, 0, 1, 1, 0, 0, -5, 7, 30, 0); },
         {-5, 0, 30, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJwsData d = NewDoc<TJwsData>();
        d.Enthd.BasePoint_x = 2;
        d.Enthd.BasePoint_y = 1;
        d.Enthd.Mx1 = 1, d.Enthd.My1 = 2, d.Enthd.Mx2 = 3, d.Enthd.My2 = 4;
        ASSERT_TRUE(d.AddEntPre());
        c.add(d);
        SpoilRunWideExtents();
        ASSERT_TRUE(d.AddEntPost());
        EXPECT_EQ(Header(d), c.want);
        EXPECT_EQ(d.EntLine.capacity(), d.EntLine.size());
    }

    TJwsData d = NewDoc<TJwsData>();
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, -5, 7, 30, 0));
    d.Enthd.Mx1 = 1, d.Enthd.My1 = 2, d.Enthd.Mx2 = 3, d.Enthd.My2 = 4;
    ASSERT_TRUE(static_cast<TJwDocCore&>(d).AddEntPost());
    EXPECT_EQ(Header(d), old);
    EXPECT_EQ(d.EntBlockTreeN(), 0);
}

// Move and scale leave the base point and the stored extents; measuring
// afterwards sees the entities where they went, block contents included.
TEST_F(JwsMeasure, MoveAndScaleLeaveBasePointAndHeader) {
    TJwsData d = NewDoc<TJwsData>();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"A"));
    ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 2, 2, 1, 1, 0));
    ASSERT_TRUE(d.AddEntPost());
    EXPECT_EQ(d.Enthd.Mx2, 3);
    d.MoveEntALL(10, 0);
    d.ScaleEntALL(0, 0, 2);
    EXPECT_EQ(d.Enthd.BasePoint_x, 0);
    EXPECT_EQ(d.Enthd.Mx2, 3);
    ExpectBox(d, {0, 0, 26, 6});
}

}  // namespace
