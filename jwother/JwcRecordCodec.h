#pragma once

// The file forms of the old entity records: line 22 bytes, point 12, arc 32
// and text 24, the same in the JWC and the JWK file except for the text
// address, which the text codec carries as its raw 32-bit word.
//
// An arc stores its flatness as h * 10000 in 16 unsigned bits and its angles
// as degrees * 65536 in signed 32 bits, rounded to the nearest step with ties
// to even. Where those fields cannot hold an arc as it stands, the writer
// stores the same curve in a form they can hold (see JwcArcOut).

#include <cstddef>
#include <string>

#include "jwother/JwcTypes.h"

inline constexpr std::size_t kJwcLineRecordSize = 22;
inline constexpr std::size_t kJwcTenRecordSize = 12;
inline constexpr std::size_t kJwcArcRecordSize = 32;
inline constexpr std::size_t kJwcMojiRecordSize = 24;

void JwcLineOut(const TEntJwcLine& e, std::string& out);
TEntJwcLine JwcLineIn(const unsigned char* b);

void JwcTenOut(const TEntJwcTen& e, std::string& out);
TEntJwcTen JwcTenIn(const unsigned char* b);

// Appends the 32 bytes of the arc. A flatness above 6.5535 is written as the
// same curve with its axes exchanged (r h, 1/h, tilt + 90, both angles - 90);
// a negative one mirrored (|h|, start -et, end -st); an angle whose 16.16
// form would overflow is first brought into [0, 360). False, with nothing
// appended, when the flatness or an angle is not a finite number, or the
// exchanged radius leaves the Single range.
bool JwcArcOut(const TEntJwcArc2& e, std::string& out);
TEntJwcArc2 JwcArcIn(const unsigned char* b);

// Appends the 24 bytes of the text record with the given address word (JWK:
// the offset into the text area; JWC: segment << 16 | offset). s is not part
// of the record.
void JwcMojiOut(const TEntJwcMoji2& e, std::uint32_t address, std::string& out);
// The record with p set to the raw address word read as signed; s empty.
TEntJwcMoji2 JwcMojiIn(const unsigned char* b);
