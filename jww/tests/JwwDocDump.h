/*
 * Flattens a drawing into an ordered list of "key=value" strings. DumpHeader and DumpEntities each
 * fill a DocDump of their own and return its lines. The F overloads do all the appending; the
 * entity methods above them build dotted keys on a prefix passed down by the caller, and List
 * picks the entity method from the type in each draw-order record. ListView gives the main list
 * and a block definition, whose vectors have different names, the same shape, so that one List
 * serves both. The order of calls is the order of lines, so reordering calls changes the dump.
 */
#pragma once

// A document as lines of text, one per field the JWW file carries (header,
// tables, entity lists, block definitions, bound-image list), doubles by
// their bits, so that two documents can be compared field by field and a
// difference shows by name.  For tests only.

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "jww/JwwData.h"

namespace jwwtest {

// Lines pile up over calls and nothing clears them, so every dump starts from a new object.
class DocDump {
public:
    std::vector<std::string> lines;

    // Comparing bits is stricter than ==: 0.0 and -0.0 give different lines, and a NaN matches a
    // NaN with the same bits. 1.5 becomes "k=d:3ff8000000000000"; leading zeros are not padded, so
    // 0.0 is "k=d:0".
    void F(const std::string& k, double v) {
        char buf[32];
        // 64 bits need at most 16 hex digits, so buf cannot overflow and the error code needs no
        // check. to_chars writes no terminator, which is why the string is cut at r.ptr.
        const auto r = std::to_chars(buf, buf + sizeof buf, std::bit_cast<uint64_t>(v), 16);
        lines.push_back(k + "=d:" + std::string(buf, r.ptr));
    }
    // Integers carry no type tag, so a field keeps its line when only its integer width changes.
    void F(const std::string& k, int64_t v) { lines.push_back(k + "=" + std::to_string(v)); }
    void F(const std::string& k, int32_t v) { F(k, static_cast<int64_t>(v)); }
    // Without an exact overload a uint32_t argument would be ambiguous between double and the
    // integer types. Widening to 64 bits keeps large values positive: 0xFFFFFFF9 prints as
    // 4294967289, not -7.
    void F(const std::string& k, uint32_t v) { F(k, static_cast<int64_t>(v)); }
    void F(const std::string& k, uint16_t v) { F(k, static_cast<int64_t>(v)); }
    void F(const std::string& k, uint8_t v) { F(k, static_cast<int64_t>(v)); }
    // A bare u"..." literal passed as the value would land here, since pointer to bool beats the
    // conversion to std::u16string; pass a string object.
    void F(const std::string& k, bool v) { F(k, static_cast<int64_t>(v)); }
    // The "s:" tag keeps the text "5" apart from the number 5.
    void F(const std::string& k, const std::u16string& v) { lines.push_back(k + "=s:" + StrToUtf8Bytes(v)); }

