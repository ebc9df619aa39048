// TOLERANCE and LEADER of model space and of blocks: their frames, symbols,
// paths and hook lines as lines and arcs, their texts as TEXTs.

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "common/TextWidth.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/ToleranceArcs.h"
#include "sub/WorkScope.h"

using namespace LoadUnit;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadToDeg = 180.0 / kPi;

// Moves an angle by one turn at most, so the result lies in 0 to below 360 only for inputs from
// -360 to below 720: -30 gives 330, 360 gives 0.
double IntoTurn(double deg)
{
    if (deg < 0) return deg + 360;
    if (deg >= 360) return deg - 360;
    return deg;
}

}  // namespace

// A sweep of zero counts as a full circle, and so does a whole turn in either direction. Both ends
// of such an arc fall on the same angle, so an arc record could not tell them apart.
bool ToleranceArcIsCircle(const TDXFToleArcField& a)
{
    const double sweep = std::fabs(a.da);
    return sweep <= 1e-12 || std::fabs(sweep - 2 * kPi) <= 1e-12;
}

TDXFEntArcField ToleranceArcRecord(const TDXFEntAttributeField& at, const TDXFToleArcField& a)
{
    TDXFEntArcField r;
    r.at = at;
    r.pt = a.pt;
    r.ra = a.ra;
    r.sa = IntoTurn(a.sa * kRadToDeg);
    r.ea = IntoTurn((a.sa + a.da) * kRadToDeg);
    // The record runs counterclockwise from sa to ea, so a clockwise sweep has its ends exchanged:
    // a start of 90 degrees swept by -90 gives 90 and 0, stored as 0 to 90.
    if (a.da < 0) std::swap(r.sa, r.ea);
    return r;
}

void TForm1::Proc1a_AddTolera(const TDXFEntToleranceField& e, int blno, int m, const T3DPoint& ip)
{
    TWorkArraysScope scope(*DXFmodel);
    DXFmodel->ToleExplode(e);
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) {
        TDXFEntLineField r;
        r.at = e.at;
        r.p1 = l.p1;
        r.p2 = l.p2;
        // Proc1a_AddLine applies its minimum length to these pieces too.
        Proc1a_AddLine(r, blno, m, ip);
    }
    for (const TDXFToleArcField& a : DXFmodel->wTxArc) {
        if (ToleranceArcIsCircle(a)) {
            TDXFEntCircleField c;
            c.at = e.at;
            c.pt = a.pt;
            c.ra = a.ra;
            Proc1a_AddCircle(c, blno, m, ip);
        } else {
            Proc1a_AddArc(ToleranceArcRecord(e.at, a), blno, m, ip);
        }
    }
    // The texts go through the TEXT handler, which decodes strings of its
    // own: it works on a copy.
    const std::vector<TDXFMTextWorkField> texts = DXFmodel->wText;
    for (const TDXFMTextWorkField& t : texts) {
        const double len = GetMojiLen(t.ms, t.mw, 0);
        TDXFEntTextField r;
        r.at = e.at;
        r.p1 = t.pt;
        // The second point lies the text's length away along its direction, in radians here:
        // length 10 at pi/2 from (3, 4) ends at (3, 14).
        r.p2 = {t.pt.x + len * std::cos(t.md), t.pt.y + len * std::sin(t.md), 0};
        r.mh = t.mh;
        r.ma = t.md * kRadToDeg;
        r.xs = t.mw / t.mh;
        r.sa = 0;
        r.ms = t.ms;
        r.st = t.fo;
        r.f2 = 5;  // fit between its two points
        r.f3 = 0;
        Proc1a_AddDText(r, blno, m, ip);
    }
}

void TForm1::Proc1a_AddLeader(const TDXFEntLeaderField& e, int blno, int m, const T3DPoint& ip)
{
    TWorkArraysScope scope(*DXFmodel);
    DXFmodel->LeaderExplode(e);
    // Must come before the loop, which reads wTxLine only once.
    if (e.f2 != 0) DXFmodel->LeaderExplode1();
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) {
        TDXFEntLineField r;
        r.at = e.at;
        r.p1 = l.p1;
        r.p2 = l.p2;
        Proc1a_AddLine(r, blno, m, ip);
    }
}
