// Object to world coordinates, once per store after reading. (0,0,-1), the
// direction of AutoCAD's mirror, is exact: x and z change sign, arcs run
// from their mirrored ends, texts keep their boxes and stay readable. A
// tilted plane projects its points exactly; its arcs become ellipses (or,
// seen edge-on, chords), and what a record cannot hold otherwise is said
// where it is approximated.

#include "dxfread/DxfToWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "common/Numeric.h"
#include "dxfread/ArbitraryAxis.h"
#include "dxfread/ConicArc.h"
#include "dxfread/DxfEntityRead.h"

namespace LoadUnit {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kToDeg = 180.0 / kPi;
constexpr double kToRad = kPi / 180.0;
constexpr T3DPoint kPlan{0, 0, 1};

T3DPoint Flip(const T3DPoint& p) { return {-p.x, p.y, -p.z}; }

T2DPoint Xy(const T3DPoint& p) { return {p.x, p.y}; }

double Cross(const T2DPoint& a, const T2DPoint& b) { return a.x * b.y - a.y * b.x; }

// The axes of an entity that needs rewriting; false for the plan.
bool AxesOf(const TDXFEntAttributeField& at, TOcsAxes& a)
{
    if (IsPlanDirection(at.pdir)) return false;
    a = ArbitraryAxes(at.pdir);
    return a.kind != TOcsKind::Plan;
}

// The sweep of an arc from sa to ea (degrees), as the arc handlers take it.
double ArcSweepDeg(double sa, double ea)
{
    double d = ea - sa;
    if (std::fabs(d) <= 1e-12) d = 360;
    if (d < 0) d += 360;
    return d;
}

// ---- Texts ----

// TEXT, ATTDEF and ATTRIB: the points, the rotation and, where the world
// frame is mirrored, the justification, so that the text keeps its box and
// reads left to right.
template <typename T>
void TextToWorld(T& t, const TOcsAxes& a)
{
    bool mirrored = true;
    if (a.kind == TOcsKind::Mirror) {
        t.p1 = Flip(t.p1);
        t.p2 = Flip(t.p2);
        // World x is 180 - ma; a mirrored frame turns half a turn on.
        t.ma = -t.ma;
    } else {
        const double r = t.ma * kToRad;
        const T2DPoint x = a.PlanOf(std::cos(r), std::sin(r));
        const T2DPoint y = a.PlanOf(-std::sin(r), std::cos(r));
        mirrored = Cross(x, y) < 0;
        t.p1 = a.ToWorld(t.p1);
        t.p2 = a.ToWorld(t.p2);
        double deg = GetAngle(x.x, x.y) * kToDeg;
        if (mirrored) deg += 180;
        t.ma = NormalizeDeg(deg);
    }
    if (!mirrored) return;
    if (t.f2 == 3 || t.f2 == 5) {
        std::swap(t.p1, t.p2);
    } else if (t.f2 == 0 || t.f2 == 2) {
        // On the baseline a left text stands at p1 and a right one at p2;
        // above it both stand at p2.
        if (t.f3 == 0) {
            if (t.f2 == 0) {
                t.p2 = t.p1;
            } else {
                t.p1 = t.p2;
            }
        }
        t.f2 = 2 - t.f2;
    }
}

// ---- Polylines ----

// The arc points strictly between the ends of a bulge segment, in object
// coordinates: one per 5 degrees of its sweep.
template <typename Add>
void BulgePoints(double x0, double y0, double x1, double y1, double bulge, std::size_t& budget, Add add)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double l = std::hypot(dx, dy);
    if (!(l > 0) || !std::isfinite(l) || !std::isfinite(bulge) || std::fabs(bulge) <= 1e-12) return;
    const double theta = 4 * std::atan(bulge);
    const int n = static_cast<int>(std::ceil(std::fabs(theta) / (2 * kPi / kConicChords)));
    if (n < 2 || static_cast<std::size_t>(n - 1) > budget) return;
    // Centre on the chord's perpendicular, to the left for a positive bulge.
    const double k = (1 - bulge * bulge) / (4 * bulge);
    const double cx = (x0 + x1) / 2 - dy * k;
    const double cy = (y0 + y1) / 2 + dx * k;
    const double s = std::atan2(y0 - cy, x0 - cx);
    const double r = std::hypot(x0 - cx, y0 - cy);
    if (!std::isfinite(r) || !std::isfinite(s)) return;
    budget -= static_cast<std::size_t>(n - 1);
    for (int i = 1; i < n; ++i) {
        const double t = s + theta * i / n;
        add(cx + r * std::cos(t), cy + r * std::sin(t), static_cast<double>(i) / n);
    }
}

