#pragma once

// A tolerance work arc (radians, signed sweep) as the CIRCLE or ARC record
// that the model-space handlers take: an arc sweeping nothing or a whole
// turn either way is the whole circle; any other arc runs counter-clockwise
// between its two ends, in degrees within [0, 360).

#include "dxfread/DxfEntityRecords.h"
#include "dxfread/DxfWorkRecords.h"

bool ToleranceArcIsCircle(const LoadUnit::TDXFToleArcField& a);
LoadUnit::TDXFEntArcField ToleranceArcRecord(const LoadUnit::TDXFEntAttributeField& at,
                                             const LoadUnit::TDXFToleArcField& a);
