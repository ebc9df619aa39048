// Lines, polylines, solids, curves and arc-shaped solids on the recording
// canvas: results, canvas calls and their exact points.
#include "DrawFixture.h"

#include "common/Numeric.h"
#include "draw/GraFigures.h"

#include <cmath>
#include <numbers>

namespace {

using FiguresTest = DrawTest;
constexpr double kPi = std::numbers::pi;

// Replaces the whole content of the shared PolyLineBuf, which GraDrawPolyline and GraDrawSolid
// take their points from instead of from arguments. It has to run before each such call, because
// neither of them leaves the buffer empty.
void SetBuf(std::initializer_list<TDPoint> pts) { PolyLineBuf.assign(pts); }

// Screen y of a drawing y in the default 100 x 100 view.
double Sy(double y) { return 100 - y; }

// The ellipse point at parameter t, in the view (-50, -50) - (50, 50) at scale 1.
TPointF EllipseScr(double cx, double cy, double r, double f, double tilt, double t) {
    // The half axes are r and r * f. The point is laid out on them first, then turned by tilt and
    // moved to the centre, so t is the ellipse parameter and not the angle seen from the centre
    // once f differs from 1. With centre (3, -2) the middle lands on screen (53, 52).
    const double ux = r * std::cos(t);
    const double uy = r * f * std::sin(t);
    const double x = cx + ux * std::cos(tilt) - uy * std::sin(tilt);
    const double y = cy + ux * std::sin(tilt) + uy * std::cos(tilt);
    return {static_cast<float>(x + 50), static_cast<float>(50 - y)};
}

// Shoelace sum over the closed ring. The absolute value makes the winding irrelevant, and a last
// point repeating the first adds nothing, so closed and unclosed lists give the same area.
double PolyArea(const std::vector<TPointF>& p) {
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const TPointF a = p[i];
        const TPointF b = p[(i + 1) % p.size()];
        s += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
    }
    return std::fabs(s) / 2;
}

TEST_F(FiguresTest, LineOfScreenSumTwoIsADotAndThreeALine) {
    // The limit is on |dx| + |dy| in pixels: 1 + 1 = 2 still gives a dot (result 2), 2 + 1 = 3 a
    // real line (result 0).
    EXPECT_EQ(GraDrawLine(&ctx, 10, 10, 11, 11), 2);
    EXPECT_EQ(GraDrawLine(&ctx, 10, 10, 12, 11), 0);
    // Cut by the window: the dot goes to the first cut end.
    EXPECT_EQ(GraDrawLine(&ctx, -5, 50, 1, 51), 2);
    const auto p = Painted();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0]->Kind, TGraCallKind::BrushLine);
    ExpectPt(p[0]->Pts[0], 10, Sy(10));
    EXPECT_EQ(p[1]->Kind, TGraCallKind::Line);
    ExpectPt(p[1]->Pts[0], 10, Sy(10));
    ExpectPt(p[1]->Pts[1], 12, Sy(11));
    // The left border is reached after 5 of the 6 units in x, hence y = 50 + 5/6. What remains
    // spans 1 + 1/6 pixels, so the size test is applied to the cut line and not to the one passed
    // in.
    ExpectPt(p[2]->Pts[0], 0, Sy(50 + 5.0 / 6));
}

