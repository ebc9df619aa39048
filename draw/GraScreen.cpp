// Screen primitives: lines, one-pixel dots, thin-aware rectangles, and the
// polygon buffer as an open path or a filled polygon.
#include "draw/GraContext.h"
#include "draw/GraWindow.h"

#include "common/Clip.h"
#include "common/RunState.h"

#include <cmath>
#include <vector>

namespace {

// No canvas reaches this far; a value beyond it (or not a number) can only
// come from a caller's mistake and would not survive the cast to float.
constexpr double kScreenLimit = 1e7;

bool Ok(double v) { return std::isfinite(v) && std::fabs(v) <= kScreenLimit; }
bool OkF(float v) { return Ok(static_cast<double>(v)); }
TPointF F(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

bool HasCanvas(const TGraContext* ctx) { return ctx != nullptr && ctx->Canvas != nullptr; }

}  // namespace

void GraDrawLineScr(TGraContext* ctx, double x1, double y1, double x2, double y2) {
    if (!HasCanvas(ctx) || !Ok(x1) || !Ok(y1) || !Ok(x2) || !Ok(y2)) return;
    ctx->Canvas->DrawLine(F(x1, y1), F(x2, y2));
}

void GraDrawDotScr(TGraContext* ctx, double x, double y) {
    if (!HasCanvas(ctx) || !Ok(x) || !Ok(y)) return;
    ctx->Canvas->DrawLine(F(x, y), F(x + 1, y), ctx->DotBrush);
}

void GraDrawRectScr(TGraContext* ctx, double x1, double y1, double x2, double y2) {
    if (!HasCanvas(ctx) || !Ok(x1) || !Ok(y1) || !Ok(x2) || !Ok(y2)) return;
    const bool thinX = std::fabs(x1 - x2) <= 2;
    const bool thinY = std::fabs(y1 - y2) <= 2;
    if (thinX && thinY) {
        GraDrawDotScr(ctx, x1, y1);
    } else if (thinX) {
        GraDrawLineScr(ctx, x1, y1, x1, y2);
    } else if (thinY) {
        GraDrawLineScr(ctx, x1, y1, x2, y1);
    } else {
        ctx->Canvas->DrawRect({static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                               static_cast<float>(y2)});
    }
}

void GraStrokePolygonBuf(TGraContext* ctx) {
    if (!HasCanvas(ctx) || PolygonBuf.size() < 2) return;
    for (const TPointF& p : PolygonBuf) {
        if (!OkF(p.X) || !OkF(p.Y)) return;
    }
    std::vector<TGraPathStep>& path = ctx->PathSteps;
    path.clear();
    path.push_back({true, PolygonBuf.front()});
    for (std::size_t i = 1; i < PolygonBuf.size(); ++i) path.push_back({false, PolygonBuf[i]});
    path.push_back({true, PolygonBuf.back()});
    ctx->Canvas->StrokePath(path);
    // A huge path gives its memory back, as the engine's buffers do.
    if (path.capacity() > 4096) std::vector<TGraPathStep>().swap(path);
}

void GraFillPolygonBuf(TGraContext* ctx) {
    if (!HasCanvas(ctx) || PolygonBuf.size() < 3) return;
    for (const TPointF& p : PolygonBuf) {
        if (!OkF(p.X) || !OkF(p.Y)) return;
    }
    ctx->Canvas->FillPolygon(PolygonBuf);
}

void gra_detail::FillPolygonBufNearWindow(TGraContext* ctx) {
    if (!HasCanvas(ctx) || PolygonBuf.size() < 3) return;
    ctx->Canvas->FillPolygon(PolygonBuf);
}

int GraDrawDot(TGraContext* ctx, double x, double y) {
    if (!GraReady(ctx)) return 3;
    if (ClipTenCheck(x, y, ViewOrgX, ViewOrgY, ViewWidth, ViewHeight) != 0) return 1;
    double sx = 0;
    double sy = 0;
    GraWorldToScreen(ctx, x, y, sx, sy);
    GraDrawDotScr(ctx, sx, sy);
    return 0;
}
