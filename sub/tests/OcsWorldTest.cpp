// Entities of the mirrored plane (0,0,-1) and of a tilted plane, end to end:
// a drawing written by python3-ezdxf converted in this process, its model
// drawing, the block definition that holds the same entities, the sheet and
// a viewport read back; the fit undone by each copy's reference line, the
// positions agree with ezdxf's object-to-world conversion.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace convtest;
using namespace subtest;

const fs::path kOcs = fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures" / "ocs";
constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

std::map<std::string, T2DPoint> Expected()
{
    std::map<std::string, T2DPoint> m;
    std::ifstream f(kOcs / "ocs_expected.tsv");
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream s(line);
        std::string name, x, y;
        s >> name >> x >> y;
        T2DPoint p;
        std::from_chars(x.data(), x.data() + x.size(), p.x);
        std::from_chars(y.data(), y.data() + y.size(), p.y);
        m[name] = p;
    }
    return m;
}

// World to drawing: a scale and a shift, found from the reference line
// (-200,-200)-(200,200) of one copy.
struct Fit {
    double s = 1;
    T2DPoint t;
    T2DPoint operator()(const T2DPoint& w) const { return {t.x + s * w.x, t.y + s * w.y}; }
    T2DPoint Back(double x, double y) const { return {(x - t.x) / s, (y - t.y) / s}; }
};

// The entities of one copy: a drawing's list or a block definition's.
struct Copy {
    std::vector<TEntJwwLine> lines;
    std::vector<TEntJwwEnko> arcs;
    std::vector<TEntJwwSolid> solids;
    std::vector<TEntJwwMoji> texts;
    std::vector<TEntJwwBlock> blocks;
};

Copy CopyOf(const std::vector<jwwtest::JwwWalkObject>& objects)
{
    Copy c;
    for (const auto& o : objects) {
        if (std::holds_alternative<TEntJwwLine>(o.record)) c.lines.push_back(o.as<TEntJwwLine>());
        if (std::holds_alternative<TEntJwwEnko>(o.record)) c.arcs.push_back(o.as<TEntJwwEnko>());
        if (std::holds_alternative<TEntJwwSolid>(o.record)) c.solids.push_back(o.as<TEntJwwSolid>());
        if (std::holds_alternative<TEntJwwMoji>(o.record)) c.texts.push_back(o.as<TEntJwwMoji>());
        if (std::holds_alternative<TEntJwwBlock>(o.record)) c.blocks.push_back(o.as<TEntJwwBlock>());
    }
    return c;
}

// The reference line's fit: the longest line at 45 degrees, of the copy
// within world y range [ylo, yhi] once shifted by dy.
bool FitOf(const Copy& c, Fit& f)
{
    double best = 0;
    for (const TEntJwwLine& l : c.lines) {
        const double dx = l.end_x - l.start_x;
        const double dy = l.end_y - l.start_y;
        const double len = std::hypot(dx, dy);
        if (std::fabs(dx - dy) > 1e-9 * len || len <= best) continue;
        best = len;
        f.s = len / (400 * std::sqrt(2.0));
        const double x0 = dx > 0 ? l.start_x : l.end_x;
        const double y0 = dx > 0 ? l.start_y : l.end_y;
        f.t = {x0 + 200 * f.s, y0 + 200 * f.s};
    }
    return best > 0;
}

bool Near(double x, double y, const T2DPoint& p, double tol) { return std::hypot(x - p.x, y - p.y) <= tol; }

T2DPoint EnkoPoint(const TEntJwwEnko& a, double th)
{
    const double x = a.dHankei * std::cos(th);
    const double y = a.dHankei * a.dHenpeiRitsu * std::sin(th);
    const double k = a.radKatamukiKaku;
    return {a.start_x + x * std::cos(k) - y * std::sin(k), a.start_y + x * std::sin(k) + y * std::cos(k)};
}

const TEntJwwEnko* FindArc(const Copy& c, const Fit& f, const T2DPoint& centre, double r, double he)
{
    const T2DPoint m = f(centre);
    for (const TEntJwwEnko& a : c.arcs) {
        if (Near(a.start_x, a.start_y, m, kTol * f.s * 100) && std::fabs(a.dHankei - r * f.s) <= kTol * f.s * 100 &&
            std::fabs(a.dHenpeiRitsu - he) <= kTol) {
            return &a;
        }
    }
    return nullptr;
}

bool HasLine(const Copy& c, const T2DPoint& p, const T2DPoint& q, double tol)
{
    for (const TEntJwwLine& l : c.lines) {
        if ((Near(l.start_x, l.start_y, p, tol) && Near(l.end_x, l.end_y, q, tol)) ||
            (Near(l.start_x, l.start_y, q, tol) && Near(l.end_x, l.end_y, p, tol))) {
            return true;
        }
    }
    return false;
}

