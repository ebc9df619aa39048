// The view, the pens and the screen primitives on the recording canvas.
#include "DrawFixture.h"

#include "draw/GraFigures.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using ContextTest = DrawTest;

// The width in pixels is the pen width times the view scale, rounded with halves going to the even
// neighbour and then held between 1 and 400. At scale 2, a width of 1.25 gives 2.5 and so 2
// pixels, while 1.75 gives 3.5 and so 4. NaN and negative widths end at 1, infinity at 400.
TEST_F(ContextTest, PenWidthInPixelsClampsAndRoundsHalvesToEven) {
    GraAtt->SetDisplayMode(true);
    struct Case {
        double width;
        double scale;
        float px;
    };
    const Case cases[] = {
        {0, 1, 1},     {1e-9, 1, 1},  {0.5, 1, 1},  {400.4, 1, 400}, {1e6, 1, 400},
        {2.5, 1, 2},   {3.5, 1, 4},   {1.25, 2, 2}, {1.75, 2, 4},    {kNaN, 1, 1},
        {-5, 1, 1},    {kInf, 1, 400},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(GraSetView(0, 0, c.scale, 100, 100));
        canvas.Clear();
        GraSetPenLayer(&ctx, 0, 1, 1, c.width);
        // One pen change records two calls with the stroke first. The checks on Calls[0] rely on
        // this and on the Clear before each case.
        ASSERT_EQ(canvas.Calls.size(), 2u);
        EXPECT_EQ(canvas.Calls[0].Kind, TGraCallKind::SetStroke);
        EXPECT_EQ(canvas.Calls[0].Stroke.Thickness, c.px) << "width " << c.width;
        EXPECT_EQ(canvas.Calls[0].Stroke.Cap, TGraCap::Round);
        EXPECT_EQ(canvas.Calls[0].Stroke.Dash, TGraDash::Solid);
    }
    GraAtt->SetDisplayMode(false);
    canvas.Clear();
    // Outside display mode the width is ignored: 50 still gives a stroke of 1 pixel.
    GraSetPenLayer(&ctx, 0, 1, 1, 50);
    EXPECT_EQ(canvas.Calls[0].Stroke.Thickness, 1.0f);
}

TEST_F(ContextTest, ColourByLayerStateSingleColourAndOverride) {
    const std::uint32_t pen = GraAtt->GetAttrColcol(3);
    GraAtt->SetGrayColor(0xFF112233);
    GraAtt->SetAttrLayer(5, 2);
    GraAtt->SetAttrLayer(6, 3);
    struct Case {
        int layer;
        bool single;
        std::uint32_t dcol;
        std::uint32_t stroke;
        std::uint32_t dot;
    };
    const std::uint32_t back = GraAtt->GetBackColor();
    // For lines a non-zero override comes first, then the single colour, then the layer state (2
    // grey, 3 background), then the pen's own colour. Dots skip the override and start at the
    // single colour, so the last case strokes in 0xFFABCDEF but sets its dot in the layer's grey.
    const Case cases[] = {
        {0, false, 0, pen, pen},
        {5, false, 0, 0xFF112233, 0xFF112233},
        {6, false, 0, back, back},
        {5, true, 0, 0xFF00FF00, 0xFF00FF00},
        {6, true, 0, 0xFF00FF00, 0xFF00FF00},
        {0, true, 0xFFABCDEF, 0xFFABCDEF, 0xFF00FF00},  // the override wins, not for dots
        {5, false, 0xFFABCDEF, 0xFFABCDEF, 0xFF112233},
    };
    for (const Case& c : cases) {
        GraAtt->SetAll1Color(c.single, 0xFF00FF00);
        canvas.Clear();
        GraSetPenJw(&ctx, c.layer, 3, 1, 0, c.dcol);
        GraDrawLineScr(&ctx, 10, 10, 50, 10);
        GraDrawDotScr(&ctx, 20, 20);
        const auto p = Painted();
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0]->Stroke.Color, c.stroke) << "layer " << c.layer;
        EXPECT_EQ(p[0]->Fill.Color, c.stroke);
        EXPECT_EQ(p[1]->Kind, TGraCallKind::BrushLine);
        EXPECT_EQ(p[1]->Stroke.Color, c.dot);
        EXPECT_EQ(p[1]->Stroke.Thickness, 1.0f);
        // The dot is a line one pixel long and one pixel wide. A flat cap adds nothing at its
        // ends, where a round one would spill beyond the pixel.
        EXPECT_EQ(p[1]->Stroke.Cap, TGraCap::Flat);
        ExpectPt(p[1]->Pts[0], 20, 20);
        ExpectPt(p[1]->Pts[1], 21, 20);
    }
}

