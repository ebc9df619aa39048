// A drawing goes the whole way round: JWW, exported as DXF (R2000, and R12
// without its image), converted back by the real sub-program, and read
// again. The conversion fits the drawing to its paper; the similarity it
// applies is derived here from the extents of the lines, and under it every
// line, arc, circle, elliptic arc, horizontal text and insert comes back;
// the kinds the export turns into others come back as those.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/Files.h"
#include "common/RunState.h"
#include "draw/JwFileOpen.h"
#include "dxfwrite/JwwExport.h"
#include "dxfwrite/tests/JwDocEntitiesTestSupport.h"
#include "jwother/JwcData.h"
#include "jwother/JwkData.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"
#include "sub/tests/SubTestSupport.h"

extern char** environ;

namespace {

using namespace JwEntTest;
using namespace subtest;

constexpr double kPi = std::numbers::pi;

struct Box {
    double x1 = std::numeric_limits<double>::max(), y1 = x1, x2 = -x1, y2 = -x1;
    void Add(double x, double y) {
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
    }
};

// p' = s * p + (tx, ty).
struct Similarity {
    double s = 1, tx = 0, ty = 0;
    double X(double x) const { return s * x + tx; }
    double Y(double y) const { return s * y + ty; }
};

double AngleDiff(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 2 * kPi);
    return std::min(d, 2 * kPi - d);
}

class ExportRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunState();
        SetStartupDrawingValues();
        CreateGraAtt();
        SetStartupViewValues();
        fs::create_directories(prog);
        std::error_code ec;
        fs::create_hard_link(BREVANTON_SUB_EXE, exe, ec);
        if (ec) fs::copy_file(BREVANTON_SUB_EXE, exe);
        WriteUtf8Lines(prog / "Brevanton.dat", DefaultSettingsLines());
        fs::create_directories(dir / "img");
    }
    void TearDown() override { ResetRunState(); }

    int RunSub(const fs::path& src, const fs::path& dst) {
        std::vector<std::string> all = {exe.string(), src.string(), dst.string()};
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    // Lines, curves and horizontal texts that must survive, a nested block,
    // and the kinds the export changes.
    fs::path WriteSource() {
        JwEntTest::WriteBytes(dir / "img" / "pic.png", PngBytes(40, 20));
        TJwwData d;
        d.DataDefaultSet();
        for (auto& g : d.EntLgrp) g.anGLay = 2;
        for (auto& l : d.EntLay) l.aanLay = 2;
        Put(d.EntNo, d.EntLine, kJwwLine, Line(-150, -100, 150, 100, Attr(0, 1)));
        Put(d.EntNo, d.EntLine, kJwwLine, Line(-150, 100, 120, -90, Attr(0, 2, 2, 2)));
        Put(d.EntNo, d.EntLine, kJwwLine, Line(10, 10, 60, 10, Attr(1, 0, 3)));
        Put(d.EntNo, d.EntEnko, kJwwEnko, Arc(0, 0, 30, 0.5, 2));
        Put(d.EntNo, d.EntEnko, kJwwEnko, Arc(-50, 20, 12, 0, 2 * kPi));
        Put(d.EntNo, d.EntEnko, kJwwEnko, Arc(50, -20, 20, 0.3, 4, 0.5, Attr(), 0.4));
        TEntJwwMoji t = Moji(-100, 50, -70, 50, u"横書き文字");
        t.dSizeX = t.dSizeY = 5;
        t.dKankaku = 0;
        Put(d.EntNo, d.EntMoji, kJwwMoji, t);
        TEntJwwTen temp = Ten(20, 30);
        temp.bKariten = 1;
        Put(d.EntNo, d.EntTen, kJwwTen, temp);
        Put(d.EntNo, d.EntSolid, kJwwSolid, CircSolid(101, 80, 60, 10, 1, 0, 0, 0, 100));
        Put(d.EntNo, d.EntLine, kJwwLine, Line(-20, -60, 20, -60, Attr(0, 0, 9)));  // auxiliary
        Put(d.EntNo, d.EntMoji, kJwwMoji, Moji(100, -80, 110, -80, u"^@BM" + PathText(dir / "img" / "pic.png") + u",40"));
        EXPECT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"part"));
        TEntJwwBlockDef& b = d.EntBlockDef[0];
        Put(b.mNo, b.mLine, kJwwLine, Line(0, 0, 10, 0));
        Put(b.mNo, b.mLine, kJwwLine, Line(0, 0, 0, 6));
        Put(b.mNo, b.mEnko, kJwwEnko, Arc(5, 3, 2, 0, kPi));
        TEntJwwBlock in;
        in.att = Attr();
        in.DPKijunTen_x = -30;
        in.DPKijunTen_y = -40;
        in.dBairitsuX = 1.5;
        in.dBairitsuY = 1.5;
        in.radKaitenKaku = kPi / 6;
        in.nNumber = b.nNumber;
        Put(d.EntNo, d.EntBlock, kJwwBlock, in);
        d.MakeBlockTree();
        const fs::path p = dir / "source.jww";
        EXPECT_TRUE(d.FileOut(p, 700));
        return p;
    }

    TempFolder dir{"roundtrip"};
    fs::path prog = dir / "prog";
    fs::path exe = prog / "BrevantonSub";
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    TJwwData jww;
    TJwsData jws;
    TJwcData jwc;
    TJwkData jwk;
    TJwOpenHost host{jww, jws, jwc, jwk,
                     [](TJwwData& d) {
                         d.DataFree();
                         d.BindImageInit();
                     },
                     [] {}};
};

