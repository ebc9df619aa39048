// Point shapes, built in a frame along the point's angle and scaled by its
// own scale, from the engine's lines, polylines, circles, arcs and fills.
#include "draw/GraTen.h"

#include "common/RunState.h"
#include "draw/GraFigures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;
constexpr double kR = 1.25;            // half the size of most shapes
constexpr double kArrow = 7.5;         // arrowhead length
constexpr double kTri = 5.0 / 3.0;     // triangle's corner radius
// The arcs built on this radius end at (kS, kS) and (-kS, -kS) in the frame, 1.25 * sqrt(2) *
// sqrt(2) = 2.5 from the point, the same reach as the slash of code 10.
const double kS = 1.25 * std::sqrt(2.0);  // S-curve's radius

// The frame of one shaped point: (u, v) along and across its angle, times
// its scale, from its position.
struct TFrame {
    double X;
    double Y;
    double C;
    double S;
    double Scale;
    // Scales and turns before moving: at angle pi/2 (C 0, S 1) and scale 2, the frame point (1, 0)
    // lands at (X, Y + 2). C and S must belong to one angle, or the shape is distorted.
    void At(double u, double v, double& x, double& y) const {
        x = X + Scale * (u * C - v * S);
        y = Y + Scale * (u * S + v * C);
    }
    // The degrees count from the frame's own u axis, so the point's angle is added by At.
    void Polar(double r, double deg, double& x, double& y) const {
        At(r * std::cos(deg * kDeg), r * std::sin(deg * kDeg), x, y);
    }
};

// Several lines or arcs: 1 when none was drawn, else 2 when the first
// became a dot, else 0.
int Combine(std::initializer_list<int> results) {
    // Only a 0 counts as drawn: {2, 1} and {2, 2} both give 1, {2, 0} gives 2 and {0, 2} gives 0.
    // The list must not be empty, since its first element is read.
    const bool any = std::find(results.begin(), results.end(), 0) != results.end();
    if (!any) return 1;
    return *results.begin() == 2 ? 2 : 0;
}

int FrameLine(TGraContext* ctx, const TFrame& f, double u1, double v1, double u2, double v2) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    f.At(u1, v1, x1, y1);
    f.At(u2, v2, x2, y2);
    return GraDrawLine(ctx, x1, y1, x2, y2);
}

int PolarLine(TGraContext* ctx, const TFrame& f, double r, double deg1, double deg2) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    f.Polar(r, deg1, x1, y1);
    f.Polar(r, deg2, x2, y2);
    return GraDrawLine(ctx, x1, y1, x2, y2);
}

// The closed outline of the frame points, then, when fill is set, the same
// polygon filled in that colour (a fill in another colour than the pen's,
// the background's, puts the pen's back afterwards).
int Outline(TGraContext* ctx, const TFrame& f, std::initializer_list<TDPoint> pts, bool fill, std::uint32_t colour) {
    // PolyLineBuf is shared, so whatever a caller had left in it is lost here. pts needs at least
    // one point, because front() is read to close the outline.
    PolyLineBuf.clear();
    for (const TDPoint& p : pts) {
        TDPoint q;
        f.At(p.X, p.Y, q.X, q.Y);
        PolyLineBuf.push_back(q);
    }
    PolyLineBuf.push_back(PolyLineBuf.front());
    const int r = GraDrawPolyline(ctx);
    // The fill uses the points still in the buffer, so it has to come before the buffer is
    // emptied. GraSetPen gives stroke and fill one colour, and setting Stroke.Color again keeps
    // them equal for the next figure.
    if (fill) {
        const bool other = colour != ctx->Stroke.Color;
        if (other) ctx->Canvas->SetFill({colour});
        GraDrawSolid(ctx);
        if (other) ctx->Canvas->SetFill({ctx->Stroke.Color});
    }
    GraEmptyPolyLineBuf();
    return r;
}

int Circle(TGraContext* ctx, const TFrame& f, bool fill, std::uint32_t colour) {
    // The frame's angle is not needed, as a turned circle looks the same. Only the outline's
    // result is returned; the disk's is dropped.
    const int r = GraDrawEllipse(ctx, f.X, f.Y, kR * f.Scale, 1, 0);
    if (fill) {
        const bool other = colour != ctx->Stroke.Color;
        if (other) ctx->Canvas->SetFill({colour});
        GraDrawDisk(ctx, f.X, f.Y, kR * f.Scale);
        if (other) ctx->Canvas->SetFill({ctx->Stroke.Color});
    }
    return r;
}

}  // namespace

TGraTenShape GraTenShape(int penStyle, std::uint32_t storedCode, double angle, double scale) {
    if (penStyle != 100) return {};
    // The signed 32-bit step brings back negative codes: a stored 4294967293 becomes -3.
    return {static_cast<int>(static_cast<std::int32_t>(storedCode)), angle, scale};
}