TEST_F(FiguresTest, LinesLeftOfOrOnTheLeftBorderAreOutside) {
    EXPECT_EQ(GraDrawLine(&ctx, -20, 10, -5, 90), 1);
    // A line running exactly along x = 0 counts as outside, although its points are on the border.
    EXPECT_EQ(GraDrawLine(&ctx, 0, 10, 0, 90), 1);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(FiguresTest, PolylineOfOnePointOrWhollyAboveDrawsNothing) {
    SetBuf({{10, 10}});
    EXPECT_EQ(GraDrawPolyline(&ctx), 3);
    SetBuf({{10, 110}, {50, 150}, {90, 101}});
    EXPECT_EQ(GraDrawPolyline(&ctx), 1);
    // Each segment beyond a different edge: no combined code, all outside.
    SetBuf({{-10, 50}, {-10, 110}, {50, 110}});
    EXPECT_EQ(GraDrawPolyline(&ctx), 1);
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_EQ(PolyLineBuf.size(), 3u);  // left to the caller
}

TEST_F(FiguresTest, PolylineIsStrokedOnePathPerVisibleStretch) {
    // The second segment leaves through the top at (50, 100), the third lies wholly above, and the
    // fourth comes back in at (70, 100). The stroke must therefore break there, or a false line
    // would run along the top border.
    SetBuf({{10, 50}, {50, 50}, {50, 150}, {70, 150}, {70, 50}, {90, 50}});
    EXPECT_EQ(GraDrawPolyline(&ctx), 0);
    const auto p = Painted();
    ASSERT_EQ(p.size(), 2u);
    const double want[2][3][2] = {{{10, 50}, {50, 50}, {50, 100}}, {{70, 100}, {70, 50}, {90, 50}}};
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(p[k]->Kind, TGraCallKind::Path);
        ASSERT_EQ(p[k]->Pts.size(), 4u);
        // Each path ends with an extra move to its own last point, so three vertices give four
        // entries.
        const std::vector<bool> moves{true, false, false, true};
        EXPECT_EQ(p[k]->MoveTo, moves);
        for (int i = 0; i < 3; ++i) ExpectPt(p[k]->Pts[i], want[k][i][0], Sy(want[k][i][1]));
        ExpectPt(p[k]->Pts[3], want[k][2][0], Sy(want[k][2][1]));
    }
    EXPECT_TRUE(PolygonBuf.empty());
}

TEST_F(FiguresTest, ShortPolylineIsADotAtItsLastInsideEnd) {
    // The steps add up to 0.5 + 0.5 + 0.5 = 1.5 pixels, too little for a path. The dot sits at the
    // final point (11, 10.5), not at the start.
    SetBuf({{10, 10}, {10.5, 10.5}, {11, 10.5}});
    EXPECT_EQ(GraDrawPolyline(&ctx), 2);
    const auto p = Painted();
    ASSERT_EQ(p.size(), 1u);
    ExpectPt(p[0]->Pts[0], 11, Sy(10.5));
}

TEST_F(FiguresTest, FourPointSolidIsClosedAndFilled) {
    SetBuf({{10, 10}, {50, 10}, {50, 40}, {10, 40}});
    EXPECT_EQ(GraDrawSolid(&ctx), 0);
    // GraDrawSolid appends the first point to PolyLineBuf itself and leaves the closed ring there
    // for the caller.
    ASSERT_EQ(PolyLineBuf.size(), 5u);
    EXPECT_EQ(PolyLineBuf[4].X, 10);
    EXPECT_EQ(PolyLineBuf[4].Y, 10);
    const auto p = Painted();
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0]->Kind, TGraCallKind::Polygon);
    ASSERT_EQ(p[0]->Pts.size(), 5u);
    ExpectPt(p[0]->Pts[2], 50, Sy(40));
    ExpectPt(p[0]->Pts[4], 10, Sy(10));
    EXPECT_TRUE(PolygonBuf.empty());
}

TEST_F(FiguresTest, SolidsCoveringTheWindowFillItAndOnesBesideItDoNot) {
    struct Case {
        const char* what;
        int result;
        bool fills;
    };
    const auto solid = [&](std::initializer_list<TDPoint> pts) {
        SetBuf(pts);
        return GraDrawSolid(&ctx);
    };
    const auto disk = [&](double x, double y, double r) { return GraDrawDisk(&ctx, x, y, r); };
    // Every edge outside the window, from a square, a disk and a sector
    // whose apex is just left of it.
    const std::pair<Case, int> runs[] = {
        {{"square", 0, true}, solid({{-100, -100}, {200, -100}, {200, 200}, {-100, 200}})},
        {{"disk", 0, true}, disk(50, 50, 1000)},
        {{"sector", 0, true}, GraDrawEnko(&ctx, 101, -10, 50, 1000, 1, 0, -1.4, 2.8, 0)},
        {{"far square", 0, true}, solid({{-1e90, -1e90}, {1e90, -1e90}, {1e90, 1e90}, {-1e90, 1e90}})},
        {{"beside", 1, false}, solid({{110, 10}, {150, 10}, {150, 50}})},
        {{"disk beside", 1, false}, disk(200, 50, 20)},
        // Wrapped round a corner without covering the window.
        {{"around a corner", 2, false},
         solid({{-10, -10}, {110, -10}, {110, 50}, {105, 50}, {105, -5}, {-10, -5}})},
    };
    std::size_t seen = 0;
    for (const auto& [c, result] : runs) {
        EXPECT_EQ(result, c.result) << c.what;
        (void)seen;
    }
    const auto p = Painted();
    // Four fills from seven calls. The corner shape lies at x 105 to 110 and y -10 to -5, just
    // beyond the 4 pixel margin, yet no single border has all its points on the far side. It is
    // only found empty after cutting, which gives result 2 and no dot.
    ASSERT_EQ(p.size(), 4u);
    for (const TGraCall* call : p) {
        ASSERT_EQ(call->Kind, TGraCallKind::Polygon);
        // The 1e90 square shows that cutting must come before the points are narrowed to float,
        // which cannot hold such values.
        for (const TPointF q : call->Pts) {
            EXPECT_GE(q.X, -kGraFillMarginPx - 1e-3);
            EXPECT_LE(q.X, 100 + kGraFillMarginPx + 1e-3);
            EXPECT_GE(q.Y, -kGraFillMarginPx - 1e-3);
            EXPECT_LE(q.Y, 100 + kGraFillMarginPx + 1e-3);
        }
        // Covers the window: at least its area, at most the grown frame's.
        EXPECT_GE(PolyArea(call->Pts), 100.0 * 100);
        // The grown frame is 100 + 2 * 4 = 108 wide. The sector may fill less than that: its
        // straight edges pass x = 0 at about y = 50 ± 58, clear of the window, but they do clip
        // the margin strip on the left.
        EXPECT_LE(PolyArea(call->Pts), 108.0 * 108 + 1);
    }
}

