/*
 * Writes the document's settings and tables as one sequence of fields, so the order of the calls
 * is the file layout and moving one shifts what follows. JwwHeaderOut drives it: it takes single
 * values from d.Enthd and hands the layer, pen, line-type and SXF tables to the helpers, which
 * append to the same archive writer. Values are adjusted on their way out while the document stays
 * unchanged. The helpers index their tables without a check, which is why JwwHeaderTablesComplete
 * has to hold beforehand.
 */
#include "jww/JwwWriterHeader.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "common/Strings.h"

namespace {

constexpr std::size_t kGroups = 16;
constexpr std::size_t kLayers = 256;
constexpr std::size_t kPens = 10;
constexpr std::size_t kSxfColors = 257;
constexpr std::size_t kSxfLtypes = 33;
constexpr std::size_t kMojiKinds = 10;

// Decimal digits are ASCII, so widening each char gives the right UTF-16 unit: u"Color_" with 17
// gives "Color_17".
std::u16string NumberedName(const char16_t* prefix, std::size_t n) {
    std::u16string s = prefix;
    for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
    return s;
}

// A name as the header writes it: line-break marks and control characters
// removed; a name that is then blank takes the numbered fallback.
std::u16string TableName(const std::u16string& name, const char16_t* prefix, std::size_t i) {
    std::u16string s = DelCrLfMark(name);
    return DelBlank(s).empty() ? NumberedName(prefix, i) : s;
}

// A value outside 0 to 0xFFFFFF becomes 0, not the nearer bound: -1 and 0x1000000 both give 0.
int32_t ColorOut(int32_t c) { return c < 0 || c > 0xFFFFFF ? 0 : c; }
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Asked by both line-type passes of SxfTablesOut, which must agree on the entries they replace.
bool IsUsedSegmentCount(int32_t n) { return n == 2 || n == 4 || n == 6 || n == 8; }

void LtypeOut(TJwwArchiveWriter& ar, const TEntJwwLineTypeNo& t) {
    ar.IntOut(t.alLType);
    ar.IntOut(t.anTokushuSenUintDot);
    ar.IntOut(t.anTokushuSenPich);
    ar.IntOut(t.anPrtTokushuSenPich);
}

// Each group is followed at once by its own 16 layers. Layer l of group g is entry g * 16 + l, so
// layer 3 of group 2 is entry 35. The names are not part of these records; JwwHeaderOut writes
// them later.
void LayersOut(TJwwArchiveWriter& ar, const TJwwData& d) {
    for (std::size_t g = 0; g < kGroups; ++g) {
        const TEntJwwLayerGroup& lg = d.EntLgrp[g];
        ar.IntOut(lg.anGLay);
        ar.IntOut(lg.anWriteLay);
        ar.DoubleOut(lg.adScale);
        ar.IntOut(lg.anGLayProtect);
        for (std::size_t l = 0; l < 16; ++l) {
            const TEntJwwLayer& ly = d.EntLay[g * 16 + l];
            ar.IntOut(ly.aanLay);
            ar.IntOut(ly.aanLayProtect);
        }
    }
}

// Two passes over the same ten entries, because the file holds all aPenColor and anPenWidth pairs
// before the first print record; one merged loop would interleave them.
void PensOut(TJwwArchiveWriter& ar, const TJwwData& d) {
    for (std::size_t i = 0; i < kPens; ++i) {
        ar.IntOut(ColorOut(d.EntCol[i].aPenColor));
        ar.IntOut(Clamp(d.EntCol[i].anPenWidth, 1, 16));
    }
    for (std::size_t i = 0; i < kPens; ++i) {
        const TEntJwwColorNo& c = d.EntCol[i];
        // Entry 0 goes out as 0xFFFFFF whatever the table holds.
        ar.IntOut(i == 0 ? 0xFFFFFF : ColorOut(c.aPrtPenColor));
        ar.IntOut(Clamp(c.anPrtPenWidth, 1, 500));
        double r = c.adPrtTenHankei;
        if (r < 0.1) r = 0.1;
        if (r > 10) r = 10;
        ar.DoubleOut(r);
    }
}

// Colours and then line types, each in two passes: the basic values of all entries first, then
// their names and further values. Unlike in PensOut, colours and widths go out as stored, without
// ColorOut or Clamp.
void SxfTablesOut(TJwwArchiveWriter& ar, const TJwwData& d) {
    for (std::size_t i = 0; i < kSxfColors; ++i) {
        ar.IntOut(d.EntColS[i].aPenColor);
        ar.IntOut(d.EntColS[i].anPenWidth);
    }
    for (std::size_t i = 0; i < kSxfColors; ++i) {
        const TEntJwwColorExNo& c = d.EntColS[i];
        ar.StrOut(TableName(c.astrUDColorName, u"Color_", i));
        // From entry 17 on the second pass repeats aPenColor, and the entry's aPrtPenColor is not
        // written.
        ar.IntOut(i <= 16 ? c.aPrtPenColor : c.aPenColor);
        ar.IntOut(c.anPrtPenWidth);
        ar.DoubleOut(c.adPrtTenHankei);
    }
    // User-defined line types (17 on) with a segment count the format does
    // not use are written as one plain dashed type.
    for (std::size_t i = 0; i < kSxfLtypes; ++i) {
        const TEntJwwLineTypeExNo& t = d.EntLtpS[i];
        if (i >= 17 && !IsUsedSegmentCount(t.anUDLTypeSegment)) {
            // Four fields, as many as an ordinary entry writes below, so the table keeps its
            // shape.
            ar.DWordOut(0xC3C3C3C3u);
            ar.IntOut(8);
            ar.IntOut(1);
            ar.IntOut(8);
            continue;
        }
        ar.IntOut(t.alLType == 0 ? -1 : t.alLType);
        ar.IntOut(t.anTokushuSenUintDot);
        ar.IntOut(t.anTokushuSenPich);
        ar.IntOut(t.anPrtTokushuSenPich);
    }
    for (std::size_t i = 0; i < kSxfLtypes; ++i) {
        const TEntJwwLineTypeExNo& t = d.EntLtpS[i];
        // The same test as in the first pass, so an entry replaced there is replaced here too.
        // Entry 20 with a segment count of 3 becomes "LType_20" with 2 segments and ten pitches,
        // 1.0, 1.0 and eight zeros; its stored name is dropped.
        if (i >= 17 && !IsUsedSegmentCount(t.anUDLTypeSegment)) {
            ar.StrOut(NumberedName(u"LType_", i));
            ar.IntOut(2);
            ar.DoubleOut(1.0);
            ar.DoubleOut(1.0);
            for (int k = 0; k < 8; ++k) ar.DoubleOut(0.0);
            continue;
        }
        ar.StrOut(TableName(t.astrUDLTypeName, u"LType_", i));
        ar.IntOut(t.anUDLTypeSegment);
        // The whole pitch array is written, not just the first anUDLTypeSegment values.
        for (double p : t.aadUDLTypePitch) ar.DoubleOut(p);
    }
}

}  // namespace