// A tilted polyline's vertices in world coordinates. Arcs of a tilted plane
// are ellipses in the plan view, which a vertex list cannot hold: each bulge
// becomes chords, one per 5 degrees, whose widths run on from the segment's.
// `place` puts a vertex at object point (x, y); `fresh` gives the vertex a
// chord point starts from.
template <typename Vertex, typename Place, typename Fresh>
std::vector<Vertex> TiltedVertices(const std::vector<Vertex>& vp, bool closed, bool keepArcs, std::size_t& budget,
                                   Place place, Fresh fresh)
{
    std::vector<Vertex> out;
    out.reserve(vp.size());
    const std::size_t n = vp.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& v = vp[i];
        Vertex w = v;
        place(w, v.pv.x, v.pv.y);
        w.ta = 0;
        const bool last = i + 1 == n;
        if (keepArcs || (last && !closed)) {
            out.push_back(w);
            continue;
        }
        const Vertex& nx = vp[last ? 0 : i + 1];
        const double ws = v.ws;
        const double we = v.we;
        std::size_t at = out.size();
        out.push_back(w);
        BulgePoints(v.pv.x, v.pv.y, nx.pv.x, nx.pv.y, v.ta, budget, [&](double x, double y, double f) {
            out[at].we = ws + (we - ws) * f;
            Vertex mid = fresh(v);
            place(mid, x, y);
            mid.ta = 0;
            mid.ws = out[at].we;
            mid.we = we;
            out.push_back(mid);
            at = out.size() - 1;
        });
    }
    return out;
}

void LwPolyToWorld(TDXFEntLwPolyLineField& p, const TOcsAxes& a, std::size_t& budget)
{
    if (a.kind == TOcsKind::Mirror) {
        for (TDXFEntLVertexField& v : p.vp) {
            v.pv.x = -v.pv.x;
            v.ta = -v.ta;
        }
        p.pz = -p.pz;
        return;
    }
    // Chords add vertices: the count follows the list, which starts from
    // the vertices that arrived.
    if (p.vc >= 0 && static_cast<std::size_t>(p.vc) < p.vp.size()) p.vp.resize(static_cast<std::size_t>(p.vc));
    const double z = p.pz;
    p.vp = TiltedVertices(
        p.vp, (p.pf & 1) != 0, false, budget,
        [&](TDXFEntLVertexField& v, double x, double y) {
            const T3DPoint q = a.ToWorld(x, y, z);
            v.pv = {q.x, q.y};
        },
        [](const TDXFEntLVertexField&) { return TDXFEntLVertexField{}; });
    p.vc = static_cast<int>(std::min<std::size_t>(p.vp.size(), std::numeric_limits<int>::max()));
    p.pz = 0;
}

void PolylineToWorld(TDXFEntPLineField& p, const TOcsAxes& a, std::size_t& budget)
{
    if ((p.pf & (8 | 16 | 64)) != 0) return;  // 3D polylines and meshes are in world coordinates
    if (a.kind == TOcsKind::Mirror) {
        for (TDXFEntVertexField& v : p.vp) {
            v.pv = Flip(v.pv);
            v.ta = -v.ta;
            v.td = 180 - v.td;
        }
        p.pt = Flip(p.pt);
        return;
    }
    const double z = p.pt.z;
    // A fitted polyline keeps its vertices: its arcs, if any, keep their
    // chords.
    p.vp = TiltedVertices(
        p.vp, (p.pf & 1) != 0, (p.pf & 6) != 0, budget,
        [&](TDXFEntVertexField& v, double x, double y) {
            v.pv = a.ToWorld(x, y, z);
            v.pv.z = 0;
        },
        [](const TDXFEntVertexField& v) { return v; });
    p.pt = {0, 0, 0};
}

