// What the three HATCH fills share: whether the boundary has any edge to
// scan against, the item count that ends a fill, and the clock that ends it
// after the model's time limit or at once on a stop signal.
#pragma once

#include <cstddef>

#include "dxfread/DxfModel.h"
#include "platform/StopSignals.h"

namespace LoadUnit::hatchfill {

// True when some boundary polygon has an edge; without one no scan line can
// make an item, so the fills make none.
inline bool HasEdges(const TDXFmodel& m) {
    for (const auto& b : m.wBrd) {
        if (b.vp.size() >= 2) return true;
    }
    return false;
}

inline bool ItemsReached(const TDXFmodel& m, int maxn) {
    return static_cast<long long>(m.wTxLine.size() + m.wTxSld.size()) >= static_cast<long long>(maxn);
}

// The time a fill has left, read from the model's clock; none once the
// program is told to stop (the drawing is not written then), nor once the
// fill has done the work it was allowed.
class TTimer {
public:
    explicit TTimer(TDXFmodel& m) : m_(m), t0_(m.HatchClock()) {}
    bool Up() const { return StopSignalled() || m_.HatchOutOfWork() || m_.HatchClock() - t0_ > m_.HatchTimeLimit; }

private:
    TDXFmodel& m_;
    double t0_;
};

}  // namespace LoadUnit::hatchfill