    void Attr(const std::string& k, const TEntJwwAttr& a) {
        F(k + ".lGroup", a.lGroup);
        F(k + ".nPenStyle", a.nPenStyle);
        F(k + ".nPenColor", a.nPenColor);
        F(k + ".nPenWidth", a.nPenWidth);
        F(k + ".nLayer", a.nLayer);
        F(k + ".nGLayer", a.nGLayer);
        F(k + ".sFlg", a.sFlg);
    }
    // The comma operator evaluates left to right, so the lines come out in the order written, here
    // and in the methods below.
    void Line(const std::string& k, const TEntJwwLine& p) {
        Attr(k, p.att);
        F(k + ".sx", p.start_x), F(k + ".sy", p.start_y), F(k + ".ex", p.end_x), F(k + ".ey", p.end_y);
    }
    // Angles go in as held, without normalising: a tilt of 0 and one of a full turn count as
    // different.
    void Enko(const std::string& k, const TEntJwwEnko& p) {
        Attr(k, p.att);
        F(k + ".x", p.start_x), F(k + ".y", p.start_y), F(k + ".r", p.dHankei), F(k + ".a0", p.radKaishiKaku);
        F(k + ".da", p.radEnkoKaku), F(k + ".tilt", p.radKatamukiKaku), F(k + ".flat", p.dHenpeiRitsu);
        F(k + ".whole", p.bZenEnFlg);
    }
    // Code, rotation and scale are dumped whatever the pen style, though a written file carries
    // them only with style 100. After a write and read-back, a point of another style can differ
    // in these lines.
    void Ten(const std::string& k, const TEntJwwTen& p) {
        Attr(k, p.att);
        F(k + ".x", p.start_x), F(k + ".y", p.start_y), F(k + ".kari", p.bKariten), F(k + ".code", p.nCode);
        F(k + ".rot", p.radKaitenKaku), F(k + ".scale", p.dBairitsu);
    }
    void Moji(const std::string& k, const TEntJwwMoji& p) {
        Attr(k, p.att);
        F(k + ".sx", p.start_x), F(k + ".sy", p.start_y), F(k + ".ex", p.end_x), F(k + ".ey", p.end_y);
        F(k + ".shu", p.nMojiShu), F(k + ".w", p.dSizeX), F(k + ".h", p.dSizeY), F(k + ".d", p.dKankaku);
        F(k + ".deg", p.degKakudo), F(k + ".font", p.strFontName), F(k + ".str", p.str);
    }
    // The parts are dumped even when bSxfMode is 0, so a dimension always gives 111 lines: 7
    // attributes, 11 for Sen, 18 for Moji, 1 for the mode, 2 x 11 for Ho1 and Ho2, and 4 x 13 for
    // the points. Nested keys read like "main[0].Sen.sx".
    void Sunpo(const std::string& k, const TEntJwwSunpo& p) {
        Attr(k, p.att);
        Line(k + ".Sen", p.Sen);
        Moji(k + ".Moji", p.Moji);
        F(k + ".sxf", p.bSxfMode);
        Line(k + ".Ho1", p.Ho1), Line(k + ".Ho2", p.Ho2);
        Ten(k + ".Te1", p.Te1), Ten(k + ".Te2", p.Te2), Ten(k + ".Kt1", p.Kt1), Ten(k + ".Kt2", p.Kt2);
    }
    // The colour is dumped for every solid, while a written file holds it only with pen colour 10.
    void Solid(const std::string& k, const TEntJwwSolid& p) {
        Attr(k, p.att);
        F(k + ".sx", p.start_x), F(k + ".sy", p.start_y), F(k + ".ex", p.end_x), F(k + ".ey", p.end_y);
        F(k + ".p2x", p.DPoint2_x), F(k + ".p2y", p.DPoint2_y), F(k + ".p3x", p.DPoint3_x);
        F(k + ".p3y", p.DPoint3_y), F(k + ".color", p.Color);
    }
    // The definition number is dumped as held and not followed; it corresponds to the ".no" line
    // of a definition, not to the index in its "def" key.
    void Block(const std::string& k, const TEntJwwBlock& p) {
        Attr(k, p.att);
        F(k + ".x", p.DPKijunTen_x), F(k + ".y", p.DPKijunTen_y), F(k + ".sx", p.dBairitsuX);
        F(k + ".sy", p.dBairitsuY), F(k + ".rot", p.radKaitenKaku), F(k + ".no", p.nNumber);
    }

