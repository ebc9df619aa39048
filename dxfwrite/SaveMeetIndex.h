// Where the frame search and the polyline joining look for end points that
// meet: two points meet when both coordinate differences are at most 1e-8.
// End points are filed on a grid of cells twice that wide, so two points
// that meet always lie in the same or in neighbouring cells; the exact test
// is made on what the cells hold.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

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
    if (std::fabs(v) < kWide) return static_cast<std::int64_t>(std::floor(v / (2 * kMeetTolerance)));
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

// Calls f(key) for the cell of (x, y) and its eight neighbours.
template <class F>
void ForMeetCells(std::int64_t kind, double x, double y, F&& f) {
    const std::int64_t cx = MeetCell(x);
    const std::int64_t cy = MeetCell(y);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) f(MeetCellKey{kind, cx + dx, cy + dy});
}

}  // namespace SaveUnit
