// Attribute translation for the DXF export. The colour search measures
// distance as the sum of the differences of squared channels rather than a
// squared Euclidean distance; exported files have always chosen their
// colours that way, so it stays.
#include "dxfwrite/SaveAttrMap.h"

#include <array>
#include <cstdlib>

#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

struct WeightStep {
    int upTo;
    int weight;
};

// The first row whose bound the pen width does not exceed gives the weight.
constexpr std::array<WeightStep, 22> kWeights{{
    {7, 5},    {11, 9},    {14, 13},   {16, 15},   {19, 18},   {22, 20},   {27, 25},   {32, 30},
    {37, 35},  {45, 40},   {51, 50},   {56, 53},   {65, 60},   {75, 70},   {85, 80},   {95, 90},
    {103, 100}, {113, 106}, {130, 120}, {149, 140}, {179, 158}, {205, 200},
}};
constexpr int kHeaviestWeight = 211;

std::int64_t SquareDiff(std::uint32_t a, std::uint32_t b, int shift) {
    const std::int64_t x = (a >> shift) & 0xFF;
    const std::int64_t y = (b >> shift) & 0xFF;
    return std::llabs(x * x - y * y);
}

}  // namespace

int RGBtoDXFColor(std::uint32_t c) {
    int best = -1;
    for (int i = 0; i < 256; ++i)
        if (SaveDXFColorTable[static_cast<std::size_t>(i)] == c) {
            best = i;
            break;
        }
    if (best < 0) {
        std::int64_t bestSum = 0;
        for (int i = 0; i < 256; ++i) {
            const std::uint32_t e = SaveDXFColorTable[static_cast<std::size_t>(i)];
            const std::int64_t sum = SquareDiff(c, e, 16) + SquareDiff(c, e, 8) + SquareDiff(c, e, 0);
            if (best < 0 || sum < bestSum) {
                best = i;
                bestSum = sum;
            }
        }
    }
    return best == 0 ? 7 : best;
}

int JwcColtoDXFColor(int c) {
    static constexpr std::array<int, 7> kMap{7, 4, 7, 3, 2, 6, 5};
    return c >= 1 && c <= 6 ? kMap[static_cast<std::size_t>(c)] : 7;
}

int JwcLtypetoDXFLtype(int t) {
    if (t >= 1 && t <= 9) return t;
    if (t >= 11 && t <= 18) return t - 1;
    return 1;
}

int JwwLtypetoDXFLtype(int t) {
    if (t >= 1 && t <= 9) return t;    // standard types
    if (t >= 11 && t <= 19) return t - 1;  // random lines and double lengths
    if (t >= 32 && t <= 45) return t - 13;  // SXF types 02 to 15
    if (t >= 47 && t <= 62) return t - 14;  // the user SXF types
    return 1;
}

int GetDXFLineWeight(int w) {
    if (w == 0) return 0;
    for (const WeightStep& s : kWeights)
        if (w <= s.upTo) return s.weight;
    return kHeaviestWeight;
}

}  // namespace SaveUnit