int GraDrawTen(TGraContext* ctx, int kari, int code, double x, double y, double angle, double scale, int layer,
               int pen, int width, std::uint32_t dcol) {
    if (!GraReady(ctx) || !GraAtt) return 3;
    if (!std::isfinite(x) || !std::isfinite(y)) return 3;
    if (kari == 1) {
        GraSetPenJw(ctx, layer, pen, 1, 0, dcol);
        // Dividing by ViewScale turns 3 pixels into drawing units, so the circle keeps its size on
        // screen at every zoom. Angle and scale are not looked at on this path.
        return GraDrawEllipse(ctx, x, y, 3 / ViewScale, 1, 0);
    }
    if (!std::isfinite(angle)) return 3;
    // A width of 25 gives 0.25 mm.
    const double w = width != 0 ? width * 0.01 : GraAtt->GetAttrColwid(pen);
    GraSetPenJw(ctx, layer, pen, 1, w, dcol);
    // Negative scales are caught here too, so the shapes below are never turned inside out or
    // shrunk to nothing.
    if (!std::isfinite(scale) || scale <= 1e-8) scale = 1;
    const TFrame f{x, y, std::cos(angle), std::sin(angle), scale};
    const std::uint32_t back = GraAtt->GetBackColor();
    // Read after the pen is set, so that shapes filled in their own colour follow dcol when it is
    // given.
    const std::uint32_t own = ctx->Stroke.Color;

    switch (code) {
    // The lines are drawn while the braced list is evaluated, from left to right, so the first one
    // listed is the one whose dot result Combine reports.
    case -7: return Combine({PolarLine(ctx, f, kR, 45, 225), PolarLine(ctx, f, kR, 135, 315)});
    case -6:
        // Corners at radius 5/3 make the triangle 5/3 * 1.5 = 2.5 high, as tall as the square of
        // code -5.
        return Combine({PolarLine(ctx, f, kTri, 90, 210), PolarLine(ctx, f, kTri, 210, 330),
                        PolarLine(ctx, f, kTri, 330, 90)});
    case -5:
        return Combine({FrameLine(ctx, f, -kR, -kR, kR, -kR), FrameLine(ctx, f, kR, -kR, kR, kR),
                        FrameLine(ctx, f, kR, kR, -kR, kR), FrameLine(ctx, f, -kR, kR, -kR, -kR)});
    case -4: return Combine({FrameLine(ctx, f, 0, kR, 0, -kR), FrameLine(ctx, f, -kR, 0, kR, 0)});
    case -3: {
        // This shape goes by the pen's own width and ignores the entity's, so the pen is set a
        // second time. The radius is at least one pixel.
        const double aw = GraAtt->GetAttrColwid(pen);
        GraSetPenJw(ctx, layer, pen, 1, aw, dcol);
        return GraDrawDisk(ctx, x, y, std::max(scale * aw, 1 / ViewScale));
    }
    case -2: return GraDrawEllipse(ctx, x, y, kR * scale, 1, 0);
    case -1:
        return Combine({FrameLine(ctx, f, 0, kR, 0, -kR), PolarLine(ctx, f, kR, 30, 210),
                        PolarLine(ctx, f, kR, 150, 330)});
    case 0: {
        // The pen drops to one pixel because the width already counts in the radius: with w 0.2
        // and a pen point size of 0.5 it is 0.1 + 0.5 = 0.6, and never under two pixels. Scale is
        // not applied.
        GraSetPenJw(ctx, layer, pen, 1, 0, dcol);
        const double r = w / 2 + GraAtt->GetAttrColten(pen);
        return GraDrawDisk(ctx, x, y, std::max(r, 2 / ViewScale));
    }
    // The tip sits on the point and the head trails back against the angle. Filling with the
    // background colour hides what was drawn beneath it.
    case 1: return Outline(ctx, f, {{0, 0}, {-kArrow, kR}, {-kArrow, -kR}}, true, back);
    case 2: return Outline(ctx, f, {{-kR, -kR}, {kR, -kR}, {kR, kR}, {-kR, kR}}, true, back);
    case 3: return Circle(ctx, f, true, back);
    case 4: return GraDrawEllipse(ctx, x, y, kR * scale, 1, 0);
    case 5: return Outline(ctx, f, {{-kR, -kR}, {kR, -kR}, {kR, kR}, {-kR, kR}}, true, own);
    case 6: return Outline(ctx, f, {{0, 0}, {-kArrow, kR}, {-kArrow, -kR}}, true, own);
    case 8: {
        // Two quarter arcs, centred kS to either side along the angle, meet at the point itself
        // and bend opposite ways.
        double ax = 0, ay = 0, bx = 0, by = 0;
        f.At(kS, 0, ax, ay);
        f.At(-kS, 0, bx, by);
        return Combine({GraDrawArc(ctx, ax, ay, kS * scale, 1, angle, kPi / 2, kPi / 2),
                        GraDrawArc(ctx, bx, by, kS * scale, 1, angle, 3 * kPi / 2, kPi / 2)});
    }
    case 9: return Combine({FrameLine(ctx, f, 0, 0, -kArrow, kR), FrameLine(ctx, f, 0, 0, -kArrow, -kR)});
    case 10: return PolarLine(ctx, f, 2.5, 45, 225);
    case 11: return Outline(ctx, f, {{0, 0}, {-kArrow, kR}, {-kArrow, -kR}}, false, own);
    default: return Circle(ctx, f, true, own);
    }
}
