/*
 * Pins down how layer names become layer numbers and how a drawing is scaled to its paper.
 * FitFactor yields how many drawing units go into one paper unit, and ScaleListRatio turns such a
 * factor into the ratio to use, the inverse way round. RescaleAfterFit then divides text sizes,
 * image boxes and marked line widths by the factor, with the same results that RewriteImageText
 * and RescaledPenWidth give alone. The documents are built in memory, so no test needs a file.
 */
#include "sub/LayerFit.h"

#include <gtest/gtest.h>

#include <string>

#include "common/NumberText.h"

namespace {

// DataDefaultSet leaves the layer names empty, which lets the first name looked up take layer 0.
TJwwData DefaultDoc()
{
    TJwwData d;
    d.DataDefaultSet();
    return d;
}

TEST(LayerMap, GivesLayersInOrderOfFirstUseComparingExactly)
{
    TJwwData d = DefaultDoc();
    TLayerMap map;
    EXPECT_EQ(map.Find(d, u"0"), 0);
    EXPECT_EQ(map.Find(d, u"WALL"), 1);
    EXPECT_EQ(map.Find(d, u"0"), 0);
    EXPECT_EQ(map.Find(d, u"wall"), 2);  // another name, not the same layer
    EXPECT_EQ(d.EntLay[1].aStrLayName, u"WALL");
    EXPECT_EQ(d.EntLay[2].aStrLayName, u"wall");
}

TEST(LayerMap, TheLayersBeyondTheLastGoToLayer255WhichKeepsItsName)
{
    TJwwData d = DefaultDoc();
    TLayerMap map;
    // L0 to L255 fill all 256 layers, so the next new name finds none free.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(map.Find(d, u"L" + IntToStrZ(i)), i);
    EXPECT_EQ(map.Find(d, u"L256"), 255);
    EXPECT_EQ(map.Find(d, u"L999"), 255);
    EXPECT_EQ(d.EntLay[255].aStrLayName, u"L255");
    EXPECT_EQ(map.Find(d, u"L17"), 17);
}

// The same map is kept while the document is reset. B had layer 1 before, so a remembered answer
// would show up as 1 instead of 0.
TEST(LayerMap, AnswersDoNotOutliveTheDocumentTheyWereGivenFor)
{
    TJwwData d = DefaultDoc();
    TLayerMap map;
    map.Find(d, u"A");
    EXPECT_EQ(map.Find(d, u"B"), 1);
    d.DataFree();
    d.DataDefaultSet();  // all names empty again
    EXPECT_EQ(map.Find(d, u"B"), 0);
    EXPECT_EQ(map.Find(d, u"A"), 1);
}

TEST(FitFactor, RoundsToThreeDecimalsOfTheFactorOrOfItsInverse)
{
    struct Case {
        double w, h, pw, ph, f;
    };
    // The larger of w/pw and h/ph decides: 50000/420 = 119.0476 beats 29700/297 = 100 and rounds
    // to 119.048. Below 1 the inverse is rounded instead, since three decimals of a tiny factor
    // such as 0.004/297 would leave 0.
    const Case cases[] = {
        {42000, 29700, 420, 297, 100},
        {50000, 29700, 420, 297, 119.048},
        {29700, 50000, 420, 297, 168.35},            // the height decides
        {0.004, 0.001, 297, 210, 1 / 74250.0},       // 1/f = 74250
        {126, 89.1, 420, 297, 1 / 3.333},             // f = 0.3: 1/f = 3.333...
        {0, 0, 420, 297, 1 / 100000000.0},            // nothing drawn: the lower limit
        {1e20, 1, 420, 297, 100000000},               // the upper limit
        {10, 10, 0, 0, 100000000},                    // no paper: as large as it gets
        {0, 0, 0, 0, 1 / 100000000.0},                // nothing on no paper: no NaN
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FitFactor(c.w, c.h, c.pw, c.ph), c.f) << c.w << " x " << c.h;
    }
}

TEST(ScaleListRatio, TakesTheFirstListedScaleAtWhichTheDrawingFits)
{
    // The order counts, as the first fitting entry wins: this list runs from the greatest
    // enlargement to the greatest reduction.
    const std::u16string mainDefault =
        u"10000/1,5000/1,2000/1,1000/1,500/1,200/1,100/1,50/1,20/1,10/1,5/1,2/1,1/1,1/2,1/5,1/10,1/20,1/50,"
        u"1/100,1/200,1/500,1/1000,1/2000,1/5000,1/10000";
    struct Case {
        double f;
        std::u16string list;
        double ratio;
    };
    // A scale fits when it is no greater than 1/f. For 119.048 that limit is about 0.0084, so
    // 1/100 is too large and 1/200 is taken. 0/5 has to be rejected as unusable, or its ratio of 0
    // would fit everything.
    const Case cases[] = {
        {100, u"1/50,1/100", 0.01},
        {119.048, u"1/100,1/200", 1 / 200.0},
        {119.048, u"", 1 / 119.048},
        {1 / 74250.0, mainDefault, 10000},
        {1 / 3.333, u"", 3.333},
        {100, mainDefault, 0.01},
        {100, u"1/80", 1 / 100.0},                     // nothing fits: the factor itself
        {100, u"x,1/0,0/5,abc/2, 1/100", 0.01},       // unusable items are passed over
        {100, u"1e300/1e-9,1/100", 0.01},             // a ratio that overflows is no scale
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ScaleListRatio(c.f, c.list), c.ratio) << std::string(c.list.begin(), c.list.end());
    }
}

