#pragma once

#include "common/SharedRecords.h"

#include <span>

// Segment and point tests against polygons, polygon comparisons and areas.
// A polygon is a closed point list: its last point repeats the first, so n
// points give the n - 1 edges from point k to point k + 1. An open list simply
// misses its closing edge.

// True when the segment meets no edge except at its own end points and
// overlaps no edge along a common line. False for fewer than 4 points.
bool SegCrossFree(std::span<const T2DPoint> pts, double x1, double y1, double x2, double y2);
bool SegCrossFreePa(std::span<const T1paField> pts, double x1, double y1, double x2, double y2);
// The test of SegCrossFree for one edge e1-e2: true when the segment crosses
// it or overlaps it.
bool SegCrossesEdge(const T2DPoint& e1, const T2DPoint& e2, double x1, double y1, double x2, double y2);
// True when both end points of the segment lie on one and the same edge.
bool SegOnPolyEdge(std::span<const T2DPoint> pts, double x1, double y1, double x2, double y2);
// The test of SegOnPolyEdge for one edge a-b.
bool SegOnEdge(const T2DPoint& a, const T2DPoint& b, double x1, double y1, double x2, double y2);

// True when the piece (ex1, ey1)-(ex2, ey2), taken as parallel to the segment
// (x1, y1)-(x2, y2), lies on the segment's line (1e-12) and overlaps it
// (1e-10 along the line).
bool CollinearOverlap(double x1, double y1, double x2, double y2, double ex1, double ey1, double ex2,
                      double ey2);

// True when the point lies inside; a point on an edge or corner is outside.
// The test sums the turning angle seen from the point, so a region that a
// self-overlapping outline winds around twice counts as outside.
bool PointInPolygon(std::span<const T2DPoint> pts, double x, double y);
bool PointInPolygonPa(std::span<const T1paField> pts, double x, double y);

// True when every edge of a passes SegCrossFree against b.
bool PolyNoCross(std::span<const T2DPoint> a, std::span<const T2DPoint> b);
// True when every corner of a (points 0 .. n - 2) lies inside b.
bool PolyInPoly(std::span<const T2DPoint> a, std::span<const T2DPoint> b);

double TriArea(double x1, double y1, double x2, double y2, double x3, double y3);
// The area of the closed point list (shoelace, absolute value).
double PolyAreaPa(std::span<const T1paField> pts);

// Vector helpers of the point-in-polygon test.
struct TVector {
    double x = 0;
    double y = 0;
};

TVector MakeVec(double x, double y);
TVector VecSub(TVector a, TVector b);
TVector VecScale(TVector a, double s);
// The vector from the vertex to the test point.
TVector VecFromTo(TVector vertex, TVector point);
// Direction in degrees, [0, 360).
double VecDirDeg(TVector a);
// Unsigned angle between the vectors; 0 when the product of the lengths is
// at most 1e-12.
double VecBetween(TVector a, TVector b);
double VecBetweenDeg(TVector a, TVector b);
// True when turning from a to b goes counter-clockwise (or straight).
bool VecTurnLeft(TVector a, TVector b);
// Where p lies on the segment a-b: 0 not on it (or a-b has no length),
// 1 at a, 2 between, 3 at b (tolerance 1e-10).
int PointOnSegKind(TVector p, TVector a, TVector b);

// The triangulation and the linear solver keep their own files; they are
// brought in here so that the polygon helpers come as one set.
#include "common/EarClip.h"
#include "common/GaussJordan.h"
