// The pieces of polylines, splines, multilines and hatches on a paper sheet
// and through a viewport: widths under the width modes, arcs, solids and
// their triangles, flags and own colours, and the exploded kinds that feed
// them.

#include <cmath>
#include <functional>
#include <numbers>

#include "common/PolygonClip.h"
#include "sub/tests/PaperTestSupport.h"

namespace {

using namespace papertest;

constexpr double kPi = std::numbers::pi;

class PaperPieces : public PaperFixture {
public:
    void Reset()
    {
        TearDown();
        SetUp();
    }
    // A sheet holding one line from (-1e5, -1e5) to (1e5, 1e5), which keeps
    // the sheet where it is.
    void Anchor() { Line(Sheet(), -1e5, -1e5, 1e5, 1e5); }
    // A window (-50, -50)-(50, 50) onto the model around (0, 0) at scale sc.
    void OneViewport(double sc = 1) { ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100 / sc); }
    // The lines after the anchor or the four border lines.
    std::vector<TEntJwwLine> Lines() const
    {
        const auto& l = form.JWW1->EntLine;
        return std::vector<TEntJwwLine>(l.begin() + (form.wvpn > 0 ? 4 : 1), l.end());
    }
    // An attribute block with line weight wid (hundredths of a millimetre).
    static TDXFEntAttributeField Weighted(int wid)
    {
        TDXFEntAttributeField a = At();
        a.wid = wid;
        return a;
    }
};

double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return std::fabs((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)) / 2;
}

double SolidsArea(const std::vector<TEntJwwSolid>& s)
{
    double a = 0;
    for (const TEntJwwSolid& t : s) {
        a += TriangleArea(t.start_x, t.start_y, t.end_x, t.end_y, t.DPoint2_x, t.DPoint2_y);
        a += TriangleArea(t.start_x, t.start_y, t.DPoint2_x, t.DPoint2_y, t.DPoint3_x, t.DPoint3_y);
    }
    return a;
}

