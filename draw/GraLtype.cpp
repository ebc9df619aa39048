// Line-type dashes and zig-zags, and arcs cut into chords that carry them.
#include "draw/GraLtype.h"

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "draw/GraFigures.h"
#include "draw/GraWindow.h"

#include <algorithm>
#include <array>
#include <numbers>

using namespace gra_detail;

namespace {

// Draws lines and arcs by walking a line type's elements: a positive one is a dash and a negative
// one a gap, or, with an amplitude, both are corners on opposite sides of a zig-zag. A patterned
// arc becomes chords, each passed to the line function, which clips it and walks the elements
// along it. The context keeps the end point, the element index and the length used of it, so a
// segment that starts there carries on mid-element; chords must therefore be drawn in order.
struct TPattern {
    int n = 0;
    double amp = 0;
    std::array<double, kLtypePatternSize> pa{};
};

// The line type's pattern when it is to be cut, else nothing (continuous).
bool CutPattern(int ltype, TPattern& p) {
    const TgraAttribute& a = *GraAtt;
    p.n = std::clamp(a.GetAttrTypseg(ltype), 0, kLtypePatternSize);
    if (p.n == 0) return false;
    // Written so that a pitch that is not a number falls back too.
    if (!(a.GetAttrTyppit(ltype) * ViewScale > 2)) return false;
    // The table may fill fewer elements than asked for, and the walk must not read past those.
    p.n = std::min(p.n, a.GetAttrTyppat(ltype, std::span<double>(p.pa.data(), p.n)));
    p.amp = a.GetAttrTypamp(ltype);
    if (p.n <= 0 || !std::isfinite(p.amp)) return false;
    double sum = 0;
    double gap = 0;
    for (int i = 0; i < p.n; ++i) {
        if (!std::isfinite(p.pa[i])) return false;
        sum += std::fabs(p.pa[i]);
        if (p.pa[i] < 0) gap = std::max(gap, -p.pa[i]);
    }
    // The walk below takes one step per element; a stored pitch that
    // disagrees with the elements must not let a repeat shrink below the
    // screen's 2 pixels, whatever it says.
    if (!(sum * ViewScale > 2)) return false;
    // A zig-zag is judged by its amplitude, dashes by their longest gap. Elements 3 and -1 at a
    // ViewScale of 4 have a gap of 4 pixels and are cut; at 1.5 the gap is 1.5 pixels and the line
    // is continuous.
    const double d = std::fabs(p.amp) >= 1e-14 ? std::fabs(p.amp) : gap;
    return d * ViewScale >= 2;
}

}  // namespace

int GraDrawLineLtype(TGraContext* ctx, int layer, int ltype, double x1, double y1, double x2,
                     double y2) {
    if (!GraReady(ctx) || !GraAtt || !UsablePoint(x1, y1) || !UsablePoint(x2, y2)) return 3;
    TPattern p;
    if (!CutPattern(ltype, p)) return GraDrawLine(ctx, x1, y1, x2, y2);
    // Cut before the walk, so a segment far longer than the window costs
    // only its visible part.
    if (WinClip(x1, y1, x2, y2) == 2) return 1;
    double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
    GraWorldToScreen(ctx, x1, y1, sx1, sy1);
    GraWorldToScreen(ctx, x2, y2, sx2, sy2);
    if (std::fabs(sx2 - sx1) + std::fabs(sy2 - sy1) <= 2) {
        GraDrawDotScr(ctx, sx1, sy1);
        return 2;
    }

    int h = 0;
    double done = 0;
    // The ends compared and stored are the clipped ones, so a start moved to the window's edge
    // normally begins the pattern anew.
    if (ctx->LastLayer == layer && ctx->LastLtype == ltype && std::fabs(x1 - ctx->LastX) <= 1e-14 &&
        std::fabs(y1 - ctx->LastY) <= 1e-14) {
        h = ctx->PatIndex;
        done = ctx->PatDone;
    }
    // The remembered index must lie within the elements read now, or the walk would index past
    // them.
    if (h < 0 || h >= p.n || !std::isfinite(done) || done < 0) {
        h = 0;
        done = 0;
    }

    double len = std::hypot(x2 - x1, y2 - y1);
    const double a = GetAngle(x2 - x1, y2 - y1);
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const double lx = std::cos(a + std::numbers::pi / 2);
    const double ly = std::sin(a + std::numbers::pi / 2);
    // (cx, cy) walks the straight line itself; (vx, vy) is the last zig-zag corner drawn.
    double cx = x1, cy = y1;
    double vx = x1, vy = y1;
    for (;;) {
        const double e = p.pa[h];
        // Only the rest of the element is walked, and no further than the line's end: an element
        // of 5 with 2 done steps 3, or 1 when only 1 of the line is left.
        const double step = std::clamp(std::fabs(e) - done, 0.0, len);
        const double nx = cx + step * ca;
        const double ny = cy + step * sa;
        if (p.amp == 0) {
            if (e >= 0) GraDrawLine(ctx, cx, cy, nx, ny);
        } else {
            double wx = nx, wy = ny;
            // The last point stays on the line, so the zig-zag ends at the segment's end and the
            // next one can join it. An element of 0 also puts its corner on the line.
            if (len - step > 1e-14 && e != 0) {
                const double side = e > 0 ? p.amp : -p.amp;
                wx += side * lx;
                wy += side * ly;
            }
            GraDrawLine(ctx, vx, vy, wx, wy);
            vx = wx;
            vy = wy;
        }
        cx = nx;
        cy = ny;
        len -= step;
        if (len <= 1e-14) {
            // The element is kept with the length used so far; one used up exactly gives a step of
            // 0 next time and passes on.
            done += step;
            break;
        }
        done = 0;
        h = (h + 1) % p.n;
    }
    ctx->LastLayer = layer;
    ctx->LastLtype = ltype;
    ctx->LastX = x2;
    ctx->LastY = y2;
    ctx->PatIndex = h;
    ctx->PatDone = done;
    return 0;
}

