/*
 * Reads a whole JWW file held in memory and fills a JwwWalk on the way. A single cursor moves
 * forward through small readers for bytes, numbers and strings, and the section readers call these
 * in file order, so a field left out or swapped shifts every later one. The header goes first
 * because its version decides which fields exist further on. Classes and objects draw their
 * numbers from one shared counter, so the order in which numbers are taken matters as much as the
 * order of reads. A broken rule throws a Failure, which WalkJww turns into an error text and an
 * offset beside whatever was read so far.
 */
#pragma once

// The walker's implementation; include jww/tests/JwwArchiveWalker.h instead.

#include <array>
#include <bit>
#include <fstream>
#include <iterator>
#include <string_view>

#include "common/Encoding.h"
#include "jww/tests/JwwArchiveWalker.h"

namespace jwwtest {
namespace walkdetail {

// Thrown by value and caught in WalkJww. The offset is the cursor for a plain Fail, or the start
// of the faulty item when the check runs after the item was read.
struct Failure {
    std::string what;
    std::size_t at;
};

// The index is the kind stored in JwwWalkObject, so the order must match the switch in Objects.
// The name lookup starts at 1, which leaves 0 free to mean that no class matched.
inline constexpr std::array<std::string_view, 9> kClassNames{
    "", "CDataSen", "CDataEnko", "CDataTen", "CDataMoji", "CDataSunpou", "CDataSolid", "CDataBlock", "CDataList"};
inline constexpr int kListClass = 8;

// Lead bytes of two-byte Shift-JIS characters. The gap from 0xA0 to 0xDF counts as single bytes.
// The parameter is unsigned because a plain char may be negative and would then miss both ranges.
inline bool IsSjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Good for one Run: the cursor, the counter and the class tables are not reset. It keeps
// references to the bytes and the result, so both must outlive it.
class Walker {
public:
    Walker(const std::string& bytes, JwwWalk& w) : b_(bytes), w_(w) {}

    void Run() {
        Header();
        Mark("entityList");
        List(w_.entities);
        BlockDefs();
        // Has to wait until here, because entities come before the definitions their inserts refer
        // to.
        CheckInserts();
        // Header accepts nothing above 700, so this means exactly version 700.
        if (w_.version >= 700) Images();
        if (pos_ != b_.size()) Fail("bytes after the last section");
    }

    std::size_t Pos() const { return pos_; }
    uint32_t Counter() const { return counter_; }

private:
    [[noreturn]] void Fail(const std::string& what) { throw Failure{what, pos_}; }
    [[noreturn]] void FailAt(const std::string& what, std::size_t at) { throw Failure{what, at}; }

    // Subtracts instead of adding n to pos_, so a huge length from the file cannot wrap around.
    // The subtraction itself cannot go below zero, because pos_ moves only after a Need has
    // passed.
    void Need(std::size_t n) {
        if (b_.size() - pos_ < n) Fail("unexpected end of file");
    }
    // Called before the section is read, so a section that fails still leaves its starting offset
    // in the result.
    void Mark(const char* name) { w_.offsets[name] = pos_; }

