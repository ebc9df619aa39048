// One decoding for all the lines of a file: the bytes that are no UTF-8 in a
// UTF-8 file, and the files before 2007 written in UTF-8.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxfread/DxfLineDecoding.h"
#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::TempDir;

namespace {

// Shift_JIS: 壁, 一階平面図, 通芯 (its "\xCA\x90" spells UTF-8), and a lead byte.
const std::string kWallSjis = "\x95\xC7";
const std::string kPlanSjis = "\x88\xEA\x8A\x4B\x95\xBD\x96\xCA\x90\x7D";
const std::string kAxisSjis = "\x92\xCA\x90\x63";
const std::string kLead = "\x88";
// UTF-8: "Größe" with a stray lead byte after it, あいうえお, 壁, and the
// Korean 벽 (a wall) and 한국어.
const std::string kSizeStray = "Gr\xC3\xB6\xC3\x9F" "e\xC3";
const std::string kAiueo = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A";
const std::string kWallUtf8 = "\xE5\xA3\x81";
const std::string kWallKorean = "\xEB\xB2\xBD";
const std::string kKorean = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";

struct Decoded {
    std::vector<std::u16string> texts;
    long long codePageLines = 0;
    long long defaultedLines = 0;
    std::string codePage;
};

// A file of the version stating the code page (none when empty), whose
// ENTITIES section holds the texts as values; the texts as read.
Decoded Read(const std::string& version, const std::string& page, const std::vector<std::string>& texts) {
    std::string file = Pairs({{"0", "SECTION"}, {"2", "HEADER"}, {"9", "$ACADVER"}, {"1", version}});
    if (!page.empty()) file += Pairs({{"9", "$DWGCODEPAGE"}, {"3", page}});
    file += Pairs({{"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "ENTITIES"}});
    const int first = page.empty() ? 15 : 19;
    for (const std::string& t : texts) file += Pairs({{"1", t}});
    file += Pairs({{"0", "ENDSEC"}, {"0", "EOF"}});
    TempDir dir;
    Model m;
    EXPECT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
    Decoded d;
    for (std::size_t k = 0; k < texts.size(); ++k) d.texts.push_back(m.buffer[first + 2 * static_cast<int>(k)]);
    d.codePageLines = m.buffer.CodePageLines();
    d.defaultedLines = m.buffer.DefaultedLines();
    d.codePage = m.buffer.CodePageName();
    return d;
}

}  // namespace

// A UTF-8 file's line with valid characters of any length keeps them and
// marks only its bad bytes; its lines that are no UTF-8 are read in one code
// page, counted: the stated one when every such line reads there, else CP932
// when every one does, else with each bad byte marked.
TEST(DxfLineDecoding, LinesOfNoUtf8InAUtf8FileHaveOneReading) {
    struct Case {
        std::string tag;
        std::string page;
        std::vector<std::string> texts;
        std::vector<std::u16string> read;
        long long codePageLines;
        std::string codePage;  // named when lines were read in it
        long long defaulted;
    };
    const Case cases[] = {
        // Two valid characters of two bytes and a stray: UTF-8 that lost a byte.
        {"stray1252", "ANSI_1252", {kSizeStray}, {u"Größe\uFFFD"}, 0, "", 0},
        {"stray932", "ANSI_932", {kSizeStray}, {u"Größe\uFFFD"}, 0, "", 0},
        // 一階平面図 holds 0x90, no character of CP1252: both are CP932.
        {"sjis1252", "ANSI_1252", {kWallSjis, kPlanSjis}, {u"壁", u"一階平面図"}, 2, "CP932", 0},
        // 壁 alone reads in CP1252: so it is read, and said.
        {"wall1252", "ANSI_1252", {kWallSjis}, {u"\u2022\u00C7"}, 1, "CP1252", 0},
        // Cut after a lead byte, as a file before 2007 reads it: "・" at the end.
        {"cut", "", {kPlanSjis + kLead}, {u"一階平面図・"}, 1, "CP932", 1},
        {"cut1252", "ANSI_1252", {kPlanSjis + kLead, kWallSjis}, {u"一階平面図・", u"壁"}, 2, "CP932", 1},
        // A pair spelling UTF-8 among as many bad bytes is no UTF-8.
        {"axis", "ANSI_932", {kAxisSjis}, {u"通芯"}, 1, "CP932", 0},
        // 0x81 0xFF reads nowhere: every line of no UTF-8 has its bad bytes marked.
        {"nowhere", "ANSI_1252", {kWallSjis, "a\x81\xFF"}, {u"\uFFFD\uFFFD", u"a\uFFFD\uFFFD"}, 0, "", 0},
        // Valid UTF-8 beside them is read as it is.
        {"mixed", "", {kWallSjis, kAiueo}, {u"壁", u"あいうえお"}, 1, "CP932", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const Decoded d = Read("AC1024", c.page, c.texts);
        EXPECT_EQ(d.texts, c.read);
        EXPECT_EQ(d.codePageLines, c.codePageLines);
        if (c.codePageLines > 0) EXPECT_EQ(d.codePage, c.codePage);
        EXPECT_EQ(d.defaultedLines, c.defaulted);
    }
}

// A file before 2007 whose lines outside ASCII are all UTF-8 is read as
// UTF-8 whatever it states, unless it holds a single short line that reads
// both ways; one line of no UTF-8 makes it the stated code page's again.
TEST(DxfLineDecoding, FilesBefore2007WrittenInUtf8) {
    struct Case {
        std::string tag;
        std::string version;
        std::string page;
        std::vector<std::string> texts;
        std::vector<std::u16string> read;
    };
    const Case cases[] = {
        {"jp932", "AC1009", "ANSI_932", {kWallUtf8, kAiueo}, {u"壁", u"あいうえお"}},
        {"korean", "AC1009", "", {kWallKorean, kKorean}, {u"벽", u"한국어"}},
        {"korean2000", "AC1015", "ANSI_1252", {kKorean}, {u"한국어"}},
        // 図面 alone reads in CP932 too, but its six bytes tell UTF-8.
        {"one", "AC1009", "ANSI_932", {"\xE5\x9B\xB3\xE9\x9D\xA2"}, {u"図面"}},
        // "ﾃｽ" and "Ã©" spell "ý" and "é" by chance.
        {"kana", "AC1009", "ANSI_932", {"\xC3\xBD"}, {u"ﾃｽ"}},
        {"latin", "AC1015", "ANSI_1252", {"\xC3\xA9"}, {u"Ã©"}},
        {"twice", "AC1015", "ANSI_1252", {"\xC3\xA9", "\xC3\xA9"}, {u"é", u"é"}},
        {"sjis", "AC1015", "ANSI_932", {kAiueo, kWallSjis}, {u"縺ゅ＞縺・∴縺・", u"壁"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const Decoded d = Read(c.version, c.page, c.texts);
        EXPECT_EQ(d.texts, c.read);
        EXPECT_EQ(d.codePageLines, 0);
    }
}

// The walk that decides finds every line outside ASCII, wherever its byte
// falls in the eight read at once, and no line of ASCII.
TEST(DxfLineDecoding, EveryLineOutsideAsciiIsFound) {
    std::string file;
    std::vector<int> expected;
    for (int k = 0; k < 40; ++k) {
        std::string value(static_cast<std::size_t>(k % 11), 'a');
        if (k % 3 == 0) {
            value.insert(value.size() / 2, "\xC3\xA9");
            expected.push_back(2 * k + 1);
        }
        file += Pairs({{"1", value}});
    }
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
    std::vector<int> found;
    for (int i = m.buffer.NextNonAscii(0); i < m.buffer.size(); i = m.buffer.NextNonAscii(i + 1)) found.push_back(i);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(m.buffer.NextNonAscii(m.buffer.size()), m.buffer.size());
}
