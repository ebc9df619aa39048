// The whole conversion, run by the real BrevantonSub in a program folder of
// its own, checked on the JWW files it writes.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "common/TextLines.h"
#include "sub/ExitCodes.h"
#include "sub/LtypeLog.h"
#include "sub/tests/ConversionTestSupport.h"
#include "platform/tests/RunProgram.h"

extern char** environ;

namespace {

using namespace convtest;
using namespace subtest;
using jwwtest::JwwWalk;
using jwwtest::WalkJwwFile;

class Conversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prog);
        fs::create_directories(out);
        std::error_code ec;
        fs::create_hard_link(BREVANTON_SUB_EXE, exe, ec);
        if (ec) fs::copy_file(BREVANTON_SUB_EXE, exe);
        settings = DefaultSettingsLines();
    }

    // Writes the settings and runs the program on src; answers its exit code.
    int Convert(const fs::path& src, const fs::path& dst)
    {
        WriteUtf8Lines(prog / "Brevanton.dat", settings);
        return testprog::RunProgram(exe, {src.string(), dst.string()});
    }

    fs::path Source(const std::string& name, const std::string& bytes)
    {
        const fs::path p = dir / "in" / name;
        WriteBytes(p, bytes);
        return p;
    }

    std::u16string Log(const std::string& name) const
    {
        const std::string b = ReadBytes(prog / name);
        if (b.rfind("\xEF\xBB\xBF", 0) != 0) return u"(no BOM) " + Utf8BytesToStr(b);
        return Utf8BytesToStr(b.substr(3));
    }

    std::vector<std::string> OutFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(out)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder dir{"conversion"};
    fs::path prog = dir / "prog";
    fs::path out = dir / "out";
    fs::path exe = prog / "BrevantonSub";
    std::vector<std::u16string> settings;
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
};

constexpr double kDeg = std::numbers::pi / 180;

// An R12 drawing in CP932: Japanese layer and text names, BYLAYER and own
// colours, line types from the layer, named, and unknown.
Dxf R12Drawing()
{
    Dxf d;
    d.Header(u"AC1009");
    d.Section(u"TABLES");
    d.Table(u"LTYPE")
        .Ltype(u"CONTINUOUS", u"Solid line", {})
        .Ltype(u"DASHED", u"__ __ __", {5, -2.5})
        .Ltype(u"CENTER", u"____ _ ____", {31.75, -6.35, 6.35, -6.35})
        .Ltype(u"独自線", u"", {1, -1})
        .EndTable();
    d.Table(u"LAYER")
        .Layer(u"0", 7)
        .Layer(u"壁", 1)
        .Layer(u"建具", 3, u"DASHED")
        .Layer(u"非表示", -5)
        .Layer(u"文字", 5)
        .EndTable();
    d.End();
    d.Section(u"ENTITIES");
    d.Line(u"壁", 0, 0, 10000, 0);                    // layer 0: red by layer, pen 8
    d.Line(u"壁", 10000, 0, 10000, 8000, 5);          // own blue: pen 6
    d.Line(u"建具", 0, 8000, 10000, 8000);            // DASHED from the layer: 4
    d.Line(u"0", 0, 0, 0, 8000, 256, u"CENTER");     // 6
    d.Line(u"0", 100, 100, 200, 200, 256, u"独自線");  // unknown: logged, classed by its dashes
    d.Line(u"非表示", 5000, 0, 5000, 8000);            // on a layer that is off
    d.Entity(u"LINE", u"").Xy(10, 1, 1).Xy(11, 2, 2);  // no layer: layer "0"
    d.Circle(u"柱", 500, 500, 200);                    // a layer the table lacks: pen 2
    d.Arc(u"建具", 2000, 1000, 900, 0, 90);
    d.Entity(u"POINT", u"壁").Xy(10, 300, 300);
    d.Entity(u"SOLID", u"壁").Xy(10, 0, 0).Xy(11, 100, 0).Xy(12, 0, 100).Xy(13, 100, 100);
    d.Text(u"文字", 4000, 4000, 250, u"居間");
    // Height 0 and width factor 0: left out, with no trace of their layer or
    // line type.
    d.Text(u"ゼロ", 4000, 5000, 0, u"高さなし");
    d.Entity(u"TEXT", u"ゼロ", 256, u"謎線").Xy(10, 4000, 6000).R(40, 250).P(1, u"幅なし").R(41, 0);
    d.End().Eof();
    return d;
}

