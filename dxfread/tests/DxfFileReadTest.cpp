#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "common/NumberText.h"
#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Lines;
using dxftest::Model;
using dxftest::Pairs;
using dxftest::TempDir;

namespace {

std::vector<std::u16string> ReadLines(const std::string& bytes, bool* ok = nullptr) {
    TempDir dir;
    Model m;
    const bool r = m.ReadDXFFile(dir.Write("a.dxf", bytes));
    if (ok) *ok = r;
    std::vector<std::u16string> out;
    for (int i = 0; i < m.buffer.size(); ++i) out.push_back(m.buffer[i]);
    return out;
}

std::u16string TerminatorOf(const std::string& bytes) {
    TempDir dir;
    Model m;
    m.ReadDXFFile(dir.Write("a.dxf", bytes));
    return m.CRcode;
}

}  // namespace

TEST(DxfFileRead, EachTerminatorSplitsTheLines) {
    for (const std::string& term : std::initializer_list<std::string>{"\r\r\n\n", "\r\r\n", "\r\n\n", "\r\n", "\n\r", "\r", "\n"}) {
        TempDir dir;
        Model m;
        ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", Lines({"0", "SECTION", "2", "HEADER"}, term))));
        EXPECT_EQ(m.CRcodeB, term);
        EXPECT_EQ(m.CRcode, std::u16string(term.begin(), term.end()));
        EXPECT_EQ(m.CRcodeN, static_cast<int>(term.size()));
        ASSERT_EQ(m.buffer.size(), 4);
        EXPECT_EQ(m.buffer[0], u"0");
        EXPECT_EQ(m.buffer[3], u"HEADER");
    }
}

TEST(DxfFileRead, TerminatorSearchOrder) {
    // A blank line ("\r\n\r\n") holds no longer terminator.
    EXPECT_EQ(TerminatorOf("0\r\n\r\n2\r\nX\r\n"), u"\r\n");
    // One "\r\r\n" anywhere in the first 2048 bytes wins over "\r\n" line ends.
    EXPECT_EQ(TerminatorOf("0\r\nSECTION\r\n2\r\r\nHEADER\r\n"), u"\r\r\n");
    // An occurrence at the very start does not count.
    EXPECT_EQ(TerminatorOf("\n0\rSECTION\r"), u"\r");
    // "\n\r" is looked for before the single characters.
    EXPECT_EQ(TerminatorOf("0\n\rA\n\r"), u"\n\r");
    // Only the first 2048 bytes are searched.
    EXPECT_EQ(TerminatorOf(std::string(2047, 'a') + "\r\n" + "b\r\n"), u"\r");
}

TEST(DxfFileRead, TerminatorsAreTakenLeftToRightWithoutOverlap) {
    // "\r\r\r\n" holds "\r\r\n" from its second byte: the first "\r" stays
    // with its line (and goes as a control character).
    EXPECT_EQ(ReadLines("a\r\r\r\nb\r\r\nc"), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(ReadLines("x\r\n\r\n\ny\r\n\nz\r\n\n"), (std::vector<std::u16string>{u"x", u"y", u"z"}));
    // "\n\r\n\r" holds "\r\n", which is looked for first.
    EXPECT_EQ(ReadLines("1\n\r\n\r2\n\r"), std::vector<std::u16string>{u"1"});
}

TEST(DxfFileRead, UnterminatedLastLineAndControlCharactersAreDropped) {
    EXPECT_EQ(ReadLines("0\r\nEOF"), std::vector<std::u16string>{u"0"});
    EXPECT_EQ(ReadLines("  1\r\nA\tB\x01" "C\r\n"), (std::vector<std::u16string>{u"  1", u"ABC"}));
    // "\r" inside a "\r\n" file is a control character of its line.
    EXPECT_EQ(ReadLines("1\r\nA\rB\r\n"), (std::vector<std::u16string>{u"1", u"AB"}));
}

TEST(DxfFileRead, ZeroByteDropsOnlyItself) {
    // A 0 byte once cut off the rest of its 2048-byte chunk, shifting every
    // later pair; now only the byte itself goes, wherever it stands.
    std::string file = "0\r\nSEC" + std::string(1, '\0') + "TION\r\n";
    while (file.size() < 3000) file += "999\r\nfiller\r\n";
    file += "0\r\nEOF\r\n";
    bool ok = false;
    const auto lines = ReadLines(file, &ok);
    EXPECT_TRUE(ok);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], u"SECTION");
    EXPECT_EQ(lines[2], u"999");
    EXPECT_EQ(lines[lines.size() - 2], u"0");
    EXPECT_EQ(lines.back(), u"EOF");
    EXPECT_EQ(lines.size() % 2, 0u);
    // A 0 byte inside a terminator: the terminator closes up around it.
    EXPECT_EQ(ReadLines(std::string("A\r\0\nB\r\n", 7)), (std::vector<std::u16string>{u"A", u"B"}));
}

