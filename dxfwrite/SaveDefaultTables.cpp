// The writer's fixed tables, kept as data: the 18 standard and 14 SXF line
// types (numbers 1 to 32, which the line-type maps produce), the four default
// layers and the two default text styles. The descriptions are written out as
// they stand, spaces included.
#include <array>
#include <span>
#include <string_view>

#include "dxfwrite/SaveDefaultTables.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

// Feeds fixed rows of line types, layers and text styles into the model behind SaveDXFmodel. Each
// public function walks one table in order and passes every row to the model's AddLtype, AddLayer
// or AddStyle, with the string views copied into strings. A row's place is its identity: layers
// and entities refer to these entries by number, so rows must not be reordered, inserted or
// removed. The standard line types have to go in before the SXF ones, or the numbers 19 to 32
// would not come out.
struct LtypeRow {
    std::u16string_view nam;
    std::u16string_view exp;
    // How many leading elements of pt belong to the pattern; the rest of the array is zero. The
    // count is needed because 0 is itself a valid element: DOT starts with one, so a zero cannot
    // mark the end.
    int n;
    // By the DXF convention a positive element is a dash, a negative one a gap and 0 a dot. CENTER
    // thus repeats every 31.75 + 6.35 + 6.35 + 6.35 = 50.8. Row 32 uses all ten places; a longer
    // pattern does not compile until the array grows.
    std::array<double, 10> pt;
};

// The trailing numbers count from 1, the array from 0: DOT2 is number 9 but element 8. A row added
// at the end here would shift every SXF number by one.
const LtypeRow kStandardLtypes[] = {
    {u"Continuous",
     u"Solid line",
     0,
     {}},  // 1
    {u"DOT",
     u"Dot . . . . . . . . . . . . . . . . . . . . . . . .",
     2,
     {0, -6.35}},  // 2
    {u"DASHED",
     u"Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _",
     2,
     {12.7, -6.35}},  // 3
    {u"DASHED2",
     u"Dashed (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _",
     2,
     {6.35, -3.175}},  // 4
    {u"CENTER",
     u"Center ____ _ ____ _ ____ _ ____ _ ____ _ ____",
     4,
     {31.75, -6.35, 6.35, -6.35}},  // 5
    {u"CENTER2",
     u"Center (.5x) ___ _ ___ _ ___ _ ___ _ ___ _ ___",
     4,
     {19.05, -3.175, 3.175, -3.175}},  // 6
    {u"PHANTOM",
     u"Phantom ______  __  __  ______  __  __  ______",
     6,
     {31.75, -6.35, 6.35, -6.35, 6.35, -6.35}},  // 7
    {u"PHANTOM2",
     u"Phantom (.5x) ___ _ _ ___ _ _ ___ _ _ ___ _ _",
     6,
     {15.875, -3.175, 3.175, -3.175, 3.175, -3.175}},  // 8
    {u"DOT2",
     u"Dot (.5x) ...................................",
     2,
     {0, -3.175}},  // 9
    {u"RAND1",
     u"ランダム線1",
     4,
     {1, -2, 3, -4}},  // 10
    {u"RAND2",
     u"ランダム線2",
     4,
     {2, -3, 4, -5}},  // 11
    {u"RAND3",
     u"ランダム線3",
     4,
     {3, -4, 5, -6}},  // 12
    {u"RAND4",
     u"ランダム線4",
     4,
     {4, -5, 6, -7}},  // 13
    {u"RAND5",
     u"ランダム線5",
     4,
     {5, -6, 7, -8}},  // 14
    {u"CENTERX2",
     u"Center (2x) ________  __  ________  __  _____",
     4,
     {63.5, -12.7, 12.7, -12.7}},  // 15
    {u"PHANTOMX2",
     u"Phantom (2x) ____________    ____    ____   _",
     6,
     {63.5, -12.7, 12.7, -12.7, 12.7, -12.7}},  // 16
    {u"DASHEDX2",
     u"Dashed (2x) ____  ____  ____  ____  ____  ___",
     2,
     {25.4, -12.7}},  // 17
    {u"DASHEDX4",
     u"Dashed (4x) ________  ________  _______  ____",
     2,
     {50.8, -12.7}},  // 18
};

