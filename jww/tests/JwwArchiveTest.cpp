#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Encoding.h"
#include "jww/JwwArchive.h"
#include "jww/tests/JwwWriterTestSupport.h"

using jwwtest::Hex;

namespace {

std::string Bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}

TEST(JwwArchive, ValuesAreLittleEndianWithoutGaps) {
    TJwwArchiveWriter ar(false, 600);
    ar.ByteOut(0xAB);
    ar.WordOut(0x1234);
    ar.DWordOut(0x89ABCDEF);
    ar.IntOut(-2);
    ar.DoubleOut(1.5);
    EXPECT_EQ(Hex(ar.Buffer()), "AB 34 12 EF CD AB 89 FE FF FF FF 00 00 00 00 00 00 F8 3F");
}

struct StrCase {
    std::u16string text;
    bool utf16;
    std::string expected;
};

TEST(JwwArchive, StringForms) {
    const std::vector<StrCase> cases = {
        {u"", false, Bytes({0x00})},
        {u"", true, Bytes({0xFF, 0xFE, 0xFF, 0x00})},
        {u"AB", false, Bytes({0x02, 'A', 'B'})},
        {u"AB", true, Bytes({0xFF, 0xFE, 0xFF, 0x02, 'A', 0, 'B', 0})},
        // CP932: two bytes per kanji; UTF-16: one unit each.
        {u"日本", false, Bytes({0x04, 0x93, 0xFA, 0x96, 0x7B})},
        {u"日本", true, Bytes({0xFF, 0xFE, 0xFF, 0x02, 0xE5, 0x65, 0x2C, 0x67})},
        // A character CP932 cannot hold becomes "?".
        {u"\U00020BB7", false, Bytes({0x01, '?'})},
        {u"\U00020BB7", true, Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x42, 0xD8, 0xB7, 0xDF})},
    };
    for (const StrCase& c : cases) {
        TJwwArchiveWriter ar(c.utf16, 600);
        ar.StrOut(c.text);
        EXPECT_EQ(Hex(ar.Buffer()), Hex(c.expected)) << (c.utf16 ? "utf16 " : "ansi ") << c.text.size();
    }
}

TEST(JwwArchive, StringLengthSwitchesToAWordAt255) {
    const std::string s254 = JwwStringBytes(std::u16string(254, u'x'), false);
    EXPECT_EQ(s254.size(), 255u);
    EXPECT_EQ(Hex(s254.substr(0, 2)), "FE 78");

    const std::string s255 = JwwStringBytes(std::u16string(255, u'x'), false);
    EXPECT_EQ(s255.size(), 3u + 255u);
    EXPECT_EQ(Hex(s255.substr(0, 4)), "FF FF 00 78");

    // 127 kanji are 254 bytes, 128 are 256: the byte length decides.
    EXPECT_EQ(Hex(JwwStringBytes(std::u16string(127, u'漢'), false).substr(0, 1)), "FE");
    EXPECT_EQ(Hex(JwwStringBytes(std::u16string(128, u'漢'), false).substr(0, 3)), "FF 00 01");

    const std::string u255 = JwwStringBytes(std::u16string(255, u'x'), true);
    EXPECT_EQ(Hex(u255.substr(0, 6)), "FF FE FF FF FF 00");
    EXPECT_EQ(u255.size(), 6u + 510u);
    EXPECT_EQ(Hex(JwwStringBytes(std::u16string(254, u'x'), true).substr(0, 4)), "FF FE FF FE");
}

// The length must describe exactly the bytes that follow, also for a text
// that holds U+0000 (the byte-length helper stops counting there).
TEST(JwwArchive, StringLengthAgreesWithBytesAcrossU0000) {
    const std::u16string s(u"ab\0cd", 5);
    EXPECT_EQ(Hex(JwwStringBytes(s, false)), "05 61 62 00 63 64");
    EXPECT_EQ(Hex(JwwStringBytes(s, true)), "FF FE FF 05 61 00 62 00 00 00 63 00 64 00");
}

