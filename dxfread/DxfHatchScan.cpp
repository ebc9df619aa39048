// The HATCH scan line: one straight segment clipped against every boundary
// polygon of wBrd. The segment is cut at each edge crossing, each piece is
// judged by the paths its midpoint lies in (depth, parity, text boxes) under
// the hatch style, and the pieces kept are appended as runs of lines or
// strips.
//
// Every test gives the plain polygon test's answer; boxes over the paths and
// over runs of their edges only pass over what the test would answer "no"
// for anyway, so that a scan line costs about what it crosses, not the
// length of the boundary. What it looked at is counted in wScan.work, and
// a line that crosses many edges reads the budget and the stop flag as it
// goes: past either it ends there and gives nothing.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "common/Polygon.h"
#include "common/PolygonIndex.h"
#include "dxfread/DxfModel.h"
#include "platform/StopSignals.h"

namespace LoadUnit {

namespace {

using TBox = TDXFScanBox;
using TPiece = TDXFScanPiece;

TBox BoxOf(double x1, double y1, double x2, double y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), 0, false};
}

// A path's box widened by a margin far above the tolerances of the
// crossing and on-edge tests (1e-12, and 1e-10 along a line), scaled with
// the coordinates so that rounding in those tests stays inside it.
TBox PathBox(const std::vector<T2DPoint>& v) {
    TBox b{v[0].x, v[0].y, v[0].x, v[0].y, 0, true};
    for (const auto& p : v) {
        b.x1 = std::min(b.x1, p.x);
        b.y1 = std::min(b.y1, p.y);
        b.x2 = std::max(b.x2, p.x);
        b.y2 = std::max(b.y2, p.y);
    }
    const double scale = std::max({std::fabs(b.x1), std::fabs(b.y1), std::fabs(b.x2), std::fabs(b.y2), 1.0});
    const double m = 1e-8 * scale;
    b.x1 -= m;
    b.y1 -= m;
    b.x2 += m;
    b.y2 += m;
    b.margin = m;
    return b;
}

// The crossing positions, each at least 1e-12 from every other one kept,
// in ascending order. Kept positions are more than 1e-12 apart, so a new one
// lies within 1e-12 of some kept position only if it does of a neighbour.
// A scan line crosses a few edges, so a sorted vector serves; the
// positions it moves to make room are charged to the work, a look for each
// kMovesPerLook of them. Like a set, it keeps no position that orders as
// equal to a kept one (a NaN orders as equal to everything).
class TPositions {
public:
    TPositions(std::vector<double>& v, long long& work) : v_(v), work_(work) { v_.clear(); }
    void Add(double x) {
        const auto next = std::lower_bound(v_.begin(), v_.end(), x);
        if (next != v_.end() && (!(x < *next) || SameReal(*next, x))) return;
        if (next != v_.begin() && SameReal(*std::prev(next), x)) return;
        work_ += static_cast<long long>(v_.end() - next) / kMovesPerLook;
        v_.insert(next, x);
    }
    const std::vector<double>& Sorted() const { return v_; }

private:
    static constexpr long long kMovesPerLook = 16;
    std::vector<double>& v_;
    long long& work_;
};

// The edges a scan line may take up between two readings of the budget.
constexpr unsigned kEdgesPerLook = 4096;

// Work charged for a segment handed to the scan line besides the boxes and
// edges it looks at: its turn onto the horizontal and its lists, so that a
// fill of many lines that meet nothing is bounded by the work too.
constexpr long long kLooksPerSegment = 64;

bool KeepByStyle(int style, int st, int cn) {
    if (st <= 1) return false;
    const int d = st - 2;
    const int q = (d + cn) % 2;
    switch (style) {
        case 0: return q == 0;
        case 1: return d == 0 && q == 0;
        case 2: return !(d == 0 && q == 1);
        default: return true;
    }
}

}  // namespace

