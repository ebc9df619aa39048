/*
 * Pins down the string helpers at their edges: positions out of range, empty input, surrogate
 * pairs, locale, and parsers that fill in defaults. Positions count UTF-16 units from 0, while
 * CharCount counts a surrogate pair once. Most helpers return a new string; SplitBySlash,
 * GetBmMojiInfo and FillByteArray write into the caller's variables, so their tests start with
 * stale values to show what gets overwritten.
 */
#include "common/Strings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

const std::u16string kPair = u"\U0001F600";  // one character, two units

TEST(Strings, SubstringsAndSearches) {
    // An empty search text is never found, unlike std::u16string::find, which would return 0.
    EXPECT_EQ(IndexOfStr(u"", u"abc"), -1);
    EXPECT_EQ(IndexOfStr(u"b", u"abc"), 1);
    EXPECT_EQ(IndexOfStr(u"x", u"abc"), -1);
    EXPECT_EQ(LastIndexOfStr(u"a", u"aba"), 2);
    EXPECT_EQ(LastIndexOfStr(u"", u"aba"), -1);
    EXPECT_EQ(LastIndexOfStr(u"abc", u"ab"), -1);

    EXPECT_EQ(CharAt(u"abc", 1), u"b");
    // A position outside the text gives an empty string, not an error.
    EXPECT_EQ(CharAt(u"abc", 3), u"");
    EXPECT_EQ(CharAt(u"abc", -1), u"");

    EXPECT_EQ(MidStrFrom(u"abcd", 2), u"cd");
    EXPECT_EQ(MidStrFrom(u"abcd", 4), u"");
    // A negative start counts as 0.
    EXPECT_EQ(MidStrFrom(u"abcd", -2), u"abcd");
    EXPECT_EQ(MidStr(u"abcd", 1, 2), u"bc");
    // A count that runs past the end is cut to what is left; zero or negative counts give nothing.
    EXPECT_EQ(MidStr(u"abcd", 3, 100), u"d");
    EXPECT_EQ(MidStr(u"abcd", 4, 1), u"");
    EXPECT_EQ(MidStr(u"abcd", 1, 0), u"");
    EXPECT_EQ(MidStr(u"abcd", 1, -1), u"");
    EXPECT_EQ(TailStr(u"abcd", 2), u"cd");
    EXPECT_EQ(TailStr(u"abcd", 9), u"abcd");
    EXPECT_EQ(TailStr(u"abcd", 0), u"");
    EXPECT_EQ(TailStr(u"abcd", -1), u"");
    EXPECT_EQ(DupStr(u"ab", 3), u"ababab");
    EXPECT_EQ(DupStr(u"ab", 0), u"");
    EXPECT_EQ(DupStr(u"ab", -2), u"");
}

TEST(Strings, SurrogatePairsCountAsOneCharacter) {
    const std::u16string s = kPair + u"a";
    EXPECT_EQ(CharCount(s), 2);
    // The kinds are 1 for the first half of a pair, 2 for the second, 0 for an ordinary or
    // unpaired unit, and -1 for a position outside the text.
    EXPECT_EQ(SurrogateKind(s, 0), 1);
    EXPECT_EQ(SurrogateKind(s, 1), 2);
    EXPECT_EQ(SurrogateKind(s, 2), 0);
    EXPECT_EQ(SurrogateKind(s, 3), -1);
    EXPECT_EQ(SurrogateKind(s, -1), -1);
    // Two high surrogates then a low one: only the second high starts a pair.
    const std::u16string odd = {char16_t(0xD800), char16_t(0xD801), char16_t(0xDC00), char16_t(0xDC01)};
    // D800 stands alone, D801 and DC00 form a pair, and DC01 stands alone, which makes three
    // characters.
    EXPECT_EQ(CharCount(odd), 3);
    EXPECT_EQ(SurrogateKind(odd, 0), 0);
    EXPECT_EQ(SurrogateKind(odd, 1), 1);
    EXPECT_EQ(SurrogateKind(odd, 2), 2);
    EXPECT_EQ(SurrogateKind(odd, 3), 0);
    EXPECT_EQ(CharCount(u""), 0);
}

