#pragma once

#include "draw/GraContext.h"

// Figures in drawing coordinates: lines, open polylines and filled polygons
// from PolyLineBuf, rotated rectangles, circles, ellipses, their arcs, filled
// circles and the arc-shaped solids of Jw_cad, each optionally under a block
// transform (bx, by, b1..b4, sc): (x, y) -> ((b1 x + b2 y + bx) / sc,
// (b3 x + b4 y + by) / sc).
//
// Ellipses take centre, radius r along the tilt direction, flatness f (the
// other semi-axis over r) and tilt; arcs add start and sweep, measured on the
// circle before flattening and tilt. Angles are radians.
//
// Results: 0 drawn; 1 nothing visible; 2 reduced to a dot (2 pixels or less
// on the canvas; nothing when the dot's point is outside); 3 nothing to draw
// (too few points, an unknown arc-solid kind, values that are not finite or
// beyond kGraMaxCoord, or no context, canvas or usable view).

int GraDrawLine(TGraContext* ctx, double x1, double y1, double x2, double y2);
// The polyline in PolyLineBuf, one stroked path per visible stretch. Leaves the
// buffer as it was.
int GraDrawPolyline(TGraContext* ctx);
// The polygon in PolyLineBuf, closed by appending its first point when the
// last differs; a polygon that covers the window fills it.
int GraDrawSolid(TGraContext* ctx);
int GraDrawBox(TGraContext* ctx, double x0, double y0, double x1, double y1, double angle);

int GraDrawEllipse(TGraContext* ctx, double x, double y, double r, double f, double tilt);
int GraDrawArc(TGraContext* ctx, double x, double y, double r, double f, double tilt, double start,
               double sweep);
int GraDrawEllipseT(TGraContext* ctx, double x, double y, double r, double f, double tilt, double bx,
                    double by, double b1, double b2, double b3, double b4, double sc);
int GraDrawArcT(TGraContext* ctx, double x, double y, double r, double f, double tilt, double start,
                double sweep, double bx, double by, double b1, double b2, double b3, double b4,
                double sc);
int GraDrawDisk(TGraContext* ctx, double x, double y, double r);

// Arc-shaped solids. kind 101: m 100 a filled ellipse, m 0 a sector, m 5 a
// segment, any other m the arc closed through the crossing of its end
// tangents; 111: the outline (m 100 the whole ellipse); 105: a band down to
// an inner arc of radius m with the same flatness; 106: a band whose inner arc
// keeps the outer's difference of semi-axes. Any other kind: 3.
int GraDrawEnko(TGraContext* ctx, int kind, double x, double y, double r, double f, double tilt,
                double start, double sweep, double m);
int GraDrawEnkoT(TGraContext* ctx, int kind, double x, double y, double r, double f, double tilt,
                 double start, double sweep, double m, double bx, double by, double b1, double b2,
                 double b3, double b4, double sc);
