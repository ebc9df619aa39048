// The grid of model boxes against a plain walk over every box: a query
// gives each entry at most once, in ascending order, and never misses one
// whose box reaches the rectangle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "sub/PaperGrid.h"
#include "sub/PaperSpace.h"
#include "sub/tests/TestRandom.h"

namespace {

using Random = TestRandom;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Boxes as the model gives them: small ones in clusters, long thin ones,
// points, ones with a reach (texts), unbounded ones (construction lines),
// empty and NaN ones, and a few far away.
std::vector<TPaperBox> SomeBoxes(Random& r, int n)
{
    std::vector<TPaperBox> boxes;
    for (int i = 0; i < n; ++i) {
        TPaperBox b;
        const double x = r.Pick(3) == 0 ? r.Next(-20, 20) : r.Next(-1000, 1000);
        const double y = r.Next(-1000, 1000);
        b.x1 = x;
        b.y1 = y;
        b.x2 = x + r.Next(0, 5);
        b.y2 = y + r.Next(0, 5);
        b.r = 0;
        switch (r.Pick(12)) {
        case 0: b.x2 = x + r.Next(0, 1500); break;      // long
        case 1: b.x2 = x; b.y2 = y; break;               // a point
        case 2: b.r = r.Next(0, 30); break;              // a text's reach
        case 3: b.x1 = -kInf; b.x2 = kInf; break;        // unbounded
        case 4: b.x1 = x + 1; b.x2 = x; break;           // empty
        case 5: b.y2 = kNaN; break;
        case 6: b.x1 = 1e12; b.x2 = 1e12 + 1; break;     // far away
        default: break;
        }
        boxes.push_back(b);
    }
    return boxes;
}

bool Reaches(const TPaperBox& b, double x1, double y1, double x2, double y2)
{
    return b.x1 - b.r <= x2 && b.x2 + b.r >= x1 && b.y1 - b.r <= y2 && b.y2 + b.r >= y1;
}

// The largest count is beyond kPaperGridSample, so the cells are placed
// from a sample of the centres.
TEST(PaperGrid, QueriesMissNoReachingBoxAndGiveEachEntryOnceInOrder)
{
    static_assert(kPaperGridSample < 70000);
    for (int n : {0, 1, 7, 300, 5000, 70000}) {
        SCOPED_TRACE(::testing::Message() << n << " boxes");
        Random r;
        r.s = 0x243F6A8885A308D3ull ^ (static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull);
        const std::vector<TPaperBox> boxes = SomeBoxes(r, n);
        std::vector<char> visit(boxes.size());
        for (char& v : visit) {
            const int p = r.Pick(10);
            v = p == 0 ? kPaperGridAlways : p == 1 ? kPaperGridNever : kPaperGridByBox;
        }
        TPaperGrid grid;
        grid.Build(boxes, visit);
        // Asked again after the visit states change without a new filing:
        // always visited ones become visited by box and back, never
        // visited ones always visited.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(::testing::Message() << "round " << round);
            if (round == 1) {
                for (char& v : visit) {
                    if (v == kPaperGridNever) {
                        if (r.Pick(3) == 0) v = kPaperGridAlways;
                    } else {
                        v = r.Pick(4) == 0 ? kPaperGridAlways : kPaperGridByBox;
                    }
                }
                grid.SetVisits(visit);
            }
            std::vector<int> out;
            std::vector<char> seen(boxes.size());
            for (int q = 0; q < 200; ++q) {
                // Small and large rectangles, ones around the far boxes, beyond
                // every box, and single points.
                double x1 = r.Next(-1100, 1100), y1 = r.Next(-1100, 1100);
                double w = r.Pick(4) == 0 ? r.Next(0, 2000) : r.Next(0, 30), h = r.Pick(3) == 0 ? 0 : r.Next(0, 30);
                if (q % 17 == 0) x1 = 1e12 - 5;
                if (q % 19 == 0) x1 = 5e12;
                if (q % 23 == 0) w = 0;
                ASSERT_TRUE(grid.Query(x1, y1, x1 + w, y1 + h, out));
                std::fill(seen.begin(), seen.end(), 0);
                for (std::size_t k = 0; k < out.size(); ++k) {
                    ASSERT_GE(out[k], 0);
                    ASSERT_LT(static_cast<std::size_t>(out[k]), boxes.size());
                    if (k > 0) {
                        ASSERT_LT(out[k - 1], out[k]);
                    }
                    seen[static_cast<std::size_t>(out[k])] = 1;
                }
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    const TPaperBox& b = boxes[i];
                    if (visit[i] == kPaperGridNever) {
                        EXPECT_FALSE(seen[i]) << "entry " << i << " is never visited";
                        continue;
                    }
                    // Always visited: those so asked, and those whose box the
                    // grid cannot file.
                    const bool unfiled = !(std::isfinite(b.x1) && std::isfinite(b.x2) && std::isfinite(b.y1) &&
                                           std::isfinite(b.y2) && b.x1 <= b.x2 && b.y1 <= b.y2);
                    if (visit[i] == kPaperGridAlways || unfiled || Reaches(b, x1, y1, x1 + w, y1 + h)) {
                        EXPECT_TRUE(seen[i]) << "entry " << i << " missed by query " << q;
                    }
                    // Beyond every box only those given to every query come.
                    if (q % 19 == 0) {
                        EXPECT_EQ(seen[i] != 0, visit[i] == kPaperGridAlways || unfiled) << "entry " << i;
                    }
                }
            }
        }
        // A rectangle without finite bounds is no question the grid answers.
        std::vector<int> out = {42};
        EXPECT_FALSE(grid.Query(-kInf, 0, 1, 1, out));
        EXPECT_FALSE(grid.Query(0, 0, 1, kNaN, out));
        EXPECT_EQ(out, std::vector<int>{42});
    }
}

// A box spanning many cells is filed in a coarser grid, where a query
// still finds it, and a small query gives a few of the many small boxes,
// not all.
TEST(PaperGrid, WideBoxesGoToCoarserCellsAndSmallOnesToTheirNeighbours)
{
    std::vector<TPaperBox> boxes;
    for (int i = 0; i < 4000; ++i) {
        TPaperBox b;
        b.x1 = (i % 100) * 10.0;
        b.y1 = (i / 100) * 10.0;
        b.x2 = b.x1 + 1;
        b.y2 = b.y1 + 1;
        b.r = 0;
        boxes.push_back(b);
    }
    TPaperBox wide;
    wide.x1 = 0;
    wide.y1 = 0;
    wide.x2 = 990;
    wide.y2 = 390;
    wide.r = 0;
    boxes.push_back(wide);
    TPaperGrid grid;
    grid.Build(boxes, std::vector<char>(boxes.size(), kPaperGridByBox));
    std::vector<int> out;
    ASSERT_TRUE(grid.Query(500, 200, 500.5, 200.5, out));
    EXPECT_NE(std::find(out.begin(), out.end(), 20 * 100 + 50), out.end());
    EXPECT_EQ(out.back(), 4000);
    EXPECT_LT(out.size(), 40u);
    EXPECT_DOUBLE_EQ(grid.Reach(), 991);  // the filed boxes only
}

}  // namespace
