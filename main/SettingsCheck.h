#pragma once

// The ranges the batch holds the edited numbers to before it writes the
// settings file: each function takes an edit's text and gives the text the
// edit shows afterwards. A text that is no number reads as 0.

#include <string>

// Segments per curve span: a whole number from 2 to 2000.
std::u16string CheckCurveSegments(const std::u16string& text);
// Fill hatching spacing in mm: 0.01 to 10000, anything finer 0 (no fill
// lines), in the general decimal form.
std::u16string CheckHatchSpacing(const std::u16string& text);
// Most lines per hatch: a whole number from 10 to 20000.
std::u16string CheckHatchMaxLines(const std::u16string& text);
// Tiny-line length in mm: 1e-8 to 100000, eight decimals at most, with the
// zeros that end the fraction dropped.
std::u16string CheckTinyLineLength(const std::u16string& text);
