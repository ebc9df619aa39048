// Arcs placed through the explode's memo are the very arcs BlockTransEnko
// makes, bit for bit: for every kind of transform, for repeats at other
// centres, for values that are not finite, and after the memo has filled
// and started again.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "draw/BlockArcMemo.h"

namespace {

TBlockTrans Insert(double sx, double sy, double rad, double tx, double ty) {
    return {sx * std::cos(rad), -sy * std::sin(rad), sx * std::sin(rad), sy * std::cos(rad), tx, ty};
}

void ExpectSameBits(const TBlockEnko& got, const TBlockEnko& want) {
    const double g[] = {got.cx, got.cy, got.r, got.f, got.tilt, got.start, got.sweep};
    const double w[] = {want.cx, want.cy, want.r, want.f, want.tilt, want.start, want.sweep};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(g[i]), std::bit_cast<std::uint64_t>(w[i])) << "field " << i;
}

TEST(BlockArcMemo, PlacesEveryArcAsTheTransformDoes) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<TBlockTrans> transforms = {
        {1, 0, 0, 1, 0, 0},          Insert(2, 2, 0.3, 5, -1),    Insert(-1.5, 1.5, 2, 0, 0),
        Insert(3, 1, 0, 1, 1),       Insert(2, -0.5, 1.1, 10, 3), {1, 1.5, 0, 1, 0, 0},
        {0, -1, 1, 0, 7, 7},         {nan, 0, 0, 1, 0, 0},        {1e300, 0, 0, 1e-300, 0, 0},
    };
    const std::vector<TBlockEnko> arcs = {
        {0, 0, 1, 1, 0, 0, 6.283185307179586}, {1, 2, 3, 0.4, 0.5, 0.2, 1.0}, {-4, 9, 2, 0.6, -0.3, 5.8, 1.2},
        {0, 0, 0, 1, 0, 0, 1},                 {2, 2, inf, 0.5, 0, 0, 1},     {1, 1, 2, nan, 0.1, 0, 3},
    };
    TBlockArcMemo memo;
    // Three rounds: the first fills the memo, the others find every arc in
    // it, at a centre moved each time.
    for (int round = 0; round < 3; ++round) {
        for (const TBlockTrans& t : transforms) {
            for (TBlockEnko a : arcs) {
                a.cx += round * 10.5;
                a.cy -= round * 3.25;
                for (const int32_t kind : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << "round " << round << " kind " << kind << " r " << a.r);
                    ExpectSameBits(memo.Place(kind, a, t), BlockTransEnko(kind, a, t));
                }
            }
        }
    }
    EXPECT_EQ(memo.Size(), transforms.size() * arcs.size() * 2);
}

TEST(BlockArcMemo, StaysWithinItsSizeAndStillPlacesAlike) {
    TBlockArcMemo memo(3);
    const TBlockTrans t = Insert(2, 0.7, 0.4, 1, 1);
    for (int k = 0; k < 20; ++k) {
        const TBlockEnko a{1.0 * k, 0, 1.0 + k % 5, 0.5, 0.1 * k, 0, 2};
        ExpectSameBits(memo.Place(0, a, t), BlockTransEnko(0, a, t));
        EXPECT_LE(memo.Size(), 3u);
    }
}

}  // namespace
