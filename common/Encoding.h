#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/ByteText.h"

// Conversions between texts (UTF-16) and bytes. The ANSI code page is CP932,
// Windows' Shift_JIS, in which 0x5C is the backslash and 0x7E the tilde.

// Number of CP932 bytes of s up to its first U+0000.
int SjisByteLen(const std::u16string& s);

// CP932 bytes decoded up to the first zero byte. The single bytes 0x80, 0xA0
// and 0xFD-0xFF decode as Windows decodes them (U+0080, U+F8F0-U+F8F3); any
// other byte or pair without a character becomes U+30FB, the code page's
// default character (a lead byte with no valid second byte counts alone, so
// the byte after it is kept).
std::u16string SjisBytesToStr(const std::string& b);
// The same for bytes in place.
std::u16string SjisViewToStr(std::string_view b);
// The same, *defaulted telling whether a byte or pair without a character
// became U+30FB (the pair of U+30FB itself aside).
std::u16string SjisViewToStr(std::string_view b, bool* defaulted);

// Bytes in another Windows code page, named as glibc's converter knows it
// ("CP1252", "CP936"), decoded up to the first zero byte. A byte that begins
// no character of that code page, or a double-byte character cut off at the
// end, becomes U+FFFD; where the converter cannot be had, ASCII stays and
// every other byte becomes U+FFFD. CP932 goes through SjisBytesToStr, which
// decodes as Windows does.
std::u16string CodePageBytesToStr(std::string_view b, const char* name);

// s in CP932, no terminator; a character that CP932 cannot hold (a lone
// surrogate, or a surrogate pair as one character) becomes "?". U+0080 and
// U+F8F0-U+F8F3 go back to their single bytes, so such bytes survive a round trip.
// With lost given, *lost becomes whether any character became "?" that way.
std::string StrToSjisBytes(const std::u16string& s, bool* lost = nullptr);

// buf becomes n zero bytes (n below 0 counts as 0) that receive the CP932
// bytes of s from the start; a double-byte character that does not fit whole
// is dropped and copying ends there.
void StrToSjisFixed(const std::u16string& s, int n, std::string& buf);
// The same with the buffer filled with blanks (0x20) first.
void StrToSjisFixedSp(const std::u16string& s, int n, std::string& buf);

// UTF-8 bytes decoded up to the first zero byte; "?" when they are not valid
// UTF-8 (overlong forms, surrogates and truncated sequences included).
std::u16string Utf8BytesToStr(const std::string& b);
// What a decoding of UTF-8 bytes met: its valid characters of two to four
// bytes, and its ill-formed parts.
struct TUtf8Tally {
    std::size_t multiByte = 0;
    std::size_t badParts = 0;
};
// UTF-8 bytes decoded up to the first zero byte, keeping every valid
// character: each maximal part of an ill-formed sequence (a byte that begins
// none, or a beginning cut short) becomes one U+FFFD, as Unicode's
// replacement practice counts them. *tally counts what was met.
std::u16string Utf8BytesToStrReplacing(std::string_view b, TUtf8Tally* tally = nullptr);
// All of b for people to read: valid UTF-8 decoded, and each byte that
// starts no valid sequence, or is a control character, shown as "\xNN"
// (upper-case hex), so that a name in another encoding still tells which
// file it is and never breaks a line.
std::u16string Utf8BytesToStrEscaped(std::string_view b);
// s in UTF-8; a lone surrogate becomes U+FFFD.
std::string StrToUtf8Bytes(const std::u16string& s);

// Pairs of bytes, low byte first, up to the first U+0000; a final odd byte is ignored.
std::u16string Utf16BytesToStr(const std::string& b);
// The code units of s, low byte first, no byte-order mark, no terminator.
std::string StrToUtf16Bytes(const std::u16string& s);
