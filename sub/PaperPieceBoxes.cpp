// The boxes of the kinds that reach paper as pieces, and the attribute
// block each of them looks up first: what lets a viewport pass over a
// polyline, multiline, spline, fill or hatch (or a block use holding them)
// that it cannot show, exactly as if its handler had run and drawn nothing.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/PieceRecords.h"
#include "sub/SurfaceEdges.h"
#include "sub/WorkScope.h"

using namespace LoadUnit;
using pieces::kPolyfaceMesh;
using pieces::kPolygonMesh;
using pieces::kPolylineClosed;

namespace {

// Grows b by the point (x, y) at height 0, where the pieces lie; NaN makes
// the box unknown.
void Take(TPaperBox& b, double x, double y)
{
    auto lo = [](double& a, double v) { a = std::isnan(a) || std::isnan(v) ? std::nan("") : std::min(a, v); };
    auto hi = [](double& a, double v) { a = std::isnan(a) || std::isnan(v) ? std::nan("") : std::max(a, v); };
    lo(b.x1, x);
    lo(b.y1, y);
    hi(b.x2, x);
    hi(b.y2, y);
}

TPaperBox Empty()
{
    const double inf = std::numeric_limits<double>::infinity();
    return {inf, inf, 0, -inf, -inf, 0};
}

// The box of what an explode left in the work arrays.
TPaperBox PiecesBox(const TDXFmodel& m)
{
    TPaperBox b = Empty();
    for (const TDXFMTextLineField& l : m.wTxLine) {
        Take(b, l.p1.x, l.p1.y);
        Take(b, l.p2.x, l.p2.y);
    }
    for (const TDXFToleArcField& a : m.wTxArc) {
        const double r = std::fabs(a.ra);
        Take(b, a.pt.x - r, a.pt.y - r);
        Take(b, a.pt.x + r, a.pt.y + r);
    }
    for (const TDXFSolidField& s : m.wTxSld) {
        for (const T2DPoint& p : s.pa) Take(b, p.x, p.y);
    }
    return b;
}

}  // namespace

TPaperBox TForm1::Proc1b_EntryBox(const TDXFEntityInfoField& e, const TDXFEntTypeField& t)
{
    const auto i = static_cast<std::size_t>(t.en);
    TDXFmodel& m = *DXFmodel;
    switch (t.et) {
    case ekHatch:
        return i < e.eHatch.size() ? Proc1b_HatchBox(e.eHatch[i]) : TPaperBox{};
    case ekPLine: {
        if (i >= e.ePLine.size()) break;
        const TDXFEntPLineField& p = e.ePLine[i];
        if ((p.pf & (kPolygonMesh | kPolyfaceMesh)) != 0) {
            TPaperBox b = Empty();
            auto take = [&b](const T3DPoint& u, const T3DPoint& v) {
                Take(b, u.x, u.y);
                Take(b, v.x, v.y);
            };
            if ((p.pf & kPolygonMesh) != 0) {
                pieces::PolygonMeshEdges(p, take);
            } else {
                for (const auto& [u, v] : pieces::PolyfaceEdges(p)) take(u, v);
            }
            // The edges keep their vertices' heights.
            for (const TDXFEntVertexField& v : p.vp) {
                b.z1 = std::isnan(v.pv.z) ? std::nan("") : std::min(b.z1, v.pv.z);
                b.z2 = std::isnan(v.pv.z) ? std::nan("") : std::max(b.z2, v.pv.z);
            }
            return b;
        }
        TWorkArraysScope scope(m);
        std::vector<TDXFEntLVertexField> lv;
        int n = 0;
        TDXFmodel::PolylineToLWPolyline(static_cast<int>(p.vp.size()), p.vp, n, lv);
        TDXFmodel::SetDefaultWidth_LWPolyline(p.ws, p.we, n, lv);
        m.PolylineExplode((p.pf & kPolylineClosed) != 0, wdpoly, n, lv);
        return PiecesBox(m);
    }
    case ekLwPolyLine: {
        if (i >= e.eLPoly.size()) break;
        const TDXFEntLwPolyLineField& p = e.eLPoly[i];
        TWorkArraysScope scope(m);
        std::vector<TDXFEntLVertexField> lv;
        int n = 0;
        TDXFmodel::LWPolylineToLWPolyline(p.vc, p.vp, n, lv);
        TDXFmodel::SetDefaultWidth_LWPolyline(p.wd, p.wd, n, lv);
        m.PolylineExplode((p.pf & kPolylineClosed) != 0, wdpoly, n, lv);
        return PiecesBox(m);
    }
    case ekSpline:
        if (i < e.eSLine.size()) {
            TWorkArraysScope scope(m);
            m.SplineExplode(e.eSLine[i]);
            return PiecesBox(m);
        }
        break;
    case ekMLine:
        if (i < e.eMLine.size()) {
            TWorkArraysScope scope(m);
            m.MLineExplode(e.eMLine[i]);
            return PiecesBox(m);
        }
        break;
    default:
        return PaperEntityBox(e, t);
    }
    return {};
}

const TDXFEntAttributeField* TForm1::Proc1b_PieceKindAttr(const TDXFEntityInfoField& e, const TDXFEntTypeField& t) const
{
    if (t.en < 0) return nullptr;
    const auto k = static_cast<std::size_t>(t.en);
    // Kinds the settings leave out reach no handler.
    switch (t.et) {
    case ekPLine: return k < e.ePLine.size() ? &e.ePLine[k].at : nullptr;
    case ekLwPolyLine: return k < e.eLPoly.size() ? &e.eLPoly[k].at : nullptr;
    case ekSpline: return k < e.eSLine.size() ? &e.eSLine[k].at : nullptr;
    case ekMLine: return k < e.eMLine.size() ? &e.eMLine[k].at : nullptr;
    case ekTrace: return !cb3 && k < e.eTrace.size() ? &e.eTrace[k].at : nullptr;
    case ekSolid: return !cb3 && k < e.eSolid.size() ? &e.eSolid[k].at : nullptr;
    case ek3DFace: return !cb3 && k < e.e3Face.size() ? &e.e3Face[k].at : nullptr;
    case ekHatch: return !cb4 && k < e.eHatch.size() ? &e.eHatch[k].at : nullptr;
    default: return nullptr;
    }
}
