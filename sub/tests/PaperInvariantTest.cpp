// Invariants of paper drawings over generated models: curves inside blocks
// lie on their exactly transformed images, everything a viewport shows lies
// in its window, the box prefilter changes no byte, and the work budget
// bounds a hostile sheet.

#include <cmath>
#include <numbers>

#include "common/NumberText.h"
#include "common/tests/FileBytes.h"
#include "platform/tests/TempFolder.h"

namespace fs = std::filesystem;
#include "sub/tests/PaperTestSupport.h"
#include "sub/tests/TestRandom.h"
#include "platform/tests/CpuSeconds.h"

namespace {

using namespace papertest;

constexpr double kPi = std::numbers::pi;

using Random = TestRandom;

// p -> L (p - base) + t, L = R(angle) diag(sx, sy): an INSERT of a block
// whose base point is base.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    T2DPoint operator()(T2DPoint p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine Then(const Affine& o) const  // o after this
    {
        return {o.a * a + o.b * c, o.a * b + o.b * d, o.c * a + o.d * c, o.c * b + o.d * d,
                o.a * tx + o.b * ty + o.tx, o.c * tx + o.d * ty + o.ty};
    }
    T2DPoint Inverse(T2DPoint q) const
    {
        const double det = a * d - b * c;
        const double x = q.x - tx, y = q.y - ty;
        return {(d * x - b * y) / det, (-c * x + a * y) / det};
    }
};

Affine InsertMap(double x, double y, double sx, double sy, double deg, const T3DPoint& base)
{
    const double r = deg * kPi / 180, c = std::cos(r), s = std::sin(r);
    Affine m{c * sx, -s * sy, s * sx, c * sy, 0, 0};
    m.tx = x - (m.a * base.x + m.b * base.y);
    m.ty = y - (m.c * base.x + m.d * base.y);
    return m;
}

// A random placement: even or uneven, mirrored or not, turned by a round
// angle (45 degrees makes the radii of an unevenly scaled outer block equal
// but slanted) or by any.
void RandomScale(Random& r, double& sx, double& sy, double& deg)
{
    const int kind = r.Pick(4);
    sx = r.Next(0.3, 3);
    sy = kind % 2 == 0 ? sx : r.Next(0.3, 3);
    if (kind >= 2) (r.Pick(2) == 0 ? sx : sy) *= -1;
    const double round[] = {0, 45, 90, 135};
    deg = r.Pick(2) == 0 ? round[r.Pick(4)] : r.Next(0, 360);
}

class PaperInvariants : public PaperFixture {
public:
    void Reset()
    {
        TearDown();
        SetUp();
    }

    // The sheet converted with the prefilter and the text reuse on and off
    // gives the same bytes, and not a near-empty file.
    void ExpectPrefilterChangesNoByte(const fs::path& dir, std::size_t atLeast)
    {
        form.PaperPrefilter = true;
        form.PaperTextReuse = true;
        ASSERT_TRUE(form.Proc1(dir / "on.jww", 1, -1));
        form.PaperPrefilter = false;
        form.PaperTextReuse = false;
        ASSERT_TRUE(form.Proc1(dir / "off.jww", 1, -1));
        const std::string on = filebytes::ReadBytes(dir / "on.jww");
        EXPECT_GT(on.size(), atLeast);
        EXPECT_TRUE(on == filebytes::ReadBytes(dir / "off.jww"));
        fs::remove(dir / "on.jww");
        fs::remove(dir / "off.jww");
    }
};

