#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "dxfread/DxfModel.h"
#include "dxfread/tests/DxfEntityReadSupport.h"
#include "dxfread/tests/DxfExplodeSupport.h"
#include "platform/tests/CpuSeconds.h"

using LoadUnit::TDXFEntMultiLineField;
using LoadUnit::TDXFEntMVertexField;
using LoadUnit::TDXFMLineStyleEntityField;
using LoadUnit::TDXFMLineStyleField;
using LoadUnit::TDXFmodel;
using explodetest::AllItemsFinite;
using explodetest::Distance;
using explodetest::SolidArea;

namespace {

constexpr double kPi = std::numbers::pi;

using Params = std::vector<std::vector<double>>;  // per element

// An MLINE through pts whose elements have the same parameters at every
// vertex; each vertex's direction is that of its segment (the last one's
// that of the segment before) and its miter the left normal.
TDXFEntMultiLineField MLine(const std::vector<T2DPoint>& pts, const Params& params, int mf = 0,
                            const std::u16string& style = u"TWO") {
    TDXFEntMultiLineField r;
    r.st = style;
    r.sc = 1;
    r.mf = mf;
    r.en = static_cast<int>(params.size());
    r.vc = static_cast<int>(pts.size());
    const bool closed = (mf & 2) != 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        TDXFEntMVertexField v;
        v.pv = T3DPoint{pts[i].x, pts[i].y, 0};
        const std::size_t from = i + 1 < pts.size() || closed ? i : i - (i > 0 ? 1 : 0);
        const std::size_t to = (from + 1) % pts.size();
        double dx = pts[to].x - pts[from].x, dy = pts[to].y - pts[from].y;
        const double len = std::hypot(dx, dy);
        if (len > 0) {
            dx /= len;
            dy /= len;
        }
        v.pd = T3DPoint{dx, dy, 0};
        v.pc = T3DPoint{-dy, dx, 0};
        for (const auto& p : params) {
            LoadUnit::TDXFEntMEntityField e;
            e.e = p;
            v.e.push_back(e);
        }
        r.vp.push_back(v);
    }
    return r;
}

TDXFMLineStyleEntityField El(double ofs, int col, const std::u16string& lt = u"BYLAYER") {
    TDXFMLineStyleEntityField e;
    e.ofs = ofs;
    e.col = col;
    e.ltpnam = lt;
    return e;
}

void AddStyle(TDXFmodel& m, const std::u16string& name, int fl, const std::vector<TDXFMLineStyleEntityField>& els,
              int fillCol = 9) {
    TDXFMLineStyleField s;
    s.nam = name;
    s.fl = fl;
    s.col = fillCol;
    s.e = els;
    m.MLinesInfo.MLineStl.push_back(s);
}

// The two-element style of the examples: offsets +0.5 and -0.5.
void TwoStyle(TDXFmodel& m, int fl, int col0 = 256, int col1 = 256) {
    AddStyle(m, u"TWO", fl, {El(0.5, col0, u"DASHED"), El(-0.5, col1)});
}

const Params kTwo = {{0.5, 0}, {-0.5, 0}};

bool LineIs(const LoadUnit::TDXFMTextLineField& l, double x1, double y1, double x2, double y2) {
    const double t = 1e-9;
    return std::fabs(l.p1.x - x1) <= t && std::fabs(l.p1.y - y1) <= t && std::fabs(l.p2.x - x2) <= t &&
           std::fabs(l.p2.y - y2) <= t;
}

