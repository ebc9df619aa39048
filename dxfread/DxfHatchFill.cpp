// The HATCH fill: a pattern hatch becomes pattern lines, a solid hatch
// strips in its colour and a gradient hatch strips in the gradient's
// colours, each clipped to the boundary that HatchExplodePre built.

#include <chrono>
#include <cmath>

#include "dxfread/DxfModel.h"

namespace LoadUnit {

double TDXFmodel::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool TDXFmodel::HatchOutOfWork() {
    const long long units = wScan.work / kScanLooksPerWork;
    wScan.work -= units * kScanLooksPerWork;
    HatchWorkLeft -= units;
    if (HatchWorkLeft < 0) HatchWorkCut = true;
    return HatchWorkCut;
}

void TDXFmodel::HatchExplode(const TDXFEntHatchField& e, double pHatch, int nmax) {
    wTxLine.clear();
    wTxSld.clear();
    // A boundary whose nesting went past the work has nothing to fill.
    HatchWorkCut = wBrdCut;
    HatchLimitCut = false;
    wItemsReached = false;
    wScan.work = 0;
    if (wBrdCut) return;
    TDXFEntHatchField h = e;
    h.at.ltpnam = u"CONTINUOUS";
    if (h.hf == 0) {
        HatchExplode1(h, nmax);
    } else {
        // A pitch that is not finite counts as the smallest one.
        if (!std::isfinite(pHatch) || pHatch < 0.01) pHatch = 0.01;
        if (h.hf5 != 0 && h.gf1 != h.gf2) {
            HatchExplode3(h, pHatch, nmax);
        } else {
            HatchExplode2(h, pHatch, nmax);
        }
    }
    // What the last scan lines looked at counts as well; a fill that ended
    // on its own within its work is not cut, however little is left.
    const bool cut = HatchWorkCut;
    HatchOutOfWork();
    HatchWorkCut = cut;
    // A fill that had laid its limit when the work ran out lacks what the
    // limit left out: it is said under the limit, once.
    if (wItemsReached && HatchWorkCut) {
        HatchLimitCut = true;
        HatchWorkCut = false;
    }
    wTxLine.shrink_to_fit();
    wTxSld.shrink_to_fit();
}

}  // namespace LoadUnit
