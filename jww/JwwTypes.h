#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The records a Jw_cad drawing is built from in memory.
//
// They are plain value types.  The JWW file lays its values out field by
// field in its own order; the writer and the reader produce and consume that
// layout explicitly, so nothing here depends on packing or on the compiler's
// layout of a struct.  Fields keep the widths the file gives them (Cardinal =
// uint32_t, Word = uint16_t, Byte = uint8_t, Integer = int32_t).
//
// Units: coordinates, radii and lengths are drawing units; text sizes and
// spacing are paper millimetres; the angles of arcs, points, solids and block
// inserts are radians, the text angle is degrees.

// A signed element count of one of the documents' lists.  The lists are far
// below 2^31 entries in any drawing the file format can carry.
template <class T>
inline int32_t ListCount(const std::vector<T>& v) {
    return static_cast<int32_t>(v.size());
}

// Entity kinds of the draw-order lists.
enum : int32_t {
    kJwwLine = 1,
    kJwwEnko = 2,
    kJwwTen = 3,
    kJwwMoji = 4,
    kJwwSunpo = 5,
    kJwwSolid = 6,
    kJwwBlock = 7,
};

// One entry of a draw order (a document's `EntNo`, a block definition's
// `mNo`): the kind (1-7; any other value is ignored by every consumer) and the
// index into that kind's list of the same owner.
struct TEntJwwNo {
    int32_t EntType = 0;
    int32_t EntNo = 0;
};

// The attribute block every entity starts with.  In the file (version 351 on)
// it is 15 bytes: lGroup, nPenStyle, nPenColor, nPenWidth, nLayer, nGLayer,
// sFlg, little endian, without gaps; below 351 nPenWidth is absent.
struct TEntJwwAttr {
    uint32_t lGroup = 0;     // entities sharing a non-zero number belong together
    uint8_t nPenStyle = 0;   // line type; point style 1/100; text pen style; solid kind
    uint16_t nPenColor = 0;  // 1-9 pens, 10 solid with own colour, 101-356 SXF colours
    uint16_t nPenWidth = 0;
    uint16_t nLayer = 0;     // 0-15 within the layer group
    uint16_t nGLayer = 0;    // layer group 0-15
    uint16_t sFlg = 0;       // flag bits, stored and written unchanged
};

struct TEntJwwLine {
    TEntJwwAttr att;
    double start_x = 0;
    double start_y = 0;
    double end_x = 0;
    double end_y = 0;
};

// Arc, circle or elliptic arc.
struct TEntJwwEnko {
    TEntJwwAttr att;
    double start_x = 0;          // centre
    double start_y = 0;
    double dHankei = 0;          // radius (of the major axis for an ellipse)
    double radKaishiKaku = 0;    // start angle
    double radEnkoKaku = 0;      // sweep (2 pi for a whole circle)
    double radKatamukiKaku = 0;  // tilt of the axis
    double dHenpeiRitsu = 0;     // minor / major axis (1 for a circle)
    uint32_t bZenEnFlg = 0;      // 1 = whole circle or ellipse
};

// Point.  The file carries nCode, radKaitenKaku and dBairitsu only when
// att.nPenStyle is 100.
struct TEntJwwTen {
    TEntJwwAttr att;
    double start_x = 0;
    double start_y = 0;
    uint32_t bKariten = 0;       // 1 = temporary point
    uint32_t nCode = 0;          // marker code -7..11 as its 32-bit two's complement
    double radKaitenKaku = 0;    // marker rotation
    double dBairitsu = 0;        // marker scale
};

// Single-line text.
struct TEntJwwMoji {
    TEntJwwAttr att;
    double start_x = 0;          // start of the text line (its lower-left corner)
    double start_y = 0;
    double end_x = 0;            // end of the text line (its lower-right corner)
    double end_y = 0;
    uint32_t nMojiShu = 0;       // text kind in mod 10000; the part above is kept
    double dSizeX = 0;           // character width, paper mm
    double dSizeY = 0;           // character height, paper mm
    double dKankaku = 0;         // spacing, paper mm
    double degKakudo = 0;        // degrees
    std::u16string strFontName;
    std::u16string str;          // "^@BM..." is an image reference
};