// Circles, arcs and ellipses inside one or two levels of blocks, on the
// sheet and through a viewport that shows them whole: every arc point and
// chord end lies on the exact image of the curve, and uncut pieces end at
// the images of its ends.
TEST_F(PaperInvariants, CurvesInBlocksLieOnTheirImages)
{
    struct Ins {
        std::u16string name;
        double x, y, sx, sy, deg;
        T3DPoint base;
    };
    Random rnd;
    int arcsSeen = 0, chordsSeen = 0, mirrored = 0, uneven = 0, slanted = 0, roundTilted = 0;
    for (int trial = 0; trial < 240; ++trial) {
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        Reset();
        const bool viewport = trial % 2 == 1;
        const int kind = rnd.Pick(3);  // 0 circle, 1 arc, 2 ellipse
        const T3DPoint ip0{rnd.Next(-50, 50), rnd.Next(-50, 50), 0};
        const int b0 = Block(u"C0", ip0);
        const double cx = rnd.Next(-100, 100), cy = rnd.Next(-100, 100), R = rnd.Next(1, 50);
        double he = 1, tilt = 0, t0 = 0, t1 = 2 * kPi;  // the curve's parameters, radians
        if (kind == 1) {
            const double sa = rnd.Next(0, 360), ea = rnd.Next(0, 360);
            Arc(Mem(b0), cx, cy, R, sa, ea);
            t0 = sa * kPi / 180;
            t1 = (ea > sa ? ea : ea + 360) * kPi / 180;
        }
        if (kind == 0) Circle(Mem(b0), cx, cy, R);
        if (kind == 2) {
            he = rnd.Pick(3) == 0 ? 1 : rnd.Next(0.2, 1);
            tilt = rnd.Next(0, 2 * kPi);
            const bool whole = rnd.Pick(3) == 0;
            const double sa = whole ? 0 : rnd.Next(0, 2 * kPi);
            const double ea = whole ? 2 * kPi : rnd.Next(0, 2 * kPi);
            Ellipse(Mem(b0), cx, cy, R * std::cos(tilt), R * std::sin(tilt), he, sa, ea);
            t0 = sa;
            t1 = ea > sa ? ea : ea + 2 * kPi;
        }
        std::vector<Ins> chain;
        const int levels = 1 + rnd.Pick(2);
        for (int l = 0; l < levels; ++l) {
            Ins i{l == 0 ? u"C0" : u"C1", rnd.Next(-200, 200), rnd.Next(-200, 200), 1, 1, 0, {}};
            RandomScale(rnd, i.sx, i.sy, i.deg);
            if (l == 0) {
                i.base = ip0;
            } else {
                i.base = {rnd.Next(-50, 50), rnd.Next(-50, 50), 0};
                const int b1 = Block(u"C1", i.base);
                const Ins& inner = chain[0];
                Insert(Mem(b1), inner.name, inner.x, inner.y, inner.sx, inner.sy, inner.deg);
            }
            chain.push_back(i);
        }
        Affine T;
        for (const Ins& i : chain) T = T.Then(InsertMap(i.x, i.y, i.sx, i.sy, i.deg, i.base));
        const Ins& top = chain.back();
        Insert(viewport ? ModelSpace() : Sheet(), top.name, top.x, top.y, top.sx, top.sy, top.deg);
        if (T.a * T.d - T.b * T.c < 0) ++mirrored;
        if (std::fabs(std::hypot(T.a, T.c) - std::hypot(T.b, T.d)) > 1e-6) ++uneven;
        if (std::fabs(std::hypot(T.a, T.c) - std::hypot(T.b, T.d)) <= 1e-12 && std::fabs(T.a * T.b + T.c * T.d) > 1e-6 &&
            kind != 2) {
            ++slanted;
        }
        if (kind == 2 && he == 1 && viewport && t1 - t0 < 2 * kPi && std::fmod(tilt, kPi / 2) > 1e-3) ++roundTilted;

        double vsc = 1, vptx = 0, vpty = 0;
        std::size_t skip = 1;
        if (viewport) {
            vsc = rnd.Next(0.2, 2);
            vptx = rnd.Next(-100, 100);
            vpty = rnd.Next(-100, 100);
            ViewPort(Sheet(), 0, 0, 1e7, 1e7, vptx, vpty, 1e7 / vsc);
            skip = 4;
        } else {
            Line(Sheet(), -1e5, -1e5, 1e5, 1e5);  // keeps the sheet centred where it is
        }
        Run();

        auto curve = [&](double t) {
            const double x = R * std::cos(t), y = R * he * std::sin(t);
            const double c = std::cos(tilt), s = std::sin(tilt);
            const T2DPoint m = T({cx + x * c - y * s, cy + x * s + y * c});
            return T2DPoint{(m.x - vptx) * vsc, (m.y - vpty) * vsc};
        };
        auto onCurve = [&](T2DPoint q) {
            const T2DPoint l = T.Inverse({q.x / vsc + vptx, q.y / vsc + vpty});
            const double x = l.x - cx, y = l.y - cy;
            const double c = std::cos(tilt), s = std::sin(tilt);
            const double u = (x * c + y * s) / R, v = (-x * s + y * c) / (R * he);
            return std::fabs(u * u + v * v - 1) <= 1e-8;
        };
        auto near = [](T2DPoint a, T2DPoint b) {
            return std::hypot(a.x - b.x, a.y - b.y) <= 1e-9 * (1 + std::hypot(b.x, b.y));
        };
        const T2DPoint first = curve(t0), last = curve(t1);
        const bool whole = kind == 0 || (kind == 2 && t1 - t0 >= 2 * kPi - 1e-9);

        ASSERT_GE(Doc().EntLine.size(), skip);
        const std::vector<TEntJwwLine> lines(Doc().EntLine.begin() + static_cast<std::ptrdiff_t>(skip),
                                             Doc().EntLine.end());
        ASSERT_EQ(lines.empty(), !Doc().EntEnko.empty());
        for (const TEntJwwEnko& a : Doc().EntEnko) {
            ++arcsSeen;
            for (const T2DPoint& p : ArcSamples(a)) EXPECT_TRUE(onCurve(p)) << p.x << ", " << p.y;
            if (whole) continue;
            const std::vector<T2DPoint> ends = ArcSamples(a);
            const T2DPoint s = ends.front(), e = ends.back();
            EXPECT_TRUE((near(s, first) && near(e, last)) || (near(s, last) && near(e, first)))
                << "arc from (" << s.x << ", " << s.y << ") to (" << e.x << ", " << e.y << "), expected ("
                << first.x << ", " << first.y << ") and (" << last.x << ", " << last.y << ")";
        }
        if (!lines.empty()) {
            ++chordsSeen;
            EXPECT_EQ(lines.size(), 72u);
            for (const TEntJwwLine& l : lines) {
                EXPECT_TRUE(onCurve({l.start_x, l.start_y}));
                EXPECT_TRUE(onCurve({l.end_x, l.end_y}));
            }
            EXPECT_TRUE(near({lines.front().start_x, lines.front().start_y}, first));
            EXPECT_TRUE(near({lines.back().end_x, lines.back().end_y}, last));
        }
    }
    // The drawings covered both outputs and the placements that matter.
    EXPECT_GT(arcsSeen, 20);
    EXPECT_GT(chordsSeen, 20);
    EXPECT_GT(mirrored, 20);
    EXPECT_GT(uneven, 20);
    EXPECT_GT(slanted, 2);
    EXPECT_GT(roundTilted, 2);
}