TEST(DxfMLineExplode, TwoElementsGiveTwoLinesAndTheirFill) {
    TDXFmodel m;
    TwoStyle(m, 0, 3, 4);
    const auto e = MLine({{0, 0}, {10, 0}}, kTwo);
    m.MLineExplode(e);
    ASSERT_EQ(m.wTxLine.size(), 2u);
    EXPECT_TRUE(LineIs(m.wTxLine[0], 0, 0.5, 10, 0.5));
    EXPECT_TRUE(LineIs(m.wTxLine[1], 0, -0.5, 10, -0.5));
    EXPECT_EQ(m.wTxLine[0].co, 3);
    EXPECT_EQ(m.wTxLine[0].lt, u"DASHED");
    EXPECT_EQ(m.wTxLine[1].co, 4);
    EXPECT_EQ(m.wTxLine[0].wd, 0);
    EXPECT_TRUE(m.wTxSld.empty());
    EXPECT_TRUE(m.wTxArc.empty());

    m.MLinesInfo.MLineStl[0].fl = 1;
    m.MLinesInfo.MLineStl[0].fcolf = true;
    m.MLinesInfo.MLineStl[0].fcol = 0xABCDEFu;
    m.MLineExplode(e);
    ASSERT_EQ(m.wTxSld.size(), 1u);
    const auto& q = m.wTxSld[0];
    EXPECT_EQ(q.tp, 1);
    EXPECT_EQ(q.co, 9);
    EXPECT_TRUE(q.fcolf);
    EXPECT_EQ(q.fcol, 0xABCDEFu);
    const double want[4][2] = {{0, 0.5}, {0, -0.5}, {10, -0.5}, {10, 0.5}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(q.pa[k].x, want[k][0], 1e-12);
        EXPECT_NEAR(q.pa[k].y, want[k][1], 1e-12);
    }
}

// A mitred MLINE as a drawing program writes it: inner vertices carry the
// unit bisector as miter and offsets stretched so that each element keeps
// its distance from both segments.
TDXFEntMultiLineField Mitred(const std::vector<T2DPoint>& pts, const std::vector<double>& ofs) {
    auto r = MLine(pts, Params(ofs.size()));
    const auto plain = r.vp;  // each vertex's miter is still its segment's left normal
    for (std::size_t i = 0; i < pts.size(); ++i) {
        auto& v = r.vp[i];
        double stretch = 1;
        if (i > 0 && i + 1 < pts.size()) {
            const auto& n0 = plain[i - 1].pc;
            const double bx = n0.x + plain[i].pc.x, by = n0.y + plain[i].pc.y;
            const double len = std::hypot(bx, by);
            v.pc = T3DPoint{bx / len, by / len, 0};
            stretch = 1 / (v.pc.x * n0.x + v.pc.y * n0.y);  // 1 / cos of half the turn
        }
        for (std::size_t j = 0; j < ofs.size(); ++j) v.e[j].e = {ofs[j] * stretch, 0};
    }
    return r;
}

TEST(DxfMLineExplode, FillAreasAreBandLengthTimesWidth) {
    const std::vector<T2DPoint> pts = {{0, 0}, {3, 4}, {3, 10}, {-5, 10}, {-2, 3}};
    // A band about the centre line spans each segment's length; one off
    // the centre spans the length of its own middle line.
    for (const double mid : {0.0, 0.2}) {
        SCOPED_TRACE(mid);
        TDXFmodel m;
        AddStyle(m, u"TWO", 1, {El(mid + 0.6, 1), El(mid - 0.6, 1)});
        const auto e = Mitred(pts, {mid + 0.6, mid - 0.6});
        m.MLineExplode(e);
        ASSERT_EQ(m.wTxSld.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // The band's middle at each end.
            const auto middle = [&](int k, double& x, double& y) {
                const auto& v = e.vp[k];
                const double o = (v.e[0].e[0] + v.e[1].e[0]) / 2;
                x = v.pv.x + o * v.pc.x;
                y = v.pv.y + o * v.pc.y;
            };
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            middle(i, x0, y0);
            middle(i + 1, x1, y1);
            EXPECT_NEAR(SolidArea(m.wTxSld[i]), Distance(x0, y0, x1, y1) * 1.2, 1e-9) << i;
            if (mid == 0) {
                EXPECT_NEAR(SolidArea(m.wTxSld[i]), Distance(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y) * 1.2,
                            1e-9);
            }
        }
    }
}

