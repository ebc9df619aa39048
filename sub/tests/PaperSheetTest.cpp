// A paper sheet in memory: which VIEWPORT records become viewports, their
// windows and scales, the division of the layer groups, and the layers that
// DXF layer names take on the sheet and through the viewports.

#include <cmath>
#include <limits>

#include "common/NumberText.h"
#include "sub/tests/PaperTestSupport.h"

namespace {

using namespace papertest;

class PaperSheet : public PaperFixture {};

TEST_F(PaperSheet, WhichRecordsBecomeViewports)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> layers;
        int viewports;
    };
    std::vector<std::u16string> many(5000, u"VP");
    const Case cases[] = {
        {"first on layer 0: the sheet's own view", {u"0"}, 0},
        {"a second one on layer 0 is a viewport", {u"0", u"0"}, 1},
        {"first on another layer", {u"VP"}, 1},
        {"sixteen: the last is dropped", std::vector<std::u16string>(16, u"VP"), 15},
        {"thousands", many, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        form.JWW1->DataFree();
        SetUp();
        for (std::size_t i = 0; i < c.layers.size(); ++i) {
            ViewPort(Sheet(), 10.0 * static_cast<double>(i % 16), 0, 4, 2, 0, 0, 20, c.layers[i]);
        }
        Run();
        EXPECT_EQ(form.wvpn, c.viewports);
        EXPECT_EQ(Doc().EntLine.size(), 4u * static_cast<std::size_t>(c.viewports));
    }
}

TEST_F(PaperSheet, ExtendedDataGivesTheView)
{
    TDXFEntViewPortField& v = ViewPort(Sheet(), 0, 0, 100, 50, 1, 2, 999);
    v.vo = {3, 4, 0};
    v.ea = u"ACAD";
    v.eo = {100, 200, 0};
    v.ecx = 5;
    v.ecy = 6;
    v.evh = 25;
    ViewPort(Sheet(), 0, 0, 100, 50, 1, 2, 500).vo = {3, 4, 0};
    Run();
    ASSERT_EQ(form.wvpn, 2);
    EXPECT_DOUBLE_EQ(form.wvp[0].vpt.x, 105);
    EXPECT_DOUBLE_EQ(form.wvp[0].vpt.y, 206);
    EXPECT_DOUBLE_EQ(form.wvp[0].sc, 2);
    EXPECT_DOUBLE_EQ(form.wvp[1].vpt.x, 4);
    EXPECT_DOUBLE_EQ(form.wvp[1].vpt.y, 6);
    EXPECT_DOUBLE_EQ(form.wvp[1].sc, 0.1);
}

// A viewport without a usable scale or window keeps its number, its groups
// and any finite border, shows nothing, and its groups keep the scale 1.
TEST_F(PaperSheet, ViewportsWithoutScaleOrWindowShowNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double cx, w, h, vh;
        std::size_t borderLines;
    };
    const Case cases[] = {
        {"view height 0", 0, 100, 50, 0, 4},
        {"paper height 0", 0, 100, 0, 500, 4},
        {"negative width", 0, -100, 50, 500, 4},
        {"centre not a number", nan, 100, 50, 500, 0},
        {"infinite view height", 0, 100, 50, std::numeric_limits<double>::infinity(), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        form.JWW1->DataFree();
        SetUp();
        ViewPort(Sheet(), c.cx, 0, c.w, c.h, 0, 0, c.vh);
        ViewPort(Sheet(), 0, 0, 100, 50, 0, 0, 500);
        Line(ModelSpace(), -1, 0, 1, 0);
        Run();
        ASSERT_EQ(form.wvpn, 2);
        EXPECT_FALSE(form.wvp[0].usable);
        EXPECT_EQ(Doc().EntLgrp[0].aStrGLayName, u"ViewPort1");
        EXPECT_EQ(Doc().EntLgrp[0].adScale, 1.0);
        EXPECT_EQ(Doc().EntLgrp[8].aStrGLayName, u"ViewPort2");
        EXPECT_DOUBLE_EQ(Doc().EntLgrp[8].adScale, 10);
        // The borders, then the model line through the second viewport only.
        ASSERT_EQ(Doc().EntLine.size(), c.borderLines + 4 + 1);
        EXPECT_EQ(Doc().EntLine.back().att.nGLayer, 8);
        for (const TEntJwwLine& l : Doc().EntLine) {
            EXPECT_TRUE(std::isfinite(l.start_x) && std::isfinite(l.end_x) && std::isfinite(l.start_y) &&
                        std::isfinite(l.end_y));
        }
    }
}

