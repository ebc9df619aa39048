#pragma once

// The arcs one block explode has placed, remembered by everything that
// shapes them: the same definition arc under the same turn and scale comes
// back once for every insert that repeats them, and finding the major axis
// of a scaled ellipse takes hundreds of sines and distances.  Only the
// centre depends on where the insert stands; it is worked out afresh, so a
// remembered arc is the very one BlockTransEnko would have made.

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "common/BlockTransform.h"
#include "jww/JwDocCore.h"

// Entries one memo holds at most; when full it starts again empty, so its
// memory stays bounded whatever the drawing.
inline constexpr std::size_t kBlockArcMemoMax = 16384;

class TBlockArcMemo {
public:
    explicit TBlockArcMemo(std::size_t maxEntries = kBlockArcMemoMax) : max_(maxEntries) {}

    // BlockTransEnko(kind, arc, t) (no divisor).  Throws std::bad_alloc
    // only when memory runs out.
    TBlockEnko Place(int32_t kind, const TBlockEnko& arc, const TBlockTrans& t);

    std::size_t Size() const { return shapes_.size(); }

private:
    // The bits of the kind, the arc's radius, flatness, tilt, start and
    // sweep, and the transform's linear part.
    using TKey = std::array<std::uint64_t, 10>;
    struct THash {
        std::size_t operator()(const TKey& k) const;
    };
    std::unordered_map<TKey, TBlockEnko, THash> shapes_;
    std::size_t max_;
};

// BlockExplodeEnko and BlockExplodeSolid with their arcs placed through
// memo: the same copies, made faster when inserts repeat a transform.
bool BlockExplodeEnko(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                      double b4, const TEntJwwEnko& e, bool lf, int32_t l1, int32_t l2,
                      TBlockArcMemo& memo);
bool BlockExplodeSolid(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                       double b4, const TEntJwwSolid& e, bool lf, int32_t l1, int32_t l2,
                       TBlockArcMemo& memo);
