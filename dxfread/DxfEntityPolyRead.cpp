#include <algorithm>
#include <cstdint>
#include <new>

#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfEntityReadUtil.h"

namespace LoadUnit {

using entread::InList;
using entread::SetCoord;
using entread::TryAssign;
using entread::TryResize;

void TDXFEntityReader::SetEntPLine(const TDXFPair& p, TDXFEntPLineField& r) {
    if (SetEntAttribute(p, r.at)) return;
    switch (p.code) {
        case 70: r.pf = p.Int(); break;
        case 40: r.ws = p.Real(); break;
        case 41: r.we = p.Real(); break;
        case 71: r.mn = p.Int(); break;
        case 72: r.nn = p.Int(); break;
        case 73: r.md = p.Int(); break;
        case 74: r.nd = p.Int(); break;
        case 75: r.tp = p.Int(); break;
        default: SetCoord(r.pt, p, 10); break;
    }
}

bool TDXFEntityReader::NewEntVertex(TDXFEntityInfoField& e) {
    if (e.ePLine.empty()) return false;
    try {
        e.ePLine.back().vp.emplace_back();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// A VERTEX has no attributes of its own: its layer and colour are the
// POLYLINE's.
void TDXFEntityReader::SetEntVertex(const TDXFPair& p, TDXFEntVertexField& v) {
    switch (p.code) {
        case 40: v.ws = p.Real(); break;
        case 41: v.we = p.Real(); break;
        case 42: v.ta = p.Real(); break;
        case 50: v.td = p.Real(); break;
        case 70: v.vf = p.Int(); break;
        case 71: v.i1 = p.Int(); break;
        case 72: v.i2 = p.Int(); break;
        case 73: v.i3 = p.Int(); break;
        case 74: v.i4 = p.Int(); break;
        default: SetCoord(v.pv, p, 10); break;
    }
}

bool TDXFEntityReader::EndEntVertex(TDXFEntityInfoField& e) {
    if (e.ePLine.empty()) return false;
    auto& vp = e.ePLine.back().vp;
    try {
        vp.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        // The list keeps its vertices where it cannot be cut.
    }
    return true;
}

void TDXFEntityReader::SetEntLwPolyLine(const TDXFPair& p, TDXFEntLwPolyLineField& r) {
    if (SetEntAttribute(p, r.at)) return;
    const long long k = static_cast<long long>(r.vc) - 1;  // the vertex being read
    switch (p.code) {
        case 38: r.pz = p.Real(); break;
        case 70: r.pf = p.Int(); break;
        case 43: r.wd = p.Real(); break;
        // Announced vertices that never arrive stay at (0, 0); `vc` keeps
        // the number seen.
        case 90: TryResize(r.vp, Presize(p, p.Int())); break;
        case 10:
            ++r.vc;
            if (static_cast<long long>(r.vp.size()) < r.vc && !TryResize(r.vp, r.vc)) break;
            r.vp[r.vc - 1] = TDXFEntLVertexField{};
            r.vp[r.vc - 1].pv.x = p.Real();
            break;
        case 20: if (InList(r.vp, k)) r.vp[k].pv.y = p.Real(); break;
        case 40: if (InList(r.vp, k)) r.vp[k].ws = p.Real(); break;
        case 41: if (InList(r.vp, k)) r.vp[k].we = p.Real(); break;
        case 42: if (InList(r.vp, k)) r.vp[k].ta = p.Real(); break;
        default: break;
    }
}

namespace {

// One of a SPLINE's point lists (control or fit points) as its announced
// count, its list with one spare entry and the number of points met. A point
// beyond the count raises the count and extends the list.
bool NextSplinePoint(int& n, int& met, std::vector<T3DPoint>& list, double x) {
    ++met;
    if (n < met) {
        if (!TryResize(list, static_cast<std::size_t>(met) + 1)) {
            n = 0;
            return false;
        }
        n = met;
    }
    list[met - 1] = T3DPoint{x, 0, 0};
    return true;
}

}  // namespace

void TDXFEntityReader::SetEntSpline(const TDXFPair& p, TDXFEntSplineField& r) {
    if (SetEntAttribute(p, r.at)) return;
    switch (p.code) {
        case 70: r.pf = p.Int(); break;
        case 71: r.dm = p.Int(); break;
        case 42: r.an = p.Real(); break;
        case 43: r.ac = p.Real(); break;
        case 44: r.av = p.Real(); break;
        // Each list keeps one spare entry beyond its count.
        case 72:
            r.nn = Presize(p, p.Int());
            if (!TryAssign(r.nt, static_cast<std::size_t>(r.nn) + 1, 0.0)) r.nn = 0;
            break;
        case 73:
            r.cn = Presize(p, p.Int());
            if (!TryAssign(r.cp, static_cast<std::size_t>(r.cn) + 1) ||
                !TryAssign(r.wt, static_cast<std::size_t>(r.cn) + 1, 0.0)) {
                r.cn = 0;
                r.cp.clear();
                r.wt.clear();
                break;
            }
            std::fill(r.wt.begin(), r.wt.end() - 1, 1.0);
            break;
        case 74:
            r.vn = Presize(p, p.Int());
            if (!TryAssign(r.vp, static_cast<std::size_t>(r.vn) + 1)) r.vn = 0;
            break;
        case 40:
            ++r.nc;
            if (r.nn < r.nc) {
                if (!TryResize(r.nt, static_cast<std::size_t>(r.nc) + 1, 0.0)) {
                    r.nn = 0;
                    break;
                }
                r.nn = r.nc;
            }
            r.nt[r.nc - 1] = p.Real();
            break;
        case 41:
            ++r.wc;
            if (r.wc <= r.cn && InList(r.wt, r.wc - 1)) r.wt[r.wc - 1] = p.Real();
            break;
        case 10: {
            const int before = r.cn;
            if (!NextSplinePoint(r.cn, r.cc, r.cp, p.Real())) {
                r.wt.clear();
                break;
            }
            if (r.cn > before) {
                // A control point beyond the count has weight 1.
                if (!TryResize(r.wt, static_cast<std::size_t>(r.cn) + 1, 0.0)) {
                    r.cn = 0;
                    r.cp.clear();
                    break;
                }
                r.wt[r.cn - 1] = 1.0;
            }
            break;
        }
        case 20: if (r.cc >= 1 && r.cc <= r.cn) r.cp[r.cc - 1].y = p.Real(); break;
        case 30: if (r.cc >= 1 && r.cc <= r.cn) r.cp[r.cc - 1].z = p.Real(); break;
        case 11: NextSplinePoint(r.vn, r.vc, r.vp, p.Real()); break;
        case 21: if (r.vc >= 1 && r.vc <= r.vn) r.vp[r.vc - 1].y = p.Real(); break;
        case 31: if (r.vc >= 1 && r.vc <= r.vn) r.vp[r.vc - 1].z = p.Real(); break;
        default: SetCoord(r.ts, p, 12) || SetCoord(r.te, p, 13); break;
    }
}

// Gives every vertex of an MLINE `en` empty elements. Vertices times
// elements is what the element lists hold: the product is bounded as a whole,
// and the element count gives way where it would exceed what the section can
// fill.
void TDXFEntityReader::SizeMLineElements(const TDXFPair& p, TDXFEntMultiLineField& r) {
    const std::int64_t vn = static_cast<std::int64_t>(r.vp.size());
    if (vn == 0) return;
    r.en = static_cast<int>(Presize(p, vn * r.en) / vn);
    for (auto& v : r.vp) {
        if (!TryAssign(v.e, static_cast<std::size_t>(r.en))) {
            r.en = 0;
            for (auto& w : r.vp) w.e.clear();
            return;
        }
    }
}

void TDXFEntityReader::SetEntMLine(const TDXFPair& p, TDXFEntMultiLineField& r) {
    if (SetEntAttribute(p, r.at)) return;
    // The vertex and the element being read, from 0; -1 when there is none.
    const long long vi = (r.vc >= 1 && r.vc <= static_cast<long long>(r.vp.size())) ? r.vc - 1 : -1;
    TDXFEntMEntityField* el = nullptr;
    if (vi >= 0 && r.ec >= 1 && r.ec <= r.en && InList(r.vp[vi].e, r.ec - 1)) {
        el = &r.vp[vi].e[r.ec - 1];
    }
    switch (p.code) {
        case 2: r.st = p.raw; break;
        case 40: r.sc = p.Real(); break;
        case 70: r.al = p.Int(); break;
        case 71: r.mf = p.Int(); break;
        case 72:
            if (!TryAssign(r.vp, static_cast<std::size_t>(Presize(p, p.Int())))) r.vp.clear();
            if (r.en >= 1) SizeMLineElements(p, r);
            break;
        case 73:
            r.en = std::max(0, p.Int());
            if (r.vp.empty()) {
                // No element list to size; an element count that no pair of
                // the section could fill is no count.
                r.en = static_cast<int>(std::min<std::int64_t>(r.en, entread::PairsAfter(p)));
            } else {
                SizeMLineElements(p, r);
            }
            break;
        case 11:
            ++r.vc;
            if (r.vc >= 1 && r.vc <= static_cast<long long>(r.vp.size())) {
                auto& v = r.vp[r.vc - 1];
                v.pv = T3DPoint{p.Real(), 0, 0};
                v.pd = T3DPoint{};
                v.pc = T3DPoint{};
            }
            r.ec = 0;
            break;
        case 74:
            if (vi < 0) break;
            ++r.ec;
            if (r.ec >= 1 && r.ec <= r.en && InList(r.vp[vi].e, r.ec - 1)) {
                TryAssign(r.vp[vi].e[r.ec - 1].e, static_cast<std::size_t>(Presize(p, p.Int())), 0.0);
                r.eec = 0;
            }
            break;
        case 41:
            ++r.eec;
            if (el != nullptr && r.eec <= static_cast<long long>(el->e.size())) el->e[r.eec - 1] = p.Real();
            break;
        case 75:
            if (el == nullptr) break;
            TryAssign(el->p, static_cast<std::size_t>(Presize(p, p.Int())), 0.0);
            r.epc = 0;
            break;
        case 42:
            ++r.epc;
            if (el != nullptr && r.epc <= static_cast<long long>(el->p.size())) el->p[r.epc - 1] = p.Real();
            break;
        default:
            if (vi >= 0) {
                auto& v = r.vp[vi];
                if (SetCoord(v.pv, p, 11) || SetCoord(v.pd, p, 12) || SetCoord(v.pc, p, 13)) break;
            }
            SetCoord(r.pt, p, 10);
            break;
    }
}

}  // namespace LoadUnit