// The sign is dropped before the limits apply: -3 gives 3, and 0 gives 1e-10, so no size is
// written as zero.
double JwwTextSizeOut(double v) {
    v = std::fabs(v);
    if (v < 1e-10) return 1e-10;
    if (v > 1e10) return 1e10;
    return v;
}

// Longer tables pass as well; the writers loop to the fixed counts and leave the extra entries
// out. Only lengths are compared, not contents.
bool JwwHeaderTablesComplete(const TJwwData& d) {
    return d.EntLgrp.size() >= kGroups && d.EntLay.size() >= kLayers && d.EntCol.size() >= kPens &&
           d.EntLtp1.size() >= 8 && d.EntLtp2.size() >= 5 && d.EntLtp3.size() >= 4 &&
           d.EntColS.size() >= kSxfColors && d.EntLtpS.size() >= kSxfLtypes && d.EntMoj.size() >= kMojiKinds;
}

void JwwHeaderOut(TJwwArchiveWriter& ar, const TJwwData& d, int32_t ver) {
    const TEntJwwHeader& h = d.Enthd;
    ar.RawOut("JwwData.");
    // The same ver decides every gate below, so the version announced here and the fields that
    // follow agree.
    ar.IntOut(ver);
    ar.StrOut(h.strMemo);
    ar.IntOut(h.nZumen);
    ar.IntOut(h.nWriteGLay);
    LayersOut(ar, d);
    ar.RawOut(std::string(56, ' '));
    ar.IntOut(h.lnSunpou1);
    ar.IntOut(h.lnSunpou2);
    ar.IntOut(h.lnSunpou3);
    ar.IntOut(h.lnSunpou4);
    ar.IntOut(h.lnSunpou5);
    ar.IntOut(0);
    // A value of -150 goes out as -101 at version 420 but unchanged at 600.
    ar.IntOut(ver <= 420 && h.nMaxDrawWid < -101 ? -101 : h.nMaxDrawWid);
    ar.DoubleOut(h.DPPrtGenten_x);
    ar.DoubleOut(h.DPPrtGenten_y);
    ar.DoubleOut(h.dPrtBairitsu);
    ar.IntOut(h.nPrtSet);
    ar.IntOut(h.nMemoriMode);
    ar.DoubleOut(h.dMemoriHyoujiMin);
    ar.DoubleOut(h.dMemoriX);
    ar.DoubleOut(h.dMemoriY);
    ar.DoubleOut(h.DpMemoriKjTen_x);
    ar.DoubleOut(h.DpMemoriKjTen_y);
    // A blank layer or group name stays as it is; only the SXF tables have a numbered fallback.
    for (std::size_t i = 0; i < kLayers; ++i) ar.StrOut(DelCrLfMark(d.EntLay[i].aStrLayName));
    for (std::size_t g = 0; g < kGroups; ++g) ar.StrOut(DelCrLfMark(d.EntLgrp[g].aStrGLayName));

    ar.DoubleOut(h.dKageLevel);
    ar.DoubleOut(h.dKageIdo);
    ar.IntOut(h.nKage9_15JiFlg);
    ar.DoubleOut(h.dKabeKageLevel);
    if (ver >= 300) {
        ar.DoubleOut(h.dTenkuuZuLevel);
        ar.DoubleOut(h.dTenkuuZuEnkoR);
    }
    ar.IntOut(h.nMMTani3D);
    ar.DoubleOut(h.dBairitsu);
    ar.DoubleOut(h.DPGenten_x);
    ar.DoubleOut(h.DPGenten_y);
    ar.DoubleOut(h.dHanniBairitsu);
    ar.DoubleOut(h.DPHanniGenten_x);
    ar.DoubleOut(h.DPHanniGenten_y);
    // Older versions get four zoom jumps without nZoomJumpGLay, and none of the values after the
    // loop.
    if (ver >= 231) {
        for (std::size_t i = 0; i < 8; ++i) {
            ar.DoubleOut(h.dZoomJumpBairitsu[i]);
            ar.DoubleOut(h.DPZoomJumpGenten_x[i]);
            ar.DoubleOut(h.DPZoomJumpGenten_y[i]);
            ar.IntOut(h.nZoomJumpGLay[i]);
        }
        ar.DoubleOut(h.dDm11);
        ar.DoubleOut(h.dDm12);
        ar.DoubleOut(h.dDm13);
        ar.IntOut(h.lnDm1);
        ar.DoubleOut(h.dDm21);
        ar.DoubleOut(h.dDm22);
        ar.DoubleOut(h.dMojiBG);
        ar.IntOut(h.nMojiBG);
    } else {
        for (std::size_t i = 0; i < 4; ++i) {
            ar.DoubleOut(h.dZoomJumpBairitsu[i]);
            ar.DoubleOut(h.DPZoomJumpGenten_x[i]);
            ar.DoubleOut(h.DPZoomJumpGenten_y[i]);
        }
    }
    for (double f : h.adFukusenSuuchi) ar.DoubleOut(f);
    ar.DoubleOut(h.dRyougawaFukusenTomeDe);

    PensOut(ar, d);
    for (std::size_t i = 0; i < 8; ++i) LtypeOut(ar, d.EntLtp1[i]);
    for (std::size_t i = 0; i < 5; ++i) {
        // These entries have five fields, so LtypeOut, which writes four, cannot serve them.
        const TEntJwwRandomLineNo& r = d.EntLtp2[i];
        ar.IntOut(r.alLType);
        ar.IntOut(r.anRandSenWide);
        ar.IntOut(r.anTokushuSenPich);
        ar.IntOut(r.anPrtRandSenWide);
        ar.IntOut(r.anPrtTokushuSenPich);
    }
    for (std::size_t i = 0; i < 4; ++i) LtypeOut(ar, d.EntLtp3[i]);

    ar.IntOut(h.nDrawGamenTen);
    ar.IntOut(h.nDrawPrtTen);
    ar.IntOut(h.nBitMapFirstDraw);
    ar.IntOut(h.nGyakuDraw);
    ar.IntOut(h.nGyakuSearch);
    ar.IntOut(h.nColorPrint);
    ar.IntOut(h.nLayJunPrint);
    ar.IntOut(h.nColJunPrint);
    ar.IntOut(h.nPrtRenzoku);
    ar.IntOut(h.nPrtKyoutsuuGray);
    // The print resolution rides in the tens of the print setting; the sum
    // wraps to 32 bits as the field does.
    int64_t prt = h.nPrtDispOnlyNonDraw;
    // With nPrtDispOnlyNonDraw 1, an nPrtDpi of 60 gives 601, and one of 0 or less counts as 1 and
    // gives 11. The product is formed in 64 bits because it can exceed int32_t.
    if (ver >= 600) prt += h.nPrtDpi > 0 ? 10 * static_cast<int64_t>(h.nPrtDpi) : 10;
    ar.DWordOut(static_cast<uint32_t>(static_cast<uint64_t>(prt)));
    // The gates add up: version 230 gets this block and the next two, but still the short zoom
    // jumps and no SXF tables.
    if (ver >= 223) {
        ar.IntOut(h.lnDrawTime);
        ar.IntOut(h.nEyeInit);
        ar.IntOut(h.dEye_H_Ichi_1);
        ar.IntOut(h.dEye_H_Ichi_2);
        ar.IntOut(h.dEye_H_Ichi_3);
        ar.DoubleOut(h.dEye_Z_Ichi_1);
        ar.DoubleOut(h.dEye_Y_Ichi_1);
        ar.DoubleOut(h.dEye_Z_Ichi_2);
        ar.DoubleOut(h.dEye_Y_Ichi_2);
        ar.DoubleOut(h.dEye_V_Ichi_3);
    }
    if (ver >= 225) {
        ar.DoubleOut(h.dSenNagasaSnpou);
        ar.DoubleOut(h.dBoxSunpouX);
        ar.DoubleOut(h.dBoxSunpouY);
        ar.DoubleOut(h.dEnHankeiSnpou);
    }
    if (ver >= 230) {
        ar.IntOut(h.nSolidNinniColor);
        ar.IntOut(h.SolidColor);
    }
    if (ver >= 420) SxfTablesOut(ar, d);

    for (std::size_t k = 0; k < kMojiKinds; ++k) {
        const TEntJwwMojiType& m = d.EntMoj[k];
        // Only adMojiX and adMojiY are limited. adMojiD is a spacing, for which 0 is an ordinary
        // value, as in the first two default kinds.
        ar.DoubleOut(JwwTextSizeOut(m.adMojiX));
        ar.DoubleOut(JwwTextSizeOut(m.adMojiY));
        ar.DoubleOut(m.adMojiD);
        ar.IntOut(m.anMojiCol);
    }
    ar.DoubleOut(JwwTextSizeOut(h.dMojiSizeX));
    ar.DoubleOut(JwwTextSizeOut(h.dMojiSizeY));
    ar.DoubleOut(h.dMojiKankaku);
    ar.IntOut(h.nMojiColor);
    ar.IntOut(h.nMojiShu);
    ar.DoubleOut(h.dMojiSeiriGyouKan);
    ar.DoubleOut(h.dMojiSeiriSuu);
    ar.IntOut(h.nMojiKijunZureOn);
    // All three X values come before the Y values, not in pairs as with the points above.
    ar.DoubleOut(h.adMojiKijunZureX0);
    ar.DoubleOut(h.adMojiKijunZureX1);
    ar.DoubleOut(h.adMojiKijunZureX2);
    ar.DoubleOut(h.adMojiKijunZureY0);
    ar.DoubleOut(h.adMojiKijunZureY1);
    ar.DoubleOut(h.adMojiKijunZureY2);
}
