#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/CutTexts.h"
#include "jww/BlockDefIndex.h"
#include "jww/JwwTypes.h"
#include "platform/ImageFileCopy.h"

// What the Jw_cad drawing document (TJwwData) and the Jw_cad symbol document
// share: the layer groups and text kinds, the draw order and entity lists,
// the block definitions and their tree, the bound images, the writer's option
// word, the font list and the DXF export's work records.  Each document adds
// its own header and tables on top.
//
// Every count is the size of the list it counts: `EntLineN()` is
// `EntLine.size()`, the header counts are `n1()` (draw order) and `n2()`
// (block definitions).  A list may hold spare capacity while a building pass
// is open.
class TJwEntityAdder;
class TJwwArchiveReader;
class TJwwArchiveWriter;

class TJwDocCore {
public:
    std::vector<TEntJwwLayerGroup> EntLgrp;  // 16 layer groups
    std::vector<TEntJwwMojiType> EntMoj;     // 10 text kinds

    std::vector<TEntJwwNo> EntNo;            // draw order of the main list
    std::vector<TEntJwwLine> EntLine;
    std::vector<TEntJwwEnko> EntEnko;
    std::vector<TEntJwwTen> EntTen;
    std::vector<TEntJwwMoji> EntMoji;
    std::vector<TEntJwwSunpo> EntSunpo;
    std::vector<TEntJwwSolid> EntSolid;
    std::vector<TEntJwwBlock> EntBlock;
    std::vector<TEntJwwBlockDef> EntBlockDef;
    std::vector<TEntJwwBlockTree> EntBlockTree;
    int32_t EntBlockNum = 0;                 // definitions reached from an insert

    // Work folder of the bound images; the driver sets it and the two
    // switches once, and emptying the document leaves all three alone.
    std::filesystem::path BindImageFolder;
    std::vector<TBindImageType> BindImage;
    bool BindImageExp = false;
    bool BindImageExr = false;

    int32_t FileOutOpt = 0;                  // writer options 0-63
    // Writes put the file in place only under a free name: whatever is at
    // the name when the file is complete stays, and FileOutNameTaken says so.
    bool FileOutKeepsExisting = false;
    // The last write failed because its name was taken.
    bool FileOutNameTaken = false;
    // The last write failed because its name or path was past the file
    // system's limit.
    bool FileOutNameTooLong = false;
    // The strings the last write or count put in CP932 that lost characters
    // to "?" (0 for UTF-16 strings): what a UTF-16 file would have kept
    // (U+FFFD aside, which no file form brings back).
    std::uint64_t FileOutLostStrings = 0;
    // The strings the last write or count put out, in either form, holding
    // U+FFFD: bytes of the source that its code page has no character for.
    std::uint64_t FileOutReplacedStrings = 0;
    // The strings the last write or count cut to the longest a JWW string
    // of its form holds (0xFFFD bytes, 0xFFFE UTF-16 units).
    std::uint64_t FileOutCutStrings = 0;
    // Texts cut before they came to the document (keys of the caller's),
    // which FileOutCutStrings leaves out.
    const TCutTextKeys* FileOutCutBefore = nullptr;
    // Since the document was last emptied, an add, a new block definition or
    // the block tree found no memory: the document lacks what the caller gave
    // it or what it measures by, and a file written from it would be wrong.
    bool AddRefused = false;
    std::vector<std::u16string> FontNames;
    bool MojiEncode = false;                 // a file read held UTF-16 strings

    std::vector<TGroupAttrField> ga;
    TGroupAttrDimDia dd;
    TGroupAttrDimCrv dc;
    TGroupAttrDimLin dl;

    double myMinWx = 0;
    double myMinWy = 0;
    double myMaxWx = 0;
    double myMaxWy = 0;

    int32_t n1() const { return ListCount(EntNo); }
    int32_t n2() const { return ListCount(EntBlockDef); }
    int32_t EntLineN() const { return ListCount(EntLine); }
    int32_t EntEnkoN() const { return ListCount(EntEnko); }
    int32_t EntTenN() const { return ListCount(EntTen); }
    int32_t EntMojiN() const { return ListCount(EntMoji); }
    int32_t EntSunpoN() const { return ListCount(EntSunpo); }
    int32_t EntSolidN() const { return ListCount(EntSolid); }
    int32_t EntBlockN() const { return ListCount(EntBlock); }
    int32_t EntBlockDefN() const { return ListCount(EntBlockDef); }
    int32_t EntBlockTreeN() const { return ListCount(EntBlockTree); }
    int32_t BindImageN() const { return ListCount(BindImage); }
    int32_t FontNameN() const { return ListCount(FontNames); }
    int32_t gaN() const { return ListCount(ga); }

