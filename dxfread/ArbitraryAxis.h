#pragma once

// The object coordinate system of a 2D entity: the arbitrary-axis rule of
// the DXF format, which derives the entity's x and y axes from its extrusion
// direction alone, and the map from its object coordinates to the world.

#include "common/SharedRecords.h"

namespace LoadUnit {

// How a direction's plane meets the plan view.
enum class TOcsKind {
    Plan,     // (0,0,1), or a direction that counts as it: nothing to do
    Mirror,   // (0,0,-1): x -> -x exactly, z -> -z
    Tilted,   // 0 < |Az.z| < 1: curves project to ellipses
    EdgeOn,   // |Az.z| < kEdgeOn: the plane is seen as a line
};

// Below this |Az.z| a plane counts as seen edge-on.
inline constexpr double kEdgeOn = 1e-9;

struct TOcsAxes {
    T3DPoint ax{1, 0, 0};
    T3DPoint ay{0, 1, 0};
    T3DPoint az{0, 0, 1};
    TOcsKind kind = TOcsKind::Plan;

    // x·Ax + y·Ay + z·Az.
    T3DPoint ToWorld(double x, double y, double z) const;
    T3DPoint ToWorld(const T3DPoint& p) const { return ToWorld(p.x, p.y, p.z); }
    // A direction of the object plane (no translation; the same map).
    T2DPoint PlanOf(double x, double y) const
    {
        const T3DPoint w = ToWorld(x, y, 0);
        return {w.x, w.y};
    }
};

// True for a direction that never enters the conversion: exactly (0,0,z)
// with z > 0, a zero or a non-finite direction. Cheap: the reader asks it
// of every entity.
inline bool IsPlanDirection(const T3DPoint& d)
{
    return (d.x == 0 && d.y == 0 && d.z > 0) || !(d.x == d.x && d.y == d.y && d.z == d.z) ||
           (d.x == 0 && d.y == 0 && d.z == 0);
}

// The axes of direction d (normalised first). A zero or non-finite
// direction, or one whose length overflows, gives the plan axes.
TOcsAxes ArbitraryAxes(const T3DPoint& d);

}  // namespace LoadUnit
