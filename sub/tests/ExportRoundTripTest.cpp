// A drawing goes the whole way round: JWW, exported as DXF (R2000, and R12
// without its image), converted back by the real sub-program, and read
// again. The conversion fits the drawing to its paper; the similarity it
// applies is derived here from the extents of the lines, and under it every
// line, arc, circle, elliptic arc, horizontal text and insert comes back;
// the kinds the export turns into others come back as those: symbol points
// as inserts of their marks, dimensions as their lines, points and texts,
// solids as lines, triangles, quadrilaterals or arcs, and auxiliary
// entities on the layer "HOJO".

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

#include "common/Files.h"
#include "common/RunState.h"
#include "draw/JwFileOpen.h"
#include "draw/tests/JwOpenDocs.h"
#include "dxfwrite/JwwExport.h"
#include "dxfwrite/tests/JwDimFixtures.h"
#include "dxfwrite/tests/JwDocEntitiesTestSupport.h"
#include "jww/JwwData.h"
#include "sub/tests/SubTestSupport.h"
#include "platform/tests/RunProgram.h"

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

class ExportRoundTrip : public ::testing::Test, protected JwOpenDocs {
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
        return testprog::RunProgram(exe, {src.string(), dst.string()});
    }

    // Lines, curves and horizontal texts that must survive, a nested block,
    // and the kinds the export changes.
    fs::path WriteSource() {
        JwEntTest::WriteBytes(dir / "img" / "pic.png", PngBytes(40, 20));
        fs::create_directories(dir / "img2");
        JwEntTest::WriteBytes(dir / "img2" / "pic.png", PngBytes(30, 30));
        TJwwData d;
        ShownDefaults(d);
        AddEnt(d, Line(-150, -100, 150, 100, Attr(0, 1)));
        AddEnt(d, Line(-150, 100, 120, -90, Attr(0, 2, 2, 2)));
        AddEnt(d, Line(10, 10, 60, 10, Attr(1, 0, 3)));
        AddEnt(d, Arc(0, 0, 30, 0.5, 2));
        AddEnt(d, Arc(-50, 20, 12, 0, 2 * kPi));
        AddEnt(d, Arc(50, -20, 20, 0.3, 4, 0.5, Attr(), 0.4));
        TEntJwwMoji t = Moji(-100, 50, -70, 50, u"横書き文字");
        t.dSizeX = t.dSizeY = 5;
        t.dKankaku = 0;
        AddEnt(d, t);
        TEntJwwTen temp = Ten(20, 30);
        temp.bKariten = 1;
        AddEnt(d, temp);
        AddEnt(d, CircSolid(101, 80, 60, 10, 1, 0, 0, 0, 100));
        AddEnt(d, Line(-20, -60, 20, -60, Attr(0, 0, 9)));  // auxiliary
        AddEnt(d, Moji(100, -80, 110, -80, u"^@BM" + PathText(dir / "img" / "pic.png") + u",40"));
        // Another picture of the same file name, from another folder.
        AddEnt(d, Moji(60, -95, 70, -95, u"^@BM" + PathText(dir / "img2" / "pic.png") + u",20"));
        // Kinds the export turns into others: a symbol point (code 6, the
        // triangle mark), a plain point of pen 9, a dimension of each mode,
        // a solid folded to a line and one to a triangle, a ring and an
        // outline circular solid; auxiliary line, arc and text (pen 9 or
        // style 9) and a text of style 9 alone, which keeps its layer.
        TEntJwwTen sym = Ten(-120, -30, Attr(0, 1, 1, 100));
        sym.nCode = 6;
        sym.radKaitenKaku = 0.5;
        sym.dBairitsu = 2;
        AddEnt(d, sym);
        AddEnt(d, Ten(-130, 20, Attr(0, 1, 9)));
        TEntJwwSunpo dim;
        dim.att = Attr(0, 1);
        dim.Sen = Line(-140, -90, -80, -90, Attr(0, 1));
        dim.Moji = Moji(-115, -88, -105, -88, u"60", Attr(0, 1));
        AddEnt(d, dim);
        TEntJwwSunpo sxf = dim;
        sxf.bSxfMode = 1;
        sxf.Sen = Line(60, 90, 140, 90, Attr(0, 1));
        sxf.Ho1 = Line(60, 70, 60, 92, Attr(0, 1));
        sxf.Ho2 = Line(140, 70, 140, 92, Attr(0, 1));
        sxf.Te1 = Ten(60, 90, Attr(0, 1));
        sxf.Te2 = Ten(140, 90, Attr(0, 1));
        sxf.Moji = Moji(95, 91, 105, 91, u"80", Attr(0, 1));
        AddEnt(d, sxf);
        AddEnt(d, Solid4(-140, 60, -100, 60, -140, 60, -100, 60));
        AddEnt(d, Solid4(-140, 70, -100, 70, -120, 85, -120, 85, Attr(0, 0, 9)));
        AddEnt(d, CircSolid(105, 120, 20, 10, 1, 0, 0, 0, 5));
        AddEnt(d, CircSolid(111, -60, -20, 8, 1, 0, 0.3, 1, 100));
        AddEnt(d, Line(-20, -70, 20, -70, Attr(0, 0, 1, 9)));
        AddEnt(d, Arc(-100, 0, 6, 0, 1.5, 1, Attr(0, 0, 1, 9)));
        AddEnt(d, Moji(-140, -50, -120, -50, u"補助文字", Attr(0, 0, 9)));
        AddEnt(d, Moji(-140, -60, -120, -60, u"線種九", Attr(0, 0, 1, 9)));
        EXPECT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"part"));
        TEntJwwBlockDef& b = d.EntBlockDef[0];
        AddEnt(b, Line(0, 0, 10, 0));
        AddEnt(b, Line(0, 0, 0, 6));
        AddEnt(b, Arc(5, 3, 2, 0, kPi));
        AddEnt(b, Moji(1, 1, 4, 1, u"部品"));
        TEntJwwBlock in;
        in.att = Attr();
        in.DPKijunTen_x = -30;
        in.DPKijunTen_y = -40;
        in.dBairitsuX = 1.5;
        in.dBairitsuY = 1.5;
        in.radKaitenKaku = kPi / 6;
        in.nNumber = b.nNumber;
        AddEnt(d, in);
        d.MakeBlockTree();
        const fs::path p = dir / "source.jww";
        EXPECT_TRUE(d.FileOut(p, 700));
        return p;
    }

    TempFolder dir{"roundtrip"};
    fs::path prog = dir / "prog";
    fs::path exe = prog / "BrevantonSub";
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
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

        // Every line at its mapped place (either direction): the drawing's
        // own, a dimension's line and an SXF dimension's extension lines, and
        // the solid whose corners fold onto two points.
        struct Seg {
            double x1, y1, x2, y2;
        };
        std::vector<Seg> segs;
        for (const auto& l : jww.EntLine) segs.push_back({l.start_x, l.start_y, l.end_x, l.end_y});
        for (const auto& dm : jww.EntSunpo) {
            segs.push_back({dm.Sen.start_x, dm.Sen.start_y, dm.Sen.end_x, dm.Sen.end_y});
            if (dm.bSxfMode != 0)
                for (const TEntJwwLine* h : {&dm.Ho1, &dm.Ho2}) segs.push_back({h->start_x, h->start_y, h->end_x, h->end_y});
        }
        segs.push_back({-140, 60, -100, 60});
        const auto near = [&](double x, double y, double X, double Y) {
            return std::hypot(S.X(x) - X, S.Y(y) - Y) <= tol;
        };
        // The returned line of a source segment, or null.
        const auto lineOf = [&](const Seg& l) -> const TEntJwwLine* {
            for (const auto& m : r.EntLine)
                if ((near(l.x1, l.y1, m.start_x, m.start_y) && near(l.x2, l.y2, m.end_x, m.end_y)) ||
                    (near(l.x1, l.y1, m.end_x, m.end_y) && near(l.x2, l.y2, m.start_x, m.start_y)))
                    return &m;
            return nullptr;
        };
        for (const Seg& l : segs) EXPECT_NE(lineOf(l), nullptr) << "line " << l.x1 << "," << l.y1;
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
        // The horizontal texts, the dimensions' among them: exact string,
        // base point and angle; every height changed by one common factor.
        double heightFactor = 0;
        const auto textOf = [&](const std::u16string& str) -> const TEntJwwMoji* {
            const TEntJwwMoji* found = nullptr;
            int n = 0;
            for (const auto& m : r.EntMoji)
                if (m.str == str) found = &m, ++n;
            EXPECT_EQ(n, 1) << "texts reading the same";
            return found;
        };
        std::vector<TEntJwwMoji> sourceTexts;
        for (const auto& t : jww.EntMoji)
            if (!t.str.starts_with(u"^@BM")) sourceTexts.push_back(t);
        for (const auto& dm : jww.EntSunpo) sourceTexts.push_back(dm.Moji);
        for (const auto& t : sourceTexts) {
            const TEntJwwMoji* m = textOf(t.str);
            if (m == nullptr) continue;
            EXPECT_NEAR(m->start_x, S.X(t.start_x), tol);
            EXPECT_NEAR(m->start_y, S.Y(t.start_y), tol);
            EXPECT_NEAR(m->degKakudo, 0, 1e-9);
            if (heightFactor == 0) heightFactor = m->dSizeY / t.dSizeY;
            EXPECT_NEAR(m->dSizeY / t.dSizeY, heightFactor, 1e-9 * heightFactor);
        }
        EXPECT_GT(heightFactor, 0);
        // The insert: point, angle and scales, and its definition's lines
        // and arc.
        // The inserts: the block's and the symbol point's, each by its
        // definition's name.
        const auto defOf = [&](const TEntJwwBlock& in) -> const TEntJwwBlockDef* {
            for (const auto& b : r.EntBlockDef)
                if (b.nNumber == in.nNumber) return &b;
            return nullptr;
        };
        ASSERT_EQ(r.EntBlock.size(), 2u);
        const TEntJwwBlock* insp = nullptr;
        const TEntJwwBlock* symp = nullptr;
        for (const auto& in : r.EntBlock) {
            const TEntJwwBlockDef* b = defOf(in);
            ASSERT_NE(b, nullptr);
            (b->strName.starts_with(u"_TRANS_TMARKER6@") || b->strName == u"_TRANS_TMARKER6" ? symp : insp) = &in;
        }
        ASSERT_NE(insp, nullptr);
        ASSERT_NE(symp, nullptr);
        const TEntJwwBlock& ins = *insp;
        EXPECT_NEAR(ins.DPKijunTen_x, S.X(-30), tol);
        EXPECT_NEAR(ins.DPKijunTen_y, S.Y(-40), tol);
        EXPECT_LT(AngleDiff(ins.radKaitenKaku, kPi / 6), 1e-9);
        EXPECT_NEAR(ins.dBairitsuX, ins.dBairitsuY, 1e-12);
        const TEntJwwBlockDef* def = defOf(ins);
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
        // Its text: string, and base point and angle as the insert draws them.
        ASSERT_EQ(def->mMoji.size(), 1u);
        {
            const TEntJwwMoji& t = def->mMoji[0];
            EXPECT_EQ(t.str, u"部品");
            const double c = std::cos(ins.radKaitenKaku), sn = std::sin(ins.radKaitenKaku), k = ins.dBairitsuX;
            const double c0 = std::cos(kPi / 6), s0 = std::sin(kPi / 6);
            EXPECT_TRUE(near(-30 + 1.5 * (c0 - s0), -40 + 1.5 * (s0 + c0),
                             ins.DPKijunTen_x + k * (t.start_x * c - t.start_y * sn),
                             ins.DPKijunTen_y + k * (t.start_x * sn + t.start_y * c)));
            EXPECT_LT(AngleDiff((t.degKakudo * kPi / 180) + ins.radKaitenKaku, kPi / 6), 1e-9);
        }

        // Changed kinds. The temporary point is a circle of the point
        // radius.
        int circles = 0;
        for (const auto& c : r.EntEnko)
            circles += std::fabs(c.dHankei - 1 * S.s) <= tol && std::fabs(c.start_x - S.X(20)) <= tol;
        EXPECT_EQ(circles, 1);
        // The symbol point is an insert of its mark at the point, turned by
        // its angle and scaled by its scale: code 6 is the arrowhead, one
        // three-point solid (0,0), (-7.5,1.25), (-7.5,-1.25).
        {
            const TEntJwwBlock& sy = *symp;
            EXPECT_NEAR(sy.DPKijunTen_x, S.X(-120), tol);
            EXPECT_NEAR(sy.DPKijunTen_y, S.Y(-30), tol);
            EXPECT_LT(AngleDiff(sy.radKaitenKaku, 0.5), 1e-9);
            const TEntJwwBlockDef& mk = *defOf(sy);
            EXPECT_TRUE(mk.mLine.empty());
            ASSERT_EQ(mk.mSolid.size(), 1u);
            const TEntJwwSolid& so = mk.mSolid[0];
            // A corner of the definition as drawn, against the mark's corner
            // (x, y) placed by the source point.
            const auto corner = [&](double dx, double dy, double x, double y) {
                const double c = std::cos(sy.radKaitenKaku), sn = std::sin(sy.radKaitenKaku);
                const double px = dx * sy.dBairitsuX, py = dy * sy.dBairitsuY;
                const double ca = std::cos(0.5), sa = std::sin(0.5);
                return near(-120 + 2 * (x * ca - y * sa), -30 + 2 * (x * sa + y * ca), sy.DPKijunTen_x + px * c - py * sn,
                            sy.DPKijunTen_y + px * sn + py * c);
            };
            EXPECT_TRUE(corner(so.start_x, so.start_y, 0, 0));
            EXPECT_TRUE(corner(so.end_x, so.end_y, -7.5, 1.25));
            EXPECT_TRUE(corner(so.DPoint2_x, so.DPoint2_y, -7.5, -1.25));
            EXPECT_TRUE(corner(so.DPoint3_x, so.DPoint3_y, -7.5, -1.25));
        }
        // Plain points, and the SXF dimension's end points, stay points; the
        // symbol point and the temporary point are not among them.
        std::vector<std::pair<double, double>> pts = {{-130, 20}, {60, 90}, {140, 90}};
        ASSERT_EQ(r.EntTen.size(), pts.size());
        for (const auto& [x, y] : pts) {
            int n = 0;
            for (const auto& t : r.EntTen) n += near(x, y, t.start_x, t.start_y) && t.nCode == 0;
            EXPECT_EQ(n, 1) << "point " << x << "," << y;
        }
        // Solids: the filled circular solid's 72 triangles around its
        // centre, the ring's 72 quadrilaterals between its two circles, and
        // the solid whose last two corners meet as one triangle.
        int fans = 0, quads = 0, triangles = 0;
        const auto at = [&](double x, double y, double cx, double cy, double rad) {
            return std::fabs(std::hypot(x - S.X(cx), y - S.Y(cy)) - rad * S.s) <= tol;
        };
        for (const auto& so : r.EntSolid) {
            const bool p34 = std::hypot(so.DPoint2_x - so.DPoint3_x, so.DPoint2_y - so.DPoint3_y) <= tol;
            if (p34 && at(so.start_x, so.start_y, 80, 60, 0) && at(so.end_x, so.end_y, 80, 60, 10) &&
                at(so.DPoint2_x, so.DPoint2_y, 80, 60, 10))
                ++fans;
            else if (!p34 && at(so.start_x, so.start_y, 120, 20, 10) && at(so.end_x, so.end_y, 120, 20, 10) &&
                     at(so.DPoint2_x, so.DPoint2_y, 120, 20, 5) && at(so.DPoint3_x, so.DPoint3_y, 120, 20, 5))
                ++quads;
            else if (p34 && near(-140, 70, so.start_x, so.start_y) && near(-100, 70, so.end_x, so.end_y) &&
                     near(-120, 85, so.DPoint2_x, so.DPoint2_y))
                ++triangles;
        }
        EXPECT_EQ(fans, 72);
        EXPECT_EQ(quads, 72);
        EXPECT_EQ(triangles, 1);
        EXPECT_EQ(r.EntSolid.size(), 145u);
        // The outline circular solid of shape 100 is a whole circle, its
        // start and sweep overruled.
        int outlines = 0;
        for (const auto& c : r.EntEnko)
            outlines += near(-60, -20, c.start_x, c.start_y) && std::fabs(c.dHankei - 8 * S.s) <= tol &&
                        (c.bZenEnFlg != 0 || std::fabs(c.radEnkoKaku - 2 * kPi) < 1e-9);
        EXPECT_EQ(outlines, 1);
        // Auxiliary entities come back on the layer the conversion made for
        // "HOJO": the pen-9 line, point, text and triangle, the style-9 line
        // and arc, and the temporary point's circle; the text of style 9
        // alone and ordinary entities do not.
        int hojo = -1;
        for (std::size_t i = 0; i < r.EntLay.size(); ++i)
            if (r.EntLay[i].aStrLayName == u"HOJO") hojo = static_cast<int>(i);
        ASSERT_GE(hojo, 0);
        const auto layerOf = [](const TEntJwwAttr& a) { return a.nGLayer * 16 + a.nLayer; };
        for (const Seg& l : {Seg{-20, -60, 20, -60}, Seg{-20, -70, 20, -70}}) {
            const TEntJwwLine* m = lineOf(l);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(layerOf(m->att), hojo) << "line at y " << l.y1;
        }
        if (const TEntJwwLine* m = lineOf(segs[0])) {
            EXPECT_NE(layerOf(m->att), hojo);
        }
        for (const auto& c : r.EntEnko) {
            const bool aux = (near(-100, 0, c.start_x, c.start_y) && std::fabs(c.dHankei - 6 * S.s) <= tol) ||
                             (near(20, 30, c.start_x, c.start_y) && std::fabs(c.dHankei - 1 * S.s) <= tol);
            EXPECT_EQ(layerOf(c.att) == hojo, aux) << "arc at " << c.start_x << "," << c.start_y;
        }
        for (const auto& t : r.EntTen)
            EXPECT_EQ(layerOf(t.att) == hojo, near(-130, 20, t.start_x, t.start_y));
        for (const auto& m : r.EntMoji) EXPECT_EQ(layerOf(m.att) == hojo, m.str == u"補助文字") << "text";
        for (const auto& so : r.EntSolid)
            EXPECT_EQ(layerOf(so.att) == hojo, near(-140, 70, so.start_x, so.start_y) && near(-100, 70, so.end_x, so.end_y));
        std::vector<std::u16string> images;
        for (const auto& m : r.EntMoji)
            if (m.str.starts_with(u"^@BM")) images.push_back(m.str);
        EXPECT_EQ(images.size(), ver == 1 ? 2u : 0u);
        // Each image text names its own copy beside the output, and gives
        // the picture's width and height (by its pixels) in the returned
        // drawing's units.
        for (const auto& t : images) {
            const std::size_t c1 = t.find(u','), c2 = t.find(u',', c1 + 1);
            ASSERT_NE(c2, std::u16string::npos);
            const std::u16string name = t.substr(4, c1 - 4);
            const auto number = [&](std::size_t from, std::size_t to) {
                const std::string n(t.begin() + static_cast<long>(from), t.begin() + static_cast<long>(to));
                double v = 0;
                std::from_chars(n.data(), n.data() + n.size(), v);
                return v;
            };
            const double w = number(c1 + 1, c2), h = number(c2 + 1, t.size());
            const bool first = name == u"pic.png";
            EXPECT_TRUE(first || name == u"pic_1.png");
            const fs::path copy = back.parent_path() / fs::path(name);
            ASSERT_TRUE(fs::exists(copy));
            EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(dir / (first ? "img" : "img2") / "pic.png"));
            EXPECT_NEAR(w, (first ? 40 : 20) * S.s, 1e-4);
            EXPECT_NEAR(h, (first ? 20 : 20) * S.s, 1e-4);
        }
        if (images.size() == 2) {
            EXPECT_NE(images[0].substr(0, images[0].find(u',')), images[1].substr(0, images[1].find(u',')));
        }
    }
}

