/*
 * Checks how a polyline is taken apart into lines, arcs and filled solids. Vertices are first
 * copied into one common list and given default widths; PolylineExplode then walks the segments
 * and fills wTxLine, wTxArc and wTxSld, which it empties at the start of a call. Modes 0 to 2
 * yield centre lines and arcs, while mode 3 yields the outline of the width as solids, or lines
 * where there is no width. The expected values come from plain geometry such as areas and
 * distances from a centre, and the last tests feed in degenerate, huge and non-finite input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "dxfread/DxfModel.h"
#include "dxfread/tests/DxfExplodeSupport.h"

using LoadUnit::TDXFEntLVertexField;
using LoadUnit::TDXFEntVertexField;
using LoadUnit::TDXFmodel;
using LoadUnit::TDXFSolidField;
using explodetest::AllItemsFinite;
using explodetest::Distance;
using explodetest::SolidArea;
using explodetest::TotalSolidArea;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Width and bulge belong to the segment that leaves the vertex. The bulge is the tangent of a
// quarter of the arc's angle: 0 is straight, 1 a half circle turning counter-clockwise, and a
// negative value turns clockwise.
TDXFEntLVertexField V(double x, double y, double ws = 0, double we = 0, double ta = 0) {
    TDXFEntLVertexField v;
    v.pv = T2DPoint{x, y};
    v.ws = ws;
    v.we = we;
    v.ta = ta;
    return v;
}

using Verts = std::vector<TDXFEntLVertexField>;

// The last vertex gets the width too, so a closed list has a closing segment as wide as the
// others.
Verts Constant(const std::vector<T2DPoint>& pts, double w) {
    Verts v;
    for (const auto& p : pts) v.push_back(V(p.x, p.y, w, w));
    return v;
}

// Passes the true length as the count. Tests that need a false count call PolylineExplode
// directly.
void Explode(TDXFmodel& m, bool closed, int mode, const Verts& v) {
    m.PolylineExplode(closed, mode, static_cast<int>(v.size()), v);
}

// Compares by coordinate. A NaN makes the comparison false, so it can never pass as near.
bool Near(const T2DPoint& p, double x, double y, double tol = 1e-9) {
    return std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol;
}

// ---- vertex copies ----

TEST(DxfPolylineExplode, PolylineCopySkipsFramePointsAndFaceRecords) {
    std::vector<TDXFEntVertexField> pv(6);
    for (int i = 0; i < 6; ++i) {
        // The values of a vertex all follow from its index, so a copied vertex shows which one it
        // came from and whether its fields stayed together.
        pv[i].pv = T3DPoint{double(i), double(10 * i), 7};
        pv[i].ws = i;
        pv[i].we = i + 0.5;
        pv[i].ta = i / 10.0;
    }
    pv[1].vf = 16;        // spline frame point
    pv[2].vf = 128 + 64;  // a polyface mesh's position vertex
    pv[3].vf = 128;       // a face record: no position of its own
    pv[4].vf = 8;         // spline fit point: on the curve
    int n = -1;
    // The list starts with a stale entry and n with -1, so the copy has to replace both rather
    // than add to them.
    Verts lv(1);
    TDXFmodel::PolylineToLWPolyline(6, pv, n, lv);
    ASSERT_EQ(n, 4);
    ASSERT_EQ(lv.size(), 4u);
    // Vertices 1 and 3 drop out. Vertex 2 also carries the 128 of a face record, but together with
    // 64 it stays.
    const double kept[] = {0, 2, 4, 5};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lv[k].pv.x, kept[k]);
        EXPECT_EQ(lv[k].pv.y, 10 * kept[k]);
        EXPECT_EQ(lv[k].ws, kept[k]);
        EXPECT_EQ(lv[k].we, kept[k] + 0.5);
        EXPECT_EQ(lv[k].ta, kept[k] / 10);
    }
    // A count beyond the list reads only what the list holds; a negative
    // one reads nothing.
    TDXFmodel::PolylineToLWPolyline(1000, pv, n, lv);
    EXPECT_EQ(n, 4);
    TDXFmodel::PolylineToLWPolyline(-3, pv, n, lv);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(lv.empty());
}

TEST(DxfPolylineExplode, LightweightCopyTakesOnlyTheVerticesCounted) {
    const Verts vp = {V(1, 2, 3, 4, 0.5), V(5, 6), V(0, 0), V(0, 0)};  // two arrived, two padding
    int n = -1;
    Verts lv;
    TDXFmodel::LWPolylineToLWPolyline(2, vp, n, lv);
    ASSERT_EQ(n, 2);
    ASSERT_EQ(lv.size(), 2u);
    EXPECT_EQ(lv[0].pv.y, 2);
    EXPECT_EQ(lv[0].we, 4);
    EXPECT_EQ(lv[0].ta, 0.5);
    EXPECT_EQ(lv[1].pv.x, 5);
    // The count is cut to the length of the list, so 99 gives 4, and the padding vertices now
    // count as well.
    TDXFmodel::LWPolylineToLWPolyline(99, vp, n, lv);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(lv.size(), 4u);
}

TEST(DxfPolylineExplode, DefaultWidthsFillOnlyMissingWidths) {
    Verts v = {V(0, 0, 0, 0), V(1, 0, 2, 1e-13), V(2, 0, -3, 4), V(3, 0, 0, 0)};
    // A width counts as missing when its magnitude is next to nothing. So 1e-13 is replaced, while
    // -3 is kept although it is negative.
    TDXFmodel::SetDefaultWidth_LWPolyline(0.5, 1e-13, 3, v);
    EXPECT_EQ(v[0].ws, 0.5);
    EXPECT_EQ(v[0].we, 0);  // the default itself counted as none
    EXPECT_EQ(v[1].ws, 2);
    EXPECT_EQ(v[1].we, 0);
    EXPECT_EQ(v[2].ws, -3);
    EXPECT_EQ(v[2].we, 4);
    EXPECT_EQ(v[3].ws, 0);  // beyond the count
    TDXFmodel::SetDefaultWidth_LWPolyline(1, 1, 50, v);  // a count beyond the list
    EXPECT_EQ(v[3].ws, 1);
}

// ---- centre-line modes ----

TEST(DxfPolylineExplode, CentreLineWidthCodes) {
    struct Case {
        int mode;
        double w;
        int code;
    };
    // The code is the width times 10000, rounded and capped at 5000000: 2.5 gives 25000, and 800
    // would give 8000000 but is cut to the cap. Negative widths and NaN give 0, infinity gives the
    // cap, and modes 0 and -1 ignore the width.
    const Case cases[] = {
        {1, 0.00005, 0}, {1, 2.5, 25000}, {1, 800, 5000000}, {2, 2.5, 25000},  {0, 2.5, 0},
        {-1, 2.5, 0},    {1, 0.0001, 1},  {1, -3, 0},        {1, kNaN, 0},     {1, kInf, 5000000},
        {1, 500, 5000000},
        // ties round to even
        {1, 0.00025, 2}, {1, 0.00035, 4}, {1, 0.03125, 312},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.w);
        TDXFmodel m;
        // The first segment ends with width 99, which must not show: the start width alone sets
        // the code. The last segment has the same start width and a bulge, so the arc is tested
        // along with the line.
        Explode(m, false, c.mode, {V(0, 0, c.w, 99), V(1, 0), V(2, 1, c.w, 0, 0.5), V(3, 3)});
        ASSERT_EQ(m.wTxLine.size(), 2u);
        ASSERT_EQ(m.wTxArc.size(), 1u);
        EXPECT_EQ(m.wTxLine[0].wd, c.code);
        EXPECT_EQ(m.wTxArc[0].wd, c.code);
    }
}

TEST(DxfPolylineExplode, CentreLinesAndArcsInSegmentOrder) {
    TDXFmodel m;
    m.wTxSld.resize(3);  // a previous call's items go
    // The segments are a line, a half circle, a line and, when closed, a half circle back from (4,
    // 3) to (0, 0). Lines and arcs go to separate lists, and each list keeps the order of the
    // segments.
    const Verts v = {V(0, 0), V(2, 0, 0, 0, 1), V(4, 0), V(4, 3, 0, 0, -1)};
    Explode(m, true, 0, v);
    EXPECT_TRUE(m.wTxSld.empty());
    ASSERT_EQ(m.wTxLine.size(), 2u);
    ASSERT_EQ(m.wTxArc.size(), 2u);
    EXPECT_TRUE(Near({m.wTxLine[0].p1.x, m.wTxLine[0].p1.y}, 0, 0));
    EXPECT_TRUE(Near({m.wTxLine[0].p2.x, m.wTxLine[0].p2.y}, 2, 0));
    EXPECT_EQ(m.wTxLine[0].co, 0);
    EXPECT_EQ(m.wTxLine[0].lt, u"");
    EXPECT_FALSE(m.wTxLine[0].fcolf);
    EXPECT_TRUE(Near({m.wTxLine[1].p1.x, m.wTxLine[1].p1.y}, 4, 0));
    EXPECT_TRUE(Near({m.wTxLine[1].p2.x, m.wTxLine[1].p2.y}, 4, 3));
    // The closing segment takes the last vertex's bulge.
    EXPECT_NEAR(m.wTxArc[0].pt.x, 3, 1e-12);
    EXPECT_NEAR(m.wTxArc[0].da, 180, 1e-9);
    EXPECT_NEAR(m.wTxArc[1].pt.x, 2, 1e-12);
    EXPECT_NEAR(m.wTxArc[1].pt.y, 1.5, 1e-12);
    // The closing chord from (4, 3) to (0, 0) is 5 long. With bulge -1 it is a diameter, so the
    // radius is 2.5 about the midpoint (2, 1.5), and the sweep is negative.
    EXPECT_NEAR(m.wTxArc[1].ra, 2.5, 1e-12);
    EXPECT_NEAR(m.wTxArc[1].da, -180, 1e-9);
    // Open: no closing segment.
    Explode(m, false, 0, v);
    EXPECT_EQ(m.wTxLine.size(), 2u);
    EXPECT_EQ(m.wTxArc.size(), 1u);
}

// ---- outline mode ----

TEST(DxfPolylineExplode, OutlineOfOneSegmentByItsWidths) {
    TDXFmodel m;
    Explode(m, false, 3, {V(0, 0, 1, 1), V(4, 0)});
    ASSERT_EQ(m.wTxSld.size(), 1u);
    // The corners run start left, start right, end right, end left, seen along the segment. Going
    // along x with width 1, left is y = 0.5. The join checks further down rely on this order.
    const TDXFSolidField& q = m.wTxSld[0];
    EXPECT_EQ(q.tp, 1);
    EXPECT_TRUE(Near(q.pa[0], 0, 0.5));
    EXPECT_TRUE(Near(q.pa[1], 0, -0.5));
    EXPECT_TRUE(Near(q.pa[2], 4, -0.5));
    EXPECT_TRUE(Near(q.pa[3], 4, 0.5));
    EXPECT_EQ(q.co, 0);
    EXPECT_EQ(q.wd, 0);

    Explode(m, false, 3, {V(0, 0, 1, 0), V(4, 0)});
    ASSERT_EQ(m.wTxSld.size(), 1u);
    // With no width at the end both end corners fall on (4, 0). The item becomes a triangle, tp 0,
    // and pa[3] merely repeats the last corner.
    const TDXFSolidField& t = m.wTxSld[0];
    EXPECT_EQ(t.tp, 0);
    EXPECT_TRUE(Near(t.pa[0], 0, 0.5));
    EXPECT_TRUE(Near(t.pa[1], 0, -0.5));
    EXPECT_TRUE(Near(t.pa[2], 4, 0));
    EXPECT_TRUE(Near(t.pa[3], 4, 0));

    Explode(m, false, 3, {V(0, 0, 0, 1), V(4, 0)});  // a point at the start
    ASSERT_EQ(m.wTxSld.size(), 1u);
    // Here the two start corners coincide. The list closes up so that the three distinct corners
    // come first: the start point, then end right and end left.
    EXPECT_EQ(m.wTxSld[0].tp, 0);
    EXPECT_TRUE(Near(m.wTxSld[0].pa[0], 0, 0));
    EXPECT_TRUE(Near(m.wTxSld[0].pa[1], 4, -0.5));
    EXPECT_TRUE(Near(m.wTxSld[0].pa[2], 4, 0.5));

    Explode(m, false, 3, {V(0, 0), V(4, 0)});
    EXPECT_TRUE(m.wTxSld.empty());
    ASSERT_EQ(m.wTxLine.size(), 1u);
    EXPECT_EQ(m.wTxLine[0].wd, 0);
}

TEST(DxfPolylineExplode, ClosedSquareMeetsAtTheMitrePoints) {
    TDXFmodel m;
    // The square runs counter-clockwise, so left is inside. At a right angle the mitre moves a
    // corner by the half width, 0.5, along both axes.
    Explode(m, true, 3, Constant({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1));
    ASSERT_EQ(m.wTxSld.size(), 4u);
    const auto& s0 = m.wTxSld[0];
    EXPECT_EQ(s0.tp, 1);
    EXPECT_TRUE(Near(s0.pa[0], 0.5, 0.5));    // vertex 0, inside
    EXPECT_TRUE(Near(s0.pa[1], -0.5, -0.5));  // vertex 0, outside
    EXPECT_TRUE(Near(s0.pa[2], 10.5, -0.5));
    EXPECT_TRUE(Near(s0.pa[3], 9.5, 0.5));
    // Each segment ends where the next one starts, the last at vertex 0.
    for (int i = 0; i < 4; ++i) {
        const auto& a = m.wTxSld[i];
        const auto& b = m.wTxSld[(i + 1) % 4];
        EXPECT_TRUE(Near(a.pa[3], b.pa[0].x, b.pa[0].y)) << i;
        EXPECT_TRUE(Near(a.pa[2], b.pa[1].x, b.pa[1].y)) << i;
    }
    // The band is an outer square of side 11 less an inner one of side 9: 121 - 81 = 40.
    EXPECT_NEAR(TotalSolidArea(m), 4 * 10 * 1, 1e-9);
}

// A mitre lengthens one edge of a segment by as much as it shortens the other. The area therefore
// stays length times width at any angle, as long as neighbours share their corners without gap or
// overlap.
TEST(DxfPolylineExplode, OpenStraightOutlineCoversLengthTimesWidth) {
    const std::vector<std::vector<T2DPoint>> shapes = {
        {{0, 0}, {10, 0}, {15, 8}, {5, 14}},
        {{-3, 2}, {4, -1}, {9, 3}, {12, -6}, {20, -5}},
        {{0, 0}, {0, 5}, {5, 5}, {5, 0}},  // right angles, both ways round
    };
    for (const auto& pts : shapes) {
        for (const double w : {0.2, 1.5}) {
            TDXFmodel m;
            Explode(m, false, 3, Constant(pts, w));
            double length = 0;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                length += Distance(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
            }
            ASSERT_EQ(m.wTxSld.size(), pts.size() - 1);
            // The tolerance grows with the length, since rounding errors do too.
            EXPECT_NEAR(TotalSolidArea(m), length * w, 1e-9 * length);
            for (std::size_t i = 0; i + 1 < m.wTxSld.size(); ++i) {
                const auto& a = m.wTxSld[i];
                const auto& b = m.wTxSld[i + 1];
                EXPECT_TRUE(Near(a.pa[3], b.pa[0].x, b.pa[0].y));
                EXPECT_TRUE(Near(a.pa[2], b.pa[1].x, b.pa[1].y));
            }
        }
    }
}

// The 72 pieces of a wide arc keep their corners on the circles r - h and
// r + h, for either turn.
TEST(DxfPolylineExplode, WideArcCornersLieOnTheOffsetCircles) {
    for (const double b : {0.4, -0.4, 1.0, -2.0}) {
        SCOPED_TRACE(b);
        TDXFmodel m;
        Explode(m, false, 3, {V(1, 2, 0.6, 0.6, b), V(6, 4)});
        double cx = 0, cy = 0, r = 0, s = 0, d = 0;
        // PolylineFCurve supplies the circle the corners are measured against; the sign of d tells
        // which way the arc turns.
        TDXFmodel::PolylineFCurve(1, 2, 6, 4, b, cx, cy, r, s, d);
        ASSERT_EQ(m.wTxSld.size(), 72u);
        for (const auto& q : m.wTxSld) {
            EXPECT_EQ(q.tp, 1);
            const double inner = d > 0 ? 0 : 1;  // the left corners are inside a counter-clockwise arc
            for (int k = 0; k < 4; ++k) {
                const bool left = k == 0 || k == 3;
                // Left corners lie at r - 0.3 on a counter-clockwise arc and at r + 0.3 on a
                // clockwise one; right corners are the reverse.
                const double want = r + ((left == (inner == 0)) ? -0.3 : 0.3);
                EXPECT_NEAR(Distance(cx, cy, q.pa[k].x, q.pa[k].y), want, 1e-9);
            }
        }
        // The first piece starts and the last ends on the vertices' normals.
        EXPECT_NEAR(Distance(1, 2, m.wTxSld.front().pa[0].x, m.wTxSld.front().pa[0].y), 0.3, 1e-9);
        EXPECT_NEAR(Distance(6, 4, m.wTxSld.back().pa[3].x, m.wTxSld.back().pa[3].y), 0.3, 1e-9);
    }
}

TEST(DxfPolylineExplode, WideArcTapersAlongItsPieces) {
    TDXFmodel m;
    // The half width grows from 0.1 to 0.5 in equal steps over the 72 pieces: piece 36 starts at
    // 0.1 + 0.4 * 36 / 72 = 0.3. A piece ends with the half width the next one starts with, so the
    // edge has no steps.
    Explode(m, false, 3, {V(0, 0, 0.2, 1.0, 0.5), V(8, 0)});
    double cx = 0, cy = 0, r = 0, s = 0, d = 0;
    TDXFmodel::PolylineFCurve(0, 0, 8, 0, 0.5, cx, cy, r, s, d);
    ASSERT_EQ(m.wTxSld.size(), 72u);
    for (int i = 0; i < 72; ++i) {
        const auto& q = m.wTxSld[i];
        const double h0 = 0.1 + 0.4 * i / 72;
        const double h1 = 0.1 + 0.4 * (i + 1) / 72;
        EXPECT_NEAR(Distance(cx, cy, q.pa[0].x, q.pa[0].y), r - h0, 1e-9);
        EXPECT_NEAR(Distance(cx, cy, q.pa[1].x, q.pa[1].y), r + h0, 1e-9);
        EXPECT_NEAR(Distance(cx, cy, q.pa[2].x, q.pa[2].y), r + h1, 1e-9);
        EXPECT_NEAR(Distance(cx, cy, q.pa[3].x, q.pa[3].y), r - h1, 1e-9);
    }
}

TEST(DxfPolylineExplode, WideCircleOfTwoHalfCirclesHasTheAnnulusArea) {
    const double r = 5, w = 1.2;
    TDXFmodel m;
    Explode(m, true, 3, {V(-r, 0, w, w, 1), V(r, 0, w, w, 1)});
    ASSERT_EQ(m.wTxSld.size(), 144u);
    const double annulus = kPi * ((r + w / 2) * (r + w / 2) - (r - w / 2) * (r - w / 2));
    // The pieces are flat, so the area falls a little short of the true ring. At 2.5 degrees a
    // piece the loss is about 0.03 percent, well within the 0.1 percent allowed.
    EXPECT_NEAR(TotalSolidArea(m), annulus, 1e-3 * annulus);
}

TEST(DxfPolylineExplode, WideArcReachingItsCentreBecomesTriangles) {
    TDXFmodel m;
    // Bulge 1 over a chord of 2 makes a half circle about (1, 0). The inner edge at r - h = 0
    // shrinks to the centre, and the four corners of a piece become three.
    Explode(m, false, 3, {V(0, 0, 2, 2, 1), V(2, 0)});  // radius 1, half width 1
    ASSERT_EQ(m.wTxSld.size(), 72u);
    for (const auto& t : m.wTxSld) {
        EXPECT_EQ(t.tp, 0);
        EXPECT_TRUE(Near(t.pa[0], 1, 0));  // the collapsed inner corners
        EXPECT_NEAR(Distance(1, 0, t.pa[1].x, t.pa[1].y), 2, 1e-9);
        EXPECT_NEAR(Distance(1, 0, t.pa[2].x, t.pa[2].y), 2, 1e-9);
    }
    // Without width the pieces are chords of the arc.
    Explode(m, false, 3, {V(0, 0, 0, 0, 1), V(2, 0)});
    EXPECT_TRUE(m.wTxSld.empty());
    // In outline mode an arc without width is still cut into 72 pieces, here as lines, whereas the
    // centre-line modes keep it as one arc.
    ASSERT_EQ(m.wTxLine.size(), 72u);
    for (const auto& l : m.wTxLine) EXPECT_NEAR(Distance(1, 0, l.p2.x, l.p2.y), 1, 1e-9);
}

// A straight segment after an arc starts on the arc's end radius; an arc after
// a straight segment starts on that segment's perpendicular.
TEST(DxfPolylineExplode, JoinsBetweenArcsAndStraightSegments) {
    TDXFmodel m;
    Explode(m, false, 3, {V(0, 0, 1, 1, 0.5), V(4, 0, 1, 1), V(4, 6)});
    // 72 pieces for the arc and one solid for the straight segment, which comes last.
    ASSERT_EQ(m.wTxSld.size(), 73u);
    double cx = 0, cy = 0, r = 0, s = 0, d = 0;
    TDXFmodel::PolylineFCurve(0, 0, 4, 0, 0.5, cx, cy, r, s, d);
    const auto& q = m.wTxSld.back();
    for (int k = 0; k < 2; ++k) {
        // The cross product of the end radius and the line from the centre to the corner is zero
        // when the corner lies on that radius.
        const double cross = (4 - cx) * (q.pa[k].y - cy) - (0 - cy) * (q.pa[k].x - cx);
        EXPECT_NEAR(cross, 0, 1e-9) << k;
    }
    // The segment runs straight up from (4, 0), so its edges are x = 3.5 on the left and x = 4.5
    // on the right. The cut shifts the corners along these edges, never off them.
    EXPECT_NEAR(q.pa[0].x, 3.5, 1e-9);  // on the segment's own edges
    EXPECT_NEAR(q.pa[1].x, 4.5, 1e-9);

    // Coming in along (1, -1): the perpendicular at (0, 0) is y = x.
    Explode(m, false, 3, {V(-4, 4, 1, 1), V(0, 0, 1, 1, 0.5), V(4, 0)});
    ASSERT_EQ(m.wTxSld.size(), 73u);
    // Index 0 is the straight segment that comes before the arc.
    const auto& a = m.wTxSld[1];  // the arc's first piece
    EXPECT_NEAR(a.pa[0].x, a.pa[0].y, 1e-9);
    EXPECT_NEAR(a.pa[1].x, a.pa[1].y, 1e-9);
    EXPECT_GT(a.pa[0].x, 0);
    EXPECT_LT(a.pa[1].x, 0);
    // The straight segment's end is left square for the arc to cut.
    const double h = 0.5 / std::sqrt(2.0);
    // The half width 0.5 taken along y = x gives about 0.354 in x and in y; the right corner is on
    // the negative side.
    EXPECT_TRUE(Near(m.wTxSld[0].pa[2], -h, -h));
    EXPECT_TRUE(Near(m.wTxSld[0].pa[3], h, h));
}

// ---- degenerate and hostile input ----

TEST(DxfPolylineExplode, DegenerateListsGiveFewOrNoItems) {
    struct Case {
        const char* name;
        bool closed;
        Verts v;
        int vn;
    };
    const Case cases[] = {
        {"none", false, {}, 0},
        {"none closed", true, {}, 0},
        {"one", false, {V(1, 1, 2, 2, 0.5)}, 1},
        {"one closed", true, {V(1, 1, 2, 2, 0.5)}, 1},
        {"one closed straight", true, {V(1, 1, 2, 2)}, 1},
        {"two closed", true, {V(0, 0, 1, 1), V(3, 0, 1, 1)}, 2},
        {"two closed bulged", true, {V(0, 0, 1, 1, 0.5), V(3, 0, 1, 1, 0.5)}, 2},
        {"zero-length", false, {V(0, 0, 1, 1), V(0, 0, 1, 2), V(0, 0, 1, 1, 0.7), V(0, 0), V(2, 0, 1, 1)}, 5},
        {"zero-length closed", true, {V(3, 3, 1, 1, 1), V(3, 3, 1, 1, -1), V(3, 3, 1, 1)}, 3},
        {"count beyond the list", false, {V(0, 0, 1, 1), V(1, 0)}, 1000},
        {"negative count", true, {V(0, 0, 1, 1), V(1, 0)}, -5},
        {"huge bulges", true, {V(0, 0, 1, 1, 1e308), V(1, 0, 1, 1, -1e308), V(1, 1, 1, 1, 1e300)}, 3},
        {"huge widths", false, {V(0, 0, 1e308, -1e308), V(1, 0, 1e308, 1e308, 0.5), V(2, 2)}, 3},
        {"huge coordinates", true, {V(-1e308, 0, 1, 1), V(1e308, 1e308, 1, 1, 0.5), V(0, -1e308, 1, 1)}, 3},
        {"not finite", true, {V(kNaN, 0, 1, 1), V(1, kInf, kNaN, 1, 0.5), V(2, 2, 1, 1, kNaN), V(3, 0, kInf, 1)}, 4},
    };
    for (const auto& c : cases) {
        for (const int mode : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << c.name << " mode " << mode);
            TDXFmodel m;
            // Called directly because some cases give a count that disagrees with the list, or is
            // negative.
            m.PolylineExplode(c.closed, mode, c.vn, c.v);
            EXPECT_TRUE(AllItemsFinite(m));
            // One more than the vertices, so that the limit is not zero for an empty list. A
            // segment gives at most 72 items.
            const std::size_t segments = c.v.size() + 1;
            EXPECT_LE(m.wTxLine.size() + m.wTxArc.size() + m.wTxSld.size(), 72 * segments);
        }
    }
}

TEST(DxfPolylineExplode, ZeroLengthBulgedSegmentDrawsNothing) {
    for (const int mode : {0, 3}) {
        TDXFmodel m;
        // The radius is the chord times (1 + b * b) / (4 * |b|), so a chord of zero leaves an arc
        // of no size whatever the bulge.
        Explode(m, false, mode, {V(3, 3, 1, 1, 0.7), V(3, 3)});
        EXPECT_TRUE(m.wTxLine.empty() && m.wTxArc.empty() && m.wTxSld.empty()) << mode;
    }
}

// A repeated vertex is a segment without direction: a corner cut against
// it, or along it, once slid its neighbour's corner tens of units along a
// steep edge. Every corner stays within the band's reach of the vertices.
TEST(DxfPolylineExplode, RepeatedVertexDrawsNoSpike) {
    struct Case {
        const char* name;
        Verts v;
        double x0, y0, x1, y1;  // the box the solids must keep to
    };
    const double top = 57.29;  // (1, 57.29) turns about 89 degrees from the x axis
    // Each box is the extent of the shape plus the half width and some slack. In "after an arc"
    // the bulge of 0.5 over a chord of 10 dips 2.5 below the axis; with the half width that makes
    // 3, inside the -4 allowed.
    const Case cases[] = {
        {"after a steep segment", Constant({{0, 0}, {1, top}, {1, top}, {10, top}}, 1), -1, -1, 11, top + 1},
        {"before a steep segment", Constant({{-10, 0}, {0, 0}, {0, 0}, {1, top}}, 1), -11, -1, 2, top + 1},
        {"tapering between", {V(0, 0, 1, 1), V(1, top, 1, 3), V(1, top, 1, 1), V(10, top, 1, 1)}, -2, -2, 11,
         top + 2},
        {"closed, on vertex 0", Constant({{0, 0}, {1, top}, {10, top}, {10, 0}, {0, 0}}, 1), -1, -1, 11, top + 1},
        // The bulge of 0.5 from (1, top) to (10, top) dips 2.25 below it.
        {"then an arc", {V(0, 0, 1, 1), V(1, top, 1, 1), V(1, top, 1, 1, 0.5), V(10, top, 1, 1)}, -1, -1, 11,
         top + 1},
        {"after an arc", {V(-10, 0, 1, 1, 0.5), V(0, 0, 1, 1), V(0, 0, 1, 1), V(1, top, 1, 1)}, -11, -4, 2,
         top + 1},
    };
    for (const auto& c : cases) {
        for (const bool closed : {false, true}) {
            // A box holds for the closed form only where the name says so: closing another case
            // would add a segment it was not drawn up for.
            if (closed && std::string(c.name).find("closed") == std::string::npos) continue;
            SCOPED_TRACE(c.name);
            TDXFmodel m;
            Explode(m, closed, 3, c.v);
            ASSERT_FALSE(m.wTxSld.empty());
            for (const auto& s : m.wTxSld) {
                // A triangle has three corners of its own, so pa[3] is passed over when tp is 0.
                for (int k = 0; k < (s.tp == 1 ? 4 : 3); ++k) {
                    EXPECT_GE(s.pa[k].x, c.x0);
                    EXPECT_GE(s.pa[k].y, c.y0);
                    EXPECT_LE(s.pa[k].x, c.x1);
                    EXPECT_LE(s.pa[k].y, c.y1);
                }
            }
        }
    }
}

TEST(DxfPolylineExplode, CornerOperationsIgnoreSegmentsThatDoNotExist) {
    const Verts v = {V(0, 0, 1, 1), V(4, 0, 1, 1)};
    // The start values lie away from the corners expected below, so the last call is seen to write
    // both points.
    T2DPoint a{7, 7}, b{8, 8};
    TDXFmodel::PolylineExplodeSub1(false, 1, 2, v, a, b);  // the last vertex of an open list
    TDXFmodel::PolylineExplodeSub2(false, 5, 2, v, a, b);
    TDXFmodel::PolylineExplodeSub1(true, -1, 2, v, a, b);
    // This gives the end corners of segment 0. The closing segment runs straight back along the
    // same line, so the edges are parallel and have no mitre point; the end stays square at (4,
    // 0).
    TDXFmodel::PolylineExplodeSub2(true, 0, 9, v, a, b);  // count capped by the list
    EXPECT_TRUE(Near(a, 4, 0.5));
    EXPECT_TRUE(Near(b, 4, -0.5));
    TDXFmodel m;
    // Vertex 1 has a bulge, but in an open list of two no segment starts there, so no solids are
    // made.
    m.PolylineExplodeSub3(false, 1, 2, {V(0, 0, 1, 1, 1), V(4, 0, 1, 1, 1)});
    EXPECT_TRUE(m.wTxSld.empty());
}

}  // namespace
