// The sheets of an export with one layout per drawing frame: print-origin
// texts (reduction, key, turn, reference position), frame lines, hidden
// layers, a sheet size that is no length, and the paper as the last resort;
// block inserts at their size in a sheet and in model space.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <map>
#include <sstream>
#include <tuple>

#include "dxfwrite/tests/JwDimFixtures.h"
#include "dxfwrite/tests/TestScript.h"

namespace {

using namespace DimTest;

// Each test fills a drawing in memory, exports it and compares what comes out. Most go through
// Sheets(), which hands back the frames the output model found, with key and corners; the block
// test reads the written file through an outside script instead. Space mode 2 is set here because
// the other modes tried below find no sheets, not even the paper.
class Frames : public DimExportTest {
protected:
    void SetUp() override {
        // The base runs first, so that the settings below stand over whatever it prepared. Version
        // 600 lets nPrtSet choose the reference position; the case with version 250 shows an older
        // drawing that ignores it.
        DimExportTest::SetUp();
        DxfSpaceMode = 2;
        doc.Enthd.jwVer = 600;
        doc.Enthd.nPrtSet = 0;
    }
    // The frames the export found, in their final order.
    std::vector<TJwZumenWakuWork> Sheets(int ver = 1) {
        // The frames are copied out inside the callback, where the model is at hand. A failed
        // export is recorded but does not stop the test, so callers check the size before they
        // index. Counting runs_ up gives each run a file of its own.
        std::vector<TJwZumenWakuWork> w;
        EXPECT_TRUE(Export(dir_ / ("frames" + std::to_string(runs_++) + ".dxf"), ver, {},
                           [&](TDXFmodel& m) { w = m.zw_w; }));
        return w;
    }
    // The start point (x, y) is the one the sheet is placed by; the end merely lies 10 to the
    // right. Pen 9 is the auxiliary pen that such a text needs, and it is set on the text just
    // appended, so nothing may be added in between.
    int PrintOrigin(const std::u16string& s, double x, double y, uint16_t pen = 9) {
        const int p = main.Text(0, s, x, y, x + 10, y);
        doc.EntMoji.back().att.nPenColor = pen;
        return p;
    }
    // The sides run round the rectangle, each starting where the one before ended, so that they
    // close. Pen 9, style 16 and width 200 belong together: a change of any one of them keeps the
    // lines from being offered as a frame.
    void FrameRect(double x1, double y1, double x2, double y2) {
        main.Line(0, x1, y1, x2, y1, 9, 16, 0, 0, 200);
        main.Line(0, x2, y1, x2, y2, 9, 16, 0, 0, 200);
        main.Line(0, x2, y2, x1, y2, 9, 16, 0, 0, 200);
        main.Line(0, x1, y2, x1, y1, 9, 16, 0, 0, 200);
    }
    int runs_ = 0;
};

// The expected key and the corners, lower left first, then upper right.
struct Sheet {
    int no;
    double x1, y1, x2, y2;
};

void ExpectSheet(const TJwZumenWakuWork& w, const Sheet& s) {
    EXPECT_EQ(w.no, s.no);
    EXPECT_NEAR(w.x1, s.x1, 1e-9);
    EXPECT_NEAR(w.y1, s.y1, 1e-9);
    EXPECT_NEAR(w.x2, s.x2, 1e-9);
    EXPECT_NEAR(w.y2, s.y2, 1e-9);
}

TEST_F(Frames, PrintOriginTexts) {
    // The key expected when a text has no "N=". It differs from 0, which the paper and line frames
    // carry, and which a key followed by further words ("N=12 abcdef") gives too.
    const int none = 99999999;
    struct Case {
        // The words after the marker set reduction, key and turn. A reduction divides the 420 x
        // 297 sheet: 50% gives 840 x 594, so the far corner is 100 + 840 = 940 and 50 + 594 = 644.
        // A percentage of 0, below 0, far too large or not a number counts as 100%.
        std::u16string text;
        // The tens digit picks the reference position and the units are ignored, so 40 and 41
        // agree. Digits 0 to 8 run left to right, then bottom to top: 50 is the right edge at half
        // height, hence x1 = 100 - 420 = -320 and y1 = 50 - 148.5 = -98.5. Digit 9 falls back to
        // the centre.
        int nPrtSet;
        int jwVer;
        Sheet sheet;
    } cases[] = {
        // The start point (100, 50) is the lower-left corner (position 0).
        {u"【印刷原点】", 0, 600, {none, 100, 50, 520, 347}},
        {u"【印刷原点】", 40, 600, {none, -110, -98.5, 310, 198.5}},
        {u"【印刷原点】", 41, 600, {none, -110, -98.5, 310, 198.5}},
        {u"【印刷原点】", 10, 600, {none, -110, 50, 310, 347}},
        {u"【印刷原点】", 20, 600, {none, -320, 50, 100, 347}},
        {u"【印刷原点】", 30, 600, {none, 100, -98.5, 520, 198.5}},
        {u"【印刷原点】", 50, 600, {none, -320, -98.5, 100, 198.5}},
        {u"【印刷原点】", 60, 600, {none, 100, -247, 520, 50}},
        {u"【印刷原点】", 70, 600, {none, -110, -247, 310, 50}},
        {u"【印刷原点】", 80, 600, {none, -320, -247, 100, 50}},
        {u"【印刷原点】", 90, 600, {none, -110, -98.5, 310, 198.5}},
        // Older drawings: always the centre.
        {u"【印刷原点】", 0, 250, {none, -110, -98.5, 310, 198.5}},
        {u"【印刷原点】50%", 0, 600, {none, 100, 50, 940, 644}},
        {u"【印刷原点】 200％", 0, 600, {none, 100, 50, 310, 198.5}},
        {u"【印刷原点】0%", 0, 600, {none, 100, 50, 520, 347}},
        {u"【印刷原点】-5%", 0, 600, {none, 100, 50, 520, 347}},
        {u"【印刷原点】2000000%", 0, 600, {none, 100, 50, 520, 347}},
        {u"【印刷原点】abc%", 0, 600, {none, 100, 50, 520, 347}},
        {u"【印刷原点】N=3", 0, 600, {3, 100, 50, 520, 347}},
        {u"【印刷原点】Ｎ＝3", 0, 600, {3, 100, 50, 520, 347}},
        {u"【印刷原点】ｎ：7 n=3", 0, 600, {3, 100, 50, 520, 347}},
        {u"【印刷原点】n:4", 0, 600, {4, 100, 50, 520, 347}},
        {u"【印刷原点】N=12 abcdef", 0, 600, {0, 100, 50, 520, 347}},
        {u"【印刷原点】N=12", 0, 600, {12, 100, 50, 520, 347}},
        // Turned before the reference position applies.
        {u"【印刷原点】回転", 0, 600, {none, 100, 50, 397, 470}},
        {u"【印刷原点】50% 逆転", 40, 600, {none, 100 - 297, 50 - 420, 100 + 297, 50 + 420}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " " + std::to_string(c.nPrtSet));
        // The draw order holds indices into the entity lists, so both are emptied together.
        doc.EntMoji.clear();
        doc.EntNo.clear();
        doc.Enthd.nPrtSet = c.nPrtSet;
        doc.Enthd.jwVer = c.jwVer;
        PrintOrigin(c.text, 100, 50);
        const auto w = Sheets();
        ASSERT_EQ(w.size(), 1u);
        ExpectSheet(w[0], c.sheet);
    }
}

TEST_F(Frames, TextsThatAnnounceNoSheet) {
    PrintOrigin(u"【印刷原点】N=1", 0, 0, 1);      // not the auxiliary pen
    PrintOrigin(u"^@BM【印刷原点】N=2", 0, 0);      // an image
    PrintOrigin(u"x【印刷原点】N=3", 0, 0);         // not at the start
    PrintOrigin(u"【印刷原点】N=4", 0, 0);
    doc.EntMoji.back().nMojiShu = 101;              // not a multiple of 100
    PrintOrigin(u"【印刷原点】N=5", 0, 0);
    doc.EntMoji.back().att.nGLayer = 3;
    doc.EntLgrp[3].anGLay = 0;                      // hidden layer group
    PrintOrigin(u"【印刷原点】N=6", 0, 0);
    doc.EntMoji.back().att.nLayer = 2;
    doc.EntLay[2].aanLay = 0;                       // hidden layer
    PrintOrigin(u"【印刷原点】N=7", 0, 0);
    doc.EntMoji.back().att.nLayer = 40;             // a layer no drawing has
    const auto w = Sheets();
    ASSERT_EQ(w.size(), 1u);
    ExpectSheet(w[0], {0, -210, -148.5, 210, 148.5});  // the paper
    // With its layer and its kind number put right, the last text counts. Getting key 7 alone
    // shows that the other six were refused each for its own fault.
    doc.EntMoji.back().att.nLayer = 0;
    doc.EntMoji.back().nMojiShu = 200;
    const auto v = Sheets();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].no, 7);
}

