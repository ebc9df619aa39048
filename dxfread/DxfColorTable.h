#pragma once

#include <array>
#include <cstdint>

namespace LoadUnit {

// The AutoCAD Color Index palette as opaque ARGB values (alpha FF).
extern std::array<std::uint32_t, 256> DXFColorTable;

// Fills DXFColorTable. Indexes 10-249 follow the hue wheel; 250-255 are the
// grey ramp, whose last entry (179,179,179) is deliberately darker than 254.
void InitDXFColorTable();

}  // namespace LoadUnit
