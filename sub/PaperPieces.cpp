// The pieces that polylines, multilines and hatches explode into, on a
// paper sheet and through its viewports: segments and arcs (as lines and
// arcs, or as solids and pen widths under the polyline width modes) and
// solids, which a viewport cuts into the triangles of their visible part.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "common/Clip.h"
#include "common/Numeric.h"
#include "common/PolygonClip.h"
#include "sub/FillOutline.h"
#include "sub/Form1.h"
#include "sub/PenWidth.h"
#include "sub/PointMath.h"

using namespace LoadUnit;

namespace {

using pointmath::Finite;
using pointmath::Xy;
using pointmath::Project;

constexpr double kPi = std::numbers::pi;
constexpr double kToDeg = 180.0 / kPi;
constexpr double kToRad = kPi / 180.0;
// Chords of an arc piece that cannot stay an arc under a block's placement.
constexpr int kChords = 72;
// The widest pen a piece's own width gives, in drawing units.
constexpr double kMaxPieceWidth = kMaxPenWidth / 100.0;

// Hundredths of a unit for a width of w units, at most kMaxPieceWidth, a
// tie going to the even number; 0 (no width) for what is not a finite
// number.
int TableWidth(double w)
{
    if (!std::isfinite(w) || w <= 0) return 0;
    return static_cast<int>(std::nearbyint(std::min(w, kMaxPieceWidth) * 100));
}

// The pen width that the width modes 1 and 2 give a piece of width code
// wcode (1e-4 units): on the sheet as it stands, through a block as the
// block's placement stretches a width across the piece, through a viewport
// at its scale. 0 leaves the width of the entity's own line weight.
int PieceWidth(int wdpoly, int wcode, const TPaperPlace* pl, const TWorkViewPortField* v)
{
    if (wdpoly != 1 && wdpoly != 2) return 0;
    if (!pl && !v) return wcode > 0 ? std::min(wcode / 100, kMaxPenWidth) : 0;
    double w = wcode / 10000.0;
    if (pl) {
        const T2DPoint d = pl->MapVector(0, w);
        w = std::hypot(d.x, d.y);
    }
    if (v) w *= v->sc;
    return TableWidth(w);
}

// Empties the polygon clipping's lists whatever way a piece is left.
struct TClipListsScope {
    TClipListsScope() { ClipPolyInit(); }
    ~TClipListsScope() { ClipPolyInit(); }
    TClipListsScope(const TClipListsScope&) = delete;
    TClipListsScope& operator=(const TClipListsScope&) = delete;
};

}  // namespace

// ---- Segments ----

void TForm1::Proc1b_PieceLine(const TDXFEntLineField& e, int atzf, int k, const TPaperPlace* pl, int wcode)
{
    const TWorkViewPortField* v = k >= 0 ? &wvp[static_cast<std::size_t>(k)] : nullptr;
    T2DPoint p1 = pl ? pl->Map(e.p1) : Xy(e.p1);
    T2DPoint p2 = pl ? pl->Map(e.p2) : Xy(e.p2);
    if (v) {
        p1 = Project(*v, p1);
        p2 = Project(*v, p2);
        if (ClipLine(p1.x, p1.y, p2.x, p2.y, v->vx1, v->vy1, v->vx2, v->vy2) >= 2) return;
    }
    if (!Finite({p1.x, p1.y, p2.x, p2.y})) return NotePieceNotFinite();
    TPaperAttr a = Proc1b_Attr(e.at, k, pl ? pl->bt : -1);
    if (const int w = PieceWidth(wdpoly, wcode, pl, v); w > 0) a.wd = w;
    if (wdpoly >= 2) {
        JWW1->AddEntSolid(0, a.lg, a.ly, a.co, 1, a.wd, atzf, 0, p1.x, p1.y, p2.x, p2.y);
    } else {
        JWW1->AddEntLine(0, a.lg, a.ly, a.co, a.tp, a.wd, atzf, p1.x, p1.y, p2.x, p2.y);
    }
}

void TForm1::Proc1b_AddLineA1(const TDXFEntLineField& e, int atzf, int k, int wcode)
{
    Proc1b_PieceLine(e, atzf, k, nullptr, wcode);
}

void TForm1::Proc1b_AddLineB1(const TDXFEntLineField& e, int atzf, int bt, int k, const TPaperPlace& pl, int wcode)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_PieceLine(e, atzf, k, &p, wcode);
}

// ---- Arcs ----

