#pragma once

// The value text of a dimension whose block is built from its points, in the
// units its style gives: lengths as scientific, decimal, engineering,
// architectural or fractional numbers (DIMLUNIT, DIMFRAC), angles in decimal
// degrees, degrees/minutes/seconds, grads or radians (DIMAUNIT), with the
// style's rounding, decimals, zero suppression, separator and suffix.

#include <cstddef>
#include <string>

namespace LoadUnit {

// The most UTF-16 units of a built dimension text: what the UTF-16 form of a
// JWW text holds (the ANSI form holds less and is cut again when written).
// A longer text of the file (group 1, DIMPOST) is cut to it.
inline constexpr std::size_t kMaxDimensionTextUnits = 0xFFFE;
// What of a text of the file is kept to build a dimension's text from:
// enough to cut the text made where the whole would be cut, and to know that
// it was cut, without copying a text of megabytes for every dimension.
inline constexpr std::size_t kDimensionTextKept = kMaxDimensionTextUnits + 2;

// The dimension variables the value text is written with, AutoCAD's
// defaults where a drawing sets none.
struct TDimValueStyle {
    int lunit = 2;        // DIMLUNIT
    int frac = 0;         // DIMFRAC
    int dec = 4;          // DIMDEC
    int zin = 0;          // DIMZIN
    double rnd = 0;       // DIMRND
    double lfac = 1;      // DIMLFAC
    int dsep = '.';       // DIMDSEP
    std::u16string post;  // DIMPOST
    int aunit = 0;        // DIMAUNIT
    int adec = 0;         // DIMADEC (below 0: DIMDEC)
    int azin = 0;         // DIMAZIN
};

// A length measured in drawing units, as its dimension writes it: scaled by
// DIMLFAC, rounded by DIMRND, in DIMLUNIT's form, with DIMPOST. Never "0"
// for a value that is not 0; a value that no double holds after the scaling
// is written in scientific form.
std::u16string DimLengthText(double measured, const TDimValueStyle& s);

// An angle in radians as its dimension writes it, in DIMAUNIT's unit.
std::u16string DimAngleText(double radians, const TDimValueStyle& s);

// s cut to at most kMaxDimensionTextUnits, never between the halves of a
// surrogate pair; true when it was cut.
bool CutDimensionText(std::u16string& s);

}  // namespace LoadUnit
