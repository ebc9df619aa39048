/*
 * Finds which angles of a circle or arc are visible in the frame by working quarter by quarter.
 * Within a quarter x and y each run in one direction, so every frame line limits only the start or
 * only the end of the visible interval, and ClipQuadArc returns a single interval. ClipCircle and
 * ClipArc walk the quarters counter-clockwise and join intervals that touch; ClipArc first brings
 * its arc to a positive sweep and a start within one turn.
 */
#include "common/Clip.h"

#include "common/Numeric.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;
// Radians: a piece no longer than this is dropped, and ends this close are joined.
constexpr double kTol = 1e-12;

// Angle of the circle point whose x (or y) lies |e - c| from the centre,
// measured from the x axis within a quarter. The ratio can leave [0, 1] by
// rounding even when the frame line lies within the radius.
double ThetaX(double e, double cx, double r) {
    return std::acos(std::clamp(std::fabs(e - cx) / r, 0.0, 1.0));
}

double ThetaY(double e, double cy, double r) {
    return std::asin(std::clamp(std::fabs(e - cy) / r, 0.0, 1.0));
}

bool Within(double v, double lo, double hi) { return v >= lo && v <= hi; }

}  // namespace

int ClipQuadArc(int q, double& a1, double& a2, double cx, double cy, double r, double xmin,
                double ymin, double xmax, double ymax) {
    q = ((q % 4) + 4) % 4;
    double px = 0, py = 0, qx = 0, qy = 0;
    switch (q) {
        case 0: px = cx + r; py = cy; qx = cx; qy = cy + r; break;
        case 1: px = cx; py = cy + r; qx = cx - r; qy = cy; break;
        case 2: px = cx - r; py = cy; qx = cx; qy = cy - r; break;
        default: px = cx; py = cy - r; qx = cx + r; qy = cy; break;
    }
    a1 = q * kHalfPi;
    a2 = (q + 1) * kHalfPi;
    const int cp = ClipCode(px, py, xmin, ymin, xmax, ymax);
    const int cq = ClipCode(qx, qy, xmin, ymin, xmax, ymax);
    // The quarter's bounding box is spanned by its two end points.
    if (cp == 0 && cq == 0) return 0;
    if ((cp & cq) != 0) {
        a1 = a2 = 0;
        return 2;
    }
    const auto raise = [&](double v) { a1 = std::max(a1, v); };
    const auto lower = [&](double v) { a2 = std::min(a2, v); };
    // In quarter 0 x falls and y rises with the angle, so xmax and ymin raise the start while xmin
    // and ymax lower the end; the roles change with the quarter, and the angle is mirrored or
    // turned to fit. A frame line outside the quarter's extent sets no limit. With centre (0,0), r
    // 10 and only xmax = 5 cutting, quarter 0 becomes [pi/3, pi/2].
    switch (q) {
        case 0:
            if (Within(xmax, cx, cx + r)) raise(ThetaX(xmax, cx, r));
            if (Within(ymin, cy, cy + r)) raise(ThetaY(ymin, cy, r));
            if (Within(xmin, cx, cx + r)) lower(ThetaX(xmin, cx, r));
            if (Within(ymax, cy, cy + r)) lower(ThetaY(ymax, cy, r));
            break;
        case 1:
            if (Within(xmax, cx - r, cx)) raise(kPi - ThetaX(xmax, cx, r));
            if (Within(ymax, cy, cy + r)) raise(kPi - ThetaY(ymax, cy, r));
            if (Within(xmin, cx - r, cx)) lower(kPi - ThetaX(xmin, cx, r));
            if (Within(ymin, cy, cy + r)) lower(kPi - ThetaY(ymin, cy, r));
            break;
        case 2:
            if (Within(xmin, cx - r, cx)) raise(kPi + ThetaX(xmin, cx, r));
            if (Within(ymax, cy - r, cy)) raise(kPi + ThetaY(ymax, cy, r));
            if (Within(xmax, cx - r, cx)) lower(kPi + ThetaX(xmax, cx, r));
            if (Within(ymin, cy - r, cy)) lower(kPi + ThetaY(ymin, cy, r));
            break;
        default:
            if (Within(xmin, cx, cx + r)) raise(kTwoPi - ThetaX(xmin, cx, r));
            if (Within(ymin, cy - r, cy)) raise(kTwoPi - ThetaY(ymin, cy, r));
            if (Within(xmax, cx, cx + r)) lower(kTwoPi - ThetaX(xmax, cx, r));
            if (Within(ymax, cy - r, cy)) lower(kTwoPi - ThetaY(ymax, cy, r));
            break;
    }
    // The limits cross when the arc passes the frame by. For r 10 around a frame (-1,-1)-(1,1),
    // quarter 0 gets a start near 1.47 and an end near 0.10.
    if (a2 < a1 || std::fabs(a1 - a2) <= kTol) {
        a1 = a2 = 0;
        return 2;
    }
    return 1;
}

