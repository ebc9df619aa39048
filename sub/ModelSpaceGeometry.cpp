#include "sub/Form1.h"

#include <cmath>
#include <numbers>

#include "common/Geometry.h"
#include "common/Numeric.h"

using namespace LoadUnit;

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;
// How far the two ends of a construction line or ray are drawn: beyond the
// reach of the extents (5e11), so that only the base point counts for the fit.
constexpr double kFarAway = 1e12;

T2DPoint Xy(const T3DPoint& p) { return {p.x, p.y}; }

// Where segment a1-a2 crosses segment b1-b2, when it does.
bool SegmentsCross(const T2DPoint& a1, const T2DPoint& a2, const T2DPoint& b1, const T2DPoint& b2, T2DPoint& x)
{
    return CrossLineLine(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, x.x, x.y) == 1;
}

}  // namespace

void TForm1::Proc1a_AddLine(const TDXFEntLineField& e, int blno, int m, const T3DPoint& ip)
{
    if (cb7 && mlength - 1e-12 > GetDistance(e.p1.x, e.p1.y, e.p2.x, e.p2.y)) return;
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    Proc1a_Target(blno, m, ip).Line(0, a, a.tp, a.wd, 0, e.p1.x, e.p1.y, e.p2.x, e.p2.y);
}

void TForm1::Proc1a_AddPoint(const TDXFEntPointField& e, int blno, int m, const T3DPoint& ip)
{
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    Proc1a_Target(blno, m, ip).Ten(0, a, 0, e.pt.x, e.pt.y, 0, 1);
}

void TForm1::Proc1a_AddCircle(const TDXFEntCircleField& e, int blno, int m, const T3DPoint& ip)
{
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    Proc1a_Target(blno, m, ip).Arc(0, a, 8, e.pt.x, e.pt.y, e.ra, 1, 0, 360, 0);
}

void TForm1::Proc1a_AddArc(const TDXFEntArcField& e, int blno, int m, const T3DPoint& ip)
{
    double sweep = e.ea - e.sa;
    if (std::fabs(sweep) <= 1e-12) sweep = 360;
    if (sweep < 0) sweep += 360;
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    Proc1a_Target(blno, m, ip).Arc(0, a, 0, e.pt.x, e.pt.y, e.ra, 1, e.sa, sweep, 0);
}

void TForm1::Proc1a_AddEllips(const TDXFEntEllipseField& e, int blno, int m, const T3DPoint& ip)
{
    const double r = std::sqrt(e.pa.x * e.pa.x + e.pa.y * e.pa.y + e.pa.z * e.pa.z);
    const double tilt = GetAngle(e.pa.x, e.pa.y) * kRadToDeg;
    const double start = e.sa * kRadToDeg;
    double sweep = e.ea * kRadToDeg - start;
    int flags = 0;
    if (std::fabs(sweep - 360) <= 1e-12 || std::fabs(sweep) <= 1e-12) {
        sweep = 360;
        flags = 8;
    } else if (sweep < 0) {
        sweep += 360;
    }
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    Proc1a_Target(blno, m, ip).Arc(0, a, flags, e.pt.x, e.pt.y, r, e.he, start, sweep, tilt);
}

void TForm1::Proc1a_AddXLine(const TDXFEntXLineField& e, int blno, int m, const T3DPoint& ip)
{
    TDXFEntLineField l;
    l.at = e.at;
    l.p1 = e.pt;
    l.p2 = {e.pt.x - kFarAway * e.pd.x, e.pt.y - kFarAway * e.pd.y, e.pt.z - kFarAway * e.pd.z};
    Proc1a_AddLine(l, blno, m, ip);
    l.p2 = {e.pt.x + kFarAway * e.pd.x, e.pt.y + kFarAway * e.pd.y, e.pt.z + kFarAway * e.pd.z};
    Proc1a_AddLine(l, blno, m, ip);
}

void TForm1::Proc1a_AddRay(const TDXFEntXLineField& e, int blno, int m, const T3DPoint& ip)
{
    TDXFEntLineField l;
    l.at = e.at;
    l.p1 = e.pt;
    l.p2 = {e.pt.x + kFarAway * e.pd.x, e.pt.y + kFarAway * e.pd.y, e.pt.z + kFarAway * e.pd.z};
    Proc1a_AddLine(l, blno, m, ip);
}

// The outline of a TRACE, as of a SOLID, runs p1, p2, p4, p3.
void TForm1::Proc1a_AddTrace(const TDXFEntTraceField& e, int blno, int m, const T3DPoint& ip)
{
    const T2DPoint p1 = Xy(e.p1), p2 = Xy(e.p2), p3 = Xy(e.p3);
    const T2DPoint p4 = SamePoint(e.p3.x, e.p3.y, e.p4.x, e.p4.y) ? p3 : Xy(e.p4);
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    Proc1a_Target(blno, m, ip).Solid(0, a, 1, 0, 0, 0, p1, p2, p4, p3);
}

// A SOLID whose outline p1, p2, p4, p3 crosses itself (a bow tie) becomes its
// two triangles, meeting at the crossing.
void TForm1::Proc1a_AddSolid(const TDXFEntTraceField& e, int blno, int m, const T3DPoint& ip)
{
    const T2DPoint p1 = Xy(e.p1), p2 = Xy(e.p2), p3 = Xy(e.p3), p4 = Xy(e.p4);
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    TModelTarget t = Proc1a_Target(blno, m, ip);
    T2DPoint x;
    if (SamePoint(p3.x, p3.y, p4.x, p4.y)) {
        t.Solid(0, a, 1, 0, 0, 0, p1, p2, p3, p3);
    } else if (SegmentsCross(p1, p3, p2, p4, x)) {
        t.Solid(0, a, 1, 0, 0, 0, p1, p2, x);
        t.Solid(0, a, 1, 0, 0, 0, p3, p4, x);
    } else if (SegmentsCross(p1, p2, p3, p4, x)) {
        t.Solid(0, a, 1, 0, 0, 0, p1, p3, x);
        t.Solid(0, a, 1, 0, 0, 0, p2, p4, x);
    } else {
        t.Solid(0, a, 1, 0, 0, 0, p1, p2, p4, p3);
    }
}

// A 3DFACE's outline runs p1, p2, p3, p4; a crossing outline is split as a
// SOLID's is.
void TForm1::Proc1a_Add3DFace(const TDXFEnt3DFaceField& e, int blno, int m, const T3DPoint& ip)
{
    const T2DPoint p1 = Xy(e.p1), p2 = Xy(e.p2), p3 = Xy(e.p3), p4 = Xy(e.p4);
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    TModelTarget t = Proc1a_Target(blno, m, ip);
    T2DPoint x;
    if (SamePoint(p3.x, p3.y, p4.x, p4.y)) {
        t.Solid(0, a, 1, 0, 0, 0, p1, p2, p3, p3);
    } else if (SegmentsCross(p1, p4, p2, p3, x)) {
        t.Solid(0, a, 1, 0, 0, 0, p1, p2, x);
        t.Solid(0, a, 1, 0, 0, 0, p4, p3, x);
    } else if (SegmentsCross(p1, p2, p3, p4, x)) {
        t.Solid(0, a, 1, 0, 0, 0, p4, p1, x);
        t.Solid(0, a, 1, 0, 0, 0, p3, p2, x);
    } else {
        t.Solid(0, a, 1, 0, 0, 0, p1, p2, p3, p4);
    }
}
