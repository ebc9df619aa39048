#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "dxfread/DxfColorTable.h"

using LoadUnit::DXFColorTable;
using LoadUnit::InitDXFColorTable;

namespace {

std::uint32_t Rgb(int r, int g, int b) {
    return 0xFF000000u + static_cast<std::uint32_t>(r * 65536 + g * 256 + b);
}

}  // namespace

TEST(DxfColorTable, NamedEntriesGreyRampAndHueWheel) {
    DXFColorTable.fill(0);
    InitDXFColorTable();
    // index, r, g, b. 43 and 47 are the floor of exact products, not a
    // rounding; 255 is darker than 254 on purpose.
    const std::tuple<int, int, int, int> cases[] = {
        {0, 255, 255, 255}, {1, 255, 0, 0},     {2, 255, 255, 0},   {3, 0, 255, 0},
        {4, 0, 255, 255},   {5, 0, 0, 255},     {6, 255, 0, 255},   {7, 0, 0, 0},
        {8, 128, 128, 128}, {9, 192, 192, 192}, {10, 255, 0, 0},    {11, 255, 127, 127},
        {12, 165, 0, 0},    {13, 165, 82, 82},  {20, 255, 63, 0},   {21, 255, 159, 127},
        {43, 165, 145, 82}, {47, 76, 66, 38},   {100, 0, 255, 63},  {249, 38, 19, 23},
        {250, 0, 0, 0},     {251, 45, 45, 45},  {252, 91, 91, 91},  {253, 137, 137, 137},
        {254, 183, 183, 183}, {255, 179, 179, 179},
        // One entry in every sector of the wheel, and the darkest row.
        {40, 255, 191, 0},  {80, 63, 255, 0},   {140, 0, 191, 255}, {170, 0, 0, 255},
        {200, 191, 0, 255}, {230, 255, 0, 127}, {35, 127, 95, 63},  {18, 38, 0, 0},
        {19, 38, 19, 19}};
    for (const auto& [n, r, g, b] : cases) {
        EXPECT_EQ(DXFColorTable[n], Rgb(r, g, b)) << "index " << n;
    }
}

TEST(DxfColorTable, EveryEntryIsOpaque) {
    InitDXFColorTable();
    for (int n = 0; n < 256; ++n) EXPECT_EQ(DXFColorTable[n] >> 24, 0xFFu) << n;
}