TEST_F(Frames, ASheetSizeThatIsNoLengthGivesNoSheet) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A good size would give a sheet of key 3; the key 0 expected below shows that the paper has
    // taken its place.
    PrintOrigin(u"【印刷原点】N=3", 0, 0);
    for (const auto& [w, h] : std::vector<std::pair<double, double>>{{0, 297}, {420, -1}, {nan, 297}, {420, inf}}) {
        SCOPED_TRACE(std::to_string(w) + " " + std::to_string(h));
        WakuWidth = w;
        WakuHeight = h;
        const auto s = Sheets();
        ASSERT_EQ(s.size(), 1u);
        ExpectSheet(s[0], {0, -210, -148.5, 210, 148.5});
    }
}

TEST_F(Frames, FrameLinesCloseIntoSheetsAndSortBeforeKeyedTexts) {
    FrameRect(-200, -140, 200, 140);
    FrameRect(300, -140, 700, 140);
    // Offered neither way: slanted, shorter than 1, another pen or width.
    main.Line(0, 800, 0, 900, 50, 9, 16, 0, 0, 200);
    main.Line(0, 800, 0, 800.5, 0, 9, 16, 0, 0, 200);
    PrintOrigin(u"【印刷原点】N=2", 1000, 1000);
    const auto w = Sheets(2);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].no, 0);
    EXPECT_EQ(w[1].no, 0);
    EXPECT_EQ(w[2].no, 2);
    // Two frames of equal key may come in either order, so the sum of their left edges is
    // compared: -200 + 300 = 100 both ways round.
    EXPECT_NEAR(w[0].x1 + w[1].x1, -200 + 300, 1e-9);
    for (const auto& f : {w[0], w[1]}) {
        EXPECT_NEAR(f.x2 - f.x1, 400, 1e-9);
        EXPECT_NEAR(f.y2 - f.y1, 280, 1e-9);
    }
}