int ClipCircle(std::vector<double>& sa, std::vector<double>& sw, double cx, double cy, double r,
               double xmin, double ymin, double xmax, double ymax) {
    sa.clear();
    sw.clear();
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return 2;
    double a1[4], a2[4];
    int res[4];
    bool allInside = true;
    bool allOutside = true;
    for (int q = 0; q < 4; ++q) {
        res[q] = ClipQuadArc(q, a1[q], a2[q], cx, cy, r, xmin, ymin, xmax, ymax);
        allInside = allInside && res[q] == 0;
        allOutside = allOutside && res[q] == 2;
    }
    if (allInside) {
        sa.push_back(0);
        sw.push_back(kTwoPi);
        return 0;
    }
    if (allOutside) return 2;
    double lastEnd = 0;
    for (int q = 0; q < 4; ++q) {
        if (res[q] >= 2 || a2[q] - a1[q] <= kTol) continue;
        // Quarters that meet at a shared boundary give one piece: with r 10 around (0,0) and only
        // xmax = 5 cutting, the result is a single piece from pi/3 with sweep 4pi/3.
        if (!sa.empty() && std::fabs(a1[q] - lastEnd) <= kTol) {
            sw.back() += a2[q] - a1[q];
        } else {
            sa.push_back(a1[q]);
            sw.push_back(a2[q] - a1[q]);
        }
        lastEnd = a2[q];
    }
    return sa.empty() ? 2 : 1;
}

int ClipArc(std::vector<double>& sa, std::vector<double>& sw, double cx, double cy, double r,
            double start, double sweep, double xmin, double ymin, double xmax, double ymax) {
    sa.clear();
    sw.clear();
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(start) ||
        !std::isfinite(sweep))
        return 2;
    if (sweep < 0) {
        start += sweep;
        sweep = -sweep;
    }
    // An arc without extent shows nothing; letting it through would turn its
    // end at angle 0 into a full turn.
    if (sweep <= kTol) return 2;
    if (sweep > kTwoPi) sweep = kTwoPi;
    // fmod keeps huge angles from needing many turns; within [0, 2pi) the
    // result equals subtracting whole turns.
    start = std::fmod(start, kTwoPi);
    if (start < 0) start += kTwoPi;
    // A tiny negative start plus 2pi can round to 2pi itself, beyond the last quarter, so it is
    // set to 0.
    if (std::fabs(start) <= kTol || std::fabs(start - kTwoPi) <= kTol) start = 0;
    double end = start + sweep;
    // An end at 2pi stays 2pi; as 0 it would cut quarter 3 down to nothing.
    if (std::fabs(end) <= kTol || std::fabs(end - kTwoPi) <= kTol) {
        end = kTwoPi;
    } else if (end > kTwoPi) {
        end -= kTwoPi;
    }
    // An end on a quarter boundary belongs to the quarter before it.
    const int first = static_cast<int>(start / kHalfPi);
    // Counted from the unwrapped end, so last can pass 3 and the same quarter can come up twice.
    // An arc from 80 degrees over 350 has its end at 70: quarter 0 is visited first for 80 to 90
    // and last for 0 to 70.
    const int last = static_cast<int>((start + sweep - kTol) / kHalfPi);
    double lastEnd = 0;
    for (int i = first; i <= last; ++i) {
        double a1 = 0;
        double a2 = 0;
        if (ClipQuadArc(i % 4, a1, a2, cx, cy, r, xmin, ymin, xmax, ymax) == 2 || a2 - a1 <= kTol)
            continue;
        if (i == first && a1 < start) a1 = start;
        if (i == last && a2 > end) a2 = end;
        if (a2 - a1 <= kTol) continue;
        const double d = std::fabs(a1 - lastEnd);
        // The second test joins across angle 0, where lastEnd is 2pi and the next piece starts at
        // 0.
        if (!sa.empty() && (d <= kTol || std::fabs(d - kTwoPi) <= kTol)) {
            sw.back() += a2 - a1;
        } else {
            sa.push_back(a1);
            sw.push_back(a2 - a1);
        }
        lastEnd = a2;
    }
    if (sa.empty()) return 2;
    // Compared with the normalised arc, so even with result 0 the piece can differ from the
    // arguments: start pi/2 with sweep -pi comes back as 3pi/2 with sweep pi.
    if (sa.size() == 1 && std::fabs(sa[0] - start) <= kTol && std::fabs(sw[0] - sweep) <= kTol) return 0;
    return 1;
}