    uint8_t U8() {
        Need(1);
        return static_cast<uint8_t>(b_[pos_++]);
    }
    // Low byte first: the bytes 34 12 give 0x1234. The first byte is read in a statement of its
    // own because C++ does not fix the order in which the two sides of | are evaluated.
    uint16_t U16() {
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t U32() {
        const uint32_t lo = U16();
        // The cast comes before the shift: a uint16_t would be promoted to int, and a high half of
        // 0x8000 or more would not fit there.
        return lo | (static_cast<uint32_t>(U16()) << 16);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // Takes over the bit pattern unchanged, so NaN and infinity pass through without a failure.
    double F64() {
        const uint64_t lo = U32();
        return std::bit_cast<double>(lo | (static_cast<uint64_t>(U32()) << 32));
    }
    std::string Raw(std::size_t n) {
        Need(n);
        std::string s = b_.substr(pos_, n);
        pos_ += n;
        return s;
    }

    // One STRING in either form, in its shortest length form.
    std::u16string Str() {
        // Kept so that every length or content failure below points at the start of the string,
        // not at the cursor.
        const std::size_t at = pos_;
        const uint8_t a = U8();
        std::size_t n = a;
        // Lengths up to 254 take one byte; 0xFF announces a WORD. So 200 bytes are written as C8
        // and 300 as FF 2C 01.
        if (a == 0xFF) {
            const uint16_t w = U16();
            // Not a length but the switch to the UTF-16 form, whose own length follows.
            if (w == 0xFFFE) return Utf16Body(at);
            if (w == 0xFFFF) FailAt("ANSI string with the 32-bit length escape", at);
            // 255 itself needs the long form, FF FF 00, since a lone FF is the escape. 254 written
            // as FF FE 00 is refused.
            if (w < 0xFF) FailAt("ANSI string length not in its shortest form", at);
            n = w;
        }
        const std::string bytes = Raw(n);
        // Steps one or two bytes per character. A lone lead byte at the end carries i past the
        // size: 41 82 A0 goes 1, 3 and matches, while 41 82 also goes 1, 3 but the size is 2. The
        // value of the second byte is not looked at.
        std::size_t i = 0;
        while (i < bytes.size()) i += IsSjisLead(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i != bytes.size()) FailAt("ANSI string ends inside a double-byte character", at);
        ++w_.ansiStrings;
        return SjisBytesToStr(bytes);
    }

    // Entered with the cursor just behind FF FE FF. The length counts 16-bit units, not bytes, and
    // uses the same one-byte or WORD scheme, except that 0xFFFE is an ordinary length here. The
    // argument is the start of the whole string, for error offsets.
    std::u16string Utf16Body(std::size_t at) {
        const uint8_t c = U8();
        std::size_t n = c;
        if (c == 0xFF) {
            const uint16_t w = U16();
            if (w == 0xFFFF) FailAt("UTF-16 string with the 32-bit length escape", at);
            if (w < 0xFF) FailAt("UTF-16 string length not in its shortest form", at);
            n = w;
        }
        const std::string bytes = Raw(2 * n);
        std::u16string s;
        for (std::size_t k = 0; k < n; ++k)
            s.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                              (static_cast<unsigned char>(bytes[2 * k + 1]) << 8)));
        // Looks at the last unit only; an unpaired surrogate further in is let through.
        if (!s.empty() && s.back() >= 0xD800 && s.back() <= 0xDBFF)
            FailAt("UTF-16 string ends between the halves of a surrogate pair", at);
        ++w_.utf16Strings;
        return s;
    }

    // A WORD, or 0xFFFF followed by a DWORD. 65535 is the first count that needs the long form, FF
    // FF FF FF 00 00; 65534 in that form is refused.
    uint32_t Count() {
        const std::size_t at = pos_;
        const uint16_t w = U16();
        if (w < 0xFFFF) return w;
        const uint32_t n = U32();
        if (n < 0xFFFF) FailAt("COUNT not in its shortest form", at);
        return n;
    }

    // ---- header ----

