// The records of the DXF output model: tables, entities in drawing order,
// viewports, image files, layer groups, the text-code expansion data and the
// work records of frame detection and polyline joining.
//
// Every count is the size of the vector it counts (`vn()` is `v.size()`), so
// a count can never disagree with its list. A positive colour, line-type
// number or lineweight is the value itself, 0 the layer's and -1 the block's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace SaveUnit {

template <class T>
inline int ListCount(const std::vector<T>& v) {
    return static_cast<int>(v.size());
}

// Kinds of the drawing order.
enum : int {
    kEntLine = 1,
    kEntCircle = 2,
    kEntArc = 3,
    kEntEllipse = 4,
    kEntTen = 5,
    kEntSolid3 = 6,
    kEntSolid4 = 7,
    kEntMoji = 8,
    kEntImage = 9,
    kEntPLine = 10,
    kEntDim = 11,
    kEntVPort = 98,
    kEntBlock = 99,
};

struct TDXF_EntNo {
    int tp = 0;  // kind
    int no = 0;  // 0-based index into that kind's list
};

// ---- Tables ----

struct TDXF_Ltype {
    std::u16string nam;
    std::u16string exp;
    std::vector<double> pt;  // dash lengths: positive dash, negative gap, 0 dot
    double pl = 0;           // sum of the absolute dash lengths
    int n() const { return ListCount(pt); }
};

struct TDXF_Layer {
    std::u16string nam;
    int col = 0;
    int ltp = 0;  // 1-based in ltps
    int wid = 0;
    bool dsp = false;
    bool prn = false;
};

struct TDXF_Style {
    std::u16string nam;
    bool fla = false;  // vertical
    double mh = 0;     // fixed height
    double mw = 0;     // width factor
    double ang = 0;    // oblique angle
    double mhl = 0;    // last height used
    std::u16string fo1;
    std::u16string fo2;
};

// ---- Entities ----