TEST_F(FiguresTest, PartlyVisibleSolidIsCutToTheGrownFrame) {
    SetBuf({{50, 50}, {1e8, 50}, {50, 1e8}});
    EXPECT_EQ(GraDrawSolid(&ctx), 0);
    const auto p = Painted();
    ASSERT_EQ(p.size(), 1u);
    // The corner at (50, 50) is inside and the shape grows right and up, so only the right and top
    // limits matter. Up in the drawing is towards negative y on the screen.
    for (const TPointF q : p[0]->Pts) {
        EXPECT_LE(q.X, 104 + 1e-3);
        EXPECT_GE(q.Y, -4 - 1e-3);
    }
    // The triangle's part of the grown frame: the square (50..104)^2 less nothing.
    EXPECT_NEAR(PolyArea(p[0]->Pts), 54.0 * 54, 1e-2);
}

TEST_F(FiguresTest, DiskOfTwoPixelsIsADotAndOfTwoAndAHalfAPolygon) {
    EXPECT_EQ(GraDrawDisk(&ctx, 50, 50, 2), 2);
    EXPECT_EQ(GraDrawDisk(&ctx, 50, 50, 2.5), 0);
    EXPECT_TRUE(PolyLineBuf.empty());
    EXPECT_TRUE(PolygonBuf.empty());
    const auto p = Painted();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->Kind, TGraCallKind::BrushLine);
    ExpectPt(p[0]->Pts[0], 50, 50);
    ASSERT_EQ(p[1]->Kind, TGraCallKind::Polygon);
    // 72 steps of 5 degrees plus the end point at 360 degrees, which falls on the first. The solid
    // adds no further closing point.
    EXPECT_EQ(p[1]->Pts.size(), 73u);
    for (std::size_t i = 0; i < 73; ++i) {
        const double t = static_cast<double>(i) * 5 * kDegToRad;
        ExpectPt(p[1]->Pts[i], 50 + 2.5 * std::cos(t), Sy(50 + 2.5 * std::sin(t)));
    }
}

class ArcSolidTest : public DrawTest {
protected:
    // The base set-up must come first, as this view replaces its default one. The drawing origin
    // then falls on screen (50, 50).
    void SetUp() override {
        DrawTest::SetUp();
        ASSERT_TRUE(GraSetView(-50, -50, 1, 100, 100));
    }
    // The one call painted, with its points.
    const TGraCall& Only() {
        const auto p = Painted();
        EXPECT_EQ(p.size(), 1u);
        // The list holds pointers, so the reference stays good after it is gone, but callers
        // should finish reading before the next canvas.Clear(). With nothing painted, at() throws
        // instead of reading past the end.
        return *p.at(0);
    }
    static constexpr double cx = 3, cy = -2, r = 20, f = 0.5, tilt = 0.3, start = 0.4, sweep = 2.0;
    // Checks 73 consecutive points beginning at index from. A negative sw follows an arc run
    // backwards.
    void ExpectArc(const std::vector<TPointF>& pts, std::size_t from, double rr, double ff, double t0,
                   double sw) {
        for (std::size_t i = 0; i <= 72; ++i) {
            const TPointF want = EllipseScr(cx, cy, rr, ff, tilt, t0 + sw * static_cast<double>(i) / 72);
            ExpectPt(pts.at(from + i), want.X, want.Y);
        }
    }
};

