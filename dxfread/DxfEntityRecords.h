#pragma once

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "common/SharedRecords.h"
#include "dxfread/DxfHandle.h"
#include "dxfread/DxfHeaderRecord.h"
#include "dxfread/DxfName.h"

namespace LoadUnit {

// Entity records as the reader stores them: values as the file gives them,
// defaults as an entity without the group gets them. Where a list's length
// is its count, the vector's size is that count: the count the file
// announces, or in a file whose counts claim more entries than it holds,
// the entries that the file's pairs could fill and those that arrived.

struct TDXFEntAttributeField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;   // 330 inside an "{ACAD_REACTORS" group
    TDxfHandle hhnd = -1;   // 360
    TDxfHandle bhnd = -1;   // 330 outside a reactor group: the owning block record
    TDXFName laynam;
    TDXFName ltpnam = TDXFName::ByLayer();
    int mdl = 0;     // 1 = paper space
    int col = 256;   // 256 by layer, 0 by block
    int wid = -1;    // -1 by layer, -2 by block, -3 default
    int vis = 0;
    double ltsc = 1.0;
    double thk = 0;
    T3DPoint pdir{0, 0, 1};
    std::uint32_t fcol = 0;
    bool fcolf = false;
    bool f102 = false;
    // A value where a number belongs that is none, or not finite (the bits
    // of kNoNumber and kNotFinite): the entity is left out when its store has
    // been read.
    std::uint8_t notNumber = 0;
};

// One draw-order entry: the kind code (its bitwise complement once the
// entity was moved to the paper-space block) and the index in that kind's array.
struct TDXFEntTypeField {
    int et = 0;
    int en = 0;
};

struct TDXFEntLineField {
    TDXFEntAttributeField at;
    T3DPoint p1;
    T3DPoint p2;
};

struct TDXFEntPointField {
    TDXFEntAttributeField at;
    T3DPoint pt;
    double xa = 0;
};

struct TDXFEntCircleField {
    TDXFEntAttributeField at;
    T3DPoint pt;
    double ra = 10.0;
};

struct TDXFEntArcField {
    TDXFEntAttributeField at;
    T3DPoint pt;
    double ra = 10.0;
    double sa = 0;
    double ea = 180.0;
};

struct TDXFEntEllipseField {
    TDXFEntAttributeField at;
    T3DPoint pt;
    T3DPoint pa{0, 10, 0};
    double he = 1.0;
    double sa = 0;
    double ea = 2 * std::numbers::pi;
};

// XLINE and RAY.
struct TDXFEntXLineField {
    TDXFEntAttributeField at;
    T3DPoint pt;
    T3DPoint pd;
};

// TRACE and SOLID.
struct TDXFEntTraceField {
    TDXFEntAttributeField at;
    T3DPoint p1;
    T3DPoint p2;
    T3DPoint p3;
    T3DPoint p4;
};

struct TDXFEnt3DFaceField {
    TDXFEntAttributeField at;
    int ff = 0;
    T3DPoint p1;
    T3DPoint p2;
    T3DPoint p3;
    T3DPoint p4;
};

// 3DSOLID, BODY and REGION: the decoded data lines.
struct TDXFEnt3DSolidField {
    TDXFEntAttributeField at;
    int ver = 0;
    std::vector<std::u16string> st;
};

struct TDXFEntTextField {
    TDXFEntAttributeField at;
    T3DPoint p1;
    T3DPoint p2;
    double mh = 1.0;
    double ma = 0;
    double xs = 1.0;
    double sa = 0;
    std::u16string ms;
    std::u16string st = u"STANDARD";
    int f1 = 0;
    int f2 = 0;
    int f3 = 0;
};

struct TDXFEntMultiTextField {
    TDXFEntAttributeField at;
    T3DPoint pt;
    T3DPoint pd;
    double mh = 1.0;
    double mw = 0;
    double zw = 0;
    double zh = 0;
    double ma = 0;
    double yd = 1.0;
    std::u16string ms;
    std::u16string st = u"STANDARD";
    int f1 = 1;
    int f2 = 1;
    int f3 = 1;
};