TEST(DxfFileRead, FilesThatAreNotTextDxfFail) {
    TempDir dir;
    {
        Model m;
        EXPECT_FALSE(m.LoadDXF(dir.path() / "missing.dxf", dir.path() / "out.jww"));
        EXPECT_EQ(m.TableInfoStart, -1);
    }
    {
        Model m;
        EXPECT_FALSE(m.LoadDXF(dir.path(), dir.path() / "out.jww"));  // a folder
    }
    {
        // Binary DXF: its sentinel, then binary pairs.
        std::string bin("AutoCAD Binary DXF\r\n\x1a\0", 22);
        bin += std::string("\0SECTION\0\x02HEADER\0\r\n", 20);
        Model m;
        EXPECT_FALSE(m.LoadDXF(dir.Write("bin.dxf", bin), dir.path() / "out.jww"));
    }
    {
        // No terminator in the first 2048 bytes of a non-empty file.
        Model m;
        EXPECT_FALSE(m.LoadDXF(dir.Write("long.dxf", std::string(3000, 'x') + "\r\n"), dir.path() / "o.jww"));
    }
    {
        // Only zero bytes: nothing is left to split.
        Model m;
        EXPECT_FALSE(m.LoadDXF(dir.Write("zeros.dxf", std::string(100, '\0')), dir.path() / "o.jww"));
    }
    {
        // An empty file holds no section: no drawing at all.
        Model m;
        EXPECT_FALSE(m.LoadDXF(dir.Write("empty.dxf", ""), dir.path() / "o.jww"));
        EXPECT_EQ(m.HeaderInfoStart, -1);
        EXPECT_EQ(m.EntityInfoStart, -1);
    }
}

TEST(DxfFileRead, VersionDecidesTheDecoding) {
    // 図面 in CP932 and in UTF-8, and an invalid UTF-8 line.
    const std::string sjis = "\x90\x7d\x96\xca";
    const std::string utf8 = "\xe5\x9b\xb3\xe9\x9d\xa2";
    struct Case {
        std::string version;  // empty: no $ACADVER
        std::string text;
        std::u16string acver;
        std::u16string decoded;
    };
    const Case cases[] = {
        {"AC1015", sjis, u"AC1015", u"図面"},
        {"AC1009", sjis, u"AC1009", u"図面"},
        {"", sjis, u"AC1009", u"図面"},
        {"AC1021", utf8, u"AC1021", u"図面"},
        {"ac1021", utf8, u"AC1021", u"図面"},
        {"AC1032", utf8, u"AC1032", u"図面"},
        // No UTF-8 and no CP932: every ill-formed part is one U+FFFD.
        {"AC1021", "\xff\xfe", u"AC1021", u"\uFFFD\uFFFD"},
        // No UTF-8, but CP932 (the code page when the file names none).
        {"AC1021", sjis, u"AC1021", u"図面"},
    };
    for (const auto& c : cases) {
        std::string file = Pairs({{"0", "SECTION"}, {"2", "HEADER"}});
        if (!c.version.empty()) file += Pairs({{"9", "$acadver"}, {"1", c.version}});
        file += Pairs({{"9", "$TEXT"}, {"1", c.text}, {"0", "ENDSEC"}});
        TempDir dir;
        Model m;
        ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
        EXPECT_EQ(m.ACver, c.acver) << c.version;
        EXPECT_EQ(m.buffer[m.buffer.size() - 3], c.decoded) << c.version;
    }
}

TEST(DxfFileRead, VersionAfterTheFirstEndsecIsIgnored) {
    const std::string file = Pairs({{"0", "SECTION"}, {"2", "HEADER"}, {"0", "ENDSEC"},
                                    {"9", "$ACADVER"}, {"1", "AC1021"}});
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
    EXPECT_EQ(m.ACver, u"AC1009");
    EXPECT_FALSE(m.buffer.Utf8());
}