TEST_F(ArcSolidTest, Kind101ByModeValue) {
    struct Case {
        double m;
        std::size_t points;  // as filled, closed by the solid
    };
    // Mode 100 gives the whole ellipse and ignores start and sweep. The others begin with the 73
    // arc points: 1e-15 counts as zero and adds the centre, 5 adds nothing and so closes by the
    // chord, 3 adds the tangent crossing. Each of these three then gets a closing point, making
    // 75, 74 and 75.
    const Case cases[] = {{100, 73}, {1e-15, 75}, {5, 74}, {3, 75}};
    for (const Case& c : cases) {
        canvas.Clear();
        EXPECT_EQ(GraDrawEnko(&ctx, 101, cx, cy, r, f, tilt, start, sweep, c.m), 0);
        EXPECT_TRUE(PolyLineBuf.empty());
        const TGraCall& call = Only();
        ASSERT_EQ(call.Kind, TGraCallKind::Polygon);
        ASSERT_EQ(call.Pts.size(), c.points) << "m " << c.m;
        if (c.m == 100) {
            ExpectArc(call.Pts, 0, r, f, 0, 2 * kPi);
            continue;
        }
        ExpectArc(call.Pts, 0, r, f, start, sweep);
        // Tolerance 0, because the closing point is a copy of the first and not computed again.
        ExpectPt(call.Pts.back(), call.Pts[0].X, call.Pts[0].Y, 0);
        if (c.m == 3) {
            // The crossing of the end tangents: the tangent at the ends of
            // a circle's arc meet at distance 1 / cos(sweep / 2) on the mid
            // direction, before flattening and tilt.
            const double d = 1 / std::cos(sweep / 2);
            const double ux = r * d * std::cos(start + sweep / 2);
            const double uy = r * f * d * std::sin(start + sweep / 2);
            ExpectPt(call.Pts[73], cx + ux * std::cos(tilt) - uy * std::sin(tilt) + 50,
                     50 - (cy + ux * std::sin(tilt) + uy * std::cos(tilt)));
        } else if (c.points == 75) {
            ExpectPt(call.Pts[73], cx + 50, 50 - cy);  // the sector's centre
        }
    }
}

TEST_F(ArcSolidTest, Kind111IsAnOutline) {
    EXPECT_EQ(GraDrawEnko(&ctx, 111, cx, cy, r, f, tilt, start, sweep, 100), 0);
    const TGraCall& whole = Only();
    ASSERT_EQ(whole.Kind, TGraCallKind::Path);
    // 73 curve points plus the trailing move that ends a stroked path.
    ASSERT_EQ(whole.Pts.size(), 74u);
    ExpectArc(whole.Pts, 0, r, f, 0, 2 * kPi);
    canvas.Clear();
    EXPECT_EQ(GraDrawEnko(&ctx, 111, cx, cy, r, f, tilt, start, sweep, 7), 0);
    ExpectArc(Only().Pts, 0, r, f, start, sweep);
}

