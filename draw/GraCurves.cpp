// Circles, ellipses, arcs, filled circles and arc-shaped solids, built as
// fixed point lists in PolyLineBuf and drawn as polylines or polygons.
#include "draw/GraFigures.h"

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "draw/GraWindow.h"

using namespace gra_detail;

namespace {

constexpr int kSteps = 72;                 // steps of an arc; a whole turn goes in 5-degree steps
constexpr double kFiveDeg = 5 * kDegToRad;

bool EllipseUsable(double x, double y, double r, double f, double tilt) {
    return UsablePoint(x, y) && Usable(r) && std::isfinite(f) && std::isfinite(tilt);
}

void Push(double x, double y, const TXform& xf) {
    xf.Apply(x, y);
    PolyLineBuf.push_back({x, y});
}

// count points from t0 on, t growing by repeated addition of step.
void PushArc(double x, double y, double r, double f, double tilt, double t0, double step, int count,
             const TXform& xf) {
    double t = t0;
    for (int i = 0; i < count; ++i) {
        double px = 0, py = 0;
        EllipsePoint(x, y, r, f, tilt, t, px, py);
        Push(px, py, xf);
        t += step;
    }
}

void PushWhole(double x, double y, double r, double f, double tilt, const TXform& xf) {
    PushArc(x, y, r, f, tilt, 0, kFiveDeg, kSteps + 1, xf);
}

int Outline(TGraContext* ctx, double x, double y, double r, double f, double tilt, bool whole,
            double start, double sweep, const TXform& xf) {
    if (!GraReady(ctx) || !EllipseUsable(x, y, r, f, tilt) || !std::isfinite(start) ||
        !std::isfinite(sweep) || !xf.Finite()) {
        return 3;
    }
    GraEmptyPolyLineBuf();
    if (whole) {
        PushWhole(x, y, r, f, tilt, xf);
    } else {
        PushArc(x, y, r, f, tilt, start, sweep / kSteps, kSteps + 1, xf);
    }
    const int res = GraDrawPolyline(ctx);
    GraEmptyPolyLineBuf();
    return res;
}

int Enko(TGraContext* ctx, int kind, double x, double y, double r, double f, double tilt,
         double start, double sweep, double m, const TXform& xf) {
    if (!GraReady(ctx) || !EllipseUsable(x, y, r, f, tilt) || !std::isfinite(start) ||
        !std::isfinite(sweep) || !std::isfinite(m) || !xf.Finite()) {
        return 3;
    }
    const double step = sweep / kSteps;
    bool solid = true;
    GraEmptyPolyLineBuf();
    switch (kind) {
    case 101:
        if (std::fabs(m - 100) <= 1e-14) {
            PushWhole(x, y, r, f, tilt, xf);
        } else {
            PushArc(x, y, r, f, tilt, start, step, kSteps + 1, xf);
            if (std::fabs(m) <= 1e-14) {
                Push(x, y, xf);
            } else if (std::fabs(m - 5) > 1e-14) {
                double xa = 0, ya = 0, xb = 0, yb = 0, xc = 0, yc = 0;
                EllipseArcTangent(x, y, r, f, start, sweep, tilt, xa, ya, xb, yb, xc, yc);
                Push(xc, yc, xf);
            }
        }
        break;
    case 111:
        solid = false;
        if (std::fabs(m - 100) <= 1e-14) {
            PushWhole(x, y, r, f, tilt, xf);
        } else {
            PushArc(x, y, r, f, tilt, start, step, kSteps + 1, xf);
        }
        break;
    case 105:
    case 106: {
        double ri = m;
        double fi = f;
        if (kind == 106) {
            // An inner radius of 0 leaves no inner flatness (a division by
            // 0): the inner arc shrinks to the centre.
            fi = ri != 0 ? (r * f - r) / ri + 1 : 1;
            if (!std::isfinite(fi)) {
                ri = 0;
                fi = 1;
            }
        }
        PushArc(x, y, r, f, tilt, start, step, kSteps + 1, xf);
        PushArc(x, y, ri, fi, tilt, start + sweep, -step, kSteps + 1, xf);
        // Under a transform the closing point is left to GraDrawSolid.
        if (!xf.On) PolyLineBuf.push_back(PolyLineBuf.front());
        break;
    }
    default: return 3;
    }
    const int res = solid ? GraDrawSolid(ctx) : GraDrawPolyline(ctx);
    GraEmptyPolyLineBuf();
    return res;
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
    if (r * ViewScale > 2) {
        GraEmptyPolyLineBuf();
        PushWhole(x, y, r, 1, 0, {});
        const int res = GraDrawSolid(ctx);
        GraEmptyPolyLineBuf();
        return res;
    }
    GraDrawDot(ctx, x, y);
    return 2;
}

int GraDrawEnko(TGraContext* ctx, int kind, double x, double y, double r, double f, double tilt,
                double start, double sweep, double m) {
    return Enko(ctx, kind, x, y, r, f, tilt, start, sweep, m, {});
}

int GraDrawEnkoT(TGraContext* ctx, int kind, double x, double y, double r, double f, double tilt,
                 double start, double sweep, double m, double bx, double by, double b1, double b2,
                 double b3, double b4, double sc) {
    return Enko(ctx, kind, x, y, r, f, tilt, start, sweep, m, TXform::Of(bx, by, b1, b2, b3, b4, sc));
}
