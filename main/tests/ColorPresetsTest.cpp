// The colour-table editor's rules without widgets: the palette it shows, the
// pen lookups, and the presets for colour indexes 10-255, checked against
// the default table.

#include "common/ColorTable.h"
#include "common/LtypeTable.h"
#include "main/ColorPresets.h"
#include "main/LtypeGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

namespace {

// Red sits in the low byte, then green, then blue: Rgb(255, 128, 0) is 255 + 128 * 256 = 0x0080FF,
// the reverse of the order in which ColorText prints the digits.
constexpr int Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

// Sum of the absolute differences of the three channels, computed apart from the presets so that
// it can check their choice. The masks drop everything above bit 23.
int Distance(int a, int b)
{
    return std::abs((a & 0xFF) - (b & 0xFF)) + std::abs(((a >> 8) & 0xFF) - ((b >> 8) & 0xFF)) +
           std::abs(((a >> 16) & 0xFF) - ((b >> 16) & 0xFF));
}

std::array<int, 16> DefaultSxf()
{
    std::array<int, 16> sxf{};
    // SXF colour k + 1 has pen number 101 + k and stands at entry 19 + k of the default pattern,
    // so entries 19 to 34 are copied.
    for (int k = 0; k < 16; ++k) sxf[static_cast<std::size_t>(k)] = DefaultColPattern()[static_cast<std::size_t>(19 + k)];
    return sxf;
}

TEST(ColorPresets, ThePaletteInTheTablesForm) {
    const TDXFColorMap map = DXFColorTableSet();
    EXPECT_EQ(map[1], Rgb(255, 0, 0));
    EXPECT_EQ(map[2], Rgb(255, 255, 0));
    EXPECT_EQ(map[5], Rgb(0, 0, 255));
    EXPECT_EQ(map[7], Rgb(0, 0, 0));
    EXPECT_EQ(map[10], Rgb(255, 0, 0));
    // The presets' results are compared with these values by ==, so a stray bit above the colour
    // would make equal colours look different.
    for (int c : map) EXPECT_EQ(c & ~0xFFFFFF, 0);
}

TEST(ColorPresets, PenNumbersAndListEntries) {
    // Pens 1-9 map to entries 0-8 and pens 101-356 to entries 9-264, which is pen - 92: 116 gives
    // 24. Numbers outside both ranges fall back to entry 0, the entry of pen 1.
    const std::pair<int, int> cases[] = {{1, 0},    {8, 7},  {9, 8},   {101, 9},  {116, 24}, {117, 25},
                                         {356, 264}, {0, 0}, {10, 0},  {100, 0},  {357, 0},  {-5, 0},
                                         {1 << 30, 0}};
    for (const auto& [pen, entry] : cases) EXPECT_EQ(ColorListIndex(pen), entry) << pen;
    // The round trip is checked starting from the entry, because several invalid pens share entry
    // 0 and could not be recovered from it.
    for (int e = 0; e < kColorListSize; ++e) EXPECT_EQ(ColorListIndex(ColorListPen(e)), e);
    EXPECT_EQ(ColorListPen(8), 9);
    EXPECT_EQ(ColorListPen(9), 101);
    EXPECT_EQ(ColorListPen(264), 356);
}

TEST(ColorPresets, ColourTextIsRedGreenBlueOfTheLow24Bits) {
    EXPECT_EQ(ColorText(Rgb(255, 128, 0)), u"#FF8000");
    EXPECT_EQ(ColorText(Rgb(1, 2, 171)), u"#0102AB");
    EXPECT_EQ(ColorText(0), u"#000000");
    // -1 has all its bits set, so its low 24 bits read as white; in the next case the 0x7F on top
    // is dropped and the low byte FF is red.
    EXPECT_EQ(ColorText(-1), u"#FFFFFF");
    EXPECT_EQ(ColorText(0x7F0000FF), u"#FF0000");
}

TEST(ColorPresets, NearestColourPrefersExactThenFirstOnATie) {
    const int colors[] = {Rgb(10, 0, 0), Rgb(0, 10, 0), Rgb(5, 5, 0), Rgb(5, 5, 0)};
    EXPECT_EQ(NearestColor(Rgb(5, 5, 0), colors, 4), 2);   // exact, the first of two
    EXPECT_EQ(NearestColor(Rgb(5, 0, 0), colors, 4), 0);   // 5 from the first and third: the first
    // The distances are 19, 1, 9 and 9, so the second entry wins without a tie.
    EXPECT_EQ(NearestColor(Rgb(0, 9, 0), colors, 4), 1);
    // Bits above the colour do not hide an exact match.
    EXPECT_EQ(NearestColor(Rgb(0, 10, 0) | 0x3000000, colors, 4), 1);
}

TEST(ColorPresets, Pen2TouchesIndexes10To255Only) {
    TAciPens pens{};
    // -7 is no pen number, so an index the preset leaves alone can be told from one it writes.
    pens.fill(-7);
    PresetPen2(pens);
    for (int a = 0; a < 10; ++a) EXPECT_EQ(pens[static_cast<std::size_t>(a)], -7);
    for (int a = 10; a < 256; ++a) EXPECT_EQ(pens[static_cast<std::size_t>(a)], 2);
}

TEST(ColorPresets, EightColoursTakeTheNearestScreenPen) {
    const TDXFColorMap map = DXFColorTableSet();
    std::array<int, 8> screen{};
    for (int i = 0; i < 8; ++i) screen[static_cast<std::size_t>(i)] = DefaultColPattern()[static_cast<std::size_t>(i)];
    TAciPens pens{};
    Preset8Colors(map, screen, pens);
    EXPECT_EQ(pens[10], 8);  // (255,0,0): (255,0,128) of pen 8 is the nearest
    for (int a = 10; a < 256; ++a) {
        const int p = pens[static_cast<std::size_t>(a)];
        // The array starts at zero, so an index the preset skipped stops the test here, before p -
        // 1 is used as a subscript.
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 8);
        const int c = map[static_cast<std::size_t>(a)];
        for (int k = 0; k < 8; ++k) {
            // No pen is nearer, and none before it is as near.
            EXPECT_GE(Distance(screen[static_cast<std::size_t>(k)], c), Distance(screen[static_cast<std::size_t>(p - 1)], c));
            if (k < p - 1) {
                EXPECT_GT(Distance(screen[static_cast<std::size_t>(k)], c),
                          Distance(screen[static_cast<std::size_t>(p - 1)], c));
            }
        }
    }
}