struct TDXF_Line {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TDXF_Circle {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    double x = 0, y = 0, r = 0;
};

struct TDXF_Arc {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    double x = 0, y = 0, r = 0;
    double sa = 0;  // start angle in [0, 360)
    double da = 0;  // sweep
};

struct TDXF_Ellipse {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    double x = 0, y = 0, r = 0;
    double he = 0;  // other axis / r
    double sa = 0;
    double da = 0;  // 0 for a whole ellipse
    double ka = 0;  // tilt of the axis
};

struct TDXF_Ten {
    int spc = 0, lay = 0, col = 0, wid = 0;
    int cod = 0;  // symbol code
    double x = 0, y = 0, a = 0, ba = 0;
};

struct TDXF_Solid3 {
    int spc = 0, lay = 0, col = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct TDXF_Solid4 {
    int spc = 0, lay = 0, col = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

struct TDXF_Moji {
    int spc = 0, lay = 0, col = 0;
    int typ = 0;  // text-style index, 0-based in msts
    int bas = 0;  // the caller's code, stored unchanged
    bool tate = false;
    bool syat = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double w = 0, h = 0, d = 0, a = 0;
    std::u16string fo;
    std::u16string st;
};

struct TDXF_Image {
    int spc = 0, lay = 0;
    double x = 0, y = 0, ix = 0, iy = 0, sx = 0, sy = 0, a = 0;
    std::u16string fna;
    int hnd = 0;
};

struct TDXF_PLinePoint {
    double x = 0, y = 0;
    double a = 0;  // included angle in radians of the segment to the next vertex
};

struct TDXF_PLine {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    double wd1 = 0, wd2 = 0;
    bool clf = false;
    std::vector<TDXF_PLinePoint> v;
    int vn() const { return ListCount(v); }
};

struct TDXF_ViewPort {
    int spc = 0;
    int id = 0;  // 1-based number in deVport
    double cx = 0, cy = 0, w = 0, h = 0;
    double vx = 0, vy = 0, vh = 0;
    double sc = 0;
    double dx = 0, dy = 0;
    bool mf = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TDXF_Dimension {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    int bln = -1;  // block definition with the graphics
    int stp = 0;
    int bas = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool fl3 = false;
    double x3 = 0, y3 = 0;
    bool fl4 = false;
    double x4 = 0, y4 = 0;
    bool fl5 = false;
    double x5 = 0, y5 = 0;
    bool fl6 = false;
    double x6 = 0, y6 = 0;
    double hlen = 0, ang = 0, hang = 0, sang = 0;
    std::u16string sst;
    std::u16string str;
};

struct TDXF_Block {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    int bln = 0;
    double x = 0, y = 0, a = 0, bx = 0, by = 0;
};

struct TDXF_BlockDef {
    std::u16string nam;
    int IDno = -1;
    std::vector<TDXF_EntNo> dmNo;
    std::vector<TDXF_Line> dmLine;
    std::vector<TDXF_Circle> dmCirc;
    std::vector<TDXF_Arc> dmArc;
    std::vector<TDXF_Ellipse> dmElli;
    std::vector<TDXF_Ten> dmTen;
    std::vector<TDXF_Solid3> dmSld3;
    std::vector<TDXF_Solid4> dmSld4;
    std::vector<TDXF_Moji> dmMoji;
    std::vector<TDXF_Image> dmImag;
    std::vector<TDXF_PLine> dmPLin;
    std::vector<TDXF_Dimension> dmDim;
    std::vector<TDXF_Block> dmBlock;

    int dmNoN() const { return ListCount(dmNo); }
    int dmLineN() const { return ListCount(dmLine); }
    int dmCircN() const { return ListCount(dmCirc); }
    int dmArcN() const { return ListCount(dmArc); }
    int dmElliN() const { return ListCount(dmElli); }
    int dmTenN() const { return ListCount(dmTen); }
    int dmSld3N() const { return ListCount(dmSld3); }
    int dmSld4N() const { return ListCount(dmSld4); }
    int dmMojiN() const { return ListCount(dmMoji); }
    int dmImagN() const { return ListCount(dmImag); }
    int dmPLinN() const { return ListCount(dmPLin); }
    int dmDimN() const { return ListCount(dmDim); }
    int dmBlockN() const { return ListCount(dmBlock); }
};

struct TDXF_FileNameList {
    std::u16string src;  // the image file as the document names it
    std::u16string dst;  // its copy beside the DXF
    double ix = 0, iy = 0, sx = 0, sy = 0;
    int hnd = 0;  // IMAGEDEF handle, given by the file writer
};

struct TDXF_LGroup {
    int n = 0;  // viewport number, 0 = none
    double sc = 0;
    double dx = 0, dy = 0;
};

// ---- Text-code expansion ----

struct TDXF_Moji_Exp_Info {
    bool flag1 = false;  // expand Jw_cad text variables
    bool flag2 = false;  // expand "^" control codes
    std::u16string filename;
    double filedate = 0;  // TDateTime
    std::u16string memo1;
    std::u16string memo2;
    std::array<double, 16> scale{};
    double prtscale = 0;
    double nowdate = 0;
    int drawtime = 0;
    std::array<int, 9> col{};
    std::vector<TDXF_Line> eLine;
    std::vector<TDXF_Moji> eMoji;
    int eLineN() const { return ListCount(eLine); }
    int eMojiN() const { return ListCount(eMoji); }
};

// ---- Work records of frame detection and polyline joining ----

struct TJwZumenWakuWork {
    int no = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TDXF_PolyWorkEntity {
    int eno = 0;
    int etp = 0;  // 1 line, 2 arc, 0 once joined
    int lay = 0, col = 0, ltp = 0, wid = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double da = 0;  // signed sweep in radians
};

struct TDXF_PolyWorkMain {
    int no = 0;  // curve group
    std::vector<TDXF_PolyWorkEntity> e;
    int en() const { return ListCount(e); }
};

struct TDXF_PolyWorkSub {
    int lay = 0, col = 0, ltp = 0, wid = 0;
    bool clf = false;
    std::vector<TDXF_PLinePoint> v;
    int n() const { return ListCount(v); }
};

}  // namespace SaveUnit
