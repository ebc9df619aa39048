// The real-value texts of the file writer against a plain model of their
// rule: the library's exact 15-digit formatting, the mantissa read back and
// rounded to 1e-14, formatted again. The writer takes a faster route for
// common magnitudes; every byte must agree, so the cases reach into ties,
// powers of ten, the edges of plain notation and arbitrary bit patterns.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/Numeric.h"
#include "dxfwrite/SaveDXFText.h"

using namespace SaveUnit;

namespace {

// x with 15 significant digits in the general format.
std::string General15(double x) {
    // One digit before the point and 14 after it make the 15 significant digits, already correctly
    // rounded by the library. The rest only rearranges these digits and rounds nothing.
    char sci[64];
    const auto r = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 14);
    std::string_view t(sci, static_cast<std::size_t>(r.ptr - sci));
    std::string out;
    if (t.front() == '-') {
        out = "-";
        t.remove_prefix(1);
    }
    const std::size_t ePos = t.find('e');
    std::string digits;
    for (const char c : t.substr(0, ePos))
        if (c != '.') digits += c;
    int exp = 0;
    std::string_view es = t.substr(ePos + 1);
    // std::from_chars accepts a minus sign but no plus sign, so the plus of "e+05" has to go
    // first.
    if (es.front() == '+') es.remove_prefix(1);
    std::from_chars(es.data(), es.data() + es.size(), exp);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // The sign collected in out is dropped here, so negative zero also gives "0".
    if (digits == "0") return "0";
    // Exponents from -4 to 14 use plain notation: 123456789012345 stays as it is, while 1e15
    // becomes 1E15.
    if (exp < -4 || exp >= 15) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        return out + "E" + std::to_string(exp);
    }
    // For 0.00012 the digits are 12 and the exponent is -4, so three zeros go between the point
    // and the digits.
    if (exp < 0) return out + "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    const std::size_t intLen = static_cast<std::size_t>(exp) + 1;
    // Zeros that were stripped before the point must return: 1200 has the digits 12 and needs four
    // places. For 12.5 the digits 125 are split after two.
    if (digits.size() <= intLen) return out + digits + std::string(intLen - digits.size(), '0');
    return out + digits.substr(0, intLen) + "." + digits.substr(intLen);
}

// Only the mantissa is rounded a second time, and the exponent text is carried over unchanged:
// 1e20 gives "1E20", then mantissa "1", then "1.0E20". In plain notation the whole number is the
// mantissa, so the rounding can cost digits: 0.000123456789012345 ends as 0.00012345678901. Values
// up to 1e-14 in size become 0.0.
std::string ModelText(double x) {
    if (std::fabs(x) <= 1e-14) x = 0;
    const std::string first = General15(x);
    const std::size_t e = first.find('E');
    const std::string mant = first.substr(0, e);
    double m = 0;
    std::from_chars(mant.data(), mant.data() + mant.size(), m);
    const std::string second = General15(RoundE14(m));
    std::string out = second;
    if (second.find('.') == std::string::npos) out += ".0";
    if (second != "0" && e != std::string::npos) out += first.substr(e);
    return out;
}

// The length comes from the writer's return value; the buffer is not read as a terminated string.
std::string WriterText(double x) {
    char buf[kDXFNumberMax];
    return std::string(buf, WriteDXFReal(x, buf));
}

std::vector<double> Cases() {
    std::vector<double> v;
    // The fixed seed repeats the same cases on each run, so a reported failure can be reproduced.
    std::mt19937_64 g(20261213);
    std::uniform_real_distribution<double> u(-1, 1);
    const auto pow10 = [](int k) { return std::pow(10.0, k); };
    // Powers of ten, their neighbours, and the largest 15-digit values below.
    for (int k = -22; k <= 22; ++k)
        for (const double s : {1.0, -1.0}) {
            const double p = s * pow10(k);
            v.insert(v.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p), p * 0.999999999999999,
                               p * 0.9999999999999995, p * 1.000000000000005, p * 0.99999999999999949,
                               p * 0.99999999999999951, p * 1e-4, p * 5e-5});
        }
    // Halfway cases of the fifteenth digit and their neighbours.
    for (int i = 0; i < 4000; ++i) {
        // An integer below 1e15 plus one half is exact in a double. With 15 digits before the
        // point, as in 123456789012345.5, it lies midway between two 15-digit values, where a
        // shortcut most easily rounds the wrong way.
        const double base = std::floor(std::fabs(u(g)) * 1e15) + 0.5;
        const double x = base * pow10(static_cast<int>(g() % 24) - 20);
        v.insert(v.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300)});
    }
    for (int i = 0; i < 60000; ++i) {
        double x = 0;
        switch (i % 8) {
            case 0: {
                // Arbitrary bits also give infinities and NaN, which are replaced by 1 because the
                // rule covers finite numbers only.
                const std::uint64_t bits = g();
                std::memcpy(&x, &bits, sizeof x);
                if (!std::isfinite(x)) x = 1;
                break;
            }
            // The cast to a signed type must come before the subtraction, which would otherwise
            // wrap around for the lower half. The range is -1e15 to 1e15, so it includes the first
            // value that needs an exponent.
            case 1: x = static_cast<double>(static_cast<std::int64_t>(g() % 2000000000000001ull) - 1000000000000000); break;
            case 2: x = std::round(u(g) * 1e7) / pow10(static_cast<int>(g() % 12)); break;
            case 3: x = u(g) * pow10(static_cast<int>(g() % 44) - 22); break;
            case 4: x = std::atan2(u(g), u(g)) * 180 / M_PI; break;
            case 5: x = std::atan2(u(g), u(g)); break;
            // Whole numbers with a disturbance below 1e-9 have long runs of zeros or nines after
            // the point.
            case 6: x = (static_cast<double>(g() % 1000) - 500) + u(g) * 1e-9; break;
            default: x = std::round(u(g) * 1e4) * pow10(static_cast<int>(g() % 30) - 18); break;
        }
        v.push_back(x);
    }
    return v;
}

}  // namespace

TEST(SaveDXFRealText, WriterAgreesWithTheFormattingRuleByteForByte) {
    int bad = 0;
    for (const double x : Cases()) {
        const std::string want = ModelText(x), got = WriterText(x);
        // The counter rises only on a mismatch, and the first ten are printed. The hexadecimal
        // form shows the exact double, which the decimal text cannot.
        if (got != want && ++bad <= 10) ADD_FAILURE() << std::hexfloat << x << ": " << got << " instead of " << want;
    }
    EXPECT_EQ(bad, 0);
}

TEST(SaveDXFRealText, LongestTextsFitTheBuffer) {
    // The largest magnitude gives the longest text here, -1.79769313486232E308 with 21 characters.
    // The values near the lower end of the range fall under the 1e-14 limit and come out as 0.0.
    for (const double x : {-1.23456789012345e-300, -1.23456789012345e300, -0.000123456789012345,
                           -123456789012345.0, -std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::max()}) {
        const std::string t = WriterText(x);
        EXPECT_LT(t.size(), kDXFNumberMax) << t;
        EXPECT_EQ(t, ModelText(x));
    }
}
