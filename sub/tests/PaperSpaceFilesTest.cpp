// Paper space and layouts end to end: DXF files converted in this process
// with "model space only" off, and the paper drawings read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace convtest;
using namespace subtest;

class PaperSpaceFiles : public ConvertingFormTest {
protected:
    PaperSpaceFiles() : ConvertingFormTest("paper") {}

    void SetUp() override
    {
        ConvertingFormTest::SetUp();
        form.cb5 = false;
        form.ProgressObserver = [this](const std::u16string& text) {
            steps.push_back(text);
            if (text.find(cancelAt) != std::u16string::npos) WriteBytes(form.ESCfile, "");
        };
    }

    fs::path Convert(const Dxf& d, const std::string& name = "drawing")
    {
        const fs::path src = dir / "in" / (name + ".dxf");
        WriteBytes(src, d.Cp932());
        const fs::path dst = out / (name + ".jww");
        form.Proc(src, dst);
        return dst;
    }

    // A VIEWPORT in paper space: centre, size, view centre and height.
    static void ViewPort(Dxf& d, const std::u16string& layer, double cx, double cy, double w, double h, double vx,
                         double vy, double vh)
    {
        d.Entity(u"VIEWPORT", layer).I(67, 1).Xy(10, cx, cy).R(40, w).R(41, h).R(12, vx).R(22, vy).R(45, vh);
    }

    std::vector<std::u16string> steps;
    std::u16string cancelAt = u"(never)";
};

TEST_F(PaperSpaceFiles, OneViewportOnASheetOfItsOwn)
{
    Dxf d;
    d.Header(u"AC1009").Section(u"ENTITIES");
    d.Line(u"0", 1000, 2000, 1600, 2000);
    ViewPort(d, u"VP", 150, 100, 100, 50, 1000, 2000, 500);
    d.End().Eof();
    const fs::path dst = Convert(d);
    ASSERT_TRUE(fs::exists(dst));
    const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / "drawing_Paper.jww");
    ASSERT_TRUE(w.ok) << w.error;

    EXPECT_EQ(w.doc.EntLgrp[15].aStrGLayName, u"図面枠");
    EXPECT_EQ(w.doc.EntLgrp[15].adScale, 1.0);
    EXPECT_EQ(w.doc.EntLgrp[0].aStrGLayName, u"ViewPort1");
    EXPECT_DOUBLE_EQ(w.doc.EntLgrp[0].adScale, 10);

    const auto lines = Records<TEntJwwLine>(w);
    ASSERT_EQ(lines.size(), 5u);
    // The border, centred on the origin, on the sheet's layer "VP".
    const double border[4][4] = {{-50, -25, 50, -25}, {50, -25, 50, 25}, {50, 25, -50, 25}, {-50, 25, -50, -25}};
    for (int i = 0; i < 4; ++i) {
        const TEntJwwLine& l = lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(l.att.nGLayer, 15);
        EXPECT_NEAR(l.start_x, border[i][0], 1e-9);
        EXPECT_NEAR(l.start_y, border[i][1], 1e-9);
        EXPECT_NEAR(l.end_x, border[i][2], 1e-9);
        EXPECT_NEAR(l.end_y, border[i][3], 1e-9);
    }
    EXPECT_EQ(w.doc.EntLay[15 * 16 + lines[0].att.nLayer].aStrLayName, u"VP");
    // The model line, cut at the window's right edge.
    const TEntJwwLine& m = lines[4];
    EXPECT_EQ(m.att.nGLayer, 0);
    EXPECT_EQ(w.doc.EntLay[m.att.nLayer].aStrLayName, u"0");
    EXPECT_NEAR(m.start_x, 0, 1e-9);
    EXPECT_NEAR(m.start_y, 0, 1e-9);
    EXPECT_NEAR(m.end_x, 50, 1e-9);
    EXPECT_NEAR(m.end_y, 0, 1e-9);
}