TEST(DxfMLineExplode, OuterArcCapsAreCentredOnTheMidpoint) {
    TDXFmodel m;
    TwoStyle(m, 64 | 1024);
    m.MLineExplode(MLine({{0, 0}, {10, 0}}, kTwo));
    ASSERT_EQ(m.wTxArc.size(), 2u);
    const auto& s = m.wTxArc[0];
    EXPECT_NEAR(s.pt.x, 0, 1e-12);
    EXPECT_NEAR(s.pt.y, 0, 1e-12);
    EXPECT_NEAR(s.ra, 0.5, 1e-12);
    EXPECT_NEAR(s.sa, 90, 1e-9);
    EXPECT_NEAR(s.da, 180, 1e-12);
    const auto& t = m.wTxArc[1];
    EXPECT_NEAR(t.pt.x, 10, 1e-12);
    EXPECT_NEAR(t.sa, 90, 1e-9);
    EXPECT_NEAR(t.da, -180, 1e-12);
    EXPECT_EQ(s.lt, u"BYLAYER");  // the entity's own line type

    // Different colours: two quarter arcs meeting on the axis at each end.
    TDXFmodel d;
    TwoStyle(d, 64 | 1024, 1, 2);
    d.MLineExplode(MLine({{0, 0}, {10, 0}}, kTwo));
    ASSERT_EQ(d.wTxArc.size(), 4u);
    const double want[4][4] = {{0, 90, 90, 1}, {0, 270, -90, 2}, {10, 90, -90, 1}, {10, 270, 90, 2}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(d.wTxArc[k].pt.x, want[k][0], 1e-12);
        EXPECT_NEAR(d.wTxArc[k].sa, want[k][1], 1e-9);
        EXPECT_NEAR(d.wTxArc[k].da, want[k][2], 1e-12);
        EXPECT_EQ(d.wTxArc[k].co, want[k][3]);
    }
}

// A tilted, off-centre band: the cap arcs' centres are M = (A + B) / 2 and
// their radius |A - M|, the fill's triangles lie on that circle.
TEST(DxfMLineExplode, TiltedCapsAndTheirFill) {
    TDXFmodel m;
    AddStyle(m, u"TWO", 1 | 64 | 1024, {El(1.5, 5), El(-0.25, 5)});
    const auto e = MLine({{1, 1}, {4, 5}}, {{1.5, 0}, {-0.25, 0}});
    m.MLineExplode(e);
    ASSERT_EQ(m.wTxArc.size(), 2u);
    ASSERT_EQ(m.wTxSld.size(), 1u + 36 + 36);
    const double ux = 0.6, uy = 0.8;  // direction; the miter is (-0.8, 0.6)
    for (int end = 0; end < 2; ++end) {
        const double vx = end == 0 ? 1 : 4, vy = end == 0 ? 1 : 5;
        const double mx = vx + 0.625 * -uy, my = vy + 0.625 * ux;
        const auto& a = m.wTxArc[end];
        EXPECT_NEAR(a.pt.x, mx, 1e-12);
        EXPECT_NEAR(a.pt.y, my, 1e-12);
        EXPECT_NEAR(a.ra, 0.875, 1e-12);
        // The arc starts at A, the +1.5 element.
        EXPECT_NEAR(mx + a.ra * std::cos(a.sa * kPi / 180), vx + 1.5 * -uy, 1e-9);
        EXPECT_NEAR(my + a.ra * std::sin(a.sa * kPi / 180), vy + 1.5 * ux, 1e-9);
        double area = 0;
        for (int k = 0; k < 36; ++k) {
            const auto& t = m.wTxSld[1 + 36 * end + k];
            EXPECT_EQ(t.tp, 0);
            EXPECT_NEAR(t.pa[0].x, mx, 1e-12);
            for (int c = 1; c < 4; ++c) EXPECT_NEAR(Distance(mx, my, t.pa[c].x, t.pa[c].y), 0.875, 1e-9);
            // Behind the start, ahead of the end.
            const double along = (t.pa[1].x + t.pa[2].x) / 2 * ux + (t.pa[1].y + t.pa[2].y) / 2 * uy -
                                 (mx * ux + my * uy);
            EXPECT_LE(end == 0 ? along : -along, 1e-9);
            area += SolidArea(t);
        }
        EXPECT_NEAR(area, 18 * 0.875 * 0.875 * std::sin(5 * kPi / 180), 1e-9);
    }
}

