// Directions of elliptic hatch edges turned into the ellipse's parameters.

#include "dxfread/DxfHatchEdgeAngles.h"

#include <cmath>
#include <numbers>

#include "common/Numeric.h"

namespace LoadUnit {

double EllipseParameterDeg(double angleDeg, double ratio)
{
    // On the axes both readings meet; kept exact there, a whole ellipse or
    // a half cut along an axis stays what it was.
    if (ratio == 1 || ratio == 0 || !std::isfinite(ratio) || std::fmod(angleDeg, 90) == 0) return angleDeg;
    constexpr double kRad = std::numbers::pi / 180;
    const double a = angleDeg * kRad;
    // The point (cos t, ratio·sin t) lies in the direction (cos a, sin a).
    return NormalizeDeg(std::atan2(std::sin(a) / ratio, std::cos(a)) / kRad);
}

void HatchEdgeAnglesToParameters(TDXFEntityInfoField& e)
{
    for (TDXFEntHatchField& h : e.eHatch) {
        for (TDXFEntHatchBoundaryField& b : h.bd) {
            for (TDXFEntHatchBoundaryElliArcField& c : b.ee) {
                c.sa = EllipseParameterDeg(c.sa, c.he);
                c.ea = EllipseParameterDeg(c.ea, c.he);
            }
        }
    }
}

}  // namespace LoadUnit