TEST(Strings, CaseMappingIgnoresTheProcessLocale) {
    // A null locale only asks for the current name. It is copied because a later setlocale call
    // may overwrite the returned buffer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // In a Turkish locale towupper turns i into a dotted capital I; keywords must not change.
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr) << "locales-all is needed";
    EXPECT_EQ(UpperStr(u"entities"), u"ENTITIES");
    EXPECT_EQ(LowerStr(u"INSERT"), u"insert");
    // Put back before the remaining checks, so later tests run in the original locale. If the
    // switch above fails, the locale is unchanged and nothing needs restoring.
    std::setlocale(LC_ALL, saved.c_str());

    // Full-width, accented, Greek, Cyrillic, circled and Roman numeral letters are mapped too;
    // kana and digits pass through.
    EXPECT_EQ(UpperStr(u"abcＡｂｃé ω ж ⓐ ⅰ あ１"), u"ABCＡＢＣÉ Ω Ж Ⓐ Ⅰ あ１");
    EXPECT_EQ(LowerStr(u"ABCＡＢＣÉ Ω Ж"), u"abcａｂｃé ω ж");
    EXPECT_EQ(UpperStr(u"\U00010428"), u"\U00010400");  // Deseret letters in a surrogate pair
    EXPECT_EQ(UpperStr(u"ß").size(), 1u);               // same length, no expansion to SS
    const std::u16string lone = {char16_t(0xD800), u'a'};
    // An unpaired surrogate is copied as it is and does not stop the mapping of the letter after
    // it.
    EXPECT_EQ(UpperStr(lone), (std::u16string{char16_t(0xD800), u'A'}));
}

TEST(Strings, Cleaners) {
    EXPECT_EQ(DelBlank(u" A\u3000B\t"), u"AB");
    // A text made up of nothing but a mark becomes one space, while marks beside other text just
    // disappear. An empty text stays empty.
    EXPECT_EQ(DelCrLfMark(u"^m"), u" ");
    EXPECT_EQ(DelCrLfMark(u"\r\n"), u" ");
    EXPECT_EQ(DelCrLfMark(u""), u"");
    EXPECT_EQ(DelCrLfMark(u"a\\nb"), u"ab");
    EXPECT_EQ(DelCrLfMark(u"a^mb^"), u"ab^");
    EXPECT_EQ(DelCrLfMark(u"\\\\n"), u"\\");  // the first pair is "\\", not a mark
    EXPECT_EQ(DelQuote(u"'a\"b\n"), u"ab");
    // Only codes below the space go; 0x7F stays.
    EXPECT_EQ(DelCtrlChar(u"a\x01\x1F b\x7F"), u"a b\x7F");
    EXPECT_EQ(DelBadFileChar(u"a:b*c"), u"abc");
    EXPECT_EQ(DelBadFileChar(u"\\/:*?\"<>|\ta.b"), u"a.b");
}

TEST(Strings, SplitBySlash) {
    std::vector<std::u16string> parts{u"stale"};
    // The list is resized to the limit plus one and its old content dropped. The result is the
    // index of the last part found, so a text without separators gives 0.
    EXPECT_EQ(SplitBySlash(u"", parts, 3), 0);
    EXPECT_EQ(parts, (std::vector<std::u16string>{u"", u"", u"", u""}));

    // A doubled separator counts as one, so no empty parts appear between a, b and c.
    EXPECT_EQ(SplitBySlash(u"a\\\\b//c/d", parts, 3), 3);
    EXPECT_EQ(parts, (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));

    // More separators than parts: the last part keeps only what follows the last separator.
    EXPECT_EQ(SplitBySlash(u"a/b/c/d", parts, 1), 1);
    EXPECT_EQ(parts, (std::vector<std::u16string>{u"a", u"d"}));

    EXPECT_EQ(SplitBySlash(u"\\\\\\x", parts, 2), 2);  // "\\" then "\" then x
    EXPECT_EQ(parts, (std::vector<std::u16string>{u"", u"", u"x"}));

    // A negative limit acts as 0: one part, holding what follows the last separator.
    EXPECT_EQ(SplitBySlash(u"a/b", parts, -1), 0);
    EXPECT_EQ(parts, (std::vector<std::u16string>{u"b"}));
}

TEST(Strings, BlankFields) {
    // Fields count from 1 and each blank separates, so two blanks in a row enclose an empty field
    // 2.
    EXPECT_EQ(GetBlankField(u"a  b", 1), u"a");
    EXPECT_EQ(GetBlankField(u"a  b", 2), u"");
    EXPECT_EQ(GetBlankField(u"a  b", 3), u"b");
    // A number past the end, or 0, gives the last field.
    EXPECT_EQ(GetBlankField(u"a  b", 9), u"b");
    EXPECT_EQ(GetBlankField(u"a  b", 0), u"b");
    EXPECT_EQ(GetBlankField(u"a b ", 3), u"");
    EXPECT_EQ(GetBlankField(u"", 1), u"");
}

