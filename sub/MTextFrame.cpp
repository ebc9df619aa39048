#include "sub/MTextFrame.h"

#include <cmath>
#include <numbers>

#include "common/Numeric.h"
#include "dxfread/ArbitraryAxis.h"

namespace {

constexpr double kToDeg = 180.0 / std::numbers::pi;

// Whether the plane of extrusion dir is seen from behind from above: its
// y axis (dir crossed with any x axis of the plan) then lies clockwise of
// the x axis. A direction of no use (zero, not finite) is the plan.
bool Mirrors(const T3DPoint& dir)
{
    if (LoadUnit::IsPlanDirection(dir)) return false;
    const LoadUnit::TOcsAxes a = LoadUnit::ArbitraryAxes(dir);
    return a.kind != LoadUnit::TOcsKind::Plan && a.az.z < 0;
}

}  // namespace

TMTextFrame MTextFrame(const LoadUnit::TDXFEntMultiTextField& e)
{
    TMTextFrame f;
    // The direction vector holds the angle; without one (written as zero)
    // the rotation does.
    f.angle = e.pd.x != 0 || e.pd.y != 0 ? GetAngle(e.pd.x, e.pd.y) * kToDeg : NormalizeDeg(e.ma);
    f.f1 = e.f1 >= 1 && e.f1 <= 9 ? e.f1 : 1;
    if (Mirrors(e.at.pdir)) {
        f.angle = NormalizeDeg(f.angle + 180);
        f.f1 += 2 - 2 * ((f.f1 - 1) % 3);  // 1 and 3, 4 and 6, 7 and 9 change places
    }
    return f;
}
