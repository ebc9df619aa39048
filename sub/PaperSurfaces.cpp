// The surfaces on a paper sheet and through its viewports, drawn as the
// lines of their edges as model space draws them: a polyface mesh by its
// faces, a polygon mesh by its grid, a 3D face by its visible edges. Each
// edge is carried through its block's placement, projected into the
// viewport and cut at its window.

#include <cmath>

#include "common/Clip.h"
#include "sub/Form1.h"
#include "sub/PieceRecords.h"
#include "sub/SurfaceEdges.h"

using namespace LoadUnit;
using pieces::kPolygonMesh;

void TForm1::Proc1b_EdgeLine(const TPaperAttr& a, int k, const TPaperPlace* pl, const T3DPoint& p, const T3DPoint& q)
{
    T2DPoint p1 = pl ? pl->Map(p) : T2DPoint{p.x, p.y};
    T2DPoint p2 = pl ? pl->Map(q) : T2DPoint{q.x, q.y};
    if (k >= 0) {
        const TWorkViewPortField& v = wvp[static_cast<std::size_t>(k)];
        p1 = {(p1.x - v.vpt.x) * v.sc + v.org.x, (p1.y - v.vpt.y) * v.sc + v.org.y};
        p2 = {(p2.x - v.vpt.x) * v.sc + v.org.x, (p2.y - v.vpt.y) * v.sc + v.org.y};
        if (ClipLine(p1.x, p1.y, p2.x, p2.y, v.vx1, v.vy1, v.vx2, v.vy2) >= 2) return;
    }
    if (!std::isfinite(p1.x) || !std::isfinite(p1.y) || !std::isfinite(p2.x) || !std::isfinite(p2.y)) return;
    JWW1->AddEntLine(0, a.lg, a.ly, a.co, a.tp, a.wd, 0, p1.x, p1.y, p2.x, p2.y);
}

void TForm1::Proc1b_Mesh(const TDXFEntPLineField& e, int k, const TPaperPlace* pl)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, pl ? pl->bt : -1);
    auto line = [&](const T3DPoint& p, const T3DPoint& q) { Proc1b_EdgeLine(a, k, pl, p, q); };
    if ((e.pf & kPolygonMesh) == 0) {
        const auto edges = pieces::PolyfaceEdges(e);
        if (!PaperWork(static_cast<long long>(edges.size()))) return;
        for (const auto& [p, q] : edges) line(p, q);
        return;
    }
    // Each line is work: counted first, so that a mesh past the sheet's
    // budget draws nothing of itself.
    long long n = 0;
    pieces::PolygonMeshEdges(e, [&n](const T3DPoint&, const T3DPoint&) { ++n; });
    if (!PaperWork(n)) return;
    pieces::PolygonMeshEdges(e, line);
}

void TForm1::Proc1b_Add3DFaceA(const TDXFEnt3DFaceField& e, int k)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, -1);
    pieces::FaceEdges(e, [&](const T3DPoint& p, const T3DPoint& q) { Proc1b_EdgeLine(a, k, nullptr, p, q); });
}

void TForm1::Proc1b_Add3DFaceB(const TDXFEnt3DFaceField& e, int bt, int k, const TPaperPlace& pl)
{
    TPaperPlace b = pl;
    b.bt = bt;
    const TPaperAttr a = Proc1b_Attr(e.at, k, bt);
    pieces::FaceEdges(e, [&](const T3DPoint& p, const T3DPoint& q) { Proc1b_EdgeLine(a, k, &b, p, q); });
}