// The width table of the width modes, on the sheet and through viewports
// and blocks, and what the modes make of segments and arcs.
TEST_F(PaperPieces, WidthModes)
{
    struct Case {
        const char* name;
        int wdpoly;
        std::function<void(PaperPieces&)> make;
        std::function<void(const TJwwData&, const std::vector<TEntJwwLine>&)> check;
    };
    const Case cases[] = {
        {"sheet, width 0.25: pen width 25", 1,
         [](PaperPieces& t) {
             t.Anchor();
             LwPoly(t.Sheet(), {{0, 0}, {10, 0}}, false, 0.25).at.wid = 50;
         },
         [](const TJwwData&, const std::vector<TEntJwwLine>& l) {
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].att.nPenWidth, 25);
         }},
        {"viewport at 1/100, width 0.25: the polyline's own weight", 1,
         [](PaperPieces& t) {
             t.OneViewport(0.01);
             LwPoly(t.ModelSpace(), {{-100, 0}, {100, 0}}, false, 0.25).at.wid = 50;
         },
         [](const TJwwData&, const std::vector<TEntJwwLine>& l) {
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].att.nPenWidth, 50);
         }},
        {"viewport at 1/100, width 30: 30 * 0.01 gives 30", 2,
         [](PaperPieces& t) {
             t.OneViewport(0.01);
             LwPoly(t.ModelSpace(), {{-100, 0}, {100, 0}}, false, 30);
         },
         [](const TJwwData& d, const std::vector<TEntJwwLine>& l) {
             EXPECT_TRUE(l.empty());
             ASSERT_EQ(d.EntSolid.size(), 1u);
             EXPECT_EQ(d.EntSolid[0].att.nPenWidth, 30);
             EXPECT_EQ(d.EntSolid[0].att.nPenStyle, 1);
         }},
        {"viewport at 1, width 600: the largest width", 1,
         [](PaperPieces& t) {
             t.OneViewport(1);
             LwPoly(t.ModelSpace(), {{-10, 0}, {10, 0}}, false, 600);
         },
         [](const TJwwData&, const std::vector<TEntJwwLine>& l) {
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].att.nPenWidth, 30000);
         }},
        {"block scaled 2, width 300: the largest width", 1,
         [](PaperPieces& t) {
             t.Anchor();
             LwPoly(t.Mem(t.Block(u"W")), {{0, 0}, {10, 0}}, false, 300);
             Insert(t.Sheet(), u"W", 0, 0, 2, 2, 30);
         },
         [](const TJwwData&, const std::vector<TEntJwwLine>& l) {
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].att.nPenWidth, 30000);
         }},
        {"block stretched 3 across the segment, width 0.1: 30", 1,
         [](PaperPieces& t) {
             t.Anchor();
             LwPoly(t.Mem(t.Block(u"W")), {{0, 0}, {10, 0}}, false, 0.1);
             Insert(t.Sheet(), u"W", 0, 0, 1, 3);
         },
         [](const TJwwData&, const std::vector<TEntJwwLine>& l) {
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].att.nPenWidth, 30);
         }},
        {"width 0.125 through a viewport at 1: 12.5 goes to the even 12", 1,
         [](PaperPieces& t) {
             t.OneViewport(1);
             LwPoly(t.ModelSpace(), {{-10, 0}, {10, 0}}, false, 0.125);
         },
         [](const TJwwData&, const std::vector<TEntJwwLine>& l) {
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].att.nPenWidth, 12);
         }},
        {"mode 0: line and arc with the polyline's own weight", 0,
         [](PaperPieces& t) {
             t.Anchor();
             LwPoly(t.Sheet(), {{0, 0, 1}, {10, 0}, {20, 0}}, false, 0.25).at.wid = 35;
         },
         [](const TJwwData& d, const std::vector<TEntJwwLine>& l) {
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].att.nPenWidth, 35);
             ASSERT_EQ(d.EntEnko.size(), 1u);
             EXPECT_EQ(d.EntEnko[0].att.nPenWidth, 35);
             EXPECT_TRUE(d.EntSolid.empty());
         }},
        {"mode 3 without widths: two-point solids with the polyline's own weight", 3,
         [](PaperPieces& t) {
             t.Anchor();
             LwPoly(t.Sheet(), {{0, 0, 1}, {10, 0}, {20, 0}}).at.wid = 35;
         },
         [](const TJwwData& d, const std::vector<TEntJwwLine>& l) {
             EXPECT_TRUE(l.empty());
             EXPECT_TRUE(d.EntEnko.empty());
             ASSERT_GE(d.EntSolid.size(), 2u);
             for (const TEntJwwSolid& s : d.EntSolid) {
                 EXPECT_EQ(s.att.nPenWidth, 35);
                 EXPECT_EQ(s.DPoint2_x, s.end_x);
                 EXPECT_EQ(s.DPoint3_y, s.end_y);
             }
         }},
        {"mode 2 without widths: an arc solid and a two-point solid", 2,
         [](PaperPieces& t) {
             t.Anchor();
             LwPoly(t.Sheet(), {{0, 0, 1}, {10, 0}, {20, 0}}).at.wid = 35;
         },
         [](const TJwwData& d, const std::vector<TEntJwwLine>& l) {
             EXPECT_TRUE(l.empty());
             EXPECT_TRUE(d.EntEnko.empty());
             ASSERT_EQ(d.EntSolid.size(), 2u);
             for (const TEntJwwSolid& s : d.EntSolid) EXPECT_EQ(s.att.nPenWidth, 35);
             EXPECT_EQ(d.EntSolid[0].att.nPenStyle, 1);  // lines come first
             EXPECT_GT(d.EntSolid[1].att.nPenStyle, 100);
         }},
        {"mode 3 with a width: solid outlines", 3,
         [](PaperPieces& t) {
             t.Anchor();
             LwPoly(t.Sheet(), {{0, 0}, {10, 0}, {10, 10}}, false, 1);
         },
         [](const TJwwData& d, const std::vector<TEntJwwLine>& l) {
             EXPECT_TRUE(l.empty());
             EXPECT_EQ(d.EntSolid.size(), 2u);
         }},
        {"a width that is not a number: the mapped width", 1,
         [](PaperPieces& t) {
             t.OneViewport(1);
             LwPoly(t.ModelSpace(), {{-10, 0, 0, NAN, NAN}, {10, 0}}).at.wid = 18;
         },
         [](const TJwwData&, const std::vector<TEntJwwLine>& l) {
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].att.nPenWidth, 18);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        form.wdpoly = c.wdpoly;
        c.make(*this);
        Run();
        c.check(Doc(), Lines());
        EXPECT_EQ(form.wdpoly, c.wdpoly);
    }
}

