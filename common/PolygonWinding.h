#pragma once

// The crossing count that stands in for the turning-angle sum of the
// point-in-polygon test where the point lies well away from the outline:
// there both give the same answer, and the count costs no angle. Each edge
// says its part, or that the point comes too near it for the count to be
// trusted, so that an index over the edges may pass over those it can tell
// add nothing.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace polywinding {

// Margins, relative to the sizes involved, far beyond the rounding of the
// tests below and of the turning-angle sum.
constexpr double kWellAway = 1e-8;
// The gap between the ends of an outline, as a share of the point's distance
// from them, that spans at most about 1e-7 degrees: a thousandth of the
// tolerance of the turning-angle sum.
constexpr double kGapShare = 1e-9;

// One edge's part in the crossing count of a point well away from it: +1 or
// -1 when the ray to the right crosses it upwards or downwards, 0 when it
// passes it by; empty when the point comes near the edge or a corner, where
// the turning-angle sum decides.
template <class P>
inline std::optional<int> EdgeWinding(const P& a, const P& b, double x, double y, double scale) {
    if (!std::isfinite(b.x) || !std::isfinite(b.y)) return std::nullopt;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double size = std::fabs(dx) + std::fabs(dy);
    // Near the edge the on-edge test or a straight angle decides: within
    // its box, a point is well away only clearly off its line (|cross| /
    // size is at most the distance from it).
    const double m = kWellAway * (size + scale);
    const double ex = x - a.x;
    const double ey = y - a.y;
    const double fx = x - b.x;
    const double fy = y - b.y;
    const double cross = dx * ey - dy * ex;
    if (x >= std::min(a.x, b.x) - m && x <= std::max(a.x, b.x) + m && y >= std::min(a.y, b.y) - m &&
        y <= std::max(a.y, b.y) + m && !(std::fabs(cross) > m * size))
        return std::nullopt;
    // The sum leaves out an edge whose corners lie within a product of
    // distances of 1e-12.
    if (std::max(std::fabs(ex), std::fabs(ey)) * std::max(std::fabs(fx), std::fabs(fy)) <= 1e-11)
        return std::nullopt;
    const bool up = a.y <= y && y < b.y;
    const bool down = b.y <= y && y < a.y;
    if (!up && !down) return 0;
    // The side of an edge that the ray to the right crosses, where the
    // sign is beyond doubt.
    if (!(std::fabs(cross) > kWellAway * size * (std::fabs(ex) + std::fabs(ey) + size + scale)))
        return std::nullopt;
    if (up && cross > 0) return 1;
    if (down && cross < 0) return -1;
    return 0;
}

// The crossing count of the gap of an outline that ends only near where it
// began (the arcs of an edge path meet up to rounding): the sum has no
// edge there, and misses the angle the gap spans, which from a point this
// far away is a vanishing part of the sum's tolerance. Empty when the gap
// may span more, or the point comes near it.
template <class P>
inline std::optional<int> GapWinding(const P& last, const P& first, double x, double y, double scale) {
    if (last.x == first.x && last.y == first.y) return 0;
    const double gap = std::hypot(first.x - last.x, first.y - last.y);
    const double near = std::min(std::hypot(x - last.x, y - last.y), std::hypot(x - first.x, y - first.y));
    if (!(gap <= kGapShare * near)) return std::nullopt;
    return EdgeWinding(last, first, x, y, scale);
}

// The tolerance, in degrees, within which the turning-angle sum must come
// to 360 for a point to lie inside.
constexpr double kAngleSumTolerance = 1e-4;

// The angle in degrees, 0 to 180, that the gap from last to first spans as
// seen from the point.
template <class P>
inline double GapDegrees(const P& last, const P& first, double x, double y) {
    const double ax = last.x - x;
    const double ay = last.y - y;
    const double bx = first.x - x;
    const double by = first.y - y;
    return std::atan2(std::fabs(ax * by - ay * bx), ax * bx + ay * by) * (180 / std::numbers::pi);
}

}  // namespace polywinding