    void Header() {
        TJwwData& d = w_.doc;
        TEntJwwHeader& h = d.Enthd;
        const std::string id = Raw(8);
        // The offset is given outright because the cursor already stands behind the eight bytes;
        // the version check below uses 8 for the same reason.
        if (id != "JwwData.") FailAt("not a JWW file", 0);
        h.jwID = u"JwwData.";
        w_.version = I32();
        const int32_t v = w_.version;
        if (v < 220 || v > 700) FailAt("version outside 220-700", 8);
        h.jwVer = v;
        // The tables get their full size before any row is read. Later loops either index them
        // directly or run over them, so these sizes also set how many rows are taken from the
        // file. Below version 420 the SXF rows keep their initial values.
        d.EntLgrp.assign(16, {});
        d.EntLay.assign(256, {});
        d.EntCol.assign(10, {});
        d.EntLtp1.assign(8, {});
        d.EntLtp2.assign(5, {});
        d.EntLtp3.assign(4, {});
        d.EntColS.assign(257, {});
        d.EntLtpS.assign(33, {});
        d.EntMoj.assign(10, {});

        Mark("strMemo");
        h.strMemo = Str();
        Mark("nZumen");
        h.nZumen = I32();
        h.nWriteGLay = I32();
        Mark("layerStates");
        for (std::size_t g = 0; g < 16; ++g) {
            TEntJwwLayerGroup& lg = d.EntLgrp[g];
            lg.anGLay = I32();
            lg.anWriteLay = I32();
            lg.adScale = F64();
            lg.anGLayProtect = I32();
            for (std::size_t l = 0; l < 16; ++l) {
                // Layers lie flat, 16 to a group: layer 5 of group 2 is row 37. The names further
                // down are read in the same flat order.
                d.EntLay[g * 16 + l].aanLay = I32();
                d.EntLay[g * 16 + l].aanLayProtect = I32();
            }
        }
        Mark("filler");
        // The blanks are already consumed when they are compared, so a failure here reports the
        // offset behind them.
        if (Raw(56) != std::string(56, ' ')) Fail("filler of 56 blanks expected");
        Mark("lnSunpou1");
        h.lnSunpou1 = I32();
        h.lnSunpou2 = I32();
        h.lnSunpou3 = I32();
        h.lnSunpou4 = I32();
        h.lnSunpou5 = I32();
        if (U32() != 0) Fail("filler DWORD 0 expected");
        Mark("nMaxDrawWid");
        h.nMaxDrawWid = I32();
        Mark("DPPrtGenten_x");
        h.DPPrtGenten_x = F64();
        h.DPPrtGenten_y = F64();
        h.dPrtBairitsu = F64();
        h.nPrtSet = I32();
        h.nMemoriMode = I32();
        h.dMemoriHyoujiMin = F64();
        h.dMemoriX = F64();
        h.dMemoriY = F64();
        h.DpMemoriKjTen_x = F64();
        h.DpMemoriKjTen_y = F64();
        Mark("layerNames");
        for (std::size_t i = 0; i < 256; ++i) d.EntLay[i].aStrLayName = Str();
        Mark("groupNames");
        for (std::size_t g = 0; g < 16; ++g) d.EntLgrp[g].aStrGLayName = Str();
        Mark("dKageLevel");
        h.dKageLevel = F64();
        h.dKageIdo = F64();
        h.nKage9_15JiFlg = I32();
        h.dKabeKageLevel = F64();
        if (v >= 300) {
            h.dTenkuuZuLevel = F64();
            h.dTenkuuZuEnkoR = F64();
        }
        Mark("nMMTani3D");
        h.nMMTani3D = I32();
        h.dBairitsu = F64();
        h.DPGenten_x = F64();
        h.DPGenten_y = F64();
        h.dHanniBairitsu = F64();
        h.DPHanniGenten_x = F64();
        h.DPHanniGenten_y = F64();
        Mark("zoomJumps");
        // From 231 on there are eight rows, each with a layer group, and a block of further
        // values. Older files hold four shorter rows, so rows 4 to 7 and all the group fields keep
        // their initial values.
        if (v >= 231) {
            for (std::size_t i = 0; i < 8; ++i) {
                h.dZoomJumpBairitsu[i] = F64();
                h.DPZoomJumpGenten_x[i] = F64();
                h.DPZoomJumpGenten_y[i] = F64();
                h.nZoomJumpGLay[i] = I32();
            }
            h.dDm11 = F64();
            h.dDm12 = F64();
            h.dDm13 = F64();
            h.lnDm1 = I32();
            h.dDm21 = F64();
            h.dDm22 = F64();
            h.dMojiBG = F64();
            h.nMojiBG = I32();
        } else {
            for (std::size_t i = 0; i < 4; ++i) {
                h.dZoomJumpBairitsu[i] = F64();
                h.DPZoomJumpGenten_x[i] = F64();
                h.DPZoomJumpGenten_y[i] = F64();
            }
        }
        Mark("adFukusenSuuchi");
        // The length of the array in TEntJwwHeader decides how many doubles are taken from the
        // file, so changing it there moves everything after this point.
        for (double& f : h.adFukusenSuuchi) f = F64();
        h.dRyougawaFukusenTomeDe = F64();
        Mark("pens");
        for (std::size_t i = 0; i < 10; ++i) {
            d.EntCol[i].aPenColor = I32();
            d.EntCol[i].anPenWidth = I32();
        }
        Mark("printPens");
        for (std::size_t i = 0; i < 10; ++i) {
            d.EntCol[i].aPrtPenColor = I32();
            d.EntCol[i].anPrtPenWidth = I32();
            d.EntCol[i].adPrtTenHankei = F64();
        }
        Mark("ltypes");
        for (TEntJwwLineTypeNo& t : d.EntLtp1) Ltype(t);
        // These rows have five fields and sit between the two tables that Ltype reads, so the
        // three loops cannot be reordered or joined.
        for (TEntJwwRandomLineNo& r : d.EntLtp2) {
            r.alLType = I32();
            r.anRandSenWide = I32();
            r.anTokushuSenPich = I32();
            r.anPrtRandSenWide = I32();
            r.anPrtTokushuSenPich = I32();
        }
        for (TEntJwwLineTypeNo& t : d.EntLtp3) Ltype(t);
        Mark("nDrawGamenTen");
        h.nDrawGamenTen = I32();
        h.nDrawPrtTen = I32();
        h.nBitMapFirstDraw = I32();
        h.nGyakuDraw = I32();
        h.nGyakuSearch = I32();
        h.nColorPrint = I32();
        h.nLayJunPrint = I32();
        h.nColJunPrint = I32();
        h.nPrtRenzoku = I32();
        h.nPrtKyoutsuuGray = I32();
        Mark("printSetting");
        w_.printSetting = U32();
        // Splits one number by its last decimal digit: 601 gives 60 and 1. The raw value stays in
        // printSetting for tests that compare it as written.
        h.nPrtDpi = static_cast<int32_t>(w_.printSetting / 10);
        h.nPrtDispOnlyNonDraw = static_cast<int32_t>(w_.printSetting % 10);
        // The Mark stands inside the condition, here and in the blocks below, so offsets has an
        // entry only when the version writes the rows.
        if (v >= 223) {
            Mark("lnDrawTime");
            h.lnDrawTime = I32();
            h.nEyeInit = I32();
            h.dEye_H_Ichi_1 = I32();
            h.dEye_H_Ichi_2 = I32();
            h.dEye_H_Ichi_3 = I32();
            h.dEye_Z_Ichi_1 = F64();
            h.dEye_Y_Ichi_1 = F64();
            h.dEye_Z_Ichi_2 = F64();
            h.dEye_Y_Ichi_2 = F64();
            h.dEye_V_Ichi_3 = F64();
        }
        if (v >= 225) {
            Mark("dSenNagasaSnpou");
            h.dSenNagasaSnpou = F64();
            h.dBoxSunpouX = F64();
            h.dBoxSunpouY = F64();
            h.dEnHankeiSnpou = F64();
        }
        if (v >= 230) {
            Mark("nSolidNinniColor");
            h.nSolidNinniColor = I32();
            h.SolidColor = I32();
        }
        if (v >= 420) {
            Mark("sxfColors");
            // The file holds the screen values of all rows first and then the names with the print
            // values, so the two passes over the same table must stay apart. The line types below
            // are split likewise.
            for (TEntJwwColorExNo& c : d.EntColS) {
                c.aPenColor = I32();
                c.anPenWidth = I32();
            }
            Mark("sxfColorNames");
            for (TEntJwwColorExNo& c : d.EntColS) {
                c.astrUDColorName = Str();
                c.aPrtPenColor = I32();
                c.anPrtPenWidth = I32();
                c.adPrtTenHankei = F64();
            }
            Mark("sxfLtypes");
            for (TEntJwwLineTypeExNo& t : d.EntLtpS) {
                t.alLType = I32();
                t.anTokushuSenUintDot = I32();
                t.anTokushuSenPich = I32();
                t.anPrtTokushuSenPich = I32();
            }
            Mark("sxfLtypeNames");
            for (TEntJwwLineTypeExNo& t : d.EntLtpS) {
                t.astrUDLTypeName = Str();
                t.anUDLTypeSegment = I32();
                // The whole array is read whatever the segment count says; unused pitches still
                // take up space in the file.
                for (double& p : t.aadUDLTypePitch) p = F64();
            }
        }
        Mark("mojiKinds");
        for (TEntJwwMojiType& m : d.EntMoj) {
            m.adMojiX = F64();
            m.adMojiY = F64();
            m.adMojiD = F64();
            m.anMojiCol = I32();
        }
        Mark("dMojiSizeX");
        h.dMojiSizeX = F64();
        h.dMojiSizeY = F64();
        h.dMojiKankaku = F64();
        h.nMojiColor = I32();
        h.nMojiShu = I32();
        h.dMojiSeiriGyouKan = F64();
        h.dMojiSeiriSuu = F64();
        h.nMojiKijunZureOn = I32();
        h.adMojiKijunZureX0 = F64();
        h.adMojiKijunZureX1 = F64();
        h.adMojiKijunZureX2 = F64();
        h.adMojiKijunZureY0 = F64();
        h.adMojiKijunZureY1 = F64();
        h.adMojiKijunZureY2 = F64();
    }