void TForm1::Proc1b_PieceArc(const TDXFEntArcField& e, int atzf, int k, const TPaperPlace* pl, int wcode)
{
    const TWorkViewPortField* v = k >= 0 ? &wvp[static_cast<std::size_t>(k)] : nullptr;
    const int bt = pl ? pl->bt : -1;
    // Start and signed sweep in degrees.
    double s = e.sa;
    double d = e.ea;
    T2DPoint c = Xy(e.pt);
    double r = e.ra;
    bool chords = false;
    if (pl) {
        const T2DPoint v1 = pl->MapVector(r, 0);
        const T2DPoint v2 = pl->MapVector(0, r);
        const double d1 = std::hypot(v1.x, v1.y);
        const double d2 = std::hypot(v2.x, v2.y);
        // Equal and perpendicular images keep the arc an arc; a mirroring
        // placement runs it the other way round.
        if (std::fabs(d1 - d2) <= 1e-12 && std::fabs(v1.x * v2.x + v1.y * v2.y) <= 1e-12 * d1 * d2) {
            const double thetaX = GetAngle(v1.x, v1.y) * kToDeg;
            c = pl->Map(e.pt);
            r = d1;
            if (pl->Mirrors()) {
                s = NormalizeDeg(thetaX - s);
                d = -d;
            } else {
                s = NormalizeDeg(thetaX + s);
            }
        } else {
            chords = true;
        }
    }
    if (!Finite({c.x, c.y, r, s, d})) return NotePieceNotFinite();
    const int w = PieceWidth(wdpoly, wcode, pl, v);
    bool looked = false;
    TPaperAttr a;
    // The attributes are taken for what is added only.
    auto attr = [&]() -> const TPaperAttr& {
        if (!looked) {
            a = Proc1b_Attr(e.at, k, bt);
            if (w > 0) a.wd = w;
            looked = true;
        }
        return a;
    };
    auto segment = [&](double x1, double y1, double x2, double y2) {
        if (!Finite({x1, y1, x2, y2})) return NotePieceNotFinite();
        const TPaperAttr& t = attr();
        if (wdpoly > 1) {
            JWW1->AddEntSolid(0, t.lg, t.ly, t.co, 1, t.wd, atzf, 0, x1, y1, x2, y2);
        } else {
            JWW1->AddEntLine(0, t.lg, t.ly, t.co, t.tp, t.wd, atzf, x1, y1, x2, y2);
        }
    };
    auto arc = [&](double x, double y, double rr, double start, double sweep, int fl) {
        if (!Finite({x, y, rr, start, sweep})) return NotePieceNotFinite();
        const TPaperAttr& t = attr();
        if (wdpoly > 1) {
            JWW1->AddEntSolidA(0, t.lg, t.ly, t.co, t.wd, atzf, 0, x, y, rr, 1, 0, start, sweep);
        } else {
            JWW1->AddEntArc(0, t.lg, t.ly, t.co, t.tp, t.wd, fl, x, y, rr, 1, start, sweep, 0);
        }
    };

    if (!chords) {
        if (!v) {
            arc(c.x, c.y, r, s, d, atzf);
            return;
        }
        const T2DPoint q = Project(*v, c);
        if (ClipArc(asa, ada, q.x, q.y, r * v->sc, s * kToRad, d * kToRad, v->vx1, v->vy1, v->vx2, v->vy2) == 2) {
            return;
        }
        for (std::size_t i = 0; i < asa.size() && i < ada.size(); ++i) {
            const int full = std::fabs(ada[i] - 2 * kPi) <= 1e-12 ? 8 : 0;
            arc(q.x, q.y, r * v->sc, asa[i] * kToDeg, ada[i] * kToDeg, atzf + full);
        }
        return;
    }
    // The exact image of the arc, as chords.
    if (!v) {
        T2DPoint prev = pl->Map(e.pt.x + r * std::cos(s * kToRad), e.pt.y + r * std::sin(s * kToRad), e.pt.z);
        for (int i = 1; i <= kChords; ++i) {
            const double ang = (s + i * d / kChords) * kToRad;
            const T2DPoint p = pl->Map(e.pt.x + r * std::cos(ang), e.pt.y + r * std::sin(ang), e.pt.z);
            segment(prev.x, prev.y, p.x, p.y);
            prev = p;
        }
        return;
    }
    TClipListsScope lists;
    Proc1b_AddArcSub(k, e.pt.x, e.pt.y, r, 1, s * kToRad, d * kToRad, 0, *pl);
    for (const TZukeiLineArc& z : ClipResult) {
        if (!z.typ) segment(z.p1, z.p2, z.p3, z.p4);
    }
}

void TForm1::Proc1b_AddArcA1(const TDXFEntArcField& e, int atzf, int k, int wcode)
{
    Proc1b_PieceArc(e, atzf, k, nullptr, wcode);
}

void TForm1::Proc1b_AddArcB1(const TDXFEntArcField& e, int atzf, int bt, int k, const TPaperPlace& pl, int wcode)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_PieceArc(e, atzf, k, &p, wcode);
}

// ---- Solids ----

