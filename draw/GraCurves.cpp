// Circles, ellipses, arcs, filled circles and arc-shaped solids, built as
// fixed point lists in PolyLineBuf and drawn as polylines or polygons.
#include "draw/GraFigures.h"

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "draw/GraCurveBounds.h"
#include "draw/GraWindow.h"

#include <numbers>

using namespace gra_detail;

namespace {

// Turns circles, ellipses, arcs and arc-shaped solids into outlines or fills. The drawing
// functions refuse unusable input with 3, gather the curve's bounds, and hand DrawBuilt a callback
// that emits the points. DrawBuilt lets the bounds settle the figure where they can, and otherwise
// fills the shared PolyLineBuf and draws from it. Bounds and callback must therefore describe the
// same curve: a part missing from the bounds could make a visible figure vanish or shrink to a
// dot.
constexpr int kSteps = 72;                 // steps of an arc; a whole turn goes in 5-degree steps
constexpr double kFiveDeg = 5 * kDegToRad;
constexpr double kTurn = 2 * std::numbers::pi;
static_assert(kSteps % kAnchorEvery == 0, "an arc's last point is taken afresh");

bool EllipseUsable(double x, double y, double r, double f, double tilt) {
    return UsablePoint(x, y) && Usable(r) && std::isfinite(f) && std::isfinite(tilt);
}

template <class Sink>
void PushWhole(Sink& s, const TEllipseFrame& e) {
    // 73 points for 72 steps: the last, at 72 x 5 = 360 degrees, falls on the first up to
    // rounding, so an outline drawn as an open polyline still meets itself.
    s.Arc(e, 0, kFiveDeg, kSteps + 1);
}

// Draws the polyline (solid false) or polygon built by `build` into a sink,
// unless its bounds decide it.
template <class Build>
int DrawBuilt(TGraContext* ctx, const TCurveBounds& b, bool solid, const TXform& xf, Build&& build) {
    // Emptied first because TBufSink appends, and so that the early return below leaves no old
    // points behind either.
    GraEmptyPolyLineBuf();
    const int decided = DrawnFromBounds(ctx, b, solid, xf, build);
    if (decided >= 0) return decided;
    TBufSink sink(xf);
    build(sink);
    int res = 0;
    // With the whole box inside the window no edge can cross its border. InsideWindow is also
    // false when DrawFromBounds is off or the bounds are unusable, and the general routines then
    // run.
    if (InsideWindow(ctx, b)) {
        res = solid ? DrawSolidInside(ctx) : DrawPolylineInside(ctx);
    } else {
        res = solid ? GraDrawSolid(ctx) : GraDrawPolyline(ctx);
    }
    GraEmptyPolyLineBuf();
    return res;
}

// With whole set, start and sweep are ignored, though they must still be finite. Otherwise sweep
// is an angle counted from start, not an end angle, and is cut into 72 equal steps whatever the
// curve's size: 90 degrees gives points 1.25 degrees apart, and a negative sweep runs backwards.
int Outline(TGraContext* ctx, double x, double y, double r, double f, double tilt, bool whole,
            double start, double sweep, const TXform& xf) {
    if (!GraReady(ctx) || !EllipseUsable(x, y, r, f, tilt) || !std::isfinite(start) ||
        !std::isfinite(sweep) || !xf.Finite()) {
        return 3;
    }
    const TEllipseFrame e(x, y, r, f, tilt);
    TCurveBoundsOf bounds(xf);
    bounds.Ellipse(e, whole ? 0 : start, whole ? kTurn : sweep);
    const TCurveBounds b = bounds.Done(false);
    return DrawBuilt(ctx, b, false, xf, [&](auto& s) {
        if (whole) {
            PushWhole(s, e);
        } else {
            s.Arc(e, start, sweep / kSteps, kSteps + 1);
        }
    });
}

// The meaning of m depends on kind. For 101 it chooses how the filled arc is closed, with 100 for
// the whole ellipse; for 111, an outline, only 100 matters; for 105 and 106 it is the inner radius
// of a ring section. Any other kind gives 3.
int Enko(TGraContext* ctx, int kind, double x, double y, double r, double f, double tilt,
         double start, double sweep, double m, const TXform& xf) {
    if (!GraReady(ctx) || !EllipseUsable(x, y, r, f, tilt) || !std::isfinite(start) ||
        !std::isfinite(sweep) || !std::isfinite(m) || !xf.Finite()) {
        return 3;
    }
    GraEmptyPolyLineBuf();
    const double step = sweep / kSteps;
    const TEllipseFrame e(x, y, r, f, tilt);
    TCurveBoundsOf bounds(xf);
    // Doubles just around 100 lie about 1.4e-14 apart, so this accepts exactly 100 and not even
    // its nearest neighbours.
    const bool wholeMode = std::fabs(m - 100) <= 1e-14;
    switch (kind) {
    case 101: {
        if (wholeMode) {
            bounds.Ellipse(e, 0, kTurn);
            const TCurveBounds b = bounds.Done(true);
            return DrawBuilt(ctx, b, true, xf, [&](auto& s) { PushWhole(s, e); });
        }
        const bool sector = std::fabs(m) <= 1e-14;
        const bool segment = std::fabs(m - 5) <= 1e-14;
        // The extra corner starts as the centre, which m = 0 keeps. For m = 5 no corner is added
        // and the closing edge is the arc's chord; other values take the point EllipseArcTangent
        // puts in xc and yc.
        double xc = x, yc = y;
        if (!sector && !segment) {
            double xa = 0, ya = 0, xb = 0, yb = 0;
            EllipseArcTangent(x, y, r, f, start, sweep, tilt, xa, ya, xb, yb, xc, yc);
        }
        bounds.Ellipse(e, start, sweep);
        // The corner can lie outside the ellipse's box, so the bounds need it too. One that is not
        // finite makes them unusable and leaves the decision to the point list.
        if (!segment) bounds.Point(xc, yc);
        const TCurveBounds b = bounds.Done(true);
        return DrawBuilt(ctx, b, true, xf, [&](auto& s) {
            s.Arc(e, start, step, kSteps + 1);
            if (!segment) s.Point(xc, yc);
        });
    }
    case 111: {
        bounds.Ellipse(e, wholeMode ? 0 : start, wholeMode ? kTurn : sweep);
        const TCurveBounds b = bounds.Done(false);
        return DrawBuilt(ctx, b, false, xf, [&](auto& s) {
            if (wholeMode) {
                PushWhole(s, e);
            } else {
                s.Arc(e, start, step, kSteps + 1);
            }
        });
    }
    case 105:
    case 106: {
        double ri = m;
        double fi = f;
        // Kind 105 keeps the outer flatness; 106 keeps the ring equally wide on both axes. With r
        // = 10, f = 0.5 and m = 8, fi = (5 - 10) / 8 + 1 = 0.375, so the inner semi-axes are 8 and
        // 3 against 10 and 5, a gap of 2 on each.
        if (kind == 106) {
            // An inner radius of 0 leaves no inner flatness (a division by
            // 0): the inner arc shrinks to the centre.
            fi = ri != 0 ? (r * f - r) / ri + 1 : 1;
            // A tiny ri can overflow the division; the inner arc then collapses to the centre as
            // well.
            if (!std::isfinite(fi)) {
                ri = 0;
                fi = 1;
            }
        }
        const TEllipseFrame inner(x, y, ri, fi, tilt);
        bounds.Ellipse(e, start, sweep);
        bounds.Ellipse(inner, start + sweep, -sweep);
        const TCurveBounds b = bounds.Done(true);
        return DrawBuilt(ctx, b, true, xf, [&](auto& s) {
            s.Arc(e, start, step, kSteps + 1);
            // The inner arc runs back from the outer arc's end: with start 0 and sweep 90 degrees
            // the outer goes 0 to 90 and the inner 90 to 0. Walked the same way as the outer, the
            // joining edges would cross.
            s.Arc(inner, start + sweep, -step, kSteps + 1);
            // Under a transform the closing point is left to GraDrawSolid.
            if (!xf.On) s.RepeatFirst();
        });
    }
    default: return 3;
    }
}

}  // namespace

