// Value texts of the DXF file writer.
#include "dxfwrite/SaveDXFText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/Encoding.h"
#include "common/Numeric.h"

namespace SaveUnit {

std::string DXFCodeStr(int code) { return DXFIntStr(code, 3); }

std::string DXFIntStr(long long v, int width) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

std::string DXFHandleStr(long long h) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, h, 16);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

namespace {

// x in the general format with 15 significant digits: plain notation for 0
// and for magnitudes from 1e-4 below 1e15, else mantissa "E" exponent
// without "+" or leading zeros; no trailing zeros, no trailing point.
// Writes into out (at least 40 chars) and answers the length; no allocation,
// as every real of the file passes here twice.
std::size_t General15(double x, char* out) {
    char sci[40];
    const auto r = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 14);
    const char* p = sci;
    const char* const end = r.ptr;
    char* o = out;
    if (*p == '-') {
        *o++ = '-';
        ++p;
    }
    char digits[20];
    std::size_t n = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    int exp = 0;
    ++p;  // 'e'
    if (p < end && *p == '+') ++p;
    std::from_chars(p, end, exp);
    while (n > 1 && digits[n - 1] == '0') --n;
    if (n == 1 && digits[0] == '0') {
        out[0] = '0';
        return 1;
    }
    if (exp < -4 || exp >= 15) {
        *o++ = digits[0];
        if (n > 1) {
            *o++ = '.';
            for (std::size_t k = 1; k < n; ++k) *o++ = digits[k];
        }
        *o++ = 'E';
        o = std::to_chars(o, o + 8, exp).ptr;
        return static_cast<std::size_t>(o - out);
    }
    if (exp < 0) {
        *o++ = '0';
        *o++ = '.';
        for (int k = 0; k < -exp - 1; ++k) *o++ = '0';
        for (std::size_t k = 0; k < n; ++k) *o++ = digits[k];
    } else {
        const std::size_t intLen = static_cast<std::size_t>(exp) + 1;
        for (std::size_t k = 0; k < intLen; ++k) *o++ = k < n ? digits[k] : '0';
        if (n > intLen) {
            *o++ = '.';
            for (std::size_t k = intLen; k < n; ++k) *o++ = digits[k];
        }
    }
    return static_cast<std::size_t>(o - out);
}

}  // namespace

bool RealToDXFStr(double x, std::string& out) {
    if (!std::isfinite(x)) return false;
    if (std::fabs(x) <= 1e-14) x = 0;
    char first[48];
    const std::size_t len = General15(x, first);
    std::size_t mantLen = len;
    for (std::size_t k = 0; k < len; ++k)
        if (first[k] == 'E') {
            mantLen = k;
            break;
        }
    double mantissa = 0;
    std::from_chars(first, first + mantLen, mantissa);
    char second[48];
    const std::size_t n = General15(RoundE14(mantissa), second);
    const std::string_view m(second, n);
    out.assign(m);
    if (m.find('.') == std::string_view::npos) out += ".0";
    if (m != "0") out.append(first + mantLen, len - mantLen);
    return true;
}

std::uint32_t TDXFTextEncoder::Lookup(char16_t u) {
    if (cp932_.empty()) cp932_.assign(0x10000, 0);
    std::uint32_t& v = cp932_[u];
    if (v != 0) return v;
    v = 1;
    if (u >= 0xD800 && u <= 0xDFFF) return v;
    const std::u16string one(1, u);
    const std::string b = StrToSjisBytes(one);
    if (b.empty() || b.size() > 2 || SjisBytesToStr(b) != one) return v;
    if (b.size() == 1) {
        v = 0x100u | static_cast<unsigned char>(b[0]);
    } else {
        v = 0x20000u | (static_cast<std::uint32_t>(static_cast<unsigned char>(b[0])) << 8) |
            static_cast<unsigned char>(b[1]);
    }
    return v;
}

void TDXFTextEncoder::Ansi(const std::u16string& s, std::string& out) {
    static const char hex[] = "0123456789ABCDEF";
    for (const char16_t u : s) {
        if (u < 0x20) {
            out.push_back(' ');
        } else if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else {
            const std::uint32_t v = Lookup(u);
            if (v & 0x20000u) {
                out.push_back(static_cast<char>((v >> 8) & 0xFF));
                out.push_back(static_cast<char>(v & 0xFF));
            } else if (v & 0x100u) {
                out.push_back(static_cast<char>(v & 0xFF));
            } else {
                out += "\\U+";
                for (int k = 12; k >= 0; k -= 4) out.push_back(hex[(u >> k) & 0xF]);
            }
        }
    }
}

void TDXFTextEncoder::Utf8(const std::u16string& s, std::string& out) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::uint32_t c = s[i];
        if (c < 0x20) c = ' ';
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

}  // namespace SaveUnit
