// The nesting of a hatch's boundary polygons: how many of the others
// enclose each, one enclosing another when no edge of the inner crosses the
// outer and every point of the inner lies inside it. The outer polygon's
// edge index answers both, so that a pair costs about the length of the
// inner times the logarithm of the outer's, not the product of the two;
// the work is the fill's, and the budget and the stop flag are read after
// every test.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/PolygonIndex.h"
#include "dxfread/DxfModel.h"
#include "platform/StopSignals.h"

namespace LoadUnit {

namespace {

struct TBox {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// The box of points [from, to) of a polygon.
TBox BoxOf(const std::vector<T2DPoint>& v, std::size_t from, std::size_t to) {
    TBox b{v[from].x, v[from].y, v[from].x, v[from].y};
    for (std::size_t k = from + 1; k < to; ++k) {
        b.x1 = std::min(b.x1, v[k].x);
        b.y1 = std::min(b.y1, v[k].y);
        b.x2 = std::max(b.x2, v[k].x);
        b.y2 = std::max(b.y2, v[k].y);
    }
    return b;
}

bool Within(const TBox& inner, const TBox& outer) {
    return inner.x1 >= outer.x1 && inner.x2 <= outer.x2 && inner.y1 >= outer.y1 && inner.y2 <= outer.y2;
}

enum class TEnclosed { No, Yes, Stopped };

// Work charged for each test of a point or an edge against the outer
// polygon besides the boxes and edges it looks at: the reading of the
// budget and the stop flag after it, and the test's own setting up, which
// for the few edges of a small outline cost more than the looks. So
// weighed, one hatch of 3,000 nested squares stays within its share, drawn
// whole. The weight was set when every edge of a box the segment met went
// through the crossing test; now that an edge clear of the segment is
// passed over, a test costs less than it is charged, and the weight is kept
// so that every hatch is cut, or not, where it was.
constexpr long long kLooksPerNestTest = 24;

// Whether the outer polygon encloses the inner one (of at least two
// points): its first point inside first, since most pairs part there, then
// every edge free of the outer's, then the other points inside. up() is read
// after every test.
template <class Up>
TEnclosed Encloses(const TPolygonIndex& outer, const std::vector<T2DPoint>& inner, long long& work, Up&& up) {
    const std::size_t n = inner.size();
    work += kLooksPerNestTest;
    if (!outer.Inside(inner[0].x, inner[0].y, work)) return up() ? TEnclosed::Stopped : TEnclosed::No;
    for (std::size_t k = 1; k < n; ++k) {
        work += kLooksPerNestTest;
        const bool free = outer.SegCrossFree(inner[k - 1].x, inner[k - 1].y, inner[k].x, inner[k].y, work);
        if (up()) return TEnclosed::Stopped;
        if (!free) return TEnclosed::No;
    }
    for (std::size_t k = 1; k + 1 < n; ++k) {
        work += kLooksPerNestTest;
        const bool inside = outer.Inside(inner[k].x, inner[k].y, work);
        if (up()) return TEnclosed::Stopped;
        if (!inside) return TEnclosed::No;
    }
    return TEnclosed::Yes;
}

}  // namespace

void TDXFmodel::NestBoundaries() {
    // A polygon inside another has all its corners inside that one's box,
    // so the box decides first where it can.
    const std::size_t np = wBrd.size();
    std::vector<TBox> corners(np);
    std::vector<TBox> boxes(np);
    for (std::size_t i = 0; i < np; ++i) {
        const auto& v = wBrd[i].vp;
        if (v.size() >= 2) corners[i] = BoxOf(v, 0, v.size() - 1);
        if (!v.empty()) boxes[i] = BoxOf(v, 0, v.size());
    }
    // A path of fewer than two points has no edge and encloses nothing, so
    // its own depth is never read; one of fewer than four points (at most
    // two edges) encloses no point and crosses every segment by the rules of
    // the crossing test.
    // A stop signal ends it as it ends the fill (the drawing is not written
    // then); so does the work, so that many or long paths cannot hold a
    // conversion for minutes.
    const auto up = [this] { return StopSignalled() || HatchOutOfWork(); };
    bool stopped = up();
    std::vector<std::size_t> enclosing;
    std::vector<TPolygonIndex> index(np);
    for (std::size_t j = 0; j < np && !stopped; ++j) {
        if (wBrd[j].vp.size() < 4) continue;
        enclosing.push_back(j);
        wScan.work += static_cast<long long>(wBrd[j].vp.size());
        index[j] = TPolygonIndex(wBrd[j].vp);
        stopped = up();
    }
    for (std::size_t i = 0; i < np && !stopped; ++i) {
        const auto& vi = wBrd[i].vp;
        int ic = 0;
        if (vi.size() >= 2) {
            wScan.work += static_cast<long long>(enclosing.size());
            for (const std::size_t j : enclosing) {
                if (j == i || !Within(corners[i], boxes[j])) continue;
                const TEnclosed e = Encloses(index[j], vi, wScan.work, up);
                if (e == TEnclosed::Stopped) {
                    stopped = true;
                    break;
                }
                if (e == TEnclosed::Yes) ++ic;
            }
        }
        wBrd[i].ic = ic;
        stopped = stopped || up();
    }
    if (stopped) {
        // Depths in part would fill holes and leave islands empty.
        wBrdCut = true;
        for (auto& b : wBrd) std::vector<T2DPoint>().swap(b.vp);
    }
}

}  // namespace LoadUnit