// Texts, MTEXTs (plain and formatted, every attachment), attribute texts,
// images, tolerances and leaders, with over- and underlines, vertical
// writing and sizes from tiny to large.
void SomeAnnotations(Random& rnd, TDXFEntityInfoField& e, int n, double span)
{
    if (DXFmodel->ImgDefInfo.ImgDef.empty()) {
        ImageDef(7, u"pic.png");
        TDXFTableStyleField v;
        v.nam = u"VERT";
        v.fo1 = u"txt";
        v.flag = 4;
        DXFmodel->TableInfo.Style.push_back(v);
    }
    const std::u16string texts[] = {u"abc", u"%%uUnder%%u line", u"%%oOver", u"日本語テキスト", u"ﾊﾝｶｸ",
                                    u"x", u"%%u%%o両方", u"A\\U+00B1B"};
    const std::u16string mtexts[] = {u"one\\Ptwo\\Pthree", u"{\\C1;red} {\\H2x;big}\\P{\\L under}",
                                     u"\\W2;wide \\T1.5;track", u"図面\\P{\\fArial|b1|i1;太字}", u"\\S1/2;",
                                     u"a long line that wraps around a few times"};
    for (int i = 0; i < n; ++i) {
        const double x = rnd.Next(-span, span), y = rnd.Next(-span, span);
        const double size = rnd.Next(0.05, span / 20);
        const std::u16string layer = u"T" + std::u16string(1, static_cast<char16_t>(u'A' + rnd.Pick(6)));
        switch (rnd.Pick(7)) {
        case 0:
        case 1: {
            TDXFEntTextField& t = Text(e, x, y, size, texts[rnd.Pick(8)], rnd.Next(0, 360), layer);
            t.f2 = rnd.Pick(6);
            t.f3 = rnd.Pick(4);
            t.xs = rnd.Next(0.3, 2);
            t.p2 = {x + rnd.Next(-span, span) / 10, y + rnd.Next(-span, span) / 10, 0};
            if (rnd.Pick(4) == 0) t.st = u"VERT";
            if (rnd.Pick(5) == 0) t.sa = 20;
            break;
        }
        case 2: {
            TDXFEntAttTextField& a = AttText(e, rnd.Pick(2) == 0, x, y, size, texts[rnd.Pick(8)], rnd.Pick(4), layer);
            a.ma = rnd.Next(0, 360);
            a.f2 = rnd.Pick(3);
            break;
        }
        case 3: {
            TDXFEntMultiTextField& m = MText(e, x, y, size, rnd.Pick(3) == 0 ? 0 : rnd.Next(0, span / 4),
                                             mtexts[rnd.Pick(6)], layer);
            m.f1 = rnd.Pick(11);
            const double a = rnd.Next(0, 2 * kPi);
            m.pd = rnd.Pick(4) == 0 ? T3DPoint{} : T3DPoint{std::cos(a), std::sin(a), 0};
            m.ma = rnd.Next(0, 360);
            m.yd = rnd.Next(0.5, 2);
            break;
        }
        case 4: {
            const double a = rnd.Next(0, 2 * kPi), u = rnd.Next(0.001, span / 400);
            Image(e, 7, x, y, u * std::cos(a), u * std::sin(a), rnd.Next(0, 640), rnd.Next(1, 480), layer);
            break;
        }
        case 5: {
            TDXFEntToleranceField t;
            t.at = At(layer);
            t.sv = rnd.Pick(2) == 0 ? u"A{;de}%%vB" : u"{\\Fgdt;j}%%v0.1";
            t.pt = {x, y, 0};
            const double a = rnd.Next(0, 2 * kPi);
            t.pd = {std::cos(a), std::sin(a), 0};
            Put(e, &TDXFEntityInfoField::eTole, static_cast<int>(ekTolerance), t);
            break;
        }
        default: {
            TDXFEntLeaderField l;
            l.at = At(layer);
            l.f2 = rnd.Pick(2);
            for (int v = 0; v < 2 + rnd.Pick(4); ++v) l.vp.push_back({x + rnd.Next(-span, span) / 5, y + rnd.Next(-span, span) / 5, 0});
            l.vc = static_cast<int>(l.vp.size()) - 1;
            Put(e, &TDXFEntityInfoField::eLead, static_cast<int>(ekLeader), l);
            break;
        }
        }
    }
}

