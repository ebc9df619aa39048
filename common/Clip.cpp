/*
 * Sorts points, segments and turned boxes into inside, cut and outside by their outcodes, and cuts
 * segments at the frame lines. ClipLine settles the clear cases from the outcodes of the two ends
 * and interpolates only for the rest. ClipMojiFrame sends the four edges of a box through
 * ClipLineTest, which leaves the corners unchanged, and looks at the frame's centre only when no
 * edge is visible.
 */
#include "common/Clip.h"

#include "common/Numeric.h"

#include <cmath>
#include <numbers>

int ClipTenCheck(double x, double y, double xmin, double ymin, double xmax, double ymax) {
    return ClipCode(x, y, xmin, ymin, xmax, ymax) == 0 ? 0 : 2;
}

int ClipLineCheck(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
                  double ymax) {
    const int c1 = ClipCode(x1, y1, xmin, ymin, xmax, ymax);
    const int c2 = ClipCode(x2, y2, xmin, ymin, xmax, ymax);
    if (c1 == 0 && c2 == 0) return 0;
    if ((c1 & c2) != 0) return 2;
    return 1;
}

int ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
             double ymax) {
    // ClipCode catches NaN but gives an infinite coordinate ordinary bits, and the interpolation
    // below would then produce NaN.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return 2;
    const int c1 = ClipCode(x1, y1, xmin, ymin, xmax, ymax);
    const int c2 = ClipCode(x2, y2, xmin, ymin, xmax, ymax);
    if (c1 == 0 && c2 == 0) return 0;
    if ((c1 & c2) != 0) return 2;

    // Both ends are interpolated from the unchanged first point, so the cut
    // points lie on the original line whatever order the ends are moved in.
    const double x0 = x1;
    const double y0 = y1;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Keeps the divisions below away from zero. An exactly vertical segment beyond the left or
    // right line has that bit at both ends and has already returned 2.
    const bool useX = std::fabs(dx) > 1e-12;
    const bool useY = std::fabs(dy) > 1e-12;
    // The outcode is taken anew after a cut, since a point moved onto one line may still lie
    // beyond another. In the frame (0,0)-(10,10), the first end of (-5,-12)-(5,8) goes to (0,-2)
    // and then to (1,0).
    const auto moveEnd = [&](double& x, double& y, int c) {
        if ((c & 1) && useX) {
            x = xmin;
            y = y0 + (xmin - x0) * dy / dx;
            c = ClipCode(x, y, xmin, ymin, xmax, ymax);
        }
        if ((c & 2) && useX) {
            x = xmax;
            y = y0 + (xmax - x0) * dy / dx;
            c = ClipCode(x, y, xmin, ymin, xmax, ymax);
        }
        if ((c & 4) && useY) {
            y = ymin;
            x = x0 + (ymin - y0) * dx / dy;
            c = ClipCode(x, y, xmin, ymin, xmax, ymax);
        }
        if ((c & 8) && useY) {
            y = ymax;
            x = x0 + (ymax - y0) * dx / dy;
        }
    };
    moveEnd(x1, y1, c1);
    moveEnd(x2, y2, c2);
    // A line that misses the frame near a corner ends with both points on the
    // same place.
    return std::fabs(x2 - x1) >= 1e-12 || std::fabs(y2 - y1) >= 1e-12 ? 1 : 2;
}

int ClipLineTest(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
                 double ymax) {
    return ClipLine(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
}

int ClipMojiFrame(int kijun, double bx, double by, double w, double h, double deg, double xmin,
                  double ymin, double xmax, double ymax) {
    double ox = 0;
    double oy = 0;
    MojiKijunToOrigin(kijun, bx, by, w, h, deg, ox, oy);
    const double t = std::numbers::pi * deg / 180.0;
    const double ux = std::cos(t);
    const double uy = std::sin(t);
    const double vx = std::cos(t + std::numbers::pi / 2);
    const double vy = std::sin(t + std::numbers::pi / 2);
    const int r[4] = {
        ClipLineTest(ox, oy, ox + w * ux, oy + w * uy, xmin, ymin, xmax, ymax),
        ClipLineTest(ox, oy, ox + h * vx, oy + h * vy, xmin, ymin, xmax, ymax),
        ClipLineTest(ox + h * vx, oy + h * vy, ox + h * vx + w * ux, oy + h * vy + w * uy, xmin, ymin,
                     xmax, ymax),
        ClipLineTest(ox + w * ux, oy + w * uy, ox + w * ux + h * vx, oy + w * uy + h * vy, xmin, ymin,
                     xmax, ymax),
    };
    if (r[0] == 0 && r[1] == 0 && r[2] == 0 && r[3] == 0) return 0;
    if (r[0] != 2 || r[1] != 2 || r[2] != 2 || r[3] != 2) return 1;
    // No edge of the box reaches into the frame, so the frame lies either
    // wholly outside the box or wholly inside it; its centre tells which.
    const double mx = (xmin + xmax) / 2 - ox;
    const double my = (ymin + ymax) / 2 - oy;
    // Measured along the box's own axes, the centre can be compared with w and h directly. A box
    // at (-5,-5), 20 by 20 and not turned, around the frame (0,0)-(10,10) gives s = q = 10 and so
    // 1.
    const double s = mx * ux + my * uy;
    const double q = mx * vx + my * vy;
    // Accepts the limits in either order, so a negative width or height works too; a zero one
    // contains nothing.
    const auto between = [](double v, double a, double b) {
        return a < b ? (v > a && v < b) : (v > b && v < a);
    };
    return between(s, 0, w) && between(q, 0, h) ? 1 : 2;
}
