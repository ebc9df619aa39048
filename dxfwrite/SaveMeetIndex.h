// Where the frame search and the polyline joining look for end points that
// meet: two points meet when both coordinate differences are at most 1e-8.
// End points are filed on a grid of cells four times that wide; the points
// that meet a point lie in the cells that the square of twice the tolerance
// around it touches (two a side as a rule), and the exact test is made on
// what those cells hold.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numeric>
#include <vector>

namespace SaveUnit {

inline constexpr double kMeetTolerance = 1e-8;

inline bool PointsMeet(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) <= kMeetTolerance && std::fabs(ay - by) <= kMeetTolerance;
}

// The cell of one finite coordinate. From 2^32 up, neighbouring doubles lie
// more than the tolerance apart, so values there meet only when equal; such
// a value gets a cell of its own (from its bit pattern, shifted to a range
// that the narrow cells, below 2^61, never reach).
inline std::int64_t MeetCell(double v) {
    constexpr double kWide = 4294967296.0;
    if (std::fabs(v) < kWide) return static_cast<std::int64_t>(std::floor(v / (4 * kMeetTolerance)));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return static_cast<std::int64_t>(bits >> 2) + (std::int64_t{1} << 61);
}

// A cell of one kind of entry (kind: an attribute class, or 0).
struct MeetCellKey {
    std::int64_t kind = 0, x = 0, y = 0;
    bool operator==(const MeetCellKey&) const = default;
};

struct MeetCellHash {
    std::size_t operator()(const MeetCellKey& k) const noexcept {
        auto mix = [](std::uint64_t z) {
            z += 0x9E3779B97F4A7C15ull;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        };
        return static_cast<std::size_t>(mix(static_cast<std::uint64_t>(k.kind) ^
                                            mix(static_cast<std::uint64_t>(k.x) ^ mix(static_cast<std::uint64_t>(k.y)))));
    }
};

// Cell keys to dense numbers 0, 1, 2, ... in the order they were first
// filed: an open-addressing table of numbers, with the keys kept apart, so
// that filing a million end points costs no allocation per cell.
class MeetCellMap {
public:
    explicit MeetCellMap(std::size_t expected) {
        std::size_t cap = 16;
        while (cap < expected + expected / 2) cap *= 2;
        slot_.assign(cap, -1);
        keys_.reserve(expected);
    }

    // The number of key; filed as the next number when it is new.
    int File(const MeetCellKey& k) {
        std::size_t i = Home(k);
        for (;; i = (i + 1) & (slot_.size() - 1)) {
            const int c = slot_[i];
            if (c < 0) break;
            if (keys_[static_cast<std::size_t>(c)] == k) return c;
        }
        const int c = static_cast<int>(keys_.size());
        keys_.push_back(k);
        slot_[i] = c;
        if (2 * keys_.size() > slot_.size()) Grow();
        return c;
    }

    // The number of key, -1 when it was never filed.
    int Find(const MeetCellKey& k) const {
        for (std::size_t i = Home(k);; i = (i + 1) & (slot_.size() - 1)) {
            const int c = slot_[i];
            if (c < 0) return -1;
            if (keys_[static_cast<std::size_t>(c)] == k) return c;
        }
    }

    std::size_t size() const { return keys_.size(); }

private:
    std::size_t Home(const MeetCellKey& k) const { return MeetCellHash{}(k) & (slot_.size() - 1); }
    void Grow() {
        std::vector<int> old(slot_.size() * 2, -1);
        slot_.swap(old);
        for (std::size_t c = 0; c < keys_.size(); ++c) {
            std::size_t i = Home(keys_[c]);
            while (slot_[i] >= 0) i = (i + 1) & (slot_.size() - 1);
            slot_[i] = static_cast<int>(c);
        }
    }

    std::vector<int> slot_;
    std::vector<MeetCellKey> keys_;
};

// The cells that can hold a value meeting v. A value whose computed
// difference from v is at most the tolerance differs from it by at most
// twice the tolerance, and rounding keeps that order, so the cells from
// that of v - 2 tol to that of v + 2 tol hold it. Where that range is wider
// than a few cells, v is so large that only v itself meets it.
inline void MeetCellRange(double v, std::int64_t& lo, std::int64_t& hi) {
    lo = MeetCell(v - 2 * kMeetTolerance);
    hi = MeetCell(v + 2 * kMeetTolerance);
    if (hi < lo || hi - lo > 2) lo = hi = MeetCell(v);
}

// Calls f(key) for every cell that can hold a point meeting (x, y).
template <class F>
void ForMeetCells(std::int64_t kind, double x, double y, F&& f) {
    std::int64_t x0, x1, y0, y1;
    MeetCellRange(x, x0, x1);
    MeetCellRange(y, y0, y1);
    for (std::int64_t cx = x0; cx <= x1; ++cx)
        for (std::int64_t cy = y0; cy <= y1; ++cy) f(MeetCellKey{kind, cx, cy});
}

// Files entries 0 .. n-1 by the cells of their two end points: each cell
// becomes a run of `entry` in entry order, start[c] .. start[c + 1] - 1, the
// run's last position holding -1. An entry whose two ends share a cell is
// filed there once. `next` links each position to the first free one (each
// its own at first) and slot[k] is the position of end k (entry k / 2), -1
// when not filed. ends(i, a, b) gives entry i's two cell keys, or false to
// leave the entry out.
template <class Ends>
void FileMeetCellRuns(std::size_t n, MeetCellMap& cells, Ends&& ends, std::vector<int>& start,
                      std::vector<int>& entry, std::vector<int>& next, std::vector<int>& slot) {
    std::vector<int> cellOfEnd(2 * n, -1);
    std::vector<int> count;
    for (std::size_t i = 0; i < n; ++i) {
        MeetCellKey a, b;
        if (!ends(i, a, b)) continue;
        const int c1 = cells.File(a);
        const int c2 = cells.File(b);
        count.resize(cells.size(), 0);
        cellOfEnd[2 * i] = c1;
        ++count[static_cast<std::size_t>(c1)];
        if (c2 != c1) {
            cellOfEnd[2 * i + 1] = c2;
            ++count[static_cast<std::size_t>(c2)];
        }
    }
    start.assign(count.size() + 1, 0);
    for (std::size_t c = 0; c < count.size(); ++c) start[c + 1] = start[c] + count[c] + 1;
    entry.assign(static_cast<std::size_t>(start.back()), -1);
    next.resize(entry.size());
    std::iota(next.begin(), next.end(), 0);
    slot.assign(2 * n, -1);
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (std::size_t k = 0; k < 2 * n; ++k) {
        const int c = cellOfEnd[k];
        if (c < 0) continue;
        const int pos = fill[static_cast<std::size_t>(c)]++;
        entry[static_cast<std::size_t>(pos)] = static_cast<int>(k / 2);
        slot[k] = pos;
    }
}

// Takes entry i out of its runs: its positions link on to the next one.
inline void RemoveMeetEntry(const std::vector<int>& slot, std::vector<int>& next, int i) {
    for (std::size_t end = 0; end < 2; ++end) {
        const int pos = slot[2 * static_cast<std::size_t>(i) + end];
        if (pos >= 0) next[static_cast<std::size_t>(pos)] = pos + 1;
    }
}

}  // namespace SaveUnit
