#pragma once

// Smooth curves through a list of points: a cardinal Hermite spline, a C2
// chain of cubic Bezier pieces or an interpolating cubic B-spline with
// chord-length parameters, each sampled at a fixed number of steps per span
// and thinned. The LEADER explode draws its spline paths with the B-spline.

#include <cstddef>
#include <span>
#include <vector>

#include "common/SharedRecords.h"
#include "dxfread/BandSolve.h"

namespace FuncCurve {

// The most points one curve may be sampled into; beyond it the steps per
// span drop (to one at least), so the whole curve is still drawn.
inline constexpr std::size_t kMaxCurvePoints = 1'000'000;

// The curve through pts: mode 0 cardinal Hermite spline, 1 Bezier C2 spline,
// 2 interpolating B-spline; any other mode, fewer than two points or a point
// that is not finite give nothing. A curve whose first and last points are
// the same point (1e-12) is closed. Each span is sampled at div steps (at
// least one, fewer when the whole would pass maxPoints); the samples are
// thinned at 0.5 degrees, keeping every given point.
std::vector<T2DPoint> MakeCurve(int mode, int div, std::span<const T2DPoint> pts,
                                std::size_t maxPoints = kMaxCurvePoints);

// Thins a polyline in place: a point that runs on from the current anchor
// within a degrees of the run's direction replaces the run's last point.
void CurveThin(std::vector<T2DPoint>& pts, double a);

// The cubic Bezier curve of p0 ... p3 at t.
T2DPoint BezierPoint(double t, T2DPoint p0, T2DPoint p1, T2DPoint p2, T2DPoint p3);
// The cubic Hermite segment from p1 to p2 at t, with the tangents
// k (p2 - p0) at p1 and k (p3 - p1) at p2.
T2DPoint HermitePoint(double t, double k, T2DPoint p0, T2DPoint p1, T2DPoint p2, T2DPoint p3);

// The cubic B-spline basis at one parameter. Only the four functions that
// can be non-zero are held: v[p][i] is the value of degree p of function
// span - 3 + i. span is -1 when no knot interval holds the parameter; then
// every value is 0.
struct TCubicBasis {
    int span = -1;
    double v[4][4] = {};
};

// The basis of m cubic functions over knots (non-decreasing, at least
// m + 4 of them) at t (Cox-de Boor, 1e-12). The end of the range belongs to
// the last interval.
TCubicBasis BSplineBasis(int m, std::span<const double> knots, double t);
// The derivative of a basis table up to degree order - 1; applied to a
// derivative table it gives the second derivatives.
TCubicBasis BSplineBasisDeriv(int order, std::span<const double> knots, const TCubicBasis& b);

// The systems MakeCurve solves, for the x and y right-hand sides: the inner
// control points of the Bezier spline (mode 1), and the control points of the
// interpolating B-spline over its chord-length knots (mode 2). The rows of
// derivative conditions are scaled to a largest coefficient of 1, so that a
// drawing's size does not make them look singular.
std::vector<TSparseRow> BezierSplineRows(std::span<const T2DPoint> pts);
std::vector<double> BSplineFitKnots(std::span<const T2DPoint> pts);
std::vector<TSparseRow> BSplineFitRows(std::span<const T2DPoint> pts, std::span<const double> knots);

}  // namespace FuncCurve