TEST_F(Conversion, R12InCp932)
{
    const fs::path src = Source("r12.dxf", R12Drawing().Cp932());
    const fs::path dst = out / "r12.jww";
    ASSERT_EQ(Convert(src, dst), kExitConverted);
    EXPECT_EQ(OutFiles(), std::vector<std::string>{"r12.jww"});  // model space only, by default

    const JwwWalk w = WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error << " at " << w.errorOffset;
    EXPECT_EQ(w.version, 600);
    EXPECT_EQ(w.utf16Strings, 0u);
    EXPECT_EQ(KindCounts(w), (std::vector<int>{0, 7, 2, 1, 1, 0, 1, 0}));
    EXPECT_TRUE(AllFinite(w));

    const auto lines = Records<TEntJwwLine>(w);
    ASSERT_EQ(lines.size(), 7u);
    // Pens and line types after the mapping.
    EXPECT_EQ(lines[0].att.nPenColor, 8);
    EXPECT_EQ(lines[0].att.nPenStyle, 1);
    EXPECT_EQ(lines[1].att.nPenColor, 6);
    EXPECT_EQ(lines[2].att.nPenColor, 3);
    EXPECT_EQ(lines[2].att.nPenStyle, 4);
    EXPECT_EQ(lines[3].att.nPenColor, 2);
    EXPECT_EQ(lines[3].att.nPenStyle, 6);
    // The unknown type: dashes of 1 against the shortest dash of the table
    // (1 as well) make the code "1", a dotted line.
    EXPECT_EQ(lines[4].att.nPenStyle, 2);
    // Layers in the order of their first use.
    EXPECT_EQ(lines[0].att.nGLayer * 16 + lines[0].att.nLayer, 0);
    EXPECT_EQ(lines[2].att.nLayer, 1);
    EXPECT_EQ(lines[3].att.nLayer, 2);
    EXPECT_EQ(lines[5].att.nLayer, 3);
    EXPECT_EQ(lines[6].att.nLayer, 2);  // no layer name: layer "0"
    const auto& lay = w.doc.EntLay;
    EXPECT_EQ(lay[0].aStrLayName, u"壁");
    EXPECT_EQ(lay[1].aStrLayName, u"建具");
    EXPECT_EQ(lay[2].aStrLayName, u"0");
    EXPECT_EQ(lay[3].aStrLayName, u"非表示");
    EXPECT_EQ(lay[4].aStrLayName, u"柱");
    EXPECT_EQ(lay[5].aStrLayName, u"文字");
    EXPECT_EQ(lay[6].aStrLayName, u"");
    EXPECT_EQ(lay[3].aanLay, 0);  // off in the DXF: hidden
    EXPECT_NE(lay[0].aanLay, 0);

    const auto arcs = Records<TEntJwwEnko>(w);
    EXPECT_EQ(arcs[0].att.nPenColor, 2);  // the layer the table lacks
    EXPECT_EQ(arcs[0].bZenEnFlg, 1u);
    EXPECT_EQ(arcs[1].bZenEnFlg, 0u);
    EXPECT_NEAR(arcs[1].radEnkoKaku, 90 * kDeg, 1e-12);

    // Fitted: 10000 x 8000 on A1 (841 x 594) needs 1:13.468, so 1:20 of the
    // scale list; the drawing is centred on the origin.
    EXPECT_EQ(w.doc.Enthd.nZumen, 1);
    for (const auto& g : w.doc.EntLgrp) EXPECT_DOUBLE_EQ(g.adScale, 20);
    EXPECT_NEAR(lines[0].start_x, -250, 1e-9);
    EXPECT_NEAR(lines[0].end_x, 250, 1e-9);
    EXPECT_NEAR(lines[0].start_y, -200, 1e-9);

    const auto texts = Records<TEntJwwMoji>(w);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].str, u"居間");
    EXPECT_EQ(texts[0].strFontName, u"ＭＳ ゴシック");
    EXPECT_NEAR(texts[0].dSizeY, 12.5, 1e-12);  // 250 drawing units at 1:20
    EXPECT_NEAR(texts[0].dSizeX, 12.5, 1e-12);
    EXPECT_EQ(texts[0].att.nPenColor, 6);

    // BYLAYER on a layer the table lacks names no line type: not logged.
    EXPECT_EQ(Log("ltype0.log"), u"独自線、\r\n");
    EXPECT_FALSE(fs::exists(prog / "layer.log"));
    // The line-type log lists the DXF's own line types for the editor.
    EXPECT_EQ(Log("ltype.log"), u"DASHED   ;__ __ __\r\nCENTER   ;____ _ ____\r\n独自線\r\n");
    EXPECT_EQ(SjisBytesToStr(ReadBytes(prog / "procfile.dat")), u"[IMAGE FILE Copy]\r\n");
}

TEST_F(Conversion, R2000ToVersion700WithHiddenLayersLogged)
{
    Dxf d;
    d.Header(u"AC1015");
    d.Section(u"TABLES").Table(u"LAYER").Layer(u"0", 7).Layer(u"A@B", 2).Layer(u"補助HOJO", 4).EndTable().End();
    d.Section(u"ENTITIES");
    d.Line(u"A@B", 0, 0, 420, 297);
    d.Line(u"補助HOJO", 0, 297, 420, 0);
    d.Text(u"0", 10, 10, 5, u"日本語 ABC");
    d.Entity(u"MTEXT", u"0").Xy(10, 100, 100).R(40, 5).R(41, 200).I(71, 1).P(1, u"一行目\\P二行目");
    d.End().Eof();
    settings[39] = u"1";  // hide layers by their name
    settings[48] = u"1";  // JWW 7.00
    const fs::path dst = out / "r2000.jww";
    ASSERT_EQ(Convert(Source("r2000.dxf", d.Cp932()), dst), kExitConverted);

    const JwwWalk w = WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error << " at " << w.errorOffset;
    EXPECT_EQ(w.version, 700);
    EXPECT_EQ(w.ansiStrings, 0u);
    EXPECT_GT(w.utf16Strings, 0u);
    const auto texts = Records<TEntJwwMoji>(w);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].str, u"日本語 ABC");
    EXPECT_EQ(texts[1].str, u"一行目");
    EXPECT_EQ(texts[2].str, u"二行目");
    EXPECT_GT(texts[1].start_y, texts[2].start_y);
    EXPECT_EQ(w.doc.EntLay[0].aanLay, 0);
    EXPECT_EQ(w.doc.EntLay[1].aanLay, 0);
    EXPECT_NE(w.doc.EntLay[2].aanLay, 0);
    // 420 x 297 on A1 (841 x 594): 2:1 is the largest listed scale that fits.
    for (const auto& g : w.doc.EntLgrp) EXPECT_DOUBLE_EQ(g.adScale, 0.5);
    EXPECT_EQ(Log("layer.log"), u"[0]-(0) A@B、[0]-(1) 補助HOJO、\r\n");
    EXPECT_FALSE(fs::exists(prog / "ltype0.log"));
}