// A model of every kind here, given directly and in nested, turned,
// mirrored, unevenly scaled and sheared blocks, seen through viewports on
// the sheet and inside a turned, scaled block.
void MakeGeneratedDrawing(PaperInvariants& t, Random& rnd, int entities)
{
    auto some = [&](TDXFEntityInfoField& e, int n, double span) {
        for (int i = 0; i < n; ++i) {
            const double x = rnd.Next(-span, span), y = rnd.Next(-span, span);
            const std::u16string layer = u"L" + std::u16string(1, static_cast<char16_t>(u'A' + rnd.Pick(20)));
            switch (rnd.Pick(15)) {
            case 0: Line(e, x, y, x + rnd.Next(-span, span), y + rnd.Next(-span, span), layer); break;
            case 1: Point(e, x, y, layer); break;
            case 2: Circle(e, x, y, rnd.Next(0.1, span / 3), layer); break;
            case 3: Arc(e, x, y, rnd.Next(0.1, span / 3), rnd.Next(0, 360), rnd.Next(0, 360), layer); break;
            case 4: {
                const double a = rnd.Next(0, 2 * kPi), r = rnd.Next(0.1, span / 3);
                Ellipse(e, x, y, r * std::cos(a), r * std::sin(a), rnd.Pick(4) == 0 ? 1 : rnd.Next(0.1, 1),
                        rnd.Next(0, 2 * kPi), rnd.Next(0, 2 * kPi), layer);
                break;
            }
            case 5: XLine(e, rnd.Pick(2) == 0, x, y, std::cos(x), std::sin(x), layer); break;
            case 9: {
                // Bulged and wide polylines, open or closed.
                std::vector<LwVertex> vs;
                const int n = 2 + rnd.Pick(5);
                const double w = rnd.Pick(2) == 0 ? 0 : rnd.Next(0, span / 20);
                for (int k = 0; k < n; ++k) {
                    vs.push_back({x + rnd.Next(-span / 4, span / 4), y + rnd.Next(-span / 4, span / 4),
                                  rnd.Pick(3) == 0 ? rnd.Next(-2, 2) : 0, rnd.Pick(4) == 0 ? w : 0, 0});
                }
                LwPoly(e, vs, rnd.Pick(2) == 0, w, layer);
                break;
            }
            case 10: {
                const int et = rnd.Pick(3) == 0 ? ekTrace : rnd.Pick(2) == 0 ? ekSolid : ek3DFace;
                const double r = span / 6;
                Fill(e, et,
                     {T2DPoint{x, y}, {x + rnd.Next(-r, r), y + rnd.Next(-r, r)}, {x + rnd.Next(-r, r), y + rnd.Next(-r, r)},
                      {x + rnd.Next(-r, r), y + rnd.Next(-r, r)}},
                     layer);
                break;
            }
            case 11: {
                const double r = rnd.Next(span / 40, span / 8);
                Hatch(e, {{x - r, y - r}, {x + r, y - r * 0.5}, {x + r, y + r}, {x - r * 0.3, y + r}}, rnd.Pick(2) == 0,
                      r / 4, layer);
                break;
            }
            case 12:
                MLine(e, {{x, y}, {x + rnd.Next(1, span / 5), y}, {x + span / 5, y + rnd.Next(1, span / 5)}}, layer);
                break;
            case 13:
                PLine(e, 0, {{x, y}, {x + rnd.Next(-span / 5, span / 5), y}, {x, y + rnd.Next(-span / 5, span / 5)}},
                      layer);
                break;
            default: Line(e, x, y, x + rnd.Next(-5, 5), y + rnd.Next(-5, 5), layer); break;
            }
        }
    };
    TwoLineStyle(rnd.Pick(2) == 0);
    t.form.phatch = 2;
    some(t.ModelSpace(), entities, 500);
    const int inner = t.Block(u"INNER", {rnd.Next(-10, 10), rnd.Next(-10, 10), 0});
    some(t.Mem(inner), 30, 40);
    const int outer = t.Block(u"OUTER", {rnd.Next(-10, 10), rnd.Next(-10, 10), 0});
    some(t.Mem(outer), 10, 40);
    SomeAnnotations(rnd, t.ModelSpace(), entities / 4, 500);
    SomeAnnotations(rnd, t.Mem(inner), 12, 40);
    SomeAnnotations(rnd, t.Mem(outer), 6, 40);
    SomeAnnotations(rnd, t.Sheet(), 6, 100);
    Insert(t.Mem(outer), u"INNER", 5, 5, 1, 1, 45);
    Insert(t.Mem(outer), u"INNER", -5, 5, -1.5, 1, 20);
    for (int i = 0; i < 12; ++i) {
        double sx, sy, deg;
        RandomScale(rnd, sx, sy, deg);
        Insert(t.ModelSpace(), i % 2 == 0 ? u"OUTER" : u"INNER", rnd.Next(-400, 400), rnd.Next(-400, 400), sx, sy, deg);
    }
    Insert(t.ModelSpace(), u"INNER", 0, 0, 2, 0.5, 0, u"L0");
    ViewPort(t.Sheet(), 0, 0, 300, 200, 0, 0, 1200);             // all of it, scale 1/6
    ViewPort(t.Sheet(), 200, 50, 60, 40, 100, -50, 80);          // a small part, scale 1/2
    ViewPort(t.Sheet(), -150, -80, 40, 40, -300, 200, 40);       // a small part, scale 1
    const int vb = t.Block(u"VB", {5, 5, 0});
    ViewPort(t.Mem(vb), 25, 15, 40, 20, 50, 50, 100);
    Insert(t.Sheet(), u"VB", 100, -100, 1.5, 1.5, 30);
    Line(t.Sheet(), -170, -130, 260, 120);
}

