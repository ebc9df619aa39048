#pragma once

#include "common/SharedRecords.h"

#include <span>
#include <vector>

// Ear-clipping triangulation of a closed polygon (last point repeats the
// first; at least 4 points make a triangle). The vertices' `mode` is set to 1
// while a vertex belongs to the remaining polygon and 0 once it is cut off.
// Each cut appends one diagonal and one triangle; the last triangle (the
// three vertices left over) has no diagonal. A polygon whose remaining part
// offers no ear is left partly untriangulated.
void EarClip(std::span<T1paField> pts, std::vector<T2pField>& diags, std::vector<T3pField>& tris);

// One step on the working list `work` (the remaining vertices, closed, each
// with its input index as `mode`): cuts the sharpest ear, if any, marking it
// in `pts` and appending its diagonal and triangle. Returns true when it cut.
bool EarClipStep(std::vector<T1paField>& work, std::span<T1paField> pts,
                 std::vector<T2pField>& diags, std::vector<T3pField>& tris);