TEST_F(Conversion, R2007InUtf8)
{
    Dxf d;
    d.Header(u"AC1021");
    d.Section(u"TABLES").Table(u"LAYER").Layer(u"0", 7).Layer(u"寸法", 6).EndTable().End();
    d.Section(u"ENTITIES");
    d.Line(u"寸法", 0, 0, 100, 0);
    d.Text(u"寸法", 0, 0, 2.5, u"ｶﾀｶﾅと漢字");
    d.Text(u"0", 0, 10, 2.5, u"\\U+2460\\U+00E9 丸数字");
    d.End().Eof();
    const fs::path dst = out / "r2007.jww";
    ASSERT_EQ(Convert(Source("r2007.dxf", d.Utf8()), dst), kExitConverted);
    const JwwWalk w = WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error << " at " << w.errorOffset;
    EXPECT_EQ(w.version, 600);
    EXPECT_EQ(w.doc.EntLay[0].aStrLayName, u"寸法");
    const auto texts = Records<TEntJwwMoji>(w);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].str, u"ｶﾀｶﾅと漢字");
    EXPECT_EQ(texts[0].att.nPenColor, 5);
    // Escaped characters reach a 6.00 drawing as far as CP932 holds them.
    EXPECT_EQ(texts[1].str, u"①? 丸数字");
}

TEST_F(Conversion, AFileThatCannotBeReadGivesNoDrawing)
{
    const struct {
        std::string name, bytes;
        int code;
    } sources[] = {
        {"binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string(64, '\x01'), kExitBinaryDxf},
        {"oneline.dxf", std::string(3000, 'x'), kExitNotDxf},  // no line end in its first 2048 bytes
    };
    for (const auto& [name, bytes, code] : sources) {
        const fs::path dst = out / (name + ".jww");
        EXPECT_EQ(Convert(Source(name, bytes), dst), code) << name;
        EXPECT_FALSE(fs::exists(dst)) << name;
    }
    EXPECT_TRUE(OutFiles().empty());
    // An unreadable file is refused the same way.
    const fs::path locked = Source("locked.dxf", "0\r\nEOF\r\n");
    fs::permissions(locked, fs::perms::none);
    if (!std::ifstream(locked)) {
        EXPECT_EQ(Convert(locked, out / "locked.jww"), kExitNoSource);
        EXPECT_FALSE(fs::exists(out / "locked.jww"));
    }
    fs::permissions(locked, fs::perms::owner_all);
}

// A drawing with a model layout, two layouts named "A" and one whose name
// holds characters that file names do not allow.
Dxf LayoutDrawing()
{
    Dxf d;
    d.Header(u"AC1015");
    d.Section(u"TABLES").Table(u"BLOCK_RECORD");
    d.P(0, u"BLOCK_RECORD").P(5, u"1F").P(2, u"*Model_Space").P(340, u"22");
    d.P(0, u"BLOCK_RECORD").P(5, u"1B").P(2, u"*Paper_Space").P(340, u"1E");
    d.P(0, u"BLOCK_RECORD").P(5, u"30").P(2, u"*Paper_Space0").P(340, u"31");
    d.P(0, u"BLOCK_RECORD").P(5, u"40").P(2, u"*Paper_Space1").P(340, u"41");
    d.EndTable().End();
    d.Section(u"ENTITIES").Line(u"0", 0, 0, 100, 100).End();
    d.Section(u"OBJECTS");
    auto layout = [&](const char16_t* handle, const char16_t* name, const char16_t* owner, double height, int rot,
                      double scale) {
        d.P(0, u"LAYOUT").P(5, handle).P(100, u"AcDbPlotSettings").P(1, u"").R(44, 420).R(45, height);
        d.I(73, rot).R(147, scale).P(100, u"AcDbLayout").P(1, name).P(330, owner);
    };
    layout(u"22", u"Model", u"1F", 297, 0, 1);
    layout(u"1E", u"A", u"1B", 297, 1, 0);
    layout(u"31", u"A", u"30", 298.5, 3, 2);
    layout(u"41", u"x:y/z", u"40", 841, 2, 1);
    d.End().Eof();
    return d;
}

TEST_F(Conversion, LayoutDrawingsAreNamedAfterTheirLayouts)
{
    settings[38] = u"0";  // paper space and layouts too
    settings[14] = u"3";  // the sheet's layer group
    const fs::path dst = out / "plan.jww";
    ASSERT_EQ(Convert(Source("plan.dxf", LayoutDrawing().Cp932()), dst), kExitConverted);
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"plan.jww", "plan_A-1.jww", "plan_A.jww", "plan_xy／z.jww"}));

    const JwwWalk a = WalkJwwFile(out / "plan_A.jww");
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.doc.Enthd.nZumen, 3);  // paper height 297: A3
    EXPECT_EQ(a.doc.Enthd.nPrtSet, 1);
    EXPECT_DOUBLE_EQ(a.doc.Enthd.dPrtBairitsu, 1);  // scale 0 is no scale
    EXPECT_EQ(a.doc.EntLgrp[3].aStrGLayName, u"図面枠");
    EXPECT_DOUBLE_EQ(a.doc.EntLgrp[3].adScale, 1);
    const JwwWalk a1 = WalkJwwFile(out / "plan_A-1.jww");
    ASSERT_TRUE(a1.ok) << a1.error;
    EXPECT_EQ(a1.doc.Enthd.nZumen, 2);  // 298.5: beyond A3's slack, A2
    EXPECT_EQ(a1.doc.Enthd.nPrtSet, 2);
    EXPECT_DOUBLE_EQ(a1.doc.Enthd.dPrtBairitsu, 2);
    const JwwWalk xyz = WalkJwwFile(out / "plan_xy／z.jww");
    ASSERT_TRUE(xyz.ok) << xyz.error;
    EXPECT_EQ(xyz.doc.Enthd.nZumen, 2);  // 420 x 841: the shorter side 420, A2
    const JwwWalk model = WalkJwwFile(dst);
    EXPECT_EQ(model.doc.Enthd.nZumen, 1);
    EXPECT_EQ(model.doc.EntLgrp[3].aStrGLayName, u"");
    EXPECT_EQ(KindCounts(model)[1], 1);
}

