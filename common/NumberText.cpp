#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// Parses the integer syntax for a signed integer of `bits` width (32 or 64)
// and returns its two's-complement bit pattern in the low `bits` bits.
std::optional<std::uint64_t> ParseInteger(const std::u16string& s, int bits) {
    std::size_t p = 0;
    const std::size_t n = s.size();
    while (p < n && s[p] == u' ') ++p;
    bool negative = false;
    if (p < n && (s[p] == u'+' || s[p] == u'-')) {
        negative = s[p] == u'-';
        ++p;
    }
    bool hex = false;
    if (p < n && (s[p] == u'$' || s[p] == u'x' || s[p] == u'X')) {
        hex = true;
        p += 1;
    } else if (p + 1 < n && s[p] == u'0' && (s[p + 1] == u'x' || s[p + 1] == u'X')) {
        hex = true;
        p += 2;
    }
    if (p >= n) return std::nullopt;

    const std::uint64_t widthMask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    std::uint64_t value = 0;
    if (hex) {
        if (n - p > static_cast<std::size_t>(bits / 4)) return std::nullopt;
        for (; p < n; ++p) {
            const int d = HexValue(s[p]);
            if (d < 0) return std::nullopt;
            value = (value << 4) | static_cast<std::uint64_t>(d);
        }
    } else {
        // Magnitude limit: 2^(bits-1) - 1 for positive, 2^(bits-1) for negative.
        const std::uint64_t limit = (std::uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
        for (; p < n; ++p) {
            if (!IsDigit(s[p])) return std::nullopt;
            const std::uint64_t d = s[p] - u'0';
            if (value > (limit - d) / 10) return std::nullopt;
            value = value * 10 + d;
        }
    }
    if (negative) value = std::uint64_t{0} - value;
    return value & widthMask;
}

std::u16string Widen(const std::string& a) { return std::u16string(a.begin(), a.end()); }

// A finite non-negative value as 0.digits x 10^exp; empty digits mean zero.
struct Decimal {
    std::string digits;
    int exp = 0;
};

// The shortest digits that read back as |x|.
Decimal ShortestDecimal(double x) {
    Decimal d;
    x = std::fabs(x);
    if (x == 0) return d;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    const std::string text(buf, r.ptr);
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    int exp10 = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exp10);
    d.exp = exp10 + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps the first `keep` digits, rounding halves away from zero.
void KeepDigits(Decimal& d, long keep) {
    if (keep >= static_cast<long>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exp += 1;
        } else {
            d.digits[i - 1] += 1;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

std::string NonFinite(double x) {
    if (std::isnan(x)) return "NAN";
    return x < 0 ? "-INF" : "INF";
}

std::string FormatFixed(int keta, double x, bool group) {
    if (!std::isfinite(x)) return NonFinite(x);
    keta = std::clamp(keta, 0, 1074);
    Decimal d = ShortestDecimal(x);
    KeepDigits(d, static_cast<long>(d.exp) + keta);

    std::string intPart;
    for (int i = 0; i < d.exp; ++i)
        intPart += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    if (intPart.empty()) intPart = "0";
    if (group) {
        std::string grouped;
        const std::size_t len = intPart.size();
        for (std::size_t i = 0; i < len; ++i) {
            if (i > 0 && (len - i) % 3 == 0) grouped += ',';
            grouped += intPart[i];
        }
        intPart = std::move(grouped);
    }

    std::string out;
    if (std::signbit(x) && !d.digits.empty()) out += '-';
    out += intPart;
    if (keta > 0) {
        out += '.';
        for (int j = 0; j < keta; ++j) {
            const int i = d.exp + j;
            out += i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
        }
    }
    return out;
}

}  // namespace

int StrToIntZ(const std::u16string& s) { return StrToIntOpt(s).value_or(0); }

std::optional<int> StrToIntOpt(const std::u16string& s) {
    const auto v = ParseInteger(s, 32);
    if (!v) return std::nullopt;
    return static_cast<int>(static_cast<std::uint32_t>(*v));
}

int StrToInt64Z(const std::u16string& s) {
    const auto v = ParseInteger(s, 64);
    return v ? static_cast<int>(static_cast<std::uint32_t>(*v)) : 0;
}

namespace {

// Whether a number text of the real syntax that lies outside the range of a
// double lies above it rather than below: the power of ten of its first
// significant digit, its exponent counted in, is positive.
bool Overflows(std::string_view t) {
    const std::size_t e = std::min(t.find_first_of("eE"), t.size());
    long long power = 0;
    bool pastPoint = false;
    bool significant = false;
    for (std::size_t k = 0; k < e && !significant; ++k) {
        const char c = t[k];
        if (c == '.') {
            pastPoint = true;
        } else if (c >= '1' && c <= '9') {
            significant = true;
        } else if (c == '0' && pastPoint) {
            --power;
        }
    }
    if (!significant) return false;
    if (!pastPoint) {
        // The digits before the point from the first significant one.
        const std::size_t first = t.find_first_of("123456789");
        const std::size_t point = std::min(t.find('.'), e);
        power = static_cast<long long>(point - first);
    }
    long long exp = 0;
    bool negative = false;
    for (std::size_t k = e + 1; k < t.size(); ++k) {
        if (t[k] == '-') negative = true;
        if (t[k] >= '0' && t[k] <= '9') exp = std::min<long long>(exp * 10 + (t[k] - '0'), 1LL << 40);
    }
    return power + (negative ? -exp : exp) > 0;
}

// At most 15 digits hold an integer below 2^53, which a double holds
// exactly, as it holds every power of ten up to 10^22: the one division of
// two exact numbers is rounded once, to the double nearest the decimal, the
// very double from_chars gives.
constexpr std::size_t kExactDigits = 15;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15};

double ExactDecimal(std::uint64_t mantissa, std::size_t fractionDigits, bool negative) {
    const double v = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
    return negative ? -v : v;
}

}  // namespace

bool StrToRealFinite(const std::u16string& s, double& value) {
    value = 0;
    std::size_t p = 0;
    const std::size_t n = s.size();
    while (p < n && s[p] == u' ') ++p;
    // from_chars takes no plus sign before the number.
    std::size_t from = p;
    if (p < n && (s[p] == u'+' || s[p] == u'-')) {
        if (s[p] == u'+') from = p + 1;
        ++p;
    }
    const bool negative = p > from;
    // The digits are gathered as they are checked: most numbers of a
    // drawing are read exactly from them, without from_chars.
    std::size_t mantissaDigits = 0;
    std::size_t fractionDigits = 0;
    std::uint64_t mantissa = 0;
    for (; p < n && IsDigit(s[p]); ++p, ++mantissaDigits) mantissa = mantissa * 10 + (s[p] - u'0');
    if (p < n && s[p] == u'.') {
        for (++p; p < n && IsDigit(s[p]); ++p, ++mantissaDigits, ++fractionDigits) {
            mantissa = mantissa * 10 + (s[p] - u'0');
        }
    }
    if (mantissaDigits == 0) return false;
    bool exponent = false;
    if (p < n && (s[p] == u'E' || s[p] == u'e')) {
        exponent = true;
        ++p;
        if (p < n && (s[p] == u'+' || s[p] == u'-')) ++p;
        std::size_t expDigits = 0;
        for (; p < n && IsDigit(s[p]); ++p) ++expDigits;
        if (expDigits == 0) return false;
    }
    if (p != n) return false;
    if (!exponent && mantissaDigits <= kExactDigits) {
        value = ExactDecimal(mantissa, fractionDigits, negative);
        return true;
    }

    // Every character left is ASCII. It goes to from_chars on the stack
    // while it fits: a drawing holds millions of short numbers.
    const std::size_t len = n - from;
    char small[64];
    std::string large;
    char* ascii = small;
    if (len > sizeof small) {
        large.resize(len);
        ascii = large.data();
    }
    for (std::size_t k = 0; k < len; ++k) ascii[k] = static_cast<char>(s[from + k]);
    double v = 0;
    const auto r = std::from_chars(ascii, ascii + len, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range && r.ptr == ascii + len) {
        // Out of range one way is below the smallest double, which reads
        // as 0; the other way is no finite number.
        return !Overflows(std::string_view(ascii, len));
    }
    if (r.ec != std::errc() || r.ptr != ascii + len || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool RealTextNotFinite(const std::u16string& s) {
    double v = 0;
    if (StrToRealFinite(s, v)) return false;
    std::size_t p = 0;
    const std::size_t n = s.size();
    while (p < n && s[p] == u' ') ++p;
    if (p < n && (s[p] == u'+' || s[p] == u'-')) ++p;
    std::string t;
    for (; p < n; ++p) {
        if (s[p] > 0x7F) return false;
        t.push_back(static_cast<char>(s[p] >= u'a' && s[p] <= u'z' ? s[p] - 32 : s[p]));
    }
    if (t == "NAN" || t == "INF" || t == "INFINITY" || (t.starts_with("NAN(") && t.ends_with(")"))) return true;
    // As the C library of Windows writes them, with the digits of a precision after.
    for (const std::string_view w : {"1.#INF", "1.#IND", "1.#QNAN", "1.#SNAN"}) {
        if (t.starts_with(w) && std::all_of(t.begin() + static_cast<std::ptrdiff_t>(w.size()), t.end(),
                                            [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    // A number of the real syntax past the range of a double (one below it
    // reads as 0).
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    return r.ptr == t.data() + t.size() && r.ec == std::errc::result_out_of_range;
}

double StrToRealZ(const std::u16string& s) {
    double value = 0;
    StrToRealFinite(s, value);
    return value;
}

std::u16string IntToStrZ(int n) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    return Widen(std::string(buf, r.ptr));
}

std::u16string RealToStr(double x) {
    if (!std::isfinite(x)) return Widen(NonFinite(x));
    Decimal d = ShortestDecimal(x);
    KeepDigits(d, 15);
    if (d.digits.empty()) return u"0";

    std::string out;
    if (std::signbit(x)) out += '-';
    if (d.exp > 15 || d.exp < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += 'E';
        out += std::to_string(d.exp - 1);
    } else if (d.exp <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exp), '0');
        out += d.digits;
    } else {
        const std::size_t intLen = static_cast<std::size_t>(d.exp);
        if (d.digits.size() <= intLen) {
            out += d.digits;
            out.append(intLen - d.digits.size(), '0');
        } else {
            out.append(d.digits, 0, intLen);
            out += '.';
            out.append(d.digits, intLen);
        }
    }
    return Widen(out);
}

std::u16string RealToStrF(int keta, double x) { return Widen(FormatFixed(keta, x, false)); }

std::u16string RealToStrN(int keta, double x) { return Widen(FormatFixed(keta, x, true)); }

std::u16string BoolToStr01(bool b) { return b ? u"1" : u"0"; }

std::u16string TrimZeroStr(const std::u16string& s)
{
    const std::size_t e = s.find(u'E');
    std::u16string body = s.substr(0, e);
    const std::u16string exponent = e == std::u16string::npos ? std::u16string() : s.substr(e);
    if (body.find(u'.') == std::u16string::npos) return body + exponent;
    while (!body.empty() && body.back() == u'0') body.pop_back();
    if (!body.empty() && body.back() == u'.') body.pop_back();
    return body + exponent;
}
