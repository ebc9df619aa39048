/*
 * Checks the lowest layer of the DXF writer: turning reals, integers, group codes, handles and
 * text into the exact characters that go into a file. Real numbers are tested under a German
 * locale, since a decimal comma would make the file unreadable. Text is tested in its two
 * encodings: CP932, where unsupported characters become \U+ escapes, and UTF-8, where none are
 * needed.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "dxfwrite/SaveDXFText.h"

using namespace SaveUnit;

namespace {

// Returns the text for x and records a test failure if the conversion refuses it.
std::string Real(double x) {
    std::string s;
    EXPECT_TRUE(RealToDXFStr(x, s)) << x;
    return s;
}

// Numbers must not take the locale's decimal comma.
class SaveDXFTextLocale : public ::testing::Test {
protected:
    // The string from setlocale may be overwritten by the next call, so it is copied into old_
    // before the locale changes. The locale belongs to the whole process, so TearDown has to put
    // it back for later tests.
    void SetUp() override {
        const char* old = std::setlocale(LC_ALL, nullptr);
        old_ = old ? old : "C";
        german_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    void TearDown() override { std::setlocale(LC_ALL, old_.c_str()); }
    std::string old_;
    bool german_ = false;
};

}  // namespace

TEST_F(SaveDXFTextLocale, RealValuesKeepThePointWhateverTheLocale) {
    // Under a locale with a decimal point the cases would pass without proving anything, so a
    // missing German locale is a failure.
    ASSERT_TRUE(german_) << "de_DE.UTF-8 is missing (locales-all)";
    // Values are rounded to 14 decimals and trailing zeros dropped, but one decimal stays: 2/3
    // ends in 7 and 100 becomes 100.0. Values that round to nothing, and minus zero, give 0.0
    // without a sign. 0.0001 is still written out, while 0.00005 takes an exponent; at the upper
    // end 123456789012345 is written out and 1e15 is not.
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0, "0.0"},
        {-0.0, "0.0"},
        {1e-15, "0.0"},
        {-1e-15, "0.0"},
        {100, "100.0"},
        {2.5, "2.5"},
        {-0.5, "-0.5"},
        {1.0 / 3, "0.33333333333333"},
        {2.0 / 3, "0.66666666666667"},
        {0.0001, "0.0001"},
        {0.00005, "5.0E-5"},
        {1e20, "1.0E20"},
        {2.5e-7, "2.5E-7"},
        {1.5e-14, "1.5E-14"},
        {1e15, "1.0E15"},
        {123456789012345.0, "123456789012345.0"},
        {-122.394, "-122.394"},
        {M_PI / 4, "0.78539816339745"},
        {M_PI / 2, "1.5707963267949"},
        {2 * M_PI, "6.28318530717959"},
        {0.03937007874016, "0.03937007874016"},
        {2415018.5, "2415018.5"},
        {-1e-5, "-1.0E-5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Real(c.x), c.text) << c.x;
}

TEST(SaveDXFText, NonFiniteRealsAreRefused) {
    std::string s = "x";
    EXPECT_FALSE(RealToDXFStr(std::numeric_limits<double>::quiet_NaN(), s));
    EXPECT_FALSE(RealToDXFStr(std::numeric_limits<double>::infinity(), s));
    EXPECT_FALSE(RealToDXFStr(-std::numeric_limits<double>::infinity(), s));
}

// The width is a minimum: short numbers are padded on the left, and longer ones such as 1001 or
// 1234567 are kept whole. Width 0 means no padding. Handles are hexadecimal in capitals, so 160 is
// A0.
TEST(SaveDXFText, CodesIntegersAndHandles) {
    EXPECT_EQ(DXFCodeStr(0), "  0");
    EXPECT_EQ(DXFCodeStr(10), " 10");
    EXPECT_EQ(DXFCodeStr(330), "330");
    EXPECT_EQ(DXFCodeStr(1001), "1001");
    EXPECT_EQ(DXFIntStr(0, 6), "     0");
    EXPECT_EQ(DXFIntStr(-2, 6), "    -2");
    EXPECT_EQ(DXFIntStr(11952, 6), " 11952");
    EXPECT_EQ(DXFIntStr(33120, 9), "    33120");
    EXPECT_EQ(DXFIntStr(25, 0), "25");
    EXPECT_EQ(DXFIntStr(1234567, 6), "1234567");
    EXPECT_EQ(DXFHandleStr(31), "1F");
    EXPECT_EQ(DXFHandleStr(160), "A0");
    EXPECT_EQ(DXFHandleStr(0), "0");
}

// A character is written in CP932 just when its bytes decode back to that same character.
// Otherwise each UTF-16 unit gets its own escape, which is why a surrogate pair yields two and a
// lone surrogate one.
TEST(SaveDXFText, Cp932WritesOnlyWhatDecodesBackAndEscapesTheRest) {
    TDXFTextEncoder enc;
    const struct {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"abc", "abc"},
        {u"壁", "\x95\xC7"},
        {u"ｱ", "\xB1"},                      // half-width katakana: one byte
        {u"\\", "\\"},                      // backslash stays 0x5C
        {u"¥", "\\U+00A5"},                 // iconv's best fit 0x5C decodes to "\"
        {u"‾", "\\U+203E"},                 // best fit 0x7E
        {u"é", "\\U+00E9"},                 // not in CP932
        {u"\U0001F600", "\\U+D83D\\U+DE00"},  // each unit of a pair
        {std::u16string(1, char16_t(0xD800)), "\\U+D800"},
        {u"a\tb\r\nc", "a b  c"},            // controls become blanks
        {std::u16string(u"x\0y", 3), "x y"},
        {u"①", "\x87\x40"},                 // NEC special character
    };
    for (const auto& c : cases) {
        std::string s;
        enc.Ansi(c.in, s);
        EXPECT_EQ(s, c.out);
    }
}

// Unlike the CP932 path, a surrogate pair is joined here into one four-byte sequence. The tab
// becomes a blank, as it does there.
TEST(SaveDXFText, Utf8NeverEscapesAndBlanksControls) {
    std::string s;
    TDXFTextEncoder::Utf8(u"壁¥é\t\U0001F600", s);
    EXPECT_EQ(s, "\xE5\xA3\x81\xC2\xA5\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(s.find("\\U+"), std::string::npos);
}
