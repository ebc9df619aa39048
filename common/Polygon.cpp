#include "common/Polygon.h"
#include "common/PolygonWinding.h"

#include "common/Geometry.h"
#include "common/Numeric.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

using polywinding::EdgeWinding;
using polywinding::GapWinding;
using polywinding::kAngleSumTolerance;
using polywinding::kWellAway;

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

bool Coincide(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) <= 1e-12 && std::fabs(y1 - y2) <= 1e-12;
}

// T2DPoint and T1paField both carry the vertex in x and y.
template <class P>
bool SegCrossFreeT(std::span<const P> pts, double x1, double y1, double x2, double y2) {
    if (pts.size() < 4) return false;
    for (std::size_t k = 1; k < pts.size(); ++k) {
        if (SegCrossesEdge(T2DPoint{pts[k - 1].x, pts[k - 1].y}, T2DPoint{pts[k].x, pts[k].y}, x1, y1, x2, y2))
            return false;
    }
    return true;
}

// The turning-angle sum's answer for a point well away from every edge of an
// outline that closes, or ends only a vanishing gap from its start, found
// from the crossings alone: there the sum is 360 times the winding number,
// to far within its tolerance, so the point is inside exactly when the
// outline winds about it once. Empty when the point comes near an edge or a
// corner, when the outline is not finite, or so small that the sum would
// skip an edge: the sum decides then.
template <class P>
std::optional<bool> InsideByWinding(std::span<const P> pts, double x, double y) {
    const std::size_t n = pts.size();
    if (n < 2) return std::nullopt;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(pts[0].x) || !std::isfinite(pts[0].y))
        return std::nullopt;
    const double scale = std::fabs(x) + std::fabs(y) + 1;
    int winding = 0;
    for (std::size_t k = 1; k < n; ++k) {
        const std::optional<int> w = EdgeWinding(pts[k - 1], pts[k], x, y, scale);
        if (!w) return std::nullopt;
        winding += *w;
    }
    const std::optional<int> w = GapWinding(pts[n - 1], pts[0], x, y, scale);
    if (!w) return std::nullopt;
    winding += *w;
    return winding == 1 || winding == -1;
}

template <class P>
bool PointInPolygonT(std::span<const P> pts, double x, double y) {
    // Hatch scan lines test millions of points, nearly all well inside or
    // outside: the angle sum is left for the points near the outline.
    if (const std::optional<bool> inside = InsideByWinding(pts, x, y)) return *inside;
    const TVector p = MakeVec(x, y);
    for (std::size_t k = 1; k < pts.size(); ++k) {
        if (PointOnSegKind(p, MakeVec(pts[k - 1].x, pts[k - 1].y), MakeVec(pts[k].x, pts[k].y)) > 0)
            return false;
    }
    double sum = 0;
    for (std::size_t k = 1; k < pts.size(); ++k) {
        const TVector a = VecFromTo(MakeVec(pts[k - 1].x, pts[k - 1].y), p);
        const TVector b = VecFromTo(MakeVec(pts[k].x, pts[k].y), p);
        double ang = VecBetweenDeg(a, b);
        if (std::fabs(ang - 180.0) <= 1e-10) ang = 0;
        if (!VecTurnLeft(a, b)) ang = -ang;
        sum += ang;
    }
    return std::fabs(std::fabs(sum) - 360.0) <= kAngleSumTolerance;
}

// True only when (px, py) lies so far from the line through a and b that
// the turned distance of PerpOnSegment cannot come within 1e-12 of it: the
// margin dwarfs the rounding of both computations, which grows with the
// coordinates themselves (PerpOnSegment adds and takes away a's). Costs no
// angle, which spares most edges of the polygons that hatch scan lines are
// tested on.
bool ClearlyOffLine(const T2DPoint& a, const T2DPoint& b, double px, double py) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double ex = px - a.x;
    const double ey = py - a.y;
    // |cross| / (|dx| + |dy|) is at most the distance from the line.
    const double cross = std::fabs(dx * ey - dy * ex);
    const double scale = std::fabs(a.x) + std::fabs(a.y) + std::fabs(ex) + std::fabs(ey);
    const double margin = 1e-12 + 1e-9 * scale;
    return cross > margin * (std::fabs(dx) + std::fabs(dy));
}

}  // namespace

