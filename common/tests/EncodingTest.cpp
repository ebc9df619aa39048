#include "common/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Units(const std::u16string& s) {
    std::string out;
    char buf[8];
    for (const char16_t c : s) {
        std::snprintf(buf, sizeof buf, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

TEST(Encoding, Cp932BytesOfAFontName) {
    EXPECT_EQ(Hex(StrToSjisBytes(u"ＭＳ ゴシック")), "82 6C 82 72 20 83 53 83 56 83 62 83 4E");
    EXPECT_EQ(SjisByteLen(u"ＭＳ ゴシック"), 13);
}

// Backslash and tilde stay themselves in CP932 (not yen sign and overline as
// in plain Shift_JIS); half-width katakana are single bytes.
TEST(Encoding, RoundTripsCp932Utf16Utf8) {
    const std::u16string text = u"C:\\図面\\ｶﾀｶﾅﾃﾞｰﾀ~①髙～＼ﾟ。";
    const std::string sjis = StrToSjisBytes(text);
    EXPECT_EQ(Hex(sjis.substr(0, 3)), "43 3A 5C");
    EXPECT_EQ(Hex(sjis.substr(7, 5)), "5C B6 C0 B6 C5");
    EXPECT_EQ(SjisBytesToStr(sjis), text);

    const std::string utf8 = StrToUtf8Bytes(text);
    EXPECT_EQ(Utf8BytesToStr(utf8), text);
    EXPECT_EQ(StrToSjisBytes(Utf8BytesToStr(utf8)), sjis);

    const std::string utf16 = StrToUtf16Bytes(text);
    EXPECT_EQ(utf16.size(), 2 * text.size());
    EXPECT_EQ(Hex(utf16.substr(0, 4)), "43 00 3A 00");
    EXPECT_EQ(Utf16BytesToStr(utf16), text);

    // Characters outside the BMP go through UTF-8 as one four-byte sequence.
    const std::u16string emoji = u"a\U0001F600b";
    EXPECT_EQ(Hex(StrToUtf8Bytes(emoji)), "61 F0 9F 98 80 62");
    EXPECT_EQ(Utf8BytesToStr(StrToUtf8Bytes(emoji)), emoji);
}

TEST(Encoding, Cp932DecodesOddBytesAsWindowsDoes) {
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"\x80", u"\u0080"},
        {"\xA0", u"\uF8F0"},
        {"\xFD\xFE\xFF", u"\uF8F1\uF8F2\uF8F3"},
        {"a\x85\x40z", u"a\u30FBz"},      // unassigned pair: one default character
        {"\x82\x0A", u"\u30FB\n"},        // lead byte without a second byte: the newline stays
        {"ab\x82", u"ab\u30FB"},          // truncated at the end
        {std::string("ab\0\x82\xA0", 5), u"ab"},  // ends at the first zero byte
        {"\xED\x40", u"\u7E8A"},
        {"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(Units(SjisBytesToStr(c.bytes)), Units(c.text)) << Hex(c.bytes);

    // The odd single bytes survive a round trip through text.
    const std::string odd = "\x80\xA0\xFD\xFE\xFF";
    EXPECT_EQ(StrToSjisBytes(SjisBytesToStr(odd)), odd);
}

// Each "?" of a character CP932 cannot hold is reported as a loss, found in
// the same pass; a "?" of the text itself and the bytes that only the hand
// mapping writes are no loss.
TEST(Encoding, Cp932WritesQuestionMarkForWhatItCannotHold) {
    struct Case {
        std::u16string text;
        std::string bytes;
        bool lost;
    };
    const Case cases[] = {
        {u"caf\u00E9", "caf?", true},
        {u"a\U0001F600b", "a?b", true},                      // a surrogate pair is one character
        {std::u16string(u"x") + char16_t(0xD800) + u"y", "x?y", true},  // lone high surrogate
        {std::u16string(u"x") + char16_t(0xDC00), "x?", true},           // lone low surrogate
        {std::u16string(1, char16_t(0xD800)), "?", true},
        {u"\u4E00\u00E9\u4E00", "\x88\xEA?\x88\xEA", true},
        {u"植物图例", "\x90\x41\x95\xA8?\x97\xE1", true},  // simplified Chinese
        {u"植物?例", "\x90\x41\x95\xA8?\x97\xE1", false},
        {u"what?", "what?", false},
        {u"\u0080\uF8F0\uF8F3", "\x80\xA0\xFF", false},
        {u"", "", false},
    };
    for (const auto& c : cases) {
        bool lost = !c.lost;
        EXPECT_EQ(Hex(StrToSjisBytes(c.text, &lost)), Hex(c.bytes)) << Units(c.text);
        EXPECT_EQ(lost, c.lost) << Units(c.text);
        EXPECT_EQ(StrToSjisBytes(c.text), c.bytes);
    }
    EXPECT_EQ(SjisByteLen(std::u16string(u"ab\0cd", 5)), 2);
    EXPECT_EQ(SjisByteLen(u""), 0);
}

TEST(Encoding, FixedBuffersDropADoubleByteCharacterThatDoesNotFit) {
    std::string buf = "junk";
    StrToSjisFixed(u"aあ", 2, buf);
    EXPECT_EQ(Hex(buf), "61 00");
    StrToSjisFixed(u"aあ", 3, buf);
    EXPECT_EQ(Hex(buf), "61 82 A0");
    StrToSjisFixed(u"aあ", 5, buf);
    EXPECT_EQ(Hex(buf), "61 82 A0 00 00");
    StrToSjisFixed(u"あい", 3, buf);
    EXPECT_EQ(Hex(buf), "82 A0 00");
    StrToSjisFixedSp(u"aあb", 3, buf);
    EXPECT_EQ(Hex(buf), "61 82 A0");
    StrToSjisFixedSp(u"aあ", 2, buf);
    EXPECT_EQ(Hex(buf), "61 20");
    StrToSjisFixedSp(u"ｱ", 3, buf);
    EXPECT_EQ(Hex(buf), "B1 20 20");
    StrToSjisFixed(u"abc", 0, buf);
    EXPECT_TRUE(buf.empty());
    StrToSjisFixed(u"abc", -5, buf);
    EXPECT_TRUE(buf.empty());
}

TEST(Encoding, Utf8RejectsMalformedInputAsQuestionMark) {
    const std::string bad[] = {
        "\xC0\x80",          // overlong NUL
        "\xC1\xBF",          // overlong
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF0\x80\x80\xAF",  // overlong
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",
        "ok\xE3\x81",        // truncated
        "\x80",              // lone continuation
        "a\xE3\x41\x82",     // bad continuation
        "\xFF",
    };
    for (const auto& b : bad) EXPECT_EQ(Utf8BytesToStr(b), u"?") << Hex(b);

    EXPECT_EQ(Utf8BytesToStr("\xE3\x81\x82\xEF\xBD\xB1"), u"あｱ");
    EXPECT_EQ(Utf8BytesToStr(std::string("ab\0\xFF", 4)), u"ab");  // ends at the first zero byte
    EXPECT_EQ(Utf8BytesToStr("\xEF\xBB\xBFx"), u"\uFEFFx");
    EXPECT_EQ(Utf8BytesToStr("\xF4\x8F\xBF\xBF"), u"\U0010FFFF");
    EXPECT_EQ(Utf8BytesToStr(""), u"");
    EXPECT_EQ(Hex(StrToUtf8Bytes(std::u16string(u"a") + char16_t(0xDC00) + char16_t(0xD800))),
              "61 EF BF BD EF BF BD");
}

// Every byte of a malformed sequence is shown on its own; the valid text
// around it, and after a byte that only looked like a lead, stays readable.
TEST(Encoding, Utf8EscapedShowsEachUndecodableByte) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"\xE9t\xE9.dxf", u"\\xE9t\\xE9.dxf"},                  // Latin-1
        {"\x90\x7D\x96\xCA.dxf", u"\\x90}\\x96\\xCA.dxf"},     // Shift_JIS 図面
        {"\xE5\x9B\xB3\xE9\x9D\xA2", u"図面"},                  // valid: unchanged
        {"a\xE3\x41\x82", u"a\\xE3A\\x82"},                    // bad continuation
        {"ok\xE3\x81", u"ok\\xE3\\x81"},                        // truncated at the end
        {"\xC0\x80\xED\xA0\x80", u"\\xC0\\x80\\xED\\xA0\\x80"}, // overlong, surrogate
        {std::string("a\0b\nc\x7F", 6), u"a\\x00b\\x0Ac\\x7F"},   // controls never break a line
        {"", u""},
    };
    for (const auto& [bytes, shown] : cases) EXPECT_EQ(Utf8BytesToStrEscaped(bytes), shown) << Hex(bytes);
}

