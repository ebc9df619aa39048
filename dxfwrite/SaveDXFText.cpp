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
std::string General15(double x) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const std::string sci(buf, r.ptr);
    std::size_t p = 0;
    std::string sign;
    if (sci[p] == '-') {
        sign = "-";
        ++p;
    }
    const std::size_t e = sci.find('e');
    std::string digits;
    for (std::size_t k = p; k < e; ++k)
        if (sci[k] != '.') digits.push_back(sci[k]);
    int exp = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return "0";
    if (exp < -4 || exp >= 15) {
        std::string m = sign + digits.substr(0, 1);
        if (digits.size() > 1) m += "." + digits.substr(1);
        return m + "E" + std::to_string(exp);
    }
    std::string s = sign;
    if (exp < 0) {
        s += "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    } else {
        const std::size_t intLen = static_cast<std::size_t>(exp) + 1;
        if (digits.size() <= intLen) {
            s += digits + std::string(intLen - digits.size(), '0');
        } else {
            s += digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    return s;
}

}  // namespace

bool RealToDXFStr(double x, std::string& out) {
    if (!std::isfinite(x)) return false;
    if (std::fabs(x) <= 1e-14) x = 0;
    std::string s = General15(x);
    std::string exponent;
    const std::size_t e = s.find('E');
    if (e != std::string::npos) {
        exponent = s.substr(e);
        s.erase(e);
    }
    double mantissa = 0;
    std::from_chars(s.data(), s.data() + s.size(), mantissa);
    s = General15(RoundE14(mantissa));
    if (s == "0") exponent.clear();
    if (s.find('.') == std::string::npos) s += ".0";
    out = s + exponent;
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
    std::u16string clean = s;
    for (char16_t& u : clean)
        if (u < 0x20) u = u' ';
    out += StrToUtf8Bytes(clean);
}

}  // namespace SaveUnit
