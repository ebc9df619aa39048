/*
 * Recognises one escape at a given position by checking length, then prefix, then hex digits, and
 * decodes its two bytes as CP932; c is written only on success.
 */
#include "dxfread/DxfCodePageEscape.h"

#include <string>

#include "common/Encoding.h"

namespace LoadUnit {

namespace {

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

}  // namespace

bool CodePageEscapeAt(const std::u16string& s, std::size_t i, char16_t& c) {
    // Testing i first keeps the unsigned subtraction from wrapping.
    if (i >= s.size() || s.size() - i < kCodePageEscapeLen) return false;
    if (s[i] != u'\\' || (s[i + 1] != u'M' && s[i + 1] != u'm') || s[i + 2] != u'+' || s[i + 3] != u'1') return false;
    int bytes[2] = {};
    for (int b = 0; b < 2; ++b) {
        const int hi = HexDigit(s[i + 4 + 2 * b]);
        const int lo = HexDigit(s[i + 5 + 2 * b]);
        if (hi < 0 || lo < 0) return false;
        // "\M+182A0" gives 8 * 16 + 2 = 0x82, then 0xA0.
        bytes[b] = hi * 16 + lo;
    }
    if (bytes[0] == 0 || bytes[1] == 0) return false;
    const std::u16string d = SjisBytesToStr(std::string{static_cast<char>(bytes[0]), static_cast<char>(bytes[1])});
    // Two single-byte characters, such as B1 B2, decode to two units and are refused.
    if (d.size() != 1) return false;
    c = d[0];
    return true;
}

}  // namespace LoadUnit
