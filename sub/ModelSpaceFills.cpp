// HATCH of model space and of blocks: its fill strips, gradient solids and
// pattern lines, added with flags 1 and without the polyline width modes.

#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/PieceRecords.h"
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
        const TDXFEntTraceField r = pieces::HatchSolidRecord(e.at, s);
        Proc1a_AddSolid1(r, kHatchFlags, blno, m, ip, s.tp);
    }
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) {
        const TDXFEntLineField r = pieces::HatchLineRecord(e.at, l);
        Proc1a_AddLine1(r, kHatchFlags, blno, m, ip);
    }
}