// Arc pieces: the signed sweep of a clockwise piece on the sheet, counter-
// clockwise pieces through a viewport, and mirrored and sheared blocks.
TEST_F(PaperPieces, ArcPieces)
{
    // A half circle from (0, 0) to (10, 0), clockwise: it bulges upward.
    auto half = [](TDXFEntityInfoField& e) { LwPoly(e, {{0, 0, -1}, {10, 0}}); };
    auto top = [](const TEntJwwEnko& a) {
        // The middle of the piece lies above the chord.
        const std::vector<T2DPoint> s = ArcSamples(a);
        return s[36];
    };

    Anchor();
    half(Sheet());
    Run();
    ASSERT_EQ(Doc().EntEnko.size(), 1u);
    EXPECT_NEAR(Doc().EntEnko[0].radEnkoKaku, -kPi, 1e-12);
    EXPECT_NEAR(top(Doc().EntEnko[0]).y, 5, 1e-9);

    Reset();
    OneViewport(1);
    half(ModelSpace());
    Run();
    ASSERT_EQ(Doc().EntEnko.size(), 1u);
    EXPECT_NEAR(Doc().EntEnko[0].radEnkoKaku, kPi, 1e-12);
    EXPECT_NEAR(top(Doc().EntEnko[0]).y, 5, 1e-9);

    // Mirrored in x: the piece from the mirrored start over the negated
    // sweep, still bulging upward, now from (0, 0) to (-10, 0).
    for (int viewport = 0; viewport < 2; ++viewport) {
        SCOPED_TRACE(viewport ? "viewport" : "sheet");
        Reset();
        const int b = Block(u"H");
        half(Mem(b));
        if (viewport) {
            OneViewport(1);
            Insert(ModelSpace(), u"H", 0, 0, -1, 1);
        } else {
            Anchor();
            Insert(Sheet(), u"H", 0, 0, -1, 1);
        }
        Run();
        ASSERT_EQ(Doc().EntEnko.size(), 1u);
        const std::vector<T2DPoint> s = ArcSamples(Doc().EntEnko[0]);
        EXPECT_NEAR(s[36].x, -5, 1e-9);
        EXPECT_NEAR(s[36].y, 5, 1e-9);
        for (const T2DPoint& p : {s.front(), s.back()}) {
            EXPECT_NEAR(p.y, 0, 1e-9);
            EXPECT_TRUE(std::fabs(p.x) < 1e-9 || std::fabs(p.x + 10) < 1e-9) << p.x;
        }
    }

    // Scaled unevenly: 72 chords on the image, through the sheet and the
    // window alike.
    for (int viewport = 0; viewport < 2; ++viewport) {
        Reset();
        half(Mem(Block(u"H")));
        if (viewport) {
            OneViewport(1);
            Insert(ModelSpace(), u"H", 0, 0, 2, 1);
        } else {
            Anchor();
            Insert(Sheet(), u"H", 0, 0, 2, 1);
        }
        Run();
        EXPECT_TRUE(Doc().EntEnko.empty());
        const std::vector<TEntJwwLine> l = Lines();
        ASSERT_EQ(l.size(), 72u);
        for (const TEntJwwLine& x : l) {
            // On the ellipse ((x - 10) / 10)^2 + (y / 5)^2 = 1.
            EXPECT_NEAR(std::pow((x.end_x - 10) / 10, 2) + std::pow(x.end_y / 5, 2), 1, 1e-9);
        }
    }
}

