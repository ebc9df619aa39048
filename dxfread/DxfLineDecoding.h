#pragma once

// How the lines of a DXF file are decoded: one decision for the whole file,
// taken before any line is read, so that every text and name of it is read
// the same way and the lines read otherwise than the file says can be told.

#include <cstddef>
#include <string_view>

#include "common/Encoding.h"

namespace LoadUnit {

class TDXFLineBuffer;

struct TLineDecoding {
    bool utf8 = false;
    // The code page of the lines not read as UTF-8, by the name glibc's
    // converter knows it ("CP1252"); nullptr for CP932.
    const char* codePage = nullptr;
    // UTF-8: whether its lines that are no UTF-8 are read in codePage;
    // otherwise each of their bad bytes is marked.
    bool notUtf8InCodePage = false;
};

// What a line's bytes are as UTF-8. Whole: valid (ASCII included). Strays:
// UTF-8 that lost bytes, its valid characters of two bytes or more
// outnumbering its ill-formed parts. None: bytes of another code page, in
// which a byte pair that spells UTF-8 comes by chance: the Shift_JIS of
// "通芯" holds one for each bad byte, that of "一階平面図" one for six.
enum class TUtf8Reading { Whole, Strays, None };
TUtf8Reading Utf8ReadingOf(const TUtf8Tally& tally);

// Whether the bytes are whole characters of the code page (nullptr: CP932):
// none without a character, none of the single bytes Windows passes through
// to private or control codes. With cutLeadReads, a CP932 line whose last
// byte is a lead byte cut from its pair reads too, as "・", as a line of a
// file before 2007 does.
bool ReadsInCodePage(std::string_view bytes, const char* codePage, bool cutLeadReads);

// A file before 2007 whose only line outside ASCII is valid UTF-8 of at most
// this many bytes outside ASCII, and whole characters of the code page it
// states as well, keeps that code page: a word of accented Latin or of
// half-width katakana can spell UTF-8 by chance ("Ã©", "ﾃｽ").
inline constexpr std::size_t kFewBytesToTellUtf8 = 4;

// The decoding of lines. A file of 2007 or later is UTF-8; its lines that
// are no UTF-8 (None) are read in the code page it states when every one of
// them reads there, else in CP932 when every one does, else with each bad
// byte marked. A file before 2007 is read in the code page it states
// (nullptr: CP932), unless its lines outside ASCII are all valid UTF-8 (see
// kFewBytesToTellUtf8): writers of such files that write UTF-8 state
// whatever code page. Each line outside ASCII is decoded a constant number
// of times; the others are passed over eight bytes at a time.
TLineDecoding DecideLineDecoding(const TDXFLineBuffer& lines, bool utf8Version, const char* statedCodePage);

}  // namespace LoadUnit
