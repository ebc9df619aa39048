#pragma once

// Elliptic-arc edges of HATCH boundaries give their ends (groups 50 and 51)
// as directions seen from the centre, as the programs that write them do;
// the boundary and the plan transforms walk the ellipse's parameter. The
// reading turns the one into the other once, before either runs.

#include "dxfread/DxfEntityRecords.h"

namespace LoadUnit {

// The parameter, in degrees [0, 360), of the point that lies in the
// direction angleDeg (degrees, from the major axis) on an ellipse of this
// minor-to-major ratio. The ends of the axes, a ratio of 1 and a ratio
// that gives no ellipse keep their angle.
double EllipseParameterDeg(double angleDeg, double ratio);

// Every elliptic-arc edge of every HATCH of the store, start and end.
void HatchEdgeAnglesToParameters(TDXFEntityInfoField& e);

}  // namespace LoadUnit
