// The add operations of model space and the paper spaces: each appends one
// record to its kind's list and one entry to the drawing order.
#include "dxfwrite/SaveEntityTarget.h"

namespace SaveUnit {

// Adds entities outside the blocks by handing each call to the Put function of its kind. The model
// is passed twice in effect: as the source of the layer, line-type and block tables for the
// checks, and through ModelTarget as the lists that receive the record. The target is built anew
// for each call, and its false inBlock flag selects the rules that apply outside blocks. The
// answer of the Put function goes back unchanged, so callers must fill the tables first and look
// at the result.
bool TDXFmodel::AddLine(int sp, int ly, int co, int tp, int wd, double px1, double py1, double px2, double py2) {
    return PutLine(*this, ModelTarget(*this), sp, ly, co, tp, wd, px1, py1, px2, py2);
}

// One call ends up in deCirc, deArc or deElli, depending on ph and pd, so a caller cannot foretell
// the list from the method alone. A sweep pd of 0 means a full turn here, not an empty arc.
bool TDXFmodel::AddArc(int sp, int ly, int co, int tp, int wd, double px, double py, double pr, double ph, double ps,
                       double pd, double pk) {
    return PutArc(*this, ModelTarget(*this), sp, ly, co, tp, wd, px, py, pr, ph, ps, pd, pk);
}

// Has no line-type argument, unlike lines and arcs.
bool TDXFmodel::AddTen(int sp, int ly, int co, int wd, int cd, double px, double py, double pa, double pb) {
    return PutTen(*this, ModelTarget(*this), sp, ly, co, wd, cd, px, py, pa, pb);
}

bool TDXFmodel::AddSolid3(int sp, int ly, int co, double px1, double py1, double px2, double py2, double px3,
                          double py3) {
    return PutSolid3(*this, ModelTarget(*this), sp, ly, co, px1, py1, px2, py2, px3, py3);
}

// May add to deSld3 instead of deSld4, when the last two corners coincide.
bool TDXFmodel::AddSolid4(int sp, int ly, int co, double px1, double py1, double px2, double py2, double px3,
                          double py3, double px4, double py4) {
    return PutSolid4(*this, ModelTarget(*this), sp, ly, co, px1, py1, px2, py2, px3, py3, px4, py4);
}

bool TDXFmodel::AddMoji(int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1, double px2,
                        double py2, double pw, double ph, double pd, double pa, const std::u16string& pf,
                        const std::u16string& ps) {
    return PutMoji(*this, ModelTarget(*this), sp, ly, co, tp, bs, fl, px1, py1, px2, py2, pw, ph, pd, pa, pf, ps);
}

// Here tp is a text-style index, not a line type, and it is not checked against a table.
bool TDXFmodel::AddMojiA(int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1, double px2,
                         double py2, double pw, double ph, double pd, double pa, const std::u16string& pf,
                         const std::u16string& ps) {
    return PutMojiA(*this, ModelTarget(*this), sp, ly, co, tp, bs, fl, px1, py1, px2, py2, pw, ph, pd, pa, pf, ps);
}

bool TDXFmodel::AddImage(int sp, int ly, double px, double py, double pix, double piy, double psx, double psy,
                         double pa, const std::u16string& pf) {
    return PutImage(*this, ModelTarget(*this), sp, ly, px, py, pix, piy, psx, psy, pa, pf);
}

// Copies the vertices, so pv need only live until the call returns.
bool TDXFmodel::AddPLine(int sp, int ly, int co, int tp, int wd, double w1, double w2, bool cf, int n,
                         std::span<const TDXF_PLinePoint> pv) {
    return PutPLine(*this, ModelTarget(*this), sp, ly, co, tp, wd, w1, w2, cf, n, pv);
}

// n may be -1 for a dimension without a block; any other value must be the index of an existing
// block definition.
bool TDXFmodel::AddDim(int sp, int ly, int co, int tp, int wd, int n, int st, int ba, bool f3, bool f4, bool f5,
                       bool f6, double px0, double py0, double px1, double py1, double px3, double py3, double px4,
                       double py4, double px5, double py5, double px6, double py6, double pl, double pa, double pha,
                       double psa, const std::u16string& pd, const std::u16string& ps) {
    return PutDim(*this, ModelTarget(*this), sp, ly, co, tp, wd, n, st, ba, f3, f4, f5, f6, px0, py0, px1, py1, px3,
                  py3, px4, py4, px5, py5, px6, py6, pl, pa, pha, psa, pd, ps);
}

// The definition n refers to must be in the model before this call, because the index is checked
// at once.
bool TDXFmodel::AddBlock(int sp, int ly, int co, int tp, int wd, int n, double px, double py, double pa, double pbx,
                         double pby) {
    return PutBlock(*this, ModelTarget(*this), sp, ly, co, tp, wd, n, px, py, pa, pbx, pby);
}

}  // namespace SaveUnit