    void Ltype(TEntJwwLineTypeNo& t) {
        t.alLType = I32();
        t.anTokushuSenUintDot = I32();
        t.anTokushuSenPich = I32();
        t.anPrtTokushuSenPich = I32();
    }

    // ---- objects ----

    // The class tag of the next object; the kind of its class.
    int ClassTag(bool definition, bool& introduced) {
        // Start of the tag, used for every failure below. A tag is either 0xFFFF with a new class,
        // or a reference to a known class in a short or a long form.
        const std::size_t at = pos_;
        const uint16_t t = U16();
        int kind = 0;
        introduced = false;
        if (t == 0xFFFF) {
            const uint16_t schema = U16();
            // The schema is a WORD, so the version is cut to 16 bits before comparing.
            if (schema != (static_cast<uint32_t>(w_.version) & 0xFFFF)) FailAt("class schema is not the version", at);
            const uint16_t len = U16();
            // The class name has a plain WORD length and raw bytes; it is not a STRING, so Str
            // must not be used.
            const std::string name = Raw(len);
            for (int k = 1; k <= kListClass; ++k)
                if (kClassNames[static_cast<std::size_t>(k)] == name) kind = k;
            if (kind == 0) FailAt("unknown class name \"" + name + "\"", at);
            if (kindClass_[static_cast<std::size_t>(kind)] != 0) FailAt("class \"" + name + "\" introduced twice", at);
            // Filled together: kindClass_ finds a second introduction, classKind_ resolves later
            // references. A 0 in kindClass_ means not yet introduced, which works because the
            // counter starts at 1.
            kindClass_[static_cast<std::size_t>(kind)] = counter_;
            classKind_[counter_] = kind;
            w_.classNumbers[name] = counter_;
            // The class takes its number before its first object does. In a file that starts with
            // two lines, the class is 1 and the objects are 2 and 3, and the second line's tag is
            // 0x8001.
            ++counter_;
            introduced = true;
        } else {
            uint32_t i = 0;
            if (t == 0x7FFF) {
                const uint32_t big = U32();
                // In the long form the class bit moves to the top of the DWORD, and the remaining
                // 31 bits are the class number.
                if ((big & 0x80000000u) == 0) FailAt("tag refers to an object", at);
                i = big & 0x7FFFFFFFu;
                if (i < 0x7FFF) FailAt("class reference not in its shortest form", at);
            } else if (t & 0x8000) {
                i = t & 0x7FFFu;
            } else {
                FailAt("tag refers to an object", at);
            }
            // Objects share the numbering but are not in this map, so a reference that lands on an
            // object's number fails here too.
            const auto it = classKind_.find(i);
            if (it == classKind_.end()) FailAt("reference to a class never introduced", at);
            kind = it->second;
        }
        // True when exactly one of the two holds: a definition was wanted but another class came,
        // or a definition turned up among entities.
        if (definition != (kind == kListClass))
            FailAt(definition ? "block definition of another class" : "block definition inside an entity list", at);
        return kind;
    }

