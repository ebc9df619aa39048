// How the DXF file writer turns values into line texts: group codes, padded
// integers, handles, reals, and texts in CP932 (R12, R2000) or UTF-8 (R2007).
// Numbers use "." whatever the process locale, because they never pass
// through the C library's locale-aware formatting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace SaveUnit {

// The writers below put their text at out and answer its end; out must have
// room for kDXFNumberMax characters. They allocate nothing, because every
// line of a file passes through one of them.
constexpr std::size_t kDXFNumberMax = 48;
char* WriteDXFInt(long long v, int width, char* out);
char* WriteDXFHandle(long long h, char* out);
// x must be finite.
char* WriteDXFReal(double x, char* out);

// The code right-aligned in three columns ("  0", " 10", "100"); wider codes
// stand as they are ("1001").
std::string DXFCodeStr(int code);
// v right-aligned in width columns, as "%*d" writes it.
std::string DXFIntStr(long long v, int width);
// Upper-case hexadecimal without leading zeros; 0 gives "0".
std::string DXFHandleStr(long long h);

// The text of a real value: 15 significant digits, rounded to 1e-14, with
// ".0" where no point would show (0.0, 100.0, 5.0E-5, 1.0E20). False (and
// nothing written) for NaN and infinities, which no DXF reader accepts.
bool RealToDXFStr(double x, std::string& out);

// Text encoders for value lines. Every unit below U+0020 becomes a blank, so
// that a value never breaks the pairing of code and value lines.
class TDXFTextEncoder {
public:
    // CP932: a unit is written as CP932 bytes only when they decode back to
    // it; any other unit (a best fit such as U+00A5 to 0x5C, a surrogate, a
    // character the code page lacks) becomes "\U+XXXX".
    void Ansi(const std::u16string& s, std::string& out);
    // UTF-8 without a signature; a lone surrogate becomes U+FFFD.
    static void Utf8(const std::u16string& s, std::string& out);

private:
    // Per BMP unit: 0 not yet looked up, 1 not in CP932, else 0x100 | one byte
    // or 0x20000 | two bytes (lead byte high).
    std::vector<std::uint32_t> cp932_;
    std::uint32_t Lookup(char16_t u);
};

}  // namespace SaveUnit
