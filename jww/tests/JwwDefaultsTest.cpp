/*
 * Pins down the values that DataDefaultSet gives a TJwwData: header fields, layers, pens, line
 * types, text kinds and the SXF tables. Each test sets up a document of its own and compares it
 * with literal tables, so the tests share no data and can run in any order. Table sizes are
 * asserted before rows are indexed, while single values use EXPECT so that one run lists every
 * difference. A deliberate change to a default has to be made in these tables as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jww/JwwData.h"

namespace {

// Patterns and colours are 32-bit masks held in signed fields.
int32_t B(uint32_t v) { return static_cast<int32_t>(v); }

// Returned by value, so a test may change its copy without touching another test.
TJwwData Defaulted() {
    TJwwData d;
    d.DataDefaultSet();
    return d;
}

TEST(JwwDefaults, HeaderValues) {
    // Does not use Defaulted(), because the fields must be dirtied before the defaults are set.
    // The five chosen cover text, integers and doubles, and each is checked again below.
    TJwwData d;
    // Values left from an earlier drawing must not survive.
    d.Enthd.nZumen = 7;
    d.Enthd.strMemo = u"old";
    d.Enthd.DPGenten_x = 3;
    d.Enthd.nPrtSet = 2;
    d.Enthd.dKabeKageLevel = 9;
    d.DataDefaultSet();
    const TEntJwwHeader& h = d.Enthd;

    EXPECT_EQ(h.jwID, u"JwwData.");
    EXPECT_EQ(h.strMemo, u"");
    EXPECT_TRUE(h.bSenHaba100);

    // Integers are widened to double so that one table can hold both sorts of field. A double
    // represents each 32-bit integer exactly, so comparing 50150030, for instance, loses nothing.
    // The strings and the flag do not fit this shape and are checked above.
    struct Row {
        const char* name;
        double actual;
        double expected;
    };
    const Row rows[] = {
        {"jwVer", double(h.jwVer), 600},
        {"nZumen", double(h.nZumen), 0},
        {"nWriteGLay", double(h.nWriteGLay), 0},
        {"lnSunpou1", double(h.lnSunpou1), 2001112},
        {"lnSunpou2", double(h.lnSunpou2), 5},
        {"lnSunpou3", double(h.lnSunpou3), 50150030},
        {"lnSunpou4", double(h.lnSunpou4), 10000000},
        {"lnSunpou5", double(h.lnSunpou5), 4100},
        {"nMaxDrawWid", double(h.nMaxDrawWid), -300},
        {"nMaxDrawWidBak", double(h.nMaxDrawWidBak), 100},
        {"DPPrtGenten_x", h.DPPrtGenten_x, 0},
        {"dPrtBairitsu", h.dPrtBairitsu, 1.0},
        {"nPrtSet", double(h.nPrtSet), 0},
        {"dMemoriHyoujiMin", h.dMemoriHyoujiMin, 15.0},
        {"dMemoriX", h.dMemoriX, 5.0},
        {"dMemoriY", h.dMemoriY, 5.0},
        {"dKageLevel", h.dKageLevel, 1.5},
        {"dKageIdo", h.dKageIdo, 36.0},
        {"nKage9_15JiFlg", double(h.nKage9_15JiFlg), 0},
        {"dKabeKageLevel", h.dKabeKageLevel, 0},
        {"dTenkuuZuLevel", h.dTenkuuZuLevel, 0},
        {"dTenkuuZuEnkoR", h.dTenkuuZuEnkoR, 100.0},
        {"dBairitsu", h.dBairitsu, 1.0},
        {"DPGenten_x", h.DPGenten_x, 0},
        {"dHanniBairitsu", h.dHanniBairitsu, 1.0},
        {"nMojiBG", double(h.nMojiBG), 1},
        {"dMojiBG", h.dMojiBG, 0},
        {"dRyougawaFukusenTomeDe", h.dRyougawaFukusenTomeDe, 0},
        {"nColorPrint", double(h.nColorPrint), 1},
        {"nLayJunPrint", double(h.nLayJunPrint), 1},
        {"nColJunPrint", double(h.nColJunPrint), 1},
        {"nPrtDispOnlyNonDraw", double(h.nPrtDispOnlyNonDraw), 0},
        {"nPrtDpi", double(h.nPrtDpi), 1},
        {"dEye_H_Ichi_1", double(h.dEye_H_Ichi_1), -4500},
        {"dEye_H_Ichi_2", double(h.dEye_H_Ichi_2), -4500},
        {"dEye_H_Ichi_3", double(h.dEye_H_Ichi_3), -4500},
        {"dEye_Z_Ichi_1", h.dEye_Z_Ichi_1, 2000.0},
        {"dEye_Y_Ichi_1", h.dEye_Y_Ichi_1, 1000000.0},
        {"dEye_Z_Ichi_2", h.dEye_Z_Ichi_2, 1000000.0},
        {"dEye_Y_Ichi_2", h.dEye_Y_Ichi_2, 1000000.0},
        {"dEye_V_Ichi_3", h.dEye_V_Ichi_3, 35.2643896827547},
        {"nSolidNinniColor", double(h.nSolidNinniColor), 10},
        {"SolidColor", double(h.SolidColor), 12632256},
        {"dMojiSizeX", h.dMojiSizeX, 3.0},
        {"dMojiSizeY", h.dMojiSizeY, 3.0},
        {"dMojiKankaku", h.dMojiKankaku, 0.5},
        {"nMojiColor", double(h.nMojiColor), 2},
        {"nMojiShu", double(h.nMojiShu), 3},
        {"dMojiSeiriGyouKan", h.dMojiSeiriGyouKan, 0},
        {"adMojiKijunZureX0", h.adMojiKijunZureX0, -1.0},
        {"adMojiKijunZureX1", h.adMojiKijunZureX1, 0.0},
        {"adMojiKijunZureX2", h.adMojiKijunZureX2, 0.0},
        {"adMojiKijunZureY0", h.adMojiKijunZureY0, -1.0},
        {"adMojiKijunZureY1", h.adMojiKijunZureY1, 0.0},
        {"adMojiKijunZureY2", h.adMojiKijunZureY2, 1.0},
    };
    // The name goes into the message because a failure inside the loop would otherwise show two
    // numbers and the same source line for each row.
    for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.name;

    // Covers all eight rows, although the walker reads only four from files older than version
    // 231.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(h.dZoomJumpBairitsu[i], 1.0) << i;
        EXPECT_EQ(h.nZoomJumpGLay[i], -1) << i;
        EXPECT_EQ(h.DPZoomJumpGenten_x[i], 0.0) << i;
    }
    // The expected series is 50, 100, 150 and so on up to 500.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(h.adFukusenSuuchi[i], 50.0 * (i + 1)) << i;
}

TEST(JwwDefaults, LayerGroupsAndLayers) {
    TJwwData d = Defaulted();
    // Fatal on purpose: with a wrong size the indexing below would run past the end of the vector.
    ASSERT_EQ(d.EntLgrp.size(), 16u);
    for (int g = 0; g < 16; ++g) {
        // Group 0 differs from the others, in line with the nWriteGLay of 0 expected in
        // HeaderValues.
        EXPECT_EQ(d.EntLgrp[g].anGLay, g == 0 ? 3 : 2) << g;
        EXPECT_EQ(d.EntLgrp[g].anWriteLay, 0);
        EXPECT_EQ(d.EntLgrp[g].adScale, 1.0);
        EXPECT_EQ(d.EntLgrp[g].anGLayProtect, 0);
        EXPECT_EQ(d.EntLgrp[g].aStrGLayName, u"");
    }
    ASSERT_EQ(d.EntLay.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        // The 256 rows are 16 groups of 16, so the remainder is the layer within its group. Rows
        // 0, 16, 32 and so on up to 240 expect 3, which fits the anWriteLay of 0 expected for each
        // group.
        EXPECT_EQ(d.EntLay[i].aanLay, i % 16 == 0 ? 3 : 2) << i;
        EXPECT_EQ(d.EntLay[i].aanLayProtect, 0);
        EXPECT_EQ(d.EntLay[i].aStrLayName, u"");
    }
}

TEST(JwwDefaults, PensLineTypesAndTextKinds) {
    TJwwData d = Defaulted();
    struct Pen {
        uint32_t color;
        int32_t width;
        uint32_t prt;
        int32_t prtWidth;
        double radius;
    };
    // Row i is pen i, with the screen colour and width first and the print colour, width and
    // radius after them. Red sits in the low byte, as the named SXF colours further down show, so
    // the print colour 0x0000FF of pen 8 is red.
    const Pen pens[10] = {
        {0xFFFFFF, 1, 0xFFFFFF, 1, 0.1}, {0xC0C000, 1, 0xFFFF00, 8, 0.2},
        {0x000000, 1, 0x000000, 17, 0.3}, {0x00C000, 1, 0x00FF00, 25, 0.4},
        {0x00C0C0, 1, 0x00FFFF, 34, 0.5}, {0xC000C0, 1, 0xFF00FF, 42, 0.5},
        {0xFF0000, 2, 0xFF0000, 51, 0.5}, {0x808000, 3, 0x808000, 59, 0.5},
        {0x8000FF, 5, 0x0000FF, 68, 0.5}, {0xC0C0C0, 1, 0x808080, 1, 0.1},
    };
    ASSERT_EQ(d.EntCol.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(d.EntCol[i].aPenColor, B(pens[i].color)) << i;
        EXPECT_EQ(d.EntCol[i].anPenWidth, pens[i].width) << i;
        EXPECT_EQ(d.EntCol[i].aPrtPenColor, B(pens[i].prt)) << i;
        EXPECT_EQ(d.EntCol[i].anPrtPenWidth, pens[i].prtWidth) << i;
        // An exact comparison of doubles. It holds as long as the default is the same literal; a
        // value computed as 3 * 0.1 would differ from 0.3 in its last bit and fail here.
        EXPECT_EQ(d.EntCol[i].adPrtTenHankei, pens[i].radius) << i;
    }

    struct Lt {
        uint32_t pattern;
        int32_t dots, pitch, prtPitch;
    };
    // In each row the pattern repeats after the number of bits given in dots: 0x99999999 after 4,
    // 0xC3C3C3C3 after 8, 0xF99FF99F after 16. Change the two values together.
    const Lt ltp1[8] = {{0x99999999, 4, 1, 10},  {0xC3C3C3C3, 8, 1, 10},
                        {0xE7E7E7E7, 8, 1, 10},  {0xF99FF99F, 16, 1, 10},
                        {0xFFF99FFF, 32, 1, 10}, {0xF24FF24F, 16, 1, 10},
                        {0xFFF24FFF, 32, 1, 10}, {0x22222222, 4, 1, 10}};
    // Same record type as the first table but with larger pitches. The last two rows share a
    // pattern and differ only in pitch, 2 against 4 on screen and 20 against 40 in print.
    const Lt ltp3[4] = {{0xFFF99FFF, 32, 2, 20},
                        {0xFFF24FFF, 32, 2, 20},
                        {0xFFFE7FFF, 32, 2, 20},
                        {0xFFFE7FFF, 32, 4, 40}};
    auto checkLt = [](const std::vector<TEntJwwLineTypeNo>& got, const Lt* want, size_t n) {
        // ASSERT leaves only this lambda, so after a wrong size the test goes on with the next
        // table. The count is passed in because the array has decayed to a pointer and no longer
        // knows its length.
        ASSERT_EQ(got.size(), n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(got[i].alLType, B(want[i].pattern)) << i;
            EXPECT_EQ(got[i].anTokushuSenUintDot, want[i].dots) << i;
            EXPECT_EQ(got[i].anTokushuSenPich, want[i].pitch) << i;
            EXPECT_EQ(got[i].anPrtTokushuSenPich, want[i].prtPitch) << i;
        }
    };
    checkLt(d.EntLtp1, ltp1, 8);
    checkLt(d.EntLtp3, ltp3, 4);

    // The columns are screen width, screen pitch, print width and print pitch. The bit pattern is
    // the same for all five rows and is therefore checked in the loop instead.
    const int32_t random[5][4] = {{1, 3, 1, 5}, {1, 4, 1, 10}, {2, 5, 2, 15},
                                  {2, 6, 2, 20}, {2, 7, 2, 25}};
    ASSERT_EQ(d.EntLtp2.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.EntLtp2[i].alLType, B(0xCCB2B32A)) << i;
        EXPECT_EQ(d.EntLtp2[i].anRandSenWide, random[i][0]) << i;
        EXPECT_EQ(d.EntLtp2[i].anTokushuSenPich, random[i][1]) << i;
        EXPECT_EQ(d.EntLtp2[i].anPrtRandSenWide, random[i][2]) << i;
        EXPECT_EQ(d.EntLtp2[i].anPrtTokushuSenPich, random[i][3]) << i;
    }

    // The columns are width, height, spacing and colour number. The colour is an integer in the
    // record and is compared as a double, which is exact for such small values. The third row, 3,
    // 3, 0.5 and 2, agrees with the current text settings expected in HeaderValues, where nMojiShu
    // is 3, so kinds count from 1 and rows from 0.
    const double kinds[10][4] = {{2, 2, 0, 1}, {2.5, 2.5, 0, 1}, {3, 3, 0.5, 2},
                                 {4, 4, 0.5, 2}, {5, 5, 0.5, 3}, {6, 6, 1, 3},
                                 {7, 7, 1, 4}, {8, 8, 1, 4}, {9, 9, 1, 5},
                                 {10, 10, 1, 5}};
    ASSERT_EQ(d.EntMoj.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(d.EntMoj[k].adMojiX, kinds[k][0]) << k;
        EXPECT_EQ(d.EntMoj[k].adMojiY, kinds[k][1]) << k;
        EXPECT_EQ(d.EntMoj[k].adMojiD, kinds[k][2]) << k;
        EXPECT_EQ(d.EntMoj[k].anMojiCol, kinds[k][3]) << k;
    }
}

TEST(JwwDefaults, SxfColours) {
    TJwwData d = Defaulted();
    struct C {
        int index;
        const char16_t* name;
        uint32_t color;
    };
    // Rows 0 to 16 are listed in full. From 17 on the name is built from the index and the colour
    // stays the same, so the first, one middle and the last row stand for that range. Rows not
    // listed have only their widths and radius checked, in the loop below.
    const C named[] = {
        {0, u"Color_0", 0x000000},    {1, u"black", 0x000000},     {2, u"red", 0x0000FF},
        {3, u"green", 0x00FF00},      {4, u"blue", 0xFF0000},      {5, u"yellow", 0x00FFFF},
        {6, u"magenta", 0xFF00FF},    {7, u"cyan", 0xFFFF00},      {8, u"white", 0xFFFFFF},
        {9, u"deeppink", 0x8000C0},   {10, u"brown", 0x4080C0},    {11, u"orange", 0x0080FF},
        {12, u"lightgreen", 0x80C080}, {13, u"lightblue", 0xFF8000},
        {14, u"lavender", 0xFF4080},  {15, u"lightgray", 0xC0C0C0},
        {16, u"darkgray", 0x808080},  {17, u"Color_17", 0xC0C0C0},
        {99, u"Color_99", 0xC0C0C0},  {256, u"Color_256", 0xC0C0C0},
    };
    ASSERT_EQ(d.EntColS.size(), 257u);
    for (const C& c : named) {
        const TEntJwwColorExNo& e = d.EntColS[c.index];
        EXPECT_EQ(e.astrUDColorName, c.name) << c.index;
        EXPECT_EQ(e.aPenColor, B(c.color)) << c.index;
        // Row 0 is the exception: its print colour is 400 and not a copy of the screen colour.
        EXPECT_EQ(e.aPrtPenColor, c.index == 0 ? 400 : B(c.color)) << c.index;
    }
    // These three values are the same throughout, so all 257 rows are checked and not just the
    // sample above.
    for (const TEntJwwColorExNo& e : d.EntColS) {
        EXPECT_EQ(e.anPenWidth, 18);
        EXPECT_EQ(e.anPrtPenWidth, 18);
        EXPECT_EQ(e.adPrtTenHankei, 0.18);
    }
}

TEST(JwwDefaults, SxfLineTypes) {
    TJwwData d = Defaulted();
    // The segment count has no column of its own; it is taken from the size of lengths, so the two
    // cannot disagree in this table.
    struct L {
        int index;
        uint32_t pattern;
        int32_t dots, prtPitch;
        const char16_t* name;
        std::vector<double> lengths;
    };
    // Rows 0 to 16 are complete, and 17 and 32 are the two ends of the range that shares one
    // pattern and a numbered name. An empty list of lengths means that no segments are expected.
    const L rows[] = {
        {0, 0xFFFFFFFF, 32, 10, u"Ltype_0", {}},
        {1, 0xFFFFFFFF, 32, 10, u"continuous", {}},
        {2, 0xFE3FFE3F, 16, 15, u"dashed", {6, 1.5}},
        {3, 0xF00FF00F, 16, 24, u"dashed spaced", {6, 6}},
        {4, 0xFFFBBFFF, 32, 15, u"long dashed dotted", {12, 1.5, 0.25, 1.5}},
        {5, 0xFFEEEFFF, 32, 17, u"long dashed double-dotted", {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {6, 0xFFBBBBFF, 32, 19, u"long dashed triplicate-dotted",
         {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {7, 0x10101010, 8, 7, u"dotted", {0.25, 1.5}},
        {8, 0xFFFDBFFF, 32, 19, u"chain", {12, 1.5, 3.5, 1.5}},
        {9, 0xFFF6DFFF, 32, 24, u"chain double dash", {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
        {10, 0xFFE083FF, 32, 9, u"dashed dotted", {6, 1.5, 0.25, 1.5}},
        {11, 0xFC7FF11F, 32, 17, u"double-dashed dotted", {6, 1.5, 6, 1.5, 0.25, 1.5}},
        {12, 0xFF8421FF, 32, 11, u"dashed double-dotted", {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {13, 0xF8FF888F, 32, 19, u"double-dashed double-dotted",
         {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {14, 0xFE10843F, 32, 13, u"dashed triplicate-dotted",
         {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {15, 0xF9FF249F, 32, 20, u"double-dashed triplicate-dotted",
         {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {16, 0xFFFFFFFF, 32, 10, u"undefined", {}},
        {17, 0xC3C3C3C3, 8, 48, u"LType_17", {6, 6}},
        {32, 0xC3C3C3C3, 8, 48, u"LType_32", {6, 6}},
    };
    ASSERT_EQ(d.EntLtpS.size(), 33u);
    for (const L& r : rows) {
        const TEntJwwLineTypeExNo& e = d.EntLtpS[r.index];
        EXPECT_EQ(e.alLType, B(r.pattern)) << r.index;
        EXPECT_EQ(e.anTokushuSenUintDot, r.dots) << r.index;
        // The screen pitch is 1 in every listed row, so it is a constant here and not a column.
        EXPECT_EQ(e.anTokushuSenPich, 1) << r.index;
        EXPECT_EQ(e.anPrtTokushuSenPich, r.prtPitch) << r.index;
        EXPECT_EQ(e.astrUDLTypeName, r.name) << r.index;
        // For row 5 the list has six lengths, so the stored count must be 6.
        EXPECT_EQ(e.anUDLTypeSegment, static_cast<int32_t>(r.lengths.size())) << r.index;
        // Runs over all ten slots and not just the used ones: those behind the last length must be
        // 0. Row 2 uses two slots and expects eight zeros, while row 15 fills all ten. The message
        // counts segments from 1.
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(e.aadUDLTypePitch[i], i < r.lengths.size() ? r.lengths[i] : 0.0)
                << r.index << " segment " << i + 1;
    }
}

}  // namespace
