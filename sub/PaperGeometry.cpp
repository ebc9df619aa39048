// Lines, points, circles, arcs, ellipses and construction lines on a paper
// sheet and through its viewports: given directly (A) or inside a block
// reached through a block-tree node (B). What a viewport shows is projected
// by its scale and cut at its window; a curve that cannot stay a true arc
// under a block's placement becomes 72 chords of its exact image.

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "common/Clip.h"
#include "common/Numeric.h"
#include "common/PolygonClip.h"
#include "sub/Form1.h"
#include "sub/PointMath.h"

using namespace LoadUnit;

namespace {

using pointmath::Finite;
using pointmath::Xy;
using pointmath::Project;

constexpr double kPi = std::numbers::pi;
constexpr double kToDeg = 180.0 / kPi;
constexpr double kToRad = kPi / 180.0;
// How far construction lines and rays reach from their base point.
constexpr double kFarAway = 1e12;
// Chords of a curve that cannot stay an arc.
constexpr int kChords = 72;

// The sweep of an arc from sa to ea (degrees): a whole turn when they meet.
double ArcSweep(double sa, double ea)
{
    double d = ea - sa;
    if (std::fabs(d) <= 1e-12) d = 360;
    if (d < 0) d += 360;
    return d;
}

void AddLine(TJwwData& doc, const TPaperAttr& a, double x1, double y1, double x2, double y2)
{
    if (!Finite({x1, y1, x2, y2})) return;
    doc.AddEntLine(0, a.lg, a.ly, a.co, a.tp, a.wd, 0, x1, y1, x2, y2);
}

void AddArc(TJwwData& doc, const TPaperAttr& a, int fl, double x, double y, double r, double he, double s, double d,
            double t)
{
    if (!Finite({x, y, r, he, s, d, t})) return;
    doc.AddEntArc(0, a.lg, a.ly, a.co, a.tp, a.wd, fl, x, y, r, he, s, d, t);
}

}  // namespace

namespace {

// The visible pieces of a circle (circle true) or of the arc from start
// over sweep (radians) of centre (cx, cy) and radius r on the sheet, cut at
// the window of v, each added as an arc; a piece of a whole turn is a circle.
void AddClippedArcs(TJwwData& doc, std::vector<double>& asa, std::vector<double>& ada, const TPaperAttr& a,
                    const TWorkViewPortField& v, bool circle, double cx, double cy, double r, double start,
                    double sweep)
{
    const int res = circle ? ClipCircle(asa, ada, cx, cy, r, v.vx1, v.vy1, v.vx2, v.vy2)
                           : ClipArc(asa, ada, cx, cy, r, start, sweep, v.vx1, v.vy1, v.vx2, v.vy2);
    if (res == 2) return;
    for (std::size_t i = 0; i < asa.size() && i < ada.size(); ++i) {
        const int fl = std::fabs(ada[i] - 2 * kPi) <= 1e-12 ? 8 : 0;
        AddArc(doc, a, fl, cx, cy, r, 1, asa[i] * kToDeg, ada[i] * kToDeg, 0);
    }
}

// The line pieces that a trace left in ClipResult.
void AddClipResultLines(TJwwData& doc, const TPaperAttr& a)
{
    for (const TZukeiLineArc& z : ClipResult) {
        if (!z.typ) AddLine(doc, a, z.p1, z.p2, z.p3, z.p4);
    }
}

}  // namespace

// ---- Lines ----

namespace {

struct TLineCtx {
    TJwwData& doc;
    bool cb7;
    double mlength;
};

void PaperLine(const TLineCtx& c, const TPaperAttr& a, const TWorkViewPortField* v, T2DPoint p1, T2DPoint p2)
{
    if (v) {
        p1 = Project(*v, p1.x, p1.y);
        p2 = Project(*v, p2.x, p2.y);
    }
    // Tiny lines are measured as they would be drawn, before the cut.
    if (c.cb7 && GetDistance(p1.x, p1.y, p2.x, p2.y) < c.mlength - 1e-12) return;
    if (v && ClipLine(p1.x, p1.y, p2.x, p2.y, v->vx1, v->vy1, v->vx2, v->vy2) >= 2) return;
    AddLine(c.doc, a, p1.x, p1.y, p2.x, p2.y);
}

}  // namespace

