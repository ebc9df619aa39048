// Plain transcriptions of the frame search, the frame sort and the polyline
// joining as nested loops over whole lists (quadratic and worse). The tests
// hold the indexed versions of the output model to the very same results on
// many random inputs.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "dxfwrite/SaveRecords.h"

namespace SaveUnitRef {

using SaveUnit::TDXF_PLinePoint;
using SaveUnit::TDXF_PolyWorkEntity;
using SaveUnit::TDXF_PolyWorkMain;
using SaveUnit::TDXF_PolyWorkSub;
using SaveUnit::TJwZumenWakuWork;

// The two axes are tested separately, so the tolerance is a square and not a circle. The relation
// is not transitive, which is why the order of the scans decides who joins whom. NaN never meets
// anything.
inline bool Meet(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) <= 1e-8 && std::fabs(ay - by) <= 1e-8;
}

// Frames found are appended to w; the lines used get the frame's number.
inline void SearchBox(std::vector<TJwZumenWakuWork>& h, std::vector<TJwZumenWakuWork>& v,
                      std::vector<TJwZumenWakuWork>& w) {
    // The search starts at the second end of line a, passes through b, c and d, and must come back
    // to a's first end. Lists are scanned from the front, so the lowest usable indices win; a
    // faster search has to keep that choice.
    for (std::size_t a = 0; a < h.size(); ++a) {
        if (h[a].no != 0) continue;
        bool done = false;
        for (std::size_t b = 0; b < v.size() && !done; ++b) {
            if (v[b].no != 0) continue;
            double px, py;
            // Either end of b may touch; the other end becomes the point to continue from. If both
            // ends touch, the first one counts.
            if (Meet(h[a].x2, h[a].y2, v[b].x1, v[b].y1)) px = v[b].x2, py = v[b].y2;
            else if (Meet(h[a].x2, h[a].y2, v[b].x2, v[b].y2)) px = v[b].x1, py = v[b].y1;
            else continue;
            for (std::size_t c = 0; c < h.size() && !done; ++c) {
                if (c == a || h[c].no != 0) continue;
                double qx, qy;
                if (Meet(px, py, h[c].x1, h[c].y1)) qx = h[c].x2, qy = h[c].y2;
                else if (Meet(px, py, h[c].x2, h[c].y2)) qx = h[c].x1, qy = h[c].y1;
                else continue;
                for (std::size_t d = 0; d < v.size() && !done; ++d) {
                    if (d == b || v[d].no != 0) continue;
                    double rx, ry;
                    if (Meet(qx, qy, v[d].x1, v[d].y1)) rx = v[d].x2, ry = v[d].y2;
                    else if (Meet(qx, qy, v[d].x2, v[d].y2)) rx = v[d].x1, ry = v[d].y1;
                    else continue;
                    // A failed closing does not end the search: the loop goes on with the next d,
                    // then the next c and b.
                    if (!Meet(rx, ry, h[a].x1, h[a].y1)) continue;
                    // The extent comes from a in x and from b in y; c and d merely confirm the
                    // shape. With slanted or slightly missed lines, other choices of b would give
                    // other coordinates.
                    TJwZumenWakuWork f{0, h[a].x1, v[b].y1, h[a].x2, v[b].y2};
                    if (f.x1 > f.x2) std::swap(f.x1, f.x2);
                    if (f.y1 > f.y2) std::swap(f.y1, f.y2);
                    w.push_back(f);
                    // The number is the position in w after appending, so it starts at 1 and
                    // cannot be confused with the 0 of an unused line.
                    const int k = static_cast<int>(w.size());
                    h[a].no = v[b].no = h[c].no = v[d].no = k;
                    done = true;
                }
            }
        }
    }
}