TEST(Strings, ImageTexts) {
    std::u16string name = u"old";
    double r[6] = {9, 9, 9, 9, 9, 9};
    int k[3] = {9, 9, 9};
    // The outputs are shared by all calls, so each check also shows that values from the call
    // before are replaced.
    auto read = [&](const std::u16string& s) {
        return GetBmMojiInfo(s, name, r[0], r[1], r[2], r[3], r[4], r[5], k[0], k[1], k[2]);
    };

    // True marks the short form with at most two numbers. A single number fills both of the first
    // two values, the other reals become 0, 0, 1, 0 and the integers -1.
    EXPECT_TRUE(read(u"^@BMc:\\img\\a.bmp,10"));
    EXPECT_EQ(name, u"c:\\img\\a.bmp");
    EXPECT_EQ(std::vector<double>(r, r + 6), (std::vector<double>{10, 10, 0, 0, 1, 0}));
    EXPECT_EQ(std::vector<int>(k, k + 3), (std::vector<int>{-1, -1, -1}));

    EXPECT_TRUE(read(u"^@BMa.bmp,10,20.5"));
    EXPECT_EQ(std::vector<double>(r, r + 6), (std::vector<double>{10, 20.5, 0, 0, 1, 0}));

    // From three numbers on the result is false. Six go to the reals and the next to the integers;
    // missing integers are 0 here, not -1.
    EXPECT_FALSE(read(u"^@BMa.bmp,10,20,1,2,3,4,5"));
    EXPECT_EQ(std::vector<double>(r, r + 6), (std::vector<double>{10, 20, 1, 2, 3, 4}));
    EXPECT_EQ(std::vector<int>(k, k + 3), (std::vector<int>{5, 0, 0}));

    // Nine numbers fill everything; a tenth and anything after it is ignored.
    EXPECT_FALSE(read(u"^@BMa.bmp,1,2,3,4,5,6,7,8,9,10,x"));
    EXPECT_EQ(std::vector<double>(r, r + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(std::vector<int>(k, k + 3), (std::vector<int>{7, 8, 9}));

    // Three numbers make the full form; bad numbers read as 0.
    EXPECT_FALSE(read(u"^@BMa.bmp,1,x,3"));
    EXPECT_EQ(std::vector<double>(r, r + 6), (std::vector<double>{1, 0, 3, 0, 1, 0}));

    // Without the "^@BM" prefix nothing is read, and the old name is cleared.
    EXPECT_TRUE(read(u"a.bmp,10"));
    EXPECT_EQ(name, u"");
    EXPECT_EQ(std::vector<double>(r, r + 6), (std::vector<double>{0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(std::vector<int>(k, k + 3), (std::vector<int>{-1, -1, -1}));

    EXPECT_TRUE(read(u"^@BMa.bmp"));  // no comma: defaults
    EXPECT_EQ(name, u"");
    EXPECT_TRUE(read(u"^@BM,"));  // one empty number
    EXPECT_EQ(std::vector<double>(r, r + 2), (std::vector<double>{0, 0}));
}

TEST(Strings, AcisLinesTrueStringsAndFill) {
    // Each unit u becomes 159 - u: A is 65 and gives 94, "^"; B is 66 and gives 93, "]". A tab
    // becomes a space instead.
    EXPECT_EQ(DecodeAcisStr(u"A\tB"), u"^ ]");
    // 159 - 160 is -1, which wraps to 65535 in 16 bits.
    EXPECT_EQ(DecodeAcisStr(u"\u00A0"), std::u16string(1, char16_t(159 - 0xA0 + 65536)));

    for (const char16_t* s : {u"t", u"tr", u"tru", u"TRUE", u"1", u"１", u"○", u"on", u"真", u"正"})
        EXPECT_TRUE(IsTrueStr(s));
    // The whole text has to match: surrounding blanks or one letter too many make it false.
    for (const char16_t* s : {u"yes", u"", u"0", u"true ", u" on", u"truex", u"F"}) EXPECT_FALSE(IsTrueStr(s));

    std::string a = "abcd";
    // Only the low byte of the value is used, so 0x1FF writes 0xFF.
    FillByteArray(0x1FF, 2, a);
    EXPECT_EQ(a, "\xFF\xFF" "cd");
    // The count is held to the string's length, which never grows; a negative count writes
    // nothing.
    FillByteArray(0x41, 10, a);
    EXPECT_EQ(a, "AAAA");
    FillByteArray(0x42, -1, a);
    EXPECT_EQ(a, "AAAA");
}

}  // namespace