TEST_F(Conversion, LayoutDrawingsNeverReplaceAFileOnDisk)
{
    settings[38] = u"0";
    WriteBytes(out / "plan_A.jww", "someone else's");
    const fs::path dst = out / "plan.jww";
    ASSERT_EQ(Convert(Source("plan.dxf", LayoutDrawing().Cp932()), dst), kExitConverted);
    EXPECT_EQ(ReadBytes(out / "plan_A.jww"), "someone else's");
    EXPECT_EQ(OutFiles(),
              (std::vector<std::string>{"plan.jww", "plan_A-1.jww", "plan_A-2.jww", "plan_A.jww", "plan_xy／z.jww"}));
}

TEST_F(Conversion, ModelSpaceOnlyByDefault)
{
    const fs::path dst = out / "plan.jww";
    ASSERT_EQ(Convert(Source("plan.dxf", LayoutDrawing().Cp932()), dst), kExitConverted);
    EXPECT_EQ(OutFiles(), std::vector<std::string>{"plan.jww"});
}

TEST_F(Conversion, PaperSpaceOfADrawingWithoutLayouts)
{
    Dxf d;
    d.Header(u"AC1009");
    d.Section(u"ENTITIES").Line(u"0", 0, 0, 10, 10);
    d.Entity(u"LINE", u"0").I(67, 1).Xy(10, 0, 0).Xy(11, 297, 210);
    d.End().Eof();
    settings[38] = u"0";
    const fs::path dst = out / "sheet.jww";
    ASSERT_EQ(Convert(Source("sheet.dxf", d.Cp932()), dst), kExitConverted);
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"sheet.jww", "sheet_Paper.jww"}));
    const JwwWalk paper = WalkJwwFile(out / "sheet_Paper.jww");
    ASSERT_TRUE(paper.ok) << paper.error;
    EXPECT_EQ(paper.doc.EntLgrp[15].aStrGLayName, u"図面枠");
    EXPECT_EQ(paper.doc.Enthd.nZumen, 1);
    // The entity in paper space is not drawn in model space.
    EXPECT_EQ(KindCounts(WalkJwwFile(dst))[1], 1);
}

TEST_F(Conversion, AnImageTheDrawingNamesIsCopiedBesideTheOutput)
{
    WriteBytes(dir / "in" / "photo.png", kPngBytes);
    Dxf d;
    d.Header(u"AC1015");
    d.Section(u"ENTITIES").Line(u"0", 0, 0, 10, 10).End();
    d.Section(u"OBJECTS").P(0, u"IMAGEDEF").P(5, u"90").P(1, u"C:\\somewhere\\photo.png").End().Eof();
    const fs::path dst = out / "img.jww";
    ASSERT_EQ(Convert(Source("img.dxf", d.Cp932()), dst), kExitConverted);
    EXPECT_EQ(ReadBytes(out / "photo.png"), kPngBytes);
}

// The drawing that the README's first command converts, with the settings
// that the main program writes by default.
TEST_F(Conversion, TheSampleDrawingOfTheReadme)
{
    const fs::path dst = out / "sample.jww";
    ASSERT_EQ(Convert(fs::path(BREVANTON_EXAMPLES_DIR) / "sample.dxf", dst), kExitConverted);
    EXPECT_EQ(OutFiles(), std::vector<std::string>{"sample.jww"});
    const JwwWalk w = WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error << " at " << w.errorOffset;
    EXPECT_EQ(w.version, 600);
    EXPECT_TRUE(AllFinite(w));
    const std::vector<int> n = KindCounts(w);
    EXPECT_EQ(n, (std::vector<int>{0, 41, 16, 1, 9, 0, 9, 0}));  // 13 of the 16 arcs are circles
    std::set<std::u16string> strings;
    for (const auto& t : Records<TEntJwwMoji>(w)) strings.insert(t.str);
    EXPECT_TRUE(strings.count(u"居間"));
    EXPECT_TRUE(strings.count(u"サンプル住宅　平面図"));
    // Pens and line types from the layers: grid lines red and dash-dotted,
    // furniture dashed, the site outline in phantom lines.
    std::set<std::pair<int, int>> styles;
    for (const auto& l : Records<TEntJwwLine>(w)) styles.insert({l.att.nPenColor, l.att.nPenStyle});
    EXPECT_TRUE(styles.count({8, 6}));
    EXPECT_TRUE(styles.count({2, 4}));
    EXPECT_TRUE(styles.count({4, 8}));
    std::set<std::u16string> layers;
    for (const auto& l : w.doc.EntLay) {
        if (!l.aStrLayName.empty()) layers.insert(l.aStrLayName);
    }
    EXPECT_EQ(layers, (std::set<std::u16string>{u"通り芯", u"壁", u"建具", u"柱", u"家具", u"設備", u"文字",
                                                u"敷地"}));
    EXPECT_FALSE(fs::exists(prog / "ltype0.log"));  // every line type is a known one
}

