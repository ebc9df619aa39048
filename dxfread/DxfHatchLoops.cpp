// Edge paths of a HATCH into closed loops: the stored order where it holds,
// the nearest free edge end where it breaks, found through the free ends
// sorted by place, so that a path of any length is chained after one sort.

#include "dxfread/DxfHatchLoops.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

#include "common/Numeric.h"

namespace LoadUnit {

namespace {

bool Same(const T2DPoint& a, const T2DPoint& b) { return SamePoint(a.x, a.y, b.x, b.y); }

// Within gap, or the same point by the boundary's own test.
bool Within(const T2DPoint& a, const T2DPoint& b, double gap) {
    return Same(a, b) || std::hypot(b.x - a.x, b.y - a.y) <= gap;
}

void Append(std::vector<T2DPoint>& v, const T2DPoint& p) {
    if (v.empty() || !Same(v.back(), p)) v.push_back(p);
}

// The box of the points of a loop as it grows; its ends meet within the
// join share of its larger side. A loop is joined by its own size, not by
// the whole path's: a path of small loops far apart would otherwise join
// ends as far apart as its small loops are wide.
class TGrowingBox {
public:
    void Add(const T2DPoint& p) {
        if (empty_) {
            x1_ = x2_ = p.x;
            y1_ = y2_ = p.y;
            empty_ = false;
            return;
        }
        x1_ = std::min(x1_, p.x);
        y1_ = std::min(y1_, p.y);
        x2_ = std::max(x2_, p.x);
        y2_ = std::max(y2_, p.y);
    }
    double JoinGap() const { return empty_ ? 0 : kEdgeJoinShare * std::max(x2_ - x1_, y2_ - y1_); }

private:
    bool empty_ = true;
    double x1_ = 0;
    double y1_ = 0;
    double x2_ = 0;
    double y2_ = 0;
};

// Ids 0 .. n - 1 sorted into buckets by a key, each bucket a run of one
// array whose free ids come first: a removed id swaps with the bucket's last
// free one, so a bucket is read without passing over the ids taken from it.
template <class Key>
class TBuckets {
public:
    explicit TBuckets(const std::vector<Key>& keys) : order_(keys.size()), bucket_(keys.size()), pos_(keys.size()) {
        for (std::uint32_t id = 0; id < order_.size(); ++id) order_[id] = id;
        std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
        for (std::size_t i = 0; i < order_.size(); ++i) {
            const Key& k = keys[order_[i]];
            if (i == 0 || keys[order_[i - 1]] < k) {
                key_.push_back(k);
                begin_.push_back(i);
                free_.push_back(i);
            }
            bucket_[order_[i]] = static_cast<std::uint32_t>(key_.size() - 1);
            pos_[order_[i]] = i;
            ++free_.back();
        }
    }

    void Remove(std::uint32_t id) {
        const std::size_t last = --free_[bucket_[id]];
        const std::uint32_t other = order_[last];
        std::swap(order_[pos_[id]], order_[last]);
        pos_[other] = pos_[id];
        pos_[id] = last;
    }

    // The free ids of the bucket of k (none when there is no such bucket).
    std::span<const std::uint32_t> Free(const Key& k) const {
        const auto it = std::lower_bound(key_.begin(), key_.end(), k);
        if (it == key_.end() || k < *it) return {};
        const std::size_t b = static_cast<std::size_t>(it - key_.begin());
        return {order_.data() + begin_[b], free_[b] - begin_[b]};
    }

private:
    std::vector<std::uint32_t> order_;  // the ids, bucket after bucket
    std::vector<std::uint32_t> bucket_;  // by id
    std::vector<std::size_t> pos_;       // by id: its place in order_
    std::vector<Key> key_;               // by bucket, ascending
    std::vector<std::size_t> begin_;     // by bucket
    std::vector<std::size_t> free_;      // by bucket: the end of its free ids
};

// The free edge ends of a path: by their exact place, which nearly every
// join of a written path finds at once however many ends crowd the spot,
// and by grid cell for the ends a hair apart. A cell is at least as wide as
// the join tolerance (and the same-point tolerance), so every end that
// meets a point lies in the point's cell or one of its eight neighbours.
class TEndIndex {
public:
    struct TCell {
        std::int64_t ix = 0;
        std::int64_t iy = 0;
        auto operator<=>(const TCell&) const = default;
    };
    // The bits of both coordinates, a negative zero taken as zero.
    struct TExact {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        auto operator<=>(const TExact&) const = default;
    };