    // A draw order with its records, in drawing order.
    template <class L>
    void List(const std::string& k, const L& l) {
        // Counts all records, including those that end in the default case below.
        F(k + ".n", static_cast<int64_t>(l.no.size()));
        for (std::size_t i = 0; i < l.no.size(); ++i) {
            const TEntJwwNo e = l.no[i];
            const std::string p = k + "[" + std::to_string(i) + "]";
            // A negative EntNo turns into a huge index here, so at() throws std::out_of_range for
            // it just as for an index past the end. Such a record ends the dump instead of being
            // skipped.
            const auto j = static_cast<std::size_t>(e.EntNo);
            // The type selects both the method and the vector that EntNo indexes; a new kind needs
            // a case here and a member in ListView.
            switch (e.EntType) {
                case 1: Line(p, l.line.at(j)); break;
                case 2: Enko(p, l.enko.at(j)); break;
                case 3: Ten(p, l.ten.at(j)); break;
                case 4: Moji(p, l.moji.at(j)); break;
                case 5: Sunpo(p, l.sunpo.at(j)); break;
                case 6: Solid(p, l.solid.at(j)); break;
                case 7: Block(p, l.block.at(j)); break;
                // An unknown type still leaves one line, so later records keep their index: {8, 0}
                // at position 2 of the main list gives "main[2].empty=8". EntNo is not looked at.
                default: F(p + ".empty", e.EntType);
            }
        }
    }
};

// Holds references only, so the document must outlive the view. Members are filled by position,
// and List relies on their names.
struct ListView {
    const std::vector<TEntJwwNo>& no;
    const std::vector<TEntJwwLine>& line;
    const std::vector<TEntJwwEnko>& enko;
    const std::vector<TEntJwwTen>& ten;
    const std::vector<TEntJwwMoji>& moji;
    const std::vector<TEntJwwSunpo>& sunpo;
    const std::vector<TEntJwwSolid>& solid;
    const std::vector<TEntJwwBlock>& block;
};

// The header and tables of d.
inline std::vector<std::string> DumpHeader(const TJwwData& d) {
    DocDump x;
    const TEntJwwHeader& h = d.Enthd;
    x.F("jwVer", h.jwVer), x.F("strMemo", h.strMemo), x.F("nZumen", h.nZumen), x.F("nWriteGLay", h.nWriteGLay);
    x.F("lnSunpou1", h.lnSunpou1), x.F("lnSunpou2", h.lnSunpou2), x.F("lnSunpou3", h.lnSunpou3);
    x.F("lnSunpou4", h.lnSunpou4), x.F("lnSunpou5", h.lnSunpou5), x.F("nMaxDrawWid", h.nMaxDrawWid);
    x.F("DPPrtGenten_x", h.DPPrtGenten_x), x.F("DPPrtGenten_y", h.DPPrtGenten_y), x.F("dPrtBairitsu", h.dPrtBairitsu);
    x.F("nPrtSet", h.nPrtSet), x.F("nMemoriMode", h.nMemoriMode), x.F("dMemoriHyoujiMin", h.dMemoriHyoujiMin);
    x.F("dMemoriX", h.dMemoriX), x.F("dMemoriY", h.dMemoriY), x.F("DpMemoriKjTen_x", h.DpMemoriKjTen_x);
    x.F("DpMemoriKjTen_y", h.DpMemoriKjTen_y), x.F("dKageLevel", h.dKageLevel), x.F("dKageIdo", h.dKageIdo);
    x.F("nKage9_15JiFlg", h.nKage9_15JiFlg), x.F("dKabeKageLevel", h.dKabeKageLevel);
    x.F("dTenkuuZuLevel", h.dTenkuuZuLevel), x.F("dTenkuuZuEnkoR", h.dTenkuuZuEnkoR), x.F("nMMTani3D", h.nMMTani3D);
    x.F("dBairitsu", h.dBairitsu), x.F("DPGenten_x", h.DPGenten_x), x.F("DPGenten_y", h.DPGenten_y);
    x.F("dHanniBairitsu", h.dHanniBairitsu), x.F("DPHanniGenten_x", h.DPHanniGenten_x);
    x.F("DPHanniGenten_y", h.DPHanniGenten_y);
    // The index is part of the key, so a difference names the slot, as in "zoom3.x".
    for (int i = 0; i < 8; ++i) {
        const std::string k = "zoom" + std::to_string(i);
        x.F(k + ".b", h.dZoomJumpBairitsu[i]), x.F(k + ".x", h.DPZoomJumpGenten_x[i]);
        x.F(k + ".y", h.DPZoomJumpGenten_y[i]), x.F(k + ".g", h.nZoomJumpGLay[i]);
    }
    x.F("dDm11", h.dDm11), x.F("dDm12", h.dDm12), x.F("dDm13", h.dDm13), x.F("lnDm1", h.lnDm1), x.F("dDm21", h.dDm21);
    x.F("dDm22", h.dDm22), x.F("dMojiBG", h.dMojiBG), x.F("nMojiBG", h.nMojiBG);
    for (int i = 0; i < 10; ++i) x.F("fukusen" + std::to_string(i), h.adFukusenSuuchi[i]);
    x.F("dRyougawaFukusenTomeDe", h.dRyougawaFukusenTomeDe);
    x.F("nDrawGamenTen", h.nDrawGamenTen), x.F("nDrawPrtTen", h.nDrawPrtTen);
    x.F("nBitMapFirstDraw", h.nBitMapFirstDraw), x.F("nGyakuDraw", h.nGyakuDraw), x.F("nGyakuSearch", h.nGyakuSearch);
    x.F("nColorPrint", h.nColorPrint), x.F("nLayJunPrint", h.nLayJunPrint), x.F("nColJunPrint", h.nColJunPrint);
    x.F("nPrtRenzoku", h.nPrtRenzoku), x.F("nPrtKyoutsuuGray", h.nPrtKyoutsuuGray);
    x.F("nPrtDispOnlyNonDraw", h.nPrtDispOnlyNonDraw), x.F("nPrtDpi", h.nPrtDpi), x.F("lnDrawTime", h.lnDrawTime);
    x.F("nEyeInit", h.nEyeInit), x.F("dEye_H_Ichi_1", h.dEye_H_Ichi_1), x.F("dEye_H_Ichi_2", h.dEye_H_Ichi_2);
    x.F("dEye_H_Ichi_3", h.dEye_H_Ichi_3), x.F("dEye_Z_Ichi_1", h.dEye_Z_Ichi_1), x.F("dEye_Y_Ichi_1", h.dEye_Y_Ichi_1);
    x.F("dEye_Z_Ichi_2", h.dEye_Z_Ichi_2), x.F("dEye_Y_Ichi_2", h.dEye_Y_Ichi_2), x.F("dEye_V_Ichi_3", h.dEye_V_Ichi_3);
    x.F("dSenNagasaSnpou", h.dSenNagasaSnpou), x.F("dBoxSunpouX", h.dBoxSunpouX), x.F("dBoxSunpouY", h.dBoxSunpouY);
    x.F("dEnHankeiSnpou", h.dEnHankeiSnpou), x.F("nSolidNinniColor", h.nSolidNinniColor);
    x.F("SolidColor", h.SolidColor), x.F("dMojiSizeX", h.dMojiSizeX), x.F("dMojiSizeY", h.dMojiSizeY);
    x.F("dMojiKankaku", h.dMojiKankaku), x.F("nMojiColor", h.nMojiColor), x.F("nMojiShu", h.nMojiShu);
    x.F("dMojiSeiriGyouKan", h.dMojiSeiriGyouKan), x.F("dMojiSeiriSuu", h.dMojiSeiriSuu);
    x.F("nMojiKijunZureOn", h.nMojiKijunZureOn), x.F("zureX0", h.adMojiKijunZureX0);
    x.F("zureX1", h.adMojiKijunZureX1), x.F("zureX2", h.adMojiKijunZureX2), x.F("zureY0", h.adMojiKijunZureY0);
    x.F("zureY1", h.adMojiKijunZureY1), x.F("zureY2", h.adMojiKijunZureY2);
    // The tables below are walked to their own size without a count line; a longer table shows as
    // extra keys and shifts the lines after it.
    for (std::size_t g = 0; g < d.EntLgrp.size(); ++g) {
        const auto& e = d.EntLgrp[g];
        const std::string k = "grp" + std::to_string(g);
        x.F(k + ".state", e.anGLay), x.F(k + ".write", e.anWriteLay), x.F(k + ".scale", e.adScale);
        x.F(k + ".protect", e.anGLayProtect), x.F(k + ".name", e.aStrGLayName);
    }
    // Layers are numbered straight through by vector position; the key does not name a group.
    for (std::size_t i = 0; i < d.EntLay.size(); ++i) {
        const auto& e = d.EntLay[i];
        const std::string k = "lay" + std::to_string(i);
        x.F(k + ".state", e.aanLay), x.F(k + ".protect", e.aanLayProtect), x.F(k + ".name", e.aStrLayName);
    }
    for (std::size_t i = 0; i < d.EntCol.size(); ++i) {
        const auto& e = d.EntCol[i];
        const std::string k = "pen" + std::to_string(i);
        x.F(k + ".c", e.aPenColor), x.F(k + ".w", e.anPenWidth), x.F(k + ".pc", e.aPrtPenColor);
        x.F(k + ".pw", e.anPrtPenWidth), x.F(k + ".pr", e.adPrtTenHankei);
    }
    // Shared by EntLtp1 and EntLtp3, which have the same record type; the caller's prefix keeps
    // their keys apart. It appends to x by reference.
    auto ltype = [&](const std::string& k, const TEntJwwLineTypeNo& e) {
        x.F(k + ".t", e.alLType), x.F(k + ".dot", e.anTokushuSenUintDot), x.F(k + ".p", e.anTokushuSenPich);
        x.F(k + ".pp", e.anPrtTokushuSenPich);
    };
    for (std::size_t i = 0; i < d.EntLtp1.size(); ++i) ltype("ltp1_" + std::to_string(i), d.EntLtp1[i]);
    // These records have width fields and no dot field, so ltype does not fit them.
    for (std::size_t i = 0; i < d.EntLtp2.size(); ++i) {
        const auto& e = d.EntLtp2[i];
        const std::string k = "ltp2_" + std::to_string(i);
        x.F(k + ".t", e.alLType), x.F(k + ".w", e.anRandSenWide), x.F(k + ".p", e.anTokushuSenPich);
        x.F(k + ".pw", e.anPrtRandSenWide), x.F(k + ".pp", e.anPrtTokushuSenPich);
    }
    for (std::size_t i = 0; i < d.EntLtp3.size(); ++i) ltype("ltp3_" + std::to_string(i), d.EntLtp3[i]);
    for (std::size_t i = 0; i < d.EntColS.size(); ++i) {
        const auto& e = d.EntColS[i];
        const std::string k = "sxfc" + std::to_string(i);
        x.F(k + ".c", e.aPenColor), x.F(k + ".w", e.anPenWidth), x.F(k + ".name", e.astrUDColorName);
        x.F(k + ".pc", e.aPrtPenColor), x.F(k + ".pw", e.anPrtPenWidth), x.F(k + ".pr", e.adPrtTenHankei);
    }
    for (std::size_t i = 0; i < d.EntLtpS.size(); ++i) {
        const auto& e = d.EntLtpS[i];
        const std::string k = "sxfl" + std::to_string(i);
        x.F(k + ".t", e.alLType), x.F(k + ".dot", e.anTokushuSenUintDot), x.F(k + ".p", e.anTokushuSenPich);
        x.F(k + ".pp", e.anPrtTokushuSenPich), x.F(k + ".name", e.astrUDLTypeName);
        x.F(k + ".n", e.anUDLTypeSegment);
        // All ten pitches are dumped whatever the segment count in ".n" says, so leftovers past
        // the count are compared too.
        for (int j = 0; j < 10; ++j) x.F(k + ".s" + std::to_string(j), e.aadUDLTypePitch[j]);
    }
    for (std::size_t i = 0; i < d.EntMoj.size(); ++i) {
        const auto& e = d.EntMoj[i];
        const std::string k = "moj" + std::to_string(i);
        x.F(k + ".x", e.adMojiX), x.F(k + ".y", e.adMojiY), x.F(k + ".d", e.adMojiD), x.F(k + ".c", e.anMojiCol);
    }
    return x.lines;
}

// The entity list and the block definitions of d (all of them, as held).
inline std::vector<std::string> DumpEntities(const TJwDocCore& d) {
    DocDump x;
    x.List("main", ListView{d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid, d.EntBlock});
    // The key uses the position in the vector and ".no" the definition's own number, so the same
    // definitions in another order give a different dump.
    for (std::size_t i = 0; i < d.EntBlockDef.size(); ++i) {
        const TEntJwwBlockDef& b = d.EntBlockDef[i];
        const std::string k = "def" + std::to_string(i);
        x.Attr(k, b.att);
        // The time is included, so two definitions that differ in nothing else still differ here.
        x.F(k + ".no", b.nNumber), x.F(k + ".ref", b.bRefferd), x.F(k + ".dtime", b.dtime), x.F(k + ".name", b.strName);
        // An insert inside a definition yields just its Block lines, so definitions that refer to
        // one another cannot cause a loop. Keys such as "def0[1].x" stay apart from the
        // definition's own "def0.name".
        x.List(k, ListView{b.mNo, b.mLine, b.mEnko, b.mTen, b.mMoji, b.mSunpo, b.mSolid, b.mBlock});
    }
    // Only name and size are dumped for an image, so equal dumps do not prove equal image
    // contents.
    for (std::size_t i = 0; i < d.BindImage.size(); ++i) {
        x.F("img" + std::to_string(i) + ".name", d.BindImage[i].Fname);
        x.F("img" + std::to_string(i) + ".size", d.BindImage[i].Fsize);
    }
    return x.lines;
}

}  // namespace jwwtest
