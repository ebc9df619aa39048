// POLYLINE and LWPOLYLINE explode: the flat vertex list the driver prepares,
// and its segments as centre lines and arcs or, in the outline mode, as
// solids whose straight corners are mitred against their neighbours. Every
// count is capped by the list it counts, so a false count reads nothing
// beyond the vertices that arrived.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2;
// A wide arc segment is drawn as this many solids.
constexpr int kArcPieces = 72;

template <typename T>
int Capped(int n, const std::vector<T>& v) {
    return static_cast<int>(std::clamp<std::ptrdiff_t>(n, 0, static_cast<std::ptrdiff_t>(v.size())));
}

bool Straight(double ta) { return !(std::fabs(ta) > 1e-12); }

T2DPoint Along(const T2DPoint& p, double d, double ang) {
    return T2DPoint{p.x + d * std::cos(ang), p.y + d * std::sin(ang)};
}

bool Same(const T2DPoint& a, const T2DPoint& b) { return SamePoint(a.x, a.y, b.x, b.y); }

// A segment whose ends coincide has no direction of its own (GetAngle calls
// it 0), so a join cut along or against it would slide the neighbouring
// corner far along its edge: a repeated vertex would draw a spike. Such a
// join keeps its square corners.
bool Joinable(const std::vector<TDXFEntLVertexField>& vp, int from, int to, int neighbourFrom, int neighbourTo) {
    return !Same(vp[from].pv, vp[to].pv) && !Same(vp[neighbourFrom].pv, vp[neighbourTo].pv);
}

// The directions of u and v agree to 1e-12, across the turn at 2pi too.
bool SameDirection(double ux, double uy, double vx, double vy) {
    const double d = std::fabs(GetAngle(ux, uy) - GetAngle(vx, vy));
    return d <= 1e-12 || std::fabs(d - 2 * kPi) <= 1e-12;
}

// The vertex that segment idx ends at: -1 when the list has no such segment.
int SegmentEnd(bool clf, int idx, int vn) {
    if (idx < 0 || idx >= vn) return -1;
    if (idx + 1 < vn) return idx + 1;
    return clf ? 0 : -1;
}

// The segment before segment idx: -1 at the start of an open polyline.
int SegmentBefore(bool clf, int idx, int vn) {
    if (idx > 0) return idx - 1;
    return clf ? vn - 1 : -1;
}

// Where the line s-e crosses the line c1-c2, when they are not parallel.
bool Crossing(const T2DPoint& s, const T2DPoint& e, const T2DPoint& c1, const T2DPoint& c2, T2DPoint& x) {
    return CrossLineLine(s.x, s.y, e.x, e.y, c1.x, c1.y, c2.x, c2.y, x.x, x.y) != 0;
}

// A start corner s moves to where its edge s-e meets the cut line c1-c2,
// unless that lies beyond the edge's end e.
bool CutStart(T2DPoint& s, const T2DPoint& e, const T2DPoint& c1, const T2DPoint& c2) {
    T2DPoint x;
    if (!Crossing(s, e, c1, c2, x) || !SameDirection(e.x - s.x, e.y - s.y, e.x - x.x, e.y - x.y)) return false;
    s = x;
    return true;
}

// An end corner e moves to where its edge s-e meets the cut line c1-c2,
// unless that lies behind the edge's start s.
bool CutEnd(const T2DPoint& s, T2DPoint& e, const T2DPoint& c1, const T2DPoint& c2) {
    T2DPoint x;
    if (!Crossing(s, e, c1, c2, x) || !SameDirection(e.x - s.x, e.y - s.y, x.x - s.x, x.y - s.y)) return false;
    e = x;
    return true;
}

// The radius of the arc of segment `from` (vertex from to vertex to) through
// its end point, as a cut line from the centre.
void EndRadius(const std::vector<TDXFEntLVertexField>& vp, int from, int to, T2DPoint& c1, T2DPoint& c2) {
    double r = 0, s = 0, d = 0;
    TDXFmodel::PolylineFCurve(vp[from].pv.x, vp[from].pv.y, vp[to].pv.x, vp[to].pv.y, vp[from].ta, c1.x, c1.y, r, s,
                              d);
    c2 = Along(c1, r, (s + d) * kPi / 180);
}