    // ---- Building ------------------------------------------------------
    //
    // Every add appends one record to its kind's list and one entry to the
    // draw order, so the draw order is the order of the calls.  Attribute
    // arguments come loose and are brought into range silently: cn is stored
    // as is, a layer group or layer outside 0-15 becomes 0, colours and line
    // types that are not valid Jw_cad numbers (a value that does not fit its
    // field included) become the run-wide default pen and line type, the
    // width keeps its low 16 bits, and fl selects sFlg bits by kind.  Angles
    // are taken in degrees and stored in radians, except text angles.  An add
    // fails (false, nothing changed) only for a block definition index that
    // does not exist or when memory runs out.
    //
    // The AddBlk forms put the same record into block definition bdn (its
    // index in EntBlockDef) and leave the main list alone.

    // Reserves room before a pass: 1000 free entries in every main list.  A
    // block definition's list gets 500 (or its own size) more when an add
    // finds it full.  False when memory runs out.
    bool AddEntPre();
    // Ends a pass: trims every list to its count and rebuilds the block tree
    // (also when trimming failed).  False when trimming failed, and at once
    // on a stop signal (StopSignalled), which leaves the document fit only
    // to be thrown away.
    bool AddEntPost();

    // A line from (px1, py1) to (px2, py2).
    bool AddEntLine(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                    int32_t fl, double px1, double py1, double px2, double py2);
    // An arc, circle or elliptic arc: centre, radius pr, flatness ph, start
    // psa, sweep pda and tilt pka in degrees; fl bit 8 makes it whole.
    bool AddEntArc(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                   int32_t fl, double px, double py, double pr, double ph, double psa,
                   double pda, double pka);
    // A point; tp is its marker code (-7..11, else none), pa the marker's
    // angle, pb its scale (below 1e-10 it is 1); fl bit 8 makes it temporary.
    bool AddEntTen(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                   int32_t fl, double px, double py, double pa, double pb);
    // A text between two points; tp is its pen style (1-9, else 1), ms its
    // text kind, which when 1-10 (mod 10000) supplies sizes, spacing and pen.
    bool AddEntMoji(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                    int32_t fl, int32_t ms, double px1, double py1, double px2, double py2,
                    double pw, double ph, double pd, double pa, const std::u16string& pf,
                    const std::u16string& ps);
    // A text placed by its base point: tp (1-9, else 1) is also the base
    // point, 1 lower left ... 9 upper right; fl bit 4 marks vertical text.
    bool AddEntMoji(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                    int32_t fl, int32_t ms, double px, double py, double pw, double ph,
                    double pd, double pa, const std::u16string& pf, const std::u16string& ps);
    // A dimension: its line (px1, py1)-(px2, py2) in the attributes co, tp,
    // wd, fl, its text in co2, tp2, wd2, fl2, ms, between two points.
    bool AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                     int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px3, double py3,
                     double px4, double py4, double pw, double ph, double pd, double pa,
                     const std::u16string& pf, const std::u16string& ps);
    // A dimension whose text is placed by its base point (px, py).
    bool AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                     int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px, double py,
                     double pw, double ph, double pd, double pa, const std::u16string& pf,
                     const std::u16string& ps);
    // An SXF dimension: the plain form plus two extension lines, two end
    // markers at the line's ends and two reference points, each present when
    // its ex is not 0.
    bool AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                     int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px3, double py3,
                     double px4, double py4, double pw, double ph, double pd, double pa,
                     const std::u16string& pf, const std::u16string& ps, int32_t ex3,
                     int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3, double px5, double py5,
                     double px6, double py6, int32_t ex4, int32_t co4, int32_t tp4, int32_t wd4,
                     int32_t fl4, double px7, double py7, double px8, double py8, int32_t ex5,
                     int32_t co5, int32_t tp5, int32_t wd5, int32_t fl5, double pb5, int32_t ex6,
                     int32_t co6, int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7,
                     int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7, double px9, double py9,
                     double pb7, int32_t ex8, int32_t co8, int32_t tp8, int32_t wd8, int32_t fl8,
                     double px10, double py10, double pb8);
    // An SXF dimension whose text is placed by its base point.
    bool AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                     int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px, double py,
                     double pw, double ph, double pd, double pa, const std::u16string& pf,
                     const std::u16string& ps, int32_t ex3, int32_t co3, int32_t tp3,
                     int32_t wd3, int32_t fl3, double px5, double py5, double px6, double py6,
                     int32_t ex4, int32_t co4, int32_t tp4, int32_t wd4, int32_t fl4, double px7,
                     double py7, double px8, double py8, int32_t ex5, int32_t co5, int32_t tp5,
                     int32_t wd5, int32_t fl5, double pb5, int32_t ex6, int32_t co6, int32_t tp6,
                     int32_t wd6, int32_t fl6, double pb6, int32_t ex7, int32_t co7, int32_t tp7,
                     int32_t wd7, int32_t fl7, double px9, double py9, double pb7, int32_t ex8,
                     int32_t co8, int32_t tp8, int32_t wd8, int32_t fl8, double px10,
                     double py10, double pb8);
    // An SXF dimension whose extension lines run from the reference points
    // towards the line's ends, starting d1 from the point and reaching d2
    // past the line.
    bool AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                     int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px, double py,
                     double pw, double ph, double pd, double pa, const std::u16string& pf,
                     const std::u16string& ps, double d1, double d2, int32_t ex3, int32_t co3,
                     int32_t tp3, int32_t wd3, int32_t fl3, int32_t ex4, int32_t co4,
                     int32_t tp4, int32_t wd4, int32_t fl4, int32_t ex5, int32_t co5,
                     int32_t tp5, int32_t wd5, int32_t fl5, double pb5, int32_t ex6, int32_t co6,
                     int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7, int32_t co7,
                     int32_t tp7, int32_t wd7, int32_t fl7, double px9, double py9, double pb7,
                     int32_t ex8, int32_t co8, int32_t tp8, int32_t wd8, int32_t fl8,
                     double px10, double py10, double pb8);
    // A solid of four corners; fc (0-0xFFFFFF, else 0) is its own colour,
    // kept when co is 10.  A tp above 100 is a circular solid's kind.
    bool AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, int32_t fc, double px1, double py1, double px2, double py2,
                     double px3, double py3, double px4, double py4);
    // A solid (p1, p2, p2, p2).
    bool AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, int32_t fc, double px1, double py1, double px2, double py2);
    // A solid (p1, p2, p3, p1).
    bool AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, int32_t fc, double px1, double py1, double px2, double py2,
                     double px3, double py3);
    // A whole circular solid (style 111): centre, radius pr, flatness ph,
    // tilt pka.
    bool AddEntSolidA(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd, int32_t fl,
                      int32_t fc, double px, double py, double pr, double ph, double pka);
    // A sector solid (style 111) from psa over pda degrees.
    bool AddEntSolidA(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd, int32_t fl,
                      int32_t fc, double px, double py, double pr, double ph, double pka,
                      double psa, double pda);
    // A circular solid (style 101) of kind tp 1-3; any other tp makes it whole.
    bool AddEntSolidC(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                      int32_t fl, int32_t fc, double px, double py, double pr, double ph,
                      double pka, double psa, double pda);
    // A ring solid of inner radius pri (style 106 for tp 2, else 105).
    bool AddEntSolidD(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                      int32_t fl, int32_t fc, double px, double py, double pr, double pri,
                      double ph, double pka, double psa, double pda);
    // An insert of definition index bn at (px, py), scales pbx, pby (below
    // 1e-10 in size they are 1; mirrors keep their sign), angle pa degrees.
    // fl bit 16 sets bit 0x40 of its pen style.
    bool AddEntBlock(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, int32_t bn, double px, double py, double pbx, double pby,
                     double pa);

    // Into definition bdn: a line.
    bool AddBlkLine(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                    int32_t wd, int32_t fl, double px1, double py1, double px2, double py2);
    // Into definition bdn: an arc, circle or elliptic arc.
    bool AddBlkArc(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                   int32_t wd, int32_t fl, double px, double py, double pr, double ph,
                   double psa, double pda, double pka);
    // Into definition bdn: a point.
    bool AddBlkTen(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                   int32_t wd, int32_t fl, double px, double py, double pa, double pb);
    // Into definition bdn: a text between two points.
    bool AddBlkMoji(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                    int32_t wd, int32_t fl, int32_t ms, double px1, double py1, double px2,
                    double py2, double pw, double ph, double pd, double pa,
                    const std::u16string& pf, const std::u16string& ps);
    // Into definition bdn: a text placed by its base point.
    bool AddBlkMoji(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                    int32_t wd, int32_t fl, int32_t ms, double px, double py, double pw,
                    double ph, double pd, double pa, const std::u16string& pf,
                    const std::u16string& ps);
    // Into definition bdn: a dimension, text between two points.
    bool AddBlkSunpo(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                     int32_t wd, int32_t fl, double px1, double py1, double px2, double py2,
                     int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px3,
                     double py3, double px4, double py4, double pw, double ph, double pd,
                     double pa, const std::u16string& pf, const std::u16string& ps);
    // Into definition bdn: a dimension, text placed by its base point.
    bool AddBlkSunpo(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                     int32_t wd, int32_t fl, double px1, double py1, double px2, double py2,
                     int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px,
                     double py, double pw, double ph, double pd, double pa,
                     const std::u16string& pf, const std::u16string& ps);
    // Into definition bdn: an SXF dimension, text between two points.
    bool AddBlkSunpo(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                     int32_t wd, int32_t fl, double px1, double py1, double px2, double py2,
                     int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px3,
                     double py3, double px4, double py4, double pw, double ph, double pd,
                     double pa, const std::u16string& pf, const std::u16string& ps, int32_t ex3,
                     int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3, double px5, double py5,
                     double px6, double py6, int32_t ex4, int32_t co4, int32_t tp4, int32_t wd4,
                     int32_t fl4, double px7, double py7, double px8, double py8, int32_t ex5,
                     int32_t co5, int32_t tp5, int32_t wd5, int32_t fl5, double pb5, int32_t ex6,
                     int32_t co6, int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7,
                     int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7, double px9, double py9,
                     double pb7, int32_t ex8, int32_t co8, int32_t tp8, int32_t wd8, int32_t fl8,
                     double px10, double py10, double pb8);
    // Into definition bdn: an SXF dimension, text placed by its base point.
    bool AddBlkSunpo(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                     int32_t wd, int32_t fl, double px1, double py1, double px2, double py2,
                     int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px,
                     double py, double pw, double ph, double pd, double pa,
                     const std::u16string& pf, const std::u16string& ps, int32_t ex3,
                     int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3, double px5, double py5,
                     double px6, double py6, int32_t ex4, int32_t co4, int32_t tp4, int32_t wd4,
                     int32_t fl4, double px7, double py7, double px8, double py8, int32_t ex5,
                     int32_t co5, int32_t tp5, int32_t wd5, int32_t fl5, double pb5, int32_t ex6,
                     int32_t co6, int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7,
                     int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7, double px9, double py9,
                     double pb7, int32_t ex8, int32_t co8, int32_t tp8, int32_t wd8, int32_t fl8,
                     double px10, double py10, double pb8);
    // Into definition bdn: an SXF dimension with extension lines from offsets.
    bool AddBlkSunpo(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                     int32_t wd, int32_t fl, double px1, double py1, double px2, double py2,
                     int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px,
                     double py, double pw, double ph, double pd, double pa,
                     const std::u16string& pf, const std::u16string& ps, double d1, double d2,
                     int32_t ex3, int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3,
                     int32_t ex4, int32_t co4, int32_t tp4, int32_t wd4, int32_t fl4,
                     int32_t ex5, int32_t co5, int32_t tp5, int32_t wd5, int32_t fl5, double pb5,
                     int32_t ex6, int32_t co6, int32_t tp6, int32_t wd6, int32_t fl6, double pb6,
                     int32_t ex7, int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7, double px9,
                     double py9, double pb7, int32_t ex8, int32_t co8, int32_t tp8, int32_t wd8,
                     int32_t fl8, double px10, double py10, double pb8);
    // Into definition bdn: a solid of four corners.
    bool AddBlkSolid(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                     int32_t wd, int32_t fl, int32_t fc, double px1, double py1, double px2,
                     double py2, double px3, double py3, double px4, double py4);
    // Into definition bdn: a solid (p1, p2, p2, p2).
    bool AddBlkSolid(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                     int32_t wd, int32_t fl, int32_t fc, double px1, double py1, double px2,
                     double py2);
    // Into definition bdn: a solid (p1, p2, p3, p1).
    bool AddBlkSolid(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                     int32_t wd, int32_t fl, int32_t fc, double px1, double py1, double px2,
                     double py2, double px3, double py3);
    // Into definition bdn: a whole circular solid.
    bool AddBlkSolidA(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd,
                      int32_t fl, int32_t fc, double px, double py, double pr, double ph,
                      double pka);
    // Into definition bdn: a sector solid.
    bool AddBlkSolidA(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd,
                      int32_t fl, int32_t fc, double px, double py, double pr, double ph,
                      double pka, double psa, double pda);
    // Into definition bdn: a circular solid of kind tp.
    bool AddBlkSolidC(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                      int32_t wd, int32_t fl, int32_t fc, double px, double py, double pr,
                      double ph, double pka, double psa, double pda);
    // Into definition bdn: a ring solid of inner radius pri.
    bool AddBlkSolidD(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                      int32_t wd, int32_t fl, int32_t fc, double px, double py, double pr,
                      double pri, double ph, double pka, double psa, double pda);
    // Into definition bdn: an insert of definition index bn.
    bool AddBlkBlock(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                     int32_t wd, int32_t fl, int32_t bn, double px, double py, double pbx,
                     double pby, double pa);

    // ---- Block definitions ---------------------------------------------
    //
    // Names are compared on their part before a tail beginning "@@SFIG" (in
    // any letter case); the parts are compared exactly.

    // Appends a definition under a name made unique with "~" and a number,
    // tagged "@@SfigorgFlag@@" + bf (bf outside 1-4 becomes 4) unless the
    // name already holds such a tail.  Its number is the largest existing
    // number + 1, the first 0.  False only when memory runs out.
    bool AddBlkDef(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                   int32_t fl, int32_t bf, const std::u16string& ps);
    // Trims the lists of definition bdn to their counts; nothing for a bad bdn.
    void AddBlkDefPost(int32_t bdn);
    // Index of the first definition whose name matches ps, else -1.
    int32_t GetBlkNo(const std::u16string& ps) const;
    // nNumber of definition bdn, else -1.
    int32_t GetBlkNumber(int32_t bdn) const;
    // ps when no definition matches it, else ps with "~n" (smallest free
    // n >= 1) put before its "@@SFIG" tail.
    std::u16string GetBlkName(const std::u16string& ps) const;
    // The three above and AddBlkDef keep the names and numbers of the
    // definitions in a hash index that takes in definitions appended to
    // EntBlockDef by any means, and starts anew when the list gets shorter,
    // is cleared or is read.  Who renames or renumbers a definition already
    // in the list in place calls this before the next of them.
    void ReindexBlockDefs();

    // ---- Block tree ----------------------------------------------------

    // The tree stops taking nested nodes once it holds this many nodes; the
    // inserts of the main list always get their nodes.  Fan-out of nested
    // definitions grows the tree geometrically, and the cap keeps that within
    // memory.  Marking and numbering of the reached definitions do not depend
    // on the cap, so a file written from a capped tree still has every
    // definition its inserts refer to; only the consumers of the node list
    // (extents, drawing) see fewer nested instances.
    static constexpr std::size_t kBlockTreeNodeCap = 1000000;
    // No node lies deeper than this level: the cycle guard walks a node's
    // ancestors, so an unbounded chain of nested definitions would cost the
    // square of its length.  Marking and numbering are not limited by it.
    static constexpr int32_t kBlockTreeMaxLevel = 63;

    // Rebuilds EntBlockTree breadth-first from the inserts of the main list,
    // with composed positions and matrices; marks the definitions an insert
    // reaches (ref_flag), numbers them 0, 1, 2 ... in array order (ref_no)
    // and counts them (EntBlockNum).  A nested insert of a definition that is
    // already on its own ancestor chain gets no node, so a definition that
    // contains itself, directly or through others, cannot make the tree grow
    // without end.
    void MakeBlockTree() { MakeBlockTree(kBlockTreeNodeCap); }
    // The same with another node cap.
    void MakeBlockTree(std::size_t nodeCap);
    // The name of the definition node i of EntBlockTree stands for; empty
    // when it has none.
    const std::u16string& BlockTreeName(std::size_t i) const;

    // ---- Bound images and their work files -----------------------------
    //
    // An entry is packed when its name ends in ".gz" (any case); its twin is
    // the name without that ending, an unpacked entry's twin its name plus
    // ".gz".  Every operation passes over an entry whose name or twin is not
    // a plain name (IsPlainName), touches only files directly inside
    // BindImageFolder (none while it is empty; BindImageCopy also writes into
    // dst), reads no links, reports nothing and goes on with the next entry
    // after any failure.

    // A gzip stream that would unpack or pack to more bytes than this fails:
    // the JWW file gives an image's size in 32 bits.
    static constexpr std::uint64_t kBindImageMaxBytes = 0xFFFFFFFFu;
    // Unpacking is bounded tighter: at most this many bytes per entry, and
    // all entries of one document together at most kBindImageTotalBytes, so
    // that a small file of gzip streams cannot fill the disk.
    static constexpr std::uint64_t kBindImageUnpackMaxBytes = kMaxImageFileBytes;
    static constexpr std::uint64_t kBindImageTotalBytes = kMaxDrawingImageBytes;
    // The most images one file may bind; the reader passes over the rest.
    static constexpr std::uint32_t kBindImageMaxCount = 1000;

    // Empties the list.
    void BindImageInit();
    // Unpacks every packed entry's file into its twin, replacing the twin
    // only when the whole stream was sound and fits both maxBytes and what
    // is left of totalBytes for all entries together.
    void BindImageExplode() { BindImageExplode(kBindImageUnpackMaxBytes); }
    void BindImageExplode(std::uint64_t maxBytes, std::uint64_t totalBytes = kBindImageTotalBytes);
    // Packs every unpacked entry's file into its twin (gzip, level 9) and
    // renames the entry to the twin when that succeeded; the file stays.
    void BindImagePack() { BindImagePack(kBindImageMaxBytes); }
    void BindImagePack(std::uint64_t maxBytes);
    // Copies every entry's unpacked file into dst under the same name.
    void BindImageCopy(const std::filesystem::path& dst);
    // Deletes every entry's file as named.
    void BindImageDeleteFile();
    // Deletes every packed entry's file.
    void BindImageDeleteGzFile();
    // Deletes every entry's unpacked file (a packed entry's twin).
    void BindImageDeleteNonGzFile();

    // ---- Font names and element counts ---------------------------------

    // Index in FontNames of s without up to three leading "@", else -1;
    // names compare exactly.
    int32_t GetFontNamesIndex(const std::u16string& s) const;
    // Rebuilds FontNames: the distinct font names of the texts and the
    // dimension texts, top level first, then each block definition's, each
    // without up to three leading "@".
    void GetFontNames();
    // Count the entities of the main lists (n1 lines, n2 arcs, n3 points,
    // n4 temporary points, n5 texts, n6 dimensions, n7 solids, n8 inserts)
    // and, once per node of the block tree, those of its definition (n1a ...
    // n7a); ns1 ... ns8 count a dimension's text, line, extension lines, end
    // markers and reference points (the last six only in SXF mode).  By
    // layer group lay1 and layer lay2 (-1 any), pen colour co1, or type ty1.
    // Counts beyond the range of the counters stop at its top.
    void GetElementNum(int32_t lay1, int32_t lay2, int32_t& n1, int32_t& n2, int32_t& n3,
                       int32_t& n4, int32_t& n5, int32_t& n6, int32_t& n7, int32_t& n8,
                       int32_t& n1a, int32_t& n2a, int32_t& n3a, int32_t& n4a, int32_t& n5a,
                       int32_t& n6a, int32_t& n7a) const;
    void GetElementCNum(int32_t co1, int32_t& n1, int32_t& n2, int32_t& n3, int32_t& n4,
                        int32_t& n5, int32_t& n6, int32_t& n7, int32_t& n8, int32_t& n1a,
                        int32_t& n2a, int32_t& n3a, int32_t& n4a, int32_t& n5a, int32_t& n6a,
                        int32_t& n7a, int32_t& ns1, int32_t& ns2, int32_t& ns3, int32_t& ns4,
                        int32_t& ns5, int32_t& ns6, int32_t& ns7, int32_t& ns8, int32_t& ns1a,
                        int32_t& ns2a, int32_t& ns3a, int32_t& ns4a, int32_t& ns5a,
                        int32_t& ns6a, int32_t& ns7a, int32_t& ns8a) const;
    void GetElementTNum(int32_t ty1, int32_t& n1, int32_t& n2, int32_t& n3, int32_t& n4,
                        int32_t& n5, int32_t& n6, int32_t& n7, int32_t& n8, int32_t& n1a,
                        int32_t& n2a, int32_t& n3a, int32_t& n4a, int32_t& n5a, int32_t& n6a,
                        int32_t& n7a, int32_t& ns1, int32_t& ns2, int32_t& ns3, int32_t& ns4,
                        int32_t& ns5, int32_t& ns6, int32_t& ns7, int32_t& ns8, int32_t& ns1a,
                        int32_t& ns2a, int32_t& ns3a, int32_t& ns4a, int32_t& ns5a,
                        int32_t& ns6a, int32_t& ns7a, int32_t& ns8a) const;

    // ---- Moving and scaling ----------------------------------------------

    // Moves every entity of the main lists by (dx, dy), the block tree's
    // nodes with their inserts.
    void MoveEntALL(double dx, double dy);
    // Scales every entity of the main lists about (cx, cy) by sc, the block
    // tree's nodes with their inserts.
    void ScaleEntALL(double cx, double cy, double sc);

    // ---- Writer options and block numbers -------------------------------

    // FileOutOpt := n when 0 <= n <= 63, else 0.  0x20: strings in UTF-16
    // (else CP932); 0x10, 0x08, 0x01: rewritings of text strings as they
    // are written.
    void SetFileOutOption(int32_t n);
    // The number under which block number n is written, by the definitions'
    // marks: the ref_no of the first definition numbered n when it is
    // referenced, else n; 0 when no definition is numbered n.
    uint32_t ChangeBlockNo(uint32_t n) const;