TEST(RewriteImageText, DividesTheImageBoxAndKeepsTheRest)
{
    EXPECT_EQ(RewriteImageText(u"^@BMa.png,640,480", 10), u"^@BMa.png,64.0000,48.0000");
    // Just the two numbers after the file name are divided; the fields behind them stay as
    // written.
    EXPECT_EQ(RewriteImageText(u"^@BMa.png,640,480,0,0,1,30", 100), u"^@BMa.png,6.4000,4.8000,0,0,1,30");
    EXPECT_EQ(RewriteImageText(u"^@BM写真.jpg,1,2", 3), u"^@BM写真.jpg,0.3333,0.6667");
    // Not an image text, or one without its box: unchanged.
    EXPECT_EQ(RewriteImageText(u"a.png,640,480", 10), u"a.png,640,480");
    EXPECT_EQ(RewriteImageText(u"^@BMa.png", 10), u"^@BMa.png");
    EXPECT_EQ(RewriteImageText(u"^@BMa.png,640", 10), u"^@BMa.png,640");
}

TEST(RescaledPenWidth, LimitsAndRoundsHalvesToEven)
{
    EXPECT_EQ(RescaledPenWidth(35, 100), 1);       // 0.35 is raised to 1
    EXPECT_EQ(RescaledPenWidth(35, 0.01), 3500);
    EXPECT_EQ(RescaledPenWidth(1000, 0.01), 30000);  // 100000 is lowered
    // Rounding halves up would give 3 here, while 3.5 gives 4 under either rule.
    EXPECT_EQ(RescaledPenWidth(5, 2), 2);          // 2.5
    EXPECT_EQ(RescaledPenWidth(7, 2), 4);          // 3.5
    // A zero factor ends at the upper limit instead of dividing by zero.
    EXPECT_EQ(RescaledPenWidth(100, 0), 30000);
}

TEST(RescaleAfterFit, DrawingTextsShrinkBlockTextsKeepTheirSizeWidthsInUnitsAreRescaled)
{
    TJwwData d = DefaultDoc();
    d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 200, 250, 10, 0, u"F", u"abc");
    d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2, 2, 0, 0, u"F", u"^@BMa.png,640,480");
    // The leading 1 marks the width as being in drawing units; only marked widths are divided, and
    // the mark is cleared afterwards.
    d.AddEntLine(1, 0, 0, 1, 1, 35, 0, 0, 0, 1, 1);   // width in drawing units
    d.AddEntLine(0, 0, 0, 1, 1, 35, 0, 0, 0, 1, 1);   // a pen width
    d.AddEntArc(1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 360, 0);
    d.AddEntSolid(1, 0, 0, 1, 1, 700, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1);
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"B"));
    d.AddBlkMoji(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 200, 250, 10, 0, u"F", u"abc");
    d.AddBlkMoji(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2, 2, 0, 0, u"F", u"^@BMb.png,640,480");
    d.AddBlkLine(0, 1, 0, 0, 1, 1, 3500, 0, 0, 0, 1, 1);

    RescaleAfterFit(d, 100);

    // The factor is 100, so 200, 250 and the spacing of 10 become 2, 2.5 and 0.1.
    EXPECT_DOUBLE_EQ(d.EntMoji[0].dSizeX, 2);
    EXPECT_DOUBLE_EQ(d.EntMoji[0].dSizeY, 2.5);
    EXPECT_DOUBLE_EQ(d.EntMoji[0].dKankaku, 0.1);
    EXPECT_EQ(d.EntMoji[1].str, u"^@BMa.png,6.4000,4.8000");
    // An image text has both its box and its own text size divided: 2/100 = 0.02.
    EXPECT_DOUBLE_EQ(d.EntMoji[1].dSizeY, 0.02);
    // 35/100 = 0.35 is raised to the least width of 1.
    EXPECT_EQ(d.EntLine[0].att.nPenWidth, 1);
    EXPECT_EQ(d.EntLine[0].att.lGroup, 0u);
    EXPECT_EQ(d.EntLine[1].att.nPenWidth, 35);
    EXPECT_EQ(d.EntEnko[0].att.nPenWidth, 0);  // no width stays none
    EXPECT_EQ(d.EntEnko[0].att.lGroup, 0u);
    EXPECT_EQ(d.EntSolid[0].att.nPenWidth, 7);

    const TEntJwwBlockDef& b = d.EntBlockDef[0];
    // Inside a block the text size stays, but image boxes and marked widths are still divided:
    // 3500/100 = 35.
    EXPECT_DOUBLE_EQ(b.mMoji[0].dSizeY, 250);
    EXPECT_EQ(b.mMoji[1].str, u"^@BMb.png,6.4000,4.8000");
    EXPECT_EQ(b.mLine[0].att.nPenWidth, 35);
    EXPECT_EQ(b.mLine[0].att.lGroup, 0u);
}

}  // namespace
