#pragma once

#include <string>

// Half-width characters are U+0020..U+007E and U+FF61..U+FF9F (half-width
// katakana): one display column and half the character width. Every other
// character is full-width: two columns, the whole width. A surrogate pair is
// one character.

bool IsHankaku(char16_t c);
// True for a one-unit text holding a half-width character.
bool IsHankaku(const std::u16string& c);
// True when every unit of s is half-width (also for an empty text).
bool IsAllHankaku(const std::u16string& s);

// Half-width characters to full-width ones: ASCII to U+FF01..U+FF5E (with
// ” ’ ￥ for the double quote, apostrophe and backslash, U+3000 for the
// blank), half-width katakana to katakana, a kana followed by a voicing mark
// to the voiced kana.
std::u16string HanToZen(const std::u16string& s);

// Drawn length: width per full-width character, width/2 per half-width one,
// nothing for control characters; between characters space, or space/2
// after a half-width one. 0 for an empty text.
double GetMojiLen(const std::u16string& s, double width, double space);
// Fixed pitch: n * width + (n - 1) * space with n characters (-space when empty).
double GetMojiLenFix(const std::u16string& s, double width, double space);
// Drawn length measured on the CP932 bytes: a double-byte character adds
// width, any other byte width/2; each is followed by space (or space/2) when
// more bytes follow.
double GetMojiLenSJ(const std::u16string& s, double width, double space);

// Display columns: half-width 1, control characters 0, others 2.
int MojiWidthCount(const std::u16string& s);

// The characters that begin at display column col or later (from 1), taken
// while fewer than w columns have been taken; the last may pass w by one. A
// full-width character that starts at col - 1 is skipped whole.
std::u16string MidStrByWidth(const std::u16string& s, int col, int w);
// The characters from position i on while their columns total at most w;
// next is the position of the first character not taken (i when i >= length;
// a negative i counts as 0).
std::u16string CopyStrByWidth(const std::u16string& s, int i, int w, int& next);