// What every copy holds, placed as ezdxf places it. viewport: seen through
// a viewport, where ellipses are chords and the texts are kept the same.
void CheckCopy(const Copy& c, const Fit& f, bool expanded, bool viaViewport, const std::string& what)
{
    SCOPED_TRACE(what);
    const auto x = Expected();
    const double tol = kTol * 1e3 * f.s;
    // The ARC at (10,0) from 0 to 90 degrees: at (-10,0), from 90 to 180.
    const TEntJwwEnko* arc = FindArc(c, f, x.at("arc_centre"), 5, 1);
    ASSERT_TRUE(arc);
    const T2DPoint as = EnkoPoint(*arc, arc->radKaishiKaku);
    const T2DPoint ae = EnkoPoint(*arc, arc->radKaishiKaku + arc->radEnkoKaku);
    EXPECT_TRUE(Near(as.x, as.y, f(x.at("arc_start")), tol));
    EXPECT_TRUE(Near(ae.x, ae.y, f(x.at("arc_end")), tol));
    EXPECT_NEAR(arc->radEnkoKaku, kPi / 2, 1e-12);
    // The CIRCLE.
    const TEntJwwEnko* circle = FindArc(c, f, x.at("circle_centre"), 4, 1);
    ASSERT_TRUE(circle);
    EXPECT_NEAR(circle->radEnkoKaku, 2 * kPi, 1e-12);
    // The LWPOLYLINE: a line and the arc of bulge 1 through the image of (43,3).
    EXPECT_TRUE(HasLine(c, f(x.at("lwpoly_0")), f(x.at("lwpoly_1")), tol));
    const T2DPoint pc{(x.at("lwpoly_1").x + x.at("lwpoly_2").x) / 2, (x.at("lwpoly_1").y + x.at("lwpoly_2").y) / 2};
    const TEntJwwEnko* bulge = FindArc(c, f, pc, 3, 1);
    ASSERT_TRUE(bulge);
    const T2DPoint bm = EnkoPoint(*bulge, bulge->radKaishiKaku + bulge->radEnkoKaku / 2);
    EXPECT_TRUE(Near(bm.x, bm.y, f(x.at("lwpoly_arc_mid")), tol));
    // The SOLID: its four corners mirrored.
    bool solid = false;
    for (const TEntJwwSolid& s : c.solids) {
        const T2DPoint q[4] = {{s.start_x, s.start_y}, {s.end_x, s.end_y}, {s.DPoint2_x, s.DPoint2_y},
                               {s.DPoint3_x, s.DPoint3_y}};
        int hits = 0;
        for (int i = 0; i < 4; ++i) {
            const T2DPoint w = f(x.at("solid_" + std::to_string(i)));
            for (const T2DPoint& p : q) hits += Near(p.x, p.y, w, tol) ? 1 : 0;
        }
        solid = solid || hits == 4;
    }
    EXPECT_TRUE(solid);
    // The HATCH: its fill lies in the mirrored square, none where it was.
    int inside = 0;
    for (const TEntJwwSolid& s : c.solids) {
        const T2DPoint w = f.Back(s.start_x, s.start_y);
        if (w.x >= -80 - 1e-6 && w.x <= -70 + 1e-6 && w.y >= -1e-6 && w.y <= 10 + 1e-6) ++inside;
        EXPECT_FALSE(w.x > 69 && w.x < 81 && w.y > -1 && w.y < 11) << "a fill where the hatch was before the mirror";
    }
    EXPECT_GT(inside, 0);
    // The ELLIPSE: its quarter from (97,0) to (90,-3.5).
    if (!viaViewport) {
        const TEntJwwEnko* el = FindArc(c, f, {90, 0}, 7, 0.5);
        ASSERT_TRUE(el);
        const T2DPoint es = EnkoPoint(*el, el->radKaishiKaku);
        const T2DPoint ee = EnkoPoint(*el, el->radKaishiKaku + el->radEnkoKaku);
        const T2DPoint em = EnkoPoint(*el, el->radKaishiKaku + el->radEnkoKaku / 2);
        // Either sense covers the same quarter.
        const bool fwd = Near(es.x, es.y, f(x.at("ellipse_start")), tol) && Near(ee.x, ee.y, f(x.at("ellipse_end")), tol);
        const bool back = Near(ee.x, ee.y, f(x.at("ellipse_start")), tol) && Near(es.x, es.y, f(x.at("ellipse_end")), tol);
        EXPECT_TRUE(fwd || back);
        EXPECT_TRUE(Near(em.x, em.y, f(x.at("ellipse_mid")), tol));
    }
    // The TEXT: readable, its lower right corner at (-10,-20).
    bool text = false;
    for (const TEntJwwMoji& t : c.texts) {
        if (t.str != u"AB") continue;
        text = true;
        EXPECT_TRUE(Near(t.end_x, t.end_y, f(x.at("text_point")), tol));
        EXPECT_LT(t.start_x, t.end_x);
        EXPECT_NEAR(t.degKakudo, 0, 1e-9);
    }
    EXPECT_TRUE(text);
    // The INSERT at (10,0) rotated 30 degrees: its axes where ezdxf puts them.
    const T2DPoint ip = f(x.at("insert_point"));
    const T2DPoint ix = x.at("insert_x");
    const T2DPoint iy = x.at("insert_y");
    if (expanded) {
        // The block's lines (0,0)-(3,0) and (0,0)-(0,2), placed.
        EXPECT_TRUE(HasLine(c, ip, {ip.x + 3 * f.s * ix.x, ip.y + 3 * f.s * ix.y}, tol));
        EXPECT_TRUE(HasLine(c, ip, {ip.x + 2 * f.s * iy.x, ip.y + 2 * f.s * iy.y}, tol));
    } else {
        bool insert = false;
        for (const TEntJwwBlock& b : c.blocks) {
            if (!Near(b.DPKijunTen_x, b.DPKijunTen_y, ip, tol)) continue;
            insert = true;
            const double a = b.radKaitenKaku;
            // The scales carry the drawing's fit.
            const double sx = b.dBairitsuX / f.s;
            const double sy = b.dBairitsuY / f.s;
            EXPECT_NEAR(sx, -1, 1e-12);
            EXPECT_NEAR(sy, 1, 1e-12);
            EXPECT_NEAR(std::cos(a), std::cos(-kPi / 6), 1e-12);
            EXPECT_NEAR(std::sin(a), std::sin(-kPi / 6), 1e-12);
            EXPECT_NEAR(sx * std::cos(a), ix.x, 1e-12);
            EXPECT_NEAR(sx * std::sin(a), ix.y, 1e-12);
            EXPECT_NEAR(-sy * std::sin(a), iy.x, 1e-12);
            EXPECT_NEAR(sy * std::cos(a), iy.y, 1e-12);
        }
        EXPECT_TRUE(insert);
    }
    // The tilted CIRCLE: an ellipse of flatness cos 60 = 0.5.
    if (!viaViewport) {
        const TEntJwwEnko* t = FindArc(c, f, x.at("tilted_centre"), 6, 0.5);
        ASSERT_TRUE(t);
        const T2DPoint px = EnkoPoint(*t, 0);
        EXPECT_TRUE(Near(px.x, px.y, f(x.at("tilted_x")), tol) ||
                    Near(px.x, px.y, f({-x.at("tilted_x").x, -x.at("tilted_x").y}), tol));
    }
}