    // Takes 15 bytes from version 351 on and 13 before that, when nPenWidth is not in the file and
    // keeps its initial value.
    TEntJwwAttr Attr() {
        TEntJwwAttr a;
        a.lGroup = U32();
        a.nPenStyle = U8();
        a.nPenColor = U16();
        if (w_.version >= 351) a.nPenWidth = U16();
        a.nLayer = U16();
        a.nGLayer = U16();
        a.sFlg = U16();
        return a;
    }

    TEntJwwLine Line() {
        TEntJwwLine p;
        p.att = Attr();
        p.start_x = F64();
        p.start_y = F64();
        p.end_x = F64();
        p.end_y = F64();
        return p;
    }

    TEntJwwEnko Enko() {
        TEntJwwEnko p;
        p.att = Attr();
        p.start_x = F64();
        p.start_y = F64();
        p.dHankei = F64();
        p.radKaishiKaku = F64();
        p.radEnkoKaku = F64();
        p.radKatamukiKaku = F64();
        p.dHenpeiRitsu = F64();
        p.bZenEnFlg = U32();
        return p;
    }

    TEntJwwTen Ten() {
        TEntJwwTen p;
        p.att = Attr();
        p.start_x = F64();
        p.start_y = F64();
        p.bKariten = U32();
        // The file has no length for an object, so this test alone decides whether 20 more bytes
        // belong to the point. A wrong choice would make the next tag unreadable.
        if (p.att.nPenStyle == 100) {
            p.nCode = U32();
            p.radKaitenKaku = F64();
            p.dBairitsu = F64();
        }
        return p;
    }

