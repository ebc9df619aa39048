// Paper space and layouts end to end: DXF files converted in this process
// with "model space only" off, and the paper drawings read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

using namespace convtest;
using namespace subtest;

class PaperSpaceFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prog);
        fs::create_directories(out);
        ExeFolder = prog / "";
        WriteUtf8Lines(prog / "Brevanton.dat", DefaultSettingsLines());
        form.ReadSettingsFile(prog / "Brevanton.dat");
        form.ESCfile = prog / "escfile.dat";
        form.ProcFile = prog / "procfile.dat";
        form.JwInit();
        form.cb5 = false;
        form.ProgressObserver = [this](const std::u16string& text) {
            steps.push_back(text);
            if (text.find(cancelAt) != std::u16string::npos) WriteBytes(form.ESCfile, "");
        };
    }
    void TearDown() override
    {
        form.JwFine();
        LoadUnit::FreeDXFmodel();
        ResetRunState();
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

    TempFolder dir{"paper"};
    fs::path prog = dir / "prog";
    fs::path out = dir / "out";
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    TForm1 form;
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

}  // namespace