TEST_F(PaperInvariants, EverythingShownLiesInItsWindow)
{
    for (std::uint64_t seed : {1ull, 2ull, 3ull}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        Reset();
        Random rnd;
        rnd.s ^= seed * 0x2545F4914F6CDD1Dull;
        MakeGeneratedDrawing(*this, rnd, 400);
        form.wdpoly = static_cast<int>(seed % 4);
        Run();
        ASSERT_EQ(form.wvpn, 4);
        const int checked = ExpectInsideWindows(form, Doc().EntLine, Doc().EntEnko, Doc().EntTen, 1e12, "generated");
        EXPECT_GT(checked, 1000);
        EXPECT_GT(ExpectTextsInsideWindows(form, Doc().EntMoji, "generated"), 20);
        int images = 0;
        for (const TEntJwwMoji& m : Doc().EntMoji) images += m.str.rfind(u"^@BM", 0) == 0 && ViewPortOfGroup(form, m.att.nGLayer) >= 0;
        EXPECT_GT(images, 2);
        EXPECT_TRUE(DXFmodel->wText.empty() && DXFmodel->wTxLine.empty() && DXFmodel->DTextStr.dl1.empty());
        EXPECT_GT(ExpectSolidsInsideWindows(form, Doc().EntSolid, 1e12, "generated"), 100);
        EXPECT_EQ(form.wdpoly, static_cast<int>(seed % 4));
        // Every viewport shows something.
        std::vector<int> seen(4, 0);
        for (const TEntJwwLine& l : Doc().EntLine) {
            const int v = ViewPortOfGroup(form, l.att.nGLayer);
            if (v >= 0) ++seen[static_cast<std::size_t>(v)];
        }
        for (int v = 0; v < 4; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << "viewport " << v + 1;
    }
}

// The boxes and the kept text layouts only spare work: with them and
// without, the drawings are the same byte for byte.
TEST_F(PaperInvariants, PrefilterChangesNoByte)
{
    TempFolder dir{"prefilter"};
    form.ProcFile = dir / "procfile.dat";
    form.ESCfile = dir / "escfile.dat";
    for (std::uint64_t seed : {7ull, 8ull}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        Reset();
        Random rnd;
        rnd.s ^= seed * 0x2545F4914F6CDD1Dull;
        MakeGeneratedDrawing(*this, rnd, 600);
        form.wdpoly = static_cast<int>(seed % 4);
        ExpectPrefilterChangesNoByte(dir.path(), 10000u);
    }
}

// Texts as DXF files usually hold them: left-aligned ones whose second
// point is left at the origin, far from the text, beside aligned ones
// placed from that point; MTEXTs whose colour codes give their lines pens
// that SXF colours take in the order met. Small windows pass over most of
// them, and the drawing must not notice.
TEST_F(PaperInvariants, PrefilterChangesNoByteForFarTextsAndColouredMTexts)
{
    TempFolder dir{"prefilter-texts"};
    form.ProcFile = dir / "procfile.dat";
    form.ESCfile = dir / "escfile.dat";
    // Colours beyond the standard SXF ones, so that each takes a user
    // colour when first met.
    const std::u16string coloured[] = {u"{\\C30;orange} plain\\P{\\C140;teal}", u"{\\C200;violet} and {\\C30;orange}",
                                       u"\\C75;all green", u"{\\C250;a}\\P{\\C11;b}\\P{\\C30;c}"};
    for (int colsel : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "colsel " << colsel);
        Reset();
        form.colsel = colsel;
        Random rnd;
        for (int i = 0; i < 400; ++i) {
            const double x = rnd.Next(-1000, 1000), y = rnd.Next(-1000, 1000);
            const std::u16string layer = u"T" + std::u16string(1, static_cast<char16_t>(u'A' + rnd.Pick(5)));
            switch (i % 4) {
            case 0: {
                TDXFEntTextField& t = Text(ModelSpace(), x, y, rnd.Next(0.5, 3), u"%%uNo.%%u " + IntToStrZ(i), 0, layer);
                t.p2 = {0, 0, 0};
                break;
            }
            case 1: {
                // Aligned: placed from its second point, here inside the
                // first window, wherever its first point lies.
                TDXFEntTextField& t = Text(ModelSpace(), x, y, rnd.Next(0.5, 3), u"right " + IntToStrZ(i), 0, layer);
                t.f2 = 2;
                t.p2 = {rnd.Next(-60, 120), rnd.Next(-90, 90), 0};
                break;
            }
            case 2: {
                TDXFEntAttTextField& a = AttText(ModelSpace(), false, x, y, 1, u"tag " + IntToStrZ(i), 0, layer);
                a.p2 = {0, 0, 0};
                break;
            }
            default:
                MText(ModelSpace(), x, y, rnd.Next(0.5, 2), 20, coloured[rnd.Pick(4)], layer).at.col = 40 + rnd.Pick(3);
                break;
            }
        }
        ViewPort(Sheet(), 0, 0, 100, 80, 0, 0, 200);
        ViewPort(Sheet(), 150, 0, 100, 80, -600, 400, 150);
        ViewPort(Sheet(), 0, 120, 100, 80, 700, -700, 100);
        ExpectPrefilterChangesNoByte(dir.path(), 5000u);
    }
}