void TForm1::Proc1b_AddLineA(const TDXFEntLineField& e, int k)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, -1);
    PaperLine({*JWW1, cb7, mlength}, a, k >= 0 ? &wvp[static_cast<std::size_t>(k)] : nullptr, Xy(e.p1), Xy(e.p2));
}

void TForm1::Proc1b_AddLineB(const TDXFEntLineField& e, int bt, int k, const TPaperPlace& pl)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, bt);
    PaperLine({*JWW1, cb7, mlength}, a, k >= 0 ? &wvp[static_cast<std::size_t>(k)] : nullptr, pl.Map(e.p1),
              pl.Map(e.p2));
}

// ---- Points ----

namespace {

void PaperPoint(TJwwData& doc, const TPaperAttr& a, const TWorkViewPortField* v, T2DPoint p)
{
    if (v) {
        p = Project(*v, p.x, p.y);
        if (ClipTenCheck(p.x, p.y, v->vx1, v->vy1, v->vx2, v->vy2) != 0) return;
    }
    if (!Finite({p.x, p.y})) return;
    doc.AddEntTen(0, a.lg, a.ly, a.co, 0, a.wd, 0, p.x, p.y, 0, 1);
}

}  // namespace

void TForm1::Proc1b_AddPointA(const TDXFEntPointField& e, int k)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, -1);
    PaperPoint(*JWW1, a, k >= 0 ? &wvp[static_cast<std::size_t>(k)] : nullptr, Xy(e.pt));
}

void TForm1::Proc1b_AddPointB(const TDXFEntPointField& e, int bt, int k, const TPaperPlace& pl)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, bt);
    PaperPoint(*JWW1, a, k >= 0 ? &wvp[static_cast<std::size_t>(k)] : nullptr, pl.Map(e.pt));
}

// ---- Circles and arcs given directly ----

void TForm1::Proc1b_AddCircleA(const TDXFEntCircleField& e, int k)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, -1);
    if (k < 0) {
        AddArc(*JWW1, a, 8, e.pt.x, e.pt.y, e.ra, 1, 0, 360, 0);
        return;
    }
    const TWorkViewPortField& v = wvp[static_cast<std::size_t>(k)];
    const T2DPoint c = Project(v, e.pt.x, e.pt.y);
    AddClippedArcs(*JWW1, asa, ada, a, v, true, c.x, c.y, e.ra * v.sc, 0, 0);
}

void TForm1::Proc1b_AddArcA(const TDXFEntArcField& e, int k)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, -1);
    const double d = ArcSweep(e.sa, e.ea);
    if (k < 0) {
        AddArc(*JWW1, a, 0, e.pt.x, e.pt.y, e.ra, 1, e.sa, d, 0);
        return;
    }
    const TWorkViewPortField& v = wvp[static_cast<std::size_t>(k)];
    const T2DPoint c = Project(v, e.pt.x, e.pt.y);
    AddClippedArcs(*JWW1, asa, ada, a, v, false, c.x, c.y, e.ra * v.sc, e.sa * kToRad, d * kToRad);
}

// ---- Circles and arcs inside blocks ----

namespace {

// How a block placement carries a circle of radius r: the images of its two
// radii along x and y.
struct TRadii {
    T2DPoint v1, v2;
    double d1 = 0, d2 = 0;
    // Equal and perpendicular images: the circle stays a circle. An uneven
    // scale composed with a turn can give equal lengths at a slant, which
    // is an ellipse.
    bool Similar() const
    {
        return std::fabs(d1 - d2) <= 1e-12 && std::fabs(v1.x * v2.x + v1.y * v2.y) <= 1e-12 * d1 * d2;
    }
};

TRadii RadiiOf(const TPaperPlace& pl, double r)
{
    TRadii t;
    t.v1 = pl.MapVector(r, 0);
    t.v2 = pl.MapVector(0, r);
    t.d1 = std::hypot(t.v1.x, t.v1.y);
    t.d2 = std::hypot(t.v2.x, t.v2.y);
    return t;
}

}  // namespace

