// What the three HATCH fills share: whether the boundary has any edge to
// scan against, the item limit that ends a fill, and the clock that ends it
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

// The item limit of a fill: the pieces it lays inside the boundary. The
// segment that reaches the limit keeps all its runs. The fill then goes on
// only to learn whether the limit cut it: the first segment that would lay
// one piece more is taken back, the fill ends and HatchLimitCut says so; a
// fill that has nothing more to lay ends as it would have, not cut.
class TItemLimit {
public:
    TItemLimit(TDXFmodel& m, int maxn) : m_(m), maxn_(maxn) {}
    // Runs clip (one segment handed to the scan line); false when the fill
    // is to end.
    template <class F>
    bool Lay(F&& clip) {
        const std::size_t lines = m_.wTxLine.size();
        const std::size_t strips = m_.wTxSld.size();
        clip();
        if (!m_.wItemsReached) {
            m_.wItemsReached = ItemsReached(m_, maxn_);
            return true;
        }
        if (m_.wTxLine.size() == lines && m_.wTxSld.size() == strips) return true;
        m_.wTxLine.resize(lines);
        m_.wTxSld.resize(strips);
        m_.HatchLimitCut = true;
        return false;
    }

private:
    TDXFmodel& m_;
    int maxn_;
};

// The time a fill has left, read from the model's clock where one is
// installed; none once the program is told to stop (the drawing is not
// written then), nor once the fill has done the work it was allowed. A fill
// the clock ends is drawn in part as one the work ends is, and said so.
class TTimer {
public:
    explicit TTimer(TDXFmodel& m) : m_(m), t0_(m.HatchClock ? m.HatchClock() : 0) {}
    bool Up() const {
        if (StopSignalled() || m_.HatchOutOfWork()) return true;
        if (!m_.HatchClock || !(m_.HatchClock() - t0_ > m_.HatchTimeLimit)) return false;
        m_.HatchWorkCut = true;
        return true;
    }

private:
    TDXFmodel& m_;
    double t0_;
};

}  // namespace LoadUnit::hatchfill
