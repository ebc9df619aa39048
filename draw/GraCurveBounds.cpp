// Bounds of a curve's points, and what they decide without the points.
#include "draw/GraCurveBounds.h"

#include "common/Numeric.h"

#include <limits>

namespace gra_detail {

namespace {

// The steps of an arc are summed from its start; beyond these angles the
// sums lose too many digits for a sweep to bound the parameter's travel.
constexpr double kMaxBoundAngle = 1e3;
// The rounding of a point of coordinates up to m is far below 1e-9 m, and of
// its edge lengths and their sum (at most a few hundred edges) below 1e3 of
// that.
constexpr double kRoundingShare = 1e-9;
constexpr double kEdgeRoundings = 1e3;
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TCurveBounds CurveBounds(double x, double y, double reach, double axes, double start, double sweep,
                         bool closed, const TXform& xf) {
    // A chord between parameters t1 and t2 is at most the longest semi-axis
    // times |t2 - t1|; a straight edge joins two points within reach.
    double travel = std::fabs(sweep) * (1 + kRoundingShare) + kRoundingShare;
    if (!(std::fabs(start) + std::fabs(sweep) <= kMaxBoundAngle)) travel = kInf;
    const double length = axes * travel + (closed ? 8 * reach : 0);

    double cx = x, cy = y;
    double hx = reach, hy = reach, stretch = 1;
    double mag = std::fabs(x) + std::fabs(y) + reach;
    if (xf.On) {
        xf.Apply(cx, cy);
        const TBlockTrans& t = xf.T;
        const double inv = 1 / std::fabs(xf.Sc);
        hx = (std::fabs(t.m11) + std::fabs(t.m12)) * reach * inv;
        hy = (std::fabs(t.m21) + std::fabs(t.m22)) * reach * inv;
        // The Frobenius norm bounds how far the transform stretches an edge.
        stretch = std::sqrt(t.m11 * t.m11 + t.m12 * t.m12 + t.m21 * t.m21 + t.m22 * t.m22) * inv;
        mag = ((std::fabs(t.m11) + std::fabs(t.m12) + std::fabs(t.m21) + std::fabs(t.m22)) * mag +
               std::fabs(t.tx) + std::fabs(t.ty)) *
              inv;
    }
    const double slack = kRoundingShare * mag;
    TCurveBounds b;
    b.X0 = cx - hx - slack;
    b.X1 = cx + hx + slack;
    b.Y0 = cy - hy - slack;
    b.Y1 = cy + hy + slack;
    b.Length = stretch * length + kEdgeRoundings * slack;
    // Points that might exceed the usable range are the point list's to refuse.
    b.Usable = mag <= kGraMaxCoord / 2;
    return b;
}

bool BeyondOneEdge(const TCurveBounds& b) {
    // Every point then has the same outcode bit: the figure's combined code is
    // not 0 and nothing of it is drawn.
    return b.X1 < ViewOrgX || b.X0 > ViewWidth || b.Y1 < ViewOrgY || b.Y0 > ViewHeight;
}

bool InsideDot(const TCurveBounds& b) {
    // With the box inside, so is every point: no edge is cut, the combined
    // code is 0, and the summed edge lengths (rounded far below this
    // margin) decide between a dot and the outline.
    return WinInside(b.X0, b.Y0) && WinInside(b.X1, b.Y1) && b.Length * ViewScale * (1 + 1e-6) <= 2;
}

void DotOfTail(TGraContext* ctx, const TTailSink& tail, bool solid) {
    TDPoint last = tail.Last;
    // A polygon is closed by its first point when the last differs from it.
    if (solid && !SamePoint(tail.First.X, tail.First.Y, last.X, last.Y)) last = tail.First;
    double sx = 0, sy = 0;
    GraWorldToScreen(ctx, last.X, last.Y, sx, sy);
    GraDrawDotScr(ctx, sx, sy);
}

}  // namespace gra_detail
