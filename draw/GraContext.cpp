// The view, the context's phase memory and the drawing-to-screen mapping.
#include "draw/GraContext.h"

#include "common/RunState.h"

#include <cmath>

namespace {

// Checks and stores the view that the drawing-to-screen mapping reads, and resets what is kept
// between figures: the dash phase and the two point buffers. GraSetView tests its values before
// storing them. GraViewUsable tests the stored globals again, since they can also be set directly,
// and GraReady adds the context and its canvas to that test.
bool Within(double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

}  // namespace

bool GraSetView(double orgX, double orgY, double scale, double width, double height) {
    if (!Within(orgX, kGraMaxCoord) || !Within(orgY, kGraMaxCoord)) return false;
    if (!std::isfinite(scale) || !(scale > 0)) return false;
    if (!Within(width, kGraMaxCanvasPx) || !Within(height, kGraMaxCanvasPx)) return false;
    if (!(width > 0) || !(height > 0)) return false;
    const double right = orgX + width / scale;
    const double top = orgY + height / scale;
    if (!Within(right, kGraMaxCoord) || !Within(top, kGraMaxCoord)) return false;
    // A scale so large that the window vanishes in the origin's precision
    // would give an inverted or empty window.
    if (!(right > orgX) || !(top > orgY)) return false;
    // Assigned only after the last check, so a refused call leaves the earlier view whole.
    // ViewWidth and ViewHeight hold the window's right and top edges, not sizes: origin 10, scale
    // 2 and width 100 give a right edge of 10 + 100 / 2 = 60.
    ViewOrgX = orgX;
    ViewOrgY = orgY;
    ViewScale = scale;
    ScreenWidth = width;
    ScreenHeight = height;
    ViewWidth = right;
    ViewHeight = top;
    return true;
}

bool GraViewUsable() {
    if (!Within(ViewOrgX, kGraMaxCoord) || !Within(ViewOrgY, kGraMaxCoord)) return false;
    if (!Within(ViewWidth, kGraMaxCoord) || !Within(ViewHeight, kGraMaxCoord)) return false;
    if (!std::isfinite(ViewScale) || !(ViewScale > 0)) return false;
    if (!(ViewWidth > ViewOrgX) || !(ViewHeight > ViewOrgY)) return false;
    if (!Within(ScreenHeight, kGraMaxCanvasPx)) return false;
    // The window set by hand must still fit a canvas.
    return Within((ViewWidth - ViewOrgX) * ViewScale, kGraMaxCanvasPx) &&
           Within((ViewHeight - ViewOrgY) * ViewScale, kGraMaxCanvasPx);
}

bool GraReady(const TGraContext* ctx) {
    return ctx != nullptr && ctx->Canvas != nullptr && GraViewUsable();
}

void GraResetCtx(TGraContext* ctx) {
    if (ctx == nullptr) return;
    ctx->LastLayer = -1;
    ctx->LastLtype = -1;
    ctx->LastX = 0;
    ctx->LastY = 0;
    ctx->PatIndex = 0;
    ctx->PatDone = 0;
}

void GraEmptyPolyLineBuf() {
    PolyLineBuf.clear();
    // clear() keeps the capacity, so ordinary figures reuse one allocation; only a buffer with
    // room for more than 4096 points is asked to shrink.
    if (PolyLineBuf.capacity() > 4096) PolyLineBuf.shrink_to_fit();
}

void GraEmptyPolygonBuf() {
    PolygonBuf.clear();
    if (PolygonBuf.capacity() > 4096) PolygonBuf.shrink_to_fit();
}