// ---- Hatches ----

void HatchMirror(TDXFEntHatchField& h)
{
    for (TDXFEntHatchBoundaryField& b : h.bd) {
        for (auto& l : b.el) {
            l.p1.x = -l.p1.x;
            l.p2.x = -l.p2.x;
        }
        // The image of a counter-clockwise arc runs clockwise from the
        // image of its start, and the other way round; a clockwise edge
        // keeps its angles as seen from below.
        for (auto& c : b.ea) {
            c.pt.x = -c.pt.x;
            const double shift = c.df ? -180 : 180;
            c.sa += shift;
            c.ea += shift;
            c.df = !c.df;
        }
        // An ellipse's image about its mirrored axis is the curve of the
        // negated parameters, which is where an edge of the other sense
        // with the same angles runs.
        for (auto& c : b.ee) {
            c.pt.x = -c.pt.x;
            c.pa.x = -c.pa.x;
            c.df = !c.df;
        }
        for (auto& s : b.es) {
            for (T2DPoint& q : s.cp) q.x = -q.x;
        }
        for (auto& v : b.pv) {
            v.pt.x = -v.pt.x;
            v.ta = -v.ta;
        }
    }
    for (auto& l : h.p) {
        l.an = 180 - l.an;
        l.op.x = -l.op.x;
        l.dp.x = -l.dp.x;
    }
    for (T2DPoint& s : h.sd) s.x = -s.x;
    h.ga = kPi - h.ga;
    h.pt = Flip(h.pt);
}

// An arc edge of a tilted hatch (start and signed sweep in degrees, of the
// curve c + u·cos t + v·sin t) as an ellipse edge of its image that runs
// the same way, from the image of its start.
bool EllipseEdge(const TOcsAxes& a, double z, const T2DPoint& c, const T2DPoint& u, const T2DPoint& v, double sa,
                 double sweep, TDXFEntHatchBoundaryElliArcField& out)
{
    const T3DPoint cw = a.ToWorld(c.x, c.y, z);
    const T2DPoint pu = a.PlanOf(u.x, u.y);
    const T2DPoint pv = a.PlanOf(v.x, v.y);
    TConicArc arc;
    const bool full = std::fabs(sweep) >= 360 - 1e-12;
    const double t0 = sweep >= 0 ? sa : sa + sweep;
    if (!ConicToArc({cw.x, cw.y}, pu, pv, t0 * kToRad, std::fabs(sweep) * kToRad, full, arc)) return false;
    out.pt = arc.c;
    const double tr = arc.tilt * kToRad;
    out.pa = {arc.r * std::cos(tr), arc.r * std::sin(tr)};
    out.he = arc.he;
    // Counter-clockwise in the plan when the edge's sense and the image's
    // sense agree; a clockwise edge starts at the far end of the range,
    // with its angles negated as a clockwise edge keeps them.
    const bool ccw = (sweep >= 0) == (Cross(pu, pv) >= 0);
    out.df = ccw;
    out.sa = ccw ? arc.start : -(arc.start + arc.sweep);
    out.ea = out.sa + arc.sweep;
    return true;
}

