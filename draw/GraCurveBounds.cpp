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

void TCurveBoundsOf::Box(double cx, double cy, double hx, double hy) {
    if (!any_) {
        b_.X0 = cx - hx;
        b_.X1 = cx + hx;
        b_.Y0 = cy - hy;
        b_.Y1 = cy + hy;
        any_ = true;
        return;
    }
    // Written so that a value that is not a number spoils the box.
    b_.X0 = cx - hx < b_.X0 || std::isnan(cx - hx) ? cx - hx : b_.X0;
    b_.X1 = cx + hx > b_.X1 || std::isnan(cx + hx) ? cx + hx : b_.X1;
    b_.Y0 = cy - hy < b_.Y0 || std::isnan(cy - hy) ? cy - hy : b_.Y0;
    b_.Y1 = cy + hy > b_.Y1 || std::isnan(cy + hy) ? cy + hy : b_.Y1;
}

void TCurveBoundsOf::Reach(double x, double y, double reach) {
    double m = std::fabs(x) + std::fabs(y) + reach;
    if (xf_.On) {
        const TBlockTrans& t = xf_.T;
        m = ((std::fabs(t.m11) + std::fabs(t.m12) + std::fabs(t.m21) + std::fabs(t.m22)) * m +
             std::fabs(t.tx) + std::fabs(t.ty)) /
            std::fabs(xf_.Sc);
    }
    mag_ = std::isnan(m) || m > mag_ ? m : mag_;
}

void TCurveBoundsOf::Ellipse(const TEllipseFrame& e, double start, double sweep) {
    // M = transform's linear part x turn by the tilt x diag(r, r f).
    const double x = e.X, y = e.Y, r = e.R, f = e.F, ct = e.Cos, st = e.Sin;
    double a = ct * r, b = -st * r * f, c = st * r, d = ct * r * f;
    double cx = x, cy = y;
    if (xf_.On) {
        const TBlockTrans& t = xf_.T;
        const double s = xf_.Sc;
        const double a2 = (t.m11 * a + t.m12 * c) / s, b2 = (t.m11 * b + t.m12 * d) / s;
        const double c2 = (t.m21 * a + t.m22 * c) / s, d2 = (t.m21 * b + t.m22 * d) / s;
        a = a2, b = b2, c = c2, d = d2;
        xf_.Apply(cx, cy);
    }
    // Every point lies within the ellipse's own box; a chord between
    // parameters t1 and t2 is at most M's largest singular value times
    // |t2 - t1|.
    Box(cx, cy, std::hypot(a, b), std::hypot(c, d));
    const double largest = (std::hypot(a + d, c - b) + std::hypot(a - d, c + b)) / 2;
    double travel = std::fabs(sweep) * (1 + kRoundingShare) + kRoundingShare;
    if (!(std::fabs(start) + std::fabs(sweep) <= kMaxBoundAngle)) travel = kInf;
    chords_ += largest * (1 + kRoundingShare) * travel;
    Reach(x, y, std::max(std::fabs(r), std::fabs(r * f)));
}

void TCurveBoundsOf::Point(double x, double y) {
    Reach(x, y, 0);
    xf_.Apply(x, y);
    Box(x, y, 0, 0);
}

TCurveBounds TCurveBoundsOf::Done(bool closed) const {
    TCurveBounds b = b_;
    const double slack = kRoundingShare * mag_;
    b.X0 -= slack;
    b.X1 += slack;
    b.Y0 -= slack;
    b.Y1 += slack;
    // A straight edge between two points of the box is at most its diagonal.
    const double edges = closed ? 4 * std::hypot(b.X1 - b.X0, b.Y1 - b.Y0) : 0;
    b.Length = chords_ + edges + kEdgeRoundings * slack;
    // Points that might exceed the usable range are the point list's to refuse.
    b.Usable = any_ && mag_ <= kGraMaxCoord / 2;
    return b;
}

bool BeyondOneEdge(const TCurveBounds& b) {
    // Every point then has the same outcode bit: the figure's combined code is
    // not 0 and nothing of it is drawn.
    return b.X1 < ViewOrgX || b.X0 > ViewWidth || b.Y1 < ViewOrgY || b.Y0 > ViewHeight;
}

bool InsideWindow(const TGraContext* ctx, const TCurveBounds& b) {
    // The box's corners inside: every point's coordinates lie between them.
    return ctx->DrawFromBounds && b.Usable && WinInside(b.X0, b.Y0) && WinInside(b.X1, b.Y1);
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
