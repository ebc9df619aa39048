#include <algorithm>
#include <cstdint>
#include <new>

#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfEntityReadUtil.h"

namespace LoadUnit {

using entread::InList;
using entread::SetCoord;
using entread::TryAssign;
using entread::TryGrow;
using entread::TryReserve;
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
    e.ePLine.back().vp.emplace_back();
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
        // The count only makes room: the list holds the vertices that
        // arrived, so that `vc` and the list never disagree.
        case 90: TryReserve(r.vp, static_cast<std::size_t>(Presize(p, p.Int()))); break;
        case 10:
            ++r.vc;
            if (static_cast<long long>(r.vp.size()) + 1 != r.vc) break;
            r.vp.emplace_back().pv.x = p.Real();
            break;
        case 20: if (InList(r.vp, k)) r.vp[k].pv.y = p.Real(); break;
        case 40: if (InList(r.vp, k)) r.vp[k].ws = p.Real(); break;
        case 41: if (InList(r.vp, k)) r.vp[k].we = p.Real(); break;
        case 42: if (InList(r.vp, k)) r.vp[k].ta = p.Real(); break;
        default: break;
    }
}

namespace {

// A SPLINE's fit points as their count, their list with one spare entry and
// the number of points met. A point beyond the count raises the count and
// extends the list.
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

// Raises a SPLINE's control-point count to n: the points and weights keep
// their spare entry, and the new weights are 1. A failure keeps the lists
// and the count as they were.
bool GrowSplineControls(TDXFEntSplineField& r, int n) {
    if (n <= r.cn) return true;
    const auto size = static_cast<std::size_t>(n) + 1;
    if (!TryGrow(r.cp, size) || !TryGrow(r.wt, size, 0.0)) return false;
    const auto from = static_cast<std::size_t>(std::max(r.cn, 0));
    std::fill(r.wt.begin() + static_cast<std::ptrdiff_t>(from), r.wt.begin() + n, 1.0);
    r.cn = n;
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
            announced_[anSplineControl] = std::max(0, p.Int());
            r.cn = Presize(p, announced_[anSplineControl]);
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
        // The weights come before the control points: one within the count
        // announced makes room for its point when the section's counts left
        // none.
        case 41:
            ++r.wc;
            if (r.wc > r.cn && r.wc <= announced_[anSplineControl]) GrowSplineControls(r, r.wc);
            if (r.wc <= r.cn && InList(r.wt, r.wc - 1)) r.wt[r.wc - 1] = p.Real();
            break;
        // A control point beyond the count raises it, with weight 1.
        case 10:
            ++r.cc;
            if (GrowSplineControls(r, r.cc) && InList(r.cp, r.cc - 1)) r.cp[r.cc - 1] = T3DPoint{p.Real(), 0, 0};
            break;
        case 20: if (r.cc >= 1 && r.cc <= r.cn && InList(r.cp, r.cc - 1)) r.cp[r.cc - 1].y = p.Real(); break;
        case 30: if (r.cc >= 1 && r.cc <= r.cn && InList(r.cp, r.cc - 1)) r.cp[r.cc - 1].z = p.Real(); break;
        case 11: NextSplinePoint(r.vn, r.vc, r.vp, p.Real()); break;
        case 21: if (r.vc >= 1 && r.vc <= r.vn) r.vp[r.vc - 1].y = p.Real(); break;
        case 31: if (r.vc >= 1 && r.vc <= r.vn) r.vp[r.vc - 1].z = p.Real(); break;
        default: SetCoord(r.ts, p, 12) || SetCoord(r.te, p, 13); break;
    }
}

// Gives every vertex of an MLINE `en` empty elements. Vertices times
// elements is what the element lists hold: the product is claimed as a
// whole, and where the section cannot fill it the vertices get fewer
// elements, which grow as they arrive.
void TDXFEntityReader::SizeMLineElements(const TDXFPair& p, TDXFEntMultiLineField& r) {
    const std::int64_t vn = static_cast<std::int64_t>(r.vp.size());
    if (vn == 0) return;
    const auto per = static_cast<std::size_t>(Presize(p, vn * r.en) / vn);
    for (auto& v : r.vp) {
        if (!TryAssign(v.e, per)) {
            for (auto& w : r.vp) w.e.clear();
            return;
        }
    }
}

// Vertex vc of an MLINE has arrived: true when the list holds it. A vertex
// the section's counts left no room for gets its elements now, claimed like
// any other.
bool TDXFEntityReader::ArriveMLineVertex(const TDXFPair& p, TDXFEntMultiLineField& r) {
    const std::size_t before = r.vp.size();
    if (!Arrive(anMLineVertex, r.vp, r.vc - 1)) return false;
    for (std::size_t k = before; k < r.vp.size(); ++k) {
        TryAssign(r.vp[k].e, static_cast<std::size_t>(Presize(p, r.en)));
    }
    return true;
}

void TDXFEntityReader::SetEntMLine(const TDXFPair& p, TDXFEntMultiLineField& r) {
    if (SetEntAttribute(p, r.at)) return;
    // The vertex and the element being read, from 0; -1 when there is none.
    const long long vi = (r.vc >= 1 && r.vc <= static_cast<long long>(r.vp.size())) ? r.vc - 1 : -1;
    TDXFEntMEntityField* el = nullptr;
    if (vi >= 0 && r.ec >= 1 && r.ec <= r.en && InList(r.vp[vi].e, r.ec - 1)) el = &r.vp[vi].e[r.ec - 1];
    switch (p.code) {
        case 2: r.st = p.raw; break;
        case 40: r.sc = p.Real(); break;
        case 70: r.al = p.Int(); break;
        case 71: r.mf = p.Int(); break;
        case 72:
            Announce(anMLineVertex, p, r.vp);
            if (r.en >= 1) SizeMLineElements(p, r);
            break;
        case 73:
            // Each element of a vertex has a pair of its own: an element
            // count that the rest of the section could not fill is no count.
            r.en = static_cast<int>(std::min<std::int64_t>(std::max(0, p.Int()), entread::PairsAfter(p)));
            SizeMLineElements(p, r);
            break;
        case 11:
            ++r.vc;
            if (ArriveMLineVertex(p, r)) {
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
            if (r.ec <= r.en && TryGrow(r.vp[vi].e, static_cast<std::size_t>(r.ec))) {
                // The list keeps the room announced but holds only the
                // parameters that arrive: a count claiming more would
                // otherwise leave zero break distances behind.
                auto& params = r.vp[vi].e[r.ec - 1].e;
                if (Announce(anMLineParam, p, params, 0.0)) params.clear();
                announced_[anMLineFill] = 0;
                r.eec = 0;
            }
            break;
        case 41:
            ++r.eec;
            if (el != nullptr && Arrive(anMLineParam, el->e, r.eec - 1, 0.0)) el->e[r.eec - 1] = p.Real();
            break;
        case 75:
            if (el == nullptr) break;
            Announce(anMLineFill, p, el->p, 0.0);
            r.epc = 0;
            break;
        case 42:
            ++r.epc;
            if (el != nullptr && Arrive(anMLineFill, el->p, r.epc - 1, 0.0)) el->p[r.epc - 1] = p.Real();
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
