/*
 * Fills the document's header record and its tables from the start of a JWW archive, one field
 * after another with no markers between them. JwwHeaderIn first resets the tables through
 * SizeTables, then checks the identifier and version, and lets the version decide which groups of
 * fields are read. The order and width of the reads are the file layout itself: one read added,
 * dropped or moved shifts every later value. The small helpers read records that recur or replace
 * unusable numbers, and all of them advance the same archive.
 */
#include "jww/JwwReaderHeader.h"

#include <cstddef>
#include <string>

#include "common/Encoding.h"
#include "common/Numeric.h"

namespace {

constexpr std::size_t kGroups = 16;
// One entry for each of the 16 layers in each of the 16 groups, found at group * 16 + layer.
constexpr std::size_t kLayers = 256;
constexpr std::size_t kPens = 10;
constexpr std::size_t kSxfColors = 257;
constexpr std::size_t kSxfLtypes = 33;
constexpr std::size_t kMojiKinds = 10;

// The double is consumed even when IsRealValid rejects it, so replacing it with 3.0 does not
// disturb the fields that follow.
double SizeIn(TJwwArchiveReader& ar) {
    const double v = ar.DoubleIn();
    return IsRealValid(v) ? v : 3.0;
}

// Works as SizeIn does, but a rejected spacing becomes 0.0, which adds no gap between characters.
double SpacingIn(TJwwArchiveReader& ar) {
    const double v = ar.DoubleIn();
    return IsRealValid(v) ? v : 0.0;
}

void LtypeIn(TJwwArchiveReader& ar, TEntJwwLineTypeNo& t) {
    t.alLType = ar.IntIn();
    t.anTokushuSenUintDot = ar.IntIn();
    t.anTokushuSenPich = ar.IntIn();
    t.anPrtTokushuSenPich = ar.IntIn();
}

// The line-width mode the stored maximum width stands for.
void LineWidthMode(TEntJwwHeader& h) {
    const int32_t v = h.nMaxDrawWid;
    // Values from -100 up are kept as they are with the flag off. With the flag on, -450 gives 400
    // - 450 = -50, and -250 gives 250 - 200 = 50. What falls between or below these bands, such as
    // -150, -350 or -600, ends as -100.
    if (v >= -100) {
        h.bSenHaba100 = false;
        h.nMaxDrawWidBak = v;
    } else if (v >= -500 && v <= -401) {
        h.bSenHaba100 = true;
        h.nMaxDrawWidBak = 400 + v;
    } else if (v >= -300 && v <= -201) {
        h.bSenHaba100 = true;
        h.nMaxDrawWidBak = -v - 200;
    } else {
        h.bSenHaba100 = true;
        h.nMaxDrawWidBak = -100;
    }
}

// assign replaces every element, so nothing from an earlier document survives in the tables. The
// read loops take their number of records from these sizes, so changing one also changes how many
// bytes are consumed.
void SizeTables(TJwwData& d) {
    d.EntLgrp.assign(kGroups, TEntJwwLayerGroup{});
    d.EntLay.assign(kLayers, TEntJwwLayer{});
    d.EntCol.assign(kPens, TEntJwwColorNo{});
    d.EntLtp1.assign(8, TEntJwwLineTypeNo{});
    d.EntLtp2.assign(5, TEntJwwRandomLineNo{});
    d.EntLtp3.assign(4, TEntJwwLineTypeNo{});
    d.EntMoj.assign(kMojiKinds, TEntJwwMojiType{});
    d.EntColS.assign(kSxfColors, TEntJwwColorExNo{});
    d.EntLtpS.assign(kSxfLtypes, TEntJwwLineTypeExNo{});
}

// Each SXF table is stored in two runs: first the screen values of all its entries, then their
// names with the remaining values. That is why each table is walked twice; merging the two loops
// would read the wrong bytes.
void SxfTablesIn(TJwwArchiveReader& ar, TJwwData& d) {
    for (TEntJwwColorExNo& c : d.EntColS) {
        c.aPenColor = ar.IntIn();
        c.anPenWidth = ar.IntIn();
    }
    for (TEntJwwColorExNo& c : d.EntColS) {
        c.astrUDColorName = ar.StrInTrim();
        c.aPrtPenColor = ar.IntIn();
        c.anPrtPenWidth = ar.IntIn();
        c.adPrtTenHankei = ar.DoubleIn();
    }
    for (TEntJwwLineTypeExNo& t : d.EntLtpS) {
        t.alLType = ar.IntIn();
        t.anTokushuSenUintDot = ar.IntIn();
        t.anTokushuSenPich = ar.IntIn();
        t.anPrtTokushuSenPich = ar.IntIn();
    }
    for (TEntJwwLineTypeExNo& t : d.EntLtpS) {
        t.astrUDLTypeName = ar.StrInTrim();
        t.anUDLTypeSegment = ar.IntIn();
        for (double& p : t.aadUDLTypePitch) p = ar.DoubleIn();
    }
}

}  // namespace

