#pragma once

// The colour-table editor's fixed data and rules, apart from its widgets:
// the AutoCAD palette in the table's colour form, the editor's colour of each
// pen number, the background presets, and the four presets that give colour
// indexes 10-255 their pen numbers. Colours are r + g*256 + b*65536.

#include <array>
#include <string>

using TDXFColorMap = std::array<int, 256>;

// The editor's colour of every pen number: 0-7 pens 1-8, 8 pen 9, 9-264 the
// SXF colours 1-256 (pen numbers 101-356).
inline constexpr int kColorListSize = 265;
using TColorList = std::array<int, kColorListSize>;

// Pen number per colour index; the presets write indexes 10-255 only.
using TAciPens = std::array<int, 256>;

// Pen 9 as the editor shows it, whatever the table holds.
inline constexpr int kPen9Color = 255 + 128 * 256 + 255 * 65536;

// The one AutoCAD palette that the reader holds, in the table's form.
TDXFColorMap DXFColorTableSet();

// Where a pen number's colour lies in the list: n - 1 for 1-9, n - 92 for
// 101-356, 0 for every other number.
int ColorListIndex(int pen);
// The pen number of a list entry: entry + 1 for 0-8, entry + 92 after.
int ColorListPen(int entry);

// "#" and six upper-case hexadecimal digits, r then g then b. A value beyond
// 24 bits is shown by its low 24 bits.
std::u16string ColorText(int c);

// The first of colors[0..n-1] with exactly c's r, g and b; else the one
// nearest to c by the sum of the three differences, the first on a tie.
int NearestColor(int c, const int* colors, int n);

// Colour indexes 10-255: every one pen 2.
void PresetPen2(TAciPens& pens);
// The nearest of the screen colours of pens 1-8.
void Preset8Colors(const TDXFColorMap& map, const std::array<int, 8>& screen, TAciPens& pens);
// 100 + the nearest of SXF colours 1-16.
void PresetSxf(const TDXFColorMap& map, const std::array<int, 16>& sxf, TAciPens& pens);
// 100 + the SXF colour 1-16 of exactly the same colour; otherwise the next
// user colour from 117 on takes the index's colour. Past 356 the last
// number is reused: with the one palette at most 239 indexes lack a match,
// and 240 numbers are free.
void PresetSxfU(const TDXFColorMap& map, const std::array<int, 16>& sxf, TColorList& list, TAciPens& pens);

// The three background presets: white, black, dark green.
struct TBackgroundPreset {
    std::array<int, 9> screen;
    int background;
    std::array<int, 9> printer;
};
inline constexpr int kBackgroundPresets = 3;
const TBackgroundPreset& BackgroundPreset(int k);
