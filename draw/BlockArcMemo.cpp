// Remembering placed arcs by the bits of what shapes them.

#include "draw/BlockArcMemo.h"

#include <bit>

// Each word is mixed into the running value, so the order of the words matters as well as their
// values. The last shift folds high bits into the low ones.
std::size_t TBlockArcMemo::THash::operator()(const TKey& k) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t v : k) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 31));
}

TBlockEnko TBlockArcMemo::Place(int32_t kind, const TBlockEnko& arc, const TBlockTrans& t) {
    // Comparing bits means 0.0 and -0.0 are different keys, which costs a second computation but
    // never returns the wrong arc. The transform's offset is left out, so inserts that differ only
    // in position share an entry.
    const TKey key{static_cast<std::uint64_t>(static_cast<std::uint32_t>(kind)),
                   std::bit_cast<std::uint64_t>(arc.r),
                   std::bit_cast<std::uint64_t>(arc.f),
                   std::bit_cast<std::uint64_t>(arc.tilt),
                   std::bit_cast<std::uint64_t>(arc.start),
                   std::bit_cast<std::uint64_t>(arc.sweep),
                   std::bit_cast<std::uint64_t>(t.m11),
                   std::bit_cast<std::uint64_t>(t.m12),
                   std::bit_cast<std::uint64_t>(t.m21),
                   std::bit_cast<std::uint64_t>(t.m22)};
    if (const auto it = shapes_.find(key); it != shapes_.end()) {
        // The centre as BlockTransEnko places it (the divisor is 1); nothing
        // else depends on it.
        TBlockEnko out = it->second;
        const T2DPoint c = BlockTransPoint(arc.cx, arc.cy, t);
        out.cx = c.x;
        out.cy = c.y;
        return out;
    }
    const TBlockEnko out = BlockTransEnko(kind, arc, t);
    // Clearing comes before the insertion, so the new arc survives it. out is a separate copy and
    // does not depend on the map.
    if (shapes_.size() >= max_) shapes_.clear();
    shapes_.emplace(key, out);
    return out;
}
