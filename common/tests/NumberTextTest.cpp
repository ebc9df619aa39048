/*
 * Checks the conversions between UTF-16 text and numbers, in both directions, mostly with tables
 * of inputs and exact expected results. The reading half pins which spellings count as a number
 * and what comes back for the rest, then compares short decimals with std::from_chars bit for bit.
 * The writing half pins digit counts, rounding, exponents and grouping. A last test repeats a few
 * conversions under a comma-decimal locale, which is process-wide state and so has to be saved
 * first and put back at the end.
 */
#include "common/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <random>
#include <system_error>
#include <vector>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

// Cuts each UTF-16 unit down to one char, which keeps ASCII only: U+FF15 ends up as the byte 0x15.
// That is enough for the failure messages it is used in, but not for comparing results.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Shared by the 32-bit and the 64-bit reading tests, since both functions are compared with a
// plain int.
struct IntCase {
    std::u16string text;
    int expected;
};

TEST(NumberText, StrToIntZReadsDecimalAndHexOrGivesZero) {
    // Hexadecimal input is taken as a bit pattern, so $FFFFFFFF is -1, while decimal input must
    // fit the int range. The number of hexadecimal digits counts too: $000000001 has the value 1
    // but nine digits, and gives 0. Leading spaces are accepted, trailing ones and tabs are not.
    // The smallest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an
    // int.
    const IntCase cases[] = {
        {u"", 0},           {u" 42", 42},        {u"   +7", 7},       {u"42 ", 0},
        {u"-$10", -16},     {u"0x1F", 31},       {u"0X1f", 31},       {u"x1F", 31},
        {u"X1F", 31},       {u"$ff", 255},       {u"$FFFFFFFF", -1},  {u"$80000000", -2147483647 - 1},
        {u"$100000000", 0}, {u"$000000001", 0},  {u"2147483647", 2147483647},
        {u"2147483648", 0}, {u"-2147483648", -2147483647 - 1},    {u"-2147483649", 0},
        {u"1.0", 0},        {u"-", 0},           {u"$", 0},           {u"0x", 0},
        {u"- 5", 0},        {u"--5", 0},         {u"\t5", 0},         {u"5\n", 0},
        {u"0005", 5},       {u"$G", 0},          {u"\uFF15", 0},      {u"99999999999999999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToIntZ(c.text), c.expected) << '"' << Narrow(c.text) << '"';
}

TEST(NumberText, StrToInt64ZKeepsLowBits) {
    // The value is read with 64 bits and then cut to its low 32. $100000001 is 2^32 + 1 and leaves
    // 1; 4294967295 is 32 one bits and leaves -1. The last decimal before overflow also ends in 32
    // one bits, hence -1, whereas one more is out of range and gives 0. For -9223372036854775808
    // the low half is zero anyway.
    const IntCase cases[] = {
        {u"$100000001", 1},
        {u"4294967295", -1},
        {u"-1", -1},
        {u"$FFFFFFFFFFFFFFFF", -1},
        {u"$1FFFFFFFFFFFFFFFF", 0},
        {u"9223372036854775807", -1},
        {u"9223372036854775808", 0},
        {u"-9223372036854775808", 0},
        {u"12 ", 0},
        {u"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToInt64Z(c.text), c.expected) << '"' << Narrow(c.text) << '"';
}

TEST(NumberText, StrToRealZReadsOnlyTheDotSyntax) {
    struct Case {
        std::u16string text;
        double expected;
    };
    // Values are compared exactly, without a tolerance. Text that overflows, such as 1e400, gives
    // 0 just like text that is no number, so a caller of this function cannot tell the two apart.
    const Case cases[] = {
        {u"1.5e3", 1500},  {u"-.5", -0.5},   {u"1,5", 0},      {u"", 0},        {u"12abc", 0},
        {u"  +2.25", 2.25}, {u"5.", 5},      {u"1E-2", 0.01},  {u"1e+2", 100},  {u".", 0},
        {u"e5", 0},        {u"1e", 0},       {u"1e+", 0},      {u"1.5 ", 0},    {u"inf", 0},
        {u"nan", 0},       {u"0x10", 0},     {u"1e400", 0},    {u"-1e400", 0},  {u"1e-400", 0},
        {u"1e99999999999999999999", 0},      {u"0.1", 0.1},    {u"123456789012345678901234567890", 1.2345678901234568e29},
        {u"+-5", 0},       {u"-+5", 0},      {u"+5", 5},       {u"1.5E3", 1500},
        // Longer than the stack buffer the digits are copied into.
        {u"0.00000000000000000000000000000000000000000000000000000000000000000000000025", 2.5e-73},
        {u"-000000000000000000000000000000000000000000000000000000000000000000000000000012.5", -12.5},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToRealZ(c.text), c.expected) << '"' << Narrow(c.text) << '"';
    // The table could not show this, because -0.0 == 0.0 holds; only the sign bit tells them
    // apart.
    EXPECT_TRUE(std::signbit(StrToRealZ(u"-0")));
}

// The reading that tells a number from none: beyond the largest double is
// none, below the smallest is 0, whichever way the digits put the point.
TEST(NumberText, StrToRealFiniteTellsNumbersTooLargeFromNone) {
    // The 400 zeros push the digits alone out of the double range, so the exponent has to be
    // weighed together with them. "1", the zeros and e-390 make 1e10, a number; "0.", the zeros
    // and 1e800 make 1e399, which is too large.
    const std::u16string zeros(400, u'0');
    const std::pair<std::u16string, bool> cases[] = {
        {u"1e400", false},         {u"-123.4e307", false},   {u"1" + zeros, false},   {u"1" + zeros + u"e-390", true},
        {u"0.001e-400", true},     {u"1e-400", true},        {u"0." + zeros + u"1", true}, {u"0." + zeros + u"1e800", false},
        {u"1e99999999999999999999", false}, {u"1e-99999999999999999999", true}, {u"0e999", true},
        {u"nan", false},           {u"", false},             {u"2.5", true},
    };
    for (const auto& [text, number] : cases) {
        // Starts at a value no case expects, so that a call which fails without writing its output
        // is caught by the check for 0 below.
        double v = -1;
        EXPECT_EQ(StrToRealFinite(text, v), number) << Narrow(text);
        EXPECT_TRUE(std::isfinite(v));
        if (!number) {
            EXPECT_EQ(v, 0);
        }
    }
    double v = 0;
    ASSERT_TRUE(StrToRealFinite(u"1" + zeros + u"e-390", v));
    EXPECT_DOUBLE_EQ(v, 1e10);
}

// Numbers of up to 15 digits without an exponent are read without
// from_chars; each must still be the double nearest its decimal, bit for
// bit the one from_chars gives: halves and ties of the last place, every
// count of fraction digits, signs, zeros and a random many.
TEST(NumberText, ShortDecimalsReadAsFromCharsReadsThem) {
    // Gives the reference value. std::from_chars accepts no leading plus, so that sign is skipped,
    // and the end pointer is checked to make sure the whole text was consumed.
    auto fromChars = [](const std::string& t) {
        const std::size_t skip = t[0] == '+' ? 1 : 0;
        double v = 0;
        const auto r = std::from_chars(t.data() + skip, t.data() + t.size(), v, std::chars_format::general);
        EXPECT_TRUE(r.ec == std::errc() && r.ptr == t.data() + t.size()) << t;
        return v;
    };
    // Chosen by hand around the limit of 15 digits: 999999999999999 has exactly 15, while
    // 1000000000000000 and 9007199254740.993 have 16 and so lie just beyond it.
    std::vector<std::string> texts = {"0",       "-0",       "-0.000",   "+7",      "5.",        ".5",
                                      "0.1",     "0.3",      "2.675",    "1.005",   "9007199254740.993",
                                      "999999999999999", "99999999999999.9", ".000000000000001",
                                      "123456.789012345", "-0.000000000000005", "4503599627370.4975",
                                      "1000000000000000", "0.1000000000000000055511151231257827"};
    // The fixed seed and the plain remainders give the same texts on every run and platform; the
    // standard distributions may differ between libraries.
    std::mt19937_64 random(20261215);
    for (int k = 0; k < 200000; ++k) {
        const int digits = 1 + static_cast<int>(random() % 15);
        std::string d;
        for (int i = 0; i < digits; ++i) d += static_cast<char>('0' + random() % 10);
        // The point may fall before the first digit or after the last one, so forms such as ".123"
        // and "123." occur. There is at least one digit, hence never a lone point.
        const std::size_t point = random() % (d.size() + 1);
        std::string t = (random() % 2 ? "-" : "") + d.substr(0, point) + "." + d.substr(point);
        texts.push_back(std::move(t));
    }
    for (const std::string& t : texts) {
        double v = 1;
        ASSERT_TRUE(StrToRealFinite(std::u16string(t.begin(), t.end()), v)) << t;
        const double want = fromChars(t);
        // Comparing the bits also catches a lost minus sign on zero, which == would let through.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(want)) << t;
    }
}

TEST(NumberText, IntToStrZ) {
    EXPECT_EQ(IntToStrZ(0), u"0");
    EXPECT_EQ(IntToStrZ(-42), u"-42");
    // The smallest int has no positive counterpart, so code that negates first and then writes
    // digits would overflow here.
    EXPECT_EQ(IntToStrZ(std::numeric_limits<int>::min()), u"-2147483648");
    EXPECT_EQ(IntToStrZ(1234567), u"1234567");
}

TEST(NumberText, RealToStrGeneralFormat) {
    struct Case {
        double value;
        std::u16string expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // At most 15 significant digits are written, which turns 0.1 + 0.2 into 0.3. The exponent form
    // starts at 1e15 and below 0.00001. 9999999999999999 has no double of its own and is already
    // 1e16 when it arrives.
    const Case cases[] = {
        {0, u"0"},
        {-0.0, u"0"},
        {1, u"1"},
        {-1.5, u"-1.5"},
        {0.1 + 0.2, u"0.3"},
        {100, u"100"},
        {123456.789, u"123456.789"},
        {1.0 / 3.0, u"0.333333333333333"},
        {2.0 / 3.0, u"0.666666666666667"},
        {0.00001, u"0.00001"},
        {0.0000099, u"9.9E-6"},
        {1.5e-6, u"1.5E-6"},
        {999999999999999.0, u"999999999999999"},
        {1e15, u"1E15"},
        {-1e20, u"-1E20"},
        {1.25e20, u"1.25E20"},
        {9999999999999999.0, u"1E16"},
        {123456789012345678.0, u"1.23456789012346E17"},
        {0.5, u"0.5"},
        {std::numeric_limits<double>::denorm_min(), u"5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
        {inf, u"INF"},
        {-inf, u"-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(RealToStr(c.value), c.expected) << c.value;
}

TEST(NumberText, RealToStrFRoundsHalvesAwayFromZero) {
    struct Case {
        int keta;
        double value;
        std::u16string expected;
    };
    // Rounding follows the decimal a reader sees, not the stored binary value: the double for
    // 1.005 lies slightly below it, yet 1.01 is expected. A result that rounds to zero loses its
    // minus sign, and a negative digit count acts as 0 digits.
    const Case cases[] = {
        {3, 1, u"1.000"},
        {0, 2.5, u"3"},
        {0, -2.5, u"-3"},
        {0, 3.5, u"4"},
        {2, 0.125, u"0.13"},
        {2, 1.005, u"1.01"},
        {2, -1.005, u"-1.01"},
        {1, 0.05, u"0.1"},
        {2, 9.999, u"10.00"},
        {2, 0.004, u"0.00"},
        {2, -0.004, u"0.00"},
        {2, -0.0, u"0.00"},
        {0, 0.4, u"0"},
        {0, 0.5, u"1"},
        {4, 123.45, u"123.4500"},
        {1, 1e20, u"100000000000000000000.0"},
        {3, 1e-10, u"0.000"},
        {-1, 2.5, u"3"},
        {0, std::numeric_limits<double>::quiet_NaN(), u"NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(RealToStrF(c.keta, c.value), c.expected) << c.keta << ' ' << c.value;
    // The digit count is capped: asking for 5000 gives 1074 digits after "1" and the point.
    EXPECT_EQ(RealToStrF(5000, 1).size(), 2u + 1074u);
}

TEST(NumberText, RealToStrNGroupsByThreesWithComma) {
    EXPECT_EQ(RealToStrN(0, 1234567), u"1,234,567");
    EXPECT_EQ(RealToStrN(2, -1234567.891), u"-1,234,567.89");
    // Rounding has to come before grouping, since 999.5 gains a fourth digit and with it a
    // separator.
    EXPECT_EQ(RealToStrN(0, 999.5), u"1,000");
    EXPECT_EQ(RealToStrN(1, 123), u"123.0");
    EXPECT_EQ(RealToStrN(0, 100000), u"100,000");
    EXPECT_EQ(RealToStrN(3, 0.5), u"0.500");
}

// The GUI program sets the locale from the environment; numbers must not follow it.
TEST(NumberText, CommaDecimalLocaleChangesNothing) {
    // Copied into a string because the next setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is needed";
    // Proves that the comma is really in force; without it the checks below would pass without
    // testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    EXPECT_EQ(StrToRealZ(u"1.5"), 1.5);
    EXPECT_EQ(StrToRealZ(u"1,5"), 0);
    EXPECT_EQ(RealToStr(1.5), u"1.5");
    EXPECT_EQ(RealToStr(1.5e-6), u"1.5E-6");
    EXPECT_EQ(RealToStrF(2, 1234.5), u"1234.50");
    EXPECT_EQ(RealToStrN(2, 1234.5), u"1,234.50");
    EXPECT_EQ(StrToIntZ(u"1234"), 1234);
    EXPECT_EQ(IntToStrZ(-1234567), u"-1234567");

    // The locale belongs to the whole process, so tests run later would otherwise inherit the
    // comma.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
