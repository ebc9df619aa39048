// The work items that the explode operations hand to the conversion driver,
// and the arc of a polyline bulge that POLYLINE, MLINE and HATCH share. An
// item is dropped rather than appended when a number in it is not finite, so
// that overflowing input never reaches the drawing; NonFinitePieces counts
// it, so that the drawing can say what it lacks.

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "common/Numeric.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

bool AllFinite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// An item with the attributes every explode passes.
template <typename T>
T Item(int co, int wd, bool fcf, std::uint32_t fc, const std::u16string& lt) {
    T t;
    t.co = co;
    t.wd = wd;
    t.lt = lt;
    t.fcolf = fcf;
    t.fcol = fc;
    return t;
}

}  // namespace

void TDXFmodel::ExplodeSubL(int co, int wd, bool fcf, std::uint32_t fc, const std::u16string& lt, double x1,
                            double y1, double x2, double y2) {
    if (!AllFinite({x1, y1, x2, y2})) {
        ++NonFinitePieces;
        return;
    }
    if (SamePoint(x1, y1, x2, y2)) return;
    auto s = Item<TDXFMTextLineField>(co, wd, fcf, fc, lt);
    s.p1 = T3DPoint{x1, y1, 0};
    s.p2 = T3DPoint{x2, y2, 0};
    wTxLine.push_back(std::move(s));
}

void TDXFmodel::ToleExplodeSubL(double x1, double y1, double x2, double y2) {
    if (!AllFinite({x1, y1, x2, y2})) {
        ++NonFinitePieces;
        return;
    }
    if (SamePoint(x1, y1, x2, y2)) return;
    TDXFMTextLineField s;
    s.p1 = T3DPoint{x1, y1, 0};
    s.p2 = T3DPoint{x2, y2, 0};
    wTxLine.push_back(std::move(s));
}

void TDXFmodel::ExplodeSubA(int co, int wd, bool fcf, std::uint32_t fc, const std::u16string& lt, double x,
                            double y, double r, double s, double d) {
    if (!AllFinite({x, y, r, s, d})) {
        ++NonFinitePieces;
        return;
    }
    if (r <= 1e-12) return;
    auto a = Item<TDXFToleArcField>(co, wd, fcf, fc, lt);
    a.pt = T3DPoint{x, y, 0};
    a.ra = r;
    a.sa = s;
    a.da = d;
    wTxArc.push_back(std::move(a));
}

void TDXFmodel::ExplodeSubS(int co, int wd, int tp, bool fcf, std::uint32_t fc, double p0, double p1, double p2,
                            double p3, double p4, double p5, double p6, double p7) {
    if (!AllFinite({p0, p1, p2, p3, p4, p5, p6, p7})) {
        ++NonFinitePieces;
        return;
    }
    TDXFSolidField s;
    s.co = co;
    s.wd = wd;
    s.tp = tp;
    s.fcolf = fcf;
    s.fcol = fc;
    s.pa = {T2DPoint{p0, p1}, T2DPoint{p2, p3}, T2DPoint{p4, p5}, T2DPoint{p6, p7}};
    wTxSld.push_back(s);
}

void TDXFmodel::PolylineFCurve(double vp0x, double vp0y, double vp1x, double vp1y, double ta, double& arx,
                               double& ary, double& arr, double& ars, double& ard) {
    constexpr double pi = std::numbers::pi;
    const double h = 2 * std::atan(std::fabs(ta));  // half the included angle
    arr = (GetDistance(vp0x, vp0y, vp1x, vp1y) / 2) / std::sin(h);
    double e = pi / 2 - h;
    if (ta < 0) e = -e;
    const double c = GetAngle(vp1x - vp0x, vp1y - vp0y) + e;
    arx = vp0x + arr * std::cos(c);
    ary = vp0y + arr * std::sin(c);
    ars = NormalizeDeg(GetAngle(vp0x - arx, vp0y - ary) * 180 / pi);
    const double end = NormalizeDeg(GetAngle(vp1x - arx, vp1y - ary) * 180 / pi);
    ard = end - ars;
    // Ends at one angle: a bulge so large that the arc is a whole turn, which
    // a clockwise bulge turns the other way rather than not at all.
    const bool wholeTurn = std::fabs(ard) <= 1e-12;
    if (wholeTurn) {
        ard = 360;
    } else if (ard < 0) {
        ard += 360;
    }
    if (ta < 0) ard = wholeTurn ? -360 : -(360 - ard);
}

}  // namespace LoadUnit
