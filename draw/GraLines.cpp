// Lines, open polylines, filled polygons and rotated rectangles.
#include "draw/GraFigures.h"

#include "common/Numeric.h"
#include "common/PolygonClip.h"
#include "draw/GraWindow.h"

#include <algorithm>

using namespace gra_detail;

namespace {

// The window codes of every buffer point: their bitwise and is not 0 when
// all of them lie beyond one edge, their or is 0 when all lie inside (and
// no segment needs cutting). Taken in one pass with whether every point is
// usable at all.
struct TCodes {
    bool usable = true;
    int all = 15;
    int any = 0;
};

TCodes Codes() {
    TCodes c;
    for (const TDPoint& p : PolyLineBuf) {
        c.usable &= UsablePoint(p.X, p.Y);
        const int code = WinCode(p.X, p.Y);
        c.all &= code;
        c.any |= code;
    }
    return c;
}

// The buffer's segments cut to the window: their screen length, how many
// lie outside, and the last one's second end as the cut left it. Stops
// early once the length passes 2 pixels: callers then ask nothing else.
struct TVisible {
    double length = 0;
    std::size_t outside = 0;
    double lastX = 0;
    double lastY = 0;
};

TVisible Visible(bool inside) {
    TVisible v;
    for (std::size_t i = 1; i < PolyLineBuf.size(); ++i) {
        double x1 = PolyLineBuf[i - 1].X, y1 = PolyLineBuf[i - 1].Y;
        double x2 = PolyLineBuf[i].X, y2 = PolyLineBuf[i].Y;
        if (!inside && WinClip(x1, y1, x2, y2) == 2) {
            ++v.outside;
        } else {
            v.length += ScreenLength(x1, y1, x2, y2);
            if (v.length > 2) return v;
        }
        v.lastX = x2;
        v.lastY = y2;
    }
    return v;
}

// The dot of a figure of 2 pixels or less.
void DotAtLastEnd(TGraContext* ctx, const TVisible& v) {
    if (!WinInside(v.lastX, v.lastY)) return;
    double sx = 0, sy = 0;
    GraWorldToScreen(ctx, v.lastX, v.lastY, sx, sy);
    GraDrawDotScr(ctx, sx, sy);
}

void PushScreen(const TGraContext* ctx, double x, double y) {
    double sx = 0;
    double sy = 0;
    GraWorldToScreen(ctx, x, y, sx, sy);
    PolygonBuf.push_back({static_cast<float>(sx), static_cast<float>(sy)});
}

void StrokeRun(TGraContext* ctx) {
    if (PolygonBuf.size() >= 2) GraStrokePolygonBuf(ctx);
    GraEmptyPolygonBuf();
}

// Fills the polygon of PolyLineBuf cut to the window grown by a few pixels,
// so that no far corner reaches the canvas. False when nothing of it lies in
// that frame.
// A polygon inside the window is inside that frame too.
bool FillCut(TGraContext* ctx, bool insideWindow) {
    const double m = kGraFillMarginPx / ViewScale;
    const double x0 = ViewOrgX - m;
    const double y0 = ViewOrgY - m;
    const double x1 = ViewWidth + m;
    const double y1 = ViewHeight + m;
    bool inside = true;
    for (std::size_t i = 0; !insideWindow && i < PolyLineBuf.size(); ++i) {
        if (ClipCode(PolyLineBuf[i].X, PolyLineBuf[i].Y, x0, y0, x1, y1) != 0) {
            inside = false;
            break;
        }
    }
    GraEmptyPolygonBuf();
    if (inside) {
        for (const TDPoint& p : PolyLineBuf) PushScreen(ctx, p.X, p.Y);
    } else {
        ClipPolyInit();
        for (const TDPoint& p : PolyLineBuf) ClipPolyAddPoint(p.X, p.Y);
        const int r = ClipPolygon(false, x0, y0, x1, y1);
        if (r == 0) {
            for (const TDPoint& p : PolyLineBuf) PushScreen(ctx, p.X, p.Y);
        } else if (r == 1) {
            // Without arcs in the input the outline holds line pieces only;
            // as for lines, far corners may have lost the frame's digits.
            for (const TZukeiLineArc& z : ClipResult) {
                PushScreen(ctx, std::clamp(z.p1, x0, x1), std::clamp(z.p2, y0, y1));
            }
        }
        ClipPolyInit();
    }
    const bool filled = PolygonBuf.size() >= 3;
    FillPolygonBufNearWindow(ctx);
    GraEmptyPolygonBuf();
    return filled;
}

// Whether a polygon none of whose edges reaches into the window covers it.
bool CoversWindow() {
    ClipPolyInit();
    for (const TDPoint& p : PolyLineBuf) ClipPolyAddPoint(p.X, p.Y);
    const int r = ClipPolygon(false, ViewOrgX, ViewOrgY, ViewWidth, ViewHeight);
    ClipPolyInit();
    return r != 2;
}

}  // namespace