class OcsWorld : public ConvertingFormTest {
protected:
    OcsWorld() : ConvertingFormTest("ocs") {}

    void SetUp() override
    {
        ConvertingFormTest::SetUp();
        form.cb5 = false;
    }

};

TEST_F(OcsWorld, MirroredEntitiesLandWhereEzdxfPutsThem)
{
    form.Proc(kOcs / "ocs_mirror.dxf", out / "drawing.jww");
    std::vector<fs::path> written;
    for (const auto& e : fs::directory_iterator(out)) written.push_back(e.path().filename());
    ASSERT_TRUE(fs::exists(out / "drawing.jww"));
    const jwwtest::JwwWalk model = jwwtest::WalkJwwFile(out / "drawing.jww");
    ASSERT_TRUE(model.ok) << model.error;
    ASSERT_TRUE(AllFinite(model));
    {
        const Copy c = CopyOf(model.entities);
        Fit f;
        ASSERT_TRUE(FitOf(c, f));
        CheckCopy(c, f, false, false, "model space");
    }
    bool inBlock = false;
    for (const auto& d : model.blockDefs) {
        if (d.name.substr(0, 5) != u"SET@@") continue;
        inBlock = true;
        const Copy c = CopyOf(d.objects);
        Fit f;
        ASSERT_TRUE(FitOf(c, f));
        CheckCopy(c, f, false, false, "block");
    }
    EXPECT_TRUE(inBlock) << [&] {
        std::string names;
        for (const auto& d : model.blockDefs) names += StrToUtf8Bytes(d.name) + " ";
        return names;
    }();

    fs::path sheet;
    for (const fs::path& p : written) {
        if (p != "drawing.jww" && p.extension() == ".jww") sheet = out / p;
    }
    ASSERT_FALSE(sheet.empty());
    const jwwtest::JwwWalk paper = jwwtest::WalkJwwFile(sheet);
    ASSERT_TRUE(paper.ok) << paper.error;
    ASSERT_TRUE(AllFinite(paper));
    Copy onSheet, seen;
    {
        Fit f;
        // The sheet's own copy: its layer group is the sheet's (15); what
        // the viewport shows lies in group 0.
        for (const auto& o : paper.entities) {
            std::visit(
                [&](const auto& e) {
                    using T = std::decay_t<decltype(e)>;
                    Copy& to = e.att.nGLayer == 0 ? seen : onSheet;
                    if constexpr (std::is_same_v<T, TEntJwwLine>) to.lines.push_back(e);
                    if constexpr (std::is_same_v<T, TEntJwwEnko>) to.arcs.push_back(e);
                    if constexpr (std::is_same_v<T, TEntJwwSolid>) to.solids.push_back(e);
                    if constexpr (std::is_same_v<T, TEntJwwMoji>) to.texts.push_back(e);
                    if constexpr (std::is_same_v<T, TEntJwwBlock>) to.blocks.push_back(e);
                },
                o.record);
        }
        ASSERT_TRUE(FitOf(onSheet, f));
        CheckCopy(onSheet, f, true, false, "sheet");
        // The viewport centred at (0,1000) on the sheet shows model (30,0)
        // at scale 1.
        Fit v = f;
        v.t = f({-30, 1000});
        CheckCopy(seen, v, true, true, "viewport");
    }
}