// Numbers at the edge of what a double holds: no entity that would carry a
// NaN or an infinity reaches the file, the rest of the drawing does, and
// what was left out is said.
TEST_F(Conversion, NumbersThatOverflowNeverReachTheDrawing)
{
    Dxf d;
    d.Header(u"AC1015").Section(u"ENTITIES");
    d.Line(u"0", 0, 0, 100, 100);
    d.Line(u"0", 1e308, -1e308, 1e308, 0);
    d.Arc(u"0", 0, 0, 1e308, 0, 90);
    d.Circle(u"0", 1e308, 1e308, 1e308);
    d.Entity(u"ELLIPSE", u"0").Xy(10, 0, 0).Xy(11, 1e308, 1e308).R(40, 1).R(41, 0).R(42, 2 * std::numbers::pi);
    d.Entity(u"XLINE", u"0").Xy(10, 0, 0).Xy(11, 1e308, 0);
    d.Text(u"0", 0, 0, 1e308, u"huge");
    d.Text(u"0", 0, 0, 2, u"wide", 1e308);
    d.Entity(u"TEXT", u"0").Xy(10, 0, 0).Xy(11, 1e308, 0).R(40, 2).P(1, u"fit").I(72, 5);
    d.Entity(u"MTEXT", u"0").Xy(10, 0, 0).R(40, 1e308).R(41, 0).P(1, u"huge\\Plines");
    d.Entity(u"MTEXT", u"0").Xy(10, 0, 0).R(40, 2).R(41, 1e308).P(1, u"{\\H1e308x;huge} run");
    d.Entity(u"SOLID", u"0").Xy(10, 0, 0).Xy(11, 1e308, 0).Xy(12, 0, 1e308).Xy(13, -1e308, -1e308);
    d.End().Eof();
    const fs::path dst = out / "edge.jww";
    ASSERT_EQ(Convert(Source("edge.dxf", d.Cp932()), dst), kExitSheetsLeftOut);
    const JwwWalk w = WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error << " at " << w.errorOffset;
    EXPECT_TRUE(AllFinite(w));
    EXPECT_GE(KindCounts(w)[1], 1);  // the ordinary line is there
}


// A value where a number belongs that is none ("nan", "1e999", letters, a
// blank between digits) is no 0: its entity is left out and said, code 14,
// as not finite or as no number. Before, a LINE ending at "1e999" was drawn
// to the origin, code 0; "abc" was said as not finite, and "5 0" read as 50.
TEST_F(Conversion, NumbersThatAreNoneLeaveTheirEntityOutSaid)
{
    Dxf d;
    d.Header(u"AC1015").Section(u"ENTITIES");
    d.Line(u"0", 0, 0, 100, 100);
    d.Entity(u"LINE", u"0").Xy(10, 5, 5).P(11, u"1e999").R(21, 7);
    d.Entity(u"LINE", u"0").P(10, u"nan").R(20, 5).Xy(11, 7, 7);
    d.Entity(u"CIRCLE", u"0").Xy(10, 5, 5).P(40, u"abc");
    d.Entity(u"LINE", u"0").Xy(10, 5, 5).P(11, u"5 0").R(21, 7);
    d.End().Eof();
    const fs::path dst = out / "none.jww";
    const fs::path src = Source("none.dxf", d.Cp932());
    WriteUtf8Lines(prog / "Brevanton.dat", settings);
    const testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {src.string(), dst.string()}, dir.path());
    EXPECT_EQ(r.code, kExitSheetsLeftOut);
    EXPECT_NE(r.err.find("BrevantonSub: entities left out in whole or in part, numbers not finite: 2: "),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("BrevantonSub: entities left out, values that are no number: 2: "), std::string::npos)
        << r.err;
    const JwwWalk w = WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error;
    const auto lines = Records<TEntJwwLine>(w);
    ASSERT_EQ(lines.size(), 1u);
    // 100 x 100 fitted to A1 at 5:1, centred: the end lands at 250.
    EXPECT_EQ(lines[0].end_x, 250);
    EXPECT_TRUE(Records<TEntJwwEnko>(w).empty());
}

// Two blank lines where a pair stands (as real files have before an
// ENDSEC) lose nothing and say nothing; a group code in hexadecimal is no
// code, and is said.
TEST_F(Conversion, BlankPairsAreNothingAndHexadecimalCodesAreSaid)
{
    const std::string blanks = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0\r\n"
                               " 20\r\n0\r\n\r\n\r\n 11\r\n9\r\n 21\r\n9\r\n\r\n\r\n\r\n\r\n"
                               "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    const fs::path a = out / "blanks.jww";
    EXPECT_EQ(Convert(Source("blanks.dxf", blanks), a), kExitConverted);
    const auto lines = Records<TEntJwwLine>(WalkJwwFile(a));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].end_x, 225);  // 9 x 9 fitted at 50:1, centred

    std::string hex = blanks;
    hex.replace(hex.find(" 11\r\n"), 5, "0x0B\r\n");
    EXPECT_EQ(Convert(Source("hex.dxf", hex), out / "hex.jww"), kExitSheetsLeftOut);
}