    TEntJwwMoji Moji() {
        TEntJwwMoji p;
        p.att = Attr();
        p.start_x = F64();
        p.start_y = F64();
        p.end_x = F64();
        p.end_y = F64();
        p.nMojiShu = U32();
        p.dSizeX = F64();
        p.dSizeY = F64();
        p.dKankaku = F64();
        p.degKakudo = F64();
        p.strFontName = Str();
        p.str = Str();
        return p;
    }

    // The inner lines, texts and points carry their own attributes but no class tag, so they take
    // no number from the counter.
    TEntJwwSunpo Sunpo() {
        TEntJwwSunpo p;
        p.att = Attr();
        p.Sen = Line();
        p.Moji = Moji();
        if (w_.version >= 420) {
            p.bSxfMode = U16();
            p.Ho1 = Line();
            p.Ho2 = Line();
            p.Te1 = Ten();
            p.Te2 = Ten();
            p.Kt1 = Ten();
            p.Kt2 = Ten();
        }
        return p;
    }

    TEntJwwSolid Solid() {
        TEntJwwSolid p;
        p.att = Attr();
        p.start_x = F64();
        p.start_y = F64();
        p.end_x = F64();
        p.end_y = F64();
        p.DPoint2_x = F64();
        p.DPoint2_y = F64();
        p.DPoint3_x = F64();
        p.DPoint3_y = F64();
        // Another field whose presence hangs on the attributes just read: four bytes more for pen
        // 10.
        if (p.att.nPenColor == 10) p.Color = U32();
        return p;
    }

    TEntJwwBlock Block() {
        TEntJwwBlock p;
        p.att = Attr();
        p.DPKijunTen_x = F64();
        p.DPKijunTen_y = F64();
        p.dBairitsuX = F64();
        p.dBairitsuY = F64();
        p.radKaitenKaku = F64();
        // Kept unchecked for now; CheckInserts compares it once the number of definitions is
        // known.
        p.nNumber = U32();
        return p;
    }

    // Count and objects are separate steps because a block definition must take its own number
    // between them.
    void List(std::vector<JwwWalkObject>& out) { Objects(Count(), out); }