// Dimension groups go round as DIMENSIONs: a linear group across and one
// oblique, a diameter, a radius and an angle. The conversion draws each
// DIMENSION's block: as an insert when dimension blocks stay blocks, as
// plain entities when they are exploded; either way every line, arc and
// text of the groups comes back at its mapped place.
TEST_F(ExportRoundTrip, DimensionGroupsComeBackInPlaceAsTheirBlocksContents) {
    TJwwData d;
    ShownDefaults(d);
    DimTest::TBuilder b{d, -1};
    b.Line(0, -150, -100, 150, 100);
    b.Line(0, -150, 100, 150, -100);
    // Linear groups: the line, its length text and the extension lines
    // across both ends.
    const auto linear = [&](uint32_t grp, double x1, double y1, double x2, double y2, const std::u16string& str) {
        b.Line(grp, x1, y1, x2, y2);
        const double len = std::hypot(x2 - x1, y2 - y1);
        const double vx = -(y2 - y1) / len, vy = (x2 - x1) / len;
        b.Text(grp, str, (x1 + x2) / 2, (y1 + y2) / 2 + 1, (x1 + x2) / 2 + 6, (y1 + y2) / 2 + 1, 0x4010);
        b.Line(grp, x1 - 10 * vx, y1 - 10 * vy, x1 + 3 * vx, y1 + 3 * vy);
        b.Line(grp, x2 - 10 * vx, y2 - 10 * vy, x2 + 3 * vx, y2 + 3 * vy);
    };
    linear(10, -100, 40, -40, 40, u"60");
    linear(11, 20, -60, 50, -20, u"50");
    b.Line(12, -100, -40, -60, -40);
    b.Text(12, u"φ40", -90, -38, -70, -38);
    b.Line(13, 60, 40, 85, 40);
    b.Text(13, u"R25", 70, 42, 80, 42);
    b.Arc(14, 0, 0, 50, 350, 20);
    b.Text(14, u"20°", -10, 60, 10, 60);
    d.MakeBlockTree();
    const fs::path src = dir / "dims.jww";
    ASSERT_TRUE(d.FileOut(src, 700));
    ASSERT_TRUE(proc2(host, src));
    DxfDimGroup = true;
    DxfSpaceMode = 0;
    const fs::path dxf = dir / "dims.dxf";
    ASSERT_TRUE(FileOutDXF(jww, dxf, 1));
    // Five DIMENSIONs in the file, so that nothing below passes by way of
    // ungrouped entities.
    {
        std::istringstream in(ReadFileBytes(dxf));
        std::string code, value;
        int dims = 0;
        while (std::getline(in, code) && std::getline(in, value)) {
            if (code.ends_with('\r')) code.pop_back();
            if (value.ends_with('\r')) value.pop_back();
            dims += code == "  0" && value == "DIMENSION";
        }
        EXPECT_EQ(dims, 5);
    }

    for (const int cb11 : {0, 2}) {
        SCOPED_TRACE(cb11 == 0 ? "dimension blocks kept" : "dimension blocks exploded");
        TDatValues v = TDatValues::Defaults(u"C:\\Brevanton\\");
        v.cb11 = cb11;
        WriteUtf8Lines(prog / "Brevanton.dat", DatLines(v));
        const fs::path back = dir / ("dims-back" + std::to_string(cb11) + ".jww");
        RunSub(dxf, back);
        ASSERT_TRUE(fs::exists(back));
        TJwwData r;
        r.BindImageFolder = dir / "work";
        ASSERT_TRUE(r.FileIn(back));

        // What the drawing shows: its own lines, arcs and texts, and those of
        // every insert's definition carried through the insert.
        std::vector<TEntJwwLine> lines = r.EntLine;
        std::vector<TEntJwwEnko> arcs = r.EntEnko;
        std::vector<TEntJwwMoji> texts = r.EntMoji;
        int inserted = 0;
        for (const auto& in : r.EntBlock) {
            const TEntJwwBlockDef* def = nullptr;
            for (const auto& bd : r.EntBlockDef)
                if (bd.nNumber == in.nNumber) def = &bd;
            ASSERT_NE(def, nullptr);
            ASSERT_NEAR(in.dBairitsuX, in.dBairitsuY, 1e-12);
            ++inserted;
            const double c = std::cos(in.radKaitenKaku), sn = std::sin(in.radKaitenKaku), k = in.dBairitsuX;
            const auto X = [&](double x, double y) { return in.DPKijunTen_x + k * (x * c - y * sn); };
            const auto Y = [&](double x, double y) { return in.DPKijunTen_y + k * (x * sn + y * c); };
            for (TEntJwwLine l : def->mLine) {
                const double x1 = l.start_x, y1 = l.start_y, x2 = l.end_x, y2 = l.end_y;
                l.start_x = X(x1, y1), l.start_y = Y(x1, y1), l.end_x = X(x2, y2), l.end_y = Y(x2, y2);
                lines.push_back(l);
            }
            for (TEntJwwEnko a : def->mEnko) {
                const double x = a.start_x, y = a.start_y;
                a.start_x = X(x, y), a.start_y = Y(x, y), a.dHankei *= k;
                a.radKatamukiKaku += in.radKaitenKaku;
                arcs.push_back(a);
            }
            for (TEntJwwMoji m : def->mMoji) {
                const double x = m.start_x, y = m.start_y;
                m.start_x = X(x, y), m.start_y = Y(x, y);
                m.degKakudo += in.radKaitenKaku * 180 / kPi;
                texts.push_back(m);
            }
        }
        // Kept blocks: the five dimensions are inserts and only the two
        // diagonals are the drawing's own lines; exploded: no insert is left.
        EXPECT_EQ(inserted, cb11 == 0 ? 5 : 0);
        if (cb11 == 0) {
            EXPECT_EQ(r.EntLine.size(), 2u);
        }

        // The similarity from the extents of what is drawn.
        Box a, bb;
        for (const auto& l : d.EntLine) a.Add(l.start_x, l.start_y), a.Add(l.end_x, l.end_y);
        for (const auto& l : lines) bb.Add(l.start_x, l.start_y), bb.Add(l.end_x, l.end_y);
        Similarity S;
        S.s = (bb.x2 - bb.x1) / (a.x2 - a.x1);
        S.tx = bb.x1 - S.s * a.x1;
        S.ty = bb.y1 - S.s * a.y1;
        ASSERT_GT(S.s, 0);
        const double tol = 1e-6 * std::max(a.x2 - a.x1, a.y2 - a.y1) * S.s;
        EXPECT_NEAR((bb.y2 - bb.y1) / (a.y2 - a.y1), S.s, 1e-9) << "not one similarity";
        const auto near = [&](double x, double y, double X, double Y) {
            return std::hypot(S.X(x) - X, S.Y(y) - Y) <= tol;
        };

        EXPECT_EQ(lines.size(), d.EntLine.size());
        for (const auto& l : d.EntLine) {
            int n = 0;
            for (const auto& m : lines)
                n += (near(l.start_x, l.start_y, m.start_x, m.start_y) && near(l.end_x, l.end_y, m.end_x, m.end_y)) ||
                     (near(l.start_x, l.start_y, m.end_x, m.end_y) && near(l.end_x, l.end_y, m.start_x, m.start_y));
            EXPECT_EQ(n, 1) << "line " << l.start_x << "," << l.start_y << " group " << l.att.lGroup;
        }
        ASSERT_EQ(arcs.size(), 1u);
        const TEntJwwEnko& arc = arcs[0];
        EXPECT_TRUE(near(0, 0, arc.start_x, arc.start_y));
        EXPECT_NEAR(arc.dHankei, 50 * S.s, tol);
        EXPECT_NEAR(arc.dHenpeiRitsu, 1, 1e-12);
        EXPECT_LT(AngleDiff(arc.radKaishiKaku + arc.radKatamukiKaku, 350 * kPi / 180), 1e-9);
        EXPECT_NEAR(arc.radEnkoKaku, 20 * kPi / 180, 1e-9);
        EXPECT_EQ(texts.size(), d.EntMoji.size());
        for (const auto& t : d.EntMoji) {
            int n = 0;
            for (const auto& m : texts)
                n += m.str == t.str && near(t.start_x, t.start_y, m.start_x, m.start_y) &&
                     AngleDiff(m.degKakudo * kPi / 180, 0) < 1e-9;
            EXPECT_EQ(n, 1) << "text group " << t.att.lGroup;
        }
    }
}

}  // namespace
