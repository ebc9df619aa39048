#pragma once

// Plane geometry shared by clipping, the DXF explode operations, drawing
// extents and block transforms: extents that ignore absurd coordinates,
// perpendiculars, intersections of lines, circles and arcs, ellipse points and
// tangents, and angles between vectors. Angles are radians unless a name says
// degrees.

// Extents: (x1, y1) lower left, (x2, y2) upper right. The incoming point is
// divided by d. A point with a coordinate outside [-5e11, 5e11] (or not a
// number) leaves the extents unchanged; afterwards the lower corner is
// clamped from below at -1e8 and the upper corner from above at 1e8.
void MinMaxSet(double& x1, double& y1, double& x2, double& y2, double x, double y, double d);
void MinMaxAdd(double& x1, double& y1, double& x2, double& y2, double x, double y, double d);
// Widens the extents by ((m11*x + m12*y + tx) / d, (m21*x + m22*y + ty) / d);
// the range test looks at the untransformed x and y.
void MinMaxAddTrans(double& x1, double& y1, double& x2, double& y2, double x, double y, double tx,
                    double ty, double m11, double m12, double m21, double m22, double d);
// The two halves of MinMaxAddTrans, for callers that place many points by one
// transform at once: whether a point passes the range test, and the widening
// by a point already placed (taken unless a coordinate is not finite).
bool MinMaxInRange(double x, double y);
void MinMaxAddPlaced(double& x1, double& y1, double& x2, double& y2, double nx, double ny);

// The line or segment runs from (x1, y1) to (x2, y2); the point is (px, py).
double PerpDistance(double x1, double y1, double x2, double y2, double px, double py);
// True when the projection of the point falls on the segment (1e-12 margin
// along it); d is the signed distance, positive on the left of the direction.
bool PerpOnSegment(double x1, double y1, double x2, double y2, double px, double py, double& d);
// Returns the distance from the line; (fx, fy) is the foot of the perpendicular.
double PerpFoot(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                double& fy);

// 0 parallel (x, y untouched), 1 the crossing lies on both segments, 2 it lies
// outside at least one of them (x, y still written).
int CrossLineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4, double& x, double& y);
// Crossings of the line through two points with a circle: 0, 1 (touching; both
// outputs are that point) or 2 (the first lies further along the line).
// Outputs that carry no crossing are 0.
int CrossLineCircle(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r,
                    double& xa, double& ya, double& xb, double& yb);
// The crossings that lie on the segment, packed from the first output pair.
int CrossSegCircle(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r,
                   double& xa, double& ya, double& xb, double& yb);
// The crossings with the segment that also lie on the arc from start over sweep.
int CrossSegArc(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r,
                double& xa, double& ya, double& xb, double& yb, double start, double sweep);

// Ellipse with centre (cx, cy), radius r along the major axis, ratio f
// (minor/major), major axis tilted by tilt; t is the parameter angle.
void EllipsePoint(double cx, double cy, double r, double f, double tilt, double t, double& x,
                  double& y);
// The points at t1 and t1 + dt, and where the tangents at them cross (the
// centre when the tangents are parallel).
void EllipseArcTangent(double cx, double cy, double r, double f, double t1, double dt, double tilt,
                       double& xa, double& ya, double& xb, double& yb, double& xc, double& yc);

// A vector shorter than 1e-12 in both coordinates counts as zero; then these
// answer false with a zero result.
bool VecCos(double x1, double y1, double x2, double y2, double& c);
bool VecAngle(double x1, double y1, double x2, double y2, double& rad);
bool VecAngleDeg(double x1, double y1, double x2, double y2, double& deg);
