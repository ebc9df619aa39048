/*
 * Turns the AutoCAD palette's colours into pen numbers and supplies the editor's fixed colour
 * sets. DXFColorTableSet gives the palette as r + g*256 + b*65536; the presets compare its entries
 * with screen or SXF colours and write the pen numbers into the caller's table, leaving indexes
 * 0-9 as they were. ColorListIndex and ColorListPen convert between a pen number and its place in
 * the colour list.
 */
#include "main/ColorPresets.h"

#include "dxfread/DxfColorTable.h"

#include <cstdlib>

namespace {

constexpr int Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

int R(int c) { return c & 0xFF; }
int G(int c) { return (c >> 8) & 0xFF; }
int B(int c) { return (c >> 16) & 0xFF; }

constexpr std::array<int, 9> kWhiteScreen = {Rgb(0, 192, 192), Rgb(0, 0, 0),     Rgb(0, 192, 0),
                                             Rgb(192, 192, 0), Rgb(192, 0, 192), Rgb(0, 0, 255),
                                             Rgb(0, 128, 128), Rgb(255, 0, 128), Rgb(192, 192, 192)};
constexpr std::array<int, 9> kBlackScreen = {Rgb(0, 255, 255), Rgb(255, 255, 255), Rgb(0, 255, 0),
                                             Rgb(255, 255, 0), Rgb(192, 0, 192),   Rgb(32, 32, 255),
                                             Rgb(0, 128, 128), Rgb(160, 0, 0),     Rgb(128, 128, 128)};
constexpr std::array<int, 9> kPrinter = {Rgb(0, 255, 255), Rgb(0, 0, 0),     Rgb(0, 255, 0),
                                         Rgb(255, 255, 0), Rgb(255, 0, 255), Rgb(0, 0, 255),
                                         Rgb(0, 128, 128), Rgb(255, 0, 0),   Rgb(128, 128, 128)};

const std::array<TBackgroundPreset, kBackgroundPresets> kPresets = {{
    {kWhiteScreen, Rgb(255, 255, 255), kPrinter},
    {kBlackScreen, Rgb(0, 0, 0), kPrinter},
    {kBlackScreen, Rgb(0, 32, 0), kPrinter},
}};

}  // namespace

TDXFColorMap DXFColorTableSet()
{
    LoadUnit::InitDXFColorTable();
    TDXFColorMap map{};
    for (std::size_t i = 0; i < map.size(); ++i) {
        const std::uint32_t argb = LoadUnit::DXFColorTable[i];
        // Red and blue change places and green stays where it is: 0xFF8040 becomes 0x4080FF. The
        // top byte is masked away.
        map[i] = static_cast<int>(((argb >> 16) & 0xFF) + (argb & 0xFF00) + ((argb & 0xFF) << 16));
    }
    return map;
}

// Pen 101 gives 9 and pen 356 gives 264, the last entry. An unknown number shares entry 0 with pen
// 1, so the result is a valid index but does not tell the two apart.
int ColorListIndex(int pen)
{
    if (pen >= 1 && pen <= 9) return pen - 1;
    if (pen >= 101 && pen <= 356) return pen - 92;
    return 0;
}

int ColorListPen(int entry) { return entry <= 8 ? entry + 1 : entry + 92; }

std::u16string ColorText(int c)
{
    static const char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string s = u"#";
    for (int part : {R(c), G(c), B(c)}) {
        s += kHex[part >> 4];
        s += kHex[part & 15];
    }
    return s;
}

int NearestColor(int c, const int* colors, int n)
{
    for (int i = 0; i < n; ++i)
        if (R(colors[i]) == R(c) && G(colors[i]) == G(c) && B(colors[i]) == B(c)) return i;
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < n; ++i) {
        const int d = 10 * (std::abs(R(colors[i]) - R(c)) + std::abs(G(colors[i]) - G(c)) +
                            std::abs(B(colors[i]) - B(c)));
        // The -1 stands for no candidate yet. The strict comparison keeps the earlier entry on a
        // tie, and the factor 10 in d changes no order.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void PresetPen2(TAciPens& pens)
{
    for (int a = 10; a <= 255; ++a) pens[static_cast<std::size_t>(a)] = 2;
}

void Preset8Colors(const TDXFColorMap& map, const std::array<int, 8>& screen, TAciPens& pens)
{
    for (int a = 10; a <= 255; ++a)
        pens[static_cast<std::size_t>(a)] = 1 + NearestColor(map[static_cast<std::size_t>(a)], screen.data(), 8);
}

void PresetSxf(const TDXFColorMap& map, const std::array<int, 16>& sxf, TAciPens& pens)
{
    for (int a = 10; a <= 255; ++a)
        pens[static_cast<std::size_t>(a)] = 101 + NearestColor(map[static_cast<std::size_t>(a)], sxf.data(), 16);
}

void PresetSxfU(const TDXFColorMap& map, const std::array<int, 16>& sxf, TColorList& list, TAciPens& pens)
{
    int u = 117;
    for (int a = 10; a <= 255; ++a) {
        const int c = map[static_cast<std::size_t>(a)];
        int exact = 0;
        for (int k = 0; k < 16 && !exact; ++k) {
            const int s = sxf[static_cast<std::size_t>(k)];
            if (R(s) == R(c) && G(s) == G(c) && B(s) == B(c)) exact = k + 1;
        }
        if (exact) {
            pens[static_cast<std::size_t>(a)] = 100 + exact;
            continue;
        }
        // Pen 117 lies at entry 25, just past the sixteen SXF colours at 9-24. Two indexes with
        // the same unmatched colour still take two numbers.
        list[static_cast<std::size_t>(u - 92)] = c;
        pens[static_cast<std::size_t>(a)] = u;
        // Staying at 356 keeps u - 92 within the list, whose last entry is 264.
        if (u < 356) ++u;
    }
}

const TBackgroundPreset& BackgroundPreset(int k)
{
    // A number outside 0-2 falls back to the first preset, so the array is not read past its ends.
    return kPresets[static_cast<std::size_t>(k >= 0 && k < kBackgroundPresets ? k : 0)];
}
