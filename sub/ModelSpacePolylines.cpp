// POLYLINE, LWPOLYLINE, SPLINE and MLINE of model space and of blocks: each
// exploded into the model's work arrays and added piece by piece; a mesh
// is drawn by its edges (ModelSpaceSurfaces.cpp).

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

// Reads the lines, arcs and solids that PolylineExplode left in DXFmodel, so it must run after the
// explode and inside the caller's TWorkArraysScope.
void TForm1::Proc1a_PolylinePieces(const TDXFEntAttributeField& at, int blno, int m, const T3DPoint& ip)
{
    const auto& lines = DXFmodel->wTxLine;
    const auto& arcs = DXFmodel->wTxArc;
    // An outline of solids alone skips this block, because Proc1a_AddSolid1 takes the attributes
    // again for each solid.
    if (!lines.empty() || !arcs.empty()) {
        // Every line and arc piece carries the polyline's own attributes.
        const TModelAttr a = Proc1a_Attr(at, blno, m);
        for (const TDXFMTextLineField& l : lines) Proc1a_PieceLine(a, 0, blno, m, ip, l.wd, l.p1, l.p2);
        for (const TDXFToleArcField& c : arcs) Proc1a_PieceArc(a, 0, blno, m, ip, c.wd, c.pt, c.ra, c.sa, c.da);
    }
    // The record's tp decides the corners: 0 gives a triangle, any other value a quadrilateral
    // unless its third and fourth points coincide.
    for (const TDXFSolidField& s : DXFmodel->wTxSld) Proc1a_AddSolid1(SolidRecord(at, s), 0, blno, m, ip, s.tp);
}

void TForm1::Proc1a_AddPLine(const TDXFEntPLineField& e, int blno, int m, const T3DPoint& ip)
{
    // Both mesh kinds leave before the work arrays are opened, since their edges come straight
    // from the entity. With both bits set, the polygon mesh wins.
    if ((e.pf & kPolygonMesh) != 0) {
        Proc1a_AddPolygonMesh(e, blno, m, ip);
        return;
    }
    if ((e.pf & kPolyfaceMesh) != 0) {
        Proc1a_AddPolyface(e, blno, m, ip);
        return;
    }
    TWorkArraysScope scope(*DXFmodel);
    std::vector<TDXFEntLVertexField> lv;
    int n = 0;
    TDXFmodel::PolylineToLWPolyline(static_cast<int>(e.vp.size()), e.vp, n, lv);
    // Default widths go onto the converted vertices, so this step has to stand between the
    // conversion and the explode.
    TDXFmodel::SetDefaultWidth_LWPolyline(e.ws, e.we, n, lv);
    DXFmodel->PolylineExplode((e.pf & kPolylineClosed) != 0, wdpoly, n, lv);
    Proc1a_PolylinePieces(e.at, blno, m, ip);
}

void TForm1::Proc1a_AddLPoly(const TDXFEntLwPolyLineField& e, int blno, int m, const T3DPoint& ip)
{
    TWorkArraysScope scope(*DXFmodel);
    std::vector<TDXFEntLVertexField> lv;
    int n = 0;
    // Only the vertices that arrived: announced ones that never came would
    // draw the outline to the origin.
    TDXFmodel::LWPolylineToLWPolyline(e.vc, e.vp, n, lv);
    // An LWPOLYLINE has one overall width, which serves as both the start and the end default.
    TDXFmodel::SetDefaultWidth_LWPolyline(e.wd, e.wd, n, lv);
    DXFmodel->PolylineExplode((e.pf & kPolylineClosed) != 0, wdpoly, n, lv);
    Proc1a_PolylinePieces(e.at, blno, m, ip);
}

void TForm1::Proc1a_AddSLine(const TDXFEntSplineField& e, int blno, int m, const T3DPoint& ip)
{
    TWorkArraysScope scope(*DXFmodel);
    DXFmodel->SplineExplode(e);
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) Proc1a_AddLine(LineRecord(e.at, l), blno, m, ip);
}

void TForm1::Proc1a_AddMLine(const TDXFEntMultiLineField& e, int blno, int m, const T3DPoint& ip)
{
    // Must outlive all three loops: the piece handlers read wdpoly, and at 0 they add plain lines
    // and arcs with group number 0 instead of solids.
    TWdpolyZeroScope widths(wdpoly);
    TWorkArraysScope scope(*DXFmodel);
    DXFmodel->MLineExplode(e);
    for (const TDXFSolidField& s : DXFmodel->wTxSld) {
        TDXFEntAttributeField at = PieceAttr(e.at, s);
        at.wid = 0;
        Proc1a_AddSolid1(SolidRecord(at, s), 0, blno, m, ip, s.tp);
    }
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) {
        TDXFEntAttributeField at = PieceAttr(e.at, l);
        // Each line has its own line type, so attributes are taken piece by piece here, not once
        // as for a polyline.
        at.ltpnam = l.lt;
        Proc1a_AddLine1(LineRecord(at, l), 0, blno, m, ip);
    }
    for (const TDXFToleArcField& a : DXFmodel->wTxArc) {
        TDXFEntAttributeField at = PieceAttr(e.at, a);
        at.ltpnam = a.lt;
        Proc1a_AddArc1(ArcRecord(at, a), 0, blno, m, ip);
    }
}
