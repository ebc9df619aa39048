// Broken and hostile polylines, fills and hatches on paper: numbers that
// are not finite never reach the drawing, a polyline of a million vertices
// costs linear time, and a hatch in a block inserted by a large array and
// seen through fifteen viewports is exploded only where its box meets a
// window, within the work budget.

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/tests/TempFolder.h"
#include "sub/tests/PaperTestSupport.h"
#include "platform/tests/CpuSeconds.h"

namespace fs = std::filesystem;

namespace {

using namespace papertest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class PaperHostile : public PaperFixture {
public:
    void Reset()
    {
        TearDown();
        SetUp();
    }
    // Every number the drawing holds is finite.
    void ExpectAllFinite()
    {
        for (const TEntJwwLine& l : Doc().EntLine) {
            for (double x : {l.start_x, l.start_y, l.end_x, l.end_y}) EXPECT_TRUE(std::isfinite(x));
        }
        for (const TEntJwwEnko& a : Doc().EntEnko) {
            for (double x : {a.start_x, a.start_y, a.dHankei, a.radKaishiKaku, a.radEnkoKaku, a.radKatamukiKaku}) {
                EXPECT_TRUE(std::isfinite(x));
            }
        }
        ExpectSolidsInsideWindows(form, Doc().EntSolid, 1e6, "hostile");
    }
};

TEST_F(PaperHostile, NumbersThatAreNotFiniteNeverReachTheDrawing)
{
    for (int wdpoly = 0; wdpoly < 4; ++wdpoly) {
        for (const bool viewport : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "wdpoly " << wdpoly << (viewport ? ", viewport" : ", sheet"));
            Reset();
            form.wdpoly = wdpoly;
            // The hatch of 1e300 fills strips to its work's end: a hundredth
            // of a hatch's share shows the same pieces finite in a
            // hundredth of the time.
            form.HatchWorkShare = LoadUnit::TDXFmodel::kHatchWorkShare / 100;
            // Inside a block with a scale that is not a number (made first:
            // a new block moves the sheet's list).
            LwPoly(Mem(Block(u"N")), {{0, 0, 1}, {10, 0}}, false, 1);
            TDXFEntityInfoField& e = viewport ? ModelSpace() : Sheet();
            if (viewport) {
                ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
            } else {
                Line(Sheet(), -100, -100, 100, 100);
            }
            LwPoly(e, {{0, 0, kNaN, kInf, kNaN}, {10, 0, kInf}, {kNaN, 5}, {20, 20, 1e300}, {20, 21}}, true, kNaN);
            LwPoly(e, {{0, 0, 0, 1e308, 1e308}, {1, 0}}, false);
            Fill(e, ekSolid, {T2DPoint{0, 0}, {kNaN, 0}, {1, 1}, {0, 1}});
            Fill(e, ek3DFace, {T2DPoint{0, 0}, {kInf, 0}, {1, 1}, {0, 1}});
            Fill(e, ekTrace, {T2DPoint{3, 3}, {3, 3}, {3, 3}, {3, 3}});
            Fill(e, ekSolid, {T2DPoint{0, 0}, {1, 1}, {2, 2}, {3, 3}});
            Hatch(e, {{0, 0}, {kInf, 0}, {10, 10}, {0, 10}}, true);
            Hatch(e, {{0, 0}, {kNaN, 0}, {10, 10}, {0, 10}}, false, 1);
            Hatch(e, {{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}}, true);
            Insert(e, u"N", 0, 0, kNaN, 1);
            Run();
            ExpectAllFinite();
            EXPECT_EQ(form.wdpoly, wdpoly);
            EXPECT_TRUE(DXFmodel->wTxLine.empty() && DXFmodel->wTxSld.empty() && DXFmodel->wTxArc.empty());
        }
    }
}

// Processor seconds of one paper drawing of a polyline of n vertices, seen
// through a window that shows a small part of it.
double PolylineSeconds(PaperHostile& t, int n)
{
    t.Reset();
    std::vector<LwVertex> vs;
    vs.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) vs.push_back({i * 0.01, (i % 2) * 0.01, i % 7 == 0 ? 0.3 : 0, 0, 0});
    LwPoly(t.ModelSpace(), vs, false, 0.002);
    ViewPort(t.Sheet(), 0, 0, 100, 100, 5, 0, 10);
    t.form.wdpoly = 3;
    const std::clock_t c0 = std::clock();
    t.Run();
    return static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
}

TEST_F(PaperHostile, LongPolylinesTakeLinearTime)
{
    const double small = PolylineSeconds(*this, 25'000);
    EXPECT_FALSE(Doc().EntSolid.empty());
    const double large = PolylineSeconds(*this, 100'000);
    EXPECT_FALSE(Doc().EntSolid.empty());
    // Four times the vertices: about four times the time, far from sixteen.
    EXPECT_LT(large, 8 * small + 0.5) << small << " s, then " << large << " s";
}

// A hatch of HatchMaxN strips in a block inserted as a 50 x 50 array,
// seen through 15 small windows: only the few uses that a window meets are
// exploded, with and without the boxes of the block uses, well within a
// budget that exploding every use would overrun many times.
TEST_F(PaperHostile, ArrayOfHatchesThroughFifteenViewports)
{
    TempFolder dir{"paper-hatches"};
    auto make = [this](bool wholeModel) {
        Reset();
        Hatch(Mem(Block(u"H")), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
        // 990 strips, the most a hatch may give being 1000.
        form.phatch = 10.0 / 990;
        form.HatchMaxN = 1000;
        Insert(ModelSpace(), u"H", 0, 0);
        ModelSpace().eInst.back().xn = 50;
        ModelSpace().eInst.back().yn = 50;
        ModelSpace().eInst.back().xd = 20;
        ModelSpace().eInst.back().yd = 20;
        for (int v = 0; v < 15; ++v) {
            // Each window shows 30 x 30 model units around a cell corner,
            // or the whole array.
            const double cx = (v % 5) * 120.0, cy = (v / 5) * 120.0;
            if (wholeModel) {
                ViewPort(Sheet(), cx, cy, 100, 100, 500, 500, 1100);
            } else {
                ViewPort(Sheet(), cx, cy, 100, 100, 100 + v * 50, 100 + v * 30, 30);
            }
        }
    };
    for (const bool prefilter : {true, false}) {
        SCOPED_TRACE(prefilter ? "with boxes" : "without boxes");
        make(false);
        form.ESCfile = dir / "escfile.dat";
        form.ProcFile = dir / "procfile.dat";
        form.PaperPrefilter = prefilter;
        form.PaperWorkBudget = 1'000'000;
        const double t0 = ThreadCpuSeconds();
        Run();
        EXPECT_LT(ThreadCpuSeconds() - t0, 120.0);
        EXPECT_FALSE(form.PaperWorkExhausted());
        // Each window shows a whole use and parts of its neighbours.
        EXPECT_GT(Doc().EntSolid.size(), 15u * 990);
        ExpectSolidsInsideWindows(form, Doc().EntSolid, 1e4, "array");
    }
    // Every use seen by every window: the budget stops the drawing soon.
    make(true);
    form.ESCfile = dir / "escfile.dat";
    form.ProcFile = dir / "procfile.dat";
    form.PaperWorkBudget = 1'000'000;
    const double t0 = ThreadCpuSeconds();
    EXPECT_FALSE(form.Proc1(dir / "all.jww", 1, -1));
    EXPECT_LT(ThreadCpuSeconds() - t0, 120.0);
    EXPECT_TRUE(form.PaperWorkExhausted());
    EXPECT_FALSE(fs::exists(dir / "all.jww"));
}

}  // namespace
