// One writer per entity kind, shared by the BLOCKS and ENTITIES sections. A
// record that its space selector takes but that cannot be written still uses
// up its handles, so the numbering never depends on what was left out.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "dxfwrite/SaveDXFWriter.h"

namespace SaveUnit {

namespace {

// Turns drawing records into DXF entities, one group pair at a time. Each OutEnt writer first asks
// Taken whether the record's space matches the selector a, and a refused record costs no handle.
// An accepted one is either written, with its opening pairs followed by properties and geometry,
// or skipped by moving m_.DXFHnd forward. That counter is shared by the writers, and symbol_ keeps
// the block lookups for point symbols. Images also need CountHandles to have run, since it assigns
// the file handles they refer to.
constexpr double kPi = 3.14159265358979323846;

// Nothing but blanks, half or full width.
bool Blank(const std::u16string& s) {
    // An empty string counts as blank too, because all_of is true for an empty range.
    return std::all_of(s.begin(), s.end(), [](char16_t c) { return c == u' ' || c == u'\u3000'; });
}

}  // namespace

// Looks up the block of a point symbol once and caches it. Codes -7 to 11 map to slots 0 to 18, so
// the caller must keep to that range. Slots hold the index plus 2: 0 means not looked up yet, and
// a failed lookup of -1 is kept as 1 and not repeated. Code 3 uses slot 10 and the name
// _TRANS_TMARKER3; code -4 uses slot 3 and _TRANS_TMARKER_4.
int TDXFFileWriter::SymbolBlock(int code) {
    int& v = symbol_[static_cast<std::size_t>(code + 7)];
    if (v == 0) {
        std::u16string full = code > 0 ? u"_TRANS_TMARKER" : u"_TRANS_TMARKER_";
        for (const char ch : std::to_string(code > 0 ? code : -code)) full.push_back(static_cast<char16_t>(ch));
        v = m_.GetBlockIdx(full) + 2;
    }
    return v - 2;
}

// The index is not checked, so the negative layer that OutHead accepts for viewports must not be
// passed here.
const std::u16string& TDXFFileWriter::LayerName(int lay) const { return m_.lays[static_cast<std::size_t>(lay)].nam; }

void TDXFFileWriter::OutHead(const char* name, int o, int spc, int lay, const char* subclass) {
    Pair(0, name);
    OutHandle();
    if (!R12()) {
        // OutBlocks passes the owning block record as o; OutEntities passes 0, and the owner then
        // follows from the space. With hn_blk 30, model space gives 31 and the first paper space
        // 32, the same owners OutBlocks uses for those two blocks.
        PairHex(330, o != 0 ? o : m_.hn_blk + spc + 1);
        Pair(100, "AcDbEntity");
    }
    // Just the first paper space needs the flag; entities of further layouts lie inside the block
    // of their layout.
    if (spc == 1) PairInt(67, 1);
    // Paper-space viewports have a layer of their own.
    if (lay < 0) {
        Pair(8, "VP");
    } else {
        PairLayer(lay);
    }
    if (!R12() && subclass) Pair(100, subclass);
}

// Line types count from 1 here and from 0 in the table, so typ 1 names entry 0. For 0 or a number
// past the table nothing is written, which DXF reads as ByLayer.
void TDXFFileWriter::OutLtype(int typ) {
    if (typ > 0 && typ <= m_.ltpn()) {
        PairLtypeName(6, typ - 1);
    } else if (typ == -1) {
        Pair(6, "ByBlock");
    }
}

// The record's 0 is not DXF's 0: it leaves the pair out, meaning ByLayer, while -1 becomes DXF
// colour 0, ByBlock.
void TDXFFileWriter::OutColor(int col) {
    if (col > 0) {
        PairInt(62, col);
    } else if (col == -1) {
        PairInt(62, 0);
    }
}

// R12 has no lineweight group. Elsewhere -1 becomes -2, DXF's ByBlock, and 0 leaves the pair out
// so that the layer decides.
void TDXFFileWriter::OutWidth(int wid) {
    if (R12()) return;
    if (wid > 0) {
        Pair(370, DXFIntStr(wid, 0));
    } else if (wid == -1) {
        Pair(370, "-2");
    }
}

void TDXFFileWriter::OutEntLine(int a, int o, const TDXF_Line& r) {
    if (!Taken(a, r.spc)) return;
    if (R12() && r.spc > 1) {
        // One handle, the number OutHead would have taken for this record.
        ++m_.DXFHnd;
        return;
    }
    OutHead("LINE", o, r.spc, r.lay, "AcDbLine");
    OutLtype(r.typ);
    OutColor(r.col);
    OutWidth(r.wid);
    OutPointN(0, r.x1, r.y1);
    OutPointN(1, r.x2, r.y2);
}

void TDXFFileWriter::OutEntCircle(int a, int o, const TDXF_Circle& r) {
    if (!Taken(a, r.spc)) return;
    if (R12() && r.spc > 1) {
        ++m_.DXFHnd;
        return;
    }
    OutHead("CIRCLE", o, r.spc, r.lay, "AcDbCircle");
    OutLtype(r.typ);
    OutColor(r.col);
    OutWidth(r.wid);
    OutPointN(0, r.x, r.y);
    OutReal(40, r.r);
}

void TDXFFileWriter::OutEntArc(int a, int o, const TDXF_Arc& r) {
    if (!Taken(a, r.spc)) return;
    if (R12() && r.spc > 1) {
        ++m_.DXFHnd;
        return;
    }
    OutHead("ARC", o, r.spc, r.lay, "AcDbCircle");
    OutLtype(r.typ);
    OutColor(r.col);
    OutWidth(r.wid);
    OutPointN(0, r.x, r.y);
    OutReal(40, r.r);
    if (!R12()) Pair(100, "AcDbArc");
    // DXF arcs run counterclockwise from group 50 to group 51, so a negative sweep swaps the two
    // ends. With sa 90 and da -60, e is 30, and the arc is written from 30 to 90.
    const double e = NormalizeDeg(r.sa + r.da);
    OutReal(50, r.da >= 0 ? r.sa : e);
    OutReal(51, r.da >= 0 ? e : r.sa);
}

void TDXFFileWriter::OutEntEllipse(int a, int o, const TDXF_Ellipse& r) {
    if (!Taken(a, r.spc)) return;
    if (R12() && r.spc > 1) {
        ++m_.DXFHnd;
        return;
    }
    // A sweep of zero stands for the whole ellipse and is replaced by 0 to 360 degrees.
    const bool full = std::fabs(r.da) <= 1e-14;
    const double sa = full ? 0 : r.sa;
    const double da = full ? 360 : r.da;
    if (!R12()) {
        OutHead("ELLIPSE", o, r.spc, r.lay, "AcDbEllipse");
        OutLtype(r.typ);
        OutColor(r.col);
        OutWidth(r.wid);
        OutPointN(0, r.x, r.y);
        double mx = 0, my = 0;
        // Group 11 is the end of the major axis relative to the centre, so the point (r, 0) is
        // turned about the origin and the centre is not added.
        RotatePointDeg(r.r, 0, 0, 0, r.ka, mx, my);
        OutPointN(1, mx, my);
        Pair(210, "0.0");
        Pair(220, "0.0");
        Pair(230, "1.0");
        OutReal(40, r.he);
        OutReal(41, sa * kPi / 180);
        OutReal(42, (sa + da) * kPi / 180);
        return;
    }
    // R12 has no ellipse: a polyline of chords, each of its records with a
    // handle of its own, as in every polyline.
    Pair(0, "POLYLINE");
    OutHandle();
    if (r.spc == 1) PairInt(67, 1);
    PairLayer(r.lay);
    OutLtype(r.typ);
    OutColor(r.col);
    PairInt(66, 1);
    OutPointN(0, 0, 0);
    if (full) PairInt(70, 1);
    // A full ellipse has 72 vertices 5 degrees apart and the closed flag supplies the last chord.
    // An open one needs both ends of its 72 chords, hence 73 vertices: for da 90 they are 1.25
    // degrees apart and k = 72 lands on the end. CountHandles relies on this maximum of 73.
    const int n = full ? 72 : 73;
    for (int k = 0; k < n; ++k) {
        const double t = full ? k * 5.0 : sa + k * da / 72;
        double x = 0, y = 0;
        EllipsePoint(r.x, r.y, r.r, r.he, r.ka * kPi / 180, t * kPi / 180, x, y);
        Pair(0, "VERTEX");
        OutHandle();
        if (r.spc == 1) PairInt(67, 1);
        PairLayer(r.lay);
        OutPointN(0, x, y);
    }
    Pair(0, "SEQEND");
    OutHandle();
    if (r.spc == 1) PairInt(67, 1);
    PairLayer(r.lay);
}

// Places block bln at the point. The index is not checked here; OutEntTen does that before
// calling.
void TDXFFileWriter::OutTenInsert(int o, const TDXF_Ten& r, int bln) {
    OutHead("INSERT", o, r.spc, r.lay, "AcDbBlockReference");
    PairBlockName(2, bln);
    // Without any registered line type there is none to name.
    if (m_.ltpn() > 0) PairLtypeName(6, 0);
    OutColor(r.col);
    OutWidth(r.wid);
    OutPointN(0, r.x, r.y);
    // A scale of 0 is treated like 1: both pairs are left out and DXF's default of 1 applies.
    if (!(std::fabs(r.ba) <= 1e-14 || std::fabs(r.ba - 1) <= 1e-14)) {
        OutReal(41, r.ba);
        OutReal(42, r.ba);
    }
    if (!(std::fabs(r.a) <= 1e-10)) OutReal(50, r.a);
}

void TDXFFileWriter::OutEntTen(int a, int o, const TDXF_Ten& r) {
    if (!Taken(a, r.spc)) return;
    if (R12() && r.spc > 1) {
        ++m_.DXFHnd;
        return;
    }
    const int c = r.cod;
    // Code -3 is not a symbol and, like 0, is drawn in the general point style below. The accepted
    // codes all fit the slots of SymbolBlock.
    const bool symbol = (c >= 1 && c <= 11) || c == -1 || c == -2 || (c <= -4 && c >= -7);
    if (symbol) {
        const int bln = SymbolBlock(c);
        // A symbol without its block is skipped and does not fall back to the general point style.
        if (bln < 0) {
            ++m_.DXFHnd;
            return;
        }
        OutTenInsert(o, r, bln);
        return;
    }
    if (m_.tentyp == 0) {
        OutHead("POINT", o, r.spc, r.lay, "AcDbPoint");
        OutColor(r.col);
        OutPointN(0, r.x, r.y);
    } else if (m_.tentyp == 1) {
        OutHead("CIRCLE", o, r.spc, r.lay, "AcDbCircle");
        if (m_.ltpn() > 0) PairLtypeName(6, 0);
        OutColor(r.col);
        OutWidth(r.wid);
        OutPointN(0, r.x, r.y);
        OutReal(40, m_.tenrad * r.ba);
    } else if (m_.tenidx >= 0 && m_.tenidx < m_.deBlockDefN()) {
        OutTenInsert(o, r, m_.tenidx);
    } else {
        ++m_.DXFHnd;
    }
}

void TDXFFileWriter::OutEntSolid3(int a, int o, const TDXF_Solid3& r) {
    if (!Taken(a, r.spc)) return;
    if (R12() && r.spc > 1) {
        ++m_.DXFHnd;
        return;
    }
    OutHead("SOLID", o, r.spc, r.lay, "AcDbTrace");
    OutColor(r.col);
    OutPointN(0, r.x1, r.y1);
    OutPointN(1, r.x2, r.y2);
    OutPointN(2, r.x3, r.y3);
    // A DXF triangle is a SOLID whose fourth corner repeats the third.
    OutPointN(3, r.x3, r.y3);
}

void TDXFFileWriter::OutEntSolid4(int a, int o, const TDXF_Solid4& r) {
    if (!Taken(a, r.spc)) return;
    if (R12() && r.spc > 1) {
        ++m_.DXFHnd;
        return;
    }
    OutHead("SOLID", o, r.spc, r.lay, "AcDbTrace");
    OutColor(r.col);
    OutPointN(0, r.x1, r.y1);
    OutPointN(1, r.x2, r.y2);
    // SOLID expects its corners in zigzag order, while the record runs round the outline, so the
    // last two are exchanged. The square (0,0), (1,0), (1,1), (0,1) goes out with (0,1) before
    // (1,1); in outline order it would fill as a bow tie.
    OutPointN(2, r.x4, r.y4);
    OutPointN(3, r.x3, r.y3);
}

void TDXFFileWriter::OutEntMoji(int a, int o, const TDXF_Moji& r) {
    if (!Taken(a, r.spc)) return;
    if ((R12() && r.spc > 1) || Blank(r.st) || m_.mstn() == 0) {
        ++m_.DXFHnd;
        return;
    }
    int k = r.typ;
    // Style 1 chooses by odd or even typ, style 2 by font, and other values use typ itself as the
    // index.
    if (m_.mojistyle == 1) {
        k = r.typ % 2 != 0 ? 3 : 2;
    } else if (m_.mojistyle == 2) {
        // The style whose first font is the text's font plus ".ttf".
        k = 0;
        const std::u16string_view ext = u".ttf";
        for (int i = 0; i < m_.mstn(); ++i) {
            const std::u16string_view f = m_.msts[static_cast<std::size_t>(i)].fo1;
            // The length test demands the font name and the extension with nothing between them,
            // so "Abc" matches "Abc.ttf" but not "AbcD.ttf".
            if (f.size() == r.fo.size() + ext.size() && f.starts_with(r.fo) && f.ends_with(ext)) {
                k = i;
                break;
            }
        }
    }
    // A number that names no registered style falls back to the first one.
    if (k < 0 || k >= m_.mstn()) k = 0;
    OutHead("TEXT", o, r.spc, r.lay, "AcDbText");
    OutColor(r.col);
    OutPointN(0, r.x1, r.y1);
    OutReal(40, r.h);
    PairStr(1, r.st);
    OutReal(50, r.a);
    OutReal(41, r.w / r.h);
    if (r.syat) Pair(51, "28.0");
    PairStyleName(7, k);
    // Both values, 3 for aligned and 5 for fit, place the text between two points, which is why
    // the second point follows.
    PairInt(72, r.tate ? 3 : 5);
    OutPointN(1, r.x2, r.y2);
    if (!R12()) Pair(100, "AcDbText");
}

// Takes the record by non-const reference because the handle given to the image is stored in
// r.hnd.
void TDXFFileWriter::OutEntImage(int a, int o, TDXF_Image& r) {
    if (!Taken(a, r.spc)) return;
    const int f = R12() || Blank(r.fna) ? -1 : m_.GetFList(r.fna);
    if (R12() || f < 0) {
        // Two handles: the image's own and the one written under group 360.
        m_.DXFHnd += 2;
        return;
    }
    Pair(0, "IMAGE");
    r.hnd = OutHandle();
    PairHex(330, o != 0 ? o : m_.hn_blk + r.spc + 1);
    Pair(100, "AcDbEntity");
    if (r.spc == 1) PairInt(67, 1);
    PairLayer(r.lay);
    PairInt9(92, 0);
    Pair(100, "AcDbRasterImage");
    PairInt9(90, 0);
    OutPointN(0, r.x, r.y);
    const double rad = r.a * kPi / 180;
    // Groups 11 and 12 hold the size and direction of one pixel, not of the whole picture. A width
    // of 100 over 200 pixels at angle 0 gives (0.5, 0); the second vector is turned a further 90
    // degrees.
    OutReal(11, std::cos(rad) * r.sx / r.ix);
    OutReal(21, std::sin(rad) * r.sx / r.ix);
    OutReal(31, 0.0);
    OutReal(12, std::cos(rad + kPi / 2) * r.sy / r.iy);
    OutReal(22, std::sin(rad + kPi / 2) * r.sy / r.iy);
    OutReal(32, 0.0);
    OutReal(13, r.ix);
    OutReal(23, r.iy);
    // CountHandles sets this handle while the header is written, so the header must come before
    // any image.
    PairHex(340, m_.deFList[static_cast<std::size_t>(f)].hnd);
    PairInt(70, 7);
    PairInt(280, 0);
    PairInt(281, 50);
    PairInt(282, 50);
    PairInt(283, 0);
    OutHandle(360);
    PairInt(71, 1);
    PairInt9(91, 2);
    // The clip rectangle is in pixels, whose centres lie on whole numbers: 640 by 480 runs from
    // -0.5 to 639.5 and 479.5.
    OutReal(14, -0.5);
    OutReal(24, -0.5);
    OutReal(14, r.ix - 0.5);
    OutReal(24, r.iy - 0.5);
}

void TDXFFileWriter::OutEntPLine(int a, int o, const TDXF_PLine& r) {
    if (!Taken(a, r.spc)) return;
    if (R12() && r.spc > 1) {
        // The polyline, its vertices and its SEQEND each have a handle.
        m_.DXFHnd += r.vn() + 2;
        return;
    }
    // Read before OutHead moves the counter; the vertices and SEQEND name the polyline as owner
    // through it.
    const int h0 = m_.DXFHnd;
    OutHead("POLYLINE", o, r.spc, r.lay, "AcDb2dPolyline");
    PairInt(66, 1);
    OutLtype(r.typ);
    OutColor(r.col);
    OutWidth(r.wid);
    OutPointN(0, 0, 0);
    if (r.clf) PairInt(70, 1);
    if (r.wd1 > 1e-12) OutReal(40, r.wd1);
    if (r.wd2 > 1e-12) OutReal(41, r.wd2);
    const auto tail = [&](const char* name) {
        Pair(0, name);
        OutHandle();
        if (!R12()) {
            PairHex(330, h0);
            Pair(100, "AcDbEntity");
        }
        if (r.spc == 1) PairInt(67, 1);
        PairLayer(r.lay);
    };
    for (const TDXF_PLinePoint& v : r.v) {
        tail("VERTEX");
        if (!R12()) {
            Pair(100, "AcDbVertex");
            Pair(100, "AcDb2dVertex");
        }
        OutPointN(0, v.x, v.y);
        // The bulge is the tangent of a quarter of the arc angle, in radians: a half circle gives
        // 1. Straight segments omit it.
        if (std::fabs(v.a) > 1e-12) OutReal(42, std::tan(v.a / 4));
    }
    tail("SEQEND");
}

void TDXFFileWriter::OutEntVPort(int a, int o, const TDXF_ViewPort& r) {
    if (!Taken(a, r.spc)) return;
    // A viewport in model space is skipped but still uses its handle.
    if (r.spc == 0 || (R12() && r.spc > 1)) {
        ++m_.DXFHnd;
        return;
    }
    OutHead("VIEWPORT", o, r.spc, -1, "AcDbViewport");
    OutPointN(0, r.cx, r.cy);
    OutReal(40, r.w);
    OutReal(41, r.h);
    PairInt(68, r.id);
    PairInt(69, r.id);
    if (!R12()) {
        OutReal(12, r.vx);
        OutReal(22, r.vy);
        OutReal(13, 0.0);
        OutReal(23, 0.0);
        OutReal(14, 1.0);
        OutReal(24, 1.0);
        OutReal(15, 0.0);
        OutReal(25, 0.0);
        OutPointN(6, 0, 0, 1);
        OutPointN(7, 0, 0, 0);
        OutReal(42, 50.0);
        OutReal(43, 0.0);
        OutReal(44, 0.0);
        OutReal(45, r.vh);
        OutReal(50, 0.0);
        OutReal(51, 0.0);
        PairInt(72, 100);
        PairInt9(90, 33120);
        Pair(1, "");
        PairInt(71, 1);
        PairInt(74, 0);
        Pair(110, "0.0");
        Pair(120, "0.0");
        Pair(130, "0.0");
        Pair(111, "1.0");
        Pair(121, "0.0");
        Pair(131, "0.0");
        Pair(112, "0.0");
        Pair(122, "1.0");
        Pair(132, "0.0");
        PairInt(79, 0);
        Pair(146, "0.0");
        return;
    }
    // R12 carries the view as extended data. Many values share codes 1040 and 1070 and are known
    // by position alone, so neither their order nor their number may change.
    Pair(1001, "ACAD");
    Pair(1000, "MVIEW");
    Pair(1002, "{");
    PairInt(1070, 16);
    Pair(1010, "0.0");
    Pair(1020, "0.0");
    Pair(1030, "0.0");
    Pair(1010, "0.0");
    Pair(1020, "0.0");
    Pair(1030, "1.0");
    OutReal(1040, 0.0);
    OutReal(1040, r.vh);
    OutReal(1040, r.vx);
    OutReal(1040, r.vy);
    OutReal(1040, 50.0);
    OutReal(1040, 0.0);
    OutReal(1040, 0.0);
    PairInt(1070, 16);
    PairInt(1070, 100);
    PairInt(1070, 0);
    PairInt(1070, 3);
    for (int k = 0; k < 4; ++k) PairInt(1070, 0);
    for (const double d : {0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0}) OutReal(1040, d);
    PairInt(1070, 0);
    Pair(1002, "{");
    Pair(1002, "}");
    Pair(1002, "}");
}

void TDXFFileWriter::OutEntDim(int a, int o, const TDXF_Dimension& r) {
    if (!Taken(a, r.spc)) return;
    if ((R12() && r.spc > 1) || r.bln < 0 || r.bln >= m_.deBlockDefN()) {
        ++m_.DXFHnd;
        return;
    }
    OutHead("DIMENSION", o, r.spc, r.lay, "AcDbDimension");
    PairBlockName(2, r.bln);
    OutLtype(r.typ);
    OutColor(r.col);
    OutWidth(r.wid);
    OutPointN(0, r.x0, r.y0);
    OutPointN(1, r.x1, r.y1);
    PairInt(70, r.stp);
    PairInt(71, r.bas);
    PairStr(1, r.str);
    // Keeps the dimension type and drops the flags added to it: 33 gives 1. The second remainder
    // brings negative values into 0 to 7 so that kSub is never indexed outside its bounds.
    const int kind = ((r.stp % 8) + 8) % 8;
    if (!R12()) {
        static const char* const kSub[] = {"AcDbAlignedDimension",       "AcDbAlignedDimension",
                                           "AcDb2LineAngularDimension",  "AcDbDiametricDimension",
                                           "AcDbRadialDimension",        "AcDb3PointAngularDimension",
                                           "AcDbOrdinateDimension",      nullptr};
        if (kSub[kind]) Pair(100, kSub[kind]);
    } else if (r.hang > -1e-10) {
        // A negative value means not set; the small tolerance still lets 0 through. The test on
        // hlen below works the same way.
        OutReal(52, r.hang);
    }
    OutReal(53, r.sang);
    if (!Blank(r.sst)) PairName(3, r.sst);
    if (r.fl3) OutPointN(3, r.x3, r.y3);
    if (r.fl4) OutPointN(4, r.x4, r.y4);
    if (r.fl5) OutPointN(5, r.x5, r.y5);
    if (r.fl6) OutPointN(6, r.x6, r.y6);
    if (r.hlen > -1e-10) OutReal(40, r.hlen);
    // A rotated dimension first carries the aligned subclass from kSub, then its angle and its own
    // marker.
    if (kind == 0) {
        OutReal(50, r.ang);
        if (!R12()) Pair(100, "AcDbRotatedDimension");
    }
}

void TDXFFileWriter::OutEntBlock(int a, int o, const TDXF_Block& r) {
    if (!Taken(a, r.spc)) return;
    if ((R12() && r.spc > 1) || r.bln < 0 || r.bln >= m_.deBlockDefN()) {
        ++m_.DXFHnd;
        return;
    }
    OutHead("INSERT", o, r.spc, r.lay, "AcDbBlockReference");
    PairBlockName(2, r.bln);
    OutLtype(r.typ);
    OutColor(r.col);
    OutWidth(r.wid);
    OutPointN(0, r.x, r.y);
    // A scale of 0 or 1 is left to DXF's default of 1, separately for each axis.
    const auto keep = [](double s) { return !(std::fabs(s - 1) <= 1e-14 || std::fabs(s) <= 1e-14); };
    if (keep(r.bx)) OutReal(41, r.bx);
    if (keep(r.by)) OutReal(42, r.by);
    if (!(std::fabs(r.a) <= 1e-14)) OutReal(50, r.a);
}

}  // namespace SaveUnit