// Solid pieces called directly: the triangle rules, clipping to a window,
// own colours and the hatch spans.
TEST_F(PaperPieces, SolidPieces)
{
    OneViewport(1);
    Run();
    TJwwData& d = Doc();
    auto piece = [](double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                    const std::u16string& ltype = u"CONTINUOUS", int col = 256) {
        TDXFEntTraceField r;
        r.at = At();
        r.at.ltpnam = ltype;
        r.at.col = col;
        r.p1 = {x1, y1, 0};
        r.p2 = {x2, y2, 0};
        r.p3 = {x3, y3, 0};
        r.p4 = {x4, y4, 0};
        return r;
    };
    auto fresh = [&d] { d.EntSolid.clear(); };

    // Kind 0 is a triangle; equal last corners too; a line type named "0"
    // is only a name.
    fresh();
    form.Proc1b_AddSolidA1(piece(0, 0, 4, 0, 4, 4, 0, 4), 0, -1, 0);
    form.Proc1b_AddSolidA1(piece(0, 0, 4, 0, 4, 4, 4, 4), 0, -1, 1);
    form.Proc1b_AddSolidA1(piece(0, 0, 4, 0, 4, 4, 0, 4, u"0"), 0, -1, 1);
    ASSERT_EQ(d.EntSolid.size(), 3u);
    EXPECT_EQ(d.EntSolid[0].DPoint3_x, 4);
    EXPECT_EQ(d.EntSolid[0].DPoint3_y, 4);
    EXPECT_EQ(d.EntSolid[1].DPoint3_x, 4);
    EXPECT_EQ(d.EntSolid[2].DPoint3_x, 0);
    EXPECT_DOUBLE_EQ(SolidsArea({d.EntSolid[2]}), 16);

    // Crossing the window: the triangles of the part inside; outside:
    // nothing; inside: the triangulation, not the quadrilateral.
    fresh();
    form.Proc1b_AddSolidA1(piece(0, 0, 100, 0, 100, 100, 0, 100), 0, 0, 1);
    EXPECT_GE(d.EntSolid.size(), 2u);
    EXPECT_NEAR(SolidsArea(d.EntSolid), 2500, 1e-9);
    for (const TEntJwwSolid& s : d.EntSolid) {
        EXPECT_EQ(s.DPoint3_x, s.start_x);
        EXPECT_EQ(s.DPoint3_y, s.start_y);
    }
    fresh();
    form.Proc1b_AddSolidA1(piece(60, 60, 70, 60, 70, 70, 60, 70), 0, 0, 1);
    EXPECT_TRUE(d.EntSolid.empty());
    form.Proc1b_AddSolidA1(piece(-10, -10, 10, -10, 10, 10, -10, 10), 0, 0, 1);
    EXPECT_EQ(d.EntSolid.size(), 2u);
    EXPECT_NEAR(SolidsArea(d.EntSolid), 400, 1e-9);

    // A bow tie whose opposite edges cross keeps both its halves.
    fresh();
    form.Proc1b_AddSolidA1(piece(-20, -20, 20, 20, 20, -20, -20, 20), 0, 0, 1);
    EXPECT_NEAR(SolidsArea(d.EntSolid), 800, 1e-9);

    // Own colours: -1 gives pen 10 with own colour 0, others their value.
    fresh();
    form.Proc1b_AddSolidA1(piece(0, 0, 4, 0, 4, 4, 0, 4, u"CONTINUOUS", -1), 0, -1, 1);
    form.Proc1b_AddSolidA1(piece(0, 0, 4, 0, 4, 4, 0, 4, u"CONTINUOUS", -0x123457), 0, 0, 1);
    ASSERT_GE(d.EntSolid.size(), 2u);
    EXPECT_EQ(d.EntSolid[0].att.nPenColor, 10);
    EXPECT_EQ(d.EntSolid[0].Color, 0u);
    for (std::size_t i = 1; i < d.EntSolid.size(); ++i) {
        EXPECT_EQ(d.EntSolid[i].att.nPenColor, 10);
        EXPECT_EQ(d.EntSolid[i].Color, 0x123456u);
    }

    // Hatch spans: on the sheet one solid p1, p2, p2, p2 with the hatch flag;
    // in the window its part inside.
    fresh();
    form.Proc1b_AddSolidA2(piece(-100, 0, 100, 0, 100, 0, 100, 0), 1, -1);
    form.Proc1b_AddSolidA2(piece(-100, 0, 100, 0, 100, 0, 100, 0), 1, 0);
    ASSERT_EQ(d.EntSolid.size(), 2u);
    EXPECT_EQ(d.EntSolid[0].start_x, -100);
    EXPECT_EQ(d.EntSolid[0].DPoint3_x, 100);
    EXPECT_EQ(d.EntSolid[1].start_x, -50);
    EXPECT_EQ(d.EntSolid[1].end_x, 50);
    EXPECT_EQ(d.EntSolid[1].DPoint3_x, 50);
    EXPECT_EQ(d.EntSolid[0].att.sFlg, d.EntSolid[1].att.sFlg);
    EXPECT_NE(d.EntSolid[0].att.sFlg, 0);

    // Degenerate and broken corners: no crash, nothing that is not finite.
    fresh();
    form.Proc1b_AddSolidA1(piece(1, 1, 1, 1, 1, 1, 1, 1), 0, 0, 1);
    form.Proc1b_AddSolidA1(piece(0, 0, 5, 5, 10, 10, 20, 20), 0, 0, 1);
    form.Proc1b_AddSolidA1(piece(0, 0, NAN, 5, 10, 10, 20, 20), 0, 0, 1);
    form.Proc1b_AddSolidA1(piece(0, 0, INFINITY, 5, 10, 10, 20, 20), 0, -1, 1);
    ExpectSolidsInsideWindows(form, d.EntSolid, 100, "degenerate");
    EXPECT_TRUE(ClipPoly.empty());
    EXPECT_TRUE(ClipTri.empty());
}

