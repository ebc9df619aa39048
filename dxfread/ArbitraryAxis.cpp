// The arbitrary-axis rule: Az is the direction normalised; Ax is Wy × Az
// when Az lies within 1/64 of the world z axis in both x and y, else
// Wz × Az, normalised; Ay = Az × Ax.

#include "dxfread/ArbitraryAxis.h"

#include <cmath>

namespace LoadUnit {

namespace {

T3DPoint Cross(const T3DPoint& a, const T3DPoint& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool Normalise(T3DPoint& v)
{
    // Scaled first so that 1e300 components do not overflow the length.
    const double m = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
    if (!(m > 0) || !std::isfinite(m)) return false;
    const T3DPoint s{v.x / m, v.y / m, v.z / m};
    const double l = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    v = {s.x / l, s.y / l, s.z / l};
    return true;
}

}  // namespace

T3DPoint TOcsAxes::ToWorld(double x, double y, double z) const
{
    return {x * ax.x + y * ay.x + z * az.x, x * ax.y + y * ay.y + z * az.y, x * ax.z + y * ay.z + z * az.z};
}

TOcsAxes ArbitraryAxes(const T3DPoint& d)
{
    TOcsAxes r;
    T3DPoint az = d;
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z) || !Normalise(az)) return r;
    if (az.x == 0 && az.y == 0) {
        // Exactly along the world z axis: the plan, or its mirror image,
        // without rounding.
        if (az.z < 0) {
            r.ax = {-1, 0, 0};
            r.ay = {0, 1, 0};
            r.az = {0, 0, -1};
            r.kind = TOcsKind::Mirror;
        }
        return r;
    }
    constexpr double kNear = 1.0 / 64;
    T3DPoint ax = std::fabs(az.x) < kNear && std::fabs(az.y) < kNear ? Cross({0, 1, 0}, az) : Cross({0, 0, 1}, az);
    Normalise(ax);
    r.ax = ax;
    r.ay = Cross(az, ax);
    r.az = az;
    r.kind = std::fabs(az.z) < kEdgeOn ? TOcsKind::EdgeOn : TOcsKind::Tilted;
    return r;
}

}  // namespace LoadUnit