TEST_F(ArcSolidTest, BandsOfKinds105And106) {
    EXPECT_EQ(GraDrawEnko(&ctx, 105, cx, cy, r, f, tilt, start, sweep, 8), 0);
    {
        const TGraCall& c = Only();
        // 73 outer points, 73 inner ones and the closing point. The inner arc, of radius 8 and the
        // same flatness, runs back from the end angle to the start, which keeps the ring from
        // crossing itself.
        ASSERT_EQ(c.Pts.size(), 147u);
        ExpectArc(c.Pts, 0, r, f, start, sweep);
        ExpectArc(c.Pts, 73, 8, f, start + sweep, -sweep);
        ExpectPt(c.Pts[146], c.Pts[0].X, c.Pts[0].Y, 0);
    }
    // r 10, f 0.5, ri 5: inner flatness (10 * 0.5 - 10) / 5 + 1 = 0, a flat
    // inner arc along the tilt direction.
    canvas.Clear();
    // Kind 106 keeps the band equally wide on both axes: the inner half axes are 5 and 10 * 0.5 -
    // (10 - 5) = 0. Kind 105 scales them instead, so its width differs between the axes.
    EXPECT_EQ(GraDrawEnko(&ctx, 106, cx, cy, 10, 0.5, 0, start, sweep, 5), 0);
    {
        const TGraCall& c = Only();
        ASSERT_EQ(c.Pts.size(), 147u);
        for (std::size_t i = 73; i < 146; ++i) EXPECT_NEAR(c.Pts[i].Y, 50 - cy, 1e-4);
    }
    // Inner radius 0: the inner arc is the centre, no value that is not a number.
    canvas.Clear();
    // The flatness formula divides by the inner radius, so zero needs its own handling.
    EXPECT_EQ(GraDrawEnko(&ctx, 106, cx, cy, 10, 0.5, 0, start, sweep, 0), 0);
    {
        const TGraCall& c = Only();
        ASSERT_EQ(c.Pts.size(), 147u);
        for (std::size_t i = 73; i < 146; ++i) ExpectPt(c.Pts[i], cx + 50, 50 - cy, 0);
    }
    // Under a transform the closing point comes from the solid.
    canvas.Clear();
    EXPECT_EQ(GraDrawEnkoT(&ctx, 105, cx, cy, r, f, tilt, start, sweep, 8, 0, 0, 1, 0, 0, 1, 1), 0);
    EXPECT_EQ(Only().Pts.size(), 147u);
}

TEST_F(ArcSolidTest, OtherKindsDrawNothing) {
    for (const int kind : {110, 100, 0, 102, -1}) {
        // Result 3, as for a polyline of one point, and no points are left behind in the buffer.
        EXPECT_EQ(GraDrawEnko(&ctx, kind, cx, cy, r, f, tilt, start, sweep, 100), 3);
    }
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_TRUE(PolyLineBuf.empty());
}

TEST_F(ArcSolidTest, EllipsesArcsBoxesUnderTransformsAndEmptyBuffers) {
    EXPECT_EQ(GraDrawEllipse(&ctx, cx, cy, r, f, tilt), 0);
    ExpectArc(Only().Pts, 0, r, f, 0, 2 * kPi);
    canvas.Clear();
    EXPECT_EQ(GraDrawArc(&ctx, cx, cy, r, f, tilt, start, sweep), 0);
    ExpectArc(Only().Pts, 0, r, f, start, sweep);
    // Doubled about the origin and moved by (4, 6), then halved again by sc.
    canvas.Clear();
    // The offset is divided by the scale too: (2x + 8) / 2 = x + 4 and (2y + 12) / 2 = y + 6,
    // which is 6 pixels up on the screen.
    EXPECT_EQ(GraDrawArcT(&ctx, cx, cy, r, f, tilt, start, sweep, 8, 12, 2, 0, 0, 2, 2), 0);
    {
        const auto& pts = Only().Pts;
        for (std::size_t i = 0; i <= 72; ++i) {
            const TPointF w = EllipseScr(cx, cy, r, f, tilt, start + sweep * static_cast<double>(i) / 72);
            ExpectPt(pts[i], w.X + 4, w.Y - 6);
        }
    }
    canvas.Clear();
    EXPECT_EQ(GraDrawEllipseT(&ctx, cx, cy, r, f, tilt, 0, 0, 1, 0, 0, 1, 1), 0);
    ExpectArc(Only().Pts, 0, r, f, 0, 2 * kPi);
    canvas.Clear();
    EXPECT_EQ(GraDrawBox(&ctx, 0, 0, 20, 10, kPi / 2), 0);
    {
        const auto& pts = Only().Pts;
        // The box turns about its corner (0, 0): the side of 20 points up and the side of 10
        // points left. Five points close the ring and the sixth is the trailing move.
        ASSERT_EQ(pts.size(), 6u);
        ExpectPt(pts[1], 50, 30);
        ExpectPt(pts[2], 40, 30);
        ExpectPt(pts[3], 40, 50);
        ExpectPt(pts[4], 50, 50);
    }
    EXPECT_TRUE(PolyLineBuf.empty());
    EXPECT_TRUE(PolygonBuf.empty());
    // A tiny ellipse is a dot; one beside the window is outside.
    canvas.Clear();
    EXPECT_EQ(GraDrawEllipse(&ctx, 0, 0, 0.2, 1, 0), 2);
    EXPECT_EQ(GraDrawEllipse(&ctx, 200, 0, 10, 1, 0), 1);
    // Only the dot was painted; the ellipse at x = 200 added nothing.
    EXPECT_EQ(Painted().size(), 1u);
}

}  // namespace