TEST_F(PaperSpaceFiles, CancelDuringTheModelPassWritesNoPaperDrawing)
{
    Dxf d;
    d.Header(u"AC1009").Section(u"ENTITIES");
    for (int i = 0; i < 250; ++i) d.Line(u"0", i, 0, i, 10);
    ViewPort(d, u"VP", 150, 100, 100, 50, 100, 5, 500);
    d.End().Eof();
    cancelAt = u"[PAPER SPACE] DATA MAKING (0/";
    const fs::path dst = Convert(d);
    EXPECT_TRUE(fs::exists(dst));
    EXPECT_FALSE(fs::exists(out / "drawing_Paper.jww"));
    EXPECT_NE(std::find(steps.begin(), steps.end(), u"[PAPER SPACE] DATA MAKING (0/251) VP(1/1)"), steps.end());
}

// A paper drawing that runs out of the conversion's work is not written;
// the model drawing is. Model space spends from the same budget, one unit
// for each of its 50 lines; the sheet one for each line its window takes
// and one for each line it draws.
TEST_F(PaperSpaceFiles, ExhaustedBudgetLeavesThePaperDrawingOut)
{
    Dxf d;
    d.Header(u"AC1009").Section(u"ENTITIES");
    for (int i = 0; i < 50; ++i) d.Line(u"0", i, 0, i, 10);
    ViewPort(d, u"VP", 150, 100, 100, 50, 100, 5, 500);
    d.End().Eof();
    form.PaperWorkBudget = 40;
    EXPECT_TRUE(fs::exists(Convert(d)));
    EXPECT_FALSE(fs::exists(out / "drawing_Paper.jww"));
    form.PaperWorkBudget = 60;
    EXPECT_TRUE(fs::exists(Convert(d, "again")));
    EXPECT_FALSE(fs::exists(out / "again_Paper.jww"));
    form.PaperWorkBudget = 200;
    EXPECT_TRUE(fs::exists(Convert(d, "third")));
    EXPECT_TRUE(fs::exists(out / "third_Paper.jww"));
}

