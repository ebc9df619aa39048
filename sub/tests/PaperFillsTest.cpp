// Traces, solids and hatches on a paper sheet and through viewports: corner
// orders and bow ties, the triangles of what a window shows (their area
// checked against an independent clip), hatches only where their box meets
// a window, the settings that leave fills (3D faces with them) and hatches
// out, and the clean state every handler leaves.

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "common/PolygonClip.h"
#include "sub/tests/PaperTestSupport.h"

namespace {

using namespace papertest;

class PaperFills : public PaperFixture {
public:
    void Reset()
    {
        TearDown();
        SetUp();
    }
    void Anchor() { Line(Sheet(), -1e5, -1e5, 1e5, 1e5); }
    void OneViewport(double sc = 1) { ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100 / sc); }
};

using Poly = std::vector<T2DPoint>;

double Area(const Poly& p)
{
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const T2DPoint& u = p[i];
        const T2DPoint& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) / 2;
}

// Sutherland-Hodgman against the box (x1, y1)-(x2, y2).
Poly ClipToBox(Poly p, double x1, double y1, double x2, double y2)
{
    auto edge = [&p](auto inside, auto cross) {
        Poly out;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const T2DPoint a = p[i], b = p[(i + 1) % p.size()];
            const bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(cross(a, b));
        }
        p = out;
    };
    auto atX = [](double x) {
        return [x](T2DPoint a, T2DPoint b) { return T2DPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](double y) {
        return [y](T2DPoint a, T2DPoint b) { return T2DPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    edge([&](T2DPoint a) { return a.x >= x1; }, atX(x1));
    edge([&](T2DPoint a) { return a.x <= x2; }, atX(x2));
    edge([&](T2DPoint a) { return a.y >= y1; }, atY(y1));
    edge([&](T2DPoint a) { return a.y <= y2; }, atY(y2));
    return p;
}

double SolidsArea(const std::vector<TEntJwwSolid>& s, const TForm1* f = nullptr, bool viewportOnly = false)
{
    double a = 0;
    for (const TEntJwwSolid& t : s) {
        if (viewportOnly && ViewPortOfGroup(*f, t.att.nGLayer) < 0) continue;
        a += Area({{t.start_x, t.start_y}, {t.end_x, t.end_y}, {t.DPoint2_x, t.DPoint2_y}});
        a += Area({{t.start_x, t.start_y}, {t.DPoint2_x, t.DPoint2_y}, {t.DPoint3_x, t.DPoint3_y}});
    }
    return a;
}

std::array<T2DPoint, 4> Corners(const TEntJwwSolid& s)
{
    return {T2DPoint{s.start_x, s.start_y}, {s.end_x, s.end_y}, {s.DPoint2_x, s.DPoint2_y},
            {s.DPoint3_x, s.DPoint3_y}};
}

bool Same(const T2DPoint& a, const T2DPoint& b) { return std::fabs(a.x - b.x) < 1e-12 && std::fabs(a.y - b.y) < 1e-12; }

TEST_F(PaperFills, CornerOrdersAndBowTies)
{
    // Corners 1-4 giving a square as SOLID/TRACE (outline 1, 2, 4, 3), and
    // a bow tie.
    const std::array<T2DPoint, 4> square{T2DPoint{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    const std::array<T2DPoint, 4> tie{T2DPoint{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        const char* name;
        int et;
        std::array<T2DPoint, 4> c;
        std::vector<std::array<T2DPoint, 4>> expected;
    };
    const T2DPoint X{5, 5};
    const Case cases[] = {
        {"solid, square", ekSolid, square, {{square[0], square[1], square[3], square[2]}}},
        {"solid, bow tie", ekSolid, tie, {{tie[0], tie[1], X, tie[0]}, {tie[2], tie[3], X, tie[2]}}},
        {"trace, bow tie: never split", ekTrace, tie, {{tie[0], tie[1], tie[3], tie[2]}}},
        {"solid, last corners equal: one quadrilateral", ekSolid, {T2DPoint{0, 0}, {10, 0}, {5, 5}, {5, 5}},
         {{T2DPoint{0, 0}, {10, 0}, {5, 5}, {5, 5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Anchor();
        Fill(Sheet(), c.et, c.c);
        Run();
        ASSERT_EQ(Doc().EntSolid.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const auto got = Corners(Doc().EntSolid[i]);
            for (std::size_t j = 0; j < 4; ++j) {
                EXPECT_TRUE(Same(got[j], c.expected[i][j]))
                    << "solid " << i << " corner " << j << ": (" << got[j].x << ", " << got[j].y << ")";
            }
            EXPECT_EQ(Doc().EntSolid[i].att.nPenStyle, 1);
            EXPECT_EQ(Doc().EntSolid[i].att.sFlg, 0);
        }
        // Through a window that shows it whole: the same area, as triangles.
        Reset();
        OneViewport(1);
        Fill(ModelSpace(), c.et, c.c);
        Run();
        double expected = 0;
        for (const auto& q : c.expected) expected += Area({q[0], q[1], q[2], q[3]});
        EXPECT_NEAR(SolidsArea(Doc().EntSolid), expected, 1e-9);
        for (const TEntJwwSolid& s : Doc().EntSolid) EXPECT_TRUE(Same({s.start_x, s.start_y}, {s.DPoint3_x, s.DPoint3_y}));
    }
}

// What a window shows of a fill adds up to the fill clipped to the window,
// for random fills given directly and in turned, mirrored and unevenly
// scaled blocks.
TEST_F(PaperFills, TrianglesCoverTheClippedArea)
{
    std::uint64_t s = 0x2545F4914F6CDD1Dull;
    auto next = [&s](double lo, double hi) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return lo + (hi - lo) * static_cast<double>(s >> 11) / 9007199254740992.0;
    };
    int partial = 0;
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        Reset();
        const int et = trial % 3 == 0 ? ekTrace : ekSolid;
        // A convex quadrilateral around a random centre, in outline order.
        const double cx = next(-80, 80), cy = next(-80, 80);
        Poly outline;
        for (int k = 0; k < 4; ++k) {
            const double a = (k + next(0.1, 0.9)) * std::numbers::pi / 2;
            const double r = next(10, 60);
            outline.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        // TRACE and SOLID list their corners 1, 2, 4, 3 along the outline.
        std::array<T2DPoint, 4> c{outline[0], outline[1], outline[3], outline[2]};
        double sx = 1, sy = 1, deg = 0, ix = 0, iy = 0;
        const bool block = trial % 2 == 1;
        if (block) {
            sx = next(0.5, 2) * (trial % 4 == 1 ? -1 : 1);
            sy = trial % 8 == 3 ? sx : next(0.5, 2);
            deg = next(0, 360);
            ix = next(-20, 20);
            iy = next(-20, 20);
            Fill(Mem(Block(u"F")), et, c);
            Insert(ModelSpace(), u"F", ix, iy, sx, sy, deg);
        } else {
            Fill(ModelSpace(), et, c);
        }
        const double sc = next(0.3, 1.5);
        OneViewport(sc);
        Run();
        // The reference: the outline through the block and the viewport.
        const double r = deg * std::numbers::pi / 180;
        Poly q;
        for (const T2DPoint& p : outline) {
            const double x = p.x * sx, y = p.y * sy;
            q.push_back({(x * std::cos(r) - y * std::sin(r) + ix) * sc, (x * std::sin(r) + y * std::cos(r) + iy) * sc});
        }
        const double expected = Area(ClipToBox(q, -50, -50, 50, 50));
        if (expected > 0 && expected < Area(q) * 0.99) ++partial;
        const double got = SolidsArea(Doc().EntSolid);
        EXPECT_NEAR(got, expected, 1e-9 * std::max(1.0, Area(q)));
        ExpectSolidsInsideWindows(form, Doc().EntSolid, 1e3, "random fill");
    }
    EXPECT_GT(partial, 30);
}

TEST_F(PaperFills, Hatches)
{
    const Poly big{{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
    // A hatch whose box encloses the window shows there.
    OneViewport(1);
    Hatch(ModelSpace(), big, true, 1);
    form.phatch = 5;
    Run();
    ASSERT_FALSE(Doc().EntSolid.empty());
    ExpectSolidsInsideWindows(form, Doc().EntSolid, 1e4, "enclosing hatch");
    for (const TEntJwwSolid& s : Doc().EntSolid) {
        EXPECT_NE(s.att.sFlg, 0);
        EXPECT_EQ(ViewPortOfGroup(form, s.att.nGLayer), 0);
    }

    // One beside the window is not exploded: nothing, and the pieces that
    // the model's work arrays would hold are never made.
    Reset();
    OneViewport(1);
    Hatch(ModelSpace(), {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, true);
    Run();
    EXPECT_TRUE(Doc().EntSolid.empty());
    // One that reaches into the window shows its part inside.
    Reset();
    OneViewport(1);
    Hatch(ModelSpace(), {{40, -10}, {80, -10}, {80, 10}, {40, 10}}, false, 1);
    Run();
    EXPECT_TRUE(Doc().EntSolid.empty());
    EXPECT_GT(Doc().EntLine.size(), 8u);
    ExpectInsideWindows(form, Doc().EntLine, Doc().EntEnko, Doc().EntTen, 1e3, "partial hatch");

    // On the sheet there is no box test; with the width mode 2 the pattern
    // lines stay lines, and the mode is 2 again afterwards.
    Reset();
    Anchor();
    Hatch(Sheet(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, 1);
    form.wdpoly = 2;
    Run();
    EXPECT_EQ(form.wdpoly, 2);
    EXPECT_TRUE(Doc().EntSolid.empty());
    EXPECT_GT(Doc().EntLine.size(), 5u);
    for (std::size_t i = 1; i < Doc().EntLine.size(); ++i) EXPECT_NE(Doc().EntLine[i].att.sFlg, 0);

    // In a block turned by 45 degrees, its box is carried through the block
    // before the test: the corner of the turned square reaches the window.
    Reset();
    OneViewport(1);
    Hatch(Mem(Block(u"H")), {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true);
    form.phatch = 1;
    Insert(ModelSpace(), u"H", 0, -100, 1, 1, 45);  // top corner at (0, -100 + 56.6)
    Run();
    EXPECT_FALSE(Doc().EntSolid.empty());
    ExpectSolidsInsideWindows(form, Doc().EntSolid, 1e3, "turned hatch");
}

// With cb3 no TRACE, SOLID or 3DFACE, with cb4 no HATCH reaches the sheet,
// its blocks, the model or the model's blocks, on the paper sheet and on a
// layout alike. A 3DFACE is lines, the others solids.
TEST_F(PaperFills, SettingsLeaveFillsAndHatchesOut)
{
    const Poly square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    auto fill = [&](TDXFEntityInfoField& e, double x) {
        Fill(e, ekTrace, {T2DPoint{x, 0}, {x + 2, 0}, {x, 2}, {x + 2, 2}});
        Fill(e, ekSolid, {T2DPoint{x, 3}, {x + 2, 3}, {x, 5}, {x + 2, 5}});
        Fill(e, ek3DFace, {T2DPoint{x, 6}, {x + 2, 6}, {x + 2, 8}, {x, 8}});
        Poly h;
        for (const T2DPoint& p : square) h.push_back({p.x + x, p.y + 10});
        Hatch(e, h, true);
    };
    for (const bool layout : {false, true}) {
        for (int setting = 0; setting < 3; ++setting) {
            SCOPED_TRACE(::testing::Message() << (layout ? "layout" : "paper") << ", setting " << setting);
            Reset();
            int sheet = 0;
            if (layout) {
                sheet = Block(u"*Paper_Space0");
                TDXFLayoutField l;
                l.hnd = 0x50;
                DXFmodel->LayoutInfo.Layout.push_back(l);
                TDXFTableBlockRecField r;
                r.lhnd = 0x50;
                r.nam = u"*Paper_Space0";
                DXFmodel->TableInfo.BlockRec.push_back(r);
            }
            fill(Mem(sheet), 20);
            fill(Mem(Block(u"S")), 0);
            Insert(Mem(sheet), u"S", 30, 0);
            fill(ModelSpace(), -10);
            fill(Mem(Block(u"M")), 0);
            Insert(ModelSpace(), u"M", 10, 0);
            ViewPort(Mem(sheet), 0, 0, 100, 100, 0, 0, 100);
            Line(Mem(sheet), -200, -200, 200, 200);
            form.cb3 = setting == 1;
            form.cb4 = setting == 2;
            form.phatch = 0.5;
            if (layout) {
                form.Proc1c(0);
            } else {
                Run();
            }
            ASSERT_EQ(form.wvpn, 1);
            // Per pass: [sheet, viewport] x [fill, hatch].
            int seen[2][2] = {};
            for (const TEntJwwSolid& s : Doc().EntSolid) {
                const int v = ViewPortOfGroup(form, s.att.nGLayer) >= 0 ? 1 : 0;
                ++seen[v][s.att.sFlg != 0 ? 1 : 0];
            }
            for (int v = 0; v < 2; ++v) {
                EXPECT_EQ(seen[v][0] == 0, setting == 1) << "fills " << v;
                EXPECT_EQ(seen[v][1] == 0, setting == 2) << "hatches " << v;
            }
            // Besides the anchor and the border, the faces' edges: 2 x 4 on
            // the sheet and in the view.
            const std::size_t lines = Doc().EntLine.size();
            EXPECT_EQ(lines, setting == 1 ? 5u : 21u);
            if (setting == 0) {
                // Sheet: 2 x (trace + solid) whole.
                EXPECT_EQ(seen[0][0], 4);
            }
        }
    }
}

// Every handler leaves the model's work arrays and the clipping lists empty
// and the width mode as it was, on the sheet and in a viewport, given
// directly and through a block.
TEST_F(PaperFills, HandlersLeaveACleanState)
{
    TwoLineStyle(true);
    OneViewport(1);
    Block(u"B");
    Run();
    form.wdpoly = 2;
    TPaperPlace pl;
    pl.bt = -1;
    TDXFEntityInfoField e;
    LwPoly(e, {{0, 0, 0.5}, {10, 0}, {10, 10}}, false, 1);
    PLine(e, 0, {{0, 0}, {10, 0, 0}, {10, 10}});
    PLine(e, 64, {{10, 10, 192}, {20, 10, 192}, {20, 20, 192}, {0, 0, 128, 1, 2, 3}});
    MLine(e, {{0, 0}, {10, 0}, {10, 10}});
    Fill(e, ekSolid, {T2DPoint{0, 0}, {100, 0}, {0, 100}, {100, 100}});
    Fill(e, ek3DFace, {T2DPoint{0, 0}, {100, 0}, {0, 100}, {100, 100}});
    Fill(e, ekTrace, {T2DPoint{0, 0}, {100, 0}, {0, 100}, {100, 100}});
    Hatch(e, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true);
    Hatch(e, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, false, 5);
    for (const int k : {-1, 0}) {
        for (const bool b : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "k " << k << (b ? ", block" : ""));
            const std::size_t before = Doc().EntSolid.size() + Doc().EntLine.size() + Doc().EntEnko.size();
            auto clean = [&](const char* what) {
                EXPECT_TRUE(DXFmodel->wTxLine.empty()) << what;
                EXPECT_TRUE(DXFmodel->wTxArc.empty()) << what;
                EXPECT_TRUE(DXFmodel->wTxSld.empty()) << what;
                EXPECT_TRUE(DXFmodel->wBrd.empty()) << what;
                EXPECT_TRUE(ClipPoly.empty() && ClipResult.empty() && ClipTri.empty() && ClipSegs.empty()) << what;
                EXPECT_EQ(form.wdpoly, 2) << what;
            };
            for (const auto& x : e.eLPoly) {
                b ? form.Proc1b_AddLPolyB(x, -1, k, pl) : form.Proc1b_AddLPolyA(x, k);
                clean("lwpolyline");
            }
            for (const auto& x : e.ePLine) {
                b ? form.Proc1b_AddPLineB(x, -1, k, pl) : form.Proc1b_AddPLineA(x, k);
                clean("polyline");
            }
            for (const auto& x : e.eMLine) {
                b ? form.Proc1b_AddMLineB(x, -1, k, pl) : form.Proc1b_AddMLineA(x, k);
                clean("mline");
            }
            b ? form.Proc1b_AddSolidB(e.eSolid[0], -1, k, pl) : form.Proc1b_AddSolidA(e.eSolid[0], k);
            clean("solid");
            b ? form.Proc1b_Add3DFaceB(e.e3Face[0], -1, k, pl) : form.Proc1b_Add3DFaceA(e.e3Face[0], k);
            clean("3dface");
            b ? form.Proc1b_AddTraceB(e.eTrace[0], -1, k, pl) : form.Proc1b_AddTraceA(e.eTrace[0], k);
            clean("trace");
            for (const auto& x : e.eHatch) {
                b ? form.Proc1b_AddHatchB(x, -1, k, pl) : form.Proc1b_AddHatchA(x, k);
                clean("hatch");
            }
            EXPECT_GT(Doc().EntSolid.size() + Doc().EntLine.size() + Doc().EntEnko.size(), before + 10);
        }
    }
    ExpectSolidsInsideWindows(form, Doc().EntSolid, 1e3, "clean state");
}

}  // namespace
