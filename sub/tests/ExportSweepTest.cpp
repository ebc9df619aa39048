// The export sweep: fixture documents of all four kinds, written with our
// own writers (JWW at 600 and 700, JWS, JWC, JWK), and the JWW files the
// conversion writes from the corpus, each opened as a viewer opens it and
// exported in R12, R2000 and R2007 under option rows that meet every pair
// of option values. Each file must pass the strict ezdxf check, hold in
// model space what the export's rules give for the opened document, and
// read the same with our own DXF reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/RunState.h"
#include "draw/JwFileOpen.h"
#include "draw/tests/JwOpenDocs.h"
#include "dxfwrite/JwOldExport.h"
#include "dxfwrite/JwsExport.h"
#include "dxfwrite/JwwExport.h"
#include "platform/tests/TempFolder.h"
#include "sub/Form1.h"
#include "sub/tests/ExportSweepSupport.h"
#include "sub/tests/SubTestSupport.h"

namespace {

using namespace sweep;
using namespace JwEntTest;
using subtest::DefaultSettingsLines;

// The fixtures' dimension group (a diameter: a line and its "φ" text) and
// joined curve (three connected lines), both on layer group 1.
constexpr uint32_t kDimGroup = 10;
constexpr uint32_t kCurveGroup = 20;

bool JwwCheckPasses(const fs::path& f, std::string& report) {
    const fs::path out = f.parent_path() / "jwwcheck.txt";
    const std::string cmd = "/usr/bin/python3 '" + (kShared / "tools" / "jwwcheck.py").string() + "' '" + f.string() +
                            "' > '" + out.string() + "' 2>&1";
    const bool ok = std::system(cmd.c_str()) == 0;
    report = filebytes::ReadBytes(out);
    return ok;
}

class ExportSweep : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunState();
        SetStartupDrawingValues();
        CreateGraAtt();
        SetStartupViewValues();
        fs::create_directories(tmp / "img");
        WriteBytes(tmp / "img" / "写真.png", PngBytes(64, 32));
        WriteBytes(tmp / "img" / "plan.bmp", BmpBytes(8, 4));
        jww.BindImageFolder = tmp / "TEMP" / "";
    }
    void TearDown() override { ResetRunState(); }

    // ---- Fixtures ----

    // Every kind a drawing or symbol holds, built as the conversion builds
    // it, on the base group 0 and on group 1, inside a frame on group 0;
    // nested definitions, Japanese texts and names, images.
    void Fill(TJwDocCore& d) {
        const std::u16string font = u"ＭＳ ゴシック";
        ASSERT_TRUE(d.AddEntPre());
        // The frame: pen 9, line type 16, width 200, around everything of
        // group 0, drawn on group 1.
        const double fx = 180, fy = 125;
        const double frame[4][4] = {{-fx, -fy, fx, -fy}, {fx, -fy, fx, fy}, {fx, fy, -fx, fy}, {-fx, fy, -fx, -fy}};
        for (const auto& f : frame) d.AddEntLine(0, 1, 0, 9, 16, 200, 0, f[0], f[1], f[2], f[3]);
        for (const int g : {0, 1}) {
            const double y = g * 50.0 - 60;
            d.AddEntLine(0, g, 1, 2, 1, 0, 0, -150, y, -110, y + 10);
            d.AddEntLine(0, g, 3, 9, 1, 0, 0, -150, y + 2, -110, y + 2);  // the auxiliary pen
            d.AddEntLine(0, g, 3, 2, 9, 0, 0, -150, y + 4, -110, y + 4);  // the auxiliary line type
            d.AddEntArc(0, g, 2, 1, 1, 0, 8, -90, y, 5, 1, 0, 360, 0);
            d.AddEntArc(0, g, 2, 1, 1, 0, 0, -90, y, 8, 1, 30, 90, 0);
            d.AddEntArc(0, g, 2, 1, 1, 0, 0, -90, y, 10, 0.4, 10, 120, 20);
            d.AddEntTen(0, g, 0, 1, 0, 0, 8, -70, y, 0, 1);  // temporary
            d.AddEntTen(0, g, 4, 1, 0, 0, 0, -68, y, 0, 1);
            d.AddEntTen(0, g, 0, 1, 3, 0, 0, -66, y, 0, 1);  // marker 3
            d.AddEntMoji(0, g, 5, 1, 1, 0, 0, 1, -50, y, -20, y, 3, 3, 0.5, 0, font, u"横書きの文字");
            d.AddEntMoji(0, g, 5, 1, 1, 0, 4, 2, -50, y + 5, 3, 3, 0.5, 90, font, u"縦書き");
            d.AddEntMoji(0, g, 0, 1, 1, 0, 0, 1, -50, y + 30, -40, y + 30, 3, 3, 0.5, 0, font, u"  ");
            d.AddEntSunpo(0, g, 0, 2, 1, 0, 0, 0, y, 30, y, 1, 1, 0, 0, 1, 10, y + 1, 20, y + 1, 3, 3, 0.5, 0,
                          font, u"30");
            d.AddEntSolid(0, g, 0, 1, 1, 0, 0, 0, 40, y, 50, y, 50, y + 5, 40, y + 5);
            d.AddEntSolidC(0, g, 0, 1, 1, 0, 0, 0, 60, y, 4, 1, 0, 0, 270);
            d.AddEntSolidA(0, g, 0, 1, 0, 0, 0, 70, y, 3, 0.5, 0, 0, 120);
        }
        d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 1, 100, -60, 110, -60, 3, 3, 0, 0, font,
                     u"^@BM" + PathText(tmp / "img" / "写真.png") + u",20,0,0,0,0,10");
        d.AddEntMoji(0, 1, 0, 1, 1, 0, 0, 1, 100, -10, 110, -10, 3, 3, 0, 0, font,
                     u"^@BM" + PathText(tmp / "img" / "plan.bmp") + u",30");
        d.AddEntMoji(0, 1, 0, 1, 1, 0, 0, 1, 100, 20, 110, 20, 3, 3, 0, 0, font, u"^@BM%temp%gone.png,30");
        // A diameter dimension group and a curve of three lines, on group 1.
        d.AddEntLine(kDimGroup, 1, 2, 1, 1, 0, 0, 100, 40, 120, 40);
        d.AddEntMoji(kDimGroup, 1, 2, 1, 1, 0, 0, 1, 105, 41, 115, 41, 3, 3, 0.5, 0, font, u"φ20");
        d.AddEntLine(kCurveGroup, 1, 6, 1, 1, 0, 0, 100, 60, 110, 60);
        d.AddEntLine(kCurveGroup, 1, 6, 1, 1, 0, 0, 110, 60, 110, 70);
        d.AddEntLine(kCurveGroup, 1, 6, 1, 1, 0, 0, 110, 70, 120, 75);
        // "内側" inside "外側"; both placed on the drawing.
        ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"内側"));
        d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0);
        d.AddBlkArc(0, 0, 0, 0, 1, 1, 0, 0, 5, 5, 2, 1, 0, 60, 0);
        d.AddBlkMoji(0, 0, 0, 0, 1, 1, 0, 0, 1, 0, -5, 10, -5, 3, 3, 0.5, 0, font, u"部品");
        d.AddBlkTen(0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1);
        ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"外側"));
        d.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 0, 20, 0, 1, 1, 45);
        d.AddBlkLine(1, 0, 1, 0, 1, 1, 0, 0, -5, -5, 5, 5);
        d.AddBlkDefPost(0);
        d.AddBlkDefPost(1);
        d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, -120, 90, 2, 1.5, 0);
        d.AddEntBlock(0, 1, 0, 1, 1, 0, 0, 0, 120, 90, 1, 1, -60);
        ASSERT_TRUE(d.AddEntPost());
    }

    fs::path WriteJww(int ver) {
        TJwwData d;
        d.DataDefaultSet();
        for (auto& g : d.EntLgrp) g.anGLay = 2;
        for (auto& l : d.EntLay) l.aanLay = 2;
        d.EntLgrp[0].aStrGLayName = u"通り芯";
        d.EntLgrp[1].aStrGLayName = u"平面図";
        d.EntLgrp[1].adScale = 50;
        d.EntLay[1].aStrLayName = u"壁";
        d.EntLay[16 + 5].aStrLayName = u"文字・寸法";
        d.EntLay[3].aanLay = 0;  // a hidden layer
        Fill(d);
        const fs::path p = tmp / ("fixture" + std::to_string(ver) + ".jww");
        d.SetFileOutOption(ver == 700 ? 32 : 0);  // 700 keeps its texts in UTF-16
        EXPECT_TRUE(d.FileOut(p, ver));
        std::string report;
        EXPECT_TRUE(JwwCheckPasses(p, report)) << report;
        return p;
    }

    fs::path WriteJws() {
        TJwsData d;
        d.DataDefaultSet();
        d.EntLgrp[1].adScale = 20;
        Fill(d);
        const fs::path p = tmp / "fixture.jws";
        EXPECT_TRUE(d.FileOut(p, 600));
        return p;
    }

    // Lines (one of line type 9, one curve of three pieces and one of two),
    // arcs, texts (vertical, kind 3, images), points; groups 0 and 1.
    template <class Doc>
    void FillOld(Doc& d) {
        EXPECT_TRUE(d.AddEntPre());
        for (const int g : {0, 1}) {
            const double y = g * 40.0;
            d.AddEntLine(g, 1, 2, 1, 0, -100, y, -60, y + 10);
            d.AddEntLine(g, 2, 1, 9, 0, -100, y + 2, -60, y + 2);
            d.AddEntLine(g, 3, 3, 2, 4, -50, y, -40, y);
            d.AddEntLine(g, 3, 3, 2, 4, -40, y, -40, y + 10);
            d.AddEntLine(g, 3, 3, 2, 4 | 8, -40, y + 10, -30, y + 15);
            d.AddEntArc(g, 4, 2, 1, 0, 0, y, 5, 1, 0, 360, 0);
            d.AddEntArc(g, 4, 2, 1, 0, 0, y, 8, 1, 10, 100, 0);
            d.AddEntArc(g, 4, 2, 1, 0, 0, y, 10, 0.5, 20, 300, 30);
            d.AddEntMoji(g, 5, 1, 0, 20, y, 40, y, u"横書き文字");
            d.AddEntMoji(g, 5, 3, 4, 20, y + 5, 20, y + 25, u"縦書き");
            d.AddEntTen(g, 6, 1, 0, 50, y);
        }
        d.AddEntLine(1, 7, 4, 2, 4, 60, 0, 70, 0);
        d.AddEntLine(1, 7, 4, 2, 4 | 8, 70, 0, 70, 10);
        d.AddEntMoji(0, 8, 1, 0, 80, 0, 90, 0, u"^@BM" + PathText(tmp / "img" / "写真.png") + u",20,0,0,0,0,10");
        d.AddEntMoji(1, 8, 1, 0, 80, 20, 90, 20, u"^@BM%temp%gone.png,30");
        EXPECT_TRUE(d.AddEntPost());
    }

    fs::path WriteJwc() {
        TJwcData d;
        d.DataDefaultSet();
        FillOld(d);
        for (auto& g : d.EntLgrp) g.dispF = 1;
        for (auto& l : d.EntLay) l.dispF = 1;
        d.EntLgrp[0].name = u"基準";
        d.EntLgrp[1].scale = 2;
        d.EntLay[16 + 5].name = u"文字";
        d.EntLay[6].dispF = 0;
        EXPECT_TRUE(d.AddEntVten(0, 9, 5, 5));
        EXPECT_TRUE(d.AddEntVten(1, 9, 6, 45));
        const fs::path p = tmp / "fixture.jwc";
        EXPECT_TRUE(d.FileOut(p));
        return p;
    }

    fs::path WriteJwk() {
        TJwkData d;
        d.DataDefaultSet();
        d.Enthd.scale = 5;
        FillOld(d);
        const fs::path p = tmp / "fixture.jwk";
        EXPECT_TRUE(d.FileOut(p));
        return p;
    }

    // ---- Exports ----

    // Opens src with its kind's opening operation and exports it under
    // every row; the files and what the rules say of each (not counted in
    // space mode 2 unless `counted`).
    void Sweep(const fs::path& src, int kind, const std::vector<TOptions>& rows, std::vector<TWritten>& out,
               bool counted = true) {
        const auto open = kind == 0 ? proc2 : kind == 1 ? proc3 : kind == 2 ? proc4 : proc5;
        ASSERT_TRUE(open(host, src)) << src;
        for (const TOptions& o : rows) {
            o.Apply();
            const fs::path f = tmp / "out" / (src.stem().string() + "_" + o.Tag()) / (src.stem().string() + ".dxf");
            fs::create_directories(f.parent_path());
            bool ok = false;
            Counts want;
            if (kind == 0 || kind == 1) {
                TJwDocCore& d = kind == 0 ? static_cast<TJwDocCore&>(jww) : jws;
                want = ExpectedJw(d, o, {kDimGroup}, {kDimGroup, kCurveGroup});
                ok = kind == 0 ? FileOutDXF(jww, f, o.ver) : FileOutDXF(jws, f, o.ver);
            } else if (kind == 2) {
                want = ExpectedOld(jwc, o, true);
                ok = FileOutDXF(jwc, f, o.ver);
            } else {
                want = ExpectedOld(jwk, o, false);
                ok = FileOutDXF(jwk, f, o.ver);
            }
            EXPECT_TRUE(ok) << src << " " << o.Tag();
            if (ok) out.push_back({f, NonZero(want), src.filename().string() + " " + o.Tag(), counted || o.mode != 2});
        }
    }

    TempFolder tmp{"export-sweep"};
    JwOpenDocs docs;
    TJwwData& jww = docs.jww;
    TJwsData& jws = docs.jws;
    TJwcData& jwc = docs.jwc;
    TJwkData& jwk = docs.jwk;
    TJwOpenHost& host = docs.host;
};

