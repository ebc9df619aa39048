#pragma once

#include <cstddef>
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

// Most segments one MTEXT is cut into, far beyond what a drawing's text
// holds: past them format codes, braces and stacks are passed over and the
// text goes on in the last segment, so that no string makes more work for
// the layout and more text runs than this many.
inline constexpr std::size_t kMTextMaxSegments = 10'000;

// How many characters the MTEXT decoding and layouts take between two looks
// at the stop signal: one look per some microseconds of work.
inline constexpr std::size_t kMTextStopCheckSteps = 4096;

// MTEXT: cuts the string into segments, each with the format codes in force
// (fm, through fmt) and its text (st); a stacked fraction is a segment of its
// own (stack) whose st is the raw stack. Line breaks are U+000A in the text,
// non-breaking spaces U+0009. One pass, in time and memory linear in the
// string; a stop signal ends it early. r is overwritten.
void DecodeMTextStr(const std::u16string& s, TDxfMTextStrField& r);

// The diameter signs texts hold as characters become "φ", as "%%c" and the
// "\U+2205" escape do: U+2205 (a 2007 or later file stores "%%c" so) and
// U+2300 (as one writer does). With ansi (a JWW 6.00 drawing, whose code
// page has none of them) so does "Ø" (U+00D8), the diameter of Western
// drawings; a 7.00 drawing keeps it. One unit for one unit: ranges into s
// stay as they are.
void DiameterSignsToPhi(std::u16string& s, bool ansi);

}  // namespace LoadUnit