TEST(DxfMLineExplode, BreakParametersLeaveGaps) {
    TDXFmodel m;
    TwoStyle(m, 0);
    m.MLineExplode(MLine({{0, 0}, {10, 0}}, {{0.5, 0, 2, 5}, {-0.5}}));
    ASSERT_EQ(m.wTxLine.size(), 2u);  // the single-parameter element draws nothing
    EXPECT_TRUE(LineIs(m.wTxLine[0], 0, 0.5, 2, 0.5));
    EXPECT_TRUE(LineIs(m.wTxLine[1], 5, 0.5, 10, 0.5));
}

TEST(DxfMLineExplode, ClosedGetsItsLastSegmentMitersAndNoCaps) {
    TDXFmodel m;
    TwoStyle(m, 2 | 16 | 64 | 256 | 1024);
    const auto e = MLine({{0, 0}, {10, 0}, {10, 10}}, kTwo, 2);
    m.MLineExplode(e);
    EXPECT_TRUE(m.wTxArc.empty());
    // 3 segments x 2 elements, and a miter line at each of the 3 vertices.
    ASSERT_EQ(m.wTxLine.size(), 9u);
    const auto& back = m.wTxLine[4];
    EXPECT_NEAR(back.p1.x, e.vp[2].pv.x + 0.5 * e.vp[2].pc.x, 1e-12);
    EXPECT_NEAR(back.p2.x, 0.5 * e.vp[0].pc.x, 1e-12);
    EXPECT_NEAR(back.p2.y, 0.5 * e.vp[0].pc.y, 1e-12);
    for (int i = 0; i < 3; ++i) {
        const auto& l = m.wTxLine[6 + i];
        EXPECT_NEAR(Distance(l.p1.x, l.p1.y, l.p2.x, l.p2.y), 1, 1e-12);
    }
    // Open, the miters are at inner vertices only.
    m.MLinesInfo.MLineStl[0].fl = 2;
    m.MLineExplode(MLine({{0, 0}, {10, 0}, {10, 10}, {20, 10}}, kTwo));
    EXPECT_EQ(m.wTxLine.size(), 3u * 2 + 2);
}

TEST(DxfMLineExplode, SquareCapsAndMitersSplitAtTheMidpointByColour) {
    TDXFmodel m;
    TwoStyle(m, 2 | 16 | 256, 1, 2);
    m.MLineExplode(MLine({{0, 0}, {10, 0}, {10, 10}}, kTwo));
    // 4 element lines, then the miter A -> M, M -> B, start A -> M, B -> M,
    // end A -> M, B -> M.
    ASSERT_EQ(m.wTxLine.size(), 10u);
    const auto& miter = m.wTxLine[4];
    EXPECT_EQ(miter.co, 1);
    EXPECT_EQ(m.wTxLine[5].co, 2);
    EXPECT_NEAR(m.wTxLine[5].p1.x, 10, 1e-12);  // from M
    EXPECT_NEAR(m.wTxLine[5].p1.y, 0, 1e-12);
    EXPECT_TRUE(LineIs(m.wTxLine[6], 0, 0.5, 0, 0));
    EXPECT_TRUE(LineIs(m.wTxLine[7], 0, -0.5, 0, 0));
    EXPECT_EQ(m.wTxLine[7].co, 2);
    EXPECT_EQ(m.wTxLine[7].lt, u"BYLAYER");
    // Flags 4 and 8 in the entity drop the caps.
    m.MLineExplode(MLine({{0, 0}, {10, 0}, {10, 10}}, kTwo, 4 | 8));
    EXPECT_EQ(m.wTxLine.size(), 6u);
}