inline void SortN(std::vector<TJwZumenWakuWork>& w) {
    // Written as a + 1 < size because size is unsigned: with an empty list, size - 1 would wrap to
    // a huge number.
    for (std::size_t a = 0; a + 1 < w.size(); ++a) {
        std::size_t m = a + 1;
        for (std::size_t b = a + 2; b < w.size(); ++b)
            if (w[b].no < w[m].no) m = b;
        // Both comparisons are strict, so the first of several equal minimums is taken and equal
        // frames are not swapped with each other.
        if (w[m].no < w[a].no) std::swap(w[a], w[m]);
    }
}

inline std::vector<TDXF_PolyWorkSub> Sort(std::vector<TDXF_PolyWorkMain>& groups) {
    struct Step {
        double x, y, a;
    };
    std::vector<TDXF_PolyWorkSub> out;
    for (TDXF_PolyWorkMain& g : groups) {
        // A reference, so the marks set on used entities stay in the caller's groups after the
        // call.
        std::vector<TDXF_PolyWorkEntity>& e = g.e;
        const std::size_t en = e.size();
        for (std::size_t i = 0; i < en; ++i) {
            if (e[i].etp == 0) continue;
            e[i].etp = 0;
            // The chain grows from the seed at both ends: (hx, hy) is the open head, (tx, ty) the
            // open tail.
            double hx = e[i].x1, hy = e[i].y1, tx = e[i].x2, ty = e[i].y2;
            std::vector<Step> front, back;
            // A join moves an end, so entities passed over earlier may now fit. A pass that joins
            // anything uses up at least one entity, so en passes are enough.
            for (std::size_t scan = 0; scan < en; ++scan) {
                for (std::size_t l = 0; l < en; ++l) {
                    TDXF_PolyWorkEntity& p = e[l];
                    if (l == i || p.etp == 0 || p.lay != e[i].lay || p.col != e[i].col || p.ltp != e[i].ltp ||
                        p.wid != e[i].wid)
                        continue;
                    bool joined = true;
                    // The head is tried before the tail. An entity met by its start at the head is
                    // run backwards in the chain, so da changes sign; met by its end, it keeps it.
                    // At the tail it is the other way round.
                    if (Meet(p.x1, p.y1, hx, hy)) {
                        hx = p.x2, hy = p.y2;
                        front.push_back({hx, hy, -p.da});
                    } else if (Meet(p.x2, p.y2, hx, hy)) {
                        hx = p.x1, hy = p.y1;
                        front.push_back({hx, hy, p.da});
                    } else if (Meet(p.x1, p.y1, tx, ty)) {
                        tx = p.x2, ty = p.y2;
                        back.push_back({tx, ty, p.da});
                    } else if (Meet(p.x2, p.y2, tx, ty)) {
                        tx = p.x1, ty = p.y1;
                        back.push_back({tx, ty, -p.da});
                    } else {
                        joined = false;
                    }
                    if (joined) p.etp = 0;
                }
            }
            TDXF_PolyWorkSub c;
            c.lay = e[i].lay, c.col = e[i].col, c.ltp = e[i].ltp, c.wid = e[i].wid;
            // Front steps were gathered outwards from the seed, so they are written in reverse.
            // Each holds the da of the segment that starts at its point.
            for (std::size_t k = front.size(); k-- > 0;) c.v.push_back({front[k].x, front[k].y, front[k].a});
            c.v.push_back({e[i].x1, e[i].y1, e[i].da});
            c.v.push_back({e[i].x2, e[i].y2, back.empty() ? e[i].da : back[0].a});
            // Back steps hold the da of the segment leading to them, so each vertex takes the
            // value of the next step and the last gets its own negated. Joining (0,0)-(1,0) with
            // da 0 to (1,0)-(1,1) with da 0.5 gives the vertices (0,0,0), (1,0,0.5), (1,1,-0.5).
            for (std::size_t k = 0; k < back.size(); ++k)
                c.v.push_back({back[k].x, back[k].y, k + 1 < back.size() ? back[k + 1].a : -back[k].a});
            out.push_back(std::move(c));
        }
    }
    return out;
}

}  // namespace SaveUnitRef