// The exploded kinds: polygon meshes, polyface meshes, 3D polylines,
// spline-fit vertices, splines under the short-line test, multilines.
TEST_F(PaperPieces, ExplodedKinds)
{
    // A polygon mesh of one row of three adds its two lines; a polyface
    // mesh its face edges, never a line to the face records at (0, 0); a 3D
    // polyline its x and y.
    Anchor();
    TDXFEntPLineField& mesh = PLine(Sheet(), 16, {{1, 1, 64}, {5, 1, 64}, {5, 5, 64}});
    mesh.mn = 1;
    mesh.nn = 3;
    PLine(Sheet(), 64, {{10, 10, 192}, {20, 10, 192}, {20, 20, 192}, {0, 0, 128, 1, 2, 3}});
    PLine(Sheet(), 8, {{30, 30, 32}, {40, 30, 32}});
    Run();
    std::vector<TEntJwwLine> l = Lines();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0].start_x, 1);
    EXPECT_EQ(l[0].end_x, 5);
    EXPECT_EQ(l[1].end_y, 5);
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_GE(l[i].start_x, 10);
        EXPECT_GE(l[i].end_x, 10);
    }
    EXPECT_EQ(l[5].start_x, 30);
    EXPECT_EQ(l[5].end_x, 40);

    // Spline-fit vertices (flag 8) are drawn, frame control vertices (16) not.
    Reset();
    Anchor();
    PLine(Sheet(), 4, {{0, 0, 16}, {5, 8, 16}, {0, 0, 8}, {3, 4, 8}, {6, 0, 8}, {10, 8, 16}});
    Run();
    l = Lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].end_x, 3);
    EXPECT_EQ(l[1].end_x, 6);

    // A spline through a viewport at 1/100 with the short-line test: its
    // chords shorter than the limit on the sheet go.
    auto spline = [](TDXFEntityInfoField& e) {
        TDXFEntSplineField s;
        s.at = At();
        s.dm = 3;
        s.cp = {{-1000, 0, 0}, {-300, 1000, 0}, {300, -1000, 0}, {1000, 0, 0}};
        s.cc = s.cn = 4;
        s.wt = {1, 1, 1, 1};
        s.wc = 4;
        s.nt = {0, 0, 0, 0, 1, 1, 1, 1};
        s.nc = s.nn = 8;
        Put(e, &TDXFEntityInfoField::eSLine, ekSpline, s);
    };
    std::size_t all = 0;
    double limit = 0;
    for (const bool shortTest : {false, true}) {
        Reset();
        OneViewport(0.01);
        spline(ModelSpace());
        form.cb7 = shortTest;
        form.mlength = limit;
        form.wdpoly = 2;
        Run();
        l = Lines();
        if (!shortTest) {
            all = l.size();
            EXPECT_GE(all, 6u);
            EXPECT_TRUE(Doc().EntSolid.empty());  // the width modes leave chords alone
            // A limit between the shortest and the longest chord on the sheet.
            double lo = 1e300, hi = 0;
            for (const TEntJwwLine& x : l) {
                const double d = std::hypot(x.end_x - x.start_x, x.end_y - x.start_y);
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            EXPECT_LT(lo, hi * 0.9);
            limit = (lo + hi) / 2;
            continue;
        }
        EXPECT_GT(l.size(), 0u);
        EXPECT_LT(l.size(), all);
        for (const TEntJwwLine& x : l) {
            EXPECT_GE(std::hypot(x.end_x - x.start_x, x.end_y - x.start_y), limit - 1e-9);
        }
    }

    // A multiline keeps its elements' colours and line types and takes no
    // width from the width mode; its fill is a solid in the style's colour.
    Reset();
    TwoLineStyle(true);
    Anchor();
    MLine(Sheet(), {{0, 0}, {10, 0}});
    form.wdpoly = 2;
    Run();
    EXPECT_EQ(form.wdpoly, 2);
    l = Lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[0].att.nPenColor, l[1].att.nPenColor);
    EXPECT_NE(l[0].att.nPenStyle, l[1].att.nPenStyle);
    ASSERT_EQ(Doc().EntSolid.size(), 1u);
    EXPECT_NEAR(SolidsArea(Doc().EntSolid), 10, 1e-12);
    EXPECT_EQ(Doc().EntSolid[0].att.nPenStyle, 1);
}

}  // namespace
