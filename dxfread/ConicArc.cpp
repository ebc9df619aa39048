// The principal axes of c + u·cos t + v·sin t lie at the parameter t* with
// tan 2t* = 2 u·v / (u·u − v·v); from there the curve is a + b form with a
// and b perpendicular, and the JWW arc follows. When b lies clockwise of a
// the curve runs clockwise in the arc's terms: its start and end swap.

#include "dxfread/ConicArc.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace LoadUnit {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kToDeg = 180.0 / kPi;

}  // namespace

bool ConicToArc(const T2DPoint& c, const T2DPoint& u, const T2DPoint& v, double t0, double dt, bool full,
                TConicArc& out, double minFlat)
{
    const double uu = u.x * u.x + u.y * u.y;
    const double vv = v.x * v.x + v.y * v.y;
    const double uv = u.x * v.x + u.y * v.y;
    const double ts = 0.5 * std::atan2(2 * uv, uu - vv);
    const double cs = std::cos(ts);
    const double sn = std::sin(ts);
    T2DPoint a{u.x * cs + v.x * sn, u.y * cs + v.y * sn};
    T2DPoint b{-u.x * sn + v.x * cs, -u.y * sn + v.y * cs};
    double shift = ts;
    double la = std::hypot(a.x, a.y);
    double lb = std::hypot(b.x, b.y);
    if (lb > la) {
        // The other principal axis is the major one: a quarter turn on.
        const T2DPoint na = b;
        b = {-a.x, -a.y};
        a = na;
        std::swap(la, lb);
        shift += kPi / 2;
    }
    if (!(la > 0) || !std::isfinite(la) || !std::isfinite(lb) || !std::isfinite(t0) || !std::isfinite(dt)) {
        return false;
    }
    const double he = lb / la;
    if (he < minFlat) return false;
    const double cross = a.x * b.y - a.y * b.x;
    out.c = c;
    out.r = la;
    out.he = std::fmin(he, 1.0);
    out.tilt = std::atan2(a.y, a.x) * kToDeg;
    out.full = full;
    if (full) {
        out.start = 0;
        out.sweep = 360;
        return true;
    }
    // s is the parameter measured from the major axis.
    const double s0 = t0 - shift;
    out.sweep = dt * kToDeg;
    out.start = (cross >= 0 ? s0 : -(s0 + dt)) * kToDeg;
    out.start = std::fmod(out.start, 360.0);
    if (out.start < 0) out.start += 360;
    return std::isfinite(out.start) && std::isfinite(out.sweep);
}

std::vector<T2DPoint> ConicChordPoints(const T2DPoint& c, const T2DPoint& u, const T2DPoint& v, double t0,
                                       double dt)
{
    std::vector<T2DPoint> p;
    p.reserve(kConicChords + 1);
    for (int i = 0; i <= kConicChords; ++i) {
        const double t = t0 + dt * i / kConicChords;
        const double ct = std::cos(t);
        const double st = std::sin(t);
        p.push_back({c.x + u.x * ct + v.x * st, c.y + u.y * ct + v.y * st});
    }
    return p;
}

}  // namespace LoadUnit
