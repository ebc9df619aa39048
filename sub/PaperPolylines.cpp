// POLYLINE, LWPOLYLINE, SPLINE and MLINE on a paper sheet and through its
// viewports: each exploded into the model's work arrays and handed, piece by
// piece, to the piece handlers (splines to the line handler); a mesh is
// drawn by its edges (PaperSurfaces.cpp). Every handler leaves the work
// arrays empty and the width mode as it found it.

#include <vector>

#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/PieceRecords.h"
#include "sub/WorkScope.h"

using namespace LoadUnit;
using pieces::ArcRecord;
using pieces::kPolyfaceMesh;
using pieces::kPolygonMesh;
using pieces::kPolylineClosed;
using pieces::LineRecord;
using pieces::PieceAttr;
using pieces::SolidRecord;

namespace {

long long PieceCount(const TDXFmodel& m)
{
    return static_cast<long long>(m.wTxLine.size() + m.wTxArc.size() + m.wTxSld.size());
}

}  // namespace

// The pieces of the exploded polyline, each with the polyline's own
// attributes; an item's width code travels beside them for the width modes.
void TForm1::Proc1b_PolylinePieces(const TDXFEntAttributeField& at, int k, const TPaperPlace* pl)
{
    const TDXFmodel& m = *DXFmodel;
    // Each piece is work of its own: a polyline of millions of vertices
    // seen through many uses of its block must not run unbounded.
    if (!PaperWork(PieceCount(m))) return;
    for (const TDXFMTextLineField& l : m.wTxLine) Proc1b_PieceLine(LineRecord(at, l), 0, k, pl, l.wd);
    for (const TDXFToleArcField& a : m.wTxArc) Proc1b_PieceArc(ArcRecord(at, a), 0, k, pl, a.wd);
    for (const TDXFSolidField& s : m.wTxSld) Proc1b_PieceSolid(SolidRecord(at, s), 0, k, pl, s.tp, false);
}

void TForm1::Proc1b_PLine(const TDXFEntPLineField& e, int k, const TPaperPlace* pl)
{
    if ((e.pf & (kPolygonMesh | kPolyfaceMesh)) != 0) {
        Proc1b_Mesh(e, k, pl);
        return;
    }
    Proc1b_Attr(e.at, k, pl ? pl->bt : -1);
    TWorkArraysScope scope(*DXFmodel);
    std::vector<TDXFEntLVertexField> lv;
    int n = 0;
    TDXFmodel::PolylineToLWPolyline(static_cast<int>(e.vp.size()), e.vp, n, lv);
    TDXFmodel::SetDefaultWidth_LWPolyline(e.ws, e.we, n, lv);
    DXFmodel->PolylineExplode((e.pf & kPolylineClosed) != 0, wdpoly, n, lv);
    Proc1b_PolylinePieces(e.at, k, pl);
}

void TForm1::Proc1b_LPoly(const TDXFEntLwPolyLineField& e, int k, const TPaperPlace* pl)
{
    Proc1b_Attr(e.at, k, pl ? pl->bt : -1);
    TWorkArraysScope scope(*DXFmodel);
    std::vector<TDXFEntLVertexField> lv;
    int n = 0;
    // Only the vertices that arrived, as in model space.
    TDXFmodel::LWPolylineToLWPolyline(e.vc, e.vp, n, lv);
    TDXFmodel::SetDefaultWidth_LWPolyline(e.wd, e.wd, n, lv);
    DXFmodel->PolylineExplode((e.pf & kPolylineClosed) != 0, wdpoly, n, lv);
    Proc1b_PolylinePieces(e.at, k, pl);
}

// A spline's chords are lines of the spline itself, with its own width and
// the short-line test; the width modes do not touch them.
void TForm1::Proc1b_SLine(const TDXFEntSplineField& e, int k, const TPaperPlace* pl)
{
    Proc1b_Attr(e.at, k, pl ? pl->bt : -1);
    TWorkArraysScope scope(*DXFmodel);
    DXFmodel->SplineExplode(e);
    if (!PaperWork(PieceCount(*DXFmodel))) return;
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) {
        if (pl) {
            Proc1b_AddLineB(LineRecord(e.at, l), pl->bt, k, *pl);
        } else {
            Proc1b_AddLineA(LineRecord(e.at, l), k);
        }
    }
}

// A multiline's elements keep their own colours and line types, and its
// pieces never take widths: the width mode is 0 while they are added.
void TForm1::Proc1b_MLine(const TDXFEntMultiLineField& e, int k, const TPaperPlace* pl)
{
    Proc1b_Attr(e.at, k, pl ? pl->bt : -1);
    TWdpolyZeroScope widths(wdpoly);
    TWorkArraysScope scope(*DXFmodel);
    DXFmodel->MLineExplode(e);
    const TDXFmodel& m = *DXFmodel;
    if (!PaperWork(PieceCount(m))) return;
    for (const TDXFSolidField& s : m.wTxSld) {
        TDXFEntAttributeField at = PieceAttr(e.at, s);
        at.wid = 0;
        Proc1b_PieceSolid(SolidRecord(at, s), 0, k, pl, s.tp, false);
    }
    for (const TDXFMTextLineField& l : m.wTxLine) {
        TDXFEntAttributeField at = PieceAttr(e.at, l);
        at.ltpnam = l.lt;
        Proc1b_PieceLine(LineRecord(at, l), 0, k, pl, 0);
    }
    for (const TDXFToleArcField& a : m.wTxArc) {
        TDXFEntAttributeField at = PieceAttr(e.at, a);
        at.ltpnam = a.lt;
        Proc1b_PieceArc(ArcRecord(at, a), 0, k, pl, 0);
    }
}

void TForm1::Proc1b_AddPLineA(const TDXFEntPLineField& e, int k) { Proc1b_PLine(e, k, nullptr); }
void TForm1::Proc1b_AddPLineB(const TDXFEntPLineField& e, int bt, int k, const TPaperPlace& pl)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_PLine(e, k, &p);
}
void TForm1::Proc1b_AddLPolyA(const TDXFEntLwPolyLineField& e, int k) { Proc1b_LPoly(e, k, nullptr); }
void TForm1::Proc1b_AddLPolyB(const TDXFEntLwPolyLineField& e, int bt, int k, const TPaperPlace& pl)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_LPoly(e, k, &p);
}
void TForm1::Proc1b_AddSLineA(const TDXFEntSplineField& e, int k) { Proc1b_SLine(e, k, nullptr); }
void TForm1::Proc1b_AddSLineB(const TDXFEntSplineField& e, int bt, int k, const TPaperPlace& pl)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_SLine(e, k, &p);
}
void TForm1::Proc1b_AddMLineA(const TDXFEntMultiLineField& e, int k) { Proc1b_MLine(e, k, nullptr); }
void TForm1::Proc1b_AddMLineB(const TDXFEntMultiLineField& e, int bt, int k, const TPaperPlace& pl)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_MLine(e, k, &p);
}