// The other Windows code pages decode through glibc's converters: a byte
// that begins no character is U+FFFD, in its place among the others, also
// where the converter held back the character before it to compose it with
// a mark; a name without a converter keeps ASCII only.
TEST(Encoding, OtherCodePagesDecodeWithTheirOwnCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"CP1252", "R25 \xB1" "0.1 90\xB0 D\xE9tail", u"R25 ±0.1 90° Détail"},
        {"CP936", "\xB2\xBC\xBE\xD6" "1", u"布局1"},
        {"CP949", "\xB0\xA1", u"가"},
        {"CP950", "\xA4\xA4", u"中"},
        {"CP1251", "\xCF\xEB\xE0\xED", u"План"},
        {"CP1258", "Vi\xEA\xEC", u"Viế"},                   // a base and its mark make one character
        {"CP1258", "\xEA", u"ê"},                           // held back to the end
        {"CP1252", "a\x81" "b", u"a\uFFFDb"},               // no character at 0x81
        {"CP1258", "\xEA\x81", u"ê\uFFFD"},                 // the held-back character first
        {"CP936", "a\xB2", u"a\uFFFD"},                     // a lead byte cut off
        {"CP936", "\x81\x20" "b", u"\uFFFD b"},             // a lead byte without its second
        {"CP1252", std::string("ab\0\xE9", 4), u"ab"},      // ends at the first zero byte
        {"CP1252", "", u""},
        {"NO-SUCH-PAGE", "a\xE9z", u"a\uFFFDz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Units(CodePageBytesToStr(c.bytes, c.name)), Units(c.text)) << c.name << " " << Hex(c.bytes);
    }
}