// A polyline on a tilted plane with one bulge: the drawing holds its sides
// and the chords of its arc, in model space and inside a block, all on the
// outline that the plane projects. Extrusion (1, 0, 1) / sqrt 2 takes object
// (x, y) to plan (-y / sqrt 2, x).
TEST_F(OcsWorld, TiltedPolylineKeepsEveryChordOfItsBulge)
{
    const std::string polyline =
        "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n42\n1\n10\n10\n20\n10\n"
        "10\n0\n20\n10\n210\n0.7071067811865476\n220\n0\n230\n0.7071067811865476\n";
    const std::string reference = "0\nLINE\n8\n0\n10\n-200\n20\n-200\n11\n200\n21\n200\n";
    const std::string dxf = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTILT\n70\n0\n10\n0\n20\n0\n" + reference + polyline +
                            "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + reference + polyline +
                            "0\nINSERT\n8\n0\n2\nTILT\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
    const fs::path in = dir / "tilt.dxf";
    std::ofstream(in, std::ios::binary) << dxf;
    form.Proc(in, out / "tilt.jww");
    const jwwtest::JwwWalk model = jwwtest::WalkJwwFile(out / "tilt.jww");
    ASSERT_TRUE(model.ok) << model.error;
    auto check = [&](const Copy& c, int copies, const std::string& what) {
        SCOPED_TRACE(what);
        Fit f;
        ASSERT_TRUE(FitOf(c, f));
        int sides = 0;
        int chords = 0;
        for (const TEntJwwLine& l : c.lines) {
            const T2DPoint a = f.Back(l.start_x, l.start_y);
            const T2DPoint b = f.Back(l.end_x, l.end_y);
            if (std::hypot(b.x - a.x, b.y - a.y) > 100) continue;  // a reference line
            // Back to object coordinates.
            const T2DPoint p{a.y, -a.x * std::sqrt(2.0)};
            const T2DPoint q{b.y, -b.x * std::sqrt(2.0)};
            const double arc = 1e-6;
            auto onArc = [&](const T2DPoint& v) {
                return v.x >= 10 - arc && std::fabs(std::hypot(v.x - 10, v.y - 5) - 5) <= arc;
            };
            if (onArc(p) && onArc(q)) {
                ++chords;
                EXPECT_LE(std::hypot(q.x - p.x, q.y - p.y), 5 * 2 * std::sin(kPi / 72) + arc);
            } else {
                ++sides;
                auto edge = [&](const T2DPoint& u, const T2DPoint& v) {
                    return (Near(p.x, p.y, u, arc) && Near(q.x, q.y, v, arc)) ||
                           (Near(p.x, p.y, v, arc) && Near(q.x, q.y, u, arc));
                };
                EXPECT_TRUE(edge({0, 0}, {10, 0}) || edge({10, 10}, {0, 10}) || edge({0, 10}, {0, 0}))
                    << p.x << "," << p.y << " " << q.x << "," << q.y;
            }
        }
        EXPECT_EQ(sides, 3 * copies);
        EXPECT_EQ(chords, 36 * copies);
    };
    check(CopyOf(model.entities), 1, "model space");
    std::string names;
    bool block = false;
    for (const auto& d : model.blockDefs) {
        names += StrToUtf8Bytes(d.name) + " ";
        if (d.name.substr(0, 6) != u"TILT@@") continue;
        block = true;
        check(CopyOf(d.objects), 1, "block");
    }
    EXPECT_TRUE(block) << names;
}

}  // namespace