namespace {

// About one chord for every 2 pixels of v, from 2 to 72: 50 gives 25. The upper limit is tested
// before the conversion, so a huge v cannot overflow the int.
int ChordCount(double v) {
    if (v / 72 >= 2) return 72;
    return std::max(2, static_cast<int>(std::nearbyint(v / 2)));
}

int Chords(TGraContext* ctx, int layer, int ltype, double x, double y, double r, double f,
           double tilt, double start, double sweep, int count, const TXform& xf) {
    bool allOutside = true;
    const TEllipseFrame e(x, y, r, f, tilt);
    double px = 0, py = 0;
    e.Point(start, px, py);
    xf.Apply(px, py);
    for (int i = 1; i <= count; ++i) {
        double qx = 0, qy = 0;
        // Each angle is taken from the start, not added up, so rounding does not build up. The
        // transform acts on the points, which leaves the dashes their length in drawing units.
        e.Point(start + i * sweep / count, qx, qy);
        xf.Apply(qx, qy);
        if (GraDrawLineLtype(ctx, layer, ltype, px, py, qx, qy) != 1) allOutside = false;
        px = qx;
        py = qy;
    }
    return allOutside ? 1 : 0;
}

bool ArcUsable(double x, double y, double r, double f, double tilt, double start, double sweep) {
    return UsablePoint(x, y) && Usable(r) && std::isfinite(f) && std::isfinite(tilt) &&
           std::isfinite(start) && std::isfinite(sweep);
}

// A first test only. A pattern that passes here but fails in CutPattern is still drawn as chords,
// each a continuous line.
bool Patterned(int ltype) {
    const TgraAttribute& a = *GraAtt;
    return a.GetAttrTypseg(ltype) != 0 && a.GetAttrTyppit(ltype) * ViewScale > 2;
}

}  // namespace

int GraDrawEnkoLtype(TGraContext* ctx, int layer, int ltype, double x, double y, double r, double f,
                     double tilt, double start, double sweep) {
    if (!GraReady(ctx) || !GraAtt || !ArcUsable(x, y, r, f, tilt, start, sweep)) return 3;
    if (!Patterned(ltype)) return GraDrawArc(ctx, x, y, r, f, tilt, start, sweep);
    // Arc length, stretched when f is above 1: r 10 over a sweep of pi is 31.4, at a ViewScale of
    // 2 62.8 pixels, so 31 chords.
    double len = std::fabs(r * sweep);
    if (f > 1) len *= f;
    const double v = len * ViewScale;
    if (!(v > 2)) {
        GraDrawDot(ctx, x, y);
        return 2;
    }
    return Chords(ctx, layer, ltype, x, y, r, f, tilt, start, sweep, ChordCount(v), {});
}

int GraDrawEnkoLtypeT(TGraContext* ctx, int layer, int ltype, double x, double y, double r, double f,
                      double tilt, double start, double sweep, double bx, double by, double b1,
                      double b2, double b3, double b4, double sc) {
    const TXform xf = TXform::Of(bx, by, b1, b2, b3, b4, sc);
    if (!GraReady(ctx) || !GraAtt || !ArcUsable(x, y, r, f, tilt, start, sweep) || !xf.Finite()) {
        return 3;
    }
    if (!Patterned(ltype)) {
        return GraDrawArcT(ctx, x, y, r, f, tilt, start, sweep, bx, by, b1, b2, b3, b4, sc);
    }
    // The size is measured on a transformed diagonal of r * f, so unlike above the sweep has no
    // part in the chord count.
    double ex = x + r * f, ey = y + r * f;
    double cx = x, cy = y;
    xf.Apply(ex, ey);
    xf.Apply(cx, cy);
    const double v = std::hypot(ex - cx, ey - cy) * ViewScale;
    // Not above 1 pixel, or not a number (a divisor of 0): the centre alone.
    if (!(v > 1)) {
        if (UsablePoint(cx, cy)) GraDrawDot(ctx, cx, cy);
        return 2;
    }
    return Chords(ctx, layer, ltype, x, y, r, f, tilt, start, sweep, ChordCount(v), xf);
}
