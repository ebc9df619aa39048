#pragma once

#include <string>

#include "dxfread/DxfWorkRecords.h"

namespace LoadUnit {

// Decoding of DXF TEXT and MTEXT strings into plain text. The model's
// SetDTextStr and SetMTextStr run these on its DTextStr and MTextStr.
//
// Range positions count UTF-16 units of the decoded text: a range [a, b)
// covers the units a to b - 1.

// Most overline or underline ranges a TEXT keeps: a further range replaces
// the last one.
inline constexpr int kDTextMaxRanges = 500;

// TEXT, ATTDEF and ATTRIB values: the "%%" codes (special characters,
// character numbers, the overline and underline switches) and "\U+XXXX"
// escapes. r is overwritten.
void DecodeDTextStr(const std::u16string& s, TDxfDTextStrField& r);

// MTEXT: cuts the string into segments, each with the format codes in force
// (fm) and its text (st); a stacked fraction is a segment of its own whose fm
// ends in "\S;" and whose st is the raw stack. Line breaks are U+000A in the
// text, non-breaking spaces U+0009. r is overwritten.
void DecodeMTextStr(const std::u16string& s, TDxfMTextStrField& r);

}  // namespace LoadUnit
