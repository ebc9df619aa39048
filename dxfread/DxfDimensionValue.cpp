// The value text of a built dimension block, written as AutoCAD writes it
// for the style's units. Lengths come in drawing units (inches where the
// units name feet and inches), angles in radians.

#include "dxfread/DxfDimensionValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <string>

namespace LoadUnit {

namespace {

// The most decimals a value is written with, and the finest fraction
// (1/2^8 = 1/256) that architectural and fractional units have.
constexpr int kMaxDecimals = 8;
// Past this size a value has no digits left to show behind its decimal
// point, and feet, inches and fractions no longer fit a 64-bit count: it is
// written in scientific form whatever the units.
constexpr double kMaxFixed = 1e15;

std::string Chars(double x, std::chars_format f, int dec) {
    // A double past kMaxFixed never comes here in fixed form, so that 64
    // characters hold every result.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, f, dec);
    return r.ec == std::errc{} ? std::string(buf, r.ptr) : std::string("0");
}

// Trailing zeros (and a bare point) and a leading zero before the point.
std::string Suppress(std::string s, bool leading, bool trailing) {
    if (trailing && s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (leading && s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    if (leading && s.size() > 2 && s[0] == '-' && s[1] == '0' && s[2] == '.') s.erase(1, 1);
    return s;
}

// "-0.00" is written without its sign.
std::string Unsigned0(std::string s) {
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

// AutoCAD's scientific form: "1.2500E+01". The mantissa m and exponent e
// given apart serve a value no double holds.
std::string Scientific(double m, long long e, int dec, bool trailing) {
    std::string mant = Chars(m, std::chars_format::fixed, dec);
    if (mant.starts_with("10") || mant.starts_with("-10")) {
        mant = Chars(m / 10, std::chars_format::fixed, dec);
        ++e;
    }
    mant = Suppress(Unsigned0(mant), false, trailing);
    const std::string digits = std::to_string(e < 0 ? -e : e);
    return mant + "E" + (e < 0 ? "-" : "+") + (digits.size() < 2 ? "0" : "") + digits;
}

std::string Scientific(double x, int dec, bool trailing) {
    if (x == 0 || !std::isfinite(x)) return Scientific(0.0, 0, dec, trailing);
    const long long e = static_cast<long long>(std::floor(std::log10(std::abs(x))));
    return Scientific(x / std::pow(10.0, static_cast<double>(e)), e, dec, trailing);
}

std::string Decimal(double x, int dec, bool leading, bool trailing) {
    if (std::abs(x) >= kMaxFixed) return Scientific(x, dec, trailing);
    return Suppress(Unsigned0(Chars(x, std::chars_format::fixed, dec)), leading, trailing);
}

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The decimal points of s as the style's separator.
std::u16string Separated(const std::string& s, int dsep) {
    std::u16string t = U16(s);
    const char16_t sep = dsep > 32 && dsep < 0xD800 ? static_cast<char16_t>(dsep) : u'.';
    std::replace(t.begin(), t.end(), u'.', sep);
    return t;
}

// Feet and inches joined as DIMZIN's two low bits say: 0 leaves out zero
// feet and zero inches, 1 keeps both, 2 keeps zero feet and leaves out zero
// inches, 3 keeps zero inches and leaves out zero feet.
std::u16string FeetInches(const std::u16string& feet, const std::u16string& inches, bool zeroFeet, bool zeroInches,
                          int zin) {
    const int mode = zin & 3;
    const bool keepFeet = !zeroFeet || mode == 1 || mode == 2;
    const bool keepInches = !zeroInches || mode == 1 || mode == 3;
    if (!keepFeet) return inches + u"\"";
    if (!keepInches) return feet + u"'";
    return feet + u"'-" + inches + u"\"";
}

// num/den after whole (none when whole is empty), stacked as DIMFRAC says:
// 0 horizontally, 1 diagonally (MTEXT stack codes), 2 not stacked.
std::u16string WithFraction(const std::u16string& whole, long long num, long long den, int frac) {
    if (num == 0) return whole.empty() ? u"0" : whole;
    const long long g = std::gcd(num, den);
    const std::u16string n = U16(std::to_string(num / g)), d = U16(std::to_string(den / g));
    if (frac == 2) return (whole.empty() ? u"" : whole + u" ") + n + u"/" + d;
    return whole + u"\\S" + n + (frac == 1 ? u"#" : u"/") + d + u";";
}

// Sixteenths (by DIMDEC: 2^DIMDEC parts of a unit) of |x|, rounded.
long long Parts(double x, int dec, long long& den) {
    den = 1LL << std::clamp(dec, 0, kMaxDecimals);
    return std::llround(std::abs(x) * static_cast<double>(den));
}

std::u16string Architectural(double x, const TDimValueStyle& s) {
    long long den = 1;
    const long long n = Parts(x, s.dec, den);
    const long long feet = n / (12 * den), rem = n % (12 * den);
    const long long whole = rem / den, num = rem % den;
    const bool keepFeet = feet != 0 || (s.zin & 3) == 1 || (s.zin & 3) == 2;
    // Zero whole inches before a fraction are written only after feet.
    const std::u16string wholeText = whole == 0 && num != 0 && !keepFeet ? u"" : U16(std::to_string(whole));
    const std::u16string t =
        FeetInches(U16(std::to_string(feet)), WithFraction(wholeText, num, den, s.frac), feet == 0, rem == 0, s.zin);
    return (x < 0 && n != 0 ? u"-" : u"") + t;
}

std::u16string Fractional(double x, const TDimValueStyle& s) {
    long long den = 1;
    const long long n = Parts(x, s.dec, den);
    const long long whole = n / den;
    const std::u16string t = WithFraction(whole == 0 ? u"" : U16(std::to_string(whole)), n % den, den, s.frac);
    return (x < 0 && n != 0 ? u"-" : u"") + t;
}

std::u16string Engineering(double x, const TDimValueStyle& s, int dec) {
    const double a = std::abs(x);
    double feet = std::floor(a / 12);
    double inches = a - feet * 12;
    // Inches that round up to a foot carry into the feet.
    const double unit = std::pow(10.0, dec);
    if (std::round(inches * unit) >= 12 * unit) {
        feet += 1;
        inches = 0;
    }
    const std::string in = Chars(inches, std::chars_format::fixed, dec);
    const bool zeroInches = in.find_first_not_of("0.") == std::string::npos;
    const std::u16string t = FeetInches(U16(Chars(feet, std::chars_format::fixed, 0)),
                                        Separated(Suppress(in, (s.zin & 4) != 0, (s.zin & 8) != 0), s.dsep),
                                        feet == 0, zeroInches, s.zin);
    return (x < 0 && (feet != 0 || !zeroInches) ? u"-" : u"") + t;
}

std::u16string WithPost(const std::u16string& value, const std::u16string& post) {
    if (post.empty()) return value;
    const auto at = post.find(u"<>");
    if (at == std::u16string::npos) return value + post;
    std::u16string p = post;
    return p.replace(at, 2, value);
}

std::u16string Dms(double deg, const TDimValueStyle& s, int dec) {
    if (std::abs(deg) >= kMaxFixed) return Separated(Decimal(deg, dec, false, false), s.dsep) + u"°";
    const std::u16string sign = deg < 0 ? u"-" : u"";
    const double a = std::abs(deg);
    if (dec == 0) return sign + U16(std::to_string(std::llround(a))) + u"°";
    if (dec <= 2) {
        const long long m = std::llround(a * 60);
        return sign + U16(std::to_string(m / 60)) + u"°" + U16(std::to_string(m % 60)) + u"'";
    }
    // Seconds with dec - 4 decimals from the fifth on.
    const int k = std::max(0, dec - 4);
    const long long unit = static_cast<long long>(std::pow(10, k));
    const long long t = std::llround(a * 3600 * static_cast<double>(unit));
    const long long secUnits = t % (60 * unit), minutes = t / (60 * unit);
    const std::string sec = Suppress(
        Chars(static_cast<double>(secUnits) / static_cast<double>(unit), std::chars_format::fixed, k), false,
        (s.azin & 2) != 0);
    return sign + U16(std::to_string(minutes / 60)) + u"°" + U16(std::to_string(minutes % 60)) + u"'" +
           Separated(sec, s.dsep) + u"\"";
}

}  // namespace

std::u16string DimLengthText(double measured, const TDimValueStyle& s) {
    const int dec = std::clamp(s.dec, 0, kMaxDecimals);
    const bool leading = (s.zin & 4) != 0, trailing = (s.zin & 8) != 0;
    const double lfac = std::isfinite(s.lfac) && s.lfac != 0 ? std::abs(s.lfac) : 1.0;
    double x = measured * lfac;
    if (!std::isfinite(x)) {
        // Past every double: the exponent of the product from those of its
        // factors.
        if (!std::isfinite(measured)) return {};
        const double e = std::log10(std::abs(measured)) + std::log10(lfac);
        const double whole = std::floor(e);
        const double m = std::copysign(std::pow(10.0, e - whole), measured);
        return WithPost(Separated(Scientific(m, static_cast<long long>(whole), dec, trailing), s.dsep), s.post);
    }
    if (s.rnd > 0 && std::isfinite(s.rnd)) {
        const double r = std::round(x / s.rnd) * s.rnd;
        if (std::isfinite(r)) x = r;
    }
    std::u16string t;
    if (s.lunit == 1) {
        t = Separated(Scientific(x, dec, trailing), s.dsep);
    } else if (std::abs(x) >= kMaxFixed) {
        t = Separated(Scientific(x, dec, trailing), s.dsep);
    } else if (s.lunit == 3) {
        t = Engineering(x, s, dec);
    } else if (s.lunit == 4) {
        t = Architectural(x, s);
    } else if (s.lunit == 5) {
        t = Fractional(x, s);
    } else {
        t = Separated(Decimal(x, dec, leading, trailing), s.dsep);
    }
    return WithPost(t, s.post);
}

std::u16string DimAngleText(double radians, const TDimValueStyle& s) {
    if (!std::isfinite(radians)) return {};
    int dec = s.adec < 0 ? s.dec : s.adec;
    dec = std::clamp(dec, 0, kMaxDecimals);
    const bool leading = (s.azin & 1) != 0, trailing = (s.azin & 2) != 0;
    const double deg = radians * (180 / std::numbers::pi);
    switch (s.aunit) {
        case 1: return Dms(deg, s, dec);
        case 2: return Separated(Decimal(radians * (200 / std::numbers::pi), dec, leading, trailing), s.dsep) + u"g";
        case 3: return Separated(Decimal(radians, dec, leading, trailing), s.dsep) + u"r";
        default: return Separated(Decimal(deg, dec, leading, trailing), s.dsep) + u"°";
    }
}

bool CutDimensionText(std::u16string& s) {
    if (s.size() <= kMaxDimensionTextUnits) return false;
    std::size_t n = kMaxDimensionTextUnits;
    if (s[n - 1] >= 0xD800 && s[n - 1] <= 0xDBFF) --n;
    s.resize(n);
    return true;
}

}  // namespace LoadUnit
