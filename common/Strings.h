#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/ImageText.h"
#include "common/TextCleaners.h"

// Text helpers. Texts are UTF-16; positions are 0-based code-unit indexes and
// "not found" is -1. Where a helper counts characters, a high surrogate
// directly followed by a low surrogate is one character of two units.

// The one-unit text at i; empty when i lies outside the text.
std::u16string CharAt(const std::u16string& s, int i);

// Upper and lower case by Unicode's simple case mapping (ASCII, Latin,
// Greek, Cyrillic, full-width letters, ...), the same whatever the process
// locale, so that keywords and settings compare the same on every machine.
// The result has the same length; characters without a case stay as they are.
std::u16string UpperStr(const std::u16string& s);
std::u16string LowerStr(const std::u16string& s);

// -1 when sub is empty or does not occur.
int IndexOfStr(const std::u16string& sub, const std::u16string& s);
int LastIndexOfStr(const std::u16string& sub, const std::u16string& s);

// s from i to its end; a negative i counts as 0.
std::u16string MidStrFrom(const std::u16string& s, int i);
// At most n code units of s from i; empty when i >= length or n <= 0; a
// negative i counts as 0.
std::u16string MidStr(const std::u16string& s, int i, int n);
// The last n code units; all of s when n >= length, empty when n <= 0.
std::u16string TailStr(const std::u16string& s, int n);
// s repeated n times; empty when n <= 0.
std::u16string DupStr(const std::u16string& s, int n);

// Number of characters (a surrogate pair counts once).
int CharCount(const std::u16string& s);
// -1 when i lies outside s; 1 for the first unit of a surrogate pair, 2 for
// its second, 0 otherwise. Pairs are found scanning from the start.
std::int16_t SurrogateKind(const std::u16string& s, int i);

// Sets a[0..n-1] to the low 8 bits of v; n is cut to a's size.
void FillByteArray(int v, int n, std::string& a);

// Splits s at "\" and "/" ("\\" and "//" count as one separator) into
// parts[0..a], which are cleared first; once part a is reached, each further
// separator clears it again, so it holds what follows the last separator.
// Returns the index of the last part written. A negative a counts as 0.
int SplitBySlash(const std::u16string& s, std::vector<std::u16string>& parts, int a);

// The n-th field (from 1) of s split at every single blank; the last field
// when s has fewer than n fields or n < 1.
std::u16string GetBlankField(const std::u16string& s, int n);

// The data lines of DXF 3DSOLID, BODY and REGION entities: a unit below 32
// becomes a blank, any other unit c becomes 159 - c (modulo 65536).
std::u16string DecodeAcisStr(const std::u16string& s);

// True when UpperStr(s) is "T", "TR", "TRU", "TRUE", "1", "１", "○", "ON",
// "真" or "正".
bool IsTrueStr(const std::u16string& s);
