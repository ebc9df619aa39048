#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/PolygonIndex.h"
#include "common/SharedRecords.h"

namespace LoadUnit {

// Work items through which text decoding and the explode operations hand
// texts, lines, arcs and solids to the conversion driver.

struct TDXFMTextWorkField {
    int co = 0;
    int bo = 0;
    int it = 0;
    T3DPoint pt;
    double mh = 0;
    double mw = 0;
    double md = 0;  // MTEXT: character spacing; TOLERANCE: text angle (radians)
    std::u16string ms;
    std::u16string fo;
};

struct TDXFMTextLineField {
    int co = 0;
    int wd = 0;
    std::u16string lt;
    bool fcolf = false;
    std::uint32_t fcol = 0;
    T3DPoint p1;
    T3DPoint p2;
};

// A work arc. The tolerance work arcs (TOLERANCE, SPLINE and LEADER explode)
// hold radians, while the POLYLINE and MLINE ones hold degrees.
struct TDXFToleArcField {
    int co = 0;
    int wd = 0;
    std::u16string lt;
    bool fcolf = false;
    std::uint32_t fcol = 0;
    T3DPoint pt;
    double ra = 0;
    double sa = 0;
    double da = 0;  // signed sweep, counter-clockwise positive
};

struct TDXFSolidField {
    int co = 0;  // negative: a true colour as the complement of r + g*256 + b*65536
    int wd = 0;
    int tp = 0;  // 1 quadrilateral, 0 triangle
    bool fcolf = false;
    std::uint32_t fcol = 0;
    std::array<T2DPoint, 4> pa{};
};

// One hatch boundary polygon.
struct TDXFBorderField {
    bool mbf = false;  // a text-box boundary
    int ic = 0;        // boundary polygons enclosing this one
    std::vector<T2DPoint> vp;
};

// A box about a boundary path or a piece of a hatch scan line.
struct TDXFScanBox {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double margin = 0;
    bool used = false;  // the path has an edge at all
    bool Contains(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    bool Meets(const TDXFScanBox& b) const { return b.x1 <= x2 && b.x2 >= x1 && b.y1 <= y2 && b.y2 >= y1; }
};

// One piece of a hatch scan line.
struct TDXFScanPiece {
    int st = 1;  // 0 dropped, 1 in no path, k + 2 in a path of depth k
    int cn = 0;  // further paths of that depth holding the midpoint
    T2DPoint p1;
    T2DPoint p2;
};

// The lists one hatch scan line works in, kept from line to line: a large
// drawing's hatches take millions of scan lines.
struct TDXFHatchScanWork {
    std::vector<TDXFScanBox> boxes;      // one per boundary path
    // The edge index of each path, and the points it was made over: made
    // again when a path is not the one it indexes.
    std::vector<TPolygonIndex> index;
    std::vector<std::span<const T2DPoint>> indexed;
    // The boxes and edges the scan lines looked at since the work was last
    // taken from it.
    long long work = 0;
    std::vector<double> positions;       // crossings along the line, ascending
    std::vector<TDXFScanPiece> pieces;
    // The paths near the line, by the position where their box begins and
    // where it ends along it, and those whose box spans the piece judged.
    std::vector<std::pair<double, std::size_t>> enter;
    std::vector<std::pair<double, std::size_t>> leave;
    std::set<std::size_t> active;
};

// A decoded TEXT string with its overline and underline ranges.
struct TDxfDTextStrField {
    std::u16string src;
    std::u16string dst;
    std::vector<int> ul1;
    std::vector<int> ul2;
    std::vector<int> dl1;
    std::vector<int> dl2;
};

// One format code of a decoded MTEXT, from its backslash through its ";"
// without quotes and control characters, and the code in force before it.
// The codes in force at a segment are its code and, through `before`, all
// those before it: the segments share them instead of each holding a copy,
// so that a string of many codes costs memory in proportion to its length.
struct TDxfMTextFormat {
    std::u16string code;
    int before = -1;  // index in fmt; -1 none
};

// A decoded MTEXT string: segments with their format codes, and the
// overline, strike-through and underline ranges.
struct TDxfMTextStrField {
    std::u16string src;
    bool fmf = false;
    std::vector<TDxfMTextFormat> fmt;  // every code met, in order
    std::vector<int> fm;               // per segment: its last code in force in fmt; -1 none
    std::vector<char> stack;           // per segment: 1 for a stacked fraction
    std::vector<std::u16string> st;
    std::vector<int> ul1;
    std::vector<int> ul2;
    std::vector<int> cl1;
    std::vector<int> cl2;
    std::vector<int> dl1;
    std::vector<int> dl2;
};

}  // namespace LoadUnit
