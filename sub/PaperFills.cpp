// TRACE, SOLID and HATCH on a paper sheet and through its viewports (a
// 3DFACE is drawn by its edges, PaperSurfaces.cpp). The filled kinds become
// solids (in a viewport the triangles of their part inside the window); a
// hatch is exploded, only for the viewports its boundary box meets, into
// fill spans and pattern lines that the piece handlers add with flag 1 and
// without the polyline width modes.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "common/PolygonClip.h"
#include "dxfread/DxfModel.h"
#include "sub/FillOutline.h"
#include "sub/Form1.h"
#include "sub/PieceRecords.h"
#include "sub/WorkScope.h"
#include "sub/PointMath.h"

using namespace LoadUnit;

namespace {

using pointmath::Finite;
using pointmath::Project;

struct TClipListsScope {
    TClipListsScope() { ClipPolyInit(); }
    ~TClipListsScope() { ClipPolyInit(); }
    TClipListsScope(const TClipListsScope&) = delete;
    TClipListsScope& operator=(const TClipListsScope&) = delete;
};

// Hatch items are marked with flag 1.
constexpr int kHatchFlags = 1;

}  // namespace

// ---- Traces, solids and 3D faces ----

void TForm1::Proc1b_Fill(const TDXFEntAttributeField& at, int kind, const T3DPoint& p1, const T3DPoint& p2,
                         const T3DPoint& p3, const T3DPoint& p4, int k, const TPaperPlace* pl)
{
    const TPaperAttr a = Proc1b_Attr(at, k, pl ? pl->bt : -1);
    auto xy = [pl](const T3DPoint& p) { return pl ? pl->Map(p) : T2DPoint{p.x, p.y}; };
    const T2DPoint q1 = xy(p1), q2 = xy(p2), q3 = xy(p3), q4 = xy(p4);
    if (!Finite({q1.x, q1.y, q2.x, q2.y, q3.x, q3.y, q4.x, q4.y})) return NotePieceNotFinite();
    const TFillOutline o = FillOutline(static_cast<TFillKind>(kind), q1, q2, q3, q4);
    if (k < 0) {
        for (int i = 0; i < o.count; ++i) {
            const auto& q = o.poly[static_cast<std::size_t>(i)];
            if (o.corners == 3) {
                JWW1->AddEntSolid(0, a.lg, a.ly, a.co, 1, 0, 0, 0, q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y);
            } else {
                JWW1->AddEntSolid(0, a.lg, a.ly, a.co, 1, 0, 0, 0, q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y,
                                  q[3].x, q[3].y);
            }
        }
        return;
    }
    const TWorkViewPortField& v = wvp[static_cast<std::size_t>(k)];
    const T2DPoint r1 = Project(v, q1), r2 = Project(v, q2), r3 = Project(v, q3), r4 = Project(v, q4);
    if (std::max({r1.x, r2.x, r3.x, r4.x}) < v.vx1 || std::min({r1.x, r2.x, r3.x, r4.x}) > v.vx2 ||
        std::max({r1.y, r2.y, r3.y, r4.y}) < v.vy1 || std::min({r1.y, r2.y, r3.y, r4.y}) > v.vy2) {
        return;
    }
    for (int i = 0; i < o.count; ++i) {
        TClipListsScope lists;
        const auto& q = o.poly[static_cast<std::size_t>(i)];
        for (int j = 0; j < o.corners; ++j) {
            const T2DPoint p = Project(v, q[static_cast<std::size_t>(j)]);
            ClipPolyAddPoint(p.x, p.y);
        }
        const T2DPoint first = Project(v, q[0]);
        ClipPolyAddPoint(first.x, first.y);
        if (ClipPolygon(false, v.vx1, v.vy1, v.vx2, v.vy2) >= 2) continue;
        ClipPolyToSolid();
        ClipPolyResult();
        for (const T3pField& t : ClipTri) {
            if (!Finite({t.x1, t.y1, t.x2, t.y2, t.x3, t.y3})) {
                NotePieceNotFinite();
                continue;
            }
            JWW1->AddEntSolid(0, a.lg, a.ly, a.co, 1, 0, 0, 0, t.x1, t.y1, t.x2, t.y2, t.x3, t.y3);
        }
    }
}

void TForm1::Proc1b_AddTraceA(const TDXFEntTraceField& e, int k)
{
    Proc1b_Fill(e.at, static_cast<int>(TFillKind::Trace), e.p1, e.p2, e.p3, e.p4, k, nullptr);
}

void TForm1::Proc1b_AddTraceB(const TDXFEntTraceField& e, int bt, int k, const TPaperPlace& pl)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_Fill(e.at, static_cast<int>(TFillKind::Trace), e.p1, e.p2, e.p3, e.p4, k, &p);
}

