#pragma once

// The areas that a TRACE, SOLID or 3DFACE covers, in model space and on a
// paper sheet alike: one quadrilateral in outline order, or, when two
// opposite edges of the outline cross (a bow tie), the two triangles that
// meet at the crossing.

#include <array>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "common/SharedRecords.h"

enum class TFillKind { Trace, Solid, Face };

struct TFillOutline {
    // One quadrilateral (corners 4; the last two equal when the entity's
    // third and fourth corners coincide) or two triangles (corners 3).
    int count = 1;
    int corners = 4;
    std::array<std::array<T2DPoint, 4>, 2> poly{};
};

// TRACE and SOLID run p1, p2, p4, p3; a 3DFACE runs p1, p2, p3, p4. A TRACE
// is never split.
inline TFillOutline FillOutline(TFillKind kind, const T2DPoint& p1, const T2DPoint& p2, const T2DPoint& p3,
                                const T2DPoint& p4)
{
    TFillOutline r;
    auto cross = [](const T2DPoint& a1, const T2DPoint& a2, const T2DPoint& b1, const T2DPoint& b2, T2DPoint& x) {
        return CrossLineLine(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, x.x, x.y) == 1;
    };
    auto two = [&r](const T2DPoint& a, const T2DPoint& b, const T2DPoint& c, const T2DPoint& d, const T2DPoint& x) {
        r.count = 2;
        r.corners = 3;
        r.poly[0] = {a, b, x, x};
        r.poly[1] = {c, d, x, x};
    };
    if (SamePoint(p3.x, p3.y, p4.x, p4.y)) {
        r.poly[0] = {p1, p2, p3, p3};
        return r;
    }
    T2DPoint x;
    switch (kind) {
    case TFillKind::Trace:
        break;
    case TFillKind::Solid:
        if (cross(p1, p3, p2, p4, x)) {
            two(p1, p2, p3, p4, x);
            return r;
        }
        if (cross(p1, p2, p3, p4, x)) {
            two(p1, p3, p2, p4, x);
            return r;
        }
        break;
    case TFillKind::Face:
        if (cross(p1, p4, p2, p3, x)) {
            two(p1, p2, p4, p3, x);
            return r;
        }
        if (cross(p1, p2, p3, p4, x)) {
            two(p4, p1, p3, p2, x);
            return r;
        }
        r.poly[0] = {p1, p2, p3, p4};
        return r;
    }
    r.poly[0] = {p1, p2, p4, p3};
    return r;
}