void HatchTilted(TDXFEntHatchField& h, const TOcsAxes& a)
{
    const double z = h.pt.z;
    auto P = [&](const T2DPoint& p) {
        const T3DPoint w = a.ToWorld(p.x, p.y, z);
        return T2DPoint{w.x, w.y};
    };
    for (TDXFEntHatchBoundaryField& b : h.bd) {
        if ((b.tp & 2) != 0) {
            // A polyline path with arcs becomes a path of edges: lines and
            // the ellipses of its arcs.
            bool arcs = false;
            for (const auto& v : b.pv) arcs = arcs || std::fabs(v.ta) > 1e-12;
            if (!arcs) {
                for (auto& v : b.pv) v.pt = P(v.pt);
                continue;
            }
            TDXFEntHatchBoundaryField e;
            e.tp = b.tp & ~2;
            const std::size_t n = b.pv.size();
            for (std::size_t k = 0; k < n; ++k) {
                const auto& p = b.pv[k];
                const auto& q = b.pv[(k + 1) % n];
                if (std::fabs(p.ta) <= 1e-12) {
                    e.et.push_back(1);
                    e.el.push_back({P(p.pt), P(q.pt)});
                    continue;
                }
                double cx = 0, cy = 0, r = 0, s = 0, d = 0;
                const double dx = q.pt.x - p.pt.x;
                const double dy = q.pt.y - p.pt.y;
                const double kk = (1 - p.ta * p.ta) / (4 * p.ta);
                cx = (p.pt.x + q.pt.x) / 2 - dy * kk;
                cy = (p.pt.y + q.pt.y) / 2 + dx * kk;
                r = std::hypot(p.pt.x - cx, p.pt.y - cy);
                s = std::atan2(p.pt.y - cy, p.pt.x - cx) * kToDeg;
                d = 4 * std::atan(p.ta) * kToDeg;
                TDXFEntHatchBoundaryElliArcField el;
                if (!std::isfinite(r) || !EllipseEdge(a, z, {cx, cy}, {r, 0}, {0, r}, s, d, el)) {
                    e.et.push_back(1);
                    e.el.push_back({P(p.pt), P(q.pt)});
                    continue;
                }
                e.et.push_back(3);
                e.ee.push_back(el);
            }
            b = std::move(e);
            continue;
        }
        for (auto& l : b.el) {
            l.p1 = P(l.p1);
            l.p2 = P(l.p2);
        }
        for (auto& s : b.es) {
            for (T2DPoint& q : s.cp) q = P(q);
        }
        // Arc and ellipse edges become ellipse edges; the type list follows.
        std::vector<TDXFEntHatchBoundaryElliArcField> ee;
        std::vector<TDXFEntHatchBoundaryLineField> el;
        std::vector<int> et;
        std::size_t nl = 0, na = 0, ne = 0, ns = 0;
        std::vector<TDXFEntHatchBoundarySplineField> es;
        for (const int type : b.et) {
            if (type == 1 && nl < b.el.size()) {
                et.push_back(1);
                el.push_back(b.el[nl++]);
            } else if (type == 2 && na < b.ea.size()) {
                const auto& c = b.ea[na++];
                const double sweep = c.df ? ArcSweepDeg(c.sa, c.ea) : -ArcSweepDeg(c.sa, c.ea);
                const double start = c.df ? c.sa : -c.sa;
                TDXFEntHatchBoundaryElliArcField e;
                if (EllipseEdge(a, z, c.pt, {c.ra, 0}, {0, c.ra}, start, sweep, e)) {
                    et.push_back(3);
                    ee.push_back(e);
                }
            } else if (type == 3 && ne < b.ee.size()) {
                const auto& c = b.ee[ne++];
                const T2DPoint u = c.pa;
                const T2DPoint v{-c.pa.y * c.he, c.pa.x * c.he};
                const double sweep = c.df ? ArcSweepDeg(c.sa, c.ea) : -ArcSweepDeg(c.sa, c.ea);
                const double start = c.df ? c.sa : -c.sa;
                TDXFEntHatchBoundaryElliArcField e;
                if (EllipseEdge(a, z, c.pt, u, v, start, sweep, e)) {
                    et.push_back(3);
                    ee.push_back(e);
                }
            } else if (type == 4 && ns < b.es.size()) {
                et.push_back(4);
                es.push_back(b.es[ns++]);
            }
        }
        b.et = std::move(et);
        b.el = std::move(el);
        b.ea.clear();
        b.ee = std::move(ee);
        b.es = std::move(es);
    }
    for (auto& l : h.p) {
        const double r = l.an * kToRad;
        const T2DPoint dir = a.PlanOf(std::cos(r), std::sin(r));
        const double len = std::hypot(dir.x, dir.y);
        l.an = GetAngle(dir.x, dir.y) * kToDeg;
        const T3DPoint o = a.ToWorld(l.op.x, l.op.y, z);
        l.op = {o.x, o.y};
        l.dp = a.PlanOf(l.dp.x, l.dp.y);
        for (double& d : l.d) d *= len;
    }
    for (T2DPoint& s : h.sd) s = P(s);
    const T2DPoint g = a.PlanOf(std::cos(h.ga), std::sin(h.ga));
    h.ga = GetAngle(g.x, g.y);
    h.pt = {0, 0, 0};
}