void TForm1::Proc1b_PieceSolid(const TDXFEntTraceField& e, int atzf, int k, const TPaperPlace* pl, int kind,
                               bool span)
{
    const TWorkViewPortField* v = k >= 0 ? &wvp[static_cast<std::size_t>(k)] : nullptr;
    // A negative colour carries the solid's own colour, complemented.
    TDXFEntAttributeField at = e.at;
    const bool own = at.col < 0;
    const int fc = own ? ~at.col : 0;
    if (own) at.col = 256;
    T2DPoint p1 = pl ? pl->Map(e.p1) : Xy(e.p1);
    T2DPoint p2 = pl ? pl->Map(e.p2) : Xy(e.p2);
    T2DPoint p3 = pl ? pl->Map(e.p3) : Xy(e.p3);
    T2DPoint p4 = pl ? pl->Map(e.p4) : Xy(e.p4);
    // A triangle by its kind or by its last two corners, never by a name.
    const bool triangle = kind == 0 || SamePoint(e.p3.x, e.p3.y, e.p4.x, e.p4.y);
    if (triangle) p4 = p3;
    if (!Finite({p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y})) return NotePieceNotFinite();

    bool looked = false;
    TPaperAttr a;
    auto co = [&]() {
        if (!looked) {
            a = Proc1b_Attr(at, k, pl ? pl->bt : -1);
            if (own) a.co = 10;
            looked = true;
        }
        return a;
    };
    if (!v) {
        const TPaperAttr t = co();
        JWW1->AddEntSolid(0, t.lg, t.ly, t.co, 1, 0, atzf, fc, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
        return;
    }
    if (span) {
        T2DPoint q1 = Project(*v, p1), q2 = Project(*v, p2);
        if (ClipLine(q1.x, q1.y, q2.x, q2.y, v->vx1, v->vy1, v->vx2, v->vy2) >= 2) return;
        const TPaperAttr t = co();
        JWW1->AddEntSolid(0, t.lg, t.ly, t.co, 1, 0, atzf, fc, q1.x, q1.y, q2.x, q2.y);
        return;
    }
    const T2DPoint q1 = Project(*v, p1), q2 = Project(*v, p2), q3 = Project(*v, p3), q4 = Project(*v, p4);
    // Most pieces of a long polyline lie clearly beside a small window:
    // they need no polygon clipping to show nothing.
    if (std::max({q1.x, q2.x, q3.x, q4.x}) < v->vx1 || std::min({q1.x, q2.x, q3.x, q4.x}) > v->vx2 ||
        std::max({q1.y, q2.y, q3.y, q4.y}) < v->vy1 || std::min({q1.y, q2.y, q3.y, q4.y}) > v->vy2) {
        return;
    }
    // An outline p1, p2, p3, p4 whose opposite edges cross is cut at the
    // crossing first: its two halves fill what the clipping of the whole
    // would lose.
    TFillOutline o;
    if (triangle) {
        o.corners = 3;
        o.poly[0] = {q1, q2, q3, q3};
    } else {
        o = FillOutline(TFillKind::Face, q1, q2, q3, q4);
    }
    for (int i = 0; i < o.count; ++i) {
        TClipListsScope lists;
        const auto& poly = o.poly[static_cast<std::size_t>(i)];
        for (int j = 0; j < o.corners; ++j) ClipPolyAddPoint(poly[static_cast<std::size_t>(j)].x, poly[static_cast<std::size_t>(j)].y);
        ClipPolyAddPoint(poly[0].x, poly[0].y);
        if (ClipPolygon(false, v->vx1, v->vy1, v->vx2, v->vy2) >= 2) continue;
        ClipPolyToSolid();
        ClipPolyResult();
        for (const T3pField& t : ClipTri) {
            if (!Finite({t.x1, t.y1, t.x2, t.y2, t.x3, t.y3})) {
                NotePieceNotFinite();
                continue;
            }
            const TPaperAttr c = co();
            JWW1->AddEntSolid(0, c.lg, c.ly, c.co, 1, 0, atzf, fc, t.x1, t.y1, t.x2, t.y2, t.x3, t.y3);
        }
    }
}

void TForm1::Proc1b_AddSolidA1(const TDXFEntTraceField& e, int atzf, int k, int kind)
{
    Proc1b_PieceSolid(e, atzf, k, nullptr, kind, false);
}

void TForm1::Proc1b_AddSolidB1(const TDXFEntTraceField& e, int atzf, int bt, int k, const TPaperPlace& pl, int kind)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_PieceSolid(e, atzf, k, &p, kind, false);
}

void TForm1::Proc1b_AddSolidA2(const TDXFEntTraceField& e, int atzf, int k)
{
    Proc1b_PieceSolid(e, atzf, k, nullptr, 0, true);
}

void TForm1::Proc1b_AddSolidB2(const TDXFEntTraceField& e, int atzf, int bt, int k, const TPaperPlace& pl)
{
    TPaperPlace p = pl;
    p.bt = bt;
    Proc1b_PieceSolid(e, atzf, k, &p, 0, true);
}