// An MTEXT that reaches a window is judged again by the box of its laid-out
// lines. Here MTEXTs of every attachment, turn and format straddle the
// windows' edges, with decorations cut at the edge, coloured lines, stacks,
// empty strings and no reference width, under both layouts and both colour
// modes; the drawing must not notice what is passed over.
TEST_F(PaperInvariants, PrefilterChangesNoByteForMTextsAtTheWindowEdges)
{
    TempFolder dir{"prefilter-mtext"};
    form.ProcFile = dir / "procfile.dat";
    form.ESCfile = dir / "escfile.dat";
    const std::u16string strings[] = {u"plain",
                                      u"two\\Plines of text",
                                      u"\\Lunder\\l and \\Oover\\o and \\Kstruck\\k",
                                      u"{\\H2x;big}\\P\\S1/2; and {\\W3;wide}",
                                      u"{\\C30;orange \\Lruled\\l}\\Pnext {\\C5;blue}",
                                      u"",
                                      u"{\\C1;red} and {\\fArial|b1|i0;bold}\\P{\\H1.5x;big}"};
    for (int mtxsel : {0, 1}) {
        for (int colsel : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "mtxsel " << mtxsel << " colsel " << colsel);
            Reset();
            form.mtxsel = mtxsel;
            form.colsel = colsel;
            Random rnd;
            for (int i = 0; i < 700; ++i) {
                // The first window shows (-125, -100)-(125, 100): most texts
                // lie across one of its edges, a few far away.
                const int edge = rnd.Pick(5);
                double x = rnd.Next(-140, 140), y = rnd.Next(-115, 115);
                if (edge == 0) x = -125 + rnd.Next(-20, 20);
                if (edge == 1) x = 125 + rnd.Next(-20, 20);
                if (edge == 2) y = -100 + rnd.Next(-15, 15);
                if (edge == 3) y = 100 + rnd.Next(-15, 15);
                const std::u16string layer = u"M" + std::u16string(1, static_cast<char16_t>(u'A' + rnd.Pick(4)));
                const double width = rnd.Pick(3) == 0 ? 0 : rnd.Next(5, 40);
                TDXFEntMultiTextField& m =
                    MText(ModelSpace(), x, y, rnd.Next(0.5, 6), width, strings[rnd.Pick(7)], layer);
                m.f1 = rnd.Pick(12);  // 0, 10 and 11 count as 1
                if (rnd.Pick(2) == 0) {
                    const double a = rnd.Next(0, 2 * kPi);
                    m.pd = {std::cos(a), std::sin(a), 0};
                } else {
                    m.pd = {0, 0, 0};
                    m.ma = rnd.Next(-360, 360);
                }
                m.at.col = 1 + rnd.Pick(8);
            }
            ViewPort(Sheet(), 0, 0, 100, 80, 0, 0, 200);
            ViewPort(Sheet(), 150, 0, 100, 80, 125, 0, 60);
            ViewPort(Sheet(), 0, 120, 100, 80, -125, 100, 30);
            ExpectPrefilterChangesNoByte(dir.path(), 5000u);
        }
    }
}

