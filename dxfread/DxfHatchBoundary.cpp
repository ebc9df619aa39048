// HATCH boundaries: each boundary path becomes point polygons in wBrd
// (a polyline path one, with its bulges; an edge path, of lines, arcs,
// elliptic arcs and splines, one per closed loop its edges draw), with the
// number of other polygons that enclose each and the extents of all of them,
// which the fills scan across.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "common/Polygon.h"
#include "dxfread/DxfHatchLoops.h"
#include "dxfread/DxfModel.h"
#include "platform/StopSignals.h"

namespace LoadUnit {

namespace {

constexpr double kPi = std::numbers::pi;

// Points per bulge arc of a polyline path, and per arc or elliptic-arc edge
// (the edge's own end point included).
constexpr int kBulgeSteps = 24;
constexpr int kArcSteps = 24;

// An edge loop whose ends lie further apart than this share of the
// boundary's width plus height has no closing point of its own: it closes
// as it is.
constexpr double kOpenPathGap = 1e-9;

// The sweep of an arc edge in degrees: a whole turn when the ends meet,
// otherwise counter-clockwise from start to end, turned round for an edge
// drawn clockwise.
double EdgeSweep(double sa, double ea, bool ccw) {
    double sweep = ea - sa;
    if (std::fabs(sweep) <= 1e-12 || std::fabs(std::fabs(sweep) - 360) <= 1e-12) {
        sweep = 360;
    } else if (sweep < 0) {
        sweep += 360;
    }
    return ccw ? sweep : -sweep;
}

}  // namespace

void TDXFmodel::HatchExplodeSub1(int idx, double x, double y) {
    if (idx < 0 || idx >= static_cast<int>(wBrd.size())) return;
    auto& v = wBrd[idx].vp;
    if (!v.empty() && SamePoint(v.back().x, v.back().y, x, y)) return;
    v.push_back(T2DPoint{x, y});
}

void TDXFmodel::HatchExplodePre(const TDXFEntHatchField& e, double /*pHatch*/, bool nesting) {
    wTxLine.clear();
    wTxSld.clear();
    wBrdOpen = false;
    wBrdCut = false;
    HatchWorkCut = false;
    wScan.work = 0;
    // The edge indexes of the last hatch's paths are made anew.
    wScan.indexed.clear();
    wBrd.assign(e.bd.size(), TDXFBorderField{});
    std::vector<TEdgePathPoints> edgePaths(e.bd.size());

    for (std::size_t i = 0; i < e.bd.size(); ++i) {
        // On a stop the nesting says the hatch is cut; the paths left are
        // not worth making (the drawing is not written then).
        if (nesting && StopSignalled()) break;
        const auto& b = e.bd[i];
        const int idx = static_cast<int>(i);
        wBrd[i].mbf = (b.tp & 8) != 0;
        if ((b.tp & 2) != 0) {
            const auto& pv = b.pv;
            for (std::size_t k = 0; k < pv.size(); ++k) {
                const auto& p = pv[k];
                if (std::fabs(p.ta) <= 1e-12) {
                    HatchExplodeSub1(idx, p.pt.x, p.pt.y);
                    continue;
                }
                // The arc to the next vertex, without its end: the next vertex
                // or its own arc supplies that.
                const auto& q = pv[(k + 1) % pv.size()];
                double cx = 0, cy = 0, r = 0, s = 0, d = 0;
                PolylineFCurve(p.pt.x, p.pt.y, q.pt.x, q.pt.y, p.ta, cx, cy, r, s, d);
                for (int j = 0; j < kBulgeSteps; ++j) {
                    const double th = s * kPi / 180 + j * (d * kPi / 180) / kBulgeSteps;
                    HatchExplodeSub1(idx, cx + r * std::cos(th), cy + r * std::sin(th));
                }
            }
            if (!pv.empty()) HatchExplodeSub1(idx, pv[0].pt.x, pv[0].pt.y);
        } else {
            // The edges' points as they come; the loops are joined once the
            // extents of the whole hatch are known.
            TEdgePathPoints& path = edgePaths[i];
            const auto add = [&path](double x, double y) { path.pts.push_back(T2DPoint{x, y}); };
            std::size_t nl = 0, na = 0, ne = 0, ns = 0;
            for (const int type : b.et) {
                const std::size_t mark = path.pts.size();
                switch (type) {
                    case 1: {
                        if (nl >= b.el.size()) break;
                        const auto& l = b.el[nl++];
                        add(l.p1.x, l.p1.y);
                        add(l.p2.x, l.p2.y);
                        break;
                    }
                    case 2: {
                        if (na >= b.ea.size()) break;
                        const auto& a = b.ea[na++];
                        const double sweep = EdgeSweep(a.sa, a.ea, a.df);
                        // A clockwise edge keeps its angles as seen from
                        // below: it starts at -sa and turns clockwise to -ea.
                        const double start = a.df ? a.sa : -a.sa;
                        for (int j = 0; j <= kArcSteps; ++j) {
                            const double th = start * kPi / 180 + j * (sweep * kPi / 180) / kArcSteps;
                            add(a.pt.x + a.ra * std::cos(th), a.pt.y + a.ra * std::sin(th));
                        }
                        break;
                    }
                    case 3: {
                        if (ne >= b.ee.size()) break;
                        const auto& a = b.ee[ne++];
                        const double sweep = EdgeSweep(a.sa, a.ea, a.df);
                        const double r = std::hypot(a.pa.x, a.pa.y);
                        const double tilt = GetAngle(a.pa.x, a.pa.y);
                        // Clockwise as an arc edge is: from -sa to -ea.
                        const double start = a.df ? a.sa : -a.sa;
                        for (int j = 0; j <= kArcSteps; ++j) {
                            const double th = start * kPi / 180 + j * (sweep * kPi / 180) / kArcSteps;
                            double x = 0, y = 0;
                            EllipsePoint(a.pt.x, a.pt.y, r, a.he, tilt, th, x, y);
                            add(x, y);
                        }
                        break;
                    }
                    case 4: {
                        if (ns >= b.es.size()) break;
                        const auto& sp = b.es[ns++];
                        // The spline explode reads as many knots and points as
                        // the record's counts and lists both hold.
                        TDXFEntSplineField s;
                        s.at = e.at;
                        s.pf = (sp.f1 > 0 ? 4 : 0) + (sp.f2 > 0 ? 2 : 0);
                        s.dm = sp.dm;
                        const std::size_t knots = std::min(static_cast<std::size_t>(std::max(sp.nn, 0)), sp.nt.size());
                        const std::size_t points = std::min(
                            {static_cast<std::size_t>(std::max(sp.cn, 0)), sp.cp.size(), sp.wt.size()});
                        s.nt.assign(sp.nt.begin(), sp.nt.begin() + static_cast<std::ptrdiff_t>(knots));
                        s.wt.assign(sp.wt.begin(), sp.wt.begin() + static_cast<std::ptrdiff_t>(points));
                        s.cp.reserve(points);
                        for (std::size_t k = 0; k < points; ++k) s.cp.push_back(T3DPoint{sp.cp[k].x, sp.cp[k].y, 0});
                        // The edge's lists are whole: as many met as announced.
                        s.nn = s.nc = static_cast<int>(knots);
                        s.cn = s.cc = static_cast<int>(points);
                        SplineExplode(s);
                        for (const auto& l : wTxLine) {
                            add(l.p1.x, l.p1.y);
                            add(l.p2.x, l.p2.y);
                        }
                        wTxLine.clear();
                        break;
                    }
                    default: break;
                }
                path.EndEdge(mark);
            }
        }
    }

    // A point that is not finite, or extents too wide to scan, leave the
    // hatch without boundary: it gives no item and the extents stay.
    bool any = false;
    bool finite = true;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const auto extend = [&](const std::vector<T2DPoint>& v) {
        for (const auto& p : v) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) finite = false;
            if (!any) {
                x1 = x2 = p.x;
                y1 = y2 = p.y;
                any = true;
            }
            x1 = std::min(x1, p.x);
            y1 = std::min(y1, p.y);
            x2 = std::max(x2, p.x);
            y2 = std::max(y2, p.y);
        }
    };
    for (std::size_t i = 0; i < wBrd.size(); ++i) {
        extend(wBrd[i].vp);
        extend(edgePaths[i].pts);
    }
    if (any && finite && !std::isfinite((std::fabs(x2 - x1) + std::fabs(y2 - y1)) * 200)) finite = false;
    if (!finite) {
        for (auto& b : wBrd) std::vector<T2DPoint>().swap(b.vp);
        any = false;
    } else if (any) {
        // Each edge path in its place by the polygons of its loops; one that
        // draws no loop keeps its place, empty.
        const double gap = kOpenPathGap * ((x2 - x1) + (y2 - y1));
        std::vector<TDXFBorderField> polygons;
        polygons.reserve(wBrd.size());
        for (std::size_t i = 0; i < wBrd.size(); ++i) {
            if ((e.bd[i].tp & 2) != 0 || edgePaths[i].pts.empty()) {
                polygons.push_back(std::move(wBrd[i]));
                continue;
            }
            TEdgePathLoops loops = EdgePathLoops(edgePaths[i], gap);
            wBrdOpen = wBrdOpen || loops.open;
            for (auto& v : loops.loops) polygons.push_back(TDXFBorderField{wBrd[i].mbf, 0, std::move(v)});
        }
        wBrd = std::move(polygons);
    }
    for (auto& b : wBrd) b.vp.shrink_to_fit();
    if (any) {
        wBrdx1 = x1;
        wBrdy1 = y1;
        wBrdx2 = x2;
        wBrdy2 = y2;
        wBrdcx = (x1 + x2) / 2;
        wBrdcy = (y1 + y2) / 2;
    }
    if (nesting) NestBoundaries();
}

void TDXFmodel::HatchExplodePost() {
    std::vector<TDXFBorderField>().swap(wBrd);
    wScan.indexed.clear();
    wScan.index.clear();
}

}  // namespace LoadUnit