// The perpendicular of direction a through p, as a cut line.
void Perpendicular(const T2DPoint& p, double a, T2DPoint& c1, T2DPoint& c2) {
    c1 = Along(p, 10, a + kHalfPi);
    c2 = Along(p, 10, a - kHalfPi);
}

double Direction(const T2DPoint& from, const T2DPoint& to) { return GetAngle(to.x - from.x, to.y - from.y); }

// The square corners of straight segment idx, which ends at vertex next:
// left and right of its start and of its end.
struct TSquareCorners {
    T2DPoint sl, sr, el, er;
};

TSquareCorners SquareCorners(const std::vector<TDXFEntLVertexField>& vp, int idx, int next) {
    const T2DPoint q = vp[idx].pv;
    const T2DPoint p = vp[next].pv;
    const double a = Direction(q, p);
    const double hs = vp[idx].ws / 2;
    const double he = vp[idx].we / 2;
    return TSquareCorners{Along(q, hs, a + kHalfPi), Along(q, hs, a - kHalfPi), Along(p, he, a + kHalfPi),
                          Along(p, he, a - kHalfPi)};
}

// Cuts the two corners at one end of a straight segment against its
// straight neighbour, which runs from vertex `from` to point `to`: each
// against the neighbour's edge on its own side, or else against the
// neighbour's perpendicular at the shared vertex `at`. cut(side, c1, c2)
// cuts the corner on that side against the line c1-c2 and tells whether it
// did.
template <typename Cut>
void CutAgainstNeighbour(const TDXFEntLVertexField& from, const T2DPoint& to, const T2DPoint& at, Cut cut) {
    const double a = Direction(from.pv, to);
    T2DPoint n1, n2;
    Perpendicular(at, a, n1, n2);
    for (const double side : {kHalfPi, -kHalfPi}) {
        if (!cut(side, Along(from.pv, from.ws / 2, a + side), Along(to, from.we / 2, a + side))) cut(side, n1, n2);
    }
}

// The width code of the centre-line modes 1 and 2: the start width in units
// of 1e-4, limited to 500; a NaN width counts as 0.
int WidthCode(int wdpoly, double ws) {
    if (wdpoly != 1 && wdpoly != 2) return 0;
    double w = ws;
    if (!(w >= 0.0001)) {
        w = 0;
    } else if (w > 500) {
        w = 500;
    }
    return static_cast<int>(std::nearbyint(w * 10000));
}

void Solid(TDXFmodel& m, int tp, const T2DPoint& a, const T2DPoint& b, const T2DPoint& c, const T2DPoint& d) {
    m.ExplodeSubS(0, 0, tp, false, 0, a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}

// One wide piece from its start corners to its end corners: a line where
// both ends have no width, a triangle where one end or (for arc pieces) one
// side has none, otherwise a quadrilateral in outline order.
void EmitPiece(TDXFmodel& m, const T2DPoint& sl, const T2DPoint& sr, const T2DPoint& el, const T2DPoint& er,
               bool arcPiece) {
    const bool startPoint = Same(sl, sr);
    const bool endPoint = Same(el, er);
    if (startPoint && endPoint) {
        m.ExplodeSubL(0, 0, false, 0, u"", sl.x, sl.y, el.x, el.y);
    } else if (startPoint) {
        Solid(m, 0, sl, er, el, T2DPoint{});
    } else if (endPoint) {
        Solid(m, 0, sl, sr, er, el);
    } else if (arcPiece && Same(sl, el)) {
        Solid(m, 0, sl, sr, er, T2DPoint{});
    } else if (arcPiece && Same(sr, er)) {
        Solid(m, 0, sl, sr, el, T2DPoint{});
    } else {
        Solid(m, 1, sl, sr, er, el);
    }
}

}  // namespace