void JwwHeaderIn(TJwwArchiveReader& ar, TJwwData& d) {
    SizeTables(d);
    TEntJwwHeader& h = d.Enthd;

    std::string id;
    // A file too short for the identifier is reported as a header error rather than as the I/O
    // error a later shortage gives.
    try {
        id = ar.BytesIn(8);
    } catch (const TJwwReadError&) {
        throw TJwwReadError(kJwwHeaderError);
    }
    // Stored before the comparison, so the identifier of a refused file can still be seen in the
    // header.
    h.jwID = SjisBytesToStr(id);
    if (id != "JwwData.") throw TJwwReadError(kJwwHeaderError);
    h.jwVer = ar.IntIn();
    // Both ends are accepted. The tables are already reset when this throws, so the previous
    // contents are gone even for a refused file.
    if (h.jwVer < 220 || h.jwVer > 700) throw TJwwReadError(kJwwVersionError);
    const int32_t ver = h.jwVer;

    h.strMemo = ar.StrIn();
    h.nZumen = ar.IntIn();
    h.nWriteGLay = ar.IntIn();
    for (std::size_t g = 0; g < kGroups; ++g) {
        TEntJwwLayerGroup& lg = d.EntLgrp[g];
        lg.anGLay = ar.IntIn();
        lg.anWriteLay = ar.IntIn();
        lg.adScale = ar.DoubleIn();
        lg.anGLayProtect = ar.IntIn();
        for (std::size_t l = 0; l < 16; ++l) {
            // Layer 3 of group 2 lands at 2 * 16 + 3 = 35.
            TEntJwwLayer& ly = d.EntLay[g * 16 + l];
            ly.aanLay = ar.IntIn();
            ly.aanLayProtect = ar.IntIn();
        }
    }
    // These bytes are not kept, but they must be passed over for the next integer to be read from
    // its right place.
    ar.Skip(56);
    h.lnSunpou1 = ar.IntIn();
    h.lnSunpou2 = ar.IntIn();
    h.lnSunpou3 = ar.IntIn();
    h.lnSunpou4 = ar.IntIn();
    h.lnSunpou5 = ar.IntIn();
    ar.Skip(4);
    h.nMaxDrawWid = ar.IntIn();
    // Only derives the two mode fields; nMaxDrawWid keeps the raw number from the file.
    LineWidthMode(h);

    h.DPPrtGenten_x = ar.DoubleIn();
    h.DPPrtGenten_y = ar.DoubleIn();
    h.dPrtBairitsu = ar.DoubleIn();
    h.nPrtSet = ar.IntIn();
    h.nMemoriMode = ar.IntIn();
    h.dMemoriHyoujiMin = ar.DoubleIn();
    h.dMemoriX = ar.DoubleIn();
    h.dMemoriY = ar.DoubleIn();
    h.DpMemoriKjTen_x = ar.DoubleIn();
    h.DpMemoriKjTen_y = ar.DoubleIn();
    // Names are not stored beside the layer states read above: all 256 layer names come first,
    // then the 16 group names.
    for (TEntJwwLayer& ly : d.EntLay) ly.aStrLayName = ar.StrInTrim();
    for (TEntJwwLayerGroup& lg : d.EntLgrp) lg.aStrGLayName = ar.StrInTrim();

    h.dKageLevel = ar.DoubleIn();
    h.dKageIdo = ar.DoubleIn();
    h.nKage9_15JiFlg = ar.IntIn();
    h.dKabeKageLevel = ar.DoubleIn();
    // Older files do not hold these two doubles at all, so reading them without the gate would
    // take the bytes of the fields after them.
    if (ver >= 300) {
        h.dTenkuuZuLevel = ar.DoubleIn();
        h.dTenkuuZuEnkoR = ar.DoubleIn();
    }
    h.nMMTani3D = ar.IntIn();
    h.dBairitsu = ar.DoubleIn();
    h.DPGenten_x = ar.DoubleIn();
    h.DPGenten_y = ar.DoubleIn();
    h.dHanniBairitsu = ar.DoubleIn();
    h.DPHanniGenten_x = ar.DoubleIn();
    h.DPHanniGenten_y = ar.DoubleIn();
    // From 231 on there are eight entries, each with a layer group; before that only four without
    // one, so entries 4 to 7 and every nZoomJumpGLay are left untouched.
    if (ver >= 231) {
        for (std::size_t i = 0; i < 8; ++i) {
            h.dZoomJumpBairitsu[i] = ar.DoubleIn();
            h.DPZoomJumpGenten_x[i] = ar.DoubleIn();
            h.DPZoomJumpGenten_y[i] = ar.DoubleIn();
            h.nZoomJumpGLay[i] = ar.IntIn();
        }
        h.dDm11 = ar.DoubleIn();
        h.dDm12 = ar.DoubleIn();
        h.dDm13 = ar.DoubleIn();
        h.lnDm1 = ar.IntIn();
        h.dDm21 = ar.DoubleIn();
        h.dDm22 = ar.DoubleIn();
        h.dMojiBG = ar.DoubleIn();
        h.nMojiBG = ar.IntIn();
    } else {
        for (std::size_t i = 0; i < 4; ++i) {
            h.dZoomJumpBairitsu[i] = ar.DoubleIn();
            h.DPZoomJumpGenten_x[i] = ar.DoubleIn();
            h.DPZoomJumpGenten_y[i] = ar.DoubleIn();
        }
    }
    // The array's own length decides how many doubles are taken from the file.
    for (double& f : h.adFukusenSuuchi) f = ar.DoubleIn();
    h.dRyougawaFukusenTomeDe = ar.DoubleIn();

    // Screen values of all ten pens precede the print values of all ten, hence two passes.
    for (TEntJwwColorNo& c : d.EntCol) {
        c.aPenColor = ar.IntIn();
        c.anPenWidth = ar.IntIn();
    }
    for (TEntJwwColorNo& c : d.EntCol) {
        c.aPrtPenColor = ar.IntIn();
        c.anPrtPenWidth = ar.IntIn();
        c.adPrtTenHankei = ar.DoubleIn();
    }
    for (TEntJwwLineTypeNo& t : d.EntLtp1) LtypeIn(ar, t);
    for (TEntJwwRandomLineNo& r : d.EntLtp2) {
        r.alLType = ar.IntIn();
        r.anRandSenWide = ar.IntIn();
        r.anTokushuSenPich = ar.IntIn();
        r.anPrtRandSenWide = ar.IntIn();
        r.anPrtTokushuSenPich = ar.IntIn();
    }
    for (TEntJwwLineTypeNo& t : d.EntLtp3) LtypeIn(ar, t);

    h.nDrawGamenTen = ar.IntIn();
    h.nDrawPrtTen = ar.IntIn();
    h.nBitMapFirstDraw = ar.IntIn();
    h.nGyakuDraw = ar.IntIn();
    h.nGyakuSearch = ar.IntIn();
    h.nColorPrint = ar.IntIn();
    h.nLayJunPrint = ar.IntIn();
    h.nColJunPrint = ar.IntIn();
    h.nPrtRenzoku = ar.IntIn();
    h.nPrtKyoutsuuGray = ar.IntIn();
    // The print resolution rides in the tens of the print setting.
    const int32_t prt = ar.IntIn();
    // 6001 gives a resolution of 600 and a setting of 1.
    h.nPrtDpi = prt / 10;
    h.nPrtDispOnlyNonDraw = prt % 10;
    if (ver >= 223) {
        h.lnDrawTime = ar.IntIn();
        h.nEyeInit = ar.IntIn();
        // These three are read as integers, unlike the five doubles after them.
        h.dEye_H_Ichi_1 = ar.IntIn();
        h.dEye_H_Ichi_2 = ar.IntIn();
        h.dEye_H_Ichi_3 = ar.IntIn();
        h.dEye_Z_Ichi_1 = ar.DoubleIn();
        h.dEye_Y_Ichi_1 = ar.DoubleIn();
        h.dEye_Z_Ichi_2 = ar.DoubleIn();
        h.dEye_Y_Ichi_2 = ar.DoubleIn();
        h.dEye_V_Ichi_3 = ar.DoubleIn();
    }
    if (ver >= 225) {
        h.dSenNagasaSnpou = ar.DoubleIn();
        h.dBoxSunpouX = ar.DoubleIn();
        h.dBoxSunpouY = ar.DoubleIn();
        h.dEnHankeiSnpou = ar.DoubleIn();
    }
    if (ver >= 230) {
        h.nSolidNinniColor = ar.IntIn();
        h.SolidColor = ar.IntIn();
    }
    // Below 420 the SXF tables stay at the defaults SizeTables gave them.
    if (ver >= 420) SxfTablesIn(ar, d);

    for (TEntJwwMojiType& m : d.EntMoj) {
        m.adMojiX = SizeIn(ar);
        m.adMojiY = SizeIn(ar);
        m.adMojiD = SpacingIn(ar);
        m.anMojiCol = ar.IntIn();
    }
    h.dMojiSizeX = SizeIn(ar);
    h.dMojiSizeY = SizeIn(ar);
    h.dMojiKankaku = SpacingIn(ar);
    h.nMojiColor = ar.IntIn();
    h.nMojiShu = ar.IntIn();
    h.dMojiSeiriGyouKan = ar.DoubleIn();
    h.dMojiSeiriSuu = ar.DoubleIn();
    h.nMojiKijunZureOn = ar.IntIn();
    h.adMojiKijunZureX0 = ar.DoubleIn();
    h.adMojiKijunZureX1 = ar.DoubleIn();
    h.adMojiKijunZureX2 = ar.DoubleIn();
    h.adMojiKijunZureY0 = ar.DoubleIn();
    h.adMojiKijunZureY1 = ar.DoubleIn();
    h.adMojiKijunZureY2 = ar.DoubleIn();
}