    TEndIndex(const std::vector<T2DPoint>& ends, double x0, double y0, double cell)
        : x0_(x0), y0_(y0), cell_(cell), cells_(Keys<TCell>(ends, [this](const T2DPoint& p) { return CellOf(p); })),
          exact_(Keys<TExact>(ends, ExactOf)) {}

    void Remove(std::uint32_t id) {
        cells_.Remove(id);
        exact_.Remove(id);
    }

    // A free end exactly at p; -1 when none.
    std::int64_t Exact(const T2DPoint& p) const {
        const auto ids = exact_.Free(ExactOf(p));
        if (ids.empty()) return -1;
        return ids.front();
    }

    // The nearest free end within gap of p (no wider than a cell) among the
    // first kEdgeJoinCandidates seen, p's own cell first; -1 when none.
    template <class PointOf>
    std::int64_t Nearest(const T2DPoint& p, double gap, const PointOf& pointOf) const {
        const TCell c = CellOf(p);
        std::int64_t best = -1;
        double bestD = std::numeric_limits<double>::infinity();
        int seen = 0;
        for (int n = 0; n < 9; ++n) {
            // 4 is the own cell: visited first, in the place of cell 0.
            const int m = n == 0 ? 4 : n == 4 ? 0 : n;
            for (const std::uint32_t id : cells_.Free(TCell{c.ix + m / 3 - 1, c.iy + m % 3 - 1})) {
                const T2DPoint& q = pointOf(id);
                const double d = std::hypot(q.x - p.x, q.y - p.y);
                if (d < bestD && Within(p, q, gap)) {
                    best = id;
                    bestD = d;
                }
                if (++seen >= kEdgeJoinCandidates) return best;
            }
        }
        return best;
    }

private:
    template <class Key, class KeyOf>
    static std::vector<Key> Keys(const std::vector<T2DPoint>& ends, const KeyOf& keyOf) {
        std::vector<Key> keys;
        keys.reserve(ends.size());
        for (const auto& p : ends) keys.push_back(keyOf(p));
        return keys;
    }
    TCell CellOf(const T2DPoint& p) const {
        return {static_cast<std::int64_t>(std::floor((p.x - x0_) / cell_)),
                static_cast<std::int64_t>(std::floor((p.y - y0_) / cell_))};
    }
    static TExact ExactOf(const T2DPoint& p) {
        return {std::bit_cast<std::uint64_t>(p.x + 0.0), std::bit_cast<std::uint64_t>(p.y + 0.0)};
    }

