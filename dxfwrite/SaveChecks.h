// Checks shared by the output model's operations: every Double an add takes
// must be finite, because the file writer cannot put out NaN or infinity.
#pragma once

#include <cmath>

namespace SaveUnit {

// A text or style size: its absolute value, kept within 1e-10 .. 1e10 so
// that the writer's width factor w / h is always defined. NaN stays NaN.
inline double ClampTextSize(double v) {
    v = std::fabs(v);
    if (v < 1e-10) return 1e-10;
    if (v > 1e10) return 1e10;
    return v;
}

template <class... D>
bool AllFinite(D... v) {
    return (std::isfinite(v) && ...);
}

}  // namespace SaveUnit