namespace {

// Shared by the circle and arc handlers of blocks: circle, or the arc from
// sa over d (degrees), of centre pt and radius r in the block.
struct TBlockArc {
    T3DPoint pt;
    double r = 0;
    bool circle = false;
    double sa = 0;
    double d = 360;
};

}  // namespace

static void PaperBlockArc(TForm1& f, TJwwData& doc, const TPaperAttr& a, int k, const TPaperPlace& pl,
                          const TBlockArc& c)
{
    const TRadii t = RadiiOf(pl, c.r);
    if (t.Similar()) {
        const T2DPoint p0 = pl.Map(c.pt);
        const double thetaX = GetAngle(t.v1.x, t.v1.y) * kToDeg;
        // A mirroring placement turns the arc's sense: its image runs from
        // the image of its end.
        const double s = c.circle ? 0 : NormalizeDeg(pl.Mirrors() ? thetaX - c.sa - c.d : thetaX + c.sa);
        if (k < 0) {
            if (c.circle) {
                AddArc(doc, a, 8, p0.x, p0.y, t.d1, 1, 0, 360, 0);
            } else {
                AddArc(doc, a, 0, p0.x, p0.y, t.d1, 1, s, c.d, 0);
            }
            return;
        }
        const TWorkViewPortField& v = f.wvp[static_cast<std::size_t>(k)];
        const T2DPoint q = Project(v, p0.x, p0.y);
        AddClippedArcs(doc, f.asa, f.ada, a, v, c.circle, q.x, q.y, t.d1 * v.sc, s * kToRad, c.d * kToRad);
        return;
    }
    const double start = c.circle ? 0 : c.sa * kToRad;
    const double sweep = c.circle ? 2 * kPi : c.d * kToRad;
    if (k < 0) {
        T2DPoint prev = pl.Map(c.pt.x + c.r * std::cos(start), c.pt.y + c.r * std::sin(start), c.pt.z);
        for (int i = 1; i <= kChords; ++i) {
            const double ang = start + i * sweep / kChords;
            const T2DPoint p = pl.Map(c.pt.x + c.r * std::cos(ang), c.pt.y + c.r * std::sin(ang), c.pt.z);
            AddLine(doc, a, prev.x, prev.y, p.x, p.y);
            prev = p;
        }
        return;
    }
    ClipPolyInit();
    f.Proc1b_AddArcSub(k, c.pt.x, c.pt.y, c.r, 1, start, sweep, 0, pl);
    AddClipResultLines(doc, a);
    ClipPolyInit();
}

void TForm1::Proc1b_AddCircleB(const TDXFEntCircleField& e, int bt, int k, const TPaperPlace& pl)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, bt);
    TBlockArc c;
    c.pt = e.pt;
    c.r = e.ra;
    c.circle = true;
    PaperBlockArc(*this, *JWW1, a, k, pl, c);
}

void TForm1::Proc1b_AddArcB(const TDXFEntArcField& e, int bt, int k, const TPaperPlace& pl)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, bt);
    TBlockArc c;
    c.pt = e.pt;
    c.r = e.ra;
    c.sa = e.sa;
    c.d = ArcSweep(e.sa, e.ea);
    PaperBlockArc(*this, *JWW1, a, k, pl, c);
}

