// MakeCurve and its helpers (CurveEval.h). The fitted systems are solved by
// the band solver, so that a path of many thousands of points costs time and
// memory in proportion to its length.

#include "dxfread/CurveEval.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Numeric.h"

namespace FuncCurve {

namespace {

// Builds the span samples of the three curve kinds and reduces them to a short polyline. MakeCurve
// checks the input, settles the step count and hands a TSamples to one of Hermite, Bezier or
// BSpline; the last two first set up sparse rows, solve them for x and y together and evaluate the
// control points found. Given points enter the samples as they are, with a mark beside them, and
// are not recomputed from the curve. Thin then reads points and marks as parallel lists, so it
// must run last. A failed solve gives an empty result instead of a partial curve.
bool Finite(T2DPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool Same(T2DPoint a, T2DPoint b) { return SamePoint(a.x, a.y, b.x, b.y); }

double Dist(T2DPoint a, T2DPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A term of the Cox-de Boor recursion: nothing over a vanishing interval.
double Ratio(double num, double den) { return std::fabs(den) <= 1e-12 ? 0 : num / den; }

// The cubic basis over the interval `span`, which holds t or ends at it.
TCubicBasis BasisAt(int span, std::span<const double> knots, double t) {
    TCubicBasis b;
    b.span = span;
    // Degree 0 is 1 on the interval itself, which is function span, held in the last column.
    // Higher degrees spread one column to the left per pass, so degree p fills columns 3 - p to 3.
    b.v[0][3] = 1;
    const auto knot = [&](int j) { return knots[static_cast<std::size_t>(j)]; };
    for (int p = 1; p <= 3; ++p) {
        for (int i = 3 - p; i <= 3; ++i) {
            const int j = span - 3 + i;
            // Near the start of the knots a column can stand for a function before the first one;
            // it stays 0.
            if (j < 0) continue;
            const double left = b.v[p - 1][i];
            const double right = i < 3 ? b.v[p - 1][i + 1] : 0;
            // The knots are read up to index span + 4, even where right is 0, so span may be at
            // most the knot count less 5.
            b.v[p][i] = Ratio((t - knot(j)) * left, knot(j + p) - knot(j)) +
                        Ratio((knot(j + p + 1) - t) * right, knot(j + p + 1) - knot(j + 1));
        }
    }
    return b;
}

// The control points weighted by the cubic row of b.
T2DPoint Combine(const TCubicBasis& b, const std::vector<double>& cx, const std::vector<double>& cy) {
    T2DPoint p;
    for (int i = 0; i < 4; ++i) {
        const int j = b.span - 3 + i;
        // A table without a span has j from -4 to -1 here and adds nothing.
        if (j < 0 || j >= static_cast<int>(cx.size())) continue;
        p.x += b.v[3][i] * cx[static_cast<std::size_t>(j)];
        p.y += b.v[3][i] * cy[static_cast<std::size_t>(j)];
    }
    return p;
}

// One equation over the cubic row (or a derivative row) of b.
void AddRow(TSparseRow& r, const TCubicBasis& b, double sign, int m) {
    for (int i = 0; i < 4; ++i) {
        const int j = b.span - 3 + i;
        // Row 3 holds the cubic values in a basis table and the cubic derivatives in a derivative
        // table, so the same code serves both. Zero terms are left out to keep the row sparse.
        if (j < 0 || j >= m || b.v[3][i] == 0) continue;
        r.a.emplace_back(j, sign * b.v[3][i]);
    }
}

// A homogeneous row scaled to a largest coefficient of 1.
void Normalise(TSparseRow& r) {
    double big = 0;
    for (const auto& [c, v] : r.a) big = std::max(big, std::fabs(v));
    // The right-hand side is not scaled along, so this suits rows whose right-hand side is 0. A
    // row of zeros or with an infinite coefficient is left as it is.
    if (big > 0 && std::isfinite(big)) {
        for (auto& [c, v] : r.a) v /= big;
    }
}

TSparseRow Row(std::initializer_list<std::pair<int, double>> a, double rx, double ry) {
    TSparseRow r;
    r.a.assign(a.begin(), a.end());
    r.rhs = {rx, ry};
    return r;
}

// The curve's samples in order; a given point is marked, and a sample equal
// to the last one (1e-12) is dropped.
struct TSamples {
    std::vector<T2DPoint> pts;
    std::vector<char> given;
    void Add(T2DPoint p, bool isGiven) {
        if (!Finite(p)) return;
        if (!pts.empty() && Same(pts.back(), p)) {
            // The given point takes the place of a computed sample that fell on it, so its exact
            // coordinates survive. A computed sample never clears an existing mark. This also
            // merges the shared end point that neighbouring spans both add.
            if (isGiven) {
                pts.back() = p;
                given.back() = 1;
            }
            return;
        }
        pts.push_back(p);
        given.push_back(isGiven ? 1 : 0);
    }
};

double Degrees(T2DPoint from, T2DPoint to) {
    return GetAngle(to.x - from.x, to.y - from.y) * 180 / std::numbers::pi;
}

// CurveThin, with marked points that stay on the result. A run from its
// anchor may swallow a marked point only while the point lies on the run's
// segment (1e-10): each swallowed point narrows the directions the run's end
// may still take, and a point outside them starts a new run instead.
void Thin(std::vector<T2DPoint>& pts, const std::vector<char>* given, double a) {
    // Directions are measured from the anchor, not from the last kept point. The first point after
    // an anchor sets the run's direction; later points within the tolerance move the run's end
    // outwards.
    if (pts.empty()) return;
    std::vector<T2DPoint> kept{pts[0]};
    std::vector<char> keptFixed{1};
    T2DPoint anchor = pts[0];
    bool dirSet = false;
    double dir = 0;
    // The directions (degrees from dir) and the least reach from the anchor
    // that keep every swallowed marked point on the run's segment.
    double lo = -360, hi = 360, reach = 0;
    const auto newRun = [&] {
        lo = -360, hi = 360, reach = 0;
    };
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const T2DPoint p = pts[i];
        if (Same(anchor, p)) continue;
        const char fixed = given != nullptr && (*given)[i] != 0 ? 1 : 0;
        const double here = Degrees(anchor, p);
        if (!dirSet) {
            kept.push_back(p);
            keptFixed.push_back(fixed);
            dir = here;
            dirSet = true;
            newRun();
            continue;
        }
        // The turn is brought into 0 to 360, so a small right turn appears near 360. With a = 0.5,
        // directions 10 and 9.8 give 359.8, which still runs on, while 10 and 10.6 give 0.6, a
        // corner.
        double d = here - dir;
        if (d < 0) d += 360;
        if (a <= d && d <= 360 - a) {
            kept.push_back(p);
            keptFixed.push_back(fixed);
            // After a corner the new point itself is the anchor, and the next distinct point is
            // kept to set a fresh direction.
            anchor = p;
            dirSet = false;
            continue;
        }
        double nlo = lo, nhi = hi, nreach = reach;
        // The run's last point is about to be replaced. If it is marked, its own limits join those
        // of the marked points swallowed before it. They stay in trial copies until the new point
        // is accepted.
        if (keptFixed.back()) {
            const T2DPoint f = kept.back();
            const double r = Dist(anchor, f);
            const double rel = std::remainder(Degrees(anchor, f) - dir, 360.0);
            // The angle, in degrees, at which a ray from the anchor passes 1e-10 beside a point at
            // distance r. The farther the point, the narrower the range: r = 2 gives 5e-11
            // radians.
            const double e = 1e-10 / r * 180 / std::numbers::pi;
            nlo = std::max(nlo, rel - e);
            nhi = std::min(nhi, rel + e);
            // The run must reach at least as far as its farthest marked point, or that point would
            // lie on the ray but beyond the segment.
            nreach = std::max(nreach, r);
        }
        const double rel = std::remainder(here - dir, 360.0);
        // Without marks the limits stay at -360 to 360 and the reach at 0, so this test passes and
        // the thinning depends on the angle alone.
        if (nlo <= rel && rel <= nhi && Dist(anchor, p) >= nreach) {
            kept.back() = p;
            keptFixed.back() = fixed;
            lo = nlo, hi = nhi, reach = nreach;
        } else {
            // The run closes at its last point, which becomes the anchor, and p already gives the
            // new run its direction. Unlike at a corner, p is not the anchor here.
            anchor = kept.back();
            kept.push_back(p);
            keptFixed.push_back(fixed);
            dir = Degrees(anchor, p);
            newRun();
        }
    }
    // The caller's marks are not shortened along with the points, so they no longer match after
    // this.
    pts = std::move(kept);
}

void Hermite(int div, std::span<const T2DPoint> pts, bool closed, TSamples& out) {
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // A closed list repeats its first point at the end, so the neighbour before the start is
        // pts[n - 2] and the one after the end is pts[1]. An open end uses its own point twice,
        // which halves the tangent's reach.
        const T2DPoint p0 = i > 0 ? pts[i - 1] : (closed ? pts[n - 2] : pts[0]);
        const T2DPoint p3 = i + 2 < n ? pts[i + 2] : (closed ? pts[1] : pts[n - 1]);
        out.Add(pts[i], true);
        for (int k = 1; k < div; ++k) {
            out.Add(HermitePoint(static_cast<double>(k) / div, 0.5, p0, pts[i], pts[i + 1], p3), false);
        }
        out.Add(pts[i + 1], true);
    }
}

bool Bezier(int div, std::span<const T2DPoint> pts, TSamples& out) {
    // Two unknown control points per span; both coordinates share one matrix. Failure is detected
    // before a sample is added, so out is then unchanged.
    const int k = 2 * static_cast<int>(pts.size() - 1);
    const auto c = SolveSparseBand(k, 2, BezierSplineRows(pts));
    if (c.size() != 2) return false;
    for (const auto& v : c) {
        if (!std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); })) return false;
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const T2DPoint c1{c[0][2 * i], c[1][2 * i]};
        const T2DPoint c2{c[0][2 * i + 1], c[1][2 * i + 1]};
        out.Add(pts[i], true);
        for (int s = 1; s < div; ++s) {
            out.Add(BezierPoint(static_cast<double>(s) / div, pts[i], c1, c2, pts[i + 1]), false);
        }
        out.Add(pts[i + 1], true);
    }
    return true;
}