// A drawing with layouts: each layout other than the model's becomes a
// drawing of its sheet and viewport. Repeated names, names too long for a
// file name and a file already on disk never lead to an overwrite.
TEST_F(PaperSpaceFiles, LayoutsWithRepeatedAndLongNames)
{
    const std::u16string longName(150, u'図');
    const std::vector<std::u16string> names{u"図面A", u"図面A", longName, longName};
    auto hex = [](int v) {
        const char* digits = "0123456789ABCDEF";
        std::u16string r;
        do {
            r.insert(r.begin(), static_cast<char16_t>(digits[v % 16]));
            v /= 16;
        } while (v > 0);
        return r;
    };
    // Handles: block record 0x100 + 16 k, its block 0x101 + 16 k, its
    // layout 0x102 + 16 k; k = 0 is model space, k = 1 the active layout.
    auto rec = [&](int k) { return hex(0x100 + 16 * k); };
    auto blk = [&](int k) { return hex(0x101 + 16 * k); };
    auto lay = [&](int k) { return hex(0x102 + 16 * k); };
    auto blockName = [](int k) {
        if (k == 0) return std::u16string(u"*Model_Space");
        if (k == 1) return std::u16string(u"*Paper_Space");
        return u"*Paper_Space" + std::u16string(1, static_cast<char16_t>(u'0' + k - 2));
    };
    const int n = static_cast<int>(names.size()) + 1;
    // The sheet of layout k: its own view first (layer "0"), a viewport onto
    // the model at scale 1 and a frame line 10 k long.
    auto sheet = [&](Dxf& d, int k, bool flagged) {
        auto start = [&](const std::u16string& kind, const std::u16string& layer) {
            d.P(0, kind).P(5, hex(0x1000 + 64 * k + static_cast<int>(d.Text().size() % 61)));
            if (flagged) d.P(330, rec(k));
            d.P(100, u"AcDbEntity");
            if (flagged) d.I(67, 1);
            d.P(8, layer);
        };
        start(u"VIEWPORT", u"0");
        d.Xy(10, 0, 0).R(40, 400).R(41, 300).R(12, 0).R(22, 0).R(45, 300);
        start(u"VIEWPORT", u"VP");
        d.Xy(10, 0, 0).R(40, 100).R(41, 50).R(12, 0).R(22, 0).R(45, 50);
        start(u"LINE", u"FRAME");
        d.Xy(10, -50, 30).Xy(11, -50 + 10.0 * k, 30);
    };
    Dxf d;
    d.Header(u"AC1015");
    d.Section(u"TABLES").Table(u"BLOCK_RECORD");
    for (int k = 0; k < n; ++k) d.P(0, u"BLOCK_RECORD").P(5, rec(k)).P(2, blockName(k)).P(340, lay(k));
    d.EndTable().End();
    d.Section(u"BLOCKS");
    for (int k = 0; k < n; ++k) {
        d.P(0, u"BLOCK").P(5, blk(k)).P(330, rec(k)).P(8, u"0").P(2, blockName(k)).I(70, 0).Xy(10, 0, 0);
        d.P(3, blockName(k));
        if (k >= 2) sheet(d, k, false);
        d.P(0, u"ENDBLK").P(8, u"0");
    }
    d.End();
    d.Section(u"ENTITIES");
    d.Line(u"M", 0, 0, 10, 0);
    sheet(d, 1, true);
    d.End();
    d.Section(u"OBJECTS");
    for (int k = 0; k < n; ++k) {
        d.P(0, u"LAYOUT").P(5, lay(k)).P(100, u"AcDbPlotSettings").P(1, u"").P(100, u"AcDbLayout");
        d.P(1, k == 0 ? std::u16string(u"Model") : names[static_cast<std::size_t>(k - 1)]).I(70, 1).P(330, rec(k));
    }
    d.End().Eof();

    WriteBytes(out / "drawing_図面A.jww", "keep");
    ASSERT_TRUE(fs::exists(Convert(d)));
    EXPECT_EQ(ReadBytes(out / "drawing_図面A.jww"), "keep");

    // The long name is cut, whole characters at a time, to fit a file name.
    auto cut = [](const std::u16string& suffix) {
        std::u16string c;
        while (StrToUtf8Bytes(u"drawing_" + c + u"図" + suffix + u".jww").size() <= 255) c += u"図";
        return StrToUtf8Bytes(u"drawing_" + c + suffix + u".jww");
    };
    const std::vector<std::pair<fs::path, int>> expected{
        {out / "drawing_図面A-1.jww", 1},
        {out / "drawing_図面A-2.jww", 2},
        {out / fs::path(cut(u"")), 3},
        {out / fs::path(cut(u"-1")), 4},
    };
    for (const auto& [path, k] : expected) {
        SCOPED_TRACE(path.filename().string());
        ASSERT_TRUE(fs::exists(path));
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(path);
        ASSERT_TRUE(w.ok) << w.error;
        const auto lines = Records<TEntJwwLine>(w);
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(w.doc.EntLgrp[15].aStrGLayName, u"図面枠");
        EXPECT_EQ(w.doc.EntLgrp[0].aStrGLayName, u"ViewPort1");
        EXPECT_EQ(w.doc.EntLgrp[14].aStrGLayName, u"ViewPort1");
        // The frame line tells the layouts apart; the model line is cut to
        // nothing but itself.
        const TEntJwwLine& frame = lines[4];
        EXPECT_NEAR(frame.end_x - frame.start_x, 10.0 * k, 1e-9);
        const TEntJwwLine& model = lines[5];
        EXPECT_EQ(model.att.nGLayer, 0);
        EXPECT_EQ(w.doc.EntLay[model.att.nLayer].aStrLayName, u"M");
        EXPECT_NEAR(model.end_x - model.start_x, 10, 1e-9);
    }
}

}  // namespace