TEST_F(Frames, FrameLinesOnHiddenLayersOrWithOtherPensAreNotOffered) {
    struct Case {
        const char* what;
        uint16_t pen;
        uint8_t style;
        uint16_t width;
        bool hideGroup, hideLayer;
    } cases[] = {
        {"pen 8", 8, 16, 200, false, false},
        {"style 15", 9, 15, 200, false, false},
        {"width 100", 9, 16, 100, false, false},
        {"hidden group", 9, 16, 200, true, false},
        {"hidden layer", 9, 16, 200, false, true},
        {"offered", 9, 16, 200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.EntLine.clear();
        doc.EntNo.clear();
        doc.EntLgrp[1].anGLay = c.hideGroup ? 0 : 2;
        // Layers are stored 16 to a group, so layer 5 of group 1 is entry 16 + 5. The lines below
        // are drawn on it.
        doc.EntLay[16 + 5].aanLay = c.hideLayer ? 0 : 2;
        const double x[] = {-100, 100, 100, -100}, y[] = {-50, -50, 50, 50};
        for (int i = 0; i < 4; ++i)
            main.Line(0, x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4], c.pen, c.style, 1, 5, c.width);
        const auto w = Sheets();
        ASSERT_EQ(w.size(), 1u);
        // The last case uses the same four lines with nothing wrong. Without it, the refusals
        // above could pass just because the lines never closed.
        if (std::string(c.what) == "offered")
            ExpectSheet(w[0], {0, -100, -50, 100, 50});
        else
            ExpectSheet(w[0], {0, -210, -148.5, 210, 148.5});
    }
}