// ---- Curves that change kind ----

// The image of a circle, arc or ellipse of a tilted or edge-on plane.
struct TCurve {
    T2DPoint c;
    double z = 0;
    T2DPoint u;
    T2DPoint v;
    double t0 = 0;
    double dt = 2 * kPi;
    bool full = true;
};

TCurve CurveOf(const TDXFEntCircleField& e, const TOcsAxes& a)
{
    TCurve k;
    const T3DPoint c = a.ToWorld(e.pt);
    k.c = Xy(c);
    k.z = c.z;
    k.u = a.PlanOf(e.ra, 0);
    k.v = a.PlanOf(0, e.ra);
    return k;
}

TCurve CurveOf(const TDXFEntArcField& e, const TOcsAxes& a)
{
    TCurve k;
    const T3DPoint c = a.ToWorld(e.pt);
    k.c = Xy(c);
    k.z = c.z;
    k.u = a.PlanOf(e.ra, 0);
    k.v = a.PlanOf(0, e.ra);
    k.t0 = e.sa * kToRad;
    k.dt = ArcSweepDeg(e.sa, e.ea) * kToRad;
    k.full = false;
    return k;
}

// An ellipse's centre and major axis are in world coordinates already; its
// direction gives the minor axis, direction × major × ratio.
TCurve CurveOf(const TDXFEntEllipseField& e, const TOcsAxes& a)
{
    TCurve k;
    k.c = Xy(e.pt);
    k.z = e.pt.z;
    const T3DPoint& n = a.az;
    const T3DPoint m{n.y * e.pa.z - n.z * e.pa.y, n.z * e.pa.x - n.x * e.pa.z, n.x * e.pa.y - n.y * e.pa.x};
    k.u = Xy(e.pa);
    k.v = {m.x * e.he, m.y * e.he};
    double d = (e.ea - e.sa) * kToDeg;
    k.full = std::fabs(d - 360) <= 1e-12 || std::fabs(d) <= 1e-12;
    if (!k.full && d < 0) d += 360;
    k.t0 = e.sa;
    k.dt = k.full ? 2 * kPi : d * kToRad;
    return k;
}

// The ellipse record of a curve's image; false when it has none.
bool EllipseRecord(const TCurve& k, const TDXFEntAttributeField& at, TDXFEntEllipseField& out)
{
    TConicArc arc;
    if (!ConicToArc(k.c, k.u, k.v, k.t0, k.dt, k.full, arc)) return false;
    out.at = at;
    out.at.pdir = kPlan;
    out.pt = {arc.c.x, arc.c.y, k.z};
    const double tr = arc.tilt * kToRad;
    out.pa = {arc.r * std::cos(tr), arc.r * std::sin(tr), 0};
    out.he = arc.he;
    out.sa = arc.full ? 0 : arc.start * kToRad;
    out.ea = arc.full ? 2 * kPi : (arc.start + arc.sweep) * kToRad;
    return true;
}

