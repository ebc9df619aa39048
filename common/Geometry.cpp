/*
 * Plane geometry on doubles: growing extents, measuring points against lines, intersecting lines,
 * circles and arcs, and finding ellipse points and angles between vectors. The perpendicular
 * functions share TurnToLine, which turns the line level so that distance and position can be read
 * off as coordinates. The circle intersections build on one another: CrossSegArc filters the
 * points of CrossSegCircle, which filters those of CrossLineCircle. Results come back through
 * reference parameters, and no state is kept between calls.
 */
#include "common/Geometry.h"

#include "common/Numeric.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Points beyond this limit are ignored as a whole, before the division by d; kExtentClamp bounds
// the extents after it.
constexpr double kCoordLimit = 5e11;
constexpr double kExtentClamp = 1e8;

// NaN fails every comparison, so it is caught here as well.
bool InCoordRange(double v) { return v >= -kCoordLimit && v <= kCoordLimit; }

void ClampExtents(double& x1, double& y1, double& x2, double& y2) {
    if (x1 < -kExtentClamp) x1 = -kExtentClamp;
    if (y1 < -kExtentClamp) y1 = -kExtentClamp;
    if (x2 > kExtentClamp) x2 = kExtentClamp;
    if (y2 > kExtentClamp) y2 = kExtentClamp;
}

// The point (px, py) in the frame of the line from (x1, y1): turned about the
// first point by minus the line's direction, so the line runs along +x.
struct Turned {
    double px, py;  // the point
    // The second point's y is not kept: after the turn it equals y1, apart from rounding.
    double ex;      // x of the line's second point
};

// RotateX and RotateY, term for term, with the cosine and sine of the angle
// taken once for the three coordinates: the scan lines of a hatch turn
// millions of points.
Turned TurnToLine(double x1, double y1, double x2, double y2, double px, double py) {
    // For the line (0, 0)-(0, 10) and the point (3, 4) the turn is -90 degrees, giving px = 4, py
    // = -3 and ex = 10: the point lies 4 along the line and 3 to its right.
    const double a = -GetAngle(x2 - x1, y2 - y1);
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {x1 + (px - x1) * c - (py - y1) * s, y1 + (px - x1) * s + (py - y1) * c,
            x1 + (x2 - x1) * c - (y2 - y1) * s};
}

}  // namespace

// Starts the extents at a single point, discarding what they held; a rejected point leaves them as
// they were. MinMaxAdd widens the existing values, so they must hold valid extents before it is
// called.
void MinMaxSet(double& x1, double& y1, double& x2, double& y2, double x, double y, double d) {
    if (!InCoordRange(x) || !InCoordRange(y)) return;
    const double nx = x / d;
    const double ny = y / d;
    // A zero or absurd divisor would plant an infinity in the extents.
    if (!std::isfinite(nx) || !std::isfinite(ny)) return;
    x1 = x2 = nx;
    y1 = y2 = ny;
    ClampExtents(x1, y1, x2, y2);
}

void MinMaxAdd(double& x1, double& y1, double& x2, double& y2, double x, double y, double d) {
    if (!InCoordRange(x) || !InCoordRange(y)) return;
    const double nx = x / d;
    const double ny = y / d;
    if (!std::isfinite(nx) || !std::isfinite(ny)) return;
    x1 = std::min(x1, nx);
    y1 = std::min(y1, ny);
    x2 = std::max(x2, nx);
    y2 = std::max(y2, ny);
    ClampExtents(x1, y1, x2, y2);
}

// The range limit applies to the point before the transformation; the placed point need only be
// finite. With m11 = 0, m12 = -1, m21 = 1, m22 = 0, tx = 10, ty = 0 and d = 1, the point (2, 5)
// lands on (5, 2).
void MinMaxAddTrans(double& x1, double& y1, double& x2, double& y2, double x, double y, double tx,
                    double ty, double m11, double m12, double m21, double m22, double d) {
    if (!MinMaxInRange(x, y)) return;
    MinMaxAddPlaced(x1, y1, x2, y2, (m11 * x + m12 * y + tx) / d, (m21 * x + m22 * y + ty) / d);
}

bool MinMaxInRange(double x, double y) { return InCoordRange(x) && InCoordRange(y); }

// Takes a point already transformed and divided, so kCoordLimit is not checked here; a caller that
// places points itself can test the source with MinMaxInRange first. A finite nx of 6e11 still
// widens x2, which then ends at 1e8.
void MinMaxAddPlaced(double& x1, double& y1, double& x2, double& y2, double nx, double ny) {
    if (!std::isfinite(nx) || !std::isfinite(ny)) return;
    x1 = std::min(x1, nx);
    y1 = std::min(y1, ny);
    x2 = std::max(x2, nx);
    y2 = std::max(y2, ny);
    ClampExtents(x1, y1, x2, y2);
}