TEST_F(ContextTest, DashStylesOfThePen) {
    const TGraDash want[] = {TGraDash::Solid, TGraDash::Dash, TGraDash::Dot, TGraDash::DashDot,
                             TGraDash::DashDotDot, TGraDash::Solid};
    // The loop runs one past the four dashed styles: 5 is no style of its own and falls back to
    // solid.
    for (int d = 0; d <= 5; ++d) {
        canvas.Clear();
        GraSetPen(&ctx, 0xFF000000, d, 3);
        EXPECT_EQ(canvas.Calls[0].Stroke.Dash, want[d]);
        EXPECT_EQ(canvas.Calls[0].Stroke.Join, TGraJoin::Miter);
        EXPECT_EQ(canvas.Calls[0].Stroke.Thickness, 3.0f);
    }
}

// A side of 2 pixels or less collapses. If one side is that thin, a line along the left or top
// edge remains; if both are, a dot at the upper left corner.
TEST_F(ContextTest, ThinRectanglesBecomeLinesOrDots) {
    GraDrawRectScr(&ctx, 10, 10, 12, 20);  // 2 x 10
    GraDrawRectScr(&ctx, 30, 30, 32, 32);  // 2 x 2
    GraDrawRectScr(&ctx, 40, 40, 50, 41);  // 10 x 1
    GraDrawRectScr(&ctx, 60, 60, 70, 80);
    const auto p = Painted();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0]->Kind, TGraCallKind::Line);
    ExpectPt(p[0]->Pts[0], 10, 10);
    ExpectPt(p[0]->Pts[1], 10, 20);
    EXPECT_EQ(p[1]->Kind, TGraCallKind::BrushLine);
    ExpectPt(p[1]->Pts[0], 30, 30);
    EXPECT_EQ(p[2]->Kind, TGraCallKind::Line);
    ExpectPt(p[2]->Pts[1], 50, 40);
    EXPECT_EQ(p[3]->Kind, TGraCallKind::Rect);
    EXPECT_EQ(p[3]->Rect.Left, 60);
    EXPECT_EQ(p[3]->Rect.Top, 60);
    EXPECT_EQ(p[3]->Rect.Right, 70);
    EXPECT_EQ(p[3]->Rect.Bottom, 80);
}

TEST_F(ContextTest, DotsOnlyInsideTheWindowAndTheOriginMapsToTheLowerLeftCorner) {
    ASSERT_TRUE(GraSetView(10, 20, 2, 100, 50));
    // ViewWidth and ViewHeight are the world coordinates of the right and top edges, not extents:
    // 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(ViewWidth, 60);
    EXPECT_EQ(ViewHeight, 45);
    double sx = -1, sy = -1;
    GraWorldToScreen(&ctx, 10, 20, sx, sy);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 50);
    GraWorldToScreen(&ctx, 60, 45, sx, sy);
    EXPECT_EQ(sx, 100);
    EXPECT_EQ(sy, 0);
    // A point exactly on the border counts as outside and returns 1, as does NaN; 0 means drawn.
    EXPECT_EQ(GraDrawDot(&ctx, 10, 30), 1);  // on the left border
    EXPECT_EQ(GraDrawDot(&ctx, 30, 45), 1);  // on the top border
    EXPECT_EQ(GraDrawDot(&ctx, 70, 30), 1);
    EXPECT_EQ(GraDrawDot(&ctx, kNaN, 30), 1);
    EXPECT_TRUE(Painted().empty());
    EXPECT_EQ(GraDrawDot(&ctx, 11, 21), 0);
    const auto p = Painted();
    ASSERT_EQ(p.size(), 1u);
    // Screen y runs downwards: x is (11 - 10) * 2 = 2 and y is 50 - (21 - 20) * 2 = 48.
    ExpectPt(p[0]->Pts[0], 2, 48);
}