// A text longer than a JWW string holds is cut, and said, in either
// version (65533 bytes in 6.00, 65534 units in 7.00), code 14.
TEST_F(Conversion, ATextCutToWhatAJwwStringHoldsIsSaid)
{
    Dxf d;
    d.Header(u"AC1015").Section(u"ENTITIES");
    d.Text(u"0", 0, 0, 2, std::u16string(70000, u'a'));
    d.Text(u"0", 0, 10, 2, std::u16string(65533, u'b'));
    d.End().Eof();
    const fs::path src = Source("long.dxf", d.Cp932());
    for (const int version : {0, 1}) {
        SCOPED_TRACE(version);
        // Line 49 of the settings (counted from 1): 1 writes JWW 7.00.
        settings[48] = version == 0 ? u"0" : u"1";
        WriteUtf8Lines(prog / "Brevanton.dat", settings);
        const fs::path dst = out / ("long" + std::to_string(version) + ".jww");
        const testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {src.string(), dst.string()}, dir.path());
        EXPECT_EQ(r.code, kExitSheetsLeftOut);
        EXPECT_NE(r.err.find("BrevantonSub: texts and names cut to the longest a JWW string holds (65533 bytes in "
                             "JWW 6.00, 65534 UTF-16 units in 7.00): 1: "),
                  std::string::npos)
            << r.err;
        std::vector<std::size_t> sizes;
        for (const auto& t : Records<TEntJwwMoji>(WalkJwwFile(dst))) sizes.push_back(t.str.size());
        EXPECT_EQ(sizes, (std::vector<std::size_t>{version == 0 ? 65533u : 65534u, 65533u}));
    }
}

// Run by hand again and again, the sub-program keeps its line-type log small:
// the window deletes it before each file, nobody does between runs by hand.
// What stays is whole lines that the editor's import reads; a log past the
// bound (left by an earlier build) is started afresh.
TEST_F(Conversion, TheLineTypeLogStaysBoundedRunAfterRun)
{
    const int types = kLtypeLogLinesPerRun + 500;
    const std::u16string desc(200, u'_');
    Dxf d;
    d.Header(u"AC1015").Section(u"TABLES").Table(u"LTYPE");
    for (int i = 0; i < types; ++i) d.Ltype(u"LT" + Utf8BytesToStr(std::to_string(i)), desc, {1, -1});
    d.EndTable().End().Section(u"ENTITIES").Line(u"0", 0, 0, 10, 10).End().Eof();
    const fs::path src = Source("ltypes.dxf", d.Cp932());
    const fs::path log = prog / "ltype.log";
    WriteBytes(log, std::string(kLtypeLogFileBytes + 1, 'x'));

    std::vector<std::u16string> lines;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(Convert(src, out / ("run" + std::to_string(run) + ".jww")), kExitConverted);
        EXPECT_LE(fs::file_size(log), kLtypeLogFileBytes);
        TTextLines now;
        ASSERT_TRUE(now.LoadFromFile(log));
        if (run == 0) {
            // The first run's lines alone, as many as one run adds.
            ASSERT_EQ(now.Count(), kLtypeLogLinesPerRun);
            EXPECT_EQ(now.Lines.front(), u"LT0   ;" + desc);
        } else if (run == 1) {
            // Added to, up to the bound.
            EXPECT_GT(now.Count(), kLtypeLogLinesPerRun);
            EXPECT_LT(now.Count(), types);
            EXPECT_EQ(std::vector<std::u16string>(now.Lines.begin(), now.Lines.begin() + kLtypeLogLinesPerRun), lines);
        } else {
            EXPECT_EQ(now.Lines, lines);  // full: nothing more goes in
        }
        lines = now.Lines;
    }
    const std::string bytes = ReadBytes(log);
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], u"LT" + Utf8BytesToStr(std::to_string(i)) + u"   ;" + desc);
}

}  // namespace

namespace {

// Inputs that hold no DXF section: no drawing, and the logs of an earlier
// run stay as they were.
TEST_F(Conversion, InputWithoutSectionGivesNoDrawingAndLeavesTheLogs)
{
    for (const char* log : {"ltype.log", "ltype0.log", "layer.log"}) WriteBytes(prog / log, std::string("kept ") + log);
    const std::pair<std::string, std::string> sources[] = {
        {"empty.dxf", ""},
        {"utf16.dxf", std::string("\xFF\xFE" "0\0\r\0\n\0S\0E\0C\0T\0I\0O\0N\0\r\0\n\0", 26)},
        {"letter.dxf", "Dear reader,\r\nthis is no drawing.\r\n"},
        {"pairs.dxf", "0\r\nLINE\r\n8\r\n0\r\n0\r\nEOF\r\n"},
    };
    for (const auto& [name, bytes] : sources) {
        const fs::path dst = out / (name + ".jww");
        EXPECT_EQ(Convert(Source(name, bytes), dst), kExitNotDxf) << name;
        EXPECT_FALSE(fs::exists(dst)) << name;
    }
    EXPECT_TRUE(OutFiles().empty());
    for (const char* log : {"ltype.log", "ltype0.log", "layer.log"}) {
        EXPECT_EQ(ReadBytes(prog / log), std::string("kept ") + log);
    }
}

// A recovered drawing that repeats its ENTITIES section 397 times: every
// line of every copy is drawn.
TEST_F(Conversion, EveryCopyOfARepeatedSectionIsDrawn)
{
    const fs::path src = fs::path(BREVANTON_SOURCE_DIR) / ".." / "shared" / "corpus" / "ezdxf__recover01.dxf";
    if (!fs::exists(src)) GTEST_SKIP() << "no corpus drawing " << src;
    const fs::path dst = out / "recover01.jww";
    ASSERT_EQ(Convert(src, dst), kExitConverted);
    const JwwWalk w = WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error << " at " << w.errorOffset;
    EXPECT_EQ(Records<TEntJwwLine>(w).size(), 1441u);
}

}  // namespace

namespace {

// Pairs as lines ended by "\n", and a section holding body.
std::string Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    std::string s;
    for (const auto& [code, value] : pairs) s += std::string(code) + "\n" + value + "\n";
    return s;
}

std::string Section(const char* name, const std::string& body = "")
{
    return Pairs({{"0", "SECTION"}, {"2", name}}) + body + Pairs({{"0", "ENDSEC"}});
}

