// The fit of a dimension's text and arrowheads between its extension lines.

#include "dxfread/DxfDimensionFit.h"

#include <algorithm>
#include <cmath>

namespace LoadUnit {

TDimFit DimensionFit(const TDimFitNeeds& n) {
    // Points past every number measure no room: nothing is moved.
    if (!std::isfinite(n.room) || !std::isfinite(n.text) || !std::isfinite(n.arrows)) return {};
    const bool textFits = n.text <= n.room, arrowsFit = n.arrows <= n.room;
    if ((n.textOnLine ? n.text + n.arrows : std::max(n.text, n.arrows)) <= n.room) return {};
    TDimFit f;
    switch (n.atfit) {
        case 0: f = {true, true}; break;
        case 1: f = {!textFits, true}; break;
        case 2: f = {true, !arrowsFit}; break;
        default: f = textFits ? TDimFit{false, true} : TDimFit{true, !arrowsFit}; break;
    }
    if (n.forceInside) f.textOutside = false;
    return f;
}

}  // namespace LoadUnit
