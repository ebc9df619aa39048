#pragma once

#include <string>

// Cleaners for names and keywords: each keeps, in order, every code unit it
// does not remove. A control character is a unit below U+0020.

// Removes blanks (U+0020, U+3000) and control characters.
std::u16string DelBlank(const std::u16string& s);
// Removes the marks "^m" and "\n" (backslash, n) and control characters; a
// non-empty text that leaves nothing gives " ", so a name never becomes empty.
std::u16string DelCrLfMark(const std::u16string& s);
// Removes "'", the double quote and control characters.
std::u16string DelQuote(const std::u16string& s);
std::u16string DelCtrlChar(const std::u16string& s);
// Removes the characters that file names may not hold: \ / : * ? " < > | and
// control characters.
std::u16string DelBadFileChar(const std::u16string& s);