TEST(DxfMLineExplode, InnerArcsJoinTheInnerPairs) {
    // Offsets in falling and in rising order: the inner arc turns through
    // the back of the start either way.
    for (const bool rising : {false, true}) {
        SCOPED_TRACE(rising);
        TDXFmodel m;
        std::vector<double> ofs = {1.5, 0.5, -0.5, -1.5};
        if (rising) ofs = {-1.5, -0.5, 0.5, 1.5};
        std::vector<TDXFMLineStyleEntityField> els;
        Params params;
        for (const double o : ofs) {
            els.push_back(El(o, 7));
            params.push_back({o, 0});
        }
        AddStyle(m, u"TWO", 1 | 32 | 512, els);
        m.MLineExplode(MLine({{0, 0}, {10, 0}}, params));
        ASSERT_EQ(m.wTxArc.size(), 2u);
        const auto& s = m.wTxArc[0];
        EXPECT_NEAR(s.pt.x, 0, 1e-12);
        EXPECT_NEAR(s.ra, 0.5, 1e-12);
        // Mid-sweep lies behind the start.
        const double mid = (s.sa + s.da / 2) * kPi / 180;
        EXPECT_NEAR(std::cos(mid), -1, 1e-9);
        EXPECT_NEAR(std::fabs(s.da), 180, 1e-12);
        const auto& t = m.wTxArc[1];
        EXPECT_NEAR(t.pt.x, 10, 1e-12);
        EXPECT_NEAR(std::cos((t.sa + t.da / 2) * kPi / 180), 1, 1e-9);
        // One fill band, and 36 triangles of the inner pair's half disc at
        // each end.
        ASSERT_EQ(m.wTxSld.size(), 1u + 72);
        for (int k = 1; k < 73; ++k) {
            const auto& tr = m.wTxSld[k];
            const double cx = k <= 36 ? 0 : 10;
            EXPECT_NEAR(Distance(cx, 0, tr.pa[1].x, tr.pa[1].y), 0.5, 1e-9);
            const double side = (tr.pa[1].x + tr.pa[2].x) / 2 - cx;
            EXPECT_LE(k <= 36 ? side : -side, 1e-9);
        }
    }
}

// Outer elements of different colours: each inner pair's cap is two quarter
// arcs in the pair's own colours, meeting behind the start and ahead of the
// end.
TEST(DxfMLineExplode, InnerArcsSplitByColour) {
    TDXFmodel m;
    AddStyle(m, u"TWO", 32 | 512, {El(1.5, 1), El(0.5, 2), El(-0.5, 3), El(-1.5, 4)});
    m.MLineExplode(MLine({{0, 0}, {10, 0}}, {{1.5, 0}, {0.5, 0}, {-0.5, 0}, {-1.5, 0}}));
    ASSERT_EQ(m.wTxArc.size(), 4u);
    const double want[4][5] = {
        // centre x, start, sweep, colour, where the sweep ends
        {0, 90, 90, 2, 180}, {0, 270, -90, 3, 180}, {10, 90, -90, 2, 0}, {10, 270, 90, 3, 360}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const auto& a = m.wTxArc[k];
        EXPECT_NEAR(a.pt.x, want[k][0], 1e-12);
        EXPECT_NEAR(a.pt.y, 0, 1e-12);
        EXPECT_NEAR(a.ra, 0.5, 1e-12);
        EXPECT_NEAR(a.sa, want[k][1], 1e-9);
        EXPECT_NEAR(a.da, want[k][2], 1e-12);
        EXPECT_NEAR(a.sa + a.da, want[k][4], 1e-9);
        EXPECT_EQ(a.co, want[k][3]);
    }
    EXPECT_TRUE(m.wTxSld.empty());
}

TEST(DxfMLineExplode, ScaleZeroDrawsElementZeroOnly) {
    TDXFmodel m;
    TwoStyle(m, 1 | 2 | 16 | 64 | 256 | 1024);
    auto e = MLine({{0, 0}, {10, 0}, {10, 5}}, kTwo);
    e.sc = 0;
    m.MLineExplode(e);
    EXPECT_TRUE(m.wTxSld.empty());
    EXPECT_TRUE(m.wTxArc.empty());
    ASSERT_EQ(m.wTxLine.size(), 2u);
    EXPECT_NEAR(m.wTxLine[0].p1.y, 0.5, 1e-12);
    EXPECT_NEAR(m.wTxLine[1].p1.x, 10 - 0.5, 1e-12);
}

TEST(DxfMLineExplode, MissingStyleDrawsByLayerLinesOnly) {
    TDXFmodel m;
    TwoStyle(m, 1 | 2 | 16 | 64 | 256 | 1024, 3, 3);
    m.MLineExplode(MLine({{0, 0}, {10, 0}, {10, 5}}, kTwo, 0, u"ELSEWHERE"));
    EXPECT_TRUE(m.wTxSld.empty());
    EXPECT_TRUE(m.wTxArc.empty());
    ASSERT_EQ(m.wTxLine.size(), 4u);
    for (const auto& l : m.wTxLine) {
        EXPECT_EQ(l.co, 256);
        EXPECT_FALSE(l.fcolf);
        EXPECT_EQ(l.fcol, 0u);
        EXPECT_EQ(l.lt, u"ByLayer");
    }
}