// Rewires the draw order: every circle, arc or ellipse still in a tilted or
// edge-on plane becomes an ellipse or chords in its place.
void CurvesToWorld(TDXFEntityInfoField& e, std::size_t& budget)
{
    bool any = false;
    for (const TDXFEntTypeField& t : e.eNo) {
        if (t.et < ekCircle || t.et > ekEllipse || t.en < 0) continue;
        const auto k = static_cast<std::size_t>(t.en);
        const TDXFEntAttributeField* at = t.et == ekCircle  ? (k < e.eCirc.size() ? &e.eCirc[k].at : nullptr)
                                          : t.et == ekArc   ? (k < e.eArc.size() ? &e.eArc[k].at : nullptr)
                                                            : (k < e.eElli.size() ? &e.eElli[k].at : nullptr);
        if (at && !IsPlanDirection(at->pdir)) {
            any = true;
            break;
        }
    }
    if (!any) return;
    std::vector<TDXFEntTypeField> order;
    order.reserve(e.eNo.size());
    for (const TDXFEntTypeField& t : e.eNo) {
        const auto k = static_cast<std::size_t>(t.en);
        TCurve c;
        TDXFEntAttributeField at;
        TOcsAxes a;
        bool curve = false;
        if (t.en >= 0 && t.et == ekCircle && k < e.eCirc.size() && AxesOf(e.eCirc[k].at, a)) {
            c = CurveOf(e.eCirc[k], a);
            at = e.eCirc[k].at;
            curve = true;
        } else if (t.en >= 0 && t.et == ekArc && k < e.eArc.size() && AxesOf(e.eArc[k].at, a)) {
            c = CurveOf(e.eArc[k], a);
            at = e.eArc[k].at;
            curve = true;
        } else if (t.en >= 0 && t.et == ekEllipse && k < e.eElli.size() && AxesOf(e.eElli[k].at, a)) {
            c = CurveOf(e.eElli[k], a);
            at = e.eElli[k].at;
            curve = true;
        }
        if (!curve) {
            order.push_back(t);
            continue;
        }
        TDXFEntEllipseField el;
        if (a.kind == TOcsKind::Tilted && EllipseRecord(c, at, el)) {
            if (t.et == ekEllipse) {
                e.eElli[k] = el;
                order.push_back(t);
            } else {
                e.eElli.push_back(el);
                order.push_back({ekEllipse, static_cast<int>(e.eElli.size() - 1)});
            }
            continue;
        }
        // Seen edge-on, or too flat for an arc: its image as chords; over
        // the budget, nothing.
        if (budget < static_cast<std::size_t>(kConicChords)) continue;
        budget -= kConicChords;
        const std::vector<T2DPoint> p = ConicChordPoints(c.c, c.u, c.v, c.t0, c.dt);
        TDXFEntLineField l;
        l.at = at;
        l.at.pdir = kPlan;
        for (std::size_t i = 1; i < p.size(); ++i) {
            l.p1 = {p[i - 1].x, p[i - 1].y, c.z};
            l.p2 = {p[i].x, p[i].y, c.z};
            e.eLine.push_back(l);
            order.push_back({ekLine, static_cast<int>(e.eLine.size() - 1)});
        }
    }
    e.eNo = std::move(order);
}

}  // namespace

