#pragma once

// Text that stands in one line of a terminal, in the order it was written:
// a file name may hold line ends, other controls and the characters that
// turn the text around them (a name ending "\u202Egpj.exe" shows as
// "exe.jpg"), and bytes that are no UTF-8 at all.

#include <string>
#include <string_view>

// Whether a terminal would break the line at cp, or reorder the text around
// it: control characters (C0, DEL, C1), the line and paragraph separators
// (U+2028, U+2029: the window's log page breaks its line there) and the
// marks, embeddings, overrides and isolates of bidirectional text (U+061C,
// U+200E, U+200F, U+202A-U+202E, U+2066-U+2069).
bool BreaksOrReordersLine(char32_t cp);

// b as it can stand in one line: valid UTF-8 as it is, but each character
// BreaksOrReordersLine names and each byte that is no part of a valid
// character as "?".
std::string Utf8ForOneLine(std::string_view b);
