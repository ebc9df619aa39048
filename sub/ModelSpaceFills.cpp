// HATCH of model space and of blocks: its fill strips, gradient solids and
// pattern lines, added with flags 1 and without the polyline width modes.

#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/WorkScope.h"

using namespace LoadUnit;

void TForm1::Proc1a_AddHatch(const TDXFEntHatchField& e, int blno, int m, const T3DPoint& ip)
{
    TWdpolyZeroScope widths(wdpoly);
    TWorkArraysScope scope(*DXFmodel);
    DXFmodel->HatchExplodePre(e, phatch);
    DXFmodel->HatchExplode(e, phatch, HatchMaxN);
    DXFmodel->HatchExplodePost();
    constexpr int kHatchFlags = 1;
    for (const TDXFSolidField& s : DXFmodel->wTxSld) {
        TDXFEntTraceField r;
        r.at = e.at;
        r.at.col = s.co;  // negative: a gradient colour of its own
        r.at.wid = 0;
        r.at.fcolf = s.fcolf;
        r.at.fcol = s.fcol;
        r.p1 = {s.pa[0].x, s.pa[0].y, 0};
        r.p2 = {s.pa[1].x, s.pa[1].y, 0};
        r.p3 = {s.pa[2].x, s.pa[2].y, 0};
        r.p4 = {s.pa[3].x, s.pa[3].y, 0};
        Proc1a_AddSolid1(r, kHatchFlags, blno, m, ip, s.tp);
    }
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) {
        TDXFEntLineField r;
        r.at = e.at;
        r.at.col = l.co;
        r.at.ltpnam = l.lt;
        r.at.fcolf = l.fcolf;
        r.at.fcol = l.fcol;
        r.p1 = l.p1;
        r.p2 = l.p2;
        Proc1a_AddLine1(r, kHatchFlags, blno, m, ip);
    }
}