TEST_F(Frames, OtherSpaceModesFindNoSheets) {
    FrameRect(-200, -140, 200, 140);
    for (const int mode : {0, 1, 3}) {
        DxfSpaceMode = mode;
        EXPECT_TRUE(Sheets().empty()) << mode;
    }
}

// ezdxf's placing of every insert: "INSERT layout block length..." with the
// lengths of the lines it draws.
std::string InsertLines(const fs::path& f) { return RunTestScript("insert_lines.py", {f}); }

// Every definition is written at the scale of the most used other group
// (1:50 here); an insert in a sheet is placed at scale 1 and must draw the
// definition's 10-unit line 10 long there, one in model space at 1:50 of
// its own factor 2 draws it 1000 long.
TEST_F(Frames, BlocksInsertedInASheetOrInModelSpaceDrawAtTheirSize) {
    DxfBaseGroup = 0;
    doc.EntLgrp[1].adScale = 50;
    FrameRect(-210, -148.5, 210, 148.5);
    // Two lines in group 1 make it the most used group beside the base group, which fixes the
    // definition's scale at 1:50.
    main.Line(0, -100, 50, -50, 50, 1, 1, 1);
    main.Line(0, -100, 60, -50, 60, 1, 1, 1);
    const int def = AddRefDef(doc, u"部品", 4);
    TBuilder{doc, def}.Line(0, 0, 0, 10, 0);
    // The first insert lies inside the frame and goes to its sheet. The second, at x = 1000, is
    // far outside it and stays in model space, where 10 * 2 * 50 = 1000.
    for (const auto& [group, x, factor] : {std::tuple{0, 0.0, 1.0}, std::tuple{1, 1000.0, 2.0}}) {
        TEntJwwBlock b;
        b.att = TBuilder::Att(0, 1, 1, static_cast<uint16_t>(group));
        b.nNumber = 4;
        b.DPKijunTen_x = x;
        b.dBairitsuX = b.dBairitsuY = factor;
        doc.EntBlock.push_back(b);
        doc.EntNo.push_back({kJwwBlock, static_cast<int32_t>(doc.EntBlock.size()) - 1});
    }
    for (int ver = 1; ver <= 2; ++ver) {
        SCOPED_TRACE(ver);
        const fs::path f = dir_ / ("inserts" + std::to_string(ver) + ".dxf");
        ASSERT_TRUE(Export(f, ver, {}));
        const std::string out = InsertLines(f);
        std::map<std::string, double> drawn;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            std::istringstream ls(line);
            std::string word, layout, block;
            double len = 0;
            ASSERT_TRUE(ls >> word >> layout >> block >> len) << out;
            // A layout of any name but "Model" counts as the sheet. Two entries in the map
            // therefore mean that both places drew something.
            drawn[layout == "Model" ? "model" : "sheet"] = len;
        }
        ASSERT_EQ(drawn.size(), 2u) << out;
        EXPECT_NEAR(drawn["sheet"], 10, 1e-9) << out;
        EXPECT_NEAR(drawn["model"], 1000, 1e-9) << out;
    }
}

}  // namespace