int GraDrawEllipse(TGraContext* ctx, double x, double y, double r, double f, double tilt) {
    return Outline(ctx, x, y, r, f, tilt, true, 0, 0, {});
}

int GraDrawArc(TGraContext* ctx, double x, double y, double r, double f, double tilt, double start,
               double sweep) {
    return Outline(ctx, x, y, r, f, tilt, false, start, sweep, {});
}

int GraDrawEllipseT(TGraContext* ctx, double x, double y, double r, double f, double tilt, double bx,
                    double by, double b1, double b2, double b3, double b4, double sc) {
    return Outline(ctx, x, y, r, f, tilt, true, 0, 0, TXform::Of(bx, by, b1, b2, b3, b4, sc));
}

int GraDrawArcT(TGraContext* ctx, double x, double y, double r, double f, double tilt, double start,
                double sweep, double bx, double by, double b1, double b2, double b3, double b4,
                double sc) {
    return Outline(ctx, x, y, r, f, tilt, false, start, sweep, TXform::Of(bx, by, b1, b2, b3, b4, sc));
}

int GraDrawDisk(TGraContext* ctx, double x, double y, double r) {
    if (!GraReady(ctx) || !UsablePoint(x, y) || !Usable(r)) return 3;
    // Up to 2 pixels of radius the disk is a single dot, which also takes in zero and negative
    // radii. At a view scale of 0.5, r = 4 gives a dot and r = 5 a polygon.
    if (r * ViewScale > 2) {
        // The bounds and the sinks hold a reference to the transform, so it has to be a named
        // object that outlives them.
        const TXform none;
        const TEllipseFrame e(x, y, r, 1, 0);
        TCurveBoundsOf bounds(none);
        bounds.Ellipse(e, 0, kTurn);
        const TCurveBounds b = bounds.Done(true);
        return DrawBuilt(ctx, b, true, none, [&](auto& s) { PushWhole(s, e); });
    }
    GraDrawDot(ctx, x, y);
    return 2;
}

int GraDrawEnko(TGraContext* ctx, int kind, double x, double y, double r, double f, double tilt,
                double start, double sweep, double m) {
    return Enko(ctx, kind, x, y, r, f, tilt, start, sweep, m, {});
}

// The same path as GraDrawEnko; Enko answers 3 when the transform built here fails its Finite
// test.
int GraDrawEnkoT(TGraContext* ctx, int kind, double x, double y, double r, double f, double tilt,
                 double start, double sweep, double m, double bx, double by, double b1, double b2,
                 double b3, double b4, double sc) {
    return Enko(ctx, kind, x, y, r, f, tilt, start, sweep, m, TXform::Of(bx, by, b1, b2, b3, b4, sc));
}
