// The code pages $DWGCODEPAGE may name, as glibc's converters know them.

#include "dxfread/DxfDwgCodePage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "common/Encoding.h"

using LoadUnit::DwgCodePageConverterName;

namespace {

// A null pointer is the answer for names that fall back to CP932. It is turned into a text no
// converter has, so that both outcomes compare as strings.
std::string Name(const std::u16string& value) {
    const char* n = DwgCodePageConverterName(value);
    return n == nullptr ? "(CP932)" : n;
}

}  // namespace

TEST(DxfDwgCodePage, EveryNamedCodePageHasAConverter) {
    for (int page : {874, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        const std::string digits = std::to_string(page);
        // The digits are ASCII, so widening them one by one gives the right UTF-16.
        const std::u16string value = u"ANSI_" + std::u16string(digits.begin(), digits.end());
        const char* name = DwgCodePageConverterName(value);
        ASSERT_NE(name, nullptr) << page;
        EXPECT_EQ(name, "CP" + digits);
        // Opening the converter shows that iconv accepts the name itself; failure is reported as
        // -1, not as null, and such a handle must not be closed.
        const iconv_t cd = iconv_open("UTF-16LE", name);
        EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
}

// ANSI_12520 and ANSI_125 make sure that the whole number is matched and not just a beginning, and
// ANSI 1252 that the underscore is required.
TEST(DxfDwgCodePage, AnyLetterCaseAndBlanksCountOthersAreCp932) {
    EXPECT_EQ(Name(u"ansi_1252"), "CP1252");
    EXPECT_EQ(Name(u"Ansi_936"), "CP936");
    EXPECT_EQ(Name(u" ANSI_1250 "), "CP1250");
    // CP932 itself, nothing, and what is no code page known here.
    for (const char16_t* other : {u"ANSI_932", u"", u"ANSI_", u"ANSI_1259", u"ANSI_12520", u"ANSI_125", u"UTF-8",
                                  u"DOS850", u"1252", u"ANSI 1252"}) {
        EXPECT_EQ(Name(other), "(CP932)") << StrToUtf8Bytes(other);
    }
}