// Both are turned about the segment's start so that the segment runs along
// +x. An end of the piece within the segment is not enough to look for: a
// segment that lies wholly inside a longer piece overlaps it just the same.
bool CollinearOverlap(double x1, double y1, double x2, double y2, double ex1, double ey1, double ex2,
                      double ey2) {
    const double a = -GetAngle(x2 - x1, y2 - y1);
    const double sx2 = RotateX(x2, y2, x1, y1, a);
    const double ax = RotateX(ex1, ey1, x1, y1, a);
    const double ay = RotateY(ex1, ey1, x1, y1, a);
    const double bx = RotateX(ex2, ey2, x1, y1, a);
    const double by = RotateY(ex2, ey2, x1, y1, a);
    const bool aOnLine = std::fabs(ay - y1) <= 1e-12;
    const bool bOnLine = std::fabs(by - y1) <= 1e-12;
    const auto withinSeg = [&](double x) { return x >= x1 - 1e-10 && x <= sx2 + 1e-10; };
    if ((aOnLine && withinSeg(ax)) || (bOnLine && withinSeg(bx))) return true;
    // The segment inside the piece.
    if (aOnLine && bOnLine) {
        const double lo = std::min(ax, bx) - 1e-10;
        const double hi = std::max(ax, bx) + 1e-10;
        return x1 >= lo && x1 <= hi;
    }
    return false;
}

bool SegCrossesEdge(const T2DPoint& e1, const T2DPoint& e2, double x1, double y1, double x2, double y2) {
    double x = 0;
    double y = 0;
    const int r = CrossLineLine(x1, y1, x2, y2, e1.x, e1.y, e2.x, e2.y, x, y);
    const bool shared = Coincide(e1.x, e1.y, x1, y1) || Coincide(e1.x, e1.y, x2, y2) ||
                        Coincide(e2.x, e2.y, x1, y1) || Coincide(e2.x, e2.y, x2, y2);
    if (r == 1) {
        // Lines that are not parallel meet once: when the edge shares an
        // end with the segment, that is where. The computed crossing
        // drifts from the shared point by more than 1e-12 once the
        // coordinates reach the thousands.
        return !shared && !Coincide(x, y, x1, y1) && !Coincide(x, y, x2, y2);
    }
    return r == 0 && !shared && CollinearOverlap(x1, y1, x2, y2, e1.x, e1.y, e2.x, e2.y);
}

bool SegCrossFree(std::span<const T2DPoint> pts, double x1, double y1, double x2, double y2) {
    return SegCrossFreeT(pts, x1, y1, x2, y2);
}

bool SegCrossFreePa(std::span<const T1paField> pts, double x1, double y1, double x2, double y2) {
    return SegCrossFreeT(pts, x1, y1, x2, y2);
}

bool SegOnEdge(const T2DPoint& a, const T2DPoint& b, double x1, double y1, double x2, double y2) {
    if (ClearlyOffLine(a, b, x1, y1) || ClearlyOffLine(a, b, x2, y2)) return false;
    double d1 = 0;
    double d2 = 0;
    return PerpOnSegment(a.x, a.y, b.x, b.y, x1, y1, d1) && std::fabs(d1) <= 1e-12 &&
           PerpOnSegment(a.x, a.y, b.x, b.y, x2, y2, d2) && std::fabs(d2) <= 1e-12;
}

bool SegOnPolyEdge(std::span<const T2DPoint> pts, double x1, double y1, double x2, double y2) {
    if (pts.size() < 4) return false;
    for (std::size_t k = 1; k < pts.size(); ++k) {
        if (SegOnEdge(pts[k - 1], pts[k], x1, y1, x2, y2)) return true;
    }
    return false;
}