void TDXFmodel::HatchExplodeSub2(const TDXFEntAttributeField& a, int hf2, int htp, double x1, double y1, double x2,
                                 double y2) {
    const std::size_t np = wBrd.size();
    std::vector<TBox>& boxes = wScan.boxes;
    std::vector<TPolygonIndex>& index = wScan.index;
    long long& work = wScan.work;
    // Each pass over the paths looks at every path's box.
    const long long boxLooks = static_cast<long long>(np);
    work += kLooksPerSegment + boxLooks;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    bool same = wScan.indexed.size() == np;
    for (std::size_t i = 0; i < np && same; ++i) {
        same = wScan.indexed[i].data() == wBrd[i].vp.data() && wScan.indexed[i].size() == wBrd[i].vp.size();
    }
    if (!same) {
        boxes.assign(np, TBox{});
        index.assign(np, TPolygonIndex{});
        wScan.indexed.assign(np, {});
        for (std::size_t i = 0; i < np; ++i) {
            const auto& v = wBrd[i].vp;
            wScan.indexed[i] = v;
            work += static_cast<long long>(v.size());
            if (v.size() < 2) continue;
            boxes[i] = PathBox(v);
            index[i] = TPolygonIndex(v);
        }
    }

    // Positions along the segment: x after turning the segment about A onto
    // the horizontal.
    const double ang = GetAngle(x2 - x1, y2 - y1);
    const double c = std::cos(-ang);
    const double s = std::sin(-ang);
    const auto position = [&](double x, double y) { return x1 + (x - x1) * c - (y - y1) * s; };
    const TBox seg = BoxOf(x1, y1, x2, y2);

    const auto up = [this] { return StopSignalled() || HatchOutOfWork(); };
    bool stopped = false;
    unsigned edgesSeen = 0;
    TPositions pos(wScan.positions, work);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    for (std::size_t i = 0; i < np; ++i) {
        if (!boxes[i].used || !boxes[i].Meets(seg)) continue;
        const auto& v = wBrd[i].vp;
        // An edge whose ends lie clearly on one side of the segment's line
        // cannot cross it; the margin is the path box's. Nor can one whose
        // box keeps that margin from the segment's.
        const double tol = boxes[i].margin * len;
        const auto side = [&](const T2DPoint& p) { return dx * (p.y - y1) - dy * (p.x - x1); };
        index[i].EdgesNearLine(seg.x1, seg.y1, seg.x2, seg.y2, boxes[i].margin, x1, y1, dx, dy, tol, work,
                               [&](std::size_t j) {
                                   if (stopped) return;
                                   if (++edgesSeen % kEdgesPerLook == 0 && up()) {
                                       stopped = true;
                                       return;
                                   }
                                   const double prev = side(v[j]);
                                   const double next = side(v[j + 1]);
                                   if ((prev > tol && next > tol) || (prev < -tol && next < -tol)) return;
                                   double x = 0;
                                   double y = 0;
                                   if (CrossLineLine(x1, y1, x2, y2, v[j].x, v[j].y, v[j + 1].x, v[j + 1].y, x,
                                                     y) == 1) {
                                       pos.Add(position(x, y));
                                   }
                               });
        if (stopped || up()) return;
    }

    // End points inside an outermost path, so that a dash beginning or
    // ending inside the area keeps that end.
    work += boxLooks;
    for (std::size_t i = 0; i < np; ++i) {
        if (!boxes[i].used || wBrd[i].ic != 0) continue;
        if (boxes[i].Contains(x1, y1) && index[i].Inside(x1, y1, work)) pos.Add(x1);
        if (boxes[i].Contains(x2, y2) && index[i].Inside(x2, y2, work)) {
            pos.Add(position(x2, y2));
            break;
        }
    }

    const auto& sorted = pos.Sorted();
    if (sorted.size() < 2) return;
    const double bc = std::cos(ang);
    const double bs = std::sin(ang);
    const auto back = [&](double p) { return T2DPoint{x1 + (p - x1) * bc, y1 + (p - x1) * bs}; };
    std::vector<TPiece>& pieces = wScan.pieces;
    pieces.clear();
    for (auto it = sorted.begin(), nx = std::next(it); nx != sorted.end(); ++it, ++nx) {
        pieces.push_back(TPiece{1, 0, back(*it), back(*nx)});
    }

    // Only a path whose box holds a piece's midpoint can judge the piece
    // (one whose edge the piece lies on holds it too). The pieces come in
    // the order of their positions, so a sweep along the segment keeps at
    // hand the paths whose box spans the piece's midpoint, in path order,
    // as the tests below visit them: those near the segment's line, each
    // with the positions its box spans, all widened far past the rounding
    // of positions and sides.
    const double slack = 1e-9 * (std::fabs(x1) + std::fabs(y1) + len);
    auto& enter = wScan.enter;
    auto& leave = wScan.leave;
    auto& active = wScan.active;
    enter.clear();
    leave.clear();
    active.clear();
    work += boxLooks;
    for (std::size_t i = 0; i < np; ++i) {
        const TBox& b = boxes[i];
        if (!b.used) continue;
        const double widen = 2 * b.margin + slack;
        double sideLo = std::numeric_limits<double>::infinity();
        double sideHi = -sideLo;
        double posLo = sideLo;
        double posHi = -sideLo;
        for (const auto& [cx, cy] : {std::pair{b.x1, b.y1}, {b.x2, b.y1}, {b.x1, b.y2}, {b.x2, b.y2}}) {
            const double sd = dx * (cy - y1) - dy * (cx - x1);
            const double ps = position(cx, cy);
            sideLo = std::min(sideLo, sd);
            sideHi = std::max(sideHi, sd);
            posLo = std::min(posLo, ps);
            posHi = std::max(posHi, ps);
        }
        if (sideLo > widen * len || sideHi < -widen * len) continue;
        enter.emplace_back(posLo - widen, i);
        leave.emplace_back(posHi + widen, i);
    }
    std::sort(enter.begin(), enter.end());
    std::sort(leave.begin(), leave.end());
    work += 2 * static_cast<long long>(enter.size());
    std::size_t entered = 0;
    std::size_t left = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        TPiece& pc = pieces[k];
        const double mid = (sorted[k] + sorted[k + 1]) / 2;
        for (; entered < enter.size() && enter[entered].first <= mid; ++entered) {
            active.insert(enter[entered].second);
            ++work;
        }
        for (; left < leave.size() && leave[left].first < mid; ++left) {
            active.erase(leave[left].second);
            ++work;
        }
        work += 2 * static_cast<long long>(active.size()) + 1;
        if (up()) return;
        const TBox pb = BoxOf(pc.p1.x, pc.p1.y, pc.p2.x, pc.p2.y);
        for (const std::size_t i : active) {
            if (!boxes[i].Meets(pb)) continue;
            if (index[i].SegOnEdge(pc.p1.x, pc.p1.y, pc.p2.x, pc.p2.y, work)) {
                pc.st = 0;
                break;
            }
        }
        if (pc.st == 0) continue;
        const double mx = (pc.p1.x + pc.p2.x) / 2;
        const double my = (pc.p1.y + pc.p2.y) / 2;
        for (const std::size_t i : active) {
            const auto& b = wBrd[i];
            if (b.ic + 2 < pc.st) continue;
            if (!boxes[i].Contains(mx, my) || !index[i].Inside(mx, my, work)) continue;
            if (pc.st == b.ic + 2) {
                ++pc.cn;
            } else {
                pc.st = b.ic + 2;
                pc.cn = 0;
            }
            if (b.mbf) {
                pc.st = 0;
                break;
            }
        }
    }

    // Runs of kept pieces that meet end to start.
    bool open = false;
    T2DPoint rs;
    T2DPoint re;
    const auto emit = [&] {
        if (htp == 0) {
            ExplodeSubL(a.col, a.wid, a.fcolf, a.fcol, a.ltpnam, rs.x, rs.y, re.x, re.y);
        } else {
            ExplodeSubS(a.col, a.wid, 0, a.fcolf, a.fcol, rs.x, rs.y, re.x, re.y, re.x, re.y, re.x, re.y);
        }
    };
    for (const auto& pc : pieces) {
        if (!KeepByStyle(hf2, pc.st, pc.cn)) continue;
        if (open && SamePoint(re.x, re.y, pc.p1.x, pc.p1.y)) {
            re = pc.p2;
            continue;
        }
        if (open) emit();
        rs = pc.p1;
        re = pc.p2;
        open = true;
    }
    if (open) emit();
}

}  // namespace LoadUnit