TEST(Encoding, Utf16Bytes) {
    EXPECT_EQ(Utf16BytesToStr(std::string("a\0\x42\x30\x63", 5)), u"aあ");  // odd final byte ignored
    EXPECT_EQ(Utf16BytesToStr(std::string("a\0\0\0b\0", 6)), u"a");         // ends at U+0000
    EXPECT_EQ(Utf16BytesToStr(std::string("\0\x01", 2)), u"\u0100");        // a zero low byte is no terminator
    EXPECT_EQ(Hex(StrToUtf16Bytes(u"\U0001F600")), "3D D8 00 DE");
}

TEST(Encoding, ByteTexts) {
    const std::string b("abcabc\0zz", 9);
    EXPECT_EQ(ByteStrLen(b), 6);
    EXPECT_EQ(ByteStrLen(""), 0);
    EXPECT_EQ(ByteStrPos("ca", b), 2);
    EXPECT_EQ(ByteStrPos("zz", b), -1);  // beyond the terminator
    EXPECT_EQ(ByteStrPos("", b), -1);
    EXPECT_EQ(ByteStrPos("a", ""), -1);
    EXPECT_EQ(ByteStrPos("abcabcd", b), -1);
    EXPECT_EQ(ByteStrTail(b, 4), "bc");
    EXPECT_EQ(ByteStrTail(b, 6), "");
    EXPECT_EQ(ByteStrTail(b, -3), "abcabc");
    EXPECT_EQ(ByteStrMid(b, 1, 2), "bc");
    EXPECT_EQ(ByteStrMid(b, 1, -2), "bc");
    EXPECT_EQ(ByteStrMid(b, 4, 100), "bc");
    EXPECT_EQ(ByteStrMid(b, 4, -2147483647 - 1), "bc");
    EXPECT_EQ(ByteStrMid(b, 9, 1), "");
    EXPECT_EQ(ByteStrCat(std::string("ab\0x", 4), b), "ababcabc");
}

}  // namespace