// A drawing of every section: a block of one LINE, and in model space a
// LINE, an INSERT of the block and a LINE whose start point is all a cut
// leaves of it.
struct TCutDrawing {
    std::string header = Section("HEADER", Pairs({{"9", "$ACADVER"}, {"1", "AC1015"}}));
    std::string classes = Section("CLASSES");
    std::string tables = Section("TABLES", Pairs({{"0", "TABLE"}, {"2", "LAYER"}, {"0", "LAYER"}, {"2", "A"},
                                                 {"70", "0"}, {"62", "1"}, {"6", "CONTINUOUS"}, {"0", "ENDTAB"}}));
    std::string blocks = Section("BLOCKS", Pairs({{"0", "BLOCK"}, {"8", "0"}, {"2", "B"}, {"70", "0"}, {"10", "0"},
                                                 {"20", "0"}, {"0", "LINE"}, {"8", "A"}, {"10", "0"}, {"20", "0"},
                                                 {"11", "50"}, {"21", "0"}, {"0", "ENDBLK"}}));
    std::string firstTwo = Pairs({{"0", "LINE"}, {"8", "A"}, {"10", "100"}, {"20", "100"}, {"11", "200"},
                                  {"21", "200"}, {"0", "INSERT"}, {"8", "A"}, {"2", "B"}, {"10", "150"}, {"20", "0"}});
    std::string lastStart = Pairs({{"0", "LINE"}, {"8", "A"}, {"10", "300"}, {"20", "300"}, {"30", "0"}});
    std::string lastEnd = Pairs({{"11", "400"}, {"21", "300"}});
    std::string objects = Section("OBJECTS", Pairs({{"0", "DICTIONARY"}, {"5", "C"}}));
    std::string eof = Pairs({{"0", "EOF"}});

    std::string Before() const { return header + classes + tables + blocks; }
    std::string Whole() const
    {
        return Before() + Section("ENTITIES", firstTwo + lastStart + lastEnd) + objects + eof;
    }
};

}  // namespace

// A file that ends (no EOF) before anything its drawing would show gives no
// drawing, whether the cut falls right after a section's ENDSEC or inside
// one (a block's too): the drawing would be empty, said as a file cut short.
// An entity the cut ends early is left out and counted, never completed with
// zeros (a LINE to the origin, which moved the whole drawing): the drawing
// is that of the file without it. A whole file may show nothing.
TEST_F(Conversion, AFileCutBeforeItsDrawingGivesNoneAndAnEntityItCutsIsLeftOut)
{
    const TCutDrawing d;
    const std::string before = d.Before();
    const std::string openEntities = before + Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}});
    const std::string cutLine = "converted, but the DXF file ends before its end marker";
    struct Case {
        const char* name;
        std::string bytes;
        int code;
        std::string err;  // the first line, without its source
    };
    const Case cases[] = {
        {"after-header", d.header, kExitNotDxf, kCutBeforeEntitiesCause},
        {"after-classes", d.header + d.classes, kExitNotDxf, kCutBeforeEntitiesCause},
        {"after-tables", d.header + d.classes + d.tables, kExitNotDxf, kCutBeforeEntitiesCause},
        {"after-blocks", before, kExitNotDxf, kCutBeforeEntitiesCause},
        {"a-line-after-header", d.header + "0\n", kExitNotDxf, kCutBeforeEntitiesCause},
        {"inside-a-block", before.substr(0, before.find("11\n50\n")), kExitNotDxf, kCutBeforeEntitiesCause},
        {"inside-the-first-entity", openEntities + d.firstTwo.substr(0, d.firstTwo.find("11\n")), kExitNotDxf,
         kCutBeforeEntitiesCause},
        {"inside-the-last-line", openEntities + d.firstTwo + d.lastStart, kExitConvertedCutShort,
         cutLine + kCutEntitiesWords + "1"},
        {"after-the-last-line", openEntities + d.firstTwo + d.lastStart + d.lastEnd + "0\n", kExitConvertedCutShort,
         cutLine},
        {"whole", d.Whole(), kExitConverted, ""},
        {"whole-without-the-last-line", before + Section("ENTITIES", d.firstTwo) + d.objects + d.eof,
         kExitConverted, ""},
        {"whole-of-empty-entities", before + Section("ENTITIES") + d.objects + d.eof, kExitConverted, ""},
        {"whole-eof-without-its-line-end", before + Section("ENTITIES") + "0\nEOF", kExitConverted, ""},
    };
    std::map<std::string, std::vector<TEntJwwLine>> drawn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path src = Source(std::string(c.name) + ".dxf", c.bytes);
        const fs::path dst = out / (std::string(c.name) + ".jww");
        WriteUtf8Lines(prog / "Brevanton.dat", settings);
        const testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {src.string(), dst.string()}, dir.path());
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err.empty() ? "" : "BrevantonSub: " + c.err + ": " + src.string());
        EXPECT_EQ(fs::exists(dst), c.code != kExitNotDxf);
        if (!fs::exists(dst)) continue;
        const JwwWalk w = WalkJwwFile(dst);
        ASSERT_TRUE(w.ok) << w.error << " at " << w.errorOffset;
        drawn[c.name] = Records<TEntJwwLine>(w);
    }
    ASSERT_EQ(drawn["whole"].size(), 2u);
    // The LINE cut after its start point is not drawn, and nothing moves.
    for (const char* cut : {"inside-the-last-line", "whole-without-the-last-line"}) {
        SCOPED_TRACE(cut);
        ASSERT_EQ(drawn[cut].size(), 1u);
        EXPECT_EQ(drawn[cut][0].start_x, drawn["whole-without-the-last-line"][0].start_x);
        EXPECT_EQ(drawn[cut][0].end_y, drawn["whole-without-the-last-line"][0].end_y);
    }
    EXPECT_EQ(drawn["after-the-last-line"].size(), 2u);
    EXPECT_TRUE(drawn["whole-of-empty-entities"].empty());
}

