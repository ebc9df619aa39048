// The box tree over an outline's edges and the polygon tests through it.
// The tests pass over a box only where every edge in it would have given
// the plain test's answer for nothing: no crossing, no doubt, no edge under
// the segment.

#include "common/PolygonIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "common/Polygon.h"
#include "common/PolygonWinding.h"

namespace {

// Beyond this distance from both corners of an edge, the crossing count
// never doubts for the corners' sake (its limit on their product is 1e-11).
constexpr double kCornerReach = 3.2e-6;

// The margin about a box within which a segment's end may lie on one of its
// edges: far beyond the 1e-12 of the on-edge test and the rounding of its
// turning, which grows with the coordinates.
double OnEdgeReach(double x, double y, double box)
{
    return 1e-6 * (1 + std::fabs(x) + std::fabs(y) + box);
}

// The crossing test (CrossLineLine) takes a segment within this of upright
// as a vertical line, and any other by its slope.
constexpr double kUpright = 1e-10;

double Steepness(double dx, double dy)
{
    return dx > kUpright ? dy / dx : 0;
}

// Upright and so short that the crossing test, turning it by its own
// direction, finds every point of its vertical line on it.
bool Dot(double dx, double dy)
{
    return dx <= kUpright && dy < 10 * kUpright;
}

}  // namespace

TPolygonIndex::TPolygonIndex(std::span<const T2DPoint> pts) : pts_(pts)
{
    for (const T2DPoint& p : pts_) finite_ = finite_ && std::isfinite(p.x) && std::isfinite(p.y);
    const std::size_t edges = Edges();
    if (edges == 0 || !finite_) return;
    const std::size_t needed = (edges + kLeafEdges - 1) / kLeafEdges;
    leaves_ = 1;
    while (leaves_ < needed) leaves_ *= 2;
    const double inf = std::numeric_limits<double>::infinity();
    // An empty node's box lies nowhere: every test passes over it.
    nodes_.assign(2 * leaves_, TNode{inf, inf, -inf, -inf, 0, 0, false});
    for (std::size_t j = 0; j < needed; ++j) {
        TNode& n = nodes_[leaves_ + j];
        const std::size_t from = j * kLeafEdges;
        const std::size_t to = std::min(from + kLeafEdges, edges);
        for (std::size_t k = from; k < to; ++k) n = Merge(n, EdgeNode(pts_[k], pts_[k + 1]));
    }
    for (std::size_t i = leaves_ - 1; i >= 1; --i) nodes_[i] = Merge(nodes_[2 * i], nodes_[2 * i + 1]);
}

TPolygonIndex::TNode TPolygonIndex::EdgeNode(const T2DPoint& a, const T2DPoint& b)
{
    const double dx = std::fabs(b.x - a.x);
    const double dy = std::fabs(b.y - a.y);
    return TNode{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                 dx + dy,            Steepness(dx, dy),  Dot(dx, dy)};
}

TPolygonIndex::TNode TPolygonIndex::Merge(const TNode& a, const TNode& b)
{
    return TNode{std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2),
                 std::max(a.size, b.size), std::max(a.steep, b.steep), a.dots || b.dots};
}

bool TPolygonIndex::Inside(double x, double y, long long& work) const
{
    const std::size_t n = pts_.size();
    const auto plain = [&] {
        work += static_cast<long long>(n) * kAngleSumLooksPerPoint;
        return PointInPolygon(pts_, x, y);
    };
    if (n < 2 || !finite_ || !std::isfinite(x) || !std::isfinite(y)) return plain();
    const double scale = std::fabs(x) + std::fabs(y) + 1;
    int winding = 0;
    bool doubt = false;
    // A box whose every edge ends beyond the reach of the point's line adds
    // nothing to the count and has no edge for it to doubt.
    Visit(
        [&](const TNode& b) {
            const double reach = polywinding::kWellAway * (b.size + scale) + kCornerReach;
            return y < b.y1 - reach || y > b.y2 + reach;
        },
        [&](std::size_t k) {
            const std::optional<int> w = polywinding::EdgeWinding(pts_[k], pts_[k + 1], x, y, scale);
            if (!w) {
                doubt = true;
                return false;
            }
            winding += *w;
            return true;
        },
        work);
    if (doubt) return plain();
    if (const std::optional<int> gap = polywinding::GapWinding(pts_[n - 1], pts_[0], x, y, scale)) {
        winding += *gap;
        return winding == 1 || winding == -1;
    }
    // An outline that ends far from where it began: the sum misses the
    // angle its gap spans from the point, so it comes to 360 only where
    // the outline closed by the gap winds about the point once and the gap
    // spans almost nothing; a gap clearly wider or narrower than the sum's
    // tolerance decides without it.
    const double gap = polywinding::GapDegrees(pts_[n - 1], pts_[0], x, y);
    if (gap >= 2 * polywinding::kAngleSumTolerance) return false;
    if (!(gap <= polywinding::kAngleSumTolerance / 2)) return plain();
    const std::optional<int> closing = polywinding::EdgeWinding(pts_[n - 1], pts_[0], x, y, scale);
    if (!closing) return plain();
    winding += *closing;
    return winding == 1 || winding == -1;
}