void TForm1::Proc1b_AddSolidA(const TDXFEntTraceField& e, int k)
{
    Proc1b_Fill(e.at, static_cast<int>(TFillKind::Solid), e.p1, e.p2, e.p3, e.p4, k, nullptr);
}

void TForm1::Proc1b_AddSolidB(const TDXFEntTraceField& e, int bt, int k, const TPaperPlace& pl)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_Fill(e.at, static_cast<int>(TFillKind::Solid), e.p1, e.p2, e.p3, e.p4, k, &p);
}

// ---- Hatches ----

namespace {

// The boundary box that HatchExplodePre left; NaN when the hatch has no
// boundary (its extents are then not written).
struct THatchExtents {
    double x1, y1, x2, y2;
};

THatchExtents Extents(TDXFmodel& m, const TDXFEntHatchField& e, double phatch, bool nesting)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    m.wBrdx1 = m.wBrdy1 = m.wBrdx2 = m.wBrdy2 = nan;
    m.HatchExplodePre(e, phatch, nesting);
    return {m.wBrdx1, m.wBrdy1, m.wBrdx2, m.wBrdy2};
}

}  // namespace

TPaperBox TForm1::Proc1b_HatchBox(const TDXFEntHatchField& e)
{
    TWorkArraysScope scope(*DXFmodel);
    // The box needs no nesting of the boundaries.
    const THatchExtents b = Extents(*DXFmodel, e, phatch, false);
    if (!Finite({b.x1, b.y1, b.x2, b.y2})) return {};
    // The box test carries the corners at the hatch's height, its pieces
    // lie at 0.
    return {b.x1, b.y1, std::min(0.0, e.pt.z), b.x2, b.y2, std::max(0.0, e.pt.z)};
}

void TForm1::Proc1b_Hatch(const TDXFEntHatchField& e, int k, const TPaperPlace* pl)
{
    Proc1b_Attr(e.at, k, pl ? pl->bt : -1);
    TWdpolyZeroScope widths(wdpoly);
    TWorkArraysScope scope(*DXFmodel);
    TDXFmodel& m = *DXFmodel;
    // The nesting of its boundaries and its fill may spend what the sheet
    // has left, up to one hatch's share; past what the sheet has, the sheet
    // is left out.
    const long long given = std::min(std::max(0LL, paper_.workLeft), HatchWorkShare);
    m.HatchWorkLeft = given;
    const THatchExtents b = Extents(m, e, phatch, true);
    if (k >= 0) {
        // The hatch goes on only where its box (through the block first)
        // meets the window; touching counts. A box that encloses the window
        // meets it too.
        const TWorkViewPortField& v = wvp[static_cast<std::size_t>(k)];
        double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
        bool finite = true;
        for (const T2DPoint c : {T2DPoint{b.x1, b.y1}, T2DPoint{b.x2, b.y2}, T2DPoint{b.x1, b.y2},
                                 T2DPoint{b.x2, b.y1}}) {
            const T2DPoint p = Project(v, pl ? pl->Map(c.x, c.y, e.pt.z) : c);
            finite = finite && Finite({p.x, p.y});
            x1 = std::min(x1, p.x);
            y1 = std::min(y1, p.y);
            x2 = std::max(x2, p.x);
            y2 = std::max(y2, p.y);
        }
        if (!finite || x1 > v.vx2 || x2 < v.vx1 || y1 > v.vy2 || y2 < v.vy1) {
            PaperWork(given - m.HatchWorkLeft);
            return;
        }
    }
    m.HatchExplode(e, phatch, HatchMaxN);
    m.HatchExplodePost();
    NoteUnclosedHatch(e);
    NoteLimitHatch(e);
    const long long fill = given - m.HatchWorkLeft;
    if (!PaperWork(fill + static_cast<long long>(m.wTxSld.size() + m.wTxLine.size()))) return;
    // Cut at its own share while the sheet had work to spare.
    NoteCutHatch(e);
    for (const TDXFSolidField& s : m.wTxSld) {
        const TDXFEntTraceField r = pieces::HatchSolidRecord(e.at, s);
        Proc1b_PieceSolid(r, kHatchFlags, k, pl, s.tp, true);
    }
    for (const TDXFMTextLineField& l : m.wTxLine) {
        const TDXFEntLineField r = pieces::HatchLineRecord(e.at, l);
        Proc1b_PieceLine(r, kHatchFlags, k, pl, 0);
    }
}

void TForm1::Proc1b_AddHatchA(const TDXFEntHatchField& e, int k) { Proc1b_Hatch(e, k, nullptr); }

void TForm1::Proc1b_AddHatchB(const TDXFEntHatchField& e, int bt, int k, const TPaperPlace& pl)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_Hatch(e, k, &p);
}
