#pragma once

// A surface seen from above is the lines of its edges, never an area: a
// polygon mesh is the grid of its vertices, a 3D face the edges its flags
// leave visible. Model space and paper space draw the same lines; each
// walk hands its lines to a callback, so that a mesh of millions of
// vertices is drawn without a list of its lines beside it.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "dxfread/DxfEntityRecords.h"
#include "sub/PieceRecords.h"

namespace pieces {

// POLYLINE flag of a polygon mesh closed in N (flag 1 closes it in M).
inline constexpr int kMeshClosedN = 32;
// VERTEX flag of a control point of a smoothed mesh's frame.
inline constexpr int kVertexFrameControl = 16;

// Two ends that coincide in space (within 1e-12 on every axis) make no
// edge: the third edge of a three-cornered face, the rows of a mesh that
// meet at a pole.
inline bool SameSpacePoint(const T3DPoint& p, const T3DPoint& q)
{
    return std::fabs(p.x - q.x) <= 1e-12 && std::fabs(p.y - q.y) <= 1e-12 && std::fabs(p.z - q.z) <= 1e-12;
}

// The vertices a polygon mesh is drawn through, M-major (vertex (i, j) at
// i·N + j), and the sizes of their grid. A smoothed mesh gives its frame's
// control points and then the vertices of its surface, M density by N
// density (groups 73, 74): the surface is drawn where the file gives all
// of it, the frame (M by N, groups 71, 72) where it does not.
struct TMeshGrid {
    std::vector<const LoadUnit::TDXFEntVertexField*> v;
    long long m = 0;
    long long n = 0;
};

inline TMeshGrid MeshGrid(const LoadUnit::TDXFEntPLineField& e)
{
    TMeshGrid frame{{}, e.mn, e.nn};
    TMeshGrid surface{{}, e.mn, e.nn};
    for (const LoadUnit::TDXFEntVertexField& v : e.vp) {
        ((v.vf & kVertexFrameControl) != 0 ? frame : surface).v.push_back(&v);
    }
    if (frame.v.empty()) return surface;
    if (e.md >= 2 && e.nd >= 2 &&
        static_cast<long long>(surface.v.size()) == static_cast<long long>(e.md) * e.nd) {
        surface.m = e.md;
        surface.n = e.nd;
        return surface;
    }
    return frame;
}

// Calls f(p, q) for each line of a polygon mesh's grid: first along N, row
// by row, then along M; closed in M (flag 1) or N (flag 32), the last row or
// column joins the first. Only vertices the file gives take part: a grid
// larger than its vertex list is drawn as far as the list goes. The walk is
// linear in the vertices, whatever sizes the file claims.
template <class F>
void PolygonMeshEdges(const LoadUnit::TDXFEntPLineField& e, F&& f)
{
    const TMeshGrid g = MeshGrid(e);
    if (g.m < 1 || g.n < 1) return;
    const long long c = std::min(static_cast<long long>(g.v.size()), g.m * g.n);
    const bool closedM = (e.pf & kPolylineClosed) != 0 && g.m > 2;
    const bool closedN = (e.pf & kMeshClosedN) != 0 && g.n > 2;
    auto edge = [&](long long a, long long b) {
        const T3DPoint& p = g.v[static_cast<std::size_t>(a)]->pv;
        const T3DPoint& q = g.v[static_cast<std::size_t>(b)]->pv;
        if (!SameSpacePoint(p, q)) f(p, q);
    };
    for (long long k = 0; k < c; ++k) {
        const long long j = k % g.n;
        if (j + 1 < g.n) {
            if (k + 1 < c) edge(k, k + 1);
        } else if (closedN) {
            edge(k, k - j);
        }
    }
    for (long long k = 0; k < c; ++k) {
        const long long i = k / g.n;
        if (i + 1 < g.m) {
            if (k + g.n < c) edge(k, k + g.n);
        } else if (closedM) {
            edge(k, k % g.n);
        }
    }
}

// Calls f(p, q) for each visible edge of a 3D face: edge k runs from corner
// k to the next (the fourth back to the first), and bit 2^(k-1) of group 70
// hides it. A face whose third and fourth corners coincide has three edges.
template <class F>
void FaceEdges(const LoadUnit::TDXFEnt3DFaceField& e, F&& f)
{
    const T3DPoint* c[4] = {&e.p1, &e.p2, &e.p3, &e.p4};
    for (int k = 0; k < 4; ++k) {
        if ((e.ff & (1 << k)) != 0) continue;
        const T3DPoint& p = *c[k];
        const T3DPoint& q = *c[(k + 1) % 4];
        if (!SameSpacePoint(p, q)) f(p, q);
    }
}

}  // namespace pieces
