// The piece handlers: one line, arc or solid that an explode left in the
// work arrays, added with the attributes of the entity it came from.

#include "common/Numeric.h"
#include "sub/Form1.h"
#include "sub/PointMath.h"

using namespace LoadUnit;

namespace {

using pointmath::Xy;

// The width modes 1 and 2 give a piece the pen width of its own width code
// (hundredths of a drawing unit), and mark it with group number 1 for the
// rescaling after the fit: the width is in drawing units. A code that gives
// no width keeps the pen width of the entity's line weight, which is on
// paper already and so is not marked.
int WidthModeGroup(int wdpoly, int wcode, TModelAttr& a)
{
    if (wdpoly != 1 && wdpoly != 2) return 0;
    const int w = wcode / 100;
    if (w <= 0) return 0;
    a.wd = w;
    return 1;
}

}  // namespace

void TForm1::Proc1a_AddLine1(const TDXFEntLineField& e, int atzf, int blno, int m, const T3DPoint& ip, int wcode)
{
    Proc1a_PieceLine(Proc1a_Attr(e.at, blno, m), atzf, blno, m, ip, wcode, e.p1, e.p2);
}

void TForm1::Proc1a_PieceLine(TModelAttr a, int atzf, int blno, int m, const T3DPoint& ip, int wcode,
                              const T3DPoint& p1, const T3DPoint& p2)
{
    const int cn = WidthModeGroup(wdpoly, wcode, a);
    TModelTarget t = Proc1a_Target(blno, m, ip);
    if (wdpoly > 1) {
        const T2DPoint q2 = Xy(p2);
        t.Solid(cn, a, 1, a.wd, atzf, 0, Xy(p1), q2, q2, q2);
    } else {
        t.Line(cn, a, a.tp, a.wd, atzf, p1.x, p1.y, p2.x, p2.y);
    }
}

void TForm1::Proc1a_AddArc1(const TDXFEntArcField& e, int atzf, int blno, int m, const T3DPoint& ip, int wcode)
{
    Proc1a_PieceArc(Proc1a_Attr(e.at, blno, m), atzf, blno, m, ip, wcode, e.pt, e.ra, e.sa, e.ea);
}

void TForm1::Proc1a_PieceArc(TModelAttr a, int atzf, int blno, int m, const T3DPoint& ip, int wcode,
                             const T3DPoint& pt, double ra, double sa, double sweep)
{
    const int cn = WidthModeGroup(wdpoly, wcode, a);
    TModelTarget t = Proc1a_Target(blno, m, ip);
    if (wdpoly > 1) {
        t.SolidArc(cn, a, a.wd, atzf, 0, pt.x, pt.y, ra, 1, 0, sa, sweep);
    } else {
        t.Arc(cn, a, atzf, pt.x, pt.y, ra, 1, sa, sweep, 0);
    }
}

void TForm1::Proc1a_AddSolid1(const TDXFEntTraceField& e, int atzf, int blno, int m, const T3DPoint& ip, int kind)
{
    TDXFEntAttributeField at = e.at;
    const bool own = at.col < 0;
    const int fc = own ? ~at.col : 0;
    if (own) at.col = 256;
    TModelAttr a = Proc1a_Attr(at, blno, m);
    if (own) a.co = 10;
    const T2DPoint p3 = Xy(e.p3);
    const bool triangle = kind == 0 || SamePoint(e.p3.x, e.p3.y, e.p4.x, e.p4.y);
    Proc1a_Target(blno, m, ip).Solid(0, a, 1, 0, atzf, fc, Xy(e.p1), Xy(e.p2), p3, triangle ? p3 : Xy(e.p4));
}