TEST(ColorPresets, SxfGivesOneHundredAndTheNearestSxfColour) {
    const TDXFColorMap map = DXFColorTableSet();
    const std::array<int, 16> sxf = DefaultSxf();
    TAciPens pens{};
    PresetSxf(map, sxf, pens);
    EXPECT_EQ(pens[10], 102);  // red
    for (int a = 10; a < 256; ++a) {
        const int p = pens[static_cast<std::size_t>(a)];
        ASSERT_GE(p, 101);
        ASSERT_LE(p, 116);
        const int c = map[static_cast<std::size_t>(a)];
        // Pen 101 is sxf[0], hence p - 101: the 102 expected for red is sxf[1].
        const int best = Distance(sxf[static_cast<std::size_t>(p - 101)], c);
        for (int k = 0; k < 16; ++k) {
            EXPECT_GE(Distance(sxf[static_cast<std::size_t>(k)], c), best);
            if (k < p - 101) {
                EXPECT_GT(Distance(sxf[static_cast<std::size_t>(k)], c), best);
            }
        }
    }
}

TEST(ColorPresets, SxfUserColoursGiveEachNumberOneColour) {
    const TDXFColorMap map = DXFColorTableSet();
    const std::array<int, 16> sxf = DefaultSxf();
    TColorList list{};
    // -1 cannot be a palette colour, as those fit in 24 bits, so it marks the entries that the
    // preset has not filled.
    list.fill(-1);
    TAciPens pens{};
    PresetSxfU(map, sxf, list, pens);
    EXPECT_EQ(pens[10], 102);  // (255,0,0) is SXF colour 2

    // The first index without an exact SXF colour gets 117 and its colour.
    int first = 0;
    // Zero means not found yet, which is unambiguous because the search begins at index 10.
    for (int a = 10; a < 256 && !first; ++a) {
        bool exact = false;
        for (int s : sxf) exact = exact || s == map[static_cast<std::size_t>(a)];
        if (!exact) first = a;
    }
    ASSERT_GT(first, 0);
    EXPECT_EQ(pens[static_cast<std::size_t>(first)], 117);
    EXPECT_EQ(list[117 - 92], map[static_cast<std::size_t>(first)]);

    // Every number stands for one colour: the list's, which is the colour of
    // every index that took it; the user numbers run on without a gap.
    std::map<int, std::set<int>> colours;
    // Starts at the last SXF number, so the first user number met has to be 117.
    int highest = 116;
    for (int a = 10; a < 256; ++a) {
        const int p = pens[static_cast<std::size_t>(a)];
        const int c = map[static_cast<std::size_t>(a)];
        // A set keeps equal colours once, so several indexes may share an SXF number, but two
        // different colours under one number make its size 2.
        colours[p].insert(c);
        if (p <= 116) {
            EXPECT_EQ(sxf[static_cast<std::size_t>(p - 101)], c) << a;  // only exact SXF matches
        } else {
            EXPECT_EQ(list[static_cast<std::size_t>(p - 92)], c) << a;
            EXPECT_EQ(p, highest + 1) << a;  // the next free number
            highest = p;
        }
    }
    // Indexes 10-255 are 246, while 117-356 offers only 240 user numbers, so at least six indexes
    // must match an SXF colour exactly for the numbers to suffice.
    EXPECT_LE(highest, 356);
    for (const auto& [p, cs] : colours) EXPECT_EQ(cs.size(), 1u) << p;
    // Numbers not given out keep their colours.
    for (int p = highest + 1; p <= 356; ++p) EXPECT_EQ(list[static_cast<std::size_t>(p - 92)], -1);
    // Entries 0-24 belong to pens 1-9 and 101-116. The preset hands out 101-116 but must not write
    // their colours.
    for (int e = 0; e < 25; ++e) EXPECT_EQ(list[static_cast<std::size_t>(e)], -1);
}

