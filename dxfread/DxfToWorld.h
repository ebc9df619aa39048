#pragma once

// Entities of a plane other than the plan view, read in their object
// coordinates, rewritten in world coordinates once after reading, so that
// every handler of model space, paper space and blocks, and the block tree,
// find them where they are drawn.

#include <cstddef>

#include "dxfread/DxfEntityRecords.h"

namespace LoadUnit {

// The most lines that the curves of one entity store seen edge-on may
// become, and the most vertices that the arcs of tilted polylines may add
// (each arc otherwise keeps its chord only). Tests lower them.
inline constexpr std::size_t kWorldChordBudget = std::size_t{1} << 22;

// Rewrites the records of one store whose extrusion direction is not the
// plan's. A record that can hold its world image exactly is changed in place
// and its direction set to (0,0,1); a circle or arc of a tilted plane becomes
// the ellipse of its image, a curve of a plane seen edge-on kConicChords
// lines, both in the draw order in its place. Records with direction
// (0,0,1) are not touched.
void EntitiesToWorld(TDXFEntityInfoField& e, std::size_t chordBudget = kWorldChordBudget);

// What a model-space JWW block insert can hold of an INSERT of a tilted
// plane: the world insertion point, the angle of the block's projected x
// axis and the lengths of its projected axes as scales. The projected axes
// of a tilted plane need not be perpendicular, so this is an approximation;
// the block tree takes the axes exactly.
TDXFEntInsertField InsertInPlan(const TDXFEntInsertField& e);

}  // namespace LoadUnit