// ATTDEF and ATTRIB.
struct TDXFEntAttTextField {
    TDXFEntAttributeField at;
    T3DPoint p1;
    T3DPoint p2;
    double mh = 1.0;
    double ma = 0;
    double xs = 1.0;
    double sa = 0;
    std::u16string ms;
    std::u16string st = u"STANDARD";
    int f1 = 0;
    int f2 = 0;
    int f3 = 0;  // group 74 here
    std::u16string ps;
    std::u16string ts;
    int f0 = 0;
    int ff = 0;
    int id = -1;  // the INSERT an ATTRIB belongs to
};

struct TDXFEntImageField {
    TDXFEntAttributeField at;
    int bn = 0;
    std::u16string bd;
    int ver = 0;
    T3DPoint pt;
    T3DPoint ud;
    T3DPoint vd;
    T2DPoint sz;
    TDxfHandle hd = 0;  // no -1 default
    int p0 = 0;
    int p1 = 0;
    int p2 = 50;
    int p3 = 50;
    int p4 = 0;
    int ct = 1;
    std::vector<T2DPoint> vp;  // clip vertices, sized by group 91
    int vc = -1;
};

struct TDXFEntVertexField {
    T3DPoint pv;
    double ws = 0;
    double we = 0;
    double ta = 0;
    double td = 0;
    int vf = 0;
    int i1 = 0;
    int i2 = 0;
    int i3 = 0;
    int i4 = 0;
};

struct TDXFEntPLineField {
    TDXFEntAttributeField at;
    T3DPoint pt;
    int pf = 0;
    double ws = 0;
    double we = 0;
    int mn = 0;
    int nn = 0;
    int md = 0;
    int nd = 0;
    int tp = 0;
    std::vector<TDXFEntVertexField> vp;
};

struct TDXFEntLVertexField {
    T2DPoint pv;
    double ws = 0;
    double we = 0;
    double ta = 0;
};

struct TDXFEntLwPolyLineField {
    TDXFEntAttributeField at;
    double pz = 0;
    int pf = 0;
    double wd = 0;
    std::vector<TDXFEntLVertexField> vp;
    int vc = 0;  // group-10 vertices met
};

// Each list keeps one spare entry beyond its announced count, so the counts
// are fields of their own.
struct TDXFEntSplineField {
    TDXFEntAttributeField at;
    int pf = 0;
    int dm = 3;
    int nn = 0;
    int cn = 0;
    int vn = 0;
    double an = 0;
    double ac = 0;
    double av = 0;
    T3DPoint ts;
    T3DPoint te;
    std::vector<double> nt;
    std::vector<double> wt;
    std::vector<T3DPoint> cp;
    std::vector<T3DPoint> vp;
    int nc = 0;
    int wc = 0;
    int cc = 0;
    int vc = 0;
};

struct TDXFEntMEntityField {
    std::vector<double> e;  // element parameters that arrived (group 74 announces them)
    std::vector<double> p;  // area-fill parameters (group 75 sizes it)
};

struct TDXFEntMVertexField {
    T3DPoint pv;
    T3DPoint pd;
    T3DPoint pc;
    // One per style element: `en` of them, except in a file whose counts
    // claim more than it holds, where a vertex has only the elements that
    // arrived (an element it lacks has no parameters).
    std::vector<TDXFEntMEntityField> e;
};

struct TDXFEntMultiLineField {
    TDXFEntAttributeField at;
    std::u16string st;
    double sc = 0;
    int al = 0;
    int mf = 0;
    int en = 0;  // style elements per vertex (group 73)
    T3DPoint pt;
    std::vector<TDXFEntMVertexField> vp;  // sized by group 72
    int vc = 0;
    int ec = 0;
    int eec = 0;
    int epc = 0;
};

