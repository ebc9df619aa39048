#pragma once

// The closed loops of one HATCH edge path. Writers store a path's edges in
// a row, but not always as one outline: several outlines follow each other
// in one path (a path per glyph of lettering), and edges come out of order,
// reversed, or ending a hair short of the next one. The edges' points are
// joined here into the loops they draw, each of which the scan line then
// treats as a boundary of its own.

#include <cstddef>
#include <vector>

#include "common/SharedRecords.h"

namespace LoadUnit {

// Edge ends closer than this share of the size of the loop they join (the
// larger of the width and height of its edges chained so far) meet.
inline constexpr double kEdgeJoinShare = 1e-3;

// The most free edge ends weighed for one join: past it the nearest of those
// seen is taken, so that a path whose ends crowd one spot stays linear.
inline constexpr int kEdgeJoinCandidates = 64;

// The points of one edge path, edge after edge, each edge's as its own
// geometry gives them (an edge with no points has no entry).
struct TEdgePathPoints {
    std::vector<T2DPoint> pts;
    std::vector<std::size_t> first;  // where each edge's points begin in pts

    // Ends the edge whose points were added since mark (pts.size() before).
    void EndEdge(std::size_t mark) {
        if (pts.size() > mark) first.push_back(mark);
    }
};

struct TEdgePathLoops {
    // Each a point list with no two neighbours equal (SamePoint); a closed
    // loop ends on its first point, within closedGap.
    std::vector<std::vector<T2DPoint>> loops;
    // Some chain of edges came back to no start.
    bool open = false;
};

// A path whose edges meet in their stored order and whose last point comes
// back to its first, within closedGap, stays the one outline it is, as it
// is. Any other is chained: from the first free edge on, the stored next
// edge or the loop's start where the chain's end is the same point, else
// the nearest of them and of the free edge ends that meet (that edge
// reversed when its end is the one met), the start before an edge as near.
// A path that came back to its first point as stored yet does not come
// apart into closed loops is kept as stored. However many loops a path comes
// apart into, each is its own polygon: the nesting and the fill of many
// polygons are bounded by the work they are charged.
TEdgePathLoops EdgePathLoops(const TEdgePathPoints& path, double closedGap);

}  // namespace LoadUnit
