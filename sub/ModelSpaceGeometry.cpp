/*
 * Draws lines, points, circles, arcs, ellipses, construction lines, rays and filled shapes into
 * model space or a block. The handlers that write resolve the attributes with Proc1a_Attr, then
 * write to the target that Proc1a_Target gives for the same blno and m. Construction lines and
 * rays become ordinary lines first, and traces and solids share one fill routine. Curves are
 * handed over as a start and a sweep in degrees.
 */
#include "sub/Form1.h"

#include <cmath>
#include <numbers>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "sub/FillOutline.h"
#include "sub/PointMath.h"

using namespace LoadUnit;

namespace {

using pointmath::Xy;

constexpr double kRadToDeg = 180.0 / std::numbers::pi;
// How far the two ends of a construction line or ray are drawn: beyond the
// reach of the extents (5e11), so that only the base point counts for the fit.
constexpr double kFarAway = 1e12;

}  // namespace

void TForm1::Proc1a_AddLine(const TDXFEntLineField& e, int blno, int m, const T3DPoint& ip)
{
    // With cb7 set, lines shorter than mlength are dropped. The small tolerance keeps a line of
    // exactly that length, and z is not measured, so a line along z has length zero.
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
    // Equal ends mean a whole turn, and an arc passing zero gets one turn added: 350 to 10 gives
    // -340, then 20.
    double sweep = e.ea - e.sa;
    if (std::fabs(sweep) <= 1e-12) sweep = 360;
    if (sweep < 0) sweep += 360;
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    Proc1a_Target(blno, m, ip).Arc(0, a, 0, e.pt.x, e.pt.y, e.ra, 1, e.sa, sweep, 0);
}

void TForm1::Proc1a_AddEllips(const TDXFEntEllipseField& e, int blno, int m, const T3DPoint& ip)
{
    // The axis vector gives both radius and tilt: (3, 4, 0) gives 5 and about 53.13 degrees.
    const double r = std::sqrt(e.pa.x * e.pa.x + e.pa.y * e.pa.y + e.pa.z * e.pa.z);
    const double tilt = GetAngle(e.pa.x, e.pa.y) * kRadToDeg;
    const double start = e.sa * kRadToDeg;
    double sweep = e.ea * kRadToDeg - start;
    int flags = 0;
    // A closed ellipse takes the same flag 8 as a circle; an open one keeps 0. From 270 to 90
    // degrees the sweep is -180, made 180 below.
    if (std::fabs(sweep - 360) <= 1e-12 || std::fabs(sweep) <= 1e-12) {
        sweep = 360;
        flags = 8;
    } else if (sweep < 0) {
        sweep += 360;
    }
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    Proc1a_Target(blno, m, ip).Arc(0, a, flags, e.pt.x, e.pt.y, r, e.he, start, sweep, tilt);
}

// Two lines leave the base point in opposite directions. A single line between the far ends would
// have no end at the base point, which is the one that counts for the fit.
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

// The kind decides how FillOutline arranges the four points into pieces. All pieces share one set
// of attributes and one target, and a count of zero draws nothing.
void TForm1::Proc1a_AddFill(int kind, const TDXFEntAttributeField& at, const T3DPoint& p1, const T3DPoint& p2,
                           const T3DPoint& p3, const T3DPoint& p4, int blno, int m, const T3DPoint& ip)
{
    const TModelAttr a = Proc1a_Attr(at, blno, m);
    TModelTarget t = Proc1a_Target(blno, m, ip);
    const TFillOutline o = FillOutline(static_cast<TFillKind>(kind), Xy(p1), Xy(p2), Xy(p3), Xy(p4));
    for (int i = 0; i < o.count; ++i) {
        const auto& q = o.poly[static_cast<std::size_t>(i)];
        if (o.corners == 3) {
            t.Solid(0, a, 1, 0, 0, 0, q[0], q[1], q[2]);
        } else {
            t.Solid(0, a, 1, 0, 0, 0, q[0], q[1], q[2], q[3]);
        }
    }
}

void TForm1::Proc1a_AddTrace(const TDXFEntTraceField& e, int blno, int m, const T3DPoint& ip)
{
    Proc1a_AddFill(static_cast<int>(TFillKind::Trace), e.at, e.p1, e.p2, e.p3, e.p4, blno, m, ip);
}

// Differs from Proc1a_AddTrace only in the kind; the corners are passed in the same order.
void TForm1::Proc1a_AddSolid(const TDXFEntTraceField& e, int blno, int m, const T3DPoint& ip)
{
    Proc1a_AddFill(static_cast<int>(TFillKind::Solid), e.at, e.p1, e.p2, e.p3, e.p4, blno, m, ip);
}