struct TDXFEntDimensionField {
    TDXFEntAttributeField at;
    std::u16string nam;
    T3DPoint p0;
    T3DPoint p1;
    T3DPoint p2;
    int dt = 0;
    int f1 = 8;
    int f2 = 1;
    double yd = 1.0;
    double vl = 0;
    std::u16string sv;
    double sa = 0;
    double va = 0;
    std::u16string st = u"ISO-25";
    T3DPoint p3;
    T3DPoint p4;
    T3DPoint p5;
    T3DPoint p6;
    double dl = 0;
    double da = 0;
    double ua = 0;
    // The groups the file gave (TDimSeen bits): a dimension that names no
    // block is built from them, and only from those it gave.
    std::uint32_t seen = 0;
    int xf = -1;
    std::vector<TDXFHeaderInfoField> param;  // dimension-style overrides
    // The entity it was read from (TDimSource): the kinds besides DIMENSION
    // are drawn only through the block the file gives them.
    int src = 0;
    // Why it has no block to draw (TDimUnbuilt), once the blocks are made.
    int unbuilt = 0;
};

// The entities read into a dimension record: a DIMENSION, and those whose
// drawing AutoCAD keeps as a block named in group 2 (an arc-length or a
// jogged-radius dimension, whose points this reader does not build from,
// and a table, whose block is inserted at its group 10).
enum TDimSource : int { kDimFromDimension = 0, kDimFromArcDimension, kDimFromLargeRadial, kDimFromTable };

// Why a dimension record names no block with contents once the blocks are
// made: its kind or points give none to build, the file holds more than the
// builder's bound, or its kind is drawn only from the file's own block (it
// is then counted as a kind not converted).
enum TDimUnbuilt : int { kDimBuilt = 0, kDimNoPoints, kDimPastBound, kDimKindLeftOut };

// The groups of a DIMENSION that its block is built from.
enum TDimSeen : std::uint32_t {
    kDimSeen10 = 1,
    kDimSeen11 = 2,
    kDimSeen13 = 4,
    kDimSeen14 = 8,
    kDimSeen15 = 16,
    kDimSeen16 = 32,
    kDimSeen42 = 64,
    // A coordinate of a point that is no number ("nan", "inf", "1e999"):
    // the point is not where the file says it is.
    kDimSeenNotFinite = 128,
    // Past the common part of a kind drawn from its own block.
    kDimSeenOwnPart = 256,
};

struct TDXFEntToleranceField {
    TDXFEntAttributeField at;
    std::u16string st = u"ISO-25";
    T3DPoint pt;
    T3DPoint pd;
    std::u16string sv;
    int xf = -1;
    std::vector<TDXFHeaderInfoField> param;  // dimension-style overrides
};

struct TDXFEntLeaderField {
    TDXFEntAttributeField at;
    std::u16string st = u"ISO-25";
    int f1 = 1;
    int f2 = 0;
    int f3 = 3;
    int f4 = 1;
    int f5 = 0;
    double mh = 1.0;
    double mw = 0;
    std::vector<T3DPoint> vp;  // sized by group 76
    int co = 256;
    TDxfHandle ch = -1;
    T3DPoint pd{1, 0, 0};
    T3DPoint pb;
    T3DPoint pc;
    bool rf = true;
    int vc = -1;
    int xf = -1;
    std::vector<TDXFHeaderInfoField> param;  // dimension-style overrides
};