TEST_F(ExportSweep, Jww600) {
    std::vector<TWritten> files;
    Sweep(WriteJww(600), 0, PairwiseRows(), files);
    CheckFiles(files, tmp.path());
}

TEST_F(ExportSweep, Jww700) {
    std::vector<TWritten> files;
    Sweep(WriteJww(700), 0, PairwiseRows(), files);
    CheckFiles(files, tmp.path());
}

TEST_F(ExportSweep, Jws) {
    std::vector<TWritten> files;
    Sweep(WriteJws(), 1, PairwiseRows(), files);
    CheckFiles(files, tmp.path());
}

TEST_F(ExportSweep, Jwc) {
    std::vector<TWritten> files;
    Sweep(WriteJwc(), 2, PairwiseRows(), files);
    CheckFiles(files, tmp.path());
}

TEST_F(ExportSweep, Jwk) {
    std::vector<TWritten> files;
    Sweep(WriteJwk(), 3, PairwiseRows(), files);
    CheckFiles(files, tmp.path());
}

// The JWW files the conversion writes from every fourth corpus drawing,
// starting at `first`, at 600 or 700 by turns; each exported three times,
// once in each version, in model space or one viewport per scale; with
// BREVANTON_SWEEP_EVERY_MODE set, nine times: each version in each space mode.
class ExportSweepCorpus : public ExportSweep {
public:
    void Run(int first) {
        std::vector<fs::path> corpus;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(kShared / "corpus", ec))
            if (e.path().extension() == ".dxf") corpus.push_back(e.path());
        std::sort(corpus.begin(), corpus.end());
        if (corpus.empty()) GTEST_SKIP() << "no corpus: ../shared is not beside the work tree";
        const fs::path prog = tmp / "prog";
        fs::create_directories(prog);
        ScopedEnv wine{"WINEPREFIX", (tmp / "no-wine").c_str()};
        std::vector<fs::path> jwwFiles;
        for (const int cb12 : {0, 1}) {
            ExeFolder = prog / "";
            std::vector<std::u16string> settings = DefaultSettingsLines();
            settings[48] = cb12 ? u"1" : u"0";
            filebytes::WriteUtf8Lines(prog / "Brevanton.dat", settings);
            TForm1 form;
            form.ReadSettingsFile(prog / "Brevanton.dat");
            form.ESCfile = prog / "escfile.dat";
            form.ProcFile = prog / "procfile.dat";
            form.JwInit();
            for (std::size_t i = static_cast<std::size_t>(first); i < corpus.size(); i += 4) {
                if (static_cast<int>(i / 4 % 2) != cb12) continue;
                const fs::path out = tmp / "corpus" / corpus[i].stem();
                fs::create_directories(out);
                form.Proc(corpus[i], out / (corpus[i].stem().string() + ".jww"));
                for (const auto& e : fs::directory_iterator(out))
                    if (e.path().extension() == ".jww") jwwFiles.push_back(e.path());
            }
            form.JwFine();
            LoadUnit::FreeDXFmodel();
        }
        ResetRunState();
        SetStartupDrawingValues();
        CreateGraAtt();
        SetStartupViewValues();
        ASSERT_FALSE(jwwFiles.empty());
        std::vector<TWritten> files;
        for (std::size_t k = 0; k < jwwFiles.size(); ++k) {
            std::string report;
            EXPECT_TRUE(JwwCheckPasses(jwwFiles[k], report)) << jwwFiles[k] << report;
            // Set by hand, every space mode in every version.
            const bool everyMode = std::getenv("BREVANTON_SWEEP_EVERY_MODE") != nullptr;
            std::vector<TOptions> rows;
            for (int row = 0; row < (everyMode ? 9 : 3); ++row) {
                const int v = row % 3;
                TOptions o;
                o.ver = v;
                o.mode = everyMode ? row / 3 : v == 1 ? 1 : 0;
                o.ten = static_cast<int>(k + static_cast<std::size_t>(v)) % 7;
                o.scheme = static_cast<int>(k + static_cast<std::size_t>(v)) % 3;
                o.names = static_cast<int>(k + 2 * static_cast<std::size_t>(v)) % 3;
                rows.push_back(o);
            }
            Sweep(jwwFiles[k], 0, rows, files, false);
        }
        CheckFiles(files, tmp.path());
    }
};

