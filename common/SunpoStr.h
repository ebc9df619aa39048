#pragma once

#include <cstdint>
#include <string>

#include "common/BlockTransform.h"

// Bits of a dimension's flag word (the value text's pen width) that shape
// its value text.
inline constexpr int32_t kSunpoFullWidth = 0x8;     // full-width characters
inline constexpr int32_t kSunpoMetres = 0x10;       // value in metres
inline constexpr int32_t kSunpoUnit = 0x20;         // append "mm" or "ｍ"
inline constexpr int32_t kSunpoGrouped = 0x40;      // thousands separators
inline constexpr int32_t kSunpoFixed = 0x80;        // keep trailing zeros
inline constexpr int32_t kSunpoTruncate = 0x100;    // alone: cut the digits
inline constexpr int32_t kSunpoRoundUp = 0x200;     // alone: round up
inline constexpr int32_t kSunpoMarkBefore = 0x400;  // "R" / "φ" before the number
inline constexpr int32_t kSunpoMarkAfter = 0x800;   // "R" / "φ" after the number
// (flags / 4096) mod 10 is the number of decimals.
inline constexpr int32_t kSunpoDigitsUnit = 4096;

// Bits of the kind word (the value text's sFlg).
inline constexpr int32_t kSunpoRadius = 0x100;
inline constexpr int32_t kSunpoDiameter = 0x200;

// The value text of a dimension whose line runs from (x1, y1) to (x2, y2) in
// block coordinates, placed by t and d: the mapped length times scale (a
// scale of 0 or less counts as 1), in metres or millimetres, rounded, written
// and marked as the flags and the kind ask.
std::u16string SunpoStr(int32_t flags, int32_t kind, double x1, double y1, double x2, double y2,
                        double scale, const TBlockTrans& t, double d = 1.0);
