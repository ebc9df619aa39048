// TOLERANCE and LEADER on a paper sheet and through its viewports: exploded
// into lines, arcs and texts, each handed to the paper handler of its own
// kind, which places, projects and cuts it like an entity of that kind.

#include <cmath>
#include <numbers>
#include <vector>

#include "common/TextWidth.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/ToleranceArcs.h"
#include "sub/WorkScope.h"

using namespace LoadUnit;

namespace {

constexpr double kToDeg = 180.0 / std::numbers::pi;

}  // namespace

void TForm1::Proc1b_Tolera(const TDXFEntToleranceField& e, int bt, int k, const TPaperPlace* pl)
{
    TWorkArraysScope clear(*DXFmodel);
    DXFmodel->ToleExplode(e);
    // The pieces go through handlers that decode texts of their own: they
    // are taken out of the work arrays first.
    const std::vector<TDXFMTextLineField> lines = DXFmodel->wTxLine;
    const std::vector<TDXFToleArcField> arcs = DXFmodel->wTxArc;
    const std::vector<TDXFMTextWorkField> texts = DXFmodel->wText;
    DXFmodel->ClearMTextStr();
    for (const TDXFMTextLineField& l : lines) {
        TDXFEntLineField r;
        r.at = e.at;
        r.p1 = l.p1;
        r.p2 = l.p2;
        if (!PaperWork()) return;
        pl ? Proc1b_AddLineB(r, bt, k, *pl) : Proc1b_AddLineA(r, k);
    }
    for (const TDXFToleArcField& a : arcs) {
        if (!PaperWork()) return;
        if (ToleranceArcIsCircle(a)) {
            TDXFEntCircleField c;
            c.at = e.at;
            c.pt = a.pt;
            c.ra = a.ra;
            pl ? Proc1b_AddCircleB(c, bt, k, *pl) : Proc1b_AddCircleA(c, k);
        } else {
            const TDXFEntArcField r = ToleranceArcRecord(e.at, a);
            pl ? Proc1b_AddArcB(r, bt, k, *pl) : Proc1b_AddArcA(r, k);
        }
    }
    for (const TDXFMTextWorkField& t : texts) {
        // A fit text between its position and the end of its drawn length.
        const double len = GetMojiLen(t.ms, t.mw, 0);
        TDXFEntTextField r;
        r.at = e.at;
        r.p1 = t.pt;
        r.p2 = {t.pt.x + len * std::cos(t.md), t.pt.y + len * std::sin(t.md), t.pt.z};
        r.mh = t.mh;
        r.ma = t.md * kToDeg;
        r.xs = t.mw / t.mh;
        r.sa = 0;
        r.ms = t.ms;
        r.st = t.fo;
        r.f1 = 0;
        r.f2 = 5;
        r.f3 = 0;
        if (!PaperWork()) return;
        pl ? Proc1b_AddDTextB(r, bt, k, *pl) : Proc1b_AddDTextA(r, k);
    }
}

void TForm1::Proc1b_Leader(const TDXFEntLeaderField& e, int bt, int k, const TPaperPlace* pl)
{
    TWorkArraysScope clear(*DXFmodel);
    DXFmodel->LeaderExplode(e);
    if (e.f2 != 0) DXFmodel->LeaderExplode1();
    const std::vector<TDXFMTextLineField> lines = DXFmodel->wTxLine;
    DXFmodel->ClearMTextStr();
    for (const TDXFMTextLineField& l : lines) {
        TDXFEntLineField r;
        r.at = e.at;
        r.p1 = l.p1;
        r.p2 = l.p2;
        if (!PaperWork()) return;
        pl ? Proc1b_AddLineB(r, bt, k, *pl) : Proc1b_AddLineA(r, k);
    }
}

void TForm1::Proc1b_AddToleraA(const TDXFEntToleranceField& e, int k) { Proc1b_Tolera(e, -1, k, nullptr); }

void TForm1::Proc1b_AddToleraB(const TDXFEntToleranceField& e, int bt, int k, const TPaperPlace& pl)
{
    Proc1b_Tolera(e, bt, k, &pl);
}

void TForm1::Proc1b_AddLeaderA(const TDXFEntLeaderField& e, int k) { Proc1b_Leader(e, -1, k, nullptr); }

void TForm1::Proc1b_AddLeaderB(const TDXFEntLeaderField& e, int bt, int k, const TPaperPlace& pl)
{
    Proc1b_Leader(e, bt, k, &pl);
}
