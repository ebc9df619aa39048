#pragma once

// The small point arithmetic the entity handlers share: a test that every
// number is finite, the plan view of a point and the projection through a
// viewport onto its sheet.

#include <cmath>
#include <initializer_list>

#include "common/SharedRecords.h"
#include "sub/PaperSpace.h"

namespace pointmath {

inline bool Finite(std::initializer_list<double> v)
{
    for (double x : v) {
        if (!std::isfinite(x)) return false;
    }
    return true;
}

inline T2DPoint Xy(const T3DPoint& p) { return {p.x, p.y}; }

inline T2DPoint Project(const TWorkViewPortField& v, double x, double y)
{
    return {(x - v.vpt.x) * v.sc + v.org.x, (y - v.vpt.y) * v.sc + v.org.y};
}
inline T2DPoint Project(const TWorkViewPortField& v, const T2DPoint& p) { return Project(v, p.x, p.y); }

}  // namespace pointmath