// Entities placed only in paper space: cut after their section, without
// EOF, the file gives the sheet when the layouts are converted, and no
// drawing when they are not.
TEST_F(Conversion, AFileCutAfterItsPaperSpaceGivesItsSheet)
{
    const std::string bytes =
        TCutDrawing{}.header +
        Section("ENTITIES", Pairs({{"0", "LINE"}, {"67", "1"}, {"8", "0"}, {"10", "0"}, {"20", "0"}, {"11", "10"},
                                   {"21", "10"}}));
    const fs::path src = Source("paper.dxf", bytes);
    ASSERT_EQ(Convert(src, out / "model.jww"), kExitNotDxf);
    EXPECT_TRUE(OutFiles().empty());
    settings[38] = u"0";  // paper space and layouts too
    ASSERT_EQ(Convert(src, out / "sheets.jww"), kExitConverted);
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"sheets.jww", "sheets_Paper.jww"}));
}

// A real drawing cut after each section before its entities, inside its
// blocks, and inside the last LINE of its model space.
TEST_F(Conversion, ACorpusDrawingCutShort)
{
    const fs::path whole = fs::path(BREVANTON_SOURCE_DIR) / ".." / "shared" / "corpus" / "gen__jp_R2000_ansi932.dxf";
    if (!fs::exists(whole)) GTEST_SKIP() << "no corpus drawing " << whole;
    const std::string bytes = ReadBytes(whole);
    const auto after = [&](const std::string& text, std::size_t from = 0) {
        const std::size_t at = bytes.find(text, from);
        return at == std::string::npos ? at : at + text.size();
    };
    const std::size_t blocks = after("\nBLOCKS\n");
    const std::size_t entities = after("\nENTITIES\n");
    ASSERT_NE(blocks, std::string::npos);
    ASSERT_NE(entities, std::string::npos);
    std::vector<std::pair<std::string, std::size_t>> cuts;
    for (std::size_t at = after("\nENDSEC\n"); at < entities; at = after("\nENDSEC\n", at))
        cuts.emplace_back("after-endsec-" + std::to_string(at), at);
    for (std::size_t at = blocks; at < entities; at += (entities - blocks) / 7)
        cuts.emplace_back("in-blocks-" + std::to_string(at), after("\n", at));
    ASSERT_GE(cuts.size(), 11u);  // four sections, seven cuts in the blocks
    for (const auto& [name, at] : cuts) {
        SCOPED_TRACE(name);
        const fs::path dst = out / (name + ".jww");
        EXPECT_EQ(Convert(Source(name + ".dxf", bytes.substr(0, at)), dst), kExitNotDxf);
        EXPECT_FALSE(fs::exists(dst));
    }
    // Its one LINE of model space, cut after its start point: not drawn.
    const std::size_t line = bytes.find("\nLINE\n", entities);
    ASSERT_NE(line, std::string::npos);
    const fs::path dst = out / "in-line.jww";
    ASSERT_EQ(Convert(Source("in-line.dxf", bytes.substr(0, after("\n", after("\n 30\n", line)))), dst),
              kExitConvertedCutShort);
    const JwwWalk w = WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error << " at " << w.errorOffset;
    EXPECT_TRUE(Records<TEntJwwLine>(w).empty());
}

// A file that ends inside a section is converted as far as it goes, and the
// program says so with its own code; a file whose last section is closed is
// whole, with or without its EOF. One that ends before its first entity
// would give an empty drawing: it is said as an empty file is, and nothing
// is written.
TEST_F(Conversion, ADxfCutShortIsConvertedAsFarAsItGoesWithItsOwnCode)
{
    const std::string whole = R12Drawing().Cp932();
    const std::size_t eof = whole.rfind("0\r\nEOF");
    const std::size_t lastEndsec = whole.rfind("0\r\nENDSEC");
    const std::size_t arc = whole.find("ARC\r\n", whole.find("ENTITIES"));
    const std::size_t tables = whole.find("LAYER\r\n", whole.find("TABLES"));
    const std::size_t entities = whole.find("ENTITIES\r\n") + 10;
    ASSERT_NE(eof, std::string::npos);
    ASSERT_NE(lastEndsec, std::string::npos);
    ASSERT_NE(arc, std::string::npos);
    ASSERT_NE(tables, std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"whole", whole, kExitConverted},
        {"no-eof", whole.substr(0, eof), kExitConverted},
        {"no-endsec", whole.substr(0, lastEndsec), kExitConvertedCutShort},
        {"mid-entities", whole.substr(0, arc + 2), kExitConvertedCutShort},  // inside the name "ARC"
        {"mid-tables", whole.substr(0, tables), kExitNotDxf},
        {"before-the-first-entity", whole.substr(0, entities), kExitNotDxf},
    };
    std::size_t wholeLines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dst = out / (std::string(c.name) + ".jww");
        ASSERT_EQ(Convert(Source(std::string(c.name) + ".dxf", c.bytes), dst), c.code);
        if (c.code == kExitNotDxf) {
            EXPECT_FALSE(fs::exists(dst));
            continue;
        }
        const JwwWalk w = WalkJwwFile(dst);
        ASSERT_TRUE(w.ok) << w.error << " at " << w.errorOffset;
        const std::size_t lines = Records<TEntJwwLine>(w).size();
        if (c.code == kExitConverted) {
            EXPECT_GT(lines, 0u);
            if (wholeLines == 0) wholeLines = lines;
            EXPECT_EQ(lines, wholeLines);
        } else {
            // The lines come before the cut.
            EXPECT_EQ(lines, wholeLines);
        }
    }
}
