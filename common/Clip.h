#pragma once

#include <cmath>
#include <vector>

// Cutting figures to an axis-parallel clip frame (xmin, ymin)-(xmax, ymax),
// always passed last. Callers pass ordered frames.
//
// Result codes of every operation: 0 the figure lies wholly inside
// (unchanged), 1 part of it is inside (cut), 2 nothing of it is inside.
// A point on a frame line counts as outside (tolerance 1e-12).
// Angles are radians, counter-clockwise from +x; a sweep is signed.

// One piece of a clipped figure. A line piece (typ false): p1, p2 start,
// p3, p4 end, p5 0. An arc piece (typ true): p1, p2 centre, p3 radius,
// p4 start angle, p5 sweep (negative runs clockwise).
struct TZukeiLineArc {
    bool typ = false;
    double p1 = 0;
    double p2 = 0;
    double p3 = 0;
    double p4 = 0;
    double p5 = 0;
};

// Outcode bits: 1 left, 2 right, 4 below, 8 above. A coordinate that is not
// a number lies beyond every frame line (15). Inline: drawing asks it of
// every point of every figure.
inline int ClipCode(double x, double y, double xmin, double ymin, double xmax, double ymax) {
    // NaN fails every comparison below and would look inside.
    if (std::isnan(x) || std::isnan(y)) return 15;
    int c = 0;
    if (x - xmin < 1e-12) c |= 1;
    if (x - xmax > -1e-12) c |= 2;
    if (y - ymin < 1e-12) c |= 4;
    if (y - ymax > -1e-12) c |= 8;
    return c;
}
// 0 when the point is inside, else 2.
int ClipTenCheck(double x, double y, double xmin, double ymin, double xmax, double ymax);
// Classifies a segment without cutting it: 0 both ends inside, 2 both ends
// beyond the same frame line, 1 otherwise (it may or may not cross).
int ClipLineCheck(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
                  double ymax);
// Cuts the segment to the frame in place. A segment with a coordinate that is
// not finite is left unchanged and reported as 2.
int ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
             double ymax);
// ClipLine on copies.
int ClipLineTest(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
                 double ymax);

// Tests the box of a text or image against the frame: base-point kind kijun
// (0-8), base point (bx, by), width w, height h, angle deg in degrees.
// A box that encloses the whole frame is partly visible (1).
int ClipMojiFrame(int kijun, double bx, double by, double w, double h, double deg, double xmin,
                  double ymin, double xmax, double ymax);

// The visible angular interval [a1, a2] of quarter q (0-3) of the circle;
// a1 = a2 = 0 when nothing of it is visible.
int ClipQuadArc(int q, double& a1, double& a2, double cx, double cy, double r, double xmin,
                double ymin, double xmax, double ymax);
// The visible arcs of a circle: piece i starts at sa[i] and turns by sw[i]
// (positive). At most four pieces; pieces are not joined across angle 0.
int ClipCircle(std::vector<double>& sa, std::vector<double>& sw, double cx, double cy, double r,
               double xmin, double ymin, double xmax, double ymax);
// The same for an arc from start over sweep. The pieces always run
// counter-clockwise with positive sweeps and are joined across angle 0; at
// most five. A sweep beyond a full turn is taken as a full turn, and an arc
// with a value that is not finite shows nothing (2).
int ClipArc(std::vector<double>& sa, std::vector<double>& sw, double cx, double cy, double r,
            double start, double sweep, double xmin, double ymin, double xmax, double ymax);
