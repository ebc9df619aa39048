/*
 * Stateless helpers for rounding, angles, rotation, text-box base points and packed colours, so
 * calls may come in any order. Rounding works on the magnitude and puts the sign back. Text-box
 * placement takes an offset inside the unrotated box and turns it with the same rotation used for
 * single points. Comparison tolerances are absolute and don't grow with the coordinates.
 */
#include "common/Numeric.h"

#include <cmath>
#include <utility>

namespace {

// Adding a half to the magnitude before truncating sends halves away from zero: -2.5 with step 1
// gives trunc(3.0) = 3, then -3.
double RoundTo(double x, double step) {
    const double r = std::trunc(std::fabs(x) / step + 0.5) * step;
    return x >= 0 ? r : -r;
}

double NormalizeDegWithin(double deg, double tol) {
    if (!std::isfinite(deg)) return 0;
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    if (r >= 360.0) r -= 360.0;  // a tiny negative remainder plus 360 may round to 360
    if (r <= tol || 360.0 - r <= tol) return 0;
    return r;
}

// Offset from the lower-left corner to the point of kind kijun.
void KijunOffset(int kijun, double w, double h, double& dx, double& dy) {
    // This comes first because the remainder and quotient below could turn a negative kind into a
    // negative offset. Kind 5 gives column 2 and row 1: dx = w, dy = h / 2.
    if (kijun < 0 || kijun > 8) kijun = 0;
    dx = w * (kijun % 3) / 2;
    dy = h * (kijun / 3) / 2;
}

}  // namespace

bool IsRealValid(double x) { return std::isfinite(x); }

double RoundE10(double x) { return RoundTo(x, 1e-10); }
double RoundE12(double x) { return RoundTo(x, 1e-12); }
double RoundE14(double x) { return RoundTo(x, 1e-14); }

double RoundKeta(int keta, int mode, double x) {
    double factor = 1;
    if (keta >= 1 && keta <= 9)
        for (int i = 0; i < keta; ++i) factor *= 10;
    double e = std::fabs(x) * factor;
    // Just under 1, so a value already exact at keta decimals stays put: with keta 1, 1.21 becomes
    // 13.0999999999 and gives 1.3, while 2.0 becomes 20.9999999999 and stays 2.0.
    if (mode == 1)
        e += 0.9999999999;
    else if (mode != 0)
        e += 0.5;
    const double r = std::trunc(e) / factor;
    return x < 0 ? -r : r;
}

void ExchangeInt(int& a, int& b) { std::swap(a, b); }
void ExchangeReal(double& a, double& b) { std::swap(a, b); }

// Above a magnitude of 8192 neighbouring doubles lie more than 1e-12 apart, so only identical
// values match there. NaN matches nothing.
bool SameReal(double a, double b) { return std::fabs(a - b) <= 1e-12; }

bool SamePoint(double x1, double y1, double x2, double y2) { return SameReal(x1, x2) && SameReal(y1, y2); }

double GetDistance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

void Clear2DPoint(T2DPoint& p) { p = T2DPoint{}; }
void Clear3DPoint(T3DPoint& p) { p = T3DPoint{}; }

double RotateX(double px, double py, double cx, double cy, double rad) {
    return cx + (px - cx) * std::cos(rad) - (py - cy) * std::sin(rad);
}

double RotateY(double px, double py, double cx, double cy, double rad) {
    return cy + (px - cx) * std::sin(rad) + (py - cy) * std::cos(rad);
}

void RotatePoint(double px, double py, double cx, double cy, double rad, double& x, double& y) {
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    x = cx + (px - cx) * c - (py - cy) * s;
    y = cy + (px - cx) * s + (py - cy) * c;
}

void RotatePointDeg(double px, double py, double cx, double cy, double deg, double& x, double& y) {
    RotatePoint(px, py, cx, cy, deg * kDegToRad, x, y);
}

double GetAngle(double x, double y) {
    if (std::fabs(x) < 1e-14 && std::fabs(y) < 1e-14) return 0;
    double a = std::atan2(y, x);
    if (a < 0) a += kTwoPi;
    // A direction just below the positive x axis would otherwise come out as 2pi.
    if (a >= kTwoPi) a = 0;
    return a;
}

double NormalizeDeg(double deg) { return NormalizeDegWithin(deg, 1e-10); }

double NormalizeDegTol(double deg, double tol) { return NormalizeDegWithin(deg, tol); }

bool AngleInArc(double ang, double start, double sweep) {
    if (sweep < 0) {
        // A clockwise arc is recast as the counter-clockwise one from its far end: start 1, sweep
        // -2 becomes start 5.283, sweep 2, and ang 0.5 lies 1.5 past it.
        start += sweep;
        if (std::fabs(start) <= 1e-12)
            start = 0;
        else if (start < 0)
            start += kTwoPi;
        sweep = -sweep;
    }
    double offset = ang - start;
    // Without this snap, an angle a rounding error before start would gain a full turn and miss
    // the arc.
    if (std::fabs(offset) <= 1e-12)
        offset = 0;
    else if (offset < 0)
        offset += kTwoPi;
    return sweep + 1e-12 >= offset;
}

void MojiKijunToOrigin(int kijun, double bx, double by, double w, double h, double deg, double& x,
                       double& y) {
    double dx = 0;
    double dy = 0;
    KijunOffset(kijun, w, h, dx, dy);
    RotatePointDeg(bx - dx, by - dy, bx, by, deg, x, y);
}

void MojiKijunChange(int kijunFrom, int kijunTo, double bx, double by, double w, double h, double deg,
                     double& x, double& y) {
    if (kijunFrom == kijunTo) {
        x = bx;
        y = by;
        return;
    }
    double ox = 0;
    double oy = 0;
    // Goes by way of the lower-left corner, then adds the new kind's offset turned as a vector.
    // For a 4 x 2 box at 90 degrees, kind 0 to 8, (4, 2) turns to (-2, 4).
    MojiKijunToOrigin(kijunFrom, bx, by, w, h, deg, ox, oy);
    double dx = 0;
    double dy = 0;
    KijunOffset(kijunTo, w, h, dx, dy);
    double rx = 0;
    double ry = 0;
    RotatePointDeg(dx, dy, 0, 0, deg, rx, ry);
    x = ox + rx;
    y = oy + ry;
}

int RGBColor(int r, int g, int b) {
    const std::uint32_t v = static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u +
                            static_cast<std::uint32_t>(b) * 65536u;
    return static_cast<int>(v);
}

std::uint32_t RGBToAlphaColor(int r, int g, int b) {
    // Components are added, not masked, so one above 255 carries into its neighbour: g = 256
    // raises red by 1.
    return 0xFF000000u + static_cast<std::uint32_t>(r) * 65536u + static_cast<std::uint32_t>(g) * 256u +
           static_cast<std::uint32_t>(b);
}

void AlphaColorToRGB(std::uint32_t c, int& a, int& r, int& g, int& b) {
    a = static_cast<int>((c >> 24) & 0xFFu);
    r = static_cast<int>((c >> 16) & 0xFFu);
    g = static_cast<int>((c >> 8) & 0xFFu);
    b = static_cast<int>(c & 0xFFu);
}

std::uint32_t ColorToAlphaColor(int c) {
    // C++ division truncates toward zero like the packing's definition; no
    // quotient here can overflow.
    const int r = c % 256;
    const int g = (c / 256) % 256;
    const int b = (c / 65536) % 256;
    return RGBToAlphaColor(r, g, b);
}