void TForm1::Proc1b_AddArcSub(int k, double x, double y, double r, double he, double sa, double da, double ka,
                              const TPaperPlace& pl)
{
    const TWorkViewPortField& v = wvp[static_cast<std::size_t>(k)];
    // The tilt is the major axis's direction, whatever the flatness.
    const bool tilt = std::fabs(ka) > 1e-12;
    const double ck = std::cos(ka);
    const double sk = std::sin(ka);
    for (int i = 0; i <= kChords; ++i) {
        const double ang = sa + i * da / kChords;
        double px = r * std::cos(ang);
        double py = r * he * std::sin(ang);
        if (tilt) {
            const double tx = px * ck - py * sk;
            py = px * sk + py * ck;
            px = tx;
        }
        double bx = 0, by = 0;
        Proc1_GetBlkPnt(x + px - pl.ipx, y + py - pl.ipy, 0, pl.bx, pl.by, pl.bz, pl.b1, pl.b2, pl.b3, pl.b4, pl.b5,
                        pl.b6, pl.b7, pl.b8, pl.b9, bx, by);
        const T2DPoint p = Project(v, bx, by);
        ClipPolyAddPoint(p.x, p.y);
    }
    ClipPolyline(v.vx1, v.vy1, v.vx2, v.vy2);
}

// ---- Ellipses ----

namespace {

struct TEllipse {
    double start = 0;   // degrees
    double sweep = 360; // degrees
    int fl = 0;
    double tilt = 0;    // radians
    double R = 0;
};

TEllipse EllipseOf(const TDXFEntEllipseField& e)
{
    TEllipse r;
    r.start = e.sa * kToDeg;
    double d = e.ea * kToDeg - r.start;
    if (std::fabs(d - 360) <= 1e-12 || std::fabs(d) <= 1e-12) {
        d = 360;
        r.fl = 8;
    } else if (d < 0) {
        d += 360;
    }
    r.sweep = d;
    r.tilt = GetAngle(e.pa.x, e.pa.y);
    r.R = std::sqrt(e.pa.x * e.pa.x + e.pa.y * e.pa.y + e.pa.z * e.pa.z);
    return r;
}

// The point at parameter ang of the ellipse, in its own coordinates.
T2DPoint EllipsePoint(const TDXFEntEllipseField& e, const TEllipse& l, double ang)
{
    double x = 0, y = 0;
    RotatePoint(e.pt.x + l.R * std::cos(ang), e.pt.y + l.R * e.he * std::sin(ang), e.pt.x, e.pt.y, l.tilt, x, y);
    return {x, y};
}

}  // namespace

void TForm1::Proc1b_AddEllipsA(const TDXFEntEllipseField& e, int k)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, -1);
    const TEllipse l = EllipseOf(e);
    if (k < 0) {
        AddArc(*JWW1, a, l.fl, e.pt.x, e.pt.y, l.R, e.he, l.start, l.sweep, l.tilt * kToDeg);
        return;
    }
    const TWorkViewPortField& v = wvp[static_cast<std::size_t>(k)];
    const double step = l.sweep * kToRad / kChords;
    // The curve points projected, the turn's sine and cosine taken once.
    const double ct = std::cos(l.tilt);
    const double st = std::sin(l.tilt);
    std::array<T2DPoint, kChords + 1> p;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (int i = 0; i <= kChords; ++i) {
        const double ang = i == 0 ? e.sa : e.sa + i * step;
        const double dx = e.pt.x + l.R * std::cos(ang) - e.pt.x;
        const double dy = e.pt.y + l.R * e.he * std::sin(ang) - e.pt.y;
        const T2DPoint q = Project(v, e.pt.x + dx * ct - dy * st, e.pt.y + dx * st + dy * ct);
        p[static_cast<std::size_t>(i)] = q;
        x1 = i == 0 ? q.x : std::min(x1, q.x);
        y1 = i == 0 ? q.y : std::min(y1, q.y);
        x2 = i == 0 ? q.x : std::max(x2, q.x);
        y2 = i == 0 ? q.y : std::max(y2, q.y);
    }
    // Every point strictly inside the window: no chord needs cutting.
    const bool inside = Finite({x1, y1, x2, y2}) && ClipCode(x1, y1, v.vx1, v.vy1, v.vx2, v.vy2) == 0 &&
                        ClipCode(x2, y2, v.vx1, v.vy1, v.vx2, v.vy2) == 0;
    for (std::size_t i = 1; i <= kChords; ++i) {
        T2DPoint s = p[i - 1], t = p[i];
        if (inside || ClipLine(s.x, s.y, t.x, t.y, v.vx1, v.vy1, v.vx2, v.vy2) < 2) {
            AddLine(*JWW1, a, s.x, s.y, t.x, t.y);
        }
    }
}

