#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/SharedRecords.h"
#include "dxfread/DxfHandle.h"
#include "dxfread/DxfHeaderRecord.h"

namespace LoadUnit {

// Entries of the nine symbol tables. Handles are -1 when the file gives none.

struct TDXFTableAppidField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    std::u16string nam;
    int flag = 0;
};

struct TDXFTableBlockRecField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    TDxfHandle lhnd = -1;  // the LAYOUT object of this block record
    std::u16string nam;
    int c70 = 0;   // insertion units
    int c280 = 0;  // explodability
    int c281 = 0;  // scalability
};

struct TDXFTableDimStyleField {
    TDxfHandle hnd = -1;  // group 105: a dimension style's own handle is not group 5
    TDxfHandle shnd = -1;
    std::u16string nam;
    int flag = 0;
    // Every other pair of the entry in file order (the dimension variables);
    // its size is the entry count.
    std::vector<TDXFHeaderInfoField> param;
};

struct TDXFTableLayerField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    TDxfHandle phnd = -1;                      // plot style
    std::u16string nam;                 // upper-cased, blanks kept
    std::u16string ltn = u"CONTINUOUS";
    int flag = 0;
    int col = 7;                        // negative: the layer is off
    int prn = 0;
    int wid = 0;
    int rct = 0;                        // entities read so far that name this layer
    bool fcolf = false;
    std::uint32_t fcol = 0;
};

// One dash element. Elements that the announced count reserves but no group
// 49 reaches stay all zero; a group 49 gives its element the defaults.
struct TDXFTableLtypePatField {
    double l = 0;   // negative = gap, 0 = dot
    int tp = 0;
    TDxfHandle sh = 0;  // text style of an embedded text or shape
    double sc = 0;
    double an = 0;
    T2DPoint org;
    std::u16string ps;
};

struct TDXFTableLtypeField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    std::u16string nam;  // case kept
    std::u16string ex;
    int flag = 0;
    double pit = 0;
    // Sized by group 73 (its size is the element count).
    std::vector<TDXFTableLtypePatField> param;
};

struct TDXFTableStyleField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    std::u16string nam;
    std::u16string fo1;  // primary font file
    std::u16string fo2;  // big-font file
    int flag = 0;
    int flam = 0;
    double mh = 0;       // 0 = height not fixed
    double mwa = 1.0;
    double msl = 0;
    double mhl = 0;
};

struct TDXFTableUcsField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    std::u16string nam;
    int flag = 0;
    int tp = 0;
    T3DPoint org;
    T3DPoint xax;
    T3DPoint yax;
    T3DPoint tpo;
    double h = 0;
};

struct TDXFTableViewField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    TDxfHandle uhnd1 = -1;
    TDxfHandle uhnd2 = -1;
    std::u16string nam;
    int flag = 0;
    int flav = 0;
    int flal = 0;
    int flau = 0;
    int flat = 0;
    double dh = 0;
    double dw = 0;
    T2DPoint dp;
    T3DPoint td;
    T3DPoint tp;
    T3DPoint uo;
    T3DPoint ux;
    T3DPoint uy;
    double ll = 0;
    double d1 = 0;
    double d2 = 0;
    double an = 0;
    double uh = 0;
};

struct TDXFTableVportField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    TDxfHandle uhnd1 = -1;
    TDxfHandle uhnd2 = -1;
    std::u16string nam;
    int flag = 0;
    int flav = 0;
    int flal = 0;
    int flau = 0;
    int flat = 0;
    T2DPoint v1;
    T2DPoint v2;
    T2DPoint dp;
    T2DPoint sp;
    T2DPoint sd;
    T2DPoint gd;
    T3DPoint td;
    T3DPoint tp;
    T3DPoint uo;
    T3DPoint ux;
    T3DPoint uy;
    double dh = 0;
    double va = 0;
    double ll = 0;
    double d1 = 0;
    double d2 = 0;
    double sa = 0;
    double an = 0;
    double uh = 0;
    int cs = 0;
    int hz = 0;
    int ui = 0;
    int so = 0;
    int go = 0;
    int st = 0;
    int sz = 0;
};

// The nine tables: the handle and owner handle of each TABLE header (0 until
// the table is met, -1 once it is met without them) and its entries.
struct TDXFTableInfoField {
    TDxfHandle Appid_hnd = 0;
    TDxfHandle Appid_shnd = 0;
    std::vector<TDXFTableAppidField> Appid;
    TDxfHandle BlockRec_hnd = 0;
    TDxfHandle BlockRec_shnd = 0;
    std::vector<TDXFTableBlockRecField> BlockRec;
    TDxfHandle DimStyle_hnd = 0;
    TDxfHandle DimStyle_shnd = 0;
    std::vector<TDXFTableDimStyleField> DimStyle;
    TDxfHandle Layer_hnd = 0;
    TDxfHandle Layer_shnd = 0;
    std::vector<TDXFTableLayerField> Layer;
    TDxfHandle Ltype_hnd = 0;
    TDxfHandle Ltype_shnd = 0;
    std::vector<TDXFTableLtypeField> Ltype;
    TDxfHandle Style_hnd = 0;
    TDxfHandle Style_shnd = 0;
    std::vector<TDXFTableStyleField> Style;
    TDxfHandle Ucs_hnd = 0;
    TDxfHandle Ucs_shnd = 0;
    std::vector<TDXFTableUcsField> Ucs;
    TDxfHandle View_hnd = 0;
    TDxfHandle View_shnd = 0;
    std::vector<TDXFTableViewField> View;
    TDxfHandle Vport_hnd = 0;
    TDxfHandle Vport_shnd = 0;
    std::vector<TDXFTableVportField> Vport;
};

}  // namespace LoadUnit