// Measures to the endless line, not the segment: turning about the first point leaves the line at
// height y1.
double PerpDistance(double x1, double y1, double x2, double y2, double px, double py) {
    return std::fabs(TurnToLine(x1, y1, x2, y2, px, py).py - y1);
}

// d is signed, positive to the left of the direction from the first point to the second with y
// upward, and is set even when the answer is false. The ends count as on the segment, with 1e-12
// to spare for rounding.
bool PerpOnSegment(double x1, double y1, double x2, double y2, double px, double py, double& d) {
    const Turned t = TurnToLine(x1, y1, x2, y2, px, py);
    d = t.py - y1;
    return t.px >= x1 - 1e-12 && t.px <= t.ex + 1e-12;
}

double PerpFoot(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                double& fy) {
    const double a = GetAngle(x2 - x1, y2 - y1);
    const Turned t = TurnToLine(x1, y1, x2, y2, px, py);
    // In the turned frame the foot is (t.px, y1); turning it back by +a about the first point
    // gives its real place. It may lie beyond the ends of the segment.
    fx = RotateX(t.px, y1, x1, y1, a);
    fy = RotateY(t.px, y1, x1, y1, a);
    return std::fabs(t.py - y1);
}

// Answers 0 for parallel or coincident lines, leaving x and y untouched; 1 when the crossing lies
// on both segments; 2 when it lies on an extension of at least one. For (0, 0)-(2, 2) and (0,
// 2)-(2, 0) the slopes are 1 and -1, b1 = 0 and b2 = 2, so x = 2 / 2 = 1, y = 1 and the answer is
// 1.
int CrossLineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4, double& x, double& y) {
    constexpr double kVertical = 1e-10;
    const bool firstVertical = std::fabs(x2 - x1) <= kVertical;
    const bool secondVertical = std::fabs(x4 - x3) <= kVertical;
    if (firstVertical && secondVertical) return 0;
    if (!firstVertical) {
        const double s1 = (y2 - y1) / (x2 - x1);
        if (secondVertical) {
            x = x3;
            y = y1 + (x3 - x1) * s1;
        } else {
            const double s2 = (y4 - y3) / (x4 - x3);
            if (std::fabs(s1 - s2) <= kVertical) return 0;
            const double b1 = y1 - x1 * s1;
            const double b2 = y3 - x3 * s2;
            x = (b2 - b1) / (s1 - s2);
            y = b1 + s1 * x;
        }
    } else {
        // The second line cannot be vertical here, as two vertical lines have already returned, so
        // the division is sound.
        const double s2 = (y4 - y3) / (x4 - x3);
        x = x1;
        y = y3 + (x1 - x3) * s2;
    }
    double d = 0;
    const bool onFirst = PerpOnSegment(x1, y1, x2, y2, x, y, d);
    const bool onSecond = PerpOnSegment(x3, y3, x4, y4, x, y, d);
    return onFirst && onSecond ? 1 : 2;
}

int CrossLineCircle(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r,
                    double& xa, double& ya, double& xb, double& yb) {
    xa = ya = xb = yb = 0;
    const double a = GetAngle(lx2 - lx1, ly2 - ly1);
    // m is the signed distance of the line from the centre and q the square of half the chord. For
    // the line (0, 3)-(10, 3) and r = 5 about the origin, m = 3, q = 16 and u = 4, giving (4, 3)
    // first and (-4, 3) second; the first point is the one further along the line's direction.
    const double m = RotateY(lx1, ly1, cx, cy, -a) - cy;
    const double q = r * r - m * m;
    // Rounded to a multiple of 1e-12 with truncation toward zero; std::trunc
    // keeps huge values away from an integer conversion.
    const double rq = std::trunc(q / 1e-12 + 0.5) * 1e-12;
    if (!(rq >= 0)) return 0;  // also catches NaN
    int n = 2;
    double u = 0;
    // A line that touches within rounding counts as one point: q = -3e-13 rounds to 0 instead of
    // missing the circle. u stays 0, so both output pairs receive that point.
    if (std::fabs(rq) <= 1e-12) {
        n = 1;
    } else {
        u = std::sqrt(q);
    }
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    xa = cx + u * ca - m * sa;
    ya = cy + u * sa + m * ca;
    xb = cx - u * ca - m * sa;
    yb = cy - u * sa + m * ca;
    return n;
}