// Dimension: its line, its value text and, when bSxfMode is non-zero, the SXF
// parts (two extension lines, two end markers, two reference points).  Each
// part carries its own attribute block.
struct TEntJwwSunpo {
    TEntJwwAttr att;
    TEntJwwLine Sen;
    TEntJwwMoji Moji;
    uint16_t bSxfMode = 0;
    TEntJwwLine Ho1;
    TEntJwwLine Ho2;
    TEntJwwTen Te1;
    TEntJwwTen Te2;
    TEntJwwTen Kt1;
    TEntJwwTen Kt2;
};

// Filled quadrilateral, or - with att.nPenStyle above 100 (101, 105, 106,
// 111) - a circular solid whose eight values are centre x, y, radius,
// flatness, tilt, start, sweep (radians) and a kind value.  Color is the
// solid's own r + g*256 + b*65536, used and written only when att.nPenColor
// is 10.
struct TEntJwwSolid {
    TEntJwwAttr att;
    double start_x = 0;
    double start_y = 0;
    double end_x = 0;
    double end_y = 0;
    double DPoint2_x = 0;
    double DPoint2_y = 0;
    double DPoint3_x = 0;
    double DPoint3_y = 0;
    uint32_t Color = 0;
};

// Block insert.  nNumber is matched against the definitions' nNumber.
struct TEntJwwBlock {
    TEntJwwAttr att;
    double DPKijunTen_x = 0;     // insertion point
    double DPKijunTen_y = 0;
    double dBairitsuX = 0;
    double dBairitsuY = 0;
    double radKaitenKaku = 0;
    uint32_t nNumber = 0;
};

// Block definition with its own draw order and entity lists.  The counts
// `N`, `mLineN` ... `mBlockN` are the sizes of the lists they count.
struct TEntJwwBlockDef {
    TEntJwwAttr att;
    uint32_t nNumber = 0;        // unique in the document
    uint32_t bRefferd = 0;       // stored unchanged
    uint32_t dtime = 0;          // stored unchanged
    std::u16string strName;
    std::vector<TEntJwwNo> mNo;
    std::vector<TEntJwwLine> mLine;
    std::vector<TEntJwwEnko> mEnko;
    std::vector<TEntJwwTen> mTen;
    std::vector<TEntJwwMoji> mMoji;
    std::vector<TEntJwwSunpo> mSunpo;
    std::vector<TEntJwwSolid> mSolid;
    std::vector<TEntJwwBlock> mBlock;
    bool ref_flag = false;       // some insert reaches this definition (block tree)
    int32_t ref_no = -1;         // its number among the reached definitions, -1 when none

    int32_t N() const { return ListCount(mNo); }
    int32_t mLineN() const { return ListCount(mLine); }
    int32_t mEnkoN() const { return ListCount(mEnko); }
    int32_t mTenN() const { return ListCount(mTen); }
    int32_t mMojiN() const { return ListCount(mMoji); }
    int32_t mSunpoN() const { return ListCount(mSunpo); }
    int32_t mSolidN() const { return ListCount(mSolid); }
    int32_t mBlockN() const { return ListCount(mBlock); }
};

// One placed instance in the flattened tree of block inserts.  A point (u, v)
// of the definition lies at (x + r1*u + r2*v, y + r3*u + r4*v).  The node's
// name is its definition's, read through defno (TJwDocCore::BlockTreeName):
// a copy per node would cost the name's length for every node.
struct TEntJwwBlockTree {
    TEntJwwAttr att;             // the insert's (level 0) or the containing definition's
    int32_t level = 0;
    int32_t parent = -1;
    uint32_t no = 0;             // block number the insert refers to
    int32_t defno = -1;          // index of the definition with that number
    double x = 0;
    double y = 0;
    double r1 = 0;
    double r2 = 0;
    double r3 = 0;
    double r4 = 0;
};

struct TEntJwwLayerGroup {
    int32_t anGLay = 0;          // state
    int32_t anWriteLay = 0;      // current layer of the group
    double adScale = 0;          // 1 = full size
    int32_t anGLayProtect = 0;
    std::u16string aStrGLayName;
};

// Index group * 16 + layer.
struct TEntJwwLayer {
    int32_t aanLay = 0;          // state
    int32_t aanLayProtect = 0;
    std::u16string aStrLayName;
};