TEST(DxfMLineExplode, ElementsBeyondTheStyleDrawByLayer) {
    TDXFmodel m;
    // The style's outer pair is 0 and 1; the entity's third element, the
    // widest, has no style entry and takes no part in fill or caps.
    TwoStyle(m, 1 | 64 | 1024, 3, 3);
    m.MLineExplode(MLine({{0, 0}, {10, 0}}, {{0.5, 0}, {-0.5, 0}, {4, 0}}));
    ASSERT_EQ(m.wTxLine.size(), 3u);
    EXPECT_EQ(m.wTxLine[0].co, 3);
    EXPECT_EQ(m.wTxLine[2].co, 256);
    EXPECT_EQ(m.wTxLine[2].lt, u"ByLayer");
    EXPECT_NEAR(m.wTxLine[2].p1.y, 4, 1e-12);
    ASSERT_EQ(m.wTxArc.size(), 2u);
    EXPECT_NEAR(m.wTxArc[0].ra, 0.5, 1e-12);
    EXPECT_NEAR(explodetest::TotalSolidArea(m), 10 + 2 * 18 * 0.25 * std::sin(5 * kPi / 180), 1e-9);

    // A style with one element: no outer pair, lines only.
    TDXFmodel one;
    AddStyle(one, u"TWO", 1 | 2 | 16 | 64 | 256 | 1024, {El(0.5, 1)});
    one.MLineExplode(MLine({{0, 0}, {10, 0}, {10, 5}}, kTwo));
    EXPECT_TRUE(one.wTxSld.empty());
    EXPECT_TRUE(one.wTxArc.empty());
    EXPECT_EQ(one.wTxLine.size(), 4u);
}

