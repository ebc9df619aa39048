// The rules of one addition, shared by the model-space and block variants:
// checks of the indices and values, folding of attributes that equal the
// layer's into 0, classification of curves, and the text clamps and cut.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "common/Numeric.h"
#include "common/TextWidth.h"
#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveEntityTarget.h"

namespace SaveUnit {

namespace {

// Turns the raw arguments of one addition into a stored record, or refuses them with false before
// any list is touched. A Put function checks indices and values, reads the entity's layer, folds
// equal attributes to 0 and hands the record with its kind to AppendEntity. The target decides
// whether the model's lists or those of one block definition receive it, and its inBlock flag
// switches the few rules that differ; m supplies the tables in both cases. The checks come first
// because the layer is then read without one.
constexpr double kCurveEps = 1e-14;
constexpr int kTextColumns = 255;

// The space, the layer and the line type an entity names must exist; the
// file writer reads the tables through them without a check.
bool PlaceOk(const TDXFmodel& m, int sp, int ly) { return sp >= 0 && ly >= 0 && ly < m.layn(); }
// The upper bound is inclusive because line types are numbered from 1: with 32 of them, 32 passes
// and 33 fails. Layers count from 0, so their bound is exclusive.
bool LtypeOk(const TDXFmodel& m, int tp) { return tp >= -1 && tp <= m.ltpn(); }
// noneAllowed admits exactly -1, the value for no block; callers pass it as true only outside
// blocks.
bool BlockOk(const TDXFmodel& m, int n, bool noneAllowed) {
    return (noneAllowed && n == -1) || (n >= 0 && n < m.deBlockDefN());
}

// Valid only after PlaceOk: a negative ly would turn into a huge index.
const TDXF_Layer& LayerOf(const TDXFmodel& m, int ly) { return m.lays[static_cast<std::size_t>(ly)]; }
// 0 stands for "as the layer". On a layer of colour 7, colour 7 becomes 0 and colour 3 stays 3; a
// 0 from the caller stays 0.
int Fold(int v, int layerValue) { return v == layerValue ? 0 : v; }

// True for a sweep of 0, 360 or -360, but not for 720. Neighbouring doubles near 360 lie about
// 5.7e-14 apart, wider than the tolerance, so there only the exact value passes.
bool FullTurn(double pd) { return std::fabs(pd) <= kCurveEps || std::fabs(std::fabs(pd) - 360) <= kCurveEps; }


// Keeps the leading part that fits in kTextColumns columns and drops the rest; next is not used.
// The copy allocates, which is why callers run this inside their try blocks.
std::u16string CutText(const std::u16string& s) {
    int next = 0;
    return CopyStrByWidth(s, 0, kTextColumns, next);
}

}  // namespace

// The initializers are positional and must follow the member order of TDXFTarget. The target
// refers to the model's own lists, so it must not outlive the model.
TDXFTarget ModelTarget(TDXFmodel& m) {
    return {m.deNo,  m.deLine, m.deCirc, m.deArc, m.deElli, m.deTen,   m.deSld3,
            m.deSld4, m.deMoji, m.deImag, m.dePLin, m.deDim, m.deBlock, false};
}

// Only the lists come from b; layers, line types and block definitions are still looked up in the
// model given to the Put function.
TDXFTarget BlockTarget(TDXF_BlockDef& b) {
    return {b.dmNo,  b.dmLine, b.dmCirc, b.dmArc, b.dmElli, b.dmTen,   b.dmSld3,
            b.dmSld4, b.dmMoji, b.dmImag, b.dmPLin, b.dmDim, b.dmBlock, true};
}

bool PutLine(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int wd, double px1, double py1, double px2,
             double py2) {
    // A non-finite number is refused here because OutReal would later fail the whole save over it;
    // this way only the one entity is lost.
    if (!PlaceOk(m, sp, ly) || !LtypeOk(m, tp) || !AllFinite(px1, py1, px2, py2)) return false;
    const TDXF_Layer& L = LayerOf(m, ly);
    TDXF_Line r{sp, ly, Fold(co, L.col), Fold(tp, L.ltp), Fold(wd, L.wid), px1, py1, px2, py2};
    return AppendEntity(t.no, t.line, kEntLine, std::move(r));
}

bool PutArc(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int wd, double px, double py, double pr,
            double ph, double ps, double pd, double pk) {
    if (!PlaceOk(m, sp, ly) || !LtypeOk(m, tp) || !AllFinite(px, py, pr, ph, ps, pd, pk)) return false;
    const TDXF_Layer& L = LayerOf(m, ly);
    const int col = Fold(co, L.col), typ = Fold(tp, L.ltp), wid = Fold(wd, L.wid);
    // ph is compared with 1 to tell circular curves from ellipses; only the former can become a
    // circle or an arc record.
    if (std::fabs(ph - 1) <= kCurveEps) {
        // Inside a block only a zero sweep is a circle; 360 stays an arc.
        const bool circle = t.inBlock ? std::fabs(pd) <= kCurveEps : FullTurn(pd);
        if (circle) return AppendEntity(t.no, t.circ, kEntCircle, TDXF_Circle{sp, ly, col, typ, wid, px, py, pr});
        // Turning a circular arc by pk merely moves its start, so both angles merge: ps 30 and pk
        // 45 give 75. The sweep keeps its sign and size.
        return AppendEntity(t.no, t.arc, kEntArc,
                            TDXF_Arc{sp, ly, col, typ, wid, px, py, pr, NormalizeDeg(ps + pk), pd});
    }
    // Outside blocks a full ellipse is stored with sweep 0, whether it came as 0, 360 or -360;
    // inside, the sweep stays as given. ps and pk stay separate, since turning an ellipse is not
    // the same as moving its start.
    const double da = !t.inBlock && FullTurn(pd) ? 0 : pd;
    return AppendEntity(t.no, t.elli, kEntEllipse, TDXF_Ellipse{sp, ly, col, typ, wid, px, py, pr, ph, ps, da, pk});
}

bool PutTen(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int wd, int cd, double px, double py, double pa,
            double pb) {
    if (!PlaceOk(m, sp, ly) || !AllFinite(px, py, pa, pb)) return false;
    const TDXF_Layer& L = LayerOf(m, ly);
    // cd is stored as it comes, without a range check.
    return AppendEntity(t.no, t.ten, kEntTen, TDXF_Ten{sp, ly, Fold(co, L.col), Fold(wd, L.wid), cd, px, py, pa, pb});
}

bool PutSolid3(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, double px1, double py1, double px2, double py2,
               double px3, double py3) {
    if (!PlaceOk(m, sp, ly) || !AllFinite(px1, py1, px2, py2, px3, py3)) return false;
    const TDXF_Layer& L = LayerOf(m, ly);
    return AppendEntity(t.no, t.sld3, kEntSolid3,
                        TDXF_Solid3{sp, ly, Fold(co, L.col), px1, py1, px2, py2, px3, py3});
}

bool PutSolid4(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, double px1, double py1, double px2, double py2,
               double px3, double py3, double px4, double py4) {
    if (!PlaceOk(m, sp, ly) || !AllFinite(px1, py1, px2, py2, px3, py3, px4, py4)) return false;
    // Corners (0,0), (10,0), (10,5), (10,5) make a triangle. Only the third and fourth are
    // compared, and co is passed on unfolded because PutSolid3 folds it itself.
    if (SamePoint(px4, py4, px3, py3)) return PutSolid3(m, t, sp, ly, co, px1, py1, px2, py2, px3, py3);
    const TDXF_Layer& L = LayerOf(m, ly);
    return AppendEntity(t.no, t.sld4, kEntSolid4,
                        TDXF_Solid4{sp, ly, Fold(co, L.col), px1, py1, px2, py2, px3, py3, px4, py4});
}

bool PutMojiA(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1,
              double px2, double py2, double pw, double ph, double pd, double pa, const std::u16string& pf,
              const std::u16string& ps) {
    // tp is a text-style index; the file writer resolves it by its scheme.
    if (!PlaceOk(m, sp, ly) || !AllFinite(px1, py1, px2, py2, pw, ph, pd, pa)) return false;
    const TDXF_Layer& L = LayerOf(m, ly);
    TDXF_Moji r;
    r.spc = sp;
    r.lay = ly;
    r.col = Fold(co, L.col);
    r.typ = tp;
    r.bas = bs;
    // Must be set before syat, which reads it. With fl 3 outside blocks tate is true and syat
    // false; in a block both are true.
    r.tate = (fl & 1) != 0;
    // A vertical text outside the blocks is never slanted; inside, the flag
    // is taken as given.
    r.syat = (fl & 2) != 0 && (t.inBlock || !r.tate);
    r.x1 = px1;
    r.y1 = py1;
    r.x2 = px2;
    r.y2 = py2;
    r.w = ClampTextSize(pw);
    r.h = ClampTextSize(ph);
    r.d = pd;
    r.a = pa;
    // The string copies can run out of memory. That happens before AppendEntity, so a failure here
    // leaves the lists and the drawing order as they were.
    try {
        r.fo = pf;
        r.st = CutText(ps);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return AppendEntity(t.no, t.moji, kEntMoji, std::move(r));
}

bool PutImage(TDXFmodel& m, TDXFTarget t, int sp, int ly, double px, double py, double pix, double piy, double psx,
              double psy, double pa, const std::u16string& pf) {
    if (!PlaceOk(m, sp, ly) || !AllFinite(px, py, pix, piy, psx, psy, pa)) return false;
    // The file writer divides by the pixel size.
    if (!(pix > 0) || !(piy > 0)) return false;
    // The name stays empty here and is filled inside the try, as its copy may throw. The handle
    // starts at 0, the same value SaveDXF resets it to before each save.
    TDXF_Image r{sp, ly, px, py, pix, piy, psx, psy, pa, {}, 0};
    try {
        r.fna = pf;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return AppendEntity(t.no, t.imag, kEntImage, std::move(r));
}

bool PutPLine(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int wd, double w1, double w2, bool cf,
              int n, std::span<const TDXF_PLinePoint> pv) {
    // INT_MIN is excluded because its absolute value does not fit in an int and std::abs would
    // overflow.
    if (!PlaceOk(m, sp, ly) || !LtypeOk(m, tp) || !AllFinite(w1, w2) || n == INT_MIN) return false;
    // Only the size of n counts: -5 and 5 both take five vertices. Whether the line is closed
    // comes from cf alone.
    const std::size_t count = static_cast<std::size_t>(std::abs(n));
    // This bound also keeps first(count) below within the span. Points of pv beyond count are
    // neither checked nor copied.
    if (count < 2 || count > pv.size()) return false;
    const auto verts = pv.first(count);
    for (const TDXF_PLinePoint& p : verts)
        if (!AllFinite(p.x, p.y, p.a)) return false;
    const TDXF_Layer& L = LayerOf(m, ly);
    TDXF_PLine r;
    r.spc = sp;
    r.lay = ly;
    r.col = Fold(co, L.col);
    r.typ = Fold(tp, L.ltp);
    r.wid = Fold(wd, L.wid);
    r.wd1 = w1;
    r.wd2 = w2;
    r.clf = cf;
    try {
        r.v.assign(verts.begin(), verts.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return AppendEntity(t.no, t.plin, kEntPLine, std::move(r));
}

bool PutDim(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int wd, int n, int st, int ba, bool f3,
            bool f4, bool f5, bool f6, double px0, double py0, double px1, double py1, double px3, double py3,
            double px4, double py4, double px5, double py5, double px6, double py6, double pl, double pa, double pha,
            double psa, const std::u16string& pd, const std::u16string& ps) {
    if (!PlaceOk(m, sp, ly) || !LtypeOk(m, tp) || !BlockOk(m, n, !t.inBlock)) return false;
    // All points are checked, even those whose flag f3 to f6 is false: a NaN in px5 refuses the
    // dimension although f5 is off.
    if (!AllFinite(px0, py0, px1, py1, px3, py3, px4, py4, px5, py5, px6, py6, pl, pa, pha, psa)) return false;
    const TDXF_Layer& L = LayerOf(m, ly);
    TDXF_Dimension r;
    r.spc = sp;
    r.lay = ly;
    r.col = Fold(co, L.col);
    r.typ = Fold(tp, L.ltp);
    r.wid = Fold(wd, L.wid);
    r.bln = n;
    r.stp = st;
    r.bas = ba;
    r.x0 = px0;
    r.y0 = py0;
    r.x1 = px1;
    r.y1 = py1;
    r.fl3 = f3;
    r.x3 = px3;
    r.y3 = py3;
    r.fl4 = f4;
    r.x4 = px4;
    r.y4 = py4;
    r.fl5 = f5;
    r.x5 = px5;
    r.y5 = py5;
    r.fl6 = f6;
    r.x6 = px6;
    r.y6 = py6;
    r.hlen = pl;
    r.ang = pa;
    r.hang = pha;
    r.sang = psa;
    try {
        r.sst = pd;
        // Only this text is cut to the column limit; sst is stored in full.
        r.str = CutText(ps);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return AppendEntity(t.no, t.dim, kEntDim, std::move(r));
}

bool PutBlock(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int wd, int n, double px, double py,
              double pa, double pbx, double pby) {
    // Inside a block n must name a real definition, so -1 is refused there. The test uses the
    // number of definitions at the time of the call.
    if (!PlaceOk(m, sp, ly) || !LtypeOk(m, tp) || !BlockOk(m, n, !t.inBlock)) return false;
    if (!AllFinite(px, py, pa, pbx, pby)) return false;
    const TDXF_Layer& L = LayerOf(m, ly);
    return AppendEntity(t.no, t.block, kEntBlock,
                        TDXF_Block{sp, ly, Fold(co, L.col), Fold(tp, L.ltp), Fold(wd, L.wid), n, px, py, pa, pbx, pby});
}

}  // namespace SaveUnit
