#pragma once

// The point-in-polygon test as the turning-angle sum alone gives it, without
// the crossing count that stands in for it away from the outline: the
// answer every faster test must give.

#include <cmath>
#include <span>

#include "common/Polygon.h"

namespace polytest {

inline bool AngleSumInside(std::span<const T2DPoint> pts, double x, double y) {
    const TVector p = MakeVec(x, y);
    for (std::size_t k = 1; k < pts.size(); ++k) {
        if (PointOnSegKind(p, MakeVec(pts[k - 1].x, pts[k - 1].y), MakeVec(pts[k].x, pts[k].y)) > 0) return false;
    }
    double sum = 0;
    for (std::size_t k = 1; k < pts.size(); ++k) {
        const TVector a = VecFromTo(MakeVec(pts[k - 1].x, pts[k - 1].y), p);
        const TVector b = VecFromTo(MakeVec(pts[k].x, pts[k].y), p);
        double ang = VecBetweenDeg(a, b);
        if (std::fabs(ang - 180.0) <= 1e-10) ang = 0;
        if (!VecTurnLeft(a, b)) ang = -ang;
        sum += ang;
    }
    return std::fabs(std::fabs(sum) - 360.0) <= 1e-4;
}

}  // namespace polytest
