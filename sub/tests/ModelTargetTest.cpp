/*
 * Checks the writer that puts finished entities into a block definition, into the drawing or
 * nowhere, as chosen by the index given when it is built. It subtracts its base point from the
 * coordinates and appends the record to the lists of the TJwwData it refers to. Each call tells by
 * its result whether a record was stored, and the tests compare that with the lists. A block
 * definition must exist before a target names it.
 */
#include "sub/ModelTarget.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ModelTarget, BlockContentsLieRelativeToTheBasePoint)
{
    TJwwData d;
    d.DataDefaultSet();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"B"));
    const TModelAttr a{1, 2, 3, 1, 0};
    TModelTarget block(d, 0, T3DPoint{10, 20, 5});
    // Stored as (1,2)-(3,4): 11 - 10 and 22 - 20 for the start, 13 - 10 and 24 - 20 for the end.
    EXPECT_TRUE(block.Line(0, a, 1, 0, 0, 11, 22, 13, 24));
    EXPECT_TRUE(block.Solid(0, a, 1, 0, 0, 0, {10, 20}, {12, 20}, {12, 23}));
    ASSERT_EQ(d.EntBlockDef[0].mLine.size(), 1u);
    const TEntJwwLine& l = d.EntBlockDef[0].mLine[0];
    EXPECT_DOUBLE_EQ(l.start_x, 1);
    EXPECT_DOUBLE_EQ(l.start_y, 2);
    EXPECT_DOUBLE_EQ(l.end_x, 3);
    EXPECT_DOUBLE_EQ(l.end_y, 4);
    EXPECT_EQ(l.att.nGLayer, 1);
    EXPECT_EQ(l.att.nLayer, 2);
    EXPECT_EQ(l.att.nPenColor, 3);
    const TEntJwwSolid& s = d.EntBlockDef[0].mSolid[0];
    EXPECT_DOUBLE_EQ(s.DPoint3_x, 0);  // the first corner again
    EXPECT_DOUBLE_EQ(s.DPoint2_y, 3);
    EXPECT_TRUE(d.EntLine.empty());

    // The base point counts for the drawing too, not only for blocks.
    TModelTarget drawing(d, TModelTarget::kToDrawing, T3DPoint{10, 20, 0});
    EXPECT_TRUE(drawing.Line(0, a, 1, 0, 0, 11, 22, 13, 24));
    EXPECT_DOUBLE_EQ(d.EntLine.at(0).start_x, 1);

    TModelTarget nowhere(d, TModelTarget::kNowhere, T3DPoint{});
    EXPECT_FALSE(nowhere.Line(0, a, 1, 0, 0, 0, 0, 1, 1));
    EXPECT_EQ(d.EntLine.size(), 1u);
}

TEST(ModelTarget, NumbersThatAreNotFiniteAddNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TJwwData d;
    d.DataDefaultSet();
    const TModelAttr a{0, 0, 1, 1, 0};
    TModelTarget t(d, TModelTarget::kToDrawing, T3DPoint{});
    EXPECT_FALSE(t.Line(0, a, 1, 0, 0, 0, 0, inf, 1));
    EXPECT_FALSE(t.Arc(0, a, 0, 0, 0, nan, 1, 0, 360, 0));
    EXPECT_FALSE(t.Ten(0, a, 0, 0, 0, 0, inf));
    EXPECT_FALSE(t.Moji(0, a, 1, 0, 0, 0, 0, nan, 2, 0, 0, u"F", u"a"));
    EXPECT_FALSE(t.Solid(0, a, 1, 0, 0, 0, {0, 0}, {1, 0}, {1, -inf}, {0, 1}));
    // A refused record must not take an entry here either.
    EXPECT_TRUE(d.EntNo.empty());
    // The same text with a finite width goes in, so the refusals above come from the numbers
    // alone.
    EXPECT_TRUE(t.Moji(0, a, 1, 0, 0, 0, 0, 2, 2, 0, 0, u"F", u"a"));
    EXPECT_EQ(d.EntNo.size(), 1u);
}

}  // namespace