struct TDXFEntViewPortField {
    TDXFEntAttributeField at;
    T3DPoint pc;
    double pw = 0;
    double ph = 0;
    int ff = 0;
    int vi = 0;
    T2DPoint vc;
    T2DPoint vk;
    T2DPoint vs;
    T2DPoint vg;
    T3DPoint vd;
    T3DPoint vo;
    double ll = 0;
    double zp = 0;
    double zb = 0;
    double vh = 0;
    double sa = 0;
    double va = 0;
    int cs = 0;
    std::vector<TDxfHandle> hl;  // frozen-layer handles
    int fs = 0;
    TDxfHandle hv = -1;
    std::u16string ps;
    int rm = 0;
    int fu = 0;
    int fi = 0;
    T3DPoint uo;
    T3DPoint ux;
    T3DPoint uy;
    TDxfHandle hu = -1;
    TDxfHandle hb = -1;
    int ft = 0;
    double pz = 0;
    std::u16string ea;
    // The view of older files, carried in extended data.
    int ev = 0;
    T3DPoint eo;
    T3DPoint ed;
    double eva = 0;
    double evh = 0;
    double ecx = 0;
    double ecy = 0;
    double ell = 0;
    double ezp = 0;
    double ezb = 0;
    int evm = 0;
    int ecs = 0;
    int ez = 0;
    int ei = 0;
    int es = 0;
    int eg = 0;
    int esm = 0;
    int esp = 0;
    double esa = 0;
    double eskx = 0;
    double esky = 0;
    double esx = 0;
    double esy = 0;
    double egx = 0;
    double egy = 0;
    int eh = 0;
    std::vector<std::u16string> ehl;  // frozen-layer names
    int c1 = -1;
    int c4 = -1;
    int c7 = -1;
};

struct TDXFEntInsertField {
    TDXFEntAttributeField at;
    bool fl = false;
    std::u16string nam;
    T3DPoint pt;
    T3DPoint sc{1, 1, 1};
    double ia = 0;
    int xn = 1;
    int yn = 1;
    double xd = 0;
    double yd = 0;
    std::u16string ht;
    int hv = 0;
    std::u16string hp;
    double hs = -1.0;
    double ha = 0;
};

struct TDXFEntHatchBoundaryLineField {
    T2DPoint p1;
    T2DPoint p2;
};

struct TDXFEntHatchBoundaryArcField {
    T2DPoint pt;
    double ra = 0;
    double sa = 0;
    double ea = 0;
    bool df = false;
};

struct TDXFEntHatchBoundaryElliArcField {
    T2DPoint pt;
    T2DPoint pa;
    double he = 0;
    double sa = 0;
    double ea = 0;
    bool df = false;
};

struct TDXFEntHatchBoundarySplineField {
    int dm = 0;
    int f1 = 0;
    int f2 = 0;
    int nn = 0;  // knots read
    int cn = 0;  // control points read
    std::vector<double> nt;
    std::vector<double> wt;
    std::vector<T2DPoint> cp;
};

struct TDXFEntHatchBoundaryPolyField {
    T2DPoint pt;
    double ta = 0;
};

struct TDXFEntHatchBoundaryField {
    int tp = 0;
    std::vector<int> et;  // edge types; its size is the announced edge count
    std::vector<TDXFEntHatchBoundaryLineField> el;
    std::vector<TDXFEntHatchBoundaryArcField> ea;
    std::vector<TDXFEntHatchBoundaryElliArcField> ee;
    std::vector<TDXFEntHatchBoundarySplineField> es;
    int pf1 = 0;
    int pf2 = 0;
    std::vector<TDXFEntHatchBoundaryPolyField> pv;
};

struct TDXFEntHatchPatternField {
    double an = 0;
    T2DPoint op;
    T2DPoint dp;
    std::vector<double> d;  // dash lengths, sized by group 79
};

struct TDXFEntHatchField {
    TDXFEntAttributeField at;
    std::u16string ps;
    T3DPoint pt;
    int hf = 0;
    int hf1 = 0;
    std::vector<TDXFEntHatchBoundaryField> bd;  // sized by group 91
    int bon = 0;
    int hf2 = 0;
    int hf3 = 0;
    double pa = 0;
    double pd = 1.0;
    int hf4 = 0;
    std::vector<TDXFEntHatchPatternField> p;  // sized by group 78
    double px = 0;
    std::vector<T2DPoint> sd;                 // seed points, sized by group 98
    int hf5 = 0;
    int hf6 = 0;
    double ga = 0;
    double gt = 0;
    int hf7 = 0;
    double g0 = 0;
    int hf8 = 2;
    double g1 = 0;
    int gc1 = 7;
    std::uint32_t gf1 = 1677215;  // sic: not 16777215
    double g2 = 1.0;
    int gc2 = 7;
    std::uint32_t gf2 = 1677215;
    std::u16string gs;
    // Reading state, kept after reading.
    int c1 = 0;
    int c2 = -1;
    int c3 = -1;
    int c4 = -1;
    int c5 = -1;
    int c6 = 0;
};

