/*
 * Puts a NaN or an infinity into single fields of a drawing and of a block definition inside it,
 * then reads from the entity order lists which entries were taken out.
 */
#include "sub/DrawingSanity.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DrawingSanity, EntitiesWithNumbersThatAreNotFiniteAreLeftOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TJwwData d;
    d.DataDefaultSet();
    d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
    d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
    d.EntLine[1].end_x = inf;
    d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2, 2, 0, 0, u"F", u"a");
    d.EntMoji[0].dSizeY = nan;
    d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 90, 0);
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"B"));
    d.AddBlkSolid(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1);
    d.AddBlkSolid(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1);
    d.EntBlockDef[0].mSolid[0].DPoint3_y = -inf;

    // A dropped entity keeps its place in the list with its type negated, so later indexes still
    // hold; the line's end, the text's size and the block solid's last corner make 3.
    EXPECT_EQ(DropNonFiniteEntities(d), 3);
    EXPECT_EQ(d.EntNo[0].EntType, kJwwLine);
    EXPECT_EQ(d.EntNo[1].EntType, -kJwwLine);
    EXPECT_EQ(d.EntNo[2].EntType, -kJwwMoji);
    EXPECT_EQ(d.EntNo[3].EntType, kJwwEnko);
    EXPECT_EQ(d.EntBlockDef[0].mNo[0].EntType, -kJwwSolid);
    EXPECT_EQ(d.EntBlockDef[0].mNo[1].EntType, kJwwSolid);
    EXPECT_EQ(DropNonFiniteEntities(d), 0);  // what is out stays out, once
}

}  // namespace
