#include <algorithm>
#include <cstdint>

#include "common/Numeric.h"
#include "common/Strings.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfEntityReadUtil.h"

namespace LoadUnit {

using entread::InList;
using entread::TryAssign;
using entread::TryGrow;

namespace {

// Edge types of an edge boundary path (group 72).
enum { kEdgeLine = 1, kEdgeArc = 2, kEdgeEllipse = 3, kEdgeSpline = 4 };

// Bit 2 of the path type flags (group 92): a polyline path.
bool IsPolylinePath(const TDXFEntHatchBoundaryField& b) { return (b.tp & 2) != 0; }

template <typename T>
T* Last(std::vector<T>& v) {
    return v.empty() ? nullptr : &v.back();
}

template <typename T>
T* Add(std::vector<T>& v) {
    v.emplace_back();
    return &v.back();
}

void SetEdgeLine(const TDXFPair& p, TDXFEntHatchBoundaryField& b) {
    if (p.code == 10) {
        Add(b.el)->p1.x = p.Real();
        return;
    }
    auto* l = Last(b.el);
    if (l == nullptr) return;
    switch (p.code) {
        case 20: l->p1.y = p.Real(); break;
        case 11: l->p2.x = p.Real(); break;
        case 21: l->p2.y = p.Real(); break;
        default: break;
    }
}

void SetEdgeArc(const TDXFPair& p, TDXFEntHatchBoundaryField& b) {
    if (p.code == 10) {
        Add(b.ea)->pt.x = p.Real();
        return;
    }
    auto* a = Last(b.ea);
    if (a == nullptr) return;
    switch (p.code) {
        case 20: a->pt.y = p.Real(); break;
        case 40: a->ra = p.Real(); break;
        case 50: a->sa = NormalizeDeg(p.Real()); break;
        case 51: a->ea = NormalizeDeg(p.Real()); break;
        default: break;
    }
}

void SetEdgeEllipse(const TDXFPair& p, TDXFEntHatchBoundaryField& b) {
    if (p.code == 10) {
        Add(b.ee)->pt.x = p.Real();
        return;
    }
    auto* a = Last(b.ee);
    if (a == nullptr) return;
    switch (p.code) {
        case 20: a->pt.y = p.Real(); break;
        case 11: a->pa.x = p.Real(); break;
        case 21: a->pa.y = p.Real(); break;
        case 40: a->he = p.Real(); break;
        case 50: a->sa = NormalizeDeg(p.Real()); break;
        case 51: a->ea = NormalizeDeg(p.Real()); break;
        default: break;
    }
}

}  // namespace

// The spline edge's knot and control-point lists are sized by groups 95 and
// 96; `nn` and `cn` count the knots and points met, and values beyond the
// counts are dropped.
void TDXFEntityReader::SetHatchBoundary(const TDXFPair& p, TDXFEntHatchField& r) {
    if (!InList(r.bd, r.c2)) return;
    auto& b = r.bd[r.c2];
    const bool poly = IsPolylinePath(b);
    const int edge = InList(b.et, r.c3) ? b.et[r.c3] : 0;  // type of the current edge
    switch (p.code) {
        case 93:
            if (poly) {
                // The list keeps the room announced but holds only the
                // vertices that arrive: a count claiming more would leave
                // vertices at (0, 0) in the boundary.
                if (Announce(anHatchPathItem, p, b.pv)) b.pv.clear();
            } else {
                // The edge lists fill as the edges arrive; only the types are
                // announced.
                Announce(anHatchPathItem, p, b.et, 0);
                b.el.clear();
                b.ea.clear();
                b.ee.clear();
                b.es.clear();
            }
            r.c3 = -1;
            return;
        case 72:
            if (poly) {
                b.pf1 = p.Int();
            } else {
                ++r.c3;
                if (Arrive(anHatchPathItem, b.et, r.c3, 0)) b.et[r.c3] = p.Int();
            }
            return;
        case 73:
            if (poly) {
                b.pf2 = p.Int();
            } else if (edge == kEdgeArc) {
                if (auto* a = Last(b.ea)) a->df = IsTrueStr(p.clean);
            } else if (edge == kEdgeEllipse) {
                if (auto* a = Last(b.ee)) a->df = IsTrueStr(p.clean);
            } else if (edge == kEdgeSpline) {
                if (auto* s = Last(b.es)) s->f1 = p.Int();
            }
            return;
        case 74:
            if (!poly && edge == kEdgeSpline) {
                if (auto* s = Last(b.es)) s->f2 = p.Int();
            }
            return;
        default: break;
    }

    // Coordinates belong to the boundary data only.
    if (r.c1 != 1) return;
    if (poly) {
        switch (p.code) {
            case 10:
                ++r.c3;
                if (Arrive(anHatchPathItem, b.pv, r.c3)) b.pv[r.c3].pt.x = p.Real();
                break;
            case 20: if (InList(b.pv, r.c3)) b.pv[r.c3].pt.y = p.Real(); break;
            case 42: if (InList(b.pv, r.c3)) b.pv[r.c3].ta = p.Real(); break;
            default: break;
        }
        return;
    }
    switch (edge) {
        case kEdgeLine: SetEdgeLine(p, b); break;
        case kEdgeArc: SetEdgeArc(p, b); break;
        case kEdgeEllipse: SetEdgeEllipse(p, b); break;
        case kEdgeSpline: {
            if (p.code == 94) {
                Add(b.es)->dm = p.Int();
                announced_[anHatchKnot] = 0;
                announced_[anHatchControl] = 0;
                break;
            }
            auto* s = Last(b.es);
            if (s == nullptr) break;
            switch (p.code) {
                case 95:
                    Announce(anHatchKnot, p, s->nt, 0.0);
                    s->nn = 0;
                    break;
                case 96:
                    // The weights are sized with the points and default to 1.
                    if (!Announce(anHatchControl, p, s->cp) || !TryAssign(s->wt, s->cp.size(), 1.0)) {
                        announced_[anHatchControl] = 0;
                        s->cp.clear();
                        s->wt.clear();
                    }
                    s->cn = 0;
                    break;
                case 40:
                    ++s->nn;
                    if (Arrive(anHatchKnot, s->nt, s->nn - 1, 0.0)) s->nt[s->nn - 1] = p.Real();
                    break;
                case 10:
                    ++s->cn;
                    if (Arrive(anHatchControl, s->cp, s->cn - 1) && TryGrow(s->wt, s->cp.size(), 1.0)) {
                        s->cp[s->cn - 1].x = p.Real();
                    }
                    break;
                case 20: if (InList(s->cp, s->cn - 1)) s->cp[s->cn - 1].y = p.Real(); break;
                case 42: if (InList(s->wt, s->cn - 1)) s->wt[s->cn - 1] = p.Real(); break;
                default: break;
            }
            break;
        }
        default: break;
    }
}

// The HATCH keeps its reading state in its record: `c1` is 0 before the
// boundary data, 1 inside it, and 2 + n once group 98 has announced the seed
// points and n of them were met; `c2` is the boundary path, `c3` its edge or
// vertex, `c4` the pattern line, `c5` its dash and `c6` the gradient colours
// (group 463) met.
void TDXFEntityReader::SetEntHatch(const TDXFPair& p, TDXFEntHatchField& r) {
    if (SetEntAttribute(p, r.at)) return;
    switch (p.code) {
        case 2: r.ps = p.raw; return;
        case 70: r.hf = p.Int(); return;
        case 71: r.hf1 = p.Int(); return;
        case 75: r.hf2 = p.Int(); return;
        case 76: r.hf3 = p.Int(); return;
        case 77: r.hf4 = p.Int(); return;
        case 52: r.pa = p.Real(); return;
        case 41: r.pd = p.Real(); return;
        case 47: r.px = p.Real(); return;
        case 450: r.hf5 = p.Int(); return;
        case 451: r.hf6 = p.Int(); return;
        case 452: r.hf7 = p.Int(); return;
        case 453: r.hf8 = p.Int(); return;
        case 460: r.ga = p.Real(); return;
        case 461: r.gt = p.Real(); return;
        case 462: r.g0 = p.Real(); return;
        case 470: r.gs = p.raw; return;
        case 463:
            ++r.c6;  // later ones are only counted
            if (r.c6 == 1) r.g1 = p.Real();
            if (r.c6 == 2) r.g2 = p.Real();
            return;
        case 63:
            if (r.c6 == 1) r.gc1 = p.Int();
            if (r.c6 == 2) r.gc2 = p.Int();
            return;
        case 421:
            if (r.c6 == 1) r.gf1 = p.Color();
            if (r.c6 == 2) r.gf2 = p.Color();
            return;

        // Pattern lines and their dashes.
        case 78:
            // Pattern lines and dashes, like the vertices, hold only what
            // arrives: a false count adds no empty line and no dot.
            if (Announce(anHatchPattern, p, r.p)) r.p.clear();
            r.c4 = -1;
            r.c5 = -1;
            return;
        case 53:
            ++r.c4;
            announced_[anHatchDash] = 0;
            if (Arrive(anHatchPattern, r.p, r.c4)) r.p[r.c4].an = p.Real();
            return;
        case 43: if (InList(r.p, r.c4)) r.p[r.c4].op.x = p.Real(); return;
        case 44: if (InList(r.p, r.c4)) r.p[r.c4].op.y = p.Real(); return;
        case 45: if (InList(r.p, r.c4)) r.p[r.c4].dp.x = p.Real(); return;
        case 46: if (InList(r.p, r.c4)) r.p[r.c4].dp.y = p.Real(); return;
        case 79:
            if (InList(r.p, r.c4) && Announce(anHatchDash, p, r.p[r.c4].d, 0.0)) r.p[r.c4].d.clear();
            r.c5 = -1;
            return;
        case 49:
            ++r.c5;
            if (InList(r.p, r.c4) && Arrive(anHatchDash, r.p[r.c4].d, r.c5, 0.0)) r.p[r.c4].d[r.c5] = p.Real();
            return;

        // Boundary paths.
        case 91:
            Announce(anHatchPath, p, r.bd);
            r.c1 = 1;
            r.c2 = -1;
            return;
        case 92:
            // The counts of the path before end with it.
            ++r.c2;
            announced_[anHatchPathItem] = 0;
            announced_[anHatchKnot] = 0;
            announced_[anHatchControl] = 0;
            if (Arrive(anHatchPath, r.bd, r.c2)) r.bd[r.c2].tp = p.Int();
            return;
        case 97:
            // The caller passes over the source-object handles that follow.
            r.bon = std::max(0, p.Int());
            return;

        // Seed points.
        case 98:
            if (r.c1 != 1) return;
            Announce(anHatchSeed, p, r.sd);
            r.c1 = 2;
            return;
        // The path's own groups, in any state.
        case 93:
        case 72:
        case 73:
        case 74: SetHatchBoundary(p, r); return;
        default: break;
    }

    if (r.c1 == 0) {
        entread::SetCoord(r.pt, p, 10);
        return;
    }
    if (r.c1 >= 2) {
        // Every seed point met is counted, so that the y of a point beyond
        // the count cannot land on the last point that was kept.
        if (p.code == 10) {
            ++r.c1;
            if (Arrive(anHatchSeed, r.sd, r.c1 - 3)) r.sd[r.c1 - 3].x = p.Real();
        } else if (p.code == 20 && InList(r.sd, r.c1 - 3)) {
            r.sd[r.c1 - 3].y = p.Real();
        }
        return;
    }
    SetHatchBoundary(p, r);
}

}  // namespace LoadUnit