// Many windows, each showing a small part of a large model, visit only the
// entries that may show there: windows on clusters, on empty model space,
// across far entries, over all of it, and ones that show nothing, with
// construction lines, block uses and texts that every window must see.
TEST_F(PaperInvariants, PrefilterChangesNoByteForManySmallWindows)
{
    TempFolder dir{"prefilter-windows"};
    form.ProcFile = dir / "procfile.dat";
    form.ESCfile = dir / "escfile.dat";
    Random rnd;
    MakeGeneratedDrawing(*this, rnd, 3000);
    // A few strays far away, as real drawings have.
    for (int i = 0; i < 15; ++i) {
        const double x = 1e7 + rnd.Next(0, 100), y = -1e7 + rnd.Next(0, 100);
        Line(ModelSpace(), x, y, x + 3, y + 1, u"FAR");
        Circle(ModelSpace(), x, y, 2, i % 2 == 0 ? u"FAR" : u"FAR2");
    }
    Text(ModelSpace(), 1e7 + 50, -1e7 + 50, 2, u"far text", 0, u"FAR3");
    for (int v = 0; v < 7; ++v) {
        const double vx = rnd.Next(-450, 450), vy = rnd.Next(-450, 450);
        ViewPort(Sheet(), 400 + 50 * v, 300, 40, 30, vx, vy, rnd.Next(5, 60));
    }
    ViewPort(Sheet(), 900, 300, 40, 30, 1e7 + 50, -1e7 + 50, 40);  // the far entities
    ViewPort(Sheet(), 950, 300, 40, 30, -5e8, 5e8, 10);            // nothing there
    ViewPort(Sheet(), 1000, 300, 40, 30, 0, 0, 0);                 // no usable scale
    ExpectPrefilterChangesNoByte(dir.path(), 20000u);
}