protected:
    // The one writing sequence of both documents: headerOut puts the
    // document's own header, then the entity list and block definitions
    // follow for file version Ver (docVer the document's own version), then
    // tailOut, when given, adds what the document's file carries after them
    // (false when it failed).  Written beside FName under a temporary name
    // and renamed over it only when every byte is there: false leaves no file
    // behind and whatever FName held before.  With FileOutKeepsExisting a
    // file at FName is never replaced, the answer is then false and
    // FileOutNameTaken set.
    bool WriteArchiveFile(const std::filesystem::path& FName, int32_t Ver, int32_t docVer,
                          const std::function<void(TJwwArchiveWriter&)>& headerOut,
                          const std::function<bool(TJwwArchiveWriter&)>& tailOut = {});
    // The bytes WriteArchiveFile would write with the same arguments,
    // counted without writing; empty when it would fail.
    std::optional<std::uint64_t> ArchiveBytes(int32_t Ver, int32_t docVer,
                                              const std::function<void(TJwwArchiveWriter&)>& headerOut,
                                              const std::function<bool(TJwwArchiveWriter&)>& tailOut = {});
    // The one reading sequence of both documents.  headerIn reads the
    // document's own header and gives the file's version; a header that
    // fails ends the read (false).  Unless headerOnly, the entity list and
    // block definitions follow (a preview of at most previewMax objects when
    // previewMax >= 0); a whole read (previewMax < 0) calls onWholeFile after
    // the header and tailIn, when given, after the lists.  Any failure past
    // the header ends the walk with what was read kept, and the block tree is
    // built either way.  MojiEncode follows what was met.  True when the walk
    // reached its end.
    struct TArchiveReadSteps {
        std::function<int32_t(TJwwArchiveReader&)> headerIn;
        std::function<void()> onWholeFile;
        std::function<void(TJwwArchiveReader&, int32_t ver)> tailIn;
    };
    bool ReadArchiveFile(const std::filesystem::path& FName, bool headerOnly, int32_t previewMax,
                         const TArchiveReadSteps& steps);

    // Empties everything both documents empty alike: option word, layer
    // groups, text kinds, draw order, entity lists, block definitions (with
    // their own lists), tree, bound images, font list and export groups.
    // The bound-image folder and switches, the export work records and the
    // extents keep their values.
    void ClearCore();

private:
    bool IsBlockDefIndex(int32_t bdn) const;
    TJwEntityAdder TopAdder();
    TJwEntityAdder BlockAdder(int32_t bdn);

    // Names and numbers of EntBlockDef by hash, so that creating and
    // looking up definitions does not scan the list per call.
    mutable TBlockDefIndex blkIndex_;
};

// Drops a list's elements and its storage.
template <class T>
void ReleaseList(std::vector<T>& v) {
    std::vector<T>().swap(v);
}