void TForm1::Proc1b_AddEllipsB(const TDXFEntEllipseField& e, int bt, int k, const TPaperPlace& pl)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, bt);
    const TEllipse l = EllipseOf(e);
    if (k < 0) {
        const double step = l.sweep * kToRad / kChords;
        T2DPoint q = EllipsePoint(e, l, e.sa);
        T2DPoint prev = pl.Map(q.x, q.y, e.pt.z);
        for (int i = 1; i <= kChords; ++i) {
            q = EllipsePoint(e, l, e.sa + i * step);
            const T2DPoint p = pl.Map(q.x, q.y, e.pt.z);
            AddLine(*JWW1, a, prev.x, prev.y, p.x, p.y);
            prev = p;
        }
        return;
    }
    ClipPolyInit();
    Proc1b_AddArcSub(k, e.pt.x, e.pt.y, l.R, e.he, e.sa, l.sweep * kToRad, l.tilt, pl);
    AddClipResultLines(*JWW1, a);
    ClipPolyInit();
}

// ---- Construction lines ----

void TForm1::Proc1b_AddXLineA(const TDXFEntXLineField& e, int k)
{
    TDXFEntLineField l;
    l.at = e.at;
    l.p1 = e.pt;
    l.p2 = {e.pt.x - kFarAway * e.pd.x, e.pt.y - kFarAway * e.pd.y, e.pt.z};
    if (!PaperWork()) return;
    Proc1b_AddLineA(l, k);
    l.p2 = {e.pt.x + kFarAway * e.pd.x, e.pt.y + kFarAway * e.pd.y, e.pt.z};
    if (!PaperWork()) return;
    Proc1b_AddLineA(l, k);
}

void TForm1::Proc1b_AddXLineB(const TDXFEntXLineField& e, int bt, int k, const TPaperPlace& pl)
{
    TDXFEntLineField l;
    l.at = e.at;
    l.p1 = e.pt;
    l.p2 = {e.pt.x - kFarAway * e.pd.x, e.pt.y - kFarAway * e.pd.y, e.pt.z};
    if (!PaperWork()) return;
    Proc1b_AddLineB(l, bt, k, pl);
    l.p2 = {e.pt.x + kFarAway * e.pd.x, e.pt.y + kFarAway * e.pd.y, e.pt.z};
    if (!PaperWork()) return;
    Proc1b_AddLineB(l, bt, k, pl);
}

void TForm1::Proc1b_AddRayA(const TDXFEntXLineField& e, int k)
{
    TDXFEntLineField l;
    l.at = e.at;
    l.p1 = e.pt;
    l.p2 = {e.pt.x + kFarAway * e.pd.x, e.pt.y + kFarAway * e.pd.y, e.pt.z};
    if (!PaperWork()) return;
    Proc1b_AddLineA(l, k);
}

void TForm1::Proc1b_AddRayB(const TDXFEntXLineField& e, int bt, int k, const TPaperPlace& pl)
{
    TDXFEntLineField l;
    l.at = e.at;
    l.p1 = e.pt;
    l.p2 = {e.pt.x + kFarAway * e.pd.x, e.pt.y + kFarAway * e.pd.y, e.pt.z};
    if (!PaperWork()) return;
    Proc1b_AddLineB(l, bt, k, pl);
}