bool TPolygonIndex::SegCrossFree(double x1, double y1, double x2, double y2, long long& work) const
{
    if (pts_.size() < 4) return false;
    const double qdx = std::fabs(x2 - x1);
    const double qdy = std::fabs(y2 - y1);
    if (!finite_ || Dot(qdx, qdy)) {
        work += static_cast<long long>(pts_.size());
        return ::SegCrossFree(pts_, x1, y1, x2, y2);
    }
    const double steep = Steepness(qdx, qdy);
    // An edge that crosses or overlaps the segment meets its box; the reach
    // dwarfs the rounding of the crossing point and of the turning, which
    // slopes multiply along the lines. A short upright edge meets every
    // segment over it.
    const double sx1 = std::min(x1, x2);
    const double sy1 = std::min(y1, y2);
    const double sx2 = std::max(x1, x2);
    const double sy2 = std::max(y1, y2);
    const auto apart = [&](const TNode& b) {
        if (b.x1 > b.x2) return true;
        const double big = std::max({std::fabs(b.x1), std::fabs(b.y1), std::fabs(b.x2), std::fabs(b.y2)});
        const double coords = std::fabs(x1) + std::fabs(x2) + std::fabs(y1) + std::fabs(y2) + big;
        const double r = OnEdgeReach(coords, 0, 0) + 1e-12 * coords * (steep + b.steep);
        return sx2 < b.x1 - r || sx1 > b.x2 + r || (!b.dots && (sy2 < b.y1 - r || sy1 > b.y2 + r));
    };
    bool free = true;
    // An edge is a box of its own: where the segment keeps clear of it, the
    // crossing test, whose turning costs angles, is not needed (an outline
    // nested in another meets every edge of it in a leaf's box).
    Visit(apart,
          [&](std::size_t k) {
              if (apart(EdgeNode(pts_[k], pts_[k + 1]))) return true;
              free = !SegCrossesEdge(pts_[k], pts_[k + 1], x1, y1, x2, y2);
              return free;
          },
          work);
    return free;
}

bool TPolygonIndex::SegOnEdge(double x1, double y1, double x2, double y2, long long& work) const
{
    if (pts_.size() < 4) return false;
    if (!finite_) {
        work += static_cast<long long>(pts_.size());
        return SegOnPolyEdge(pts_, x1, y1, x2, y2);
    }
    bool on = false;
    // Both ends lie on the edge, so the first must lie within its box, and
    // within the box of the edge itself.
    const auto apart = [&](const TNode& b) {
        if (b.x1 > b.x2) return true;
        const double big = std::max({std::fabs(b.x1), std::fabs(b.y1), std::fabs(b.x2), std::fabs(b.y2)});
        const double r = OnEdgeReach(x1, y1, big);
        return x1 < b.x1 - r || x1 > b.x2 + r || y1 < b.y1 - r || y1 > b.y2 + r;
    };
    Visit(apart,
          [&](std::size_t k) {
              if (apart(EdgeNode(pts_[k], pts_[k + 1]))) return true;
              on = ::SegOnEdge(pts_[k], pts_[k + 1], x1, y1, x2, y2);
              return !on;
          },
          work);
    return on;
}
