/*
 * Checks how colours, line types and line widths become DXF numbers, and how the layer counters
 * use those numbers to find what prevails on a layer. The colour table must be set up before a
 * colour is looked up or counted by its ARGB value. A counter is first sized by JWW_Init() or
 * JWC_Init(), then fed entity by entity, and CaluMax() works out the winners at the end. Colour
 * and line-type numbers start at 1, while the counter arrays and the winners start at 0.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "dxfwrite/SaveAttrMap.h"
#include "dxfwrite/SaveLayerCount.h"
#include "dxfwrite/SaveModel.h"

using namespace SaveUnit;

TEST(SaveAttrMap, ColourIndexOfArgb) {
    InitSaveDXFColorTable();
    const struct {
        std::uint32_t argb;
        int want;
    } rows[] = {
        {0xFFFFFFFFu, 7},    // entry 0, white, is given as 7
        {0xFF000000u, 7},    // black: entry 7 comes before entry 250
        {0xFFFF0000u, 1},
        {0xFFB3B3B3u, 255},  // the last grey, exactly
        {0x80808080u, 8},    // grey with another alpha: no exact entry, nearest is 8
        {0x00FFFFFFu, 7},    // white with alpha 0: nearest is entry 0, still 7
        // Nearest by differences of squared channels: entry 28 (38,9,0);
        // a Euclidean distance would pick entry 26 (76,19,0).
        {0x803C0A0Au, 28},
    };
    // For 0x803C0A0A the squared channels differ from entry 28 by 2156, 19 and 100, and from entry
    // 26 by 2176, 261 and 100, so 28 is nearer.
    for (const auto& r : rows) EXPECT_EQ(RGBtoDXFColor(r.argb), r.want) << std::hex << r.argb;
}

// Pens outside 1 to 6 give colour 7. Line type 10 has no counterpart, so 11 to 18 move down by
// one, and numbers outside the table give 1.
TEST(SaveAttrMap, JwcColoursAndLineTypes) {
    const int colours[][2] = {{1, 4}, {2, 7}, {3, 3}, {4, 2}, {5, 6}, {6, 5}, {0, 7}, {7, 7}, {9, 7}, {-1, 7}};
    for (const auto& c : colours) EXPECT_EQ(JwcColtoDXFColor(c[0]), c[1]) << c[0];
    const int ltypes[][2] = {{0, 1}, {1, 1}, {9, 9}, {10, 1}, {11, 10}, {18, 17}, {19, 1}, {-5, 1}};
    for (const auto& t : ltypes) EXPECT_EQ(JwcLtypetoDXFLtype(t[0]), t[1]) << t[0];
}

// The rows stand at the ends of each run: 11 to 19 drop by 1, 32 to 45 by 13 and 47 to 62 by 14,
// which fills 1 to 48 without a gap. The numbers between the runs give 1.
TEST(SaveAttrMap, JwwLineTypes) {
    const int rows[][2] = {{0, 1},   {1, 1},   {5, 5},   {9, 9},   {10, 1},  {11, 10}, {19, 18},
                           {20, 1},  {30, 1},  {31, 1},  {32, 19}, {45, 32}, {46, 1},  {47, 33},
                           {62, 48}, {63, 1},  {-1, 1},  {1000, 1}};
    for (const auto& r : rows) EXPECT_EQ(JwwLtypetoDXFLtype(r[0]), r[1]) << r[0];
}

// Most weights have a row for both ends of their band, such as 8 and 11 for 9. Negative widths
// give 5, down to the smallest int, which cannot be negated.
TEST(SaveAttrMap, LineWeightAtEveryBound) {
    const int rows[][2] = {{0, 0},     {1, 5},     {-3, 5},     {-2147483647 - 1, 5}, {7, 5},    {8, 9},
                           {11, 9},    {12, 13},   {14, 13},    {15, 15},             {16, 15},  {17, 18},
                           {19, 18},   {20, 20},   {22, 20},    {23, 25},             {27, 25},  {28, 30},
                           {32, 30},   {33, 35},   {37, 35},    {38, 40},             {45, 40},  {46, 50},
                           {51, 50},   {52, 53},   {56, 53},    {57, 60},             {65, 60},  {66, 70},
                           {75, 70},   {76, 80},   {85, 80},    {86, 90},             {95, 90},  {96, 100},
                           {103, 100}, {104, 106}, {113, 106},  {114, 120},           {130, 120}, {131, 140},
                           {149, 140}, {150, 158}, {179, 158},  {180, 200},           {205, 200}, {206, 211},
                           {2147483647, 211}};
    for (const auto& r : rows) EXPECT_EQ(GetDXFLineWeight(r[0]), r[1]) << r[0];
}

TEST(SaveLayerCount, JwwCountsIntoTheLayerOfItsGroup) {
    InitSaveDXFColorTable();
    TJwLayerCount c;
    c.JWW_Init();
    EXPECT_EQ(c.cn[0].coln(), 265);
    EXPECT_EQ(c.cn[255].ltpn(), 49);
    c.JWW_CountUp(2, 3, 0xFFFF0000u, 32);  // red, SXF dashed
    c.JWW_CountUp(2, 3, 0xFFFF0000u, 1);
    c.JWW_CountUp(2, 3, 0xFF0000FFu, 32);
    c.JWW_CountUp(2, 3, 0xFFFFFFFFu, -1);  // no line type: a point or a text
    // Out of range: ignored.
    c.JWW_CountUp(16, 0, 0xFFFF0000u, 1);
    c.JWW_CountUp(0, -1, 0xFFFF0000u, 1);
    c.JWW_CountUp(-1, 0, 0xFFFF0000u, 1);
    c.gnmaxr = 0;
    c.CaluMax();
    // Group 2, layer 3 is counter 2 * 16 + 3 = 35. Red is colour 1 and so index 0; line type 32
    // maps to 19 and so index 18.
    const TJwLayerCount_Work& w = c.cn[35];
    EXPECT_EQ(w.col[0], 2);
    EXPECT_EQ(w.col[4], 1);
    EXPECT_EQ(w.col[6], 1);
    EXPECT_EQ(w.colman, 0);
    EXPECT_EQ(w.colmax, 2);
    EXPECT_EQ(w.ltp[18], 2);
    EXPECT_EQ(w.ltpman, 18);
    // The entity without a line type counts for its group too.
    EXPECT_EQ(c.gn[2], 4);
    EXPECT_EQ(c.gnmax, 2);
    for (int g = 0; g < 16; ++g) {
        if (g != 2) {
            EXPECT_EQ(c.gn[static_cast<std::size_t>(g)], 0);
        }
    }
}

TEST(SaveLayerCount, LayerOfPointsAndTextsHasNoLineType) {
    InitSaveDXFColorTable();
    TJwLayerCount c;
    c.JWC_Init();
    EXPECT_EQ(c.cn[0].coln(), 7);
    EXPECT_EQ(c.cn[0].ltpn(), 17);
    for (int i = 0; i < 3; ++i) c.JWC_CountUp(17, 5, -1);
    c.JWC_CountUp(18, 2, 18);
    c.JWC_CountUp(18, 1, 18);
    c.JWC_CountUp(18, 1, 2);
    c.JWC_CountUp(256, 1, 1);
    c.JWC_CountUp(-1, 1, 1);
    c.CaluMax();
    EXPECT_EQ(c.cn[17].colman + 1, 6);
    EXPECT_EQ(c.cn[17].ltpman, -1);  // the export gives it line type 1
    EXPECT_EQ(c.cn[18].colman + 1, 4);  // pens 1, 1 and 2: colour 4 twice, 7 once
    EXPECT_EQ(c.cn[18].ltpman + 1, 17);
    // Layers 17 and 18 both belong to group 1, with three entities each.
    EXPECT_EQ(c.gn[1], 6);
    EXPECT_EQ(c.gnmax, 1);
}

TEST(SaveLayerCount, CountsOnlyIntoCountersSizedForThem) {
    InitSaveDXFColorTable();
    TJwLayerCount none;
    none.JWW_CountUp(0, 0, 0xFFFF0000u, 1);
    none.JWC_CountUp(0, 1, 1);
    EXPECT_EQ(none.gn[0], 0);

    TJwLayerCount jwc;
    jwc.JWC_Init();
    jwc.JWW_CountUp(0, 0, 0xFF00FF00u, 62);  // colour 3 but line type 48 > 17
    jwc.JWW_CountUp(0, 0, 0xFFB3B3B3u, 1);   // colour 255 > 7
    // An entity whose colour or line type does not fit is dropped whole: the colour 3 that would
    // fit is not counted either.
    EXPECT_EQ(jwc.gn[0], 0);
    for (int v : jwc.cn[0].col) EXPECT_EQ(v, 0);

    TJwLayerCount jww;
    jww.JWW_Init();
    // Colour 4 and line type 1 would fit here, yet counters sized for JWW take no JWC entity.
    jww.JWC_CountUp(0, 1, 1);
    EXPECT_EQ(jww.gn[0], 0);
}

TEST(SaveLayerCount, EmptyCountPicksTheLowestAllowedGroup) {
    TJwLayerCount c;
    c.JWW_Init();
    // The group in gnmaxr is barred from winning: with 0 barred the lowest is 1, with 5 barred it
    // is 0.
    c.gnmaxr = 0;
    c.CaluMax();
    EXPECT_EQ(c.gnmax, 1);
    EXPECT_EQ(c.cn[0].colman, -1);
    c.gnmaxr = 5;
    c.CaluMax();
    EXPECT_EQ(c.gnmax, 0);
}