// Many small windows over a model of thousands of block uses: uses on a
// few layers and colours, whose blocks draw on layer "0" and in BYBLOCK
// colour (so each use's pens are its own) or on fixed layers, and uses
// whose blocks draw nothing. Most windows pass over most uses, and the
// drawing must not notice.
TEST_F(PaperInvariants, PrefilterChangesNoByteForManyBlockUses)
{
    TempFolder dir{"prefilter-uses"};
    form.ProcFile = dir / "procfile.dat";
    form.ESCfile = dir / "escfile.dat";
    for (int colsel : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "colsel " << colsel);
        Reset();
        form.colsel = colsel;
        Random rnd;
        const int own = Block(u"OWN", {1, 1, 0});
        Line(Mem(own), 0, 0, 3, 1);
        Circle(Mem(own), 1, 1, 0.5);
        Mem(own).eCirc.back().at.col = 0;
        Text(Mem(own), 0, 2, 0.4, u"own");
        const int fixed = Block(u"FIXED");
        Arc(Mem(fixed), 0, 0, 2, 10, 200, u"FIX");
        Line(Mem(fixed), -1, -1, 1, 1, u"FIX2");
        Block(u"EMPTY");
        const std::u16string names[] = {u"OWN", u"FIXED", u"EMPTY"};
        for (int i = 0; i < 2500; ++i) {
            double sx, sy, deg;
            RandomScale(rnd, sx, sy, deg);
            const std::u16string layer = u"U" + std::u16string(1, static_cast<char16_t>(u'A' + rnd.Pick(6)));
            Insert(ModelSpace(), names[rnd.Pick(10) == 0 ? 2 : rnd.Pick(2)], rnd.Next(-1000, 1000),
                   rnd.Next(-1000, 1000), sx, sy, deg, layer);
            ModelSpace().eInst.back().at.col = rnd.Pick(3) == 0 ? 256 : 1 + rnd.Pick(60);
        }
        // Model entities on the same layers, before and between the uses'
        // first appearances in the windows.
        for (int i = 0; i < 300; ++i) {
            const double x = rnd.Next(-1000, 1000), y = rnd.Next(-1000, 1000);
            Line(ModelSpace(), x, y, x + 2, y + 1, u"U" + std::u16string(1, static_cast<char16_t>(u'A' + rnd.Pick(8))));
        }
        for (int v = 0; v < 10; ++v) {
            ViewPort(Sheet(), 100 * v, 0, 40, 30, rnd.Next(-900, 900), rnd.Next(-900, 900), rnd.Next(20, 120));
        }
        ViewPort(Sheet(), 0, 200, 200, 200, 0, 0, 2100);  // all of it
        ExpectPrefilterChangesNoByte(dir.path(), 20000u);
    }
}

// A sheet that would make more handler calls than its budget is not
// written, and gives up soon: here an array of 10000 uses of a block of
// 100000 lines, each use seen through a viewport.
TEST_F(PaperInvariants, WorkBudgetBoundsAHostileSheet)
{
    TempFolder dir{"budget"};
    form.ProcFile = dir / "procfile.dat";
    form.ESCfile = dir / "escfile.dat";
    const int big = Block(u"BIG");
    for (int i = 0; i < 100000; ++i) Line(Mem(big), 0, i * 1e-3, 1, i * 1e-3);
    Insert(ModelSpace(), u"BIG", 0, 0);
    ModelSpace().eInst.back().xn = 100;
    ModelSpace().eInst.back().yn = 100;
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    form.PaperWorkBudget = 500'000;
    const double t0 = ThreadCpuSeconds();
    EXPECT_FALSE(form.Proc1(dir / "big.jww", 1, -1));
    EXPECT_LT(ThreadCpuSeconds() - t0, 60.0);
    EXPECT_TRUE(form.PaperWorkExhausted());
    EXPECT_FALSE(fs::exists(dir / "big.jww"));

    // Within its budget the same kind of drawing is written.
    Reset();
    form.PaperWorkBudget = 50;
    for (int i = 0; i < 20; ++i) Line(ModelSpace(), 0, 0, 1, 1);
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    EXPECT_TRUE(form.Proc1(dir / "small.jww", 1, -1));
    EXPECT_FALSE(form.PaperWorkExhausted());
    for (int i = 0; i < 40; ++i) Line(ModelSpace(), 0, 0, 1, 1);
    EXPECT_FALSE(form.Proc1(dir / "more.jww", 1, -1));
    EXPECT_FALSE(fs::exists(dir / "more.jww"));
}

// Uses of a block that takes many pens, many times over: what the windows
// would have to work out for every use beforehand is far beyond the
// budget, and the drawing gives up as soon as the walk spends it.
TEST_F(PaperInvariants, WorkBudgetBoundsManyUsesOfABlockOfManyLayers)
{
    TempFolder dir{"budget-uses"};
    form.ProcFile = dir / "procfile.dat";
    form.ESCfile = dir / "escfile.dat";
    const int many = Block(u"MANY");
    for (int i = 0; i < 10000; ++i) Line(Mem(many), 0, i * 1e-3, 1, i * 1e-3, u"L" + IntToStrZ(i));
    for (int i = 0; i < 50000; ++i) Insert(ModelSpace(), u"MANY", (i % 250) * 2.0, (i / 250) * 2.0);
    ViewPort(Sheet(), 0, 0, 10, 10, 0, 0, 10);
    form.PaperWorkBudget = 1'000'000;
    const double t0 = ThreadCpuSeconds();
    EXPECT_FALSE(form.Proc1(dir / "many.jww", 1, -1));
    EXPECT_LT(ThreadCpuSeconds() - t0, 60.0);
    EXPECT_TRUE(form.PaperWorkExhausted());
    EXPECT_FALSE(fs::exists(dir / "many.jww"));
}

}  // namespace