    double x0_;
    double y0_;
    double cell_;
    TBuckets<TCell> cells_;
    TBuckets<TExact> exact_;
};

}  // namespace

TEdgePathLoops EdgePathLoops(const TEdgePathPoints& path, double closedGap) {
    TEdgePathLoops out;
    const auto& pts = path.pts;
    const std::size_t n = path.first.size();
    if (pts.empty() || n == 0) return out;
    const auto from = [&](std::size_t k) { return path.first[k]; };
    const auto to = [&](std::size_t k) { return k + 1 < n ? path.first[k + 1] : pts.size(); };
    const auto head = [&](std::size_t k) -> const T2DPoint& { return pts[from(k)]; };
    const auto tail = [&](std::size_t k) -> const T2DPoint& { return pts[to(k) - 1]; };

    double x1 = pts[0].x, y1 = pts[0].y, x2 = x1, y2 = y1;
    for (const auto& p : pts) {
        x1 = std::min(x1, p.x);
        y1 = std::min(y1, p.y);
        x2 = std::max(x2, p.x);
        y2 = std::max(y2, p.y);
    }
    const double gap = kEdgeJoinShare * std::max(x2 - x1, y2 - y1);

    const bool closedAsStored = Within(pts.front(), pts.back(), closedGap);
    const auto asStored = [&] {
        out = TEdgePathLoops{};
        out.loops.emplace_back();
        for (const auto& p : pts) Append(out.loops.back(), p);
        out.open = !closedAsStored;
        return out;
    };
    bool inOrder = true;
    TGrowingBox stored;
    for (std::size_t k = 0; k < n && inOrder; ++k) {
        if (k > 0) inOrder = Within(tail(k - 1), head(k), stored.JoinGap());
        for (std::size_t j = from(k); j < to(k); ++j) stored.Add(pts[j]);
    }
    if ((closedAsStored && inOrder) || n > std::numeric_limits<std::uint32_t>::max() / 2) return asStored();

    // End id 2k is edge k's first point, 2k + 1 its last.
    const auto pointOf = [&](std::uint32_t id) -> const T2DPoint& { return (id & 1) != 0 ? tail(id / 2) : head(id / 2); };
    const double samePointTol = 1e-12;
    std::vector<T2DPoint> endPoints;
    endPoints.reserve(2 * n);
    for (std::uint32_t id = 0; id < 2 * n; ++id) endPoints.push_back(pointOf(id));
    TEndIndex ends(endPoints, x1, y1, std::max(gap, samePointTol));
    endPoints = {};
    std::vector<char> used(n, 0);
    std::vector<T2DPoint> loop;
    TGrowingBox box;
    const auto take = [&](std::size_t k, bool reversed) {
        used[k] = 1;
        ends.Remove(static_cast<std::uint32_t>(2 * k));
        ends.Remove(static_cast<std::uint32_t>(2 * k + 1));
        for (std::size_t j = from(k); j < to(k); ++j) box.Add(pts[j]);
        if (reversed) {
            for (std::size_t j = to(k); j-- > from(k);) Append(loop, pts[j]);
        } else {
            for (std::size_t j = from(k); j < to(k); ++j) Append(loop, pts[j]);
        }
        return reversed ? head(k) : tail(k);
    };

    for (std::size_t first = 0; first < n; ++first) {
        if (used[first]) continue;
        loop.clear();
        box = TGrowingBox{};
        std::size_t k = first;
        const T2DPoint start = head(k);
        T2DPoint end = take(k, false);
        bool closed = false;
        // The same point before any that is only near: the stored next
        // edge, the loop's start, any free end. Else the nearest of them
        // within the loop's join gap, the start before an edge as near: a
        // loop that closes a hair short ends there, though the next one
        // starts within the gap.
        for (;;) {
            const bool nextFree = k + 1 < n && !used[k + 1];
            if (nextFree && Same(end, head(k + 1))) {
                end = take(++k, false);
                continue;
            }
            if (Same(end, start)) {
                closed = true;
                break;
            }
            std::int64_t id = ends.Exact(end);
            if (id < 0) {
                const double near = box.JoinGap();
                const auto dist = [&](const T2DPoint& q) { return std::hypot(q.x - end.x, q.y - end.y); };
                double best = Within(end, start, near) ? dist(start) : std::numeric_limits<double>::infinity();
                if (nextFree && Within(end, head(k + 1), near) && dist(head(k + 1)) < best) {
                    id = static_cast<std::int64_t>(2 * (k + 1));
                    best = dist(head(k + 1));
                }
                const std::int64_t other = ends.Nearest(end, near, pointOf);
                if (other >= 0 && dist(pointOf(static_cast<std::uint32_t>(other))) < best) id = other;
                if (id < 0 && std::isfinite(best)) {
                    closed = true;
                    break;
                }
            }
            if (id < 0) break;
            k = static_cast<std::size_t>(id / 2);
            end = take(k, (id & 1) != 0);
        }
        // A loop closed only within the join tolerance gets its closing edge.
        if (closed && !Within(loop.back(), start, closedGap)) loop.push_back(start);
        out.open = out.open || !closed;
        out.loops.push_back(std::move(loop));
    }
    if (closedAsStored && out.open) return asStored();
    return out;
}

}  // namespace LoadUnit
