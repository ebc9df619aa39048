#pragma once

// An outline with boxes over runs of its edges, for the many tests that a
// hatch's scan lines make against one boundary: each answers as the plain
// test of Polygon.h does, edge for edge where edges count, but passes over
// the runs of edges whose box shows that they cannot change the answer, so
// that a test near a few edges of a long outline costs about the logarithm
// of its length. Every test counts the boxes and edges it looked at, the
// work it did.

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "common/SharedRecords.h"

class TPolygonIndex {
public:
    TPolygonIndex() = default;
    // The outline must stay where it is, unchanged, while the index is used.
    explicit TPolygonIndex(std::span<const T2DPoint> pts);

    std::span<const T2DPoint> Points() const { return pts_; }

    // PointInPolygon(Points(), x, y).
    bool Inside(double x, double y, long long& work) const;
    // SegOnPolyEdge(Points(), x1, y1, x2, y2).
    bool SegOnEdge(double x1, double y1, double x2, double y2, long long& work) const;
    // SegCrossFree(Points(), x1, y1, x2, y2).
    bool SegCrossFree(double x1, double y1, double x2, double y2, long long& work) const;

    // The work charged for each point of the outline that the plain
    // point-in-polygon test walks, where the index cannot answer: the turning
    // angle it sums costs about as much as this many boxes and edges looked
    // at.
    static constexpr long long kAngleSumLooksPerPoint = 32;

    // The edges k (from point k to point k + 1), in ascending order, that
    // may meet the box (x1, y1)-(x2, y2) widened by margin and may have
    // points on both sides of the line through (ax, ay) in direction
    // (dx, dy) or within tol of it, tol taken as dx * (y - ay) - dy * (x -
    // ax): the edges passed over have both ends beyond tol on one side.
    template <class F>
    void EdgesNearLine(double x1, double y1, double x2, double y2, double margin, double ax, double ay, double dx,
                       double dy, double tol, long long& work, F&& f) const;

private:
    struct TNode {
        double x1, y1, x2, y2;  // the box of the points of its edges
        double size;            // the largest |dx| + |dy| of its edges
        // The crossing test turns an edge into a slope unless it stands
        // within 1e-10 of upright, which rounds its points along the edge
        // by up to the coordinates times the slope: the largest slope of
        // its edges; and whether an edge so short and upright that the test
        // takes it for a whole vertical line lies in it.
        double steep;
        bool dots;
    };
    // Every node covers kLeafEdges * 2^level edges; node 1 is the root, node
    // i has the children 2i and 2i + 1, leaf j is node leaves_ + j.
    static constexpr std::size_t kLeafEdges = 16;
    // The node of the one edge from a to b, and the node over two.
    static TNode EdgeNode(const T2DPoint& a, const T2DPoint& b);
    static TNode Merge(const TNode& a, const TNode& b);
    std::span<const T2DPoint> pts_;
    std::vector<TNode> nodes_;
    std::size_t leaves_ = 0;
    bool finite_ = true;
    std::size_t Edges() const { return pts_.size() < 2 ? 0 : pts_.size() - 1; }
    template <class Skip, class Leaf>
    void Visit(Skip&& skip, Leaf&& leaf, long long& work) const;
};

template <class Skip, class Leaf>
void TPolygonIndex::Visit(Skip&& skip, Leaf&& leaf, long long& work) const
{
    if (nodes_.empty()) return;
    // Depth first, the left child first, so that leaves come in order.
    std::size_t stack[64];
    std::size_t top = 0;
    stack[top++] = 1;
    while (top > 0) {
        const std::size_t i = stack[--top];
        ++work;
        if (skip(nodes_[i])) continue;
        if (i >= leaves_) {
            const std::size_t from = (i - leaves_) * kLeafEdges;
            const std::size_t to = std::min(from + kLeafEdges, Edges());
            for (std::size_t k = from; k < to; ++k) {
                ++work;
                if (!leaf(k)) return;
            }
            continue;
        }
        stack[top++] = 2 * i + 1;
        stack[top++] = 2 * i;
    }
}

template <class F>
void TPolygonIndex::EdgesNearLine(double x1, double y1, double x2, double y2, double margin, double ax, double ay,
                                  double dx, double dy, double tol, long long& work, F&& f) const
{
    const auto side = [&](double x, double y) { return dx * (y - ay) - dy * (x - ax); };
    Visit(
        [&](const TNode& n) {
            if (n.x1 - margin > x2 || n.x2 + margin < x1 || n.y1 - margin > y2 || n.y2 + margin < y1) return true;
            // The side is linear in the point: its least and greatest over
            // the box lie at corners. Twice tol dwarfs the rounding of
            // taking it at a corner instead of at a point.
            const double c1 = side(n.x1, n.y1);
            const double c2 = side(n.x2, n.y1);
            const double c3 = side(n.x1, n.y2);
            const double c4 = side(n.x2, n.y2);
            const double lo = std::min({c1, c2, c3, c4});
            const double hi = std::max({c1, c2, c3, c4});
            return lo > 2 * tol || hi < -2 * tol;
        },
        [&](std::size_t k) {
            f(k);
            return true;
        },
        work);
}