void EntitiesToWorld(TDXFEntityInfoField& e, std::size_t chordBudget)
{
    std::size_t budget = chordBudget;
    TOcsAxes a;
    for (TDXFEntCircleField& c : e.eCirc) {
        if (AxesOf(c.at, a) && a.kind == TOcsKind::Mirror) {
            c.pt = Flip(c.pt);
            c.at.pdir = kPlan;
        }
    }
    for (TDXFEntArcField& c : e.eArc) {
        if (AxesOf(c.at, a) && a.kind == TOcsKind::Mirror) {
            // The image of the arc from sa to ea runs from 180 - ea to 180 - sa.
            c.pt = Flip(c.pt);
            double s = 180 - c.ea;
            double t = 180 - c.sa;
            if (s < 0) {
                s += 360;
                t += 360;
            }
            c.sa = s;
            c.ea = t;
            c.at.pdir = kPlan;
        }
    }
    for (TDXFEntEllipseField& c : e.eElli) {
        if (AxesOf(c.at, a) && a.kind == TOcsKind::Mirror) {
            // The minor axis turns clockwise of the major one: parameter t
            // is -t of the plan's ellipse.
            const double s = 2 * kPi - c.ea;
            c.ea = 2 * kPi - c.sa;
            c.sa = s;
            c.at.pdir = kPlan;
        }
    }
    for (auto* list : {&e.eTrace, &e.eSolid}) {
        for (TDXFEntTraceField& s : *list) {
            if (!AxesOf(s.at, a)) continue;
            s.p1 = a.ToWorld(s.p1);
            s.p2 = a.ToWorld(s.p2);
            s.p3 = a.ToWorld(s.p3);
            s.p4 = a.ToWorld(s.p4);
            s.at.pdir = kPlan;
        }
    }
    for (TDXFEntTextField& t : e.eDText) {
        if (!AxesOf(t.at, a)) continue;
        TextToWorld(t, a);
        t.at.pdir = kPlan;
    }
    for (auto* list : {&e.eAtdef, &e.eAText}) {
        for (TDXFEntAttTextField& t : *list) {
            if (!AxesOf(t.at, a)) continue;
            TextToWorld(t, a);
            t.at.pdir = kPlan;
        }
    }
    for (TDXFEntInsertField& x : e.eInst) {
        // A tilted plane stays for the block tree, which takes its axes
        // exactly; model-space block inserts ask InsertInPlan.
        if (!AxesOf(x.at, a) || a.kind != TOcsKind::Mirror) continue;
        x.pt = Flip(x.pt);
        x.ia = -x.ia;
        x.sc.x = -x.sc.x;
        x.sc.z = -x.sc.z;
        x.xd = -x.xd;
        x.at.pdir = kPlan;
    }
    for (TDXFEntLwPolyLineField& p : e.eLPoly) {
        if (!AxesOf(p.at, a)) continue;
        LwPolyToWorld(p, a, budget);
        p.at.pdir = kPlan;
    }
    for (TDXFEntPLineField& p : e.ePLine) {
        if (!AxesOf(p.at, a)) continue;
        PolylineToWorld(p, a, budget);
        p.at.pdir = kPlan;
    }
    for (TDXFEntHatchField& h : e.eHatch) {
        if (!AxesOf(h.at, a)) continue;
        if (a.kind == TOcsKind::Mirror) {
            HatchMirror(h);
        } else {
            HatchTilted(h, a);
        }
        h.at.pdir = kPlan;
    }
    CurvesToWorld(e, budget);
}

TDXFEntInsertField InsertInPlan(const TDXFEntInsertField& e)
{
    TOcsAxes a;
    if (!AxesOf(e.at, a)) return e;
    TDXFEntInsertField r = e;
    r.at.pdir = kPlan;
    if (a.kind == TOcsKind::Mirror) {
        r.pt = Flip(e.pt);
        r.ia = -e.ia;
        r.sc.x = -e.sc.x;
        r.sc.z = -e.sc.z;
        r.xd = -e.xd;
        return r;
    }
    const double ang = e.ia * kToRad;
    const T2DPoint ux = a.PlanOf(std::cos(ang), std::sin(ang));
    const T2DPoint uy = a.PlanOf(-std::sin(ang), std::cos(ang));
    const double lx = std::hypot(ux.x, ux.y);
    const double ly = std::hypot(uy.x, uy.y);
    const double sense = Cross(ux, uy) < 0 ? -1.0 : 1.0;
    r.pt = a.ToWorld(e.pt);
    r.ia = GetAngle(ux.x, ux.y) * kToDeg;
    r.sc.x = e.sc.x * lx;
    r.sc.y = e.sc.y * ly * sense;
    r.xd = e.xd * lx;
    r.yd = e.yd * ly * sense;
    return r;
}

}  // namespace LoadUnit