// Too long for the length WORD: cut at a character boundary, with a length
// that neither reads as the UTF-16 mark (0xFFFE) nor as the 32-bit escape.
TEST(JwwArchive, OverlongStringsAreCutAtCharacterBoundaries) {
    {
        // 65532 ASCII bytes, then a kanji that would end at 65534.
        const std::u16string s = std::u16string(65532, u'a') + u"漢字";
        const std::string b = JwwStringBytes(s, false);
        EXPECT_EQ(Hex(b.substr(0, 3)), "FF FC FF");  // 65532: the kanji does not fit whole
        EXPECT_EQ(b.size(), 3u + 65532u);
    }
    {
        const std::u16string s = std::u16string(65531, u'a') + u"漢字";
        const std::string b = JwwStringBytes(s, false);
        EXPECT_EQ(Hex(b.substr(0, 3)), "FF FD FF");  // 65533 = 65531 + one whole kanji
        EXPECT_EQ(Hex(b.substr(b.size() - 2)), "8A BF");
    }
    {
        const std::string b = JwwStringBytes(std::u16string(70000, u'a'), false);
        EXPECT_EQ(Hex(b.substr(0, 3)), "FF FD FF");
        EXPECT_EQ(b.size(), 3u + 65533u);
    }
    {
        // A surrogate pair across the limit of 65534 units is dropped whole.
        const std::u16string s = std::u16string(65533, u'a') + u"\U00020BB7";
        const std::string b = JwwStringBytes(s, true);
        EXPECT_EQ(Hex(b.substr(0, 6)), "FF FE FF FF FD FF");
        EXPECT_EQ(b.size(), 6u + 2u * 65533u);
    }
    {
        const std::string b = JwwStringBytes(std::u16string(70000, u'a'), true);
        EXPECT_EQ(Hex(b.substr(0, 6)), "FF FE FF FF FE FF");
    }
}

TEST(JwwArchive, CountEscapesTo32BitsFrom65535) {
    const std::vector<std::pair<uint32_t, std::string>> cases = {
        {0, "00 00"},
        {65534, "FE FF"},
        {65535, "FF FF FF FF 00 00"},
        {70000, "FF FF 70 11 01 00"},
    };
    for (const auto& [n, hex] : cases) {
        TJwwArchiveWriter ar(false, 600);
        ar.CountOut(n);
        EXPECT_EQ(Hex(ar.Buffer()), hex) << n;
    }
}

TEST(JwwArchive, ClassReferenceForms) {
    const std::vector<std::pair<uint32_t, std::string>> cases = {
        {1, "01 80"},
        {0x7FFE, "FE FF"},
        {0x7FFF, "FF 7F FF 7F 00 80"},
        {0x12345, "FF 7F 45 23 01 80"},
    };
    for (const auto& [i, hex] : cases) {
        TJwwArchiveWriter ar(false, 600);
        ar.ClassRefOut(i);
        EXPECT_EQ(Hex(ar.Buffer()), hex) << i;
    }
}

// One counter numbers classes and objects: the first line introduces
// "CDataSen" as class 1 and is object 2; a second line refers to class 1.
TEST(JwwArchive, ClassIntroductionAndObjectNumbering) {
    TJwwArchiveWriter ar(false, 700);
    ar.ClassTagOut(kJwwLine);
    EXPECT_EQ(ar.ObjectOut(), 2u);
    ar.ClassTagOut(kJwwLine);
    EXPECT_EQ(ar.ObjectOut(), 3u);
    ar.ClassTagOut(kJwwClassList);
    EXPECT_EQ(ar.ObjectOut(), 5u);
    EXPECT_EQ(Hex(ar.Buffer()), "FF FF BC 02 08 00 " + Hex("CDataSen") + " 01 80 FF FF BC 02 09 00 " +
                                    Hex("CDataList"));
}

// A class introduced after 0x7FFF numbers is referred to in the long form.
TEST(JwwArchive, LateClassIsReferredToInTheLongForm) {
    TJwwArchiveWriter ar(false, 600);
    for (int i = 0; i < 0x8000; ++i) ar.ObjectOut();
    ar.ClassTagOut(kJwwEnko);  // class 0x8001
    ar.ObjectOut();
    const std::size_t before = ar.Buffer().size();
    ar.ClassTagOut(kJwwEnko);
    EXPECT_EQ(Hex(ar.Buffer().substr(before)), "FF 7F 01 80 00 80");
}

TEST(JwwArchive, SchemaIsTheVersionsLow16Bits) {
    TJwwArchiveWriter ar(false, 0x12345);
    ar.ClassTagOut(kJwwTen);
    EXPECT_EQ(Hex(ar.Buffer().substr(0, 4)), "FF FF 45 23");
}

TEST(JwwArchive, SinkReceivesEverythingInOrderAndAFailureSticks) {
    std::string got;
    TJwwArchiveWriter ar(false, 600);
    ar.AttachSink([&got](const char* p, std::size_t n) {
        got.append(p, n);
        return true;
    });
    std::string expected;
    for (int i = 0; i < 50000; ++i) {
        ar.DWordOut(static_cast<uint32_t>(i));
        for (int k = 0; k < 4; ++k) expected += static_cast<char>((i >> (8 * k)) & 0xFF);
    }
    EXPECT_LT(ar.Buffer().size(), expected.size());  // pieces went out on the way
    ASSERT_TRUE(ar.Flush());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(ar.Size(), expected.size());

    TJwwArchiveWriter bad(false, 600);
    bad.AttachSink([](const char*, std::size_t) { return false; });
    for (int i = 0; i < 50000; ++i) bad.DWordOut(1);
    EXPECT_TRUE(bad.Failed());
    EXPECT_FALSE(bad.Flush());
}

}  // namespace