int GraDrawLine(TGraContext* ctx, double x1, double y1, double x2, double y2) {
    if (!GraReady(ctx) || !UsablePoint(x1, y1) || !UsablePoint(x2, y2)) return 3;
    if (WinClip(x1, y1, x2, y2) == 2) return 1;
    double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
    GraWorldToScreen(ctx, x1, y1, sx1, sy1);
    GraWorldToScreen(ctx, x2, y2, sx2, sy2);
    if (std::fabs(sx2 - sx1) + std::fabs(sy2 - sy1) > 2) {
        GraDrawLineScr(ctx, sx1, sy1, sx2, sy2);
        return 0;
    }
    GraDrawDotScr(ctx, sx1, sy1);
    return 2;
}

namespace {

TCodes InsideCodes() {
    TCodes c;
    c.all = 0;
    return c;
}

// known: the caller has found the context ready and every point inside.
int Polyline(TGraContext* ctx, bool known) {
    const std::size_t n = PolyLineBuf.size();
    if (n < 2) return 3;
    if (!known && !GraReady(ctx)) return 3;
    const TCodes codes = known ? InsideCodes() : Codes();
    if (!codes.usable) return 3;
    if (codes.all != 0) return 1;

    const bool inside = codes.any == 0;
    const TVisible vis = Visible(inside);
    if (vis.outside == n - 1) return 1;

    if (vis.length > 2 && inside) {
        // Nothing to cut: one path through every point.
        GraEmptyPolygonBuf();
        for (const TDPoint& p : PolyLineBuf) PushScreen(ctx, p.X, p.Y);
        StrokeRun(ctx);
        return 0;
    }
    if (vis.length > 2) {
        // One path per visible stretch: a run ends where a segment leaves
        // the window or lies outside it, and starts again where one enters.
        GraEmptyPolygonBuf();
        for (std::size_t i = 1; i < n; ++i) {
            const TDPoint a = PolyLineBuf[i - 1];
            const TDPoint b = PolyLineBuf[i];
            double x1 = a.X, y1 = a.Y, x2 = b.X, y2 = b.Y;
            if (WinClip(x1, y1, x2, y2) == 2) {
                StrokeRun(ctx);
                continue;
            }
            if (!WinInside(a.X, a.Y)) StrokeRun(ctx);
            if (PolygonBuf.empty()) PushScreen(ctx, x1, y1);
            PushScreen(ctx, x2, y2);
            if (!WinInside(b.X, b.Y)) StrokeRun(ctx);
        }
        StrokeRun(ctx);
        return 0;
    }

    DotAtLastEnd(ctx, vis);
    return 2;
}

int Solid(TGraContext* ctx, bool known) {
    if (PolyLineBuf.size() < 3) return 3;
    if (!known && !GraReady(ctx)) return 3;
    const TDPoint first = PolyLineBuf.front();
    const TDPoint last = PolyLineBuf.back();
    const bool close = !SamePoint(first.X, first.Y, last.X, last.Y);
    if (close) PolyLineBuf.push_back(first);
    const TCodes codes = known ? InsideCodes() : Codes();
    // An unusable buffer is left as it came.
    if (!codes.usable) {
        if (close) PolyLineBuf.pop_back();
        return 3;
    }
    if (codes.all != 0) return 1;

    const bool inside = codes.any == 0;
    const std::size_t n = PolyLineBuf.size();
    const TVisible vis = Visible(inside);
    if (vis.length > 2) return FillCut(ctx, inside) ? 0 : 1;
    // No edge reaches into the window, yet the polygon may still cover it.
    if (vis.outside == n - 1 && CoversWindow()) return FillCut(ctx, false) ? 0 : 1;
    DotAtLastEnd(ctx, vis);
    return 2;
}

}  // namespace

int GraDrawPolyline(TGraContext* ctx) { return Polyline(ctx, false); }
int GraDrawSolid(TGraContext* ctx) { return Solid(ctx, false); }
int gra_detail::DrawPolylineInside(TGraContext* ctx) { return Polyline(ctx, true); }
int gra_detail::DrawSolidInside(TGraContext* ctx) { return Solid(ctx, true); }

int GraDrawBox(TGraContext* ctx, double x0, double y0, double x1, double y1, double angle) {
    if (!std::isfinite(angle)) return 3;
    GraEmptyPolyLineBuf();
    const double cx[5] = {x0, x1, x1, x0, x0};
    const double cy[5] = {y0, y0, y1, y1, y0};
    for (int k = 0; k < 5; ++k) {
        double x = 0, y = 0;
        RotatePoint(cx[k], cy[k], x0, y0, angle, x, y);
        PolyLineBuf.push_back({x, y});
    }
    const int r = GraDrawPolyline(ctx);
    GraEmptyPolyLineBuf();
    return r;
}