// A viewport inside a block turned by 90 degrees and scaled by 2: its
// window is the transformed frame, its scale the record's own.
TEST_F(PaperSheet, ViewportInsideATurnedScaledBlock)
{
    const int b = Block(u"VB", {10, 10, 0});
    ViewPort(Mem(b), 20, 10, 40, 20, 500, 0, 200);
    Insert(Sheet(), u"VB", 0, 0, 2, 2, 90);
    Line(ModelSpace(), 500, 0, 1500, 0);
    Run();
    ASSERT_EQ(form.wvpn, 1);
    const TWorkViewPortField& v = form.wvp[0];
    // Before centring the window is (-40, 0)-(40, 40) around (0, 20).
    EXPECT_NEAR(v.vx1, -40, 1e-12);
    EXPECT_NEAR(v.vx2, 40, 1e-12);
    EXPECT_NEAR(v.vy1, -20, 1e-12);
    EXPECT_NEAR(v.vy2, 20, 1e-12);
    EXPECT_NEAR(v.org.x, 0, 1e-12);
    EXPECT_NEAR(v.org.y, 0, 1e-12);
    EXPECT_DOUBLE_EQ(v.sc, 0.1);
    ASSERT_EQ(Doc().EntLine.size(), 5u);
    const TEntJwwLine& m = Doc().EntLine[4];
    EXPECT_NEAR(m.start_x, 0, 1e-12);
    EXPECT_NEAR(m.end_x, 40, 1e-12);
    EXPECT_NEAR(m.end_y, 0, 1e-12);
}

TEST_F(PaperSheet, LayerGroupsOfTheViewports)
{
    struct Case {
        int llgrp;
        int viewports;
        std::vector<std::pair<int, int>> groups;  // lg1, lg2 of the first viewports
    };
    const Case cases[] = {
        {15, 1, {{0, 14}}},
        {15, 2, {{0, 7}, {8, 14}}},
        {0, 3, {{1, 5}, {6, 10}, {11, 15}}},
        {5, 2, {{0, 8}, {9, 15}}},
        {15, 4, {{0, 3}, {4, 7}, {8, 11}, {12, 14}}},
        {15, 7, {{0, 2}, {3, 4}, {5, 6}}},
        {15, 9, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 12}, {13, 13}, {14, 14}}},
        {3, 15, {{0, 0}, {1, 1}, {2, 2}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "llgrp " << c.llgrp << ", " << c.viewports << " viewports");
        TearDown();
        form.JWW1->DataFree();
        SetUp();
        form.llgrp = c.llgrp;
        for (int i = 0; i < c.viewports; ++i) ViewPort(Sheet(), 10.0 * i, 0, 4, 2, 0, 0, 100);
        Run();
        ASSERT_EQ(form.wvpn, c.viewports);
        for (std::size_t v = 0; v < c.groups.size(); ++v) {
            EXPECT_EQ(form.wvp[v].lg1, c.groups[v].first) << "viewport " << v + 1;
            EXPECT_EQ(form.wvp[v].lg2, c.groups[v].second) << "viewport " << v + 1;
        }
        int named = 0;
        for (int g = 0; g < 16; ++g) {
            const TEntJwwLayerGroup& lg = Doc().EntLgrp[static_cast<std::size_t>(g)];
            if (g == c.llgrp) {
                EXPECT_TRUE(lg.aStrGLayName.empty());
                continue;
            }
            const int v = ViewPortOfGroup(form, g);
            ASSERT_GE(v, 0) << "group " << g;
            ++named;
            EXPECT_EQ(lg.aStrGLayName, u"ViewPort" + IntToStrZ(v + 1));
            EXPECT_DOUBLE_EQ(lg.adScale, 50);
        }
        EXPECT_EQ(named, 15);
    }
}

