/*
 * Pins the rules that give a drawing its title, paper number and hidden layers, calling each
 * helper directly with plain values and comparing the exact result.
 */
#include "sub/DrawingSetup.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DrawingSetup, SpaceTitles)
{
    EXPECT_EQ(SpaceTitle(0, -1, 0), u"[MODEL SPACE] ");
    EXPECT_EQ(SpaceTitle(1, -1, 0), u"[PAPER SPACE] ");
    EXPECT_EQ(SpaceTitle(1, 2, 3), u"[PAPER SPACE] ");
    // The layout index counts from 0 but is shown from 1: index 1 of 3 reads 2/3.
    EXPECT_EQ(SpaceTitle(2, 1, 3), u"[LAYOUT SPACE(2/3)] ");
    EXPECT_EQ(SpaceTitle(7, 0, 0), u"[ ]");
}

TEST(DrawingSetup, PaperNumberFromTheSetting)
{
    // Settings 0 to 4 are the paper number itself; from 5 on it is the setting plus 3, so 5 gives
    // 8.
    const int expected[] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14};
    for (int psize = 0; psize < 12; ++psize) EXPECT_EQ(ZumenForPsize(psize), expected[psize]) << psize;
}

TEST(DrawingSetup, PaperNumberFromALayoutsPaperHeight)
{
    struct Case {
        double pay;
        int zumen;
    };
    // A height up to 1 over a size still takes that size: 298 stays at 3 with 297, while 298.5
    // moves on to 2.
    const Case cases[] = {{0, 4},       {210, 4},    {211, 4},    {211.5, 3},  {297, 3},   {297.5, 3},
                          {298, 3},     {298.5, 2},  {420, 2},    {594, 1},    {841, 0},   {1189, 8},
                          {1682, 9},    {2378, 10},  {3364, 11},  {7073, 12},  {35366, 13}, {35367, 13},
                          {35367.5, 14}, {1e9, 14}};
    for (const Case& c : cases) EXPECT_EQ(ZumenForPaperHeight(c.pay), c.zumen) << c.pay;
}

TEST(DrawingSetup, TheShortSideOfALayoutsPaper)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double pax, pay, side;
    };
    // A side that is zero, negative or not finite is passed over for the other; with neither
    // usable the result is 0.
    const Case cases[] = {{297, 210, 210}, {210, 297, 210}, {0, 297, 297}, {420, 0, 420}, {nan, 297, 297},
                          {210, inf, 210}, {-5, 297, 297}, {nan, -inf, 0}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(PaperShortSide(c.pax, c.pay), c.side) << c.pax << " x " << c.pay;
}

TEST(DrawingSetup, LayersHiddenByTheirName)
{
    EXPECT_FALSE(LayerHiddenByName(u"@A"));
    EXPECT_FALSE(LayerHiddenByName(u"@A@B"));  // the first "@" is what counts
    EXPECT_TRUE(LayerHiddenByName(u"A@B"));
    EXPECT_TRUE(LayerHiddenByName(u"XHOJOY"));
    EXPECT_FALSE(LayerHiddenByName(u"hojo"));
    EXPECT_FALSE(LayerHiddenByName(u""));
    EXPECT_FALSE(LayerHiddenByName(u"0"));
}

TEST(DrawingSetup, HiddenLayerLogEntries)
{
    // 37 is 2 * 16 + 5 and 250 is 15 * 16 + 10, each part written as one hex digit.
    EXPECT_EQ(LayerOutEntry(37, u"A@B"), u"[2]-(5) A@B、");
    EXPECT_EQ(LayerOutEntry(250, u"補助HOJO"), u"[F]-(A) 補助HOJO、");
    EXPECT_EQ(LayerOutEntry(0, u"X"), u"[0]-(0) X、");
}

}  // namespace
