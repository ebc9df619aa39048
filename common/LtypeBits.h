#pragma once

#include <cstdint>
#include <vector>

// Turns a Jw_cad 32-bit line-type bit pattern into dash (positive) and gap
// (negative) lengths, each run of equal bits times `unit`, walking from the
// most significant bit. The pattern is first reduced to its shortest repeat
// (32 -> 16 -> 8 -> 4 -> 2 bits, while both halves are equal and not all
// ones). `pat` receives exactly the lengths; the result is their number.
int LtypeBitToPattern(std::uint32_t bits, std::vector<double>& pat, double unit);