bool BSpline(int div, std::span<const T2DPoint> pts, TSamples& out) {
    const auto knots = BSplineFitKnots(pts);
    if (knots.empty()) return false;
    // There are two more control points than given points, matched by the two end conditions in
    // BSplineFitRows.
    const int m = static_cast<int>(pts.size()) + 2;
    const auto c = SolveSparseBand(m, 2, BSplineFitRows(pts, knots));
    if (c.size() != 2) return false;
    for (const auto& v : c) {
        if (!std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); })) return false;
    }
    out.Add(pts[0], true);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const double u0 = knots[i + 3];
        const double len = knots[i + 4] - u0;
        // Span i covers knots i + 3 to i + 4. Coinciding neighbours leave it no length, so there
        // is nothing to sample between them.
        if (len > 1e-12) {
            for (int s = 1; s < div; ++s) {
                const double t = u0 + len * s / div;
                out.Add(Combine(BasisAt(static_cast<int>(i) + 3, knots, t), c[0], c[1]), false);
            }
        }
        out.Add(pts[i + 1], true);
    }
    return true;
}

}  // namespace

T2DPoint BezierPoint(double t, T2DPoint p0, T2DPoint p1, T2DPoint p2, T2DPoint p3) {
    const double s = 1 - t;
    // The Bernstein weights, which sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double a = s * s * s, b = 3 * t * s * s, c = 3 * t * t * s, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

T2DPoint HermitePoint(double t, double k, T2DPoint p0, T2DPoint p1, T2DPoint p2, T2DPoint p3) {
    const double t2 = t * t, t3 = t2 * t;
    // h00 and h01 blend the end points, h10 and h11 the tangents. At t = 0.5 they are 0.5, 0.5,
    // 0.125 and -0.125.
    const double h00 = 2 * t3 - 3 * t2 + 1, h01 = 3 * t2 - 2 * t3, h10 = t3 - 2 * t2 + t, h11 = t3 - t2;
    return {h00 * p1.x + h01 * p2.x + h10 * k * (p2.x - p0.x) + h11 * k * (p3.x - p1.x),
            h00 * p1.y + h01 * p2.y + h10 * k * (p2.y - p0.y) + h11 * k * (p3.y - p1.y)};
}

TCubicBasis BSplineBasis(int m, std::span<const double> knots, double t) {
    if (m < 1 || knots.size() < static_cast<std::size_t>(m) + 4 || !std::isfinite(t)) return {};
    // The knots rise, so only the last interval that starts at or before t
    // can hold it.
    const auto first = knots.begin();
    const auto end = first + m;
    const auto past = std::partition_point(first, end, [t](double k) { return k - 1e-12 <= t; });
    int span = -1;
    if (past != first) {
        const auto j = static_cast<std::size_t>(past - first - 1);
        if (t < knots[j + 1] - 1e-12) span = static_cast<int>(j);
    }
    // The end knot lies in no half-open interval, so the last interval is closed here. With knots
    // 0 0 0 0 3 7 7 7 7 and m = 5, t = 7 fails the test above and gets span 4 here; t = 0 gets
    // span 3.
    if (knots[static_cast<std::size_t>(m) - 1] - 1e-12 <= t && t <= knots[static_cast<std::size_t>(m)] + 1e-12) {
        span = m - 1;
    }
    if (span < 0) return {};
    return BasisAt(span, knots, t);
}

TCubicBasis BSplineBasisDeriv(int order, std::span<const double> knots, const TCubicBasis& b) {
    TCubicBasis d;
    d.span = b.span;
    if (b.span < 0) return d;
    const auto knot = [&](int j) { return knots[static_cast<std::size_t>(j)]; };
    // Degree p is derived from degree p - 1 of the input table. Row 0 stays 0, as a constant has
    // no slope, which is what makes a second application give second derivatives.
    for (int p = 1; p < std::min(order, 4); ++p) {
        for (int i = 0; i <= 3; ++i) {
            const int j = b.span - 3 + i;
            if (j < 0) continue;
            const double right = i < 3 ? b.v[p - 1][i + 1] : 0;
            d.v[p][i] = p * (Ratio(b.v[p - 1][i], knot(j + p) - knot(j)) -
                             Ratio(right, knot(j + p + 1) - knot(j + 1)));
        }
    }
    return d;
}

std::vector<TSparseRow> BezierSplineRows(std::span<const T2DPoint> pts) {
    const int n = static_cast<int>(pts.size());
    if (n < 2) return {};
    const int k = 2 * (n - 1);
    const bool closed = Same(pts.front(), pts.back());
    std::vector<TSparseRow> rows;
    rows.reserve(static_cast<std::size_t>(k));
    // Variables: C1 of span i at 2i, C2 at 2i + 1.
    for (int i = 0; i + 3 <= n; ++i) {
        const T2DPoint p = pts[static_cast<std::size_t>(i) + 1];
        // Equal first derivatives at the joint: it lies midway between the control points on
        // either side.
        rows.push_back(Row({{2 * i + 1, 1}, {2 * i + 2, 1}}, 2 * p.x, 2 * p.y));
        // Equal second derivatives at the joint; the joint's own coordinates cancel, so the
        // right-hand side is 0.
        rows.push_back(Row({{2 * i, 1}, {2 * i + 1, -2}, {2 * i + 2, 2}, {2 * i + 3, -1}}, 0, 0));
    }
    const T2DPoint first = pts.front(), last = pts.back();
    if (closed) {
        // The same two joint conditions, applied where the last span meets the first.
        rows.push_back(Row({{0, 1}, {k - 1, 1}}, 2 * last.x, 2 * last.y));
        // C1 of the first span and C2 of the last share one column when
        // there is a single span; the coefficients then add up.
        rows.push_back(Row({{0, 2}, {1, -1}, {k - 2, 1}, {k - 1, -2}}, 0, 0));
    } else {
        // An open curve has no second derivative at its ends. For two points at 0 and 3 these two
        // rows give control points 1 and 2, a straight line.
        rows.push_back(Row({{0, 2}, {1, -1}}, first.x, first.y));
        rows.push_back(Row({{k - 2, -1}, {k - 1, 2}}, last.x, last.y));
    }
    return rows;
}

std::vector<double> BSplineFitKnots(std::span<const T2DPoint> pts) {
    const std::size_t n = pts.size();
    if (n < 2) return {};
    // The zeros already form the four equal knots at the start; index 3 is the parameter of the
    // first point. Chords of 3 and 4 give 0 0 0 0 3 7 7 7 7.
    std::vector<double> knots(n + 6, 0.0);
    double sum = 0;
    for (std::size_t i = 1; i < n; ++i) {
        sum += GetDistance(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
        knots[i + 3] = sum;
    }
    // Finite points can still be so far apart that the length overflows; the empty list makes
    // BSpline fail.
    if (!std::isfinite(sum)) return {};
    for (std::size_t i = n + 3; i < n + 6; ++i) knots[i] = sum;
    return knots;
}

std::vector<TSparseRow> BSplineFitRows(std::span<const T2DPoint> pts, std::span<const double> knots) {
    const int n = static_cast<int>(pts.size());
    const int m = n + 2;
    if (n < 2 || knots.size() != static_cast<std::size_t>(n) + 6) return {};
    std::vector<TSparseRow> rows(static_cast<std::size_t>(m));
    for (int i = 0; i < n; ++i) {
        auto& r = rows[static_cast<std::size_t>(i)];
        // The curve passes through point i at parameter knots[i + 3], the chord length up to it.
        AddRow(r, BSplineBasis(m, knots, knots[static_cast<std::size_t>(i) + 3]), 1, m);
        r.rhs = {pts[static_cast<std::size_t>(i)].x, pts[static_cast<std::size_t>(i)].y};
    }
    const double t0 = knots[3];
    const double t1 = knots[static_cast<std::size_t>(n) + 2];
    const auto b0 = BSplineBasis(m, knots, t0);
    const auto b1 = BSplineBasis(m, knots, t1);
    const auto d0 = BSplineBasisDeriv(4, knots, b0);
    const auto d1 = BSplineBasisDeriv(4, knots, b1);
    const auto dd0 = BSplineBasisDeriv(4, knots, d0);
    const auto dd1 = BSplineBasisDeriv(4, knots, d1);
    auto& r0 = rows[static_cast<std::size_t>(n)];
    auto& r1 = rows[static_cast<std::size_t>(n) + 1];
    // A closed curve matches second and first derivatives across the seam; its position there
    // already follows from the first and last interpolation rows. An open one gets a zero second
    // derivative at both ends.
    if (Same(pts.front(), pts.back())) {
        AddRow(r0, dd0, 1, m);
        AddRow(r0, dd1, -1, m);
        AddRow(r1, d0, 1, m);
        AddRow(r1, d1, -1, m);
    } else {
        AddRow(r0, dd0, 1, m);
        AddRow(r1, dd1, 1, m);
    }
    for (auto* r : {&r0, &r1}) {
        Normalise(*r);
        r->rhs = {0, 0};
    }
    return rows;
}

void CurveThin(std::vector<T2DPoint>& pts, double a) { Thin(pts, nullptr, a); }

std::vector<T2DPoint> MakeCurve(int mode, int div, std::span<const T2DPoint> pts, std::size_t maxPoints) {
    const std::size_t n = pts.size();
    if (n < 2 || mode < 0 || mode > 2) return {};
    if (!std::all_of(pts.begin(), pts.end(), Finite)) return {};
    // (n + 1) (div + 1) points at most; at least one step per span.
    const std::size_t room = std::max<std::size_t>(maxPoints / (n + 1), 2);
    // The inner max keeps the clamp's upper bound at 1 or more, even for a zero or negative div.
    // With 9 points, maxPoints = 100 and div = 50, room is 10 and steps is 9, so 8 spans give at
    // most 73 samples.
    const int steps = static_cast<int>(std::clamp<std::size_t>(room - 1, 1, static_cast<std::size_t>(std::max(div, 1))));
    const bool closed = Same(pts.front(), pts.back());
    TSamples out;
    out.pts.reserve(n * static_cast<std::size_t>(steps) + 1);
    out.given.reserve(out.pts.capacity());
    bool ok = true;
    switch (mode) {
        case 0: Hermite(steps, pts, closed, out); break;
        case 1: ok = Bezier(steps, pts, out); break;
        default: ok = BSpline(steps, pts, out); break;
    }
    if (!ok) return {};
    Thin(out.pts, &out.given, 0.5);
    // The move is spelled out because a member of a local object is not moved from implicitly on
    // return.
    return std::move(out.pts);
}

}  // namespace FuncCurve
