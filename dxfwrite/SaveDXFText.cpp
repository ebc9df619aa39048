// Value texts of the DXF file writer.
#include "dxfwrite/SaveDXFText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/Encoding.h"
#include "common/Numeric.h"

namespace SaveUnit {

char* WriteDXFInt(long long v, int width, char* out) {
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    const int n = static_cast<int>(end - digits);
    for (int k = n; k < width; ++k) *out++ = ' ';
    std::memcpy(out, digits, static_cast<std::size_t>(n));
    return out + n;
}

char* WriteDXFHandle(long long h, char* out) {
    char* const end = std::to_chars(out, out + 24, h, 16).ptr;
    for (char* c = out; c < end; ++c)
        if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
    return end;
}

std::string DXFCodeStr(int code) { return DXFIntStr(code, 3); }

std::string DXFIntStr(long long v, int width) {
    char buf[kDXFNumberMax + 32];
    const int w = width < 32 ? width : 32;
    return std::string(buf, WriteDXFInt(v, w, buf));
}

std::string DXFHandleStr(long long h) {
    char buf[kDXFNumberMax];
    return std::string(buf, WriteDXFHandle(h, buf));
}

namespace {

// A real's text is its value rounded to 15 significant digits, written in
// the general format (plain from 1e-4 below 1e15, else mantissa "E"
// exponent), after the mantissa has been rounded once more to 1e-14. The
// library's precision formatting does the rounding exactly but slowly, so
// the common magnitudes take an exact shortcut and only the rest (ties,
// extreme exponents) go to the library.

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kE14 = 100000000000000ull;
constexpr std::uint64_t kE15 = 1000000000000000ull;

// |x| rounded to 15 significant digits: N * 10^(e - 14), N of 15 digits
// (trailing zeros kept), or N = 0 for zero.
struct TDec15 {
    std::uint64_t N = 0;
    int e = 0;
    bool neg = false;
};

// a * b = p + err exactly (Dekker's product; no overflow in the ranges used).
void TwoProduct(double a, double b, double& p, double& err) {
    p = a * b;
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    double t = kSplit * a;
    const double ah = t - (t - a), al = a - ah;
    t = kSplit * b;
    const double bh = t - (t - b), bl = b - bh;
    err = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// ax * 10^(14 - e) rounded to the nearest integer; false when the power is
// not exact or the product lies on a tie, which the library settles.
bool RoundScaled(double ax, int e, std::uint64_t& N) {
    const int k = 14 - e;
    if (k < 0 || k > 22) return false;
    double hi = 0, lo = 0;
    TwoProduct(ax, kPow10[k], hi, lo);
    const double n0 = std::nearbyint(hi);
    // hi - n0 is exact; the sum's rounding keeps which side of 0.5 it is on.
    const double f = (hi - n0) + lo;
    if (f == 0.5 || f == -0.5) return false;
    N = static_cast<std::uint64_t>(n0);
    if (f > 0.5) ++N;
    if (f < -0.5) --N;
    return true;
}

// guess: the decimal exponent if known roughly, else kNoGuess.
constexpr int kNoGuess = 100;

bool Digits15Exact(double x, TDec15& r, int guess) {
    r.neg = x < 0;
    const double ax = std::fabs(x);
    if (!(ax >= 1e-8 && ax < 1e15)) return false;
    // A first guess of the decimal exponent; the rounded digits correct it.
    int e = guess;
    if (e == kNoGuess) {
        // floor(log2 ax * log10 2), which is the decimal exponent or one less.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &ax, sizeof bits);
        const int e2 = static_cast<int>(bits >> 52) - 1023;
        e = (e2 * 78913) >> 18;
        if (e >= -1 && e < 14 && ax >= kPow10[e + 1]) ++e;
    }
    for (int tries = 0; tries < 3; ++tries) {
        std::uint64_t N = 0;
        if (!RoundScaled(ax, e, N)) return false;
        if (N < kE14) {
            --e;
        } else if (N > kE15) {
            ++e;
        } else {
            if (N == kE15) {
                N = kE14;
                ++e;
            }
            r.N = N;
            r.e = e;
            return true;
        }
    }
    return false;
}

void Digits15(double x, TDec15& r, int guess = kNoGuess) {
    if (x == 0) {
        r = TDec15{};
        return;
    }
    if (Digits15Exact(x, r, guess)) return;
    char sci[kDXFNumberMax];
    const char* const end = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 14).ptr;
    const char* p = sci;
    r.neg = *p == '-';
    if (r.neg) ++p;
    std::uint64_t N = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') N = N * 10 + static_cast<std::uint64_t>(*p - '0');
    int exp = 0;
    ++p;  // 'e'
    if (p < end && *p == '+') ++p;
    std::from_chars(p, end, exp);
    r.N = N;
    r.e = exp;
}

bool Scientific(int e) { return e < -4 || e >= 15; }

// m is the double nearest to a 15-digit decimal D of exponent e (-4 .. 14),
// and y lies a few units in the last place from m: y rounds to D's digits
// when it stays well inside half a step of D's last digit. Not used for a
// D that is a power of ten, below which the steps are ten times finer.
bool SameDigits(double m, double y, int e) {
    double am = std::fabs(m);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &am, sizeof bits);
    bits &= 0x7FF0000000000000ull;  // 2^exponent of m (normal, as m >= 1e-4)
    double ulp = 0;
    std::memcpy(&ulp, &bits, sizeof ulp);
    ulp *= 0x1p-52;
    return (std::fabs(y - m) + 0.5 * ulp) * kPow10[14 - e] < 0.25;
}

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of a 15-digit N without its trailing zeros; answers how many.
int SignificantDigits(std::uint64_t N, char* d) {
    int n = 15;
    if (N % 100000000 == 0) N /= 100000000, n -= 8;
    if (N % 10000 == 0) N /= 10000, n -= 4;
    if (N % 100 == 0) N /= 100, n -= 2;
    if (N % 10 == 0) N /= 10, n -= 1;
    int k = n;
    while (N >= 100) {
        const std::uint64_t q = N / 100;
        std::memcpy(d + k - 2, kTwoDigits + 2 * (N - q * 100), 2);
        N = q;
        k -= 2;
    }
    if (N >= 10) {
        std::memcpy(d + k - 2, kTwoDigits + 2 * N, 2);
    } else {
        d[k - 1] = static_cast<char>('0' + N);
    }
    return n;
}

// The general format of r: no trailing zeros, no trailing point. point
// tells whether the text has a decimal point.
char* WriteGeneral15(const TDec15& r, char* o, bool& point) {
    point = false;
    if (r.N == 0) {
        *o++ = '0';
        return o;
    }
    char d[16];
    const int n = SignificantDigits(r.N, d);
    if (r.neg) *o++ = '-';
    const int exp = r.e;
    if (Scientific(exp)) {
        *o++ = d[0];
        if (n > 1) {
            point = true;
            *o++ = '.';
            std::memcpy(o, d + 1, static_cast<std::size_t>(n - 1));
            o += n - 1;
        }
        *o++ = 'E';
        return std::to_chars(o, o + 8, exp).ptr;
    }
    if (exp < 0) {
        point = true;
        *o++ = '0';
        *o++ = '.';
        for (int k = 0; k < -exp - 1; ++k) *o++ = '0';
        std::memcpy(o, d, static_cast<std::size_t>(n));
        return o + n;
    }
    const int intLen = exp + 1;
    if (n <= intLen) {
        std::memcpy(o, d, static_cast<std::size_t>(n));
        o += n;
        for (int k = n; k < intLen; ++k) *o++ = '0';
        return o;
    }
    std::memcpy(o, d, static_cast<std::size_t>(intLen));
    o += intLen;
    point = true;
    *o++ = '.';
    std::memcpy(o, d + intLen, static_cast<std::size_t>(n - intLen));
    return o + (n - intLen);
}

}  // namespace

