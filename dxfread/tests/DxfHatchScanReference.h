/*
 * Measures places along a segment as distances from its start, gathers where the edges cross it
 * and which ends lie inside, and sorts them. Each piece between neighbouring positions is then
 * judged at its midpoint, and kept pieces that touch are joined into runs. The depths in wBrd must
 * already be set, as HatchExplodePre leaves them.
 */
#pragma once

// The HATCH scan line as the plain algorithm runs it, every path and every
// edge looked at with the plain polygon tests (whose inside test the
// polygon tests' own checks hold to the turning-angle sum): the runs that
// the scan of the model must give, bit for bit.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "common/Polygon.h"
#include "dxfread/DxfModel.h"

namespace hatchtest {

using TRun = std::pair<T2DPoint, T2DPoint>;

inline std::vector<TRun> ReferenceScan(const LoadUnit::TDXFmodel& m, int style, double x1, double y1, double x2,
                                       double y2) {
    const auto& paths = m.wBrd;
    const double ang = GetAngle(x2 - x1, y2 - y1);
    const double c = std::cos(-ang);
    const double s = std::sin(-ang);
    // Turned about the start, the segment lies level, so x alone orders its points: from x1 = 12
    // to 8, a crossing at 10 has position 14.
    const auto position = [&](double x, double y) { return x1 + (x - x1) * c - (y - y1) * s; };
    std::vector<double> pos;
    // Two edges meeting at a corner give one position; of nearly equal values the first found
    // stays, so the order of the loops below affects the exact bits.
    const auto add = [&](double x) {
        for (const double p : pos) {
            if (SameReal(p, x)) return;
        }
        pos.push_back(x);
    };
    for (const auto& b : paths) {
        const auto& v = b.vp;
        for (std::size_t j = 0; j + 1 < v.size(); ++j) {
            double x = 0, y = 0;
            if (CrossLineLine(x1, y1, x2, y2, v[j].x, v[j].y, v[j + 1].x, v[j + 1].y, x, y) == 1) add(position(x, y));
        }
    }
    // An end inside a path has no crossing to bound its piece: a dash from 3 to 7 within a square
    // from 0 to 10 has only its ends.
    for (const auto& b : paths) {
        if (b.ic != 0 || b.vp.size() < 2) continue;
        if (PointInPolygon(b.vp, x1, y1)) add(x1);
        if (PointInPolygon(b.vp, x2, y2)) {
            add(position(x2, y2));
            break;
        }
    }
    std::sort(pos.begin(), pos.end());
    std::vector<TRun> runs;
    if (pos.size() < 2) return runs;
    const double bc = std::cos(ang);
    const double bs = std::sin(ang);
    const auto back = [&](double p) { return T2DPoint{x1 + (p - x1) * bc, y1 + (p - x1) * bs}; };
    bool open = false;
    T2DPoint rs, re;
    for (std::size_t k = 0; k + 1 < pos.size(); ++k) {
        const T2DPoint p1 = back(pos[k]);
        const T2DPoint p2 = back(pos[k + 1]);
        // st is 1 outside all paths, otherwise 2 plus the greatest depth found; cn counts further
        // paths at that depth.
        int st = 1, cn = 0;
        for (const auto& b : paths) {
            if (SegOnPolyEdge(b.vp, p1.x, p1.y, p2.x, p2.y)) {
                st = 0;
                break;
            }
        }
        if (st != 0) {
            const double mx = (p1.x + p2.x) / 2, my = (p1.y + p2.y) / 2;
            for (const auto& b : paths) {
                if (b.ic + 2 < st || b.vp.size() < 2 || !PointInPolygon(b.vp, mx, my)) continue;
                if (st == b.ic + 2) {
                    ++cn;
                } else {
                    st = b.ic + 2;
                    cn = 0;
                }
                if (b.mbf) {
                    st = 0;
                    break;
                }
            }
        }
        bool keep = st > 1;
        // Two overlapping paths of depth 0 give d = 0, cn = 1, q = 1, which styles 0 to 2 all
        // drop; one island of depth 1 gives q = 1 too, but style 2 keeps it.
        if (keep) {
            const int d = st - 2, q = (d + cn) % 2;
            switch (style) {
                case 0: keep = q == 0; break;
                case 1: keep = d == 0 && q == 0; break;
                case 2: keep = !(d == 0 && q == 1); break;
                default: break;
            }
        }
        if (!keep) continue;
        // In style 2, pieces 0-2, 2-8 and 8-10 become one run 0-10.
        if (open && SamePoint(re.x, re.y, p1.x, p1.y)) {
            re = p2;
            continue;
        }
        if (open) runs.emplace_back(rs, re);
        rs = p1;
        re = p2;
        open = true;
    }
    if (open) runs.emplace_back(rs, re);
    return runs;
}

}  // namespace hatchtest