TEST_F(ContextTest, PolygonBufferAsPathOrFill) {
    PolygonBuf = {{1, 1}};
    GraStrokePolygonBuf(&ctx);
    PolygonBuf = {{1, 1}, {5, 1}};
    GraFillPolygonBuf(&ctx);
    // A stroke of one point and a fill of two are both dropped without a call.
    EXPECT_TRUE(Painted().empty());
    PolygonBuf = {{1, 1}, {5, 1}, {5, 5}};
    GraStrokePolygonBuf(&ctx);
    GraFillPolygonBuf(&ctx);
    EXPECT_EQ(PolygonBuf.size(), 3u);  // the callers empty it
    const auto p = Painted();
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[0]->Kind, TGraCallKind::Path);
    // The outline is left open: after the three corners comes a move to the last one, not a line
    // back to the first.
    const std::vector<bool> moves{true, false, false, true};
    EXPECT_EQ(p[0]->MoveTo, moves);
    ExpectPt(p[0]->Pts[3], 5, 5);
    EXPECT_EQ(p[1]->Kind, TGraCallKind::Polygon);
    EXPECT_EQ(p[1]->Pts.size(), 3u);
}

TEST_F(ContextTest, SetViewRefusesUnusableValues) {
    struct Case {
        double ox, oy, scale, w, h;
    };
    // Finite, positive values can fail too. In the last case 100 / 1e300 vanishes when added to
    // 1e10, so the right edge would fall on the left one.
    const Case bad[] = {
        {kNaN, 0, 1, 100, 100}, {0, kInf, 1, 100, 100}, {0, 0, 0, 100, 100},
        {0, 0, -1, 100, 100},   {0, 0, kNaN, 100, 100},  {0, 0, 1, 0, 100},
        {0, 0, 1, 100, -5},     {0, 0, 1, 1e300, 100},   {1e300, 0, 1, 100, 100},
        {0, 0, 1e-300, 100, 100}, {1e10, 0, 1e300, 100, 100},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(GraSetView(c.ox, c.oy, c.scale, c.w, c.h)) << c.ox << " " << c.scale << " " << c.w;
        // A refused call leaves the earlier view in place, so these values must still hold after
        // every bad case.
        EXPECT_EQ(ViewScale, 1);
        EXPECT_EQ(ViewWidth, 100);
    }
}

TEST_F(ContextTest, NothingDrawnWithoutContextCanvasAttributesOrUsableView) {
    // The result 3 means that drawing is impossible, unlike the 1 for a point outside the window.
    EXPECT_EQ(GraDrawLine(nullptr, 10, 10, 50, 50), 3);
    TGraContext bare;
    EXPECT_EQ(GraDrawLine(&bare, 10, 10, 50, 50), 3);
    EXPECT_EQ(GraDrawDot(nullptr, 10, 10), 3);
    GraSetPen(nullptr, 0, 0, 1);
    GraSetPenJw(&bare, 0, 1, 1, 1, 0);
    GraAtt.reset();
    GraSetPenJw(&ctx, 0, 1, 1, 1, 0);
    GraResetCtx(nullptr);
    // View values set by hand: inverted, not finite, scale not above 0.
    ViewWidth = -5;
    EXPECT_EQ(GraDrawLine(&ctx, 10, 10, 50, 50), 3);
    // A valid view is set again so that the inverted width plays no part in the scale checks
    // below.
    ASSERT_TRUE(GraSetView(0, 0, 1, 100, 100));
    ViewScale = 0;
    EXPECT_EQ(GraDrawDisk(&ctx, 50, 50, 10), 3);
    ViewScale = kNaN;
    EXPECT_EQ(GraDrawDot(&ctx, 50, 50), 3);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(ContextTest, ResetEmptiesThePhaseMemory) {
    // Each field gets a value different from its reset value, so one that the reset missed would
    // show.
    ctx.LastLayer = 4;
    ctx.LastLtype = 2;
    ctx.LastX = 3;
    ctx.LastY = 4;
    ctx.PatIndex = 1;
    ctx.PatDone = 0.5;
    GraResetCtx(&ctx);
    // Layer and line type go back to -1 rather than 0, since 0 is a layer number in use.
    EXPECT_EQ(ctx.LastLayer, -1);
    EXPECT_EQ(ctx.LastLtype, -1);
    EXPECT_EQ(ctx.LastX, 0);
    EXPECT_EQ(ctx.LastY, 0);
    EXPECT_EQ(ctx.PatIndex, 0);
    EXPECT_EQ(ctx.PatDone, 0);
}

}  // namespace