char* WriteDXFReal(double x, char* out) {
    if (std::fabs(x) <= 1e-14) x = 0;
    TDec15 a;
    Digits15(x, a);
    // The mantissa as the general format shows it (the whole value in plain
    // notation), read back exactly: 15 digits over an exact power of ten is
    // one correctly rounded division.
    const bool sci = Scientific(a.e);
    const int ea = sci ? 0 : a.e;
    double m = static_cast<double>(a.N);
    if (ea < 14) m /= kPow10[14 - ea];
    if (a.neg) m = -m;
    const double y = RoundE14(m);
    TDec15 b;
    if (a.N != kE14 && SameDigits(m, y, ea)) {
        b.N = a.N;
        b.e = ea;
        b.neg = a.neg;
    } else {
        Digits15(y, b, ea);
    }
    bool point = false;
    char* o = WriteGeneral15(b, out, point);
    if (!point) {
        *o++ = '.';
        *o++ = '0';
    }
    if (b.N != 0 && sci) {
        *o++ = 'E';
        o = std::to_chars(o, o + 8, a.e).ptr;
    }
    return o;
}

bool RealToDXFStr(double x, std::string& out) {
    if (!std::isfinite(x)) return false;
    char buf[kDXFNumberMax];
    out.assign(buf, WriteDXFReal(x, buf));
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
