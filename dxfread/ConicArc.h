#pragma once

// A curve given as centre + cos t·u + sin t·v over a parameter range, with u
// and v two conjugate semi-axes in the plan view (the image of a circle or
// ellipse of a tilted plane), turned into the terms of a JWW arc: centre,
// radius, flatness, tilt, start and sweep. A plane seen edge-on has no such
// arc: its image is given as chords instead.

#include <vector>

#include "common/SharedRecords.h"

namespace LoadUnit {

// Chords of a curve whose image is no arc.
inline constexpr int kConicChords = 72;

struct TConicArc {
    T2DPoint c;
    double r = 0;       // the major semi-axis
    double he = 1;      // minor / major, in [0, 1]
    double tilt = 0;    // direction of the major axis, degrees
    double start = 0;   // degrees, counter-clockwise from the major axis
    double sweep = 360; // degrees, > 0
    bool full = false;
};

// t0 and dt in radians; dt > 0 runs from u towards v. full marks a whole
// curve (dt is then 2π). False when the curve is degenerate (a flatness
// below minFlat, zero or non-finite axes): the caller draws chords.
bool ConicToArc(const T2DPoint& c, const T2DPoint& u, const T2DPoint& v, double t0, double dt, bool full,
                TConicArc& out, double minFlat = 1e-9);

// The kConicChords + 1 points of the curve from t0 over dt.
std::vector<T2DPoint> ConicChordPoints(const T2DPoint& c, const T2DPoint& u, const T2DPoint& v, double t0,
                                       double dt);

}  // namespace LoadUnit