TEST_F(ExportSweepCorpus, Part0) { Run(0); }
TEST_F(ExportSweepCorpus, Part1) { Run(1); }
TEST_F(ExportSweepCorpus, Part2) { Run(2); }
TEST_F(ExportSweepCorpus, Part3) { Run(3); }

// A layer name outside CP932 goes into an R2000 file as "\U+" codes, which
// the strict check refuses in layer names; our reader gives the name back.
TEST_F(ExportSweep, ALayerNameOutsideCp932ReadsBack) {
    TJwwData d;
    d.DataDefaultSet();
    d.EntLay[16 + 2].aStrLayName = u"𠮷野家";
    d.EntLine.push_back(Line(0, 0, 10, 0, Attr(1, 2)));
    d.EntNo.push_back({kJwwLine, 0});
    d.MakeBlockTree();
    const fs::path src = tmp / "names.jww";
    d.SetFileOutOption(32);
    ASSERT_TRUE(d.FileOut(src, 700));
    ASSERT_TRUE(proc2(host, src));
    DxfLayerNameType = 1;
    const fs::path f = tmp / "names.dxf";
    ASSERT_TRUE(FileOutDXF(jww, f, 1));
    EXPECT_NE(filebytes::ReadBytes(f).find("\\U+"), std::string::npos);
    LoadUnit::TDXFmodel r;
    ASSERT_TRUE(r.LoadDXF(f, tmp / "back.jww"));
    bool found = false;
    for (const auto& l : r.TableInfo.Layer) found = found || r.UnicodeToStr(l.nam) == u"𠮷野家";
    EXPECT_TRUE(found);
}

TEST(ExportSweepRows, EveryPairOfOptionValuesMeets) {
    const std::vector<TOptions> rows = PairwiseRows();
    const auto values = [](const TOptions& o) { return std::array<int, 7>{o.ver, o.mode, o.join, o.dim, o.ten, o.scheme, o.names}; };
    constexpr std::array<int, 7> levels{3, 3, 2, 2, 7, 3, 3};
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b)
            for (int x = 0; x < levels[static_cast<std::size_t>(a)]; ++x)
                for (int y = 0; y < levels[static_cast<std::size_t>(b)]; ++y)
                    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const TOptions& o) {
                        const auto v = values(o);
                        return v[static_cast<std::size_t>(a)] == x && v[static_cast<std::size_t>(b)] == y;
                    })) << a << " " << b << " " << x << " " << y;
    EXPECT_LT(rows.size(), 30u) << "far fewer than the full product";
}

}  // namespace