// A file before 2007 is read in the code page its $DWGCODEPAGE names,
// before any of its lines is decoded; without one, with an empty one or one
// not known here, in CP932 as ever (where 0xB1 is "ｱ"). A UTF-8 file stays
// UTF-8 whatever it names.
TEST(DxfFileRead, CodePageDecidesTheDecodingBefore2007) {
    const std::string latin = "R25 \xB1" "0.1 90\xB0";  // "R25 ±0.1 90°" in CP1252
    struct Case {
        std::string version;
        std::string page;  // empty: no $DWGCODEPAGE
        std::string text;
        std::u16string decoded;
        bool pageFirst = false;  // $DWGCODEPAGE before $ACADVER
    };
    const Case cases[] = {
        {"AC1015", "ANSI_1252", latin, u"R25 ±0.1 90°"},
        {"AC1015", "ansi_1252", latin, u"R25 ±0.1 90°"},
        {"AC1018", "ANSI_1252", latin, u"R25 ±0.1 90°", true},
        {"AC1009", "ANSI_936", "\xB2\xBC\xBE\xD6" "1", u"布局1"},
        {"AC1015", "ANSI_1251", "\xCF\xEB\xE0\xED", u"План"},
        {"AC1015", "ANSI_932", "\x90\x7d\x96\xca", u"図面"},
        {"AC1015", "", latin, u"R25 ｱ0.1 90ｰ"},
        {"AC1015", " ", latin, u"R25 ｱ0.1 90ｰ"},
        {"AC1015", "ANSI_1259", latin, u"R25 ｱ0.1 90ｰ"},
        {"AC1021", "ANSI_1252", "R25 \xC2\xB1" "0.1", u"R25 ±0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version + " " + c.page);
        const std::string version = Pairs({{"9", "$ACADVER"}, {"1", c.version}});
        const std::string page = c.page.empty() ? "" : Pairs({{"9", "$DWGCODEPAGE"}, {"3", c.page}});
        const std::string file = Pairs({{"0", "SECTION"}, {"2", "HEADER"}}) + (c.pageFirst ? page + version : version + page) +
                                 Pairs({{"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "TABLES"}, {"0", "LAYER"},
                                        {"2", c.text}, {"0", "ENDSEC"}});
        TempDir dir;
        Model m;
        ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
        EXPECT_EQ(m.buffer[m.buffer.size() - 3], c.decoded);
    }
}

// The code page is read where the version is: before the first ENDSEC.
TEST(DxfFileRead, CodePageAfterTheFirstEndsecIsIgnored) {
    const std::string file = Pairs({{"0", "SECTION"}, {"2", "TABLES"}, {"0", "LAYER"}, {"2", "\xB1"},
                                    {"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "HEADER"}, {"9", "$ACADVER"},
                                    {"1", "AC1015"}, {"9", "$DWGCODEPAGE"}, {"3", "ANSI_1252"}, {"0", "ENDSEC"}});
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
    EXPECT_EQ(m.ACver, u"AC1009");
    EXPECT_EQ(m.buffer[7], u"ｱ");
}

TEST(DxfFileRead, GroupCodesReadAsDecimalIntegers) {
    // Plain code lines are read straight from the bytes; every other form
    // must give what StrToIntZ gives once the line's trailing blanks go,
    // save its hexadecimal forms and numbers outside the codes DXF has (0
    // to 1071), which are no group code.
    const std::string codes[] = {"0", "  10", "999", "1071", "   330", "10 ", "+5", "-3", "$1F", "0x10",
                                 "", "  ", "1.0", "2147483647", "2147483648", "999999999", "0000000010",
                                 "1\t0", "\t 8", "\x90\x7d"};
    std::string file;
    for (const auto& c : codes) file += c + "\r\nvalue\r\n";
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
    ASSERT_EQ(m.buffer.size(), 2 * static_cast<int>(std::size(codes)));
    for (int i = 0; i < m.buffer.size(); i += 2) {
        std::u16string line = m.buffer[i];
        while (!line.empty() && line.back() == u' ') line.pop_back();
        const std::optional<int> n = StrToIntOpt(line);
        const bool code = line.find_first_of(u"$x") == std::u16string::npos && n && *n >= 0 && *n <= 1071;
        EXPECT_EQ(m.GroupCode(i), code ? *n : 0) << codes[i / 2];
        EXPECT_EQ(m.GroupCodeOf(i).has_value(), code) << codes[i / 2];
    }
    EXPECT_EQ(m.GroupCode(2), 10);
    EXPECT_EQ(m.GroupCode(10), 10);  // trailing blank
    EXPECT_FALSE(m.GroupCodeOf(20).has_value());  // empty
    EXPECT_EQ(m.GroupCodeOf(0), 0);
    EXPECT_EQ(m.GroupCode(34), 10);  // the tab goes, then "10" reads
}

TEST(DxfFileRead, AsciiLinesDecodeAsTheCodePageDoes) {
    // The reader decodes ASCII lines itself; they must read exactly as the
    // ANSI converter reads them (0x5C and 0x7E included).
    std::string all;
    for (int c = 0x20; c < 0x80; ++c) all.push_back(static_cast<char>(c));
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", "1\r\n" + all + "\r\n")));
    EXPECT_EQ(m.buffer[1], SjisBytesToStr(all));
}