// Colours are r + g*256 + b*65536.
struct TEntJwwColorNo {
    int32_t aPenColor = 0;
    int32_t anPenWidth = 0;
    int32_t aPrtPenColor = 0;
    int32_t anPrtPenWidth = 0;
    double adPrtTenHankei = 0;
};

struct TEntJwwLineTypeNo {
    int32_t alLType = 0;         // 32-bit dash pattern, one bit per dot
    int32_t anTokushuSenUintDot = 0;
    int32_t anTokushuSenPich = 0;
    int32_t anPrtTokushuSenPich = 0;
};

struct TEntJwwRandomLineNo {
    int32_t alLType = 0;
    int32_t anRandSenWide = 0;
    int32_t anTokushuSenPich = 0;
    int32_t anPrtRandSenWide = 0;
    int32_t anPrtTokushuSenPich = 0;
};

// SXF colour i is pen colour number 100 + i in the attributes.
struct TEntJwwColorExNo {
    int32_t aPenColor = 0;
    int32_t anPenWidth = 0;
    std::u16string astrUDColorName;
    int32_t aPrtPenColor = 0;
    int32_t anPrtPenWidth = 0;
    double adPrtTenHankei = 0;
};

struct TEntJwwLineTypeExNo {
    int32_t alLType = 0;
    int32_t anTokushuSenUintDot = 0;
    int32_t anTokushuSenPich = 0;
    int32_t anPrtTokushuSenPich = 0;
    std::u16string astrUDLTypeName;
    int32_t anUDLTypeSegment = 0;
    // Segment lengths 1-10 (dash and gap alternately) at positions 0-9.
    std::array<double, 10> aadUDLTypePitch{};
};

// Text kind 1-10 at position 0-9; sizes in paper mm.
struct TEntJwwMojiType {
    double adMojiX = 0;
    double adMojiY = 0;
    double adMojiD = 0;
    int32_t anMojiCol = 0;
};

// An image bound into the drawing.
struct TBindImageType {
    std::u16string Fname;        // inside the document's work folder, maybe ".gz"
    int32_t Fsize = 0;
    bool exf = false;            // writer's working flag
};

// Records of the DXF export's recognition of dimensions drawn as groups of
// plain entities.  Beyond the member indices the values belong to the export.
struct TGroupAttrField {
    int32_t no = 0;              // the shared lGroup
    int32_t bn = 0;              // definition holding the members, -1 main list
    int32_t lg = 0;
    int32_t dn = 0;              // -1 until recognised
    int32_t nm = 0;
    std::vector<int32_t> id;     // the members' draw-order indices
};

struct TGroupAttrDimDia {
    int32_t idl = 0, ide1 = 0, ide2 = 0, ida1 = 0, ida2 = 0, ida3 = 0, ida4 = 0, idm = 0;
    TEntJwwMoji mj;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0, ar = 0, ar2 = 0;
    int32_t ar1c = 0, ar1d = 0, ar2c = 0, ar2d = 0;
};

struct TGroupAttrDimCrv {
    int32_t idc = 0, ide1 = 0, ide2 = 0, idh1 = 0, idh2 = 0, ida1 = 0, ida2 = 0, ida3 = 0,
            ida4 = 0, idm = 0;
    TEntJwwMoji mj;
    double x = 0, y = 0, r = 0, sa = 0, ea = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, ae1 = 0,
           ae2 = 0, h1x1 = 0, h1y1 = 0, h1x2 = 0, h1y2 = 0, h2x1 = 0, h2y1 = 0, h2x2 = 0,
           h2y2 = 0, ar = 0, ar2 = 0;
    int32_t ar1c = 0, ar1d = 0, ar2c = 0, ar2d = 0;
};

struct TGroupAttrDimLin {
    int32_t idl = 0, ide1 = 0, ide2 = 0, idh1 = 0, idh2 = 0, ida1 = 0, ida2 = 0, ida3 = 0,
            ida4 = 0, idm = 0;
    TEntJwwMoji mj;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0, h1x1 = 0,
           h1y1 = 0, h1x2 = 0, h1y2 = 0, h2x1 = 0, h2y1 = 0, h2x2 = 0, h2y2 = 0, ar = 0,
           ar2 = 0;
    int32_t ar1c = 0, ar1d = 0, ar2c = 0, ar2d = 0;
};