    void Objects(uint32_t n, std::vector<JwwWalkObject>& out) {
        for (uint32_t k = 0; k < n; ++k) {
            JwwWalkObject o;
            o.offset = pos_;
            o.kind = ClassTag(false, o.introduced);
            // Must follow ClassTag, which may itself use up a number for a new class.
            o.number = counter_++;
            switch (o.kind) {
                case 1: o.record = Line(); break;
                case 2: o.record = Enko(); break;
                case 3: o.record = Ten(); break;
                case 4: o.record = Moji(); break;
                case 5: o.record = Sunpo(); break;
                case 6: o.record = Solid(); break;
                // Only kind 7 gets here: ClassTag has refused unknown names, and definitions too
                // when its first argument is false.
                default: o.record = Block(); break;
            }
            // Appended after the body is complete, so an object that fails halfway is not in the
            // result.
            out.push_back(std::move(o));
        }
    }

    void BlockDefs() {
        Mark("blockDefs");
        const uint32_t n = Count();
        for (uint32_t k = 0; k < n; ++k) {
            JwwWalkBlockDef def;
            def.offset = pos_;
            bool introduced = false;
            ClassTag(true, introduced);
            def.att = Attr();
            const std::size_t at = pos_;
            def.number = U32();
            if (def.number != k) FailAt("block definitions not numbered 0, 1, 2 ... in file order", at);
            def.bRefferd = U32();
            def.dtime = U32();
            // The top bit says that eight more bytes follow. They are skipped, not stored.
            if (def.dtime & 0x80000000u) Raw(8);
            def.name = Str();
            const uint32_t objects = Count();
            // Taken after the object count and before the objects. With the counter at 10 and a
            // known class, the definition is 10 and its first object 11.
            def.objectNo = counter_++;
            Objects(objects, def.objects);
            // A failure inside one of its objects drops the whole definition from the result;
            // earlier definitions stay.
            w_.blockDefs.push_back(std::move(def));
        }
    }

    void CheckInserts() {
        const auto n = w_.blockDefs.size();
        auto check = [&](const std::vector<JwwWalkObject>& list) {
            // The kind is tested first because as() throws when the record holds another type.
            // Without any definitions n is 0 and every insert fails.
            for (const JwwWalkObject& o : list)
                if (o.kind == 7 && o.as<TEntJwwBlock>().nNumber >= n)
                    FailAt("insert of a block number that no definition has", o.offset);
        };
        check(w_.entities);
        for (const JwwWalkBlockDef& d : w_.blockDefs) check(d.objects);
    }

    void Images() {
        Mark("images");
        w_.hasImageSection = true;
        // A plain DWORD, unlike the COUNT used for objects and definitions.
        const uint32_t n = U32();
        for (uint32_t k = 0; k < n; ++k) {
            JwwWalkImage img;
            img.name = Str();
            const uint32_t size = U32();
            img.bytes = Raw(size);
            w_.images.push_back(std::move(img));
        }
    }

    const std::string& b_;
    JwwWalk& w_;
    std::size_t pos_ = 0;
    // Next free number, shared by classes, objects and block definitions.
    uint32_t counter_ = 1;
    std::array<uint32_t, 9> kindClass_{};
    std::map<uint32_t, int> classKind_;
};

}  // namespace walkdetail

inline JwwWalk WalkJww(const std::string& bytes) {
    JwwWalk w;
    w.size = bytes.size();
    walkdetail::Walker walker(bytes, w);
    try {
        walker.Run();
        w.ok = true;
    } catch (const walkdetail::Failure& f) {
        w.error = f.what;
        w.errorOffset = f.at;
    }
    // Placed behind the try block so that a failed walk also reports how far the numbering got.
    w.counter = walker.Counter();
    return w;
}

inline std::string ReadFileBytes(const std::filesystem::path& path) {
    // Binary mode keeps line-end translation from changing bytes and shifting offsets.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline JwwWalk WalkJwwFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code form does not throw on a missing path. A directory is turned away here as
    // well. A regular file that cannot be opened gets past this test, yields no bytes and fails in
    // the header as an unexpected end.
    if (!std::filesystem::is_regular_file(path, ec)) {
        JwwWalk w;
        w.error = "cannot read " + path.string();
        return w;
    }
    return WalkJww(ReadFileBytes(path));
}

}  // namespace jwwtest