bool PointInPolygon(std::span<const T2DPoint> pts, double x, double y) {
    return PointInPolygonT(pts, x, y);
}

bool PointInPolygonPa(std::span<const T1paField> pts, double x, double y) {
    return PointInPolygonT(pts, x, y);
}

bool PolyNoCross(std::span<const T2DPoint> a, std::span<const T2DPoint> b) {
    for (std::size_t k = 1; k < a.size(); ++k) {
        if (!SegCrossFree(b, a[k - 1].x, a[k - 1].y, a[k].x, a[k].y)) return false;
    }
    return true;
}

bool PolyInPoly(std::span<const T2DPoint> a, std::span<const T2DPoint> b) {
    for (std::size_t k = 0; k + 1 < a.size(); ++k) {
        if (!PointInPolygon(b, a[k].x, a[k].y)) return false;
    }
    return true;
}

double TriArea(double x1, double y1, double x2, double y2, double x3, double y3) {
    return std::fabs(x2 * y1 - x1 * y2 + x3 * y2 - x2 * y3 + x1 * y3 - x3 * y1) / 2;
}

double PolyAreaPa(std::span<const T1paField> pts) {
    double s = 0;
    for (std::size_t k = 1; k < pts.size(); ++k) {
        s += pts[k].x * pts[k - 1].y - pts[k - 1].x * pts[k].y;
    }
    return std::fabs(s) / 2;
}

TVector MakeVec(double x, double y) { return {x, y}; }

TVector VecSub(TVector a, TVector b) { return {a.x - b.x, a.y - b.y}; }

TVector VecScale(TVector a, double s) { return {a.x * s, a.y * s}; }

TVector VecFromTo(TVector vertex, TVector point) { return VecSub(point, vertex); }

double VecDirDeg(TVector a) { return GetAngle(a.x, a.y) * kRadToDeg; }

double VecBetween(TVector a, TVector b) {
    const double len = std::hypot(a.x, a.y) * std::hypot(b.x, b.y);
    if (!(len > 1e-12)) return 0;
    // The same angle as the arc cosine of the normalised dot product, but
    // exact near 0 and 180 degrees, where the cosine loses its digits: a point
    // just inside an edge must not see that edge at a rounded 180 degrees.
    return std::atan2(std::fabs(a.x * b.y - a.y * b.x), a.x * b.x + a.y * b.y);
}

double VecBetweenDeg(TVector a, TVector b) { return VecBetween(a, b) * kRadToDeg; }

bool VecTurnLeft(TVector a, TVector b) {
    double t = VecDirDeg(VecScale(a, -1)) - VecDirDeg(VecSub(b, a));
    t = std::fmod(t, 360.0);
    if (t < 0) t += 360.0;
    if (t >= 360.0) t = 0;  // a tiny negative plus a turn rounds to 360
    return t >= 0 && t <= 180.0;
}

int PointOnSegKind(TVector p, TVector a, TVector b) {
    constexpr double eps = 1e-10;
    const TVector d = VecSub(b, a);
    const TVector e = VecSub(p, a);
    const bool xs = std::fabs(d.x) > eps;
    const bool ys = std::fabs(d.y) > eps;
    double t = 0;
    if (xs && ys) {
        t = e.x / d.x;
        if (std::fabs(t - e.y / d.y) > eps) return 0;
    } else if (xs) {
        if (std::fabs(e.y) > eps) return 0;
        t = e.x / d.x;
    } else if (ys) {
        if (std::fabs(e.x) > eps) return 0;
        t = e.y / d.y;
    } else {
        return 0;
    }
    if (std::fabs(t) <= eps) return 1;
    if (std::fabs(t - 1) <= eps) return 3;
    if (t >= 0 && t <= 1) return 2;
    return 0;
}