TEST(ColorPresets, BackgroundPresets) {
    const TBackgroundPreset& white = BackgroundPreset(0);
    const TBackgroundPreset& black = BackgroundPreset(1);
    const TBackgroundPreset& green = BackgroundPreset(2);
    // The white preset repeats the default pattern: entries 0-8 for the screen, 9-17 for the
    // printer.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(white.screen[static_cast<std::size_t>(i)], DefaultColPattern()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(white.printer[static_cast<std::size_t>(i)], DefaultColPattern()[static_cast<std::size_t>(9 + i)]);
    }
    EXPECT_EQ(white.background, Rgb(255, 255, 255));
    EXPECT_EQ(black.background, Rgb(0, 0, 0));
    EXPECT_EQ(green.background, Rgb(0, 32, 0));
    EXPECT_EQ(black.screen[1], Rgb(255, 255, 255));
    EXPECT_EQ(black.screen[5], Rgb(32, 32, 255));
    EXPECT_EQ(black.screen[7], Rgb(160, 0, 0));
    // Green and black share their screen and printer pens; of the values compared here only the
    // background differs.
    EXPECT_EQ(green.screen, black.screen);
    EXPECT_EQ(black.printer, white.printer);
    EXPECT_EQ(green.printer, white.printer);
}

TEST(LtypeLogImport, TakesOnlyNamesTheListLacks) {
    std::unordered_set<std::u16string> keys;
    // The keys are in the form LtpTableName gives, the same form the import must use when it looks
    // up a log line.
    for (const std::u16string& name : DefaultLtpPattern().dxftransL) keys.insert(LtpTableName(name));
    // The name ends at the first semicolon and is compared without case or outer spaces, so
    // "myline" repeats "MYLINE ;desc" within the same log. Blank lines and a line with only a note
    // have no name and are skipped.
    const std::vector<std::u16string> log = {u"BYLAYER", u"DASHED", u"MYLINE ;desc", u"", u"   ", u"byblock ;x",
                                             u"myline", u"  Other  ;  a;b", u";only a note", u"独自線"};
    EXPECT_EQ(LtypeLogImport(log, keys),
              (std::vector<std::u16string>{u"MYLINE ;DESC", u"  OTHER  ;  A;B", u"独自線"}));
    // The import adds each name it takes to the caller's set, trimmed and without the description,
    // although the returned line keeps its spacing.
    EXPECT_TRUE(keys.count(u"MYLINE"));
    EXPECT_TRUE(keys.count(u"OTHER"));
    // Once taken, never twice.
    EXPECT_TRUE(LtypeLogImport({u"MYLINE", u"other;"}, keys).empty());
}

TEST(LtypeReference, OneLinePerLineTypeInOrder) {
    const std::vector<std::u16string> lines = LtypeReferenceLines();
    // The sum is 54, group by group in list order. It is asserted first because the subscripts
    // below rely on it.
    ASSERT_EQ(lines.size(), 9u + 1 + 5 + 4 + 3 + 15 + 1 + 16);
    EXPECT_EQ(lines[10], u"線種11＝ランダム線１");
    EXPECT_EQ(lines[14], u"線種15＝ランダム線５");
    EXPECT_EQ(lines[37], u"-");
    // Up to the random lines the number is the subscript + 1; after the "-" at 37 it is the
    // subscript + 9, so 38 to 53 hold line types 47 to 62.
    EXPECT_EQ(lines[38], u"線種47＝SXF-ユーザー17");
    EXPECT_EQ(lines.back(), u"線種62＝SXF-ユーザー32");
}

}  // namespace