// An entity name the reader does not keep, only counts.
struct TDXFEntElseField {
    std::u16string nam;
    int cnt = 0;
};

// The distinct names one store counts by name; entities of further names
// are only counted together, so that a file of ever new names costs no more
// than one of a few.
inline constexpr std::size_t kMaxElseNames = 64;

// An entity left out of its store's draw order as it was read, with what
// was wrong with its numbers (the notNumber bits of its attributes).
struct TDXFNotNumberEntry {
    TDXFEntTypeField t;
    std::uint8_t notNumber = 0;
};

// One entity store: the ENTITIES section, or one block's entities.
struct TDXFEntityInfoField {
    std::vector<TDXFEntTypeField> eNo;  // draw order
    std::vector<TDXFEntLineField> eLine;             // 0 LINE
    std::vector<TDXFEntPointField> ePoint;           // 1 POINT
    std::vector<TDXFEntCircleField> eCirc;           // 2 CIRCLE
    std::vector<TDXFEntArcField> eArc;               // 3 ARC
    std::vector<TDXFEntEllipseField> eElli;          // 4 ELLIPSE
    std::vector<TDXFEntXLineField> eXLine;           // 5 XLINE
    std::vector<TDXFEntXLineField> eRay;             // 6 RAY
    std::vector<TDXFEntPLineField> ePLine;           // 7 POLYLINE
    std::vector<TDXFEntLwPolyLineField> eLPoly;      // 10 LWPOLYLINE
    std::vector<TDXFEntSplineField> eSLine;          // 11 SPLINE
    std::vector<TDXFEntMultiLineField> eMLine;       // 12 MLINE
    std::vector<TDXFEntTraceField> eTrace;           // 20 TRACE
    std::vector<TDXFEntTraceField> eSolid;           // 21 SOLID
    std::vector<TDXFEnt3DFaceField> e3Face;          // 22 3DFACE
    std::vector<TDXFEnt3DSolidField> e3Sld;          // 30 3DSOLID
    std::vector<TDXFEnt3DSolidField> e3Body;         // 31 BODY
    std::vector<TDXFEntHatchField> eHatch;           // 40 HATCH
    std::vector<TDXFEnt3DSolidField> eRegon;         // 41 REGION
    std::vector<TDXFEntImageField> eImage;           // 42 IMAGE
    std::vector<TDXFEntTextField> eDText;            // 50 TEXT
    std::vector<TDXFEntMultiTextField> eMText;       // 51 MTEXT
    std::vector<TDXFEntAttTextField> eAtdef;         // 52 ATTDEF
    std::vector<TDXFEntAttTextField> eAText;         // 53 ATTRIB
    std::vector<TDXFEntDimensionField> eDim;         // 60 DIMENSION
    std::vector<TDXFEntToleranceField> eTole;        // 61 TOLERANCE
    std::vector<TDXFEntLeaderField> eLead;           // 62 LEADER
    std::vector<TDXFEntViewPortField> eView;         // 80 VIEWPORT
    std::vector<TDXFEntInsertField> eInst;           // 99 INSERT
    std::vector<TDXFEntElseField> eElse;             // counted only
    int eElseMore = 0;                               // entities of names past kMaxElseNames
    // The entries taken out of the draw order for a value where a number
    // belongs that is none (notNumber): a drawing that holds this store
    // lacks them.
    std::vector<TDXFNotNumberEntry> eNotNumber;
};

}  // namespace LoadUnit