// Keeps the crossings within the segment and packs them to the front: if just the second survives
// it is returned in xa, ya. Outputs beyond the returned count are 0. The segment (0, 3)-(10, 3)
// keeps (4, 3) and drops (-4, 3).
int CrossSegCircle(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r,
                   double& xa, double& ya, double& xb, double& yb) {
    double p[2][2];
    const int n = CrossLineCircle(lx1, ly1, lx2, ly2, cx, cy, r, p[0][0], p[0][1], p[1][0], p[1][1]);
    xa = ya = xb = yb = 0;
    double* out[2][2] = {{&xa, &ya}, {&xb, &yb}};
    int found = 0;
    for (int i = 0; i < n; ++i) {
        const Turned t = TurnToLine(lx1, ly1, lx2, ly2, p[i][0], p[i][1]);
        if (t.px >= lx1 - 1e-12 && t.px <= t.ex + 1e-12) {
            *out[found][0] = p[i][0];
            *out[found][1] = p[i][1];
            ++found;
        }
    }
    return found;
}

int CrossSegArc(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r,
                double& xa, double& ya, double& xb, double& yb, double start, double sweep) {
    double p[2][2];
    const int n = CrossSegCircle(lx1, ly1, lx2, ly2, cx, cy, r, p[0][0], p[0][1], p[1][0], p[1][1]);
    xa = ya = xb = yb = 0;
    double* out[2][2] = {{&xa, &ya}, {&xb, &yb}};
    int found = 0;
    for (int i = 0; i < n; ++i) {
        // The arc is tested by the direction of the point from the centre, and survivors are
        // packed to the front as in CrossSegCircle.
        if (AngleInArc(GetAngle(p[i][0] - cx, p[i][1] - cy), start, sweep)) {
            *out[found][0] = p[i][0];
            *out[found][1] = p[i][1];
            ++found;
        }
    }
    return found;
}

// t is the ellipse's parameter, not the direction of the point: with r = 10, f = 0.5, no tilt and
// t at 45 degrees the point is about (7.07, 3.54), seen from the centre at about 26.6 degrees.
void EllipsePoint(double cx, double cy, double r, double f, double tilt, double t, double& x,
                  double& y) {
    const double ux = r * std::cos(t);
    const double uy = r * f * std::sin(t);
    x = RotateX(ux, uy, 0, 0, tilt) + cx;
    y = RotateY(ux, uy, 0, 0, tilt) + cy;
}

// Gives both ends of the arc and the crossing of their tangents, worked out untilted about the
// origin and then turned and moved. For r = 10, f = 1, t1 = 0 and dt a quarter turn, the ends are
// (10, 0) and (0, 10) and the tangents meet at (10, 10).
void EllipseArcTangent(double cx, double cy, double r, double f, double t1, double dt, double tilt,
                       double& xa, double& ya, double& xb, double& yb, double& xc, double& yc) {
    const double t2 = t1 + dt;
    const double ax = r * std::cos(t1);
    const double ay = r * f * std::sin(t1);
    const double bx = r * std::cos(t2);
    const double by = r * f * std::sin(t2);
    double tx = 0;
    double ty = 0;
    // Answers 1 and 2 are both accepted, since the tangents matter as endless lines. Parallel
    // tangents, as after a half turn, have no crossing, and the third point becomes the centre.
    if (CrossLineLine(ax, ay, ax - r * std::sin(t1), ay + r * f * std::cos(t1), bx, by,
                      bx + r * std::sin(t2), by - r * f * std::cos(t2), tx, ty) == 0) {
        tx = 0;
        ty = 0;
    }
    xa = RotateX(ax, ay, 0, 0, tilt) + cx;
    ya = RotateY(ax, ay, 0, 0, tilt) + cy;
    xb = RotateX(bx, by, 0, 0, tilt) + cx;
    yb = RotateY(bx, by, 0, 0, tilt) + cy;
    xc = RotateX(tx, ty, 0, 0, tilt) + cx;
    yc = RotateY(tx, ty, 0, 0, tilt) + cy;
}

bool VecCos(double x1, double y1, double x2, double y2, double& c) {
    c = 0;
    const auto isZero = [](double x, double y) { return std::fabs(x) < 1e-12 && std::fabs(y) < 1e-12; };
    if (isZero(x1, y1) || isZero(x2, y2)) return false;
    const double v = (x1 * x2 + y1 * y2) / (std::hypot(x1, y1) * std::hypot(x2, y2));
    // Rounding can push the quotient of parallel vectors just past 1, for which acos in VecAngle
    // would return NaN.
    c = std::clamp(v, -1.0, 1.0);
    return true;
}

// The angle is unsigned, from 0 to pi, whatever the order of the vectors: (1, 0) with (0, 1) or
// with (0, -1) gives pi / 2. A zero vector has no direction, so it yields false and 0.
bool VecAngle(double x1, double y1, double x2, double y2, double& rad) {
    double c = 0;
    rad = 0;
    if (!VecCos(x1, y1, x2, y2, c)) return false;
    rad = std::acos(c);
    return true;
}

bool VecAngleDeg(double x1, double y1, double x2, double y2, double& deg) {
    double rad = 0;
    deg = 0;
    if (!VecAngle(x1, y1, x2, y2, rad)) return false;
    deg = RoundE10(rad * 180.0 / std::numbers::pi);
    return true;
}