// SXF types 02 to 15; the SXF continuous type 01 has no entry of its own.
const LtypeRow kSXFLtypes[] = {
    {u"SXF_破線",
     u"02 dashed -- -- -- -- -- --",
     2,
     {6, -1.5}},  // 19
    {u"SXF_跳び破線",
     u"03 dashed_spaced --  --  --  --",
     2,
     {6, -6}},  // 20
    {u"SXF_一点長鎖線",
     u"04 long_dashed_dotted ---- . ---- . ----",
     4,
     {12, -1.5, 0.25, -1.5}},  // 21
    {u"SXF_二点長鎖線",
     u"05 long_dashed_double-dotted ---- . . ----",
     6,
     {12, -1.5, 0.25, -1.5, 0.25, -1.5}},  // 22
    {u"SXF_三点長鎖線",
     u"06 long_dashed_triplicate-dotted ---- ... ----",
     8,
     {12, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},  // 23
    {u"SXF_点線",
     u"07 dotted . . . . . . . . . . . .",
     2,
     {0.25, -1.5}},  // 24
    {u"SXF_一点鎖線",
     u"08 chain ---- - --- - --- - ---",
     4,
     {12, -1.5, 3.5, -1.5}},  // 25
    {u"SXF_二点鎖線",
     u"09 chain_double_dash ---- - - ---- - - ----",
     6,
     {12, -1.5, 3.5, -1.5, 3.5, -1.5}},  // 26
    {u"SXF_一点短鎖線",
     u"10 dashed_dotted -- . -- . -- . --",
     4,
     {6, -1.5, 0.25, -1.5}},  // 27
    {u"SXF_一点二短鎖線",
     u"11 double-dashed_dotted -- -- . -- --",
     6,
     {6, -1.5, 6, -1.5, 0.25, -1.5}},  // 28
    {u"SXF_二点短鎖線",
     u"12 dashed_double_dotted -- . . -- . . --",
     6,
     {6, -1.5, 0.25, -1.5, 0.25, -1.5}},  // 29
    {u"SXF_二点二短鎖線",
     u"13 double-dashed_double-dotted -- -- . . -- --",
     8,
     {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5}},  // 30
    {u"SXF_三点短鎖線",
     u"14 dashed triplicate-dotted -- . . . -- . . . --",
     8,
     {6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},  // 31
    {u"SXF_三点二短鎖線",
     u"15 double-dashed triplicate-dotted -- -- . . . -- --",
     10,
     {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},  // 32
};

// These values are also what entities are compared with when they are added: one on HOJO with
// colour 6 and line type 9 is stored with 0 for both. Changing a row changes which entities fold.
struct LayerRow {
    std::u16string_view nam;
    int col;
    int ltp;
    int wid;
    bool dsp;
    bool prn;
};

// Positions 0 to 3 of the layer table; the export's own layers follow.
const LayerRow kDefaultLayers[] = {
    {u"0", 7, 1, 0, true, true},
    {u"DEFPOINTS", 7, 1, 0, true, false},
    {u"HOJO", 6, 9, 0, true, false},  // auxiliary lines, "DOT2"
    {u"VP", 7, 1, 0, false, false},   // viewport frames
};

// The text members view string literals, so a row owns no memory. The two rows below differ only
// in nam and fo1.
struct StyleRow {
    std::u16string_view nam;
    std::u16string_view fo1;
    std::u16string_view fo2;
    double h, w, a, hl;
    bool fla;
};

// Positions 0 and 1 of the style table, which the file writer treats apart.
const StyleRow kDefaultStyles[] = {
    {u"Standard", u"txt", u"extfont2.shx", 0, 1, 0, 2.5, false},
    {u"Annotative", u"txt.shx", u"extfont2.shx", 0, 1, 0, 2.5, false},
};

void AddLtypeRows(std::span<const LtypeRow> rows) {
    if (!SaveDXFmodel) return;
    for (const LtypeRow& r : rows)
        SaveDXFmodel->AddLtype(std::u16string(r.nam), std::u16string(r.exp), r.n, r.pt);
}

}  // namespace

// Comes before the layers in numbering terms: their ltp values 1 and 9 mean rows of this table.
void AddDefaultLtype() { AddLtypeRows(kStandardLtypes); }

// Relies on 18 line types already standing in the model: the first row here becomes 18 + 1 = 19
// and the last 18 + 14 = 32.
void AddSXFLtype() { AddLtypeRows(kSXFLtypes); }

// Has to run before the export adds layers of its own, so that these rows take positions 0 to 3.
void AddDefaultLayer() {
    if (!SaveDXFmodel) return;
    for (const LayerRow& r : kDefaultLayers)
        SaveDXFmodel->AddLayer(std::u16string(r.nam), r.col, r.ltp, r.wid, r.dsp, r.prn);
}

// Has to run before other styles are added, since texts name their style by index.
void AddDefaultStyle() {
    if (!SaveDXFmodel) return;
    for (const StyleRow& r : kDefaultStyles)
        SaveDXFmodel->AddStyle(std::u16string(r.nam), std::u16string(r.fo1), std::u16string(r.fo2), r.h, r.w, r.a,
                               r.hl, r.fla);
}

}  // namespace SaveUnit