// Records that claim more than they hold, as a broken file leaves them.
TEST(DxfMLineExplode, HostileRecords) {
    const int all = 1 | 2 | 16 | 32 | 64 | 256 | 512 | 1024;
    struct Case {
        const char* name;
        void (*spoil)(TDXFEntMultiLineField&);
        std::size_t lines, arcs, solids;
    };
    const Case cases[] = {
        // Valid: 2 segments x 2 elements, 1 miter, 1 square line per end.
        {"valid", [](TDXFEntMultiLineField&) {}, 4 + 1 + 2, 2, 2 + 72},
        {"vertex 1 lacks element 1",
         [](TDXFEntMultiLineField& e) { e.vp[1].e.resize(1); },
         2 + 0 + 2, 2, 0 + 72},
        {"vertex 2 lacks its elements",
         [](TDXFEntMultiLineField& e) { e.vp[2].e.clear(); },
         2 + 1 + 1, 1, 1 + 36},
        {"element 0 without parameters at vertex 0",
         [](TDXFEntMultiLineField& e) { e.vp[0].e[0].e.clear(); },
         3 + 1 + 1, 1, 1 + 36},
        {"more vertices counted than held", [](TDXFEntMultiLineField& e) { e.vc = 1000; }, 4 + 1 + 2, 2, 2 + 72},
        {"fewer vertices counted than held", [](TDXFEntMultiLineField& e) { e.vc = 2; }, 2 + 0 + 2, 2, 1 + 72},
        {"negative counts", [](TDXFEntMultiLineField& e) { e.vc = -1; e.en = -4; }, 0, 0, 0},
        {"more elements counted than held", [](TDXFEntMultiLineField& e) { e.en = 50; }, 4 + 1 + 2, 2, 2 + 72},
        // The band closes to a point at the start: no arc and no disc there.
        {"no width at the start cap",
         [](TDXFEntMultiLineField& e) {
             e.vp[0].e[0].e[0] = 0;
             e.vp[0].e[1].e[0] = 0;
         },
         4 + 1 + 1, 1, 2 + 36},
        {"scale 0", [](TDXFEntMultiLineField& e) { e.sc = 0; }, 2, 0, 0},
        {"no style", [](TDXFEntMultiLineField& e) { e.st = u"NONE"; }, 4, 0, 0},
        {"one vertex", [](TDXFEntMultiLineField& e) { e.vc = 1; }, 0 + 0 + 2, 2, 72},
        {"no vertex", [](TDXFEntMultiLineField& e) { e.vp.clear(); }, 0, 0, 0},
        {"zero directions",
         [](TDXFEntMultiLineField& e) {
             for (auto& v : e.vp) v.pd = v.pc = T3DPoint{};
         },
         4, 0, 2},  // the element lines run along the vertices; the caps have no width
        {"huge and not finite numbers",
         [](TDXFEntMultiLineField& e) {
             e.vp[0].pv.x = 1e308;
             e.vp[1].pc.y = std::numeric_limits<double>::quiet_NaN();
             e.vp[2].e[0].e[0] = std::numeric_limits<double>::infinity();
             e.vp[2].pd.x = -1e308;
         },
         SIZE_MAX, SIZE_MAX, SIZE_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDXFmodel m;
        TwoStyle(m, all);
        auto e = MLine({{0, 0}, {10, 0}, {10, 10}}, kTwo);
        c.spoil(e);
        m.MLineExplode(e);
        EXPECT_TRUE(AllItemsFinite(m));
        if (c.lines != SIZE_MAX) {
            EXPECT_EQ(m.wTxLine.size(), c.lines);
            EXPECT_EQ(m.wTxArc.size(), c.arcs);
            EXPECT_EQ(m.wTxSld.size(), c.solids);
        }
    }
}

// An element count far beyond the elements the vertices hold costs no
// time: the pass over the elements stops at the ones that arrived (it once
// took over a minute here).
TEST(DxfMLineExplode, ElementCountAtTheIntegerLimitIsAnsweredAtOnce) {
    TDXFmodel m;
    TwoStyle(m, 1 | 2 | 16 | 32 | 64 | 256 | 512 | 1024);
    auto e = MLine({{0, 0}, {10, 0}, {10, 10}}, kTwo);
    e.en = std::numeric_limits<int>::max();
    const double start = ThreadCpuSeconds();
    m.MLineExplode(e);
    const double took = ThreadCpuSeconds() - start;
    EXPECT_LT(took, 5.0);
    EXPECT_EQ(m.wTxLine.size(), 4u + 1 + 2);
    EXPECT_EQ(m.wTxArc.size(), 2u);
    EXPECT_EQ(m.wTxSld.size(), 2u + 72);
}

// A false parameter count (group 74) keeps only the parameters that came:
// no zero break distances drawing back over the element.
TEST(DxfMLineExplode, ReaderKeepsOnlyTheParametersThatArrived) {
    enttest::Feed f;
    f.Read({{0, u"MLINE"}, {2, u"TWO"}, {40, u"1"}, {72, u"2"}, {73, u"2"},
            {11, u"0"}, {21, u"0"}, {12, u"1"}, {13, u"0"}, {23, u"1"},
            {74, u"6"}, {41, u"0.5"}, {41, u"0"}, {41, u"4"}, {75, u"0"},
            {74, u"2"}, {41, u"-0.5"}, {41, u"0"}, {75, u"0"},
            {11, u"10"}, {21, u"0"}, {12, u"1"}, {13, u"0"}, {23, u"1"},
            {74, u"2"}, {41, u"0.5"}, {41, u"0"}, {75, u"0"},
            {74, u"9"}, {41, u"-0.5"}, {75, u"0"}});
    const auto& e = f.e.eMLine.at(0);
    ASSERT_EQ(e.vp.size(), 2u);
    EXPECT_EQ(e.vp[0].e[0].e, (std::vector<double>{0.5, 0, 4}));
    EXPECT_EQ(e.vp[1].e[1].e, (std::vector<double>{-0.5}));
    TDXFmodel m;
    TwoStyle(m, 0);
    m.MLineExplode(e);
    ASSERT_EQ(m.wTxLine.size(), 2u);
    EXPECT_TRUE(LineIs(m.wTxLine[0], 0, 0.5, 4, 0.5));
    EXPECT_TRUE(LineIs(m.wTxLine[1], 0, -0.5, 10, -0.5));
}

}  // namespace