TEST_F(PaperSheet, LayersInTheirRanges)
{
    form.llgrp = 5;
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    for (int i = 0; i < 140; ++i) {
        Line(ModelSpace(), 0, 0, 1, 1, u"L" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                          std::u16string(1, static_cast<char16_t>(u'a' + i / 26)));
    }
    Line(ModelSpace(), 0, 0, 1, 1, u"LAa");  // met before: its layer again
    Run();
    ASSERT_EQ(form.wvpn, 2);
    std::vector<int> byGroup(16, 0);
    for (const TEntJwwLine& l : Doc().EntLine) {
        if (l.att.nGLayer != 5) ++byGroup[l.att.nGLayer];
    }
    // The first viewport has 8 groups: 128 layers, the rest on the overflow
    // layer; group 5 is the sheet's and holds only the borders.
    for (int g = 0; g <= 8; ++g) {
        if (g == 5) continue;
        EXPECT_GT(byGroup[static_cast<std::size_t>(g)], 0) << g;
    }
    const TEntJwwLine& overflow = Doc().EntLine[8 + 130];
    EXPECT_EQ(overflow.att.nGLayer, 8);
    EXPECT_EQ(overflow.att.nLayer, 15);
    const TEntJwwLine& again = Doc().EntLine[8 + 140];
    EXPECT_EQ(again.att.nGLayer, 0);
    EXPECT_EQ(again.att.nLayer, 0);
    // The second viewport's picture names its own layers.
    EXPECT_EQ(Doc().EntLay[9 * 16].aStrLayName, u"LAa");
}

TEST_F(PaperSheet, FifteenViewportsOverflowTheirOneGroup)
{
    for (int i = 0; i < 15; ++i) ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    for (int i = 0; i < 18; ++i) Line(ModelSpace(), 0, 0, 1, 1, u"N" + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    Run();
    const auto& lines = Doc().EntLine;
    ASSERT_EQ(lines.size(), 60u + 15 * 18);
    // Viewport 1 owns group 0.
    for (int i = 0; i < 18; ++i) {
        const TEntJwwLine& l = lines[60 + static_cast<std::size_t>(i)];
        EXPECT_EQ(l.att.nGLayer, 0);
        EXPECT_EQ(l.att.nLayer, std::min(i, 15));
    }
    EXPECT_EQ(Doc().EntLay[15].aStrLayName, u"NP");
}

// An entity that names no layer lies on layer "0", as in model space: the
// name takes a layer of its own and keeps it.
TEST_F(PaperSheet, NamelessLayerIsLayerZero)
{
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    Line(ModelSpace(), 0, 0, 1, 1, u"");
    Line(ModelSpace(), 0, 0, 1, 1, u"A");
    Line(ModelSpace(), 0, 0, 1, 1, u"0");
    Line(Sheet(), 0, 0, 1, 1, u"");
    Run();
    const auto& l = Doc().EntLine;
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(Doc().EntLay[0].aStrLayName, u"0");
    EXPECT_EQ(Doc().EntLay[1].aStrLayName, u"A");
    EXPECT_EQ(l[5].att.nLayer, 0);
    EXPECT_EQ(l[6].att.nLayer, 1);
    EXPECT_EQ(l[7].att.nLayer, 0);
    EXPECT_EQ(l[4].att.nGLayer, 15);
    EXPECT_EQ(Doc().EntLay[15 * 16 + l[4].att.nLayer].aStrLayName, u"0");
}

TEST_F(PaperSheet, SheetWithoutViewportsIsCentredAndTheModelIsNotWalked)
{
    Line(Sheet(), 100, 100, 300, 200);
    Line(ModelSpace(), 0, 0, 1, 1);
    std::vector<std::u16string> steps;
    form.ProgressObserver = [&](const std::u16string& s) { steps.push_back(s); };
    Run();
    ASSERT_EQ(Doc().EntLine.size(), 1u);
    EXPECT_DOUBLE_EQ(Doc().EntLine[0].start_x, -100);
    EXPECT_DOUBLE_EQ(Doc().EntLine[0].end_y, 50);
    for (const std::u16string& s : steps) EXPECT_EQ(s.find(u"DATA MAKING"), std::u16string::npos);
}

// An entity that the reader moved to paper space keeps a negative entry in
// the model's list: it is drawn once, on the sheet, and never through a
// viewport.
TEST_F(PaperSheet, EntitiesMovedToPaperAreSheetEntitiesOnly)
{
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    Line(Sheet(), -10, 0, 10, 0, u"MOVED");
    Line(ModelSpace(), -10, 0, 10, 0, u"MOVED");
    ModelSpace().eNo.back().et = ~ModelSpace().eNo.back().et;
    Line(ModelSpace(), 0, -5, 0, 5);
    Run();
    ASSERT_EQ(Doc().EntLine.size(), 6u);
    EXPECT_EQ(Doc().EntLine[4].att.nGLayer, 15);
    EXPECT_EQ(Doc().EntLine[5].att.nGLayer, 0);
    EXPECT_DOUBLE_EQ(Doc().EntLine[5].start_y, -5);
}

}  // namespace