void TDXFmodel::PolylineToLWPolyline(int pvn, const std::vector<TDXFEntVertexField>& pvp, int& lvn,
                                     std::vector<TDXFEntLVertexField>& lvp) {
    const int n = Capped(pvn, pvp);
    lvp.clear();
    lvp.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const TDXFEntVertexField& v = pvp[i];
        // Spline frame points are not on the curve, and the face records of
        // a polyface mesh carry no position.
        if ((v.vf & 16) != 0 || ((v.vf & 128) != 0 && (v.vf & 64) == 0)) continue;
        TDXFEntLVertexField l;
        l.pv = T2DPoint{v.pv.x, v.pv.y};
        l.ws = v.ws;
        l.we = v.we;
        l.ta = v.ta;
        lvp.push_back(l);
    }
    lvn = static_cast<int>(lvp.size());
}

void TDXFmodel::LWPolylineToLWPolyline(int vn, const std::vector<TDXFEntLVertexField>& vp, int& lvn,
                                       std::vector<TDXFEntLVertexField>& lvp) {
    lvn = Capped(vn, vp);
    lvp.assign(vp.begin(), vp.begin() + lvn);
}

void TDXFmodel::SetDefaultWidth_LWPolyline(double pw1, double pw2, int lvn, std::vector<TDXFEntLVertexField>& lvp) {
    if (std::fabs(pw1) <= 1e-12) pw1 = 0;
    if (std::fabs(pw2) <= 1e-12) pw2 = 0;
    const int n = Capped(lvn, lvp);
    for (int i = 0; i < n; ++i) {
        if (std::fabs(lvp[i].ws) <= 1e-12) lvp[i].ws = pw1;
        if (std::fabs(lvp[i].we) <= 1e-12) lvp[i].we = pw2;
    }
}

void TDXFmodel::PolylineExplode(bool clf, int wdpoly, int vn, const std::vector<TDXFEntLVertexField>& vp) {
    wTxLine.clear();
    wTxArc.clear();
    wTxSld.clear();
    vn = Capped(vn, vp);
    const int segments = vn == 0 ? 0 : (clf ? vn : vn - 1);
    for (int idx = 0; idx < segments; ++idx) {
        const TDXFEntLVertexField& s = vp[idx];
        const TDXFEntLVertexField& e = vp[SegmentEnd(clf, idx, vn)];
        if (wdpoly <= 2) {
            const int wd = WidthCode(wdpoly, s.ws);
            if (Straight(s.ta)) {
                ExplodeSubL(0, wd, false, 0, u"", s.pv.x, s.pv.y, e.pv.x, e.pv.y);
            } else {
                double x = 0, y = 0, r = 0, sa = 0, da = 0;
                PolylineFCurve(s.pv.x, s.pv.y, e.pv.x, e.pv.y, s.ta, x, y, r, sa, da);
                ExplodeSubA(0, wd, false, 0, u"", x, y, r, sa, da);
            }
        } else if (Straight(s.ta)) {
            T2DPoint sl, sr, el, er;
            PolylineExplodeSub1(clf, idx, vn, vp, sl, sr);
            PolylineExplodeSub2(clf, idx, vn, vp, el, er);
            EmitPiece(*this, sl, sr, el, er, false);
        } else {
            PolylineExplodeSub3(clf, idx, vn, vp);
        }
    }
    wTxLine.shrink_to_fit();
    wTxArc.shrink_to_fit();
    wTxSld.shrink_to_fit();
}

void TDXFmodel::PolylineExplodeSub1(bool clf, int idx, int vn, const std::vector<TDXFEntLVertexField>& vp,
                                    T2DPoint& p1, T2DPoint& p2) {
    vn = Capped(vn, vp);
    const int next = SegmentEnd(clf, idx, vn);
    if (next < 0) return;
    const T2DPoint q = vp[idx].pv;
    const TSquareCorners sq = SquareCorners(vp, idx, next);
    p1 = sq.sl;
    p2 = sq.sr;
    const T2DPoint& el = sq.el;
    const T2DPoint& er = sq.er;
    const int prev = SegmentBefore(clf, idx, vn);
    if (prev < 0) return;  // square start cap
    if (!Joinable(vp, idx, next, prev, idx)) return;
    const TDXFEntLVertexField& pv = vp[prev];
    if (!Straight(pv.ta)) {
        T2DPoint c1, c2;
        EndRadius(vp, prev, idx, c1, c2);
        CutStart(p1, el, c1, c2);
        CutStart(p2, er, c1, c2);
        return;
    }
    CutAgainstNeighbour(pv, q, q, [&](double side, const T2DPoint& c1, const T2DPoint& c2) {
        return side > 0 ? CutStart(p1, el, c1, c2) : CutStart(p2, er, c1, c2);
    });
}

