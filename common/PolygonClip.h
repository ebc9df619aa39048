#pragma once

#include "common/Clip.h"
#include "common/SharedRecords.h"

#include <vector>

// Cutting open polylines and closed polygons to the clip frame, and turning
// the visible region of a polygon into triangles.
//
// One figure is clipped at a time through run-wide lists, which the caller
// reads directly: ClipPolyInit -> ClipPolyAddPoint for each vertex ->
// ClipPolyline (read ClipResult) or ClipPolygon -> when below 2,
// ClipPolyToSolid and ClipPolyResult (read ClipTri) -> ClipPolyInit.
// ClipPolyInit empties every list, so it is also the way to start from a
// clean state. Each list's count is its size.

// Vertices of the figure to clip (only x and y are used); a closed polygon
// repeats its first vertex at the end.
extern std::vector<T1paField> ClipPoly;
// Pieces of a figure given as lines and arcs (input of the piece mode of
// ClipPolygon); later the line segments of the polygon to triangulate.
extern std::vector<TZukeiLineArc> ClipSegs;
// Clipped pieces; after ClipPolygon, the closed outline of the visible region.
extern std::vector<TZukeiLineArc> ClipResult;
// A copy of ClipResult while the outline is rebuilt.
extern std::vector<TZukeiLineArc> ClipFinal;
// The circular segments that the polygon of ClipPolyToSolid leaves out
// between an arc and its chords or tangents: typ true for an arc bulging
// outward; p1-p5 centre, radius, start and positive sweep.
extern std::vector<TZukeiLineArc> ClipArcs;
// Diagonals cut by the triangulation (work list).
extern std::vector<T2pField> ClipDiag;
// Triangles of the visible region.
extern std::vector<T3pField> ClipTri;

void ClipPolyInit();
// Appends a vertex unless it equals the last one within 1e-12.
void ClipPolyAddPoint(double x, double y);

// Cuts the open polyline of ClipPoly into ClipResult: 0 every segment inside,
// 2 every segment outside (also for fewer than two vertices), else 1.
int ClipPolyline(double xmin, double ymin, double xmax, double ymax);
// Cuts the closed figure and leaves the outline of its visible region in
// ClipResult: 0 wholly inside (the outline is the figure), 1 an outline was
// built, 2 nothing is visible. A region that falls into parts comes out as
// one outline whose parts are joined by paths along the frame that run out
// and back. With pieces false the figure is the polygon of
// ClipPoly (closed here when its last vertex does not repeat the first);
// with pieces true it is the chain of lines and arcs in ClipSegs, which also
// becomes the vertices of ClipPoly.
int ClipPolygon(bool pieces, double xmin, double ymin, double xmax, double ymax);
// Turns the outline in ClipResult into the line segments of a polygon in
// ClipSegs; arcs become chords (bulging outward) or tangent pairs (bulging
// inward), split finely enough not to cross the outline.
void ClipPolyToSolid();
// Triangulates the polygon of ClipSegs into ClipTri.
void ClipPolyResult();

// Building blocks, exposed for the operations above and their tests.
void ClipAddSeg(double x1, double y1, double x2, double y2);
void ClipAddResult(bool typ, double p1, double p2, double p3, double p4, double p5);
void ClipAddArc(bool typ, double cx, double cy, double r, double start, double sweep);
void ClipCopyFinal();
// The piece mode's cut of ClipSegs into ClipResult; results as ClipPolyline.
int ClipPieces(double xmin, double ymin, double xmax, double ymax);
// Turns the pieces of ClipSegs into vertices of ClipPoly (72 chords per arc)
// and empties ClipSegs.
void ClipSegsToPoly();
// Area of the outline in ClipResult with arcs as chords, except that arc k
// contributes its midpoint too (k = -1: none does).
double ClipOutlineArea(int k);
// True when arc k of ClipResult bulges outward (the region lies on the
// centre's side); a lone arc, a whole circle, does.
bool ClipArcBulges(int k);
// Number of equal sub-arcs for arc k of ClipResult whose chords (outward) or
// tangent pairs (inward) do not cross the outline; 1 when k is no arc. The
// search starts at 1 for an outward arc and at one sub-arc per whole quarter
// turn (at least 1) for an inward one, and stops at 72, which is also the
// answer when no count passes.
int ClipArcDivision(bool outward, int k);
// True when the segment does not cross the outline in ClipResult.
bool ClipSegCrossesOutline(double x1, double y1, double x2, double y2);
