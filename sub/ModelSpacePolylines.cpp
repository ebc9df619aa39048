// POLYLINE, LWPOLYLINE, SPLINE and MLINE of model space and of blocks: each
// exploded into the model's work arrays and added piece by piece.

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/WorkScope.h"

using namespace LoadUnit;

namespace {

constexpr int kPolylineClosed = 1;
constexpr int kPolygonMesh = 16;
constexpr int kPolyfaceMesh = 64;
constexpr int kVertexHasPosition = 64;
constexpr int kVertexOfMesh = 128;

TDXFEntLineField LineRecord(const TDXFEntAttributeField& at, const TDXFMTextLineField& l)
{
    TDXFEntLineField r;
    r.at = at;
    r.p1 = l.p1;
    r.p2 = l.p2;
    return r;
}

// The arc's signed sweep goes into ea, as the piece handler takes it.
TDXFEntArcField ArcRecord(const TDXFEntAttributeField& at, const TDXFToleArcField& a)
{
    TDXFEntArcField r;
    r.at = at;
    r.pt = a.pt;
    r.ra = a.ra;
    r.sa = a.sa;
    r.ea = a.da;
    return r;
}

TDXFEntTraceField SolidRecord(const TDXFEntAttributeField& at, const TDXFSolidField& s)
{
    TDXFEntTraceField r;
    r.at = at;
    r.p1 = {s.pa[0].x, s.pa[0].y, 0};
    r.p2 = {s.pa[1].x, s.pa[1].y, 0};
    r.p3 = {s.pa[2].x, s.pa[2].y, 0};
    r.p4 = {s.pa[3].x, s.pa[3].y, 0};
    return r;
}

// The entity's attributes with the colour, line type and true colour of a
// multiline or hatch piece.
template <class Piece>
TDXFEntAttributeField PieceAttr(const TDXFEntAttributeField& at, const Piece& p)
{
    TDXFEntAttributeField r = at;
    r.col = p.co;
    r.fcolf = p.fcolf;
    r.fcol = p.fcol;
    return r;
}

}  // namespace

void TForm1::Proc1a_PolylinePieces(const TDXFEntAttributeField& at, int blno, int m, const T3DPoint& ip)
{
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) Proc1a_AddLine1(LineRecord(at, l), 0, blno, m, ip, l.wd);
    for (const TDXFToleArcField& a : DXFmodel->wTxArc) Proc1a_AddArc1(ArcRecord(at, a), 0, blno, m, ip, a.wd);
    for (const TDXFSolidField& s : DXFmodel->wTxSld) Proc1a_AddSolid1(SolidRecord(at, s), 0, blno, m, ip, s.tp);
}

void TForm1::Proc1a_AddPLine(const TDXFEntPLineField& e, int blno, int m, const T3DPoint& ip)
{
    if ((e.pf & kPolygonMesh) != 0) return;
    if ((e.pf & kPolyfaceMesh) != 0) {
        Proc1a_AddPolyface(e, blno, m, ip);
        return;
    }
    TWorkArraysScope scope(*DXFmodel);
    std::vector<TDXFEntLVertexField> lv;
    int n = 0;
    TDXFmodel::PolylineToLWPolyline(static_cast<int>(e.vp.size()), e.vp, n, lv);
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
    TDXFmodel::SetDefaultWidth_LWPolyline(e.wd, e.wd, n, lv);
    DXFmodel->PolylineExplode((e.pf & kPolylineClosed) != 0, wdpoly, n, lv);
    Proc1a_PolylinePieces(e.at, blno, m, ip);
}

// A polyface mesh is a surface: seen from above it is the edges of its
// faces. A face record names up to four position vertices by their number
// from 1; a negative number hides the edge that starts at that vertex. An
// edge that two faces share is drawn once, and a number naming no position
// vertex ends nothing.
void TForm1::Proc1a_AddPolyface(const TDXFEntPLineField& e, int blno, int m, const T3DPoint& ip)
{
    std::vector<const TDXFEntVertexField*> pos;
    std::vector<const TDXFEntVertexField*> faces;
    for (const TDXFEntVertexField& v : e.vp) {
        if ((v.vf & kVertexOfMesh) == 0) continue;
        ((v.vf & kVertexHasPosition) != 0 ? pos : faces).push_back(&v);
    }
    if (pos.empty() || faces.empty()) return;
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    TModelTarget t = Proc1a_Target(blno, m, ip);
    std::set<std::pair<long long, long long>> drawn;
    for (const TDXFEntVertexField* f : faces) {
        std::vector<int> idx;
        for (int i : {f->i1, f->i2, f->i3, f->i4}) {
            if (i != 0) idx.push_back(i);
        }
        for (std::size_t k = 0; k < idx.size() && idx.size() >= 2; ++k) {
            if (idx[k] < 0) continue;
            const long long from = idx[k];
            const long long to = std::llabs(static_cast<long long>(idx[(k + 1) % idx.size()]));
            if (from > static_cast<long long>(pos.size()) || to > static_cast<long long>(pos.size()) || from == to) continue;
            if (!drawn.insert({std::min(from, to), std::max(from, to)}).second) continue;
            const T3DPoint& p = pos[static_cast<std::size_t>(from - 1)]->pv;
            const T3DPoint& q = pos[static_cast<std::size_t>(to - 1)]->pv;
            t.Line(0, a, a.tp, a.wd, 0, p.x, p.y, q.x, q.y);
        }
    }
}

void TForm1::Proc1a_AddSLine(const TDXFEntSplineField& e, int blno, int m, const T3DPoint& ip)
{
    TWorkArraysScope scope(*DXFmodel);
    DXFmodel->SplineExplode(e);
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) Proc1a_AddLine(LineRecord(e.at, l), blno, m, ip);
}

void TForm1::Proc1a_AddMLine(const TDXFEntMultiLineField& e, int blno, int m, const T3DPoint& ip)
{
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
        at.ltpnam = l.lt;
        Proc1a_AddLine1(LineRecord(at, l), 0, blno, m, ip);
    }
    for (const TDXFToleArcField& a : DXFmodel->wTxArc) {
        TDXFEntAttributeField at = PieceAttr(e.at, a);
        at.ltpnam = a.lt;
        Proc1a_AddArc1(ArcRecord(at, a), 0, blno, m, ip);
    }
}