void TDXFmodel::PolylineExplodeSub2(bool clf, int idx, int vn, const std::vector<TDXFEntLVertexField>& vp,
                                    T2DPoint& p3, T2DPoint& p4) {
    vn = Capped(vn, vp);
    const int next = SegmentEnd(clf, idx, vn);
    if (next < 0) return;
    const T2DPoint p = vp[next].pv;
    const TSquareCorners sq = SquareCorners(vp, idx, next);
    p3 = sq.el;
    p4 = sq.er;
    const T2DPoint& sl = sq.sl;
    const T2DPoint& sr = sq.sr;
    const int after = SegmentEnd(clf, next, vn);
    if (after < 0) return;  // square end cap
    if (!Joinable(vp, idx, next, next, after)) return;
    const TDXFEntLVertexField& nv = vp[next];
    // An arc that follows cuts its own start against this segment.
    if (!Straight(nv.ta)) return;
    CutAgainstNeighbour(nv, vp[after].pv, p, [&](double side, const T2DPoint& c1, const T2DPoint& c2) {
        return side > 0 ? CutEnd(sl, p3, c1, c2) : CutEnd(sr, p4, c1, c2);
    });
}

void TDXFmodel::PolylineExplodeSub3(bool clf, int idx, int vn, const std::vector<TDXFEntLVertexField>& vp) {
    vn = Capped(vn, vp);
    const int next = SegmentEnd(clf, idx, vn);
    if (next < 0) return;
    const TDXFEntLVertexField& s = vp[idx];
    const T2DPoint e = vp[next].pv;
    const int prev = SegmentBefore(clf, idx, vn);
    T2DPoint c;
    double r = 0, sa = 0, da = 0;
    PolylineFCurve(s.pv.x, s.pv.y, e.x, e.y, s.ta, c.x, c.y, r, sa, da);
    // A segment of no length has no arc: it would otherwise draw a disc of
    // its width about the vertex.
    if (!(r > 1e-12)) return;
    // A half circle's start already lies on the neighbour's cut line.
    const bool join = prev >= 0 && !SamePoint(c.x, c.y, (s.pv.x + e.x) / 2, (s.pv.y + e.y) / 2) &&
                      Joinable(vp, idx, next, prev, idx);
    T2DPoint c1, c2;
    if (join) {
        if (Straight(vp[prev].ta)) {
            Perpendicular(s.pv, Direction(vp[prev].pv, s.pv), c1, c2);
        } else {
            EndRadius(vp, prev, idx, c1, c2);
        }
    }
    const double step = da * kPi / 180 / kArcPieces;
    const double grow = (s.we - s.ws) / 2 / kArcPieces;
    double t = sa * kPi / 180;
    double h = s.ws / 2;
    // The corners at angle t for half width h: left is inside a
    // counter-clockwise arc and outside a clockwise one.
    const auto corners = [&](T2DPoint& left, T2DPoint& right) {
        double rl = r - h;
        double rr = r + h;
        if (rl <= 1e-12) rl = 0;
        if (rr <= 1e-12) rr = 0;
        if (da < 0) std::swap(rl, rr);
        left = Along(c, rl, t);
        right = Along(c, rr, t);
    };
    for (int i = 1; i <= kArcPieces; ++i) {
        T2DPoint sl, sr, el, er;
        corners(sl, sr);
        t += step;
        h += grow;
        corners(el, er);
        if (i == 1 && join) {
            CutStart(sl, el, c1, c2);
            CutStart(sr, er, c1, c2);
        }
        EmitPiece(*this, sl, sr, el, er, true);
    }
}

}  // namespace LoadUnit
