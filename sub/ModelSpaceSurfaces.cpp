// The surfaces of model space and of blocks, drawn as the lines of their
// edges in the entity's own layer, line type and pen: a polyface mesh by
// its faces, a polygon mesh by its grid, a 3D face by its visible edges.

#include "sub/Form1.h"
#include "sub/PieceRecords.h"
#include "sub/SurfaceEdges.h"

using namespace LoadUnit;

void TForm1::Proc1a_AddPolyface(const TDXFEntPLineField& e, int blno, int m, const T3DPoint& ip)
{
    const auto edges = pieces::PolyfaceEdges(e);
    if (edges.empty()) return;
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    TModelTarget t = Proc1a_Target(blno, m, ip);
    for (const auto& [p, q] : edges) t.Line(0, a, a.tp, a.wd, 0, p.x, p.y, q.x, q.y);
}

void TForm1::Proc1a_AddPolygonMesh(const TDXFEntPLineField& e, int blno, int m, const T3DPoint& ip)
{
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    TModelTarget t = Proc1a_Target(blno, m, ip);
    pieces::PolygonMeshEdges(e, [&](const T3DPoint& p, const T3DPoint& q) {
        t.Line(0, a, a.tp, a.wd, 0, p.x, p.y, q.x, q.y);
    });
}

void TForm1::Proc1a_Add3DFace(const TDXFEnt3DFaceField& e, int blno, int m, const T3DPoint& ip)
{
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    TModelTarget t = Proc1a_Target(blno, m, ip);
    pieces::FaceEdges(e, [&](const T3DPoint& p, const T3DPoint& q) { t.Line(0, a, a.tp, a.wd, 0, p.x, p.y, q.x, q.y); });
}
