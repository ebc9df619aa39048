#pragma once

// The records that the complex-entity handlers of model space and paper
// space build from the explode's work items, and the edges of a polyface
// mesh: both spaces draw the same pieces from the same items.

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "dxfread/DxfEntityRecords.h"
#include "dxfread/DxfWorkRecords.h"

namespace pieces {

// POLYLINE flags (group 70) the handlers look at.
inline constexpr int kPolylineClosed = 1;
inline constexpr int kPolygonMesh = 16;
inline constexpr int kPolyfaceMesh = 64;

inline LoadUnit::TDXFEntLineField LineRecord(const LoadUnit::TDXFEntAttributeField& at,
                                             const LoadUnit::TDXFMTextLineField& l)
{
    LoadUnit::TDXFEntLineField r;
    r.at = at;
    r.p1 = l.p1;
    r.p2 = l.p2;
    return r;
}

// A fill piece of a hatch: its own colour (negative for a gradient colour
// of its own), no width.
inline LoadUnit::TDXFEntTraceField HatchSolidRecord(const LoadUnit::TDXFEntAttributeField& at,
                                                    const LoadUnit::TDXFSolidField& s)
{
    LoadUnit::TDXFEntTraceField r;
    r.at = at;
    r.at.col = s.co;
    r.at.wid = 0;
    r.at.fcolf = s.fcolf;
    r.at.fcol = s.fcol;
    r.p1 = {s.pa[0].x, s.pa[0].y, 0};
    r.p2 = {s.pa[1].x, s.pa[1].y, 0};
    r.p3 = {s.pa[2].x, s.pa[2].y, 0};
    r.p4 = {s.pa[3].x, s.pa[3].y, 0};
    return r;
}

// A line piece of a hatch pattern, in its own colour and line type.
inline LoadUnit::TDXFEntLineField HatchLineRecord(const LoadUnit::TDXFEntAttributeField& at,
                                                  const LoadUnit::TDXFMTextLineField& l)
{
    LoadUnit::TDXFEntLineField r;
    r.at = at;
    r.at.col = l.co;
    r.at.ltpnam = l.lt;
    r.at.fcolf = l.fcolf;
    r.at.fcol = l.fcol;
    r.p1 = l.p1;
    r.p2 = l.p2;
    return r;
}

// The arc's signed sweep goes into ea, as the piece handlers take it.
inline LoadUnit::TDXFEntArcField ArcRecord(const LoadUnit::TDXFEntAttributeField& at,
                                           const LoadUnit::TDXFToleArcField& a)
{
    LoadUnit::TDXFEntArcField r;
    r.at = at;
    r.pt = a.pt;
    r.ra = a.ra;
    r.sa = a.sa;
    r.ea = a.da;
    return r;
}

inline LoadUnit::TDXFEntTraceField SolidRecord(const LoadUnit::TDXFEntAttributeField& at,
                                               const LoadUnit::TDXFSolidField& s)
{
    LoadUnit::TDXFEntTraceField r;
    r.at = at;
    r.p1 = {s.pa[0].x, s.pa[0].y, 0};
    r.p2 = {s.pa[1].x, s.pa[1].y, 0};
    r.p3 = {s.pa[2].x, s.pa[2].y, 0};
    r.p4 = {s.pa[3].x, s.pa[3].y, 0};
    return r;
}

// The entity's attributes with the colour and true colour of a multiline or
// hatch piece.
template <class Piece>
LoadUnit::TDXFEntAttributeField PieceAttr(const LoadUnit::TDXFEntAttributeField& at, const Piece& p)
{
    LoadUnit::TDXFEntAttributeField r = at;
    r.col = p.co;
    r.fcolf = p.fcolf;
    r.fcol = p.fcol;
    return r;
}

// A polyface mesh is a surface: seen from above it is the edges of its
// faces. A face record names up to four position vertices by their number
// from 1; a negative number hides the edge that starts at that vertex. An
// edge that two faces share is listed once, and a number naming no position
// vertex ends nothing.
inline std::vector<std::pair<T3DPoint, T3DPoint>> PolyfaceEdges(const LoadUnit::TDXFEntPLineField& e)
{
    constexpr int kVertexHasPosition = 64;
    constexpr int kVertexOfMesh = 128;
    std::vector<const LoadUnit::TDXFEntVertexField*> pos;
    std::vector<const LoadUnit::TDXFEntVertexField*> faces;
    for (const LoadUnit::TDXFEntVertexField& v : e.vp) {
        if ((v.vf & kVertexOfMesh) == 0) continue;
        ((v.vf & kVertexHasPosition) != 0 ? pos : faces).push_back(&v);
    }
    std::vector<std::pair<T3DPoint, T3DPoint>> edges;
    if (pos.empty()) return edges;
    std::set<std::pair<long long, long long>> drawn;
    for (const LoadUnit::TDXFEntVertexField* f : faces) {
        std::vector<int> idx;
        for (int i : {f->i1, f->i2, f->i3, f->i4}) {
            if (i != 0) idx.push_back(i);
        }
        for (std::size_t k = 0; k < idx.size() && idx.size() >= 2; ++k) {
            if (idx[k] < 0) continue;
            const long long from = idx[k];
            const long long to = std::llabs(static_cast<long long>(idx[(k + 1) % idx.size()]));
            if (from > static_cast<long long>(pos.size()) || to > static_cast<long long>(pos.size()) || from == to) {
                continue;
            }
            if (!drawn.insert({std::min(from, to), std::max(from, to)}).second) continue;
            edges.emplace_back(pos[static_cast<std::size_t>(from - 1)]->pv, pos[static_cast<std::size_t>(to - 1)]->pv);
        }
    }
    return edges;
}

}  // namespace pieces
