// The table decoder of CP932 against glibc's converter, which it is built
// from: every one- and two-byte sequence, then longer texts mixing the bytes
// where decoders differ (lead bytes, bytes the converter refuses, zeros).

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "common/Encoding.h"
#include "common/SjisConverter.h"

namespace {

std::string HexOf(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

TEST(SjisDecode, EveryOneAndTwoByteSequenceDecodesAsTheConverterDoes) {
    int differing = 0;
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        if (SjisBytesToStr(one) != SjisBytesToStrByConverter(one)) {
            ADD_FAILURE() << HexOf(one);
            ++differing;
        }
        for (int t = 0; t < 256 && differing < 10; ++t) {
            const std::string two{static_cast<char>(b), static_cast<char>(t)};
            if (SjisBytesToStr(two) != SjisBytesToStrByConverter(two)) {
                ADD_FAILURE() << HexOf(two);
                ++differing;
            }
        }
    }
}

TEST(SjisDecode, LongerTextsDecodeAsTheConverterDoes) {
    // Bytes drawn mostly from where the decoders could part: lead bytes,
    // trail bytes, the single bytes glibc refuses, half-width katakana and
    // the odd zero that ends a text.
    const unsigned char pool[] = {0x00, 0x41, 0x5C, 0x7E, 0x7F, 0x80, 0x81, 0x82, 0x88, 0x9F, 0xA0, 0xA1,
                                  0xB1, 0xDF, 0xE0, 0xEA, 0xED, 0xEE, 0xF0, 0xFA, 0xFC, 0xFD, 0xFE, 0xFF,
                                  0x40, 0x7E, 0x80, 0x9E, 0x9F, 0xFC, 0x20, 0x0D};
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> length(1, 12);
    std::uniform_int_distribution<int> pick(0, sizeof pool - 1);
    std::uniform_int_distribution<int> any(1, 255);
    for (int k = 0; k < 50000; ++k) {
        std::string s;
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            s += static_cast<char>(k % 4 == 0 ? any(random) : pool[static_cast<std::size_t>(pick(random))]);
        ASSERT_EQ(SjisBytesToStr(s), SjisBytesToStrByConverter(s)) << HexOf(s);
    }
}

// Short texts and long ones are decoded into different room: lengths
// around where the one gives way to the other, with a pair split across
// that point and a lead byte left at the very end.
TEST(SjisDecode, TextsOfEveryLengthDecodeAsTheConverterDoes) {
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{254},
                          std::size_t{255}, std::size_t{256}, std::size_t{257}, std::size_t{258},
                          std::size_t{511}, std::size_t{4096}}) {
        for (const std::size_t shift : {std::size_t{0}, std::size_t{1}}) {
            std::string s(shift, 'a');
            while (s.size() < n) s += "\x93\xfa";  // 日
            s.resize(n);
            ASSERT_EQ(SjisBytesToStr(s), SjisBytesToStrByConverter(s)) << n << " " << shift;
            if (n > 0) {
                s.back() = '\x82';  // a lead byte with nothing after it
                ASSERT_EQ(SjisBytesToStr(s), SjisBytesToStrByConverter(s)) << n << " " << shift;
            }
        }
    }
}

// The form that decodes bytes in place stops at a zero as the other does,
// also between the two bytes of a pair.
TEST(SjisDecode, BytesInPlaceEndAtTheFirstZero) {
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"\x93\xfa\x96\x7b\x8c\xea", u"日本語"},
        {std::string("\x93\0\xfa", 3), u"\u30FB"},
        {std::string("ab\0cd", 5), u"ab"},
        {"\x82\x20" "B", u"\u30FB B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SjisViewToStr(std::string_view(c.bytes.data(), c.bytes.size())), c.text) << HexOf(c.bytes);
        EXPECT_EQ(SjisBytesToStr(c.bytes), c.text) << HexOf(c.bytes);
    }
}

}  // namespace
