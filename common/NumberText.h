#pragma once

#include <optional>
#include <string>

// Numbers read from and written as text. Reading never fails: an empty or
// malformed text reads as 0. Neither direction depends on the process locale:
// the decimal separator is always ".", so files written on one machine read
// the same on another.

// Integer syntax: leading U+0020 blanks, an optional sign, then decimal digits
// or a hexadecimal number introduced by "$", "x", "X", "0x" or "0X". Nothing
// may follow the digits. A decimal value outside the target range is invalid;
// a hexadecimal text of more digits than the target width (8 or 16) is
// invalid, and one that fills the width wraps ("$FFFFFFFF" is -1).
int StrToIntZ(const std::u16string& s);
// The same syntax, telling a text that spells no integer from one that
// spells 0.
std::optional<int> StrToIntOpt(const std::u16string& s);

// Reads s as a 64-bit integer (same syntax) and keeps its low 32 bits, so an
// over-long handle keeps its low part instead of reading as 0.
int StrToInt64Z(const std::u16string& s);

// Real syntax: leading blanks, an optional sign, digits with an optional "."
// and fraction digits, an optional exponent ("E" or "e", optional sign,
// digits). A value beyond the range of a double reads as 0.
double StrToRealZ(const std::u16string& s);
// The same syntax, false (and value 0) for a text that spells no number or
// one beyond the range of a double ("1e999"); a value too small for a
// double reads as 0 and is a number.
bool StrToRealFinite(const std::u16string& s, double& value);
// Whether s, which StrToRealFinite does not read, spells a number that is not
// finite rather than none: "nan", "inf" or "infinity" in any case, Windows'
// "1.#INF", "1.#IND", "1.#QNAN" and "1.#SNAN", or a number past the range of
// a double ("1e999"); each after blanks and an optional sign.
bool RealTextNotFinite(const std::u16string& s);

std::u16string IntToStrZ(int n);

// General format: at most 15 significant digits (the shortest decimal text
// that reads back as x, rounded to 15 digits with halves away from zero),
// trailing zeros dropped; fixed point when 0.00001 <= |x| < 1e15 after that
// rounding, otherwise "1.5E-6" / "1E20" style. NaN and infinities give "NAN",
// "INF" and "-INF".
std::u16string RealToStr(double x);

// Fixed point with exactly keta decimals (keta below 0 counts as 0, above 1074
// as 1074: no double has more decimals). Rounding is done on the shortest
// decimal text that reads back as x, halves away from zero, so a value entered
// as 1.005 shows as "1.01" with two decimals, as the user would expect. A
// result that rounds to zero carries no minus sign.
std::u16string RealToStrF(int keta, double x);

// As RealToStrF with the integer digits grouped by threes. The separator is
// always ",": like the decimal point, it never follows the process locale.
std::u16string RealToStrN(int keta, double x);

// "1" for true, "0" for false: how the settings file writes a switch.
std::u16string BoolToStr01(bool b);

// A number text without the zeros that end its fraction, and without the "."
// when nothing is left after it ("10.500" gives "10.5", "1.000" gives "1",
// "100" stays "100"). An exponent from the first "E" on is kept as it is.
std::u16string TrimZeroStr(const std::u16string& s);