namespace {

// Japanese TEXT, MTEXT and attribute values, on the sheet and in the model
// seen through a viewport of scale 0.1, written as JWW 600 (CP932) and 700
// (UTF-16) and read back.
TEST_F(PaperSpaceFiles, JapaneseTextsOnTheSheetAndThroughAViewport)
{
    for (int version : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "output version " << (version ? 700 : 600));
        form.cb12 = version;
        Dxf d;
        d.Header(u"AC1009").Section(u"BLOCKS");
        d.P(0, u"BLOCK").P(8, u"0").P(2, u"TAG").I(70, 2).Xy(10, 0, 0).P(3, u"TAG");
        d.Entity(u"ATTDEF", u"0").Xy(10, 0, 0).R(40, 2.5).P(1, u"").P(3, u"値").P(2, u"T").I(70, 0);
        d.P(0, u"ENDBLK").End();
        d.Section(u"ENTITIES");
        auto texts = [&d](bool sheet, double x, double y) {
            auto space = [&]() -> Dxf& { return sheet ? d.I(67, 1) : d; };
            d.Entity(u"TEXT", u"注記");
            space().Xy(10, x, y).R(40, 2.5).P(1, u"日本語の注記");
            d.Entity(u"MTEXT", u"注記");
            space().Xy(10, x, y + 20).R(40, 2.5).R(41, 100).I(71, 1).P(1, u"図面\\P名称");
            d.Entity(u"INSERT", u"0");
            space().P(2, u"TAG").Xy(10, x, y - 20).I(66, 1);
            d.Entity(u"ATTRIB", u"0");
            space().Xy(10, x, y - 20).R(40, 2.5).P(1, u"値１").P(2, u"T").I(70, 0);
            d.P(0, u"SEQEND");
        };
        texts(true, 10, 60);
        texts(false, 1000, 2000);
        ViewPort(d, u"VP", 150, 100, 100, 50, 1000, 2000, 500);
        d.End().Eof();
        const std::string name = version ? "v700" : "v600";
        ASSERT_TRUE(fs::exists(Convert(d, name)));
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / (name + "_Paper.jww"));
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_EQ(w.version, version ? 700 : 600);
        const auto texts1 = Records<TEntJwwMoji>(w);
        for (const std::u16string s : {u"日本語の注記", u"図面", u"名称", u"値１"}) {
            int sheet = 0, viewport = 0;
            for (const TEntJwwMoji& m : texts1) {
                if (m.str != s) continue;
                if (m.att.nGLayer == 15) {
                    ++sheet;
                    EXPECT_DOUBLE_EQ(m.dSizeY, 2.5);
                } else {
                    ++viewport;
                    EXPECT_NEAR(m.dSizeY, 0.25, 1e-12);
                }
            }
            EXPECT_EQ(sheet, 1) << std::string(s.begin(), s.end());
            EXPECT_EQ(viewport, 1) << std::string(s.begin(), s.end());
        }
        bool named = false;
        for (int l = 0; l < 16; ++l) named = named || w.doc.EntLay[static_cast<std::size_t>(15 * 16 + l)].aStrLayName == u"注記";
        EXPECT_TRUE(named);
        fs::remove_all(out);
        fs::create_directories(out);
    }
}

// An image that only a layout shows is copied beside the drawings all the
// same, under the name its image text gives.
TEST_F(PaperSpaceFiles, ImageShownOnlyOnALayoutIsCopied)
{
    fs::create_directories(dir / "in");
    WriteBytes(dir / "in" / "plan.png", kPngBytes);
    Dxf d;
    d.Header(u"AC1009").Section(u"ENTITIES");
    d.Line(u"0", 0, 0, 10, 10);
    d.Entity(u"IMAGE", u"0").I(67, 1).Xy(10, 5, 5).Xy(11, 0.1, 0).Xy(12, 0, 0.1).R(13, 640).R(23, 480).P(340, u"A1");
    d.End();
    d.Section(u"OBJECTS").P(0, u"IMAGEDEF").P(5, u"A1").P(1, u"plan.png").R(10, 640).R(20, 480).End().Eof();
    ASSERT_TRUE(fs::exists(Convert(d)));
    EXPECT_EQ(ReadBytes(out / "plan.png"), kPngBytes);
    const jwwtest::JwwWalk model = jwwtest::WalkJwwFile(out / "drawing.jww");
    ASSERT_TRUE(model.ok) << model.error;
    for (const TEntJwwMoji& m : Records<TEntJwwMoji>(model)) EXPECT_NE(m.str.rfind(u"^@BM", 0), 0u);
    const jwwtest::JwwWalk paper = jwwtest::WalkJwwFile(out / "drawing_Paper.jww");
    ASSERT_TRUE(paper.ok) << paper.error;
    const auto texts = Records<TEntJwwMoji>(paper);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].str, u"^@BMplan.png,64.0000,48.0000,0,0,1,0.0000");
}

}  // namespace
