// The add operations of block definitions: the same rules as outside the
// blocks, on the lists of the target block bn, which must exist.
#include "dxfwrite/SaveEntityTarget.h"

namespace SaveUnit {

namespace {

// Turns a block number into an index. The cast would make a negative number huge, so the callers
// test the range first.
std::size_t At(int bn) { return static_cast<std::size_t>(bn); }

}  // namespace

// Shows the pattern of every add below: a bn outside the held definitions returns false before
// deBlockDef is indexed, and otherwise BlockTarget wraps that definition's lists for the shared
// Put function, whose result is returned. A change to the rules for lines therefore belongs in
// PutLine, not here.
bool TDXFmodel::AddBlockLine(int bn, int sp, int ly, int co, int tp, int wd, double px1, double py1, double px2,
                             double py2) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutLine(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, co, tp, wd, px1, py1, px2, py2);
}

// The number of definitions is read on each call, so a block can be filled as soon as it has been
// added.
bool TDXFmodel::AddBlockArc(int bn, int sp, int ly, int co, int tp, int wd, double px, double py, double pr, double ph,
                            double ps, double pd, double pk) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutArc(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, co, tp, wd, px, py, pr, ph, ps, pd, pk);
}

// Points have no tp argument; cd is handed on to PutTen untouched.
bool TDXFmodel::AddBlockTen(int bn, int sp, int ly, int co, int wd, int cd, double px, double py, double pa,
                            double pb) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutTen(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, co, wd, cd, px, py, pa, pb);
}

// The filled shapes take neither tp nor wd. Three and four corners go to separate Put functions.
bool TDXFmodel::AddBlockSolid3(int bn, int sp, int ly, int co, double px1, double py1, double px2, double py2,
                               double px3, double py3) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutSolid3(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, co, px1, py1, px2, py2, px3, py3);
}

// The corners are passed on in the order given; nothing is sorted here.
bool TDXFmodel::AddBlockSolid4(int bn, int sp, int ly, int co, double px1, double py1, double px2, double py2,
                               double px3, double py3, double px4, double py4) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutSolid4(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, co, px1, py1, px2, py2, px3, py3, px4, py4);
}

// The text ps and the name pf are passed by reference, and neither is changed here.
bool TDXFmodel::AddBlockMoji(int bn, int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1, double px2,
                             double py2, double pw, double ph, double pd, double pa, const std::u16string& pf,
                             const std::u16string& ps) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutMoji(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, co, tp, bs, fl, px1, py1, px2, py2, pw, ph, pd, pa,
                   pf, ps);
}

// Takes the same arguments as AddBlockMoji in the same order and differs only in calling PutMojiA,
// so a mix-up between the two still compiles.
bool TDXFmodel::AddBlockMojiA(int bn, int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1,
                              double px2, double py2, double pw, double ph, double pd, double pa,
                              const std::u16string& pf, const std::u16string& ps) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutMojiA(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, co, tp, bs, fl, px1, py1, px2, py2, pw, ph, pd, pa,
                    pf, ps);
}

// An image is the one entity here without a colour argument.
bool TDXFmodel::AddBlockImage(int bn, int sp, int ly, double px, double py, double pix, double piy, double psx,
                              double psy, double pa, const std::u16string& pf) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutImage(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, px, py, pix, piy, psx, psy, pa, pf);
}

// Both the count n and the span pv go on to PutPLine; this level does not compare them.
bool TDXFmodel::AddBlockPLine(int bn, int sp, int ly, int co, int tp, int wd, double w1, double w2, bool cf, int n,
                              std::span<const TDXF_PLinePoint> pv) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutPLine(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, co, tp, wd, w1, w2, cf, n, pv);
}

// Many neighbouring arguments share a type, so a swapped pair compiles without complaint. Keep the
// order here equal to that of PutDim.
bool TDXFmodel::AddBlockDim(int bn, int sp, int ly, int co, int tp, int wd, int n, int st, int ba, bool f3, bool f4,
                            bool f5, bool f6, double px0, double py0, double px1, double py1, double px3, double py3,
                            double px4, double py4, double px5, double py5, double px6, double py6, double pl,
                            double pa, double pha, double psa, const std::u16string& pd, const std::u16string& ps) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutDim(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, co, tp, wd, n, st, ba, f3, f4, f5, f6, px0, py0, px1,
                  py1, px3, py3, px4, py4, px5, py5, px6, py6, pl, pa, pha, psa, pd, ps);
}

// Places one block inside another. Here bn is the definition that receives the reference, while n
// belongs to the reference itself and goes to PutBlock as given; only bn is tested at this level.
bool TDXFmodel::AddBlockBlock(int bn, int sp, int ly, int co, int tp, int wd, int n, double px, double py, double pa,
                              double pbx, double pby) {
    if (bn < 0 || bn >= deBlockDefN()) return false;
    return PutBlock(*this, BlockTarget(deBlockDef[At(bn)]), sp, ly, co, tp, wd, n, px, py, pa, pbx, pby);
}

}  // namespace SaveUnit
