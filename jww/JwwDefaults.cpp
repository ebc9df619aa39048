/*
 * Puts a document into its starting state from constant arrays of default rows. DataDefaultSet
 * first rebuilds the header through SetHeaderDefaults, then fills one table after another, taking
 * row i of an array for entry i of its table, so the order of the rows matters. The two SXF tables
 * are longer than their arrays: past the named rows, the remaining entries share one set of values
 * and get a name made from their index. No step reads what the document held before, so a second
 * call gives the same header and tables.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "jww/JwwData.h"
#include "jww/MojiKindDefaults.h"

// The settings and tables of a new Jw_cad drawing.  Colours are written as
// 0xBBGGRR, the value r + g*256 + b*65536.

namespace {

// Patterns are 32-bit bit masks; the tables hold them in signed fields.
constexpr int32_t Bits(uint32_t pattern) { return static_cast<int32_t>(pattern); }

// Appends n in decimal without padding, so (u"Color_", 17) gives "Color_17". Widening char by char
// is enough because std::to_string yields plain ASCII digits here.
std::u16string NumberedName(const char16_t* prefix, int n) {
    std::u16string s = prefix;
    for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
    return s;
}

// Screen and print values are kept apart because they differ for most pens: the last but one row
// is 0x8000FF, width 5 on screen, but 0x0000FF, width 68 in print.
struct PenDefault {
    uint32_t color;
    int32_t width;
    uint32_t prtColor;
    int32_t prtWidth;
    double tenHankei;
};

constexpr PenDefault kPens[10] = {
    {0xFFFFFF, 1, 0xFFFFFF, 1, 0.1},   // background
    {0xC0C000, 1, 0xFFFF00, 8, 0.2},
    {0x000000, 1, 0x000000, 17, 0.3},
    {0x00C000, 1, 0x00FF00, 25, 0.4},
    {0x00C0C0, 1, 0x00FFFF, 34, 0.5},
    {0xC000C0, 1, 0xFF00FF, 42, 0.5},
    {0xFF0000, 2, 0xFF0000, 51, 0.5},
    {0x808000, 3, 0x808000, 59, 0.5},
    {0x8000FF, 5, 0x0000FF, 68, 0.5},
    {0xC0C0C0, 1, 0x808080, 1, 0.1},
};

// In the rows below, dots is a bit count after which the pattern repeats: 0xF99FF99F repeats after
// 16 bits, 0x99999999 after 4. Keep the two in step when changing a row.
struct LtypeDefault {
    uint32_t pattern;
    int32_t dots;
    int32_t pitch;
    int32_t prtPitch;
};

constexpr LtypeDefault kLtp1[8] = {
    {0x99999999, 4, 1, 10},  {0xC3C3C3C3, 8, 1, 10},  {0xE7E7E7E7, 8, 1, 10},
    {0xF99FF99F, 16, 1, 10}, {0xFFF99FFF, 32, 1, 10}, {0xF24FF24F, 16, 1, 10},
    {0xFFF24FFF, 32, 1, 10}, {0x22222222, 4, 1, 10},
};

// The last two rows share one mask and are still distinct entries: they differ in pitch, 2 and 20
// against 4 and 40.
constexpr LtypeDefault kLtp3[4] = {
    {0xFFF99FFF, 32, 2, 20},
    {0xFFF24FFF, 32, 2, 20},
    {0xFFFE7FFF, 32, 2, 20},
    {0xFFFE7FFF, 32, 4, 40},
};

struct RandomDefault {
    int32_t wide;
    int32_t pitch;
    int32_t prtWide;
    int32_t prtPitch;
};

// One mask serves all five random lines, which differ only in widths and pitches. Its top bit is
// set, so Bits turns it into a negative number with the same 32 bits.
constexpr uint32_t kRandomPattern = 0xCCB2B32A;
constexpr RandomDefault kLtp2[5] = {
    {1, 3, 1, 5}, {1, 4, 1, 10}, {2, 5, 2, 15}, {2, 6, 2, 20}, {2, 7, 2, 25},
};

struct SxfColorDefault {
    const char16_t* name;
    uint32_t color;
};

// Entries 0-16; 17-256 are light grey and named by their number.
constexpr SxfColorDefault kSxfColors[17] = {
    {u"Color_0", 0x000000},    {u"black", 0x000000},     {u"red", 0x0000FF},
    {u"green", 0x00FF00},      {u"blue", 0xFF0000},      {u"yellow", 0x00FFFF},
    {u"magenta", 0xFF00FF},    {u"cyan", 0xFFFF00},      {u"white", 0xFFFFFF},
    {u"deeppink", 0x8000C0},   {u"brown", 0x4080C0},     {u"orange", 0x0080FF},
    {u"lightgreen", 0x80C080}, {u"lightblue", 0xFF8000}, {u"lavender", 0xFF4080},
    {u"lightgray", 0xC0C0C0},  {u"darkgray", 0x808080},
};
constexpr uint32_t kSxfColorRest = 0xC0C0C0;
constexpr int32_t kSxfColor0PrintColor = 400;

// segments counts the leading lengths in use; the rest of the ten are zero. "dashed" has 2
// segments, 6 and 1.5, followed by eight zeros.
struct SxfLtypeDefault {
    uint32_t pattern;
    int32_t dots;
    int32_t prtPitch;
    const char16_t* name;
    int32_t segments;
    double lengths[10];
};

// Entries 0-16 (pitch 1 throughout); 17-32 are numbered two-segment dashes.
constexpr SxfLtypeDefault kSxfLtypes[17] = {
    {0xFFFFFFFF, 32, 10, u"Ltype_0", 0, {}},
    {0xFFFFFFFF, 32, 10, u"continuous", 0, {}},
    {0xFE3FFE3F, 16, 15, u"dashed", 2, {6, 1.5}},
    {0xF00FF00F, 16, 24, u"dashed spaced", 2, {6, 6}},
    {0xFFFBBFFF, 32, 15, u"long dashed dotted", 4, {12, 1.5, 0.25, 1.5}},
    {0xFFEEEFFF, 32, 17, u"long dashed double-dotted", 6, {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0xFFBBBBFF, 32, 19, u"long dashed triplicate-dotted",
     8, {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0x10101010, 8, 7, u"dotted", 2, {0.25, 1.5}},
    {0xFFFDBFFF, 32, 19, u"chain", 4, {12, 1.5, 3.5, 1.5}},
    {0xFFF6DFFF, 32, 24, u"chain double dash", 6, {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {0xFFE083FF, 32, 9, u"dashed dotted", 4, {6, 1.5, 0.25, 1.5}},
    {0xFC7FF11F, 32, 17, u"double-dashed dotted", 6, {6, 1.5, 6, 1.5, 0.25, 1.5}},
    {0xFF8421FF, 32, 11, u"dashed double-dotted", 6, {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0xF8FF888F, 32, 19, u"double-dashed double-dotted",
     8, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0xFE10843F, 32, 13, u"dashed triplicate-dotted", 8, {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0xF9FF249F, 32, 20, u"double-dashed triplicate-dotted",
     10, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0xFFFFFFFF, 32, 10, u"undefined", 0, {}},
};
// The name here is only a prefix: entry 17 becomes "LType_17".
constexpr SxfLtypeDefault kSxfLtypeRest{0xC3C3C3C3, 8, 48, u"LType_", 2, {6, 6}};

// The name comes as its own argument because numbered entries build theirs at run time; d.name is
// not read here. The copy loop runs over the target's size, so aadUDLTypePitch must not have more
// elements than the ten in lengths.
TEntJwwLineTypeExNo MakeSxfLtype(const SxfLtypeDefault& d, std::u16string name) {
    TEntJwwLineTypeExNo t;
    t.alLType = Bits(d.pattern);
    t.anTokushuSenUintDot = d.dots;
    t.anTokushuSenPich = 1;
    t.anPrtTokushuSenPich = d.prtPitch;
    t.astrUDLTypeName = std::move(name);
    t.anUDLTypeSegment = d.segments;
    for (std::size_t i = 0; i < t.aadUDLTypePitch.size(); ++i) t.aadUDLTypePitch[i] = d.lengths[i];
    return t;
}

void SetHeaderDefaults(TEntJwwHeader& h) {
    // Fields not set below keep the values of an emptied header, and nothing of the previous
    // header survives.
    h = TEntJwwHeader{};
    h.jwID = u"JwwData.";
    h.jwVer = 600;
    h.lnSunpou1 = 2001112;
    h.lnSunpou2 = 5;
    h.lnSunpou3 = 50150030;
    h.lnSunpou4 = 10000000;
    h.lnSunpou5 = 4100;
    h.nMaxDrawWid = -300;
    h.bSenHaba100 = true;
    h.nMaxDrawWidBak = 100;
    h.dPrtBairitsu = 1.0;
    h.dMemoriHyoujiMin = 15.0;
    h.dMemoriX = 5.0;
    h.dMemoriY = 5.0;
    h.dKageLevel = 1.5;
    h.dKageIdo = 36.0;
    h.dTenkuuZuEnkoR = 100.0;
    h.dBairitsu = 1.0;
    h.dHanniBairitsu = 1.0;
    h.dZoomJumpBairitsu.fill(1.0);
    h.nZoomJumpGLay.fill(-1);
    h.nMojiBG = 1;
    // Multiples of 50: the first element gets 50, the second 100, the third 150.
    for (std::size_t i = 0; i < h.adFukusenSuuchi.size(); ++i)
        h.adFukusenSuuchi[i] = 50.0 * static_cast<double>(i + 1);
    h.nColorPrint = 1;
    h.nLayJunPrint = 1;
    h.nColJunPrint = 1;
    h.nPrtDpi = 1;
    h.dEye_H_Ichi_1 = -4500;
    h.dEye_H_Ichi_2 = -4500;
    h.dEye_H_Ichi_3 = -4500;
    h.dEye_Z_Ichi_1 = 2000.0;
    h.dEye_Y_Ichi_1 = 1000000.0;
    h.dEye_Z_Ichi_2 = 1000000.0;
    h.dEye_Y_Ichi_2 = 1000000.0;
    h.dEye_V_Ichi_3 = 35.2643896827547;
    h.nSolidNinniColor = 10;
    h.SolidColor = 0xC0C0C0;
    h.dMojiSizeX = 3.0;
    h.dMojiSizeY = 3.0;
    h.dMojiKankaku = 0.5;
    h.nMojiColor = 2;
    h.nMojiShu = 3;
    h.adMojiKijunZureX0 = -1.0;
    h.adMojiKijunZureX1 = 0.0;
    h.adMojiKijunZureX2 = 0.0;
    h.adMojiKijunZureY0 = -1.0;
    h.adMojiKijunZureY1 = 0.0;
    h.adMojiKijunZureY2 = 1.0;
}

}  // namespace

void TJwwData::DataDefaultSet() {
    SetHeaderDefaults(Enthd);

    EntLgrp.assign(16, TEntJwwLayerGroup{});
    for (std::size_t g = 0; g < EntLgrp.size(); ++g) {
        EntLgrp[g].anGLay = g == 0 ? 3 : 2;
        EntLgrp[g].adScale = 1.0;
    }

    EntLay.assign(256, TEntJwwLayer{});
    // Picks layer 0 of each group: indices 0, 16, 32 up to 240 get 3. Index 17, group 1 layer 1,
    // gets 2.
    for (std::size_t i = 0; i < EntLay.size(); ++i) EntLay[i].aanLay = i % 16 == 0 ? 3 : 2;

    EntCol.assign(10, TEntJwwColorNo{});
    // The loop is bounded by the table, not by kPens, so the count in assign must not exceed the
    // rows of the array. The same holds for the three line type tables below.
    for (std::size_t i = 0; i < EntCol.size(); ++i) {
        const PenDefault& d = kPens[i];
        // Values are matched by position, and the first four are all integers, so a swapped pair
        // would still compile.
        EntCol[i] = {Bits(d.color), d.width, Bits(d.prtColor), d.prtWidth, d.tenHankei};
    }

    EntLtp1.assign(8, TEntJwwLineTypeNo{});
    for (std::size_t i = 0; i < EntLtp1.size(); ++i) {
        const LtypeDefault& d = kLtp1[i];
        EntLtp1[i] = {Bits(d.pattern), d.dots, d.pitch, d.prtPitch};
    }

    EntLtp2.assign(5, TEntJwwRandomLineNo{});
    for (std::size_t i = 0; i < EntLtp2.size(); ++i) {
        const RandomDefault& d = kLtp2[i];
        EntLtp2[i] = {Bits(kRandomPattern), d.wide, d.pitch, d.prtWide, d.prtPitch};
    }

    EntLtp3.assign(4, TEntJwwLineTypeNo{});
    for (std::size_t i = 0; i < EntLtp3.size(); ++i) {
        const LtypeDefault& d = kLtp3[i];
        EntLtp3[i] = {Bits(d.pattern), d.dots, d.pitch, d.prtPitch};
    }

    EntMoj.assign(kJwDefaultMojiKinds.begin(), kJwDefaultMojiKinds.end());

    EntColS.assign(257, TEntJwwColorExNo{});
    for (int i = 0; i < 257; ++i) {
        TEntJwwColorExNo& c = EntColS[static_cast<std::size_t>(i)];
        if (i < 17) {
            c.astrUDColorName = kSxfColors[i].name;
            c.aPenColor = Bits(kSxfColors[i].color);
        } else {
            c.astrUDColorName = NumberedName(u"Color_", i);
            c.aPenColor = Bits(kSxfColorRest);
        }
        c.anPenWidth = 18;
        // Must follow the choice of aPenColor above, which every entry but 0 reuses for printing.
        c.aPrtPenColor = i == 0 ? kSxfColor0PrintColor : c.aPenColor;
        c.anPrtPenWidth = 18;
        c.adPrtTenHankei = 0.18;
    }

    // The entries are appended, so without this a second call would leave 66 instead of 33.
    EntLtpS.clear();
    EntLtpS.reserve(33);
    for (int i = 0; i < 33; ++i) {
        if (i < 17)
            EntLtpS.push_back(MakeSxfLtype(kSxfLtypes[i], kSxfLtypes[i].name));
        else
            EntLtpS.push_back(MakeSxfLtype(kSxfLtypeRest, NumberedName(kSxfLtypeRest.name, i)));
    }
}
