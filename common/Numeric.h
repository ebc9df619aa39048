#pragma once

#include <cstdint>

#include "common/SharedRecords.h"

// Numeric, angle, rotation, text base-point and colour helpers. Angles are in
// radians unless a name says degrees.

// The stored degree-to-radian factor (pi/180 to 15 significant digits); the
// drawings' rotations are computed with exactly this value.
inline constexpr double kDegToRad = 0.017453292519943277778;
inline constexpr double kTwoPi = 6.283185307179586477;

bool IsRealValid(double x);

// sign(x) * Int(|x| / 1e-10 + 0.5) * 1e-10: 10 decimals, halves away from zero.
double RoundE10(double x);
double RoundE12(double x);
double RoundE14(double x);

// Rounds |x| to keta decimals (keta 1..9; any other keta means 0 decimals):
// mode 0 truncates, mode 1 rounds up (adds 0.9999999999), any other mode rounds
// halves away from zero; the sign of x is put back afterwards.
double RoundKeta(int keta, int mode, double x);

void ExchangeInt(int& a, int& b);
void ExchangeReal(double& a, double& b);

// |a - b| <= 1e-12.
bool SameReal(double a, double b);
bool SamePoint(double x1, double y1, double x2, double y2);
double GetDistance(double x1, double y1, double x2, double y2);
void Clear2DPoint(T2DPoint& p);
void Clear3DPoint(T3DPoint& p);

// (px, py) turned about (cx, cy) by rad.
double RotateX(double px, double py, double cx, double cy, double rad);
double RotateY(double px, double py, double cx, double cy, double rad);
void RotatePoint(double px, double py, double cx, double cy, double rad, double& x, double& y);
void RotatePointDeg(double px, double py, double cx, double cy, double deg, double& x, double& y);

// Direction of (x, y) in [0, 2pi); 0 for a vector shorter than 1e-14 in both axes.
double GetAngle(double x, double y);

// deg brought into [0, 360) by whole turns; a result within 1e-10 of 0 or 360
// is 0. NaN and infinite angles give 0.
double NormalizeDeg(double deg);
// The same with the snapping tolerance tol.
double NormalizeDegTol(double deg, double tol);

// True when ang lies on the arc that leaves start and turns by sweep (negative
// sweep turns clockwise); ang and start are expected in [0, 2pi).
bool AngleInArc(double ang, double start, double sweep);

// Base-point kinds of a text box (kijun): 0 lower left, 1 lower centre,
// 2 lower right, 3 middle left, 4 centre, 5 middle right, 6 upper left,
// 7 upper centre, 8 upper right; any other value counts as 0.

// Lower-left corner of a w x h text box rotated by deg degrees about its base
// point (bx, by) of kind kijun.
void MojiKijunToOrigin(int kijun, double bx, double by, double w, double h, double deg, double& x,
                       double& y);
// The point of kind kijunTo of the box whose kind-kijunFrom point is (bx, by).
void MojiKijunChange(int kijunFrom, int kijunTo, double bx, double by, double w, double h, double deg,
                     double& x, double& y);

// Colours. RGBColor packs r + g*256 + b*65536 (the colour tables' integers);
// the ARGB values are unsigned 32-bit, 0xAARRGGBB. Out-of-range components
// wrap instead of overflowing.
int RGBColor(int r, int g, int b);
std::uint32_t RGBToAlphaColor(int r, int g, int b);
void AlphaColorToRGB(std::uint32_t c, int& a, int& r, int& g, int& b);
// c is an RGBColor value; its components are taken with truncating signed
// division and remainder.
std::uint32_t ColorToAlphaColor(int c);
