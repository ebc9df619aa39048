#pragma once

// TOLERANCE explode with its bound on the work items, so that a hostile frame
// string of megabytes of symbols cannot fill memory.

#include <cstddef>

#include "dxfread/DxfModel.h"

namespace LoadUnit {

// A real frame makes some tens of items; reading stops once the work arrays
// hold this many together (the row being closed adds a few more).
inline constexpr std::size_t kToleMaxItems = 200'000;

// TDXFmodel::ToleExplode with the item bound maxItems.
void ToleExplodeWithin(TDXFmodel& m, const TDXFEntToleranceField& e, std::size_t maxItems);

}  // namespace LoadUnit
