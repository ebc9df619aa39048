// HATCH of model space and of blocks: its fill strips, gradient solids and
// pattern lines, added with flags 1 and without the polyline width modes,
// the fills' work taken from the drawing's; and the notes, shared with the
// sheets, of a hatch that gave nothing because its boundary does not close,
// of one drawn in part because its fill went past the work left and of one
// cut at the item limit.

#include <algorithm>

#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/PieceRecords.h"
#include "sub/WorkScope.h"

using namespace LoadUnit;

void TForm1::Proc1a_AddHatch(const TDXFEntHatchField& e, int blno, int m, const T3DPoint& ip)
{
    TWdpolyZeroScope widths(wdpoly);
    TWorkArraysScope scope(*DXFmodel);
    // The nesting of its boundaries and its fill spend the drawing's work.
    DXFmodel->HatchWorkLeft = modelHatchWork_.left;
    DXFmodel->HatchExplodePre(e, phatch);
    DXFmodel->HatchExplode(e, phatch, HatchMaxN);
    // Past the work, later hatches get none: the file's work is spent.
    modelHatchWork_.left = std::max(0LL, DXFmodel->HatchWorkLeft);
    DXFmodel->HatchExplodePost();
    NoteUnclosedHatch(e);
    NoteCutHatch(e);
    NoteLimitHatch(e);
    constexpr int kHatchFlags = 1;
    for (const TDXFSolidField& s : DXFmodel->wTxSld) {
        const TDXFEntTraceField r = pieces::HatchSolidRecord(e.at, s);
        Proc1a_AddSolid1(r, kHatchFlags, blno, m, ip, s.tp);
    }
    // The pattern lines differ from the hatch only in colour and line type,
    // which nearly always are the same from line to line: the attributes are
    // mapped again only when they change.
    const TDXFMTextLineField* mapped = nullptr;
    TModelAttr a;
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) {
        if (mapped == nullptr || l.co != mapped->co || l.fcolf != mapped->fcolf || l.fcol != mapped->fcol ||
            l.lt != mapped->lt) {
            a = Proc1a_Attr(pieces::HatchLineRecord(e.at, l).at, blno, m);
            mapped = &l;
        }
        Proc1a_PieceLine(a, kHatchFlags, blno, m, ip, 0, l.p1, l.p2);
    }
}

void TForm1::NoteCutHatch(const TDXFEntHatchField& e)
{
    if (DXFmodel->HatchWorkCut && cutHatches_.insert(&e).second) ++LeftOut.cutHatches;
}

void TForm1::NoteLimitHatch(const TDXFEntHatchField& e)
{
    if (!DXFmodel->HatchLimitCut) return;
    LeftOut.itemLimit = HatchMaxN;
    if (limitHatches_.insert(&e).second) ++LeftOut.limitHatches;
}

void TForm1::NoteUnclosedHatch(const TDXFEntHatchField& e)
{
    const TDXFmodel& m = *DXFmodel;
    if (m.wTxLine.empty() && m.wTxSld.empty() && m.wBrdOpen && unclosedHatches_.insert(&e).second)
        ++LeftOut.unclosedHatches;
}