TEST_F(ExportRoundTrip, GeometrySurvivesUnderTheFitToPaperAndChangedKindsComeBackAsTheirParts) {
    const fs::path src = WriteSource();
    ASSERT_TRUE(proc2(host, src));
    DxfTenRadius = 1;
    for (const int ver : {1, 0}) {
        SCOPED_TRACE(ver == 1 ? "R2000" : "R12");
        const fs::path dxf = dir / ("v" + std::to_string(ver)) / "exported.dxf";
        fs::create_directories(dxf.parent_path());
        ASSERT_TRUE(FileOutDXF(jww, dxf, ver));
        const fs::path back = dxf.parent_path() / "back.jww";
        RunSub(dxf, back);
        ASSERT_TRUE(fs::exists(back));
        TJwwData r;
        r.BindImageFolder = dir / "work";
        ASSERT_TRUE(r.FileIn(back));

        // The similarity from the extents of the lines of both drawings.
        const auto lineBox = [](const std::vector<TEntJwwLine>& ls, bool skipAux) {
            Box b;
            for (const auto& l : ls) {
                if (skipAux && l.att.nPenColor == 9) continue;
                b.Add(l.start_x, l.start_y);
                b.Add(l.end_x, l.end_y);
            }
            return b;
        };
        const Box a = lineBox(jww.EntLine, false);
        Box bb;
        for (const auto& l : r.EntLine) {
            // Lines of the source's box only: the triangles and the
            // auxiliary line lie inside it anyway.
            bb.Add(l.start_x, l.start_y);
            bb.Add(l.end_x, l.end_y);
        }
        Similarity S;
        S.s = (bb.x2 - bb.x1) / (a.x2 - a.x1);
        S.tx = bb.x1 - S.s * a.x1;
        S.ty = bb.y1 - S.s * a.y1;
        ASSERT_GT(S.s, 0);
        const double size = std::max(a.x2 - a.x1, a.y2 - a.y1) * S.s;
        const double tol = 1e-6 * size;
        EXPECT_NEAR((bb.y2 - bb.y1) / (a.y2 - a.y1), S.s, 1e-9) << "not one similarity";

        // Every line, at its mapped place (either direction).
        for (const auto& l : jww.EntLine) {
            bool found = false;
            for (const auto& m : r.EntLine) {
                const auto near = [&](double x, double y, double X, double Y) {
                    return std::hypot(S.X(x) - X, S.Y(y) - Y) <= tol;
                };
                if ((near(l.start_x, l.start_y, m.start_x, m.start_y) && near(l.end_x, l.end_y, m.end_x, m.end_y)) ||
                    (near(l.start_x, l.start_y, m.end_x, m.end_y) && near(l.end_x, l.end_y, m.start_x, m.start_y)))
                    found = true;
            }
            EXPECT_TRUE(found) << "line " << l.start_x << "," << l.start_y;
        }
        // Every arc, circle and elliptic arc as the same curve: points
        // sampled along the source lie on a returned curve.
        const auto onCurve = [&](const TEntJwwEnko& c, double x, double y) {
            // Into the curve's own frame: unrotate, unsquash.
            const double dx = x - c.start_x, dy = y - c.start_y;
            const double ct = std::cos(-c.radKatamukiKaku), st = std::sin(-c.radKatamukiKaku);
            const double u = dx * ct - dy * st, v = (dx * st + dy * ct) / c.dHenpeiRitsu;
            if (std::fabs(std::hypot(u, v) - c.dHankei) > tol) return false;
            if (c.bZenEnFlg || std::fabs(std::fabs(c.radEnkoKaku) - 2 * kPi) < 1e-9) return true;
            double t = std::atan2(v, u) - c.radKaishiKaku;
            t = std::fmod(std::fmod(t, 2 * kPi) + 2 * kPi, 2 * kPi);
            return t <= c.radEnkoKaku + 1e-9 || 2 * kPi - t < 1e-9;
        };
        for (const auto& c : jww.EntEnko) {
            if (ver == 0 && c.dHenpeiRitsu != 1) {
                // R12 has no ellipse: the arc comes back as its 72 chords,
                // every end on the curve.
                TEntJwwEnko mapped = c;
                mapped.start_x = S.X(c.start_x);
                mapped.start_y = S.Y(c.start_y);
                mapped.dHankei = c.dHankei * S.s;
                int chords = 0;
                for (const auto& l : r.EntLine)
                    chords += onCurve(mapped, l.start_x, l.start_y) && onCurve(mapped, l.end_x, l.end_y);
                EXPECT_EQ(chords, 72);
                continue;
            }
            bool found = false;
            for (const auto& m : r.EntEnko) {
                bool all = true;
                for (int i = 0; i <= 16 && all; ++i) {
                    double x = 0, y = 0;
                    const double sweep = c.bZenEnFlg ? 2 * kPi : c.radEnkoKaku;
                    EllipsePoint(c.start_x, c.start_y, c.dHankei, c.dHenpeiRitsu, c.radKatamukiKaku,
                                 c.radKaishiKaku + sweep * i / 16, x, y);
                    all = onCurve(m, S.X(x), S.Y(y));
                }
                // The same sweep, not a wider curve through the samples.
                const double len = (c.bZenEnFlg ? 2 * kPi : c.radEnkoKaku) * c.dHankei * S.s;
                const double mlen = (m.bZenEnFlg ? 2 * kPi : m.radEnkoKaku) * m.dHankei;
                if (all && std::fabs(len - mlen) <= tol * 10) found = true;
            }
            EXPECT_TRUE(found) << "curve at " << c.start_x << "," << c.start_y << " r " << c.dHankei;
        }
        // The horizontal text: string, base point, angle; heights by one
        // common factor.
        int texts = 0;
        for (const auto& m : r.EntMoji) {
            if (m.str != u"横書き文字") continue;
            ++texts;
            EXPECT_NEAR(m.start_x, S.X(-100), tol);
            EXPECT_NEAR(m.start_y, S.Y(50), tol);
            EXPECT_NEAR(m.degKakudo, 0, 1e-9);
        }
        EXPECT_EQ(texts, 1);
        // The insert: point, angle and scales, and its definition's lines
        // and arc.
        ASSERT_EQ(r.EntBlock.size(), 1u);
        const TEntJwwBlock& ins = r.EntBlock[0];
        EXPECT_NEAR(ins.DPKijunTen_x, S.X(-30), tol);
        EXPECT_NEAR(ins.DPKijunTen_y, S.Y(-40), tol);
        EXPECT_LT(AngleDiff(ins.radKaitenKaku, kPi / 6), 1e-9);
        EXPECT_NEAR(ins.dBairitsuX, ins.dBairitsuY, 1e-12);
        const TEntJwwBlockDef* def = nullptr;
        for (const auto& b : r.EntBlockDef)
            if (b.nNumber == ins.nNumber) def = &b;
        ASSERT_NE(def, nullptr);
        // The definition and the insert's scale together give 1.5 times the
        // similarity's scale.
        ASSERT_EQ(def->mLine.size(), 2u);
        const double defScale = 1.5 * S.s / ins.dBairitsuX;
        for (const auto& l : def->mLine) {
            const double len = std::hypot(l.end_x - l.start_x, l.end_y - l.start_y);
            EXPECT_TRUE(std::fabs(len - 10 * defScale) <= tol || std::fabs(len - 6 * defScale) <= tol) << len;
        }
        ASSERT_EQ(def->mEnko.size(), 1u);
        EXPECT_NEAR(def->mEnko[0].dHankei, 2 * defScale, tol);
        EXPECT_NEAR(def->mEnko[0].radEnkoKaku, kPi, 1e-9);

        // Changed kinds: the temporary point is a circle of the point
        // radius, the filled circular solid its 72 triangles, the image an
        // image text naming the copy (R2000 only).
        int circles = 0;
        for (const auto& c : r.EntEnko)
            circles += std::fabs(c.dHankei - 1 * S.s) <= tol && std::fabs(c.start_x - S.X(20)) <= tol;
        EXPECT_EQ(circles, 1);
        EXPECT_EQ(r.EntSolid.size(), 72u);
        int images = 0;
        for (const auto& m : r.EntMoji) images += m.str.starts_with(u"^@BM");
        EXPECT_EQ(images, ver == 1 ? 1 : 0);
        if (ver == 1) {
            EXPECT_TRUE(fs::exists(dxf.parent_path() / "pic.png"));
        }
    }
}

}  // namespace
