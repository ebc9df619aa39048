#pragma once

// "\M+nXXXX": a double-byte character of code page n, which AutoCAD writes
// when a text was saved under a code page that cannot hold it. Code page 1
// is CP932, the drawings' own, so its characters are decoded wherever the
// "\U+" escapes are; any other code page has no table here and its escapes
// stay as they are.

#include <cstddef>
#include <string>

namespace LoadUnit {

// Length of a whole escape: backslash, "M+", the code page and four hex digits.
inline constexpr std::size_t kCodePageEscapeLen = 8;

// True when s holds at i a whole CP932 escape whose two bytes make one
// character; c is then that character. A cut or malformed escape, another
// code page, or bytes that are no double-byte character give false.
bool CodePageEscapeAt(const std::u16string& s, std::size_t i, char16_t& c);

}  // namespace LoadUnit
