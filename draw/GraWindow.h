#pragma once

#include "common/BlockTransform.h"
#include "common/Clip.h"
#include "common/RunState.h"
#include "draw/GraContext.h"

#include <algorithm>
#include <cmath>

// What the figure and line-type operations share inside the engine: the
// window tests, the screen length of a clipped segment, the usable range of
// drawing values and the optional block transform.

namespace gra_detail {

// Not a number and infinities fail the comparison.
inline bool Usable(double v) { return std::fabs(v) <= kGraMaxCoord; }
inline bool UsablePoint(double x, double y) { return Usable(x) && Usable(y); }

inline int WinCode(double x, double y) { return ClipCode(x, y, ViewOrgX, ViewOrgY, ViewWidth, ViewHeight); }
inline bool WinInside(double x, double y) { return WinCode(x, y) == 0; }
// Cuts the segment to the window in place: 0 inside, 1 cut, 2 outside.
// Cut ends are kept on the window: from ends of 1e99 the cut's arithmetic
// loses every digit the window has.
inline int WinClip(double& x1, double& y1, double& x2, double& y2) {
    const int r = ClipLine(x1, y1, x2, y2, ViewOrgX, ViewOrgY, ViewWidth, ViewHeight);
    if (r == 1) {
        x1 = std::clamp(x1, ViewOrgX, ViewWidth);
        x2 = std::clamp(x2, ViewOrgX, ViewWidth);
        y1 = std::clamp(y1, ViewOrgY, ViewHeight);
        y2 = std::clamp(y2, ViewOrgY, ViewHeight);
    }
    return r;
}
// Screen length of a segment in drawing units.
inline double ScreenLength(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1) * ViewScale;
}

// The points of one ellipse: the tilt's cosine and sine are taken once per
// figure, and each point is bit for bit EllipsePoint's (the same products and
// sums in the same order), so that figures look the same as before.
struct TEllipseFrame {
    double X = 0;
    double Y = 0;
    double R = 0;
    double F = 1;
    double Cos = 1;
    double Sin = 0;

    TEllipseFrame(double x, double y, double r, double f, double tilt)
        : X(x), Y(y), R(r), F(f), Cos(std::cos(tilt)), Sin(std::sin(tilt)) {}
    void Point(double t, double& px, double& py) const { PointOf(std::cos(t), std::sin(t), px, py); }
    // The point whose parameter has cosine c and sine s.
    void PointOf(double c, double s, double& px, double& py) const {
        const double ux = R * c;
        const double uy = R * F * s;
        px = 0.0 + (ux - 0.0) * Cos - (uy - 0.0) * Sin + X;
        py = 0.0 + (ux - 0.0) * Sin + (uy - 0.0) * Cos + Y;
    }
};

// The block transform of the operations whose names end in T; off for the others.
struct TXform {
    bool On = false;
    TBlockTrans T;
    double Sc = 1;

    static TXform Of(double bx, double by, double b1, double b2, double b3, double b4, double sc) {
        TXform x;
        x.On = true;
        x.T = {b1, b2, b3, b4, bx, by};
        x.Sc = sc;
        return x;
    }
    // BlockTransPoint's arithmetic, inline: it runs for every curve point.
    void Apply(double& x, double& y) const {
        if (!On) return;
        const double nx = (T.m11 * x + T.m12 * y + T.tx) / Sc;
        y = (T.m21 * x + T.m22 * y + T.ty) / Sc;
        x = nx;
    }
    bool Finite() const {
        return !On || (std::isfinite(T.m11) && std::isfinite(T.m12) && std::isfinite(T.m21) &&
                       std::isfinite(T.m22) && std::isfinite(T.tx) && std::isfinite(T.ty) &&
                       std::isfinite(Sc));
    }
};

// GraDrawPolyline and GraDrawSolid for a caller that has found the context
// ready and knows every point of the buffer to lie inside the window (and
// so to be usable): neither is asked again.
int DrawPolylineInside(TGraContext* ctx);
int DrawSolidInside(TGraContext* ctx);

// GraFillPolygonBuf for points cut to the window grown by a few pixels (a
// usable view keeps them far inside the screen primitives' range, so they
// are not checked again).
void FillPolygonBufNearWindow(TGraContext* ctx);

}  // namespace gra_detail
