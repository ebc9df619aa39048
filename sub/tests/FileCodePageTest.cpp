// A drawing saved before 2007 is read in the code page its $DWGCODEPAGE
// names: its texts, layer names and layout names, and so the names of the
// layouts' sheet files. Without the variable, or with one naming no code
// page known here, it is read as CP932, as it always was.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sub/LeftOutNote.h"
#include "sub/tests/CaseConversion.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

using namespace casetest;
using convtest::Dxf;

// A 2000 drawing: a text on its own layer in model space, and two layouts
// with a line each. Every string is given as the bytes of the drawing's code
// page, one unit a byte.
std::string Drawing(const std::u16string& page, const std::u16string& layer, const std::u16string& text,
                    const std::array<std::u16string, 2>& layouts)
{
    const std::u16string rec[] = {u"100", u"110", u"120"};
    const std::u16string lay[] = {u"102", u"112", u"122"};
    const std::u16string name[] = {u"*Model_Space", u"*Paper_Space", u"*Paper_Space0"};
    Dxf d;
    d.Section(u"HEADER").P(9, u"$ACADVER").P(1, u"AC1015");
    if (!page.empty()) d.P(9, u"$DWGCODEPAGE").P(3, page);
    d.End();
    d.Section(u"TABLES").Table(u"LAYER").Layer(layer, 1).EndTable().Table(u"BLOCK_RECORD");
    for (int k = 0; k < 3; ++k) d.P(0, u"BLOCK_RECORD").P(5, rec[k]).P(2, name[k]).P(340, lay[k]);
    d.EndTable().End();
    d.Section(u"BLOCKS");
    for (int k = 0; k < 3; ++k) {
        d.P(0, u"BLOCK").P(330, rec[k]).P(8, u"0").P(2, name[k]).I(70, 0).Xy(10, 0, 0).P(3, name[k]);
        if (k == 2) d.Line(u"0", 10, 10, 50, 10);
        d.P(0, u"ENDBLK").P(8, u"0");
    }
    d.End();
    d.Section(u"ENTITIES");
    d.Text(layer, 0, 0, 5, text);
    d.P(0, u"LINE").P(330, rec[1]).I(67, 1).P(8, u"0").Xy(10, 10, 20).Xy(11, 50, 20);
    d.End();
    d.Section(u"OBJECTS");
    for (int k = 0; k < 3; ++k) {
        d.P(0, u"LAYOUT").P(5, lay[k]).P(100, u"AcDbPlotSettings").P(1, u"").P(100, u"AcDbLayout");
        d.P(1, k == 0 ? u"Model" : layouts[static_cast<std::size_t>(k - 1)]).I(70, 1).P(330, rec[k]);
    }
    d.End().Eof();
    std::string bytes;
    for (const char16_t u : d.Text()) bytes.push_back(static_cast<char>(u));
    return bytes;
}

class FileCodePage : public CaseConversion {
protected:
    void SetUp() override
    {
        CaseConversion::SetUp();
        form.cb5 = false;  // layouts on
    }

    // Converts the drawing as JWW 6.00 (cb12 0) or 7.00 (1) into out/TAG/plan.jww.
    fs::path Convert(const std::string& tag, const std::string& bytes, int cb12)
    {
        fs::create_directories(dir / tag);
        fs::create_directories(out / tag);
        WriteBytes(dir / tag / "plan.dxf", bytes);
        form.cb12 = cb12;
        form.Proc(dir / tag / "plan.dxf", out / tag / "plan.jww");
        return out / tag;
    }
};

TEST_F(FileCodePage, TextsLayersAndLayoutsInTheNamedCodePage)
{
    struct Case {
        std::string tag;
        std::string bytes;
        int cb12;
        std::u16string layer;                     // as the JWW file holds it: upper-cased
        std::u16string text;
        std::array<std::u16string, 2> sheets;     // the layout part of the sheet files' names
        bool lost;                                // whether JWW 6.00 lost characters to "?"
    };
    // "Détail": é is 0xE9 in CP1252, which CP932 read with the "t" after it as "騁".
    const std::string latin = Drawing(u"ANSI_1252", u"D\u00E9tail", u"R25 \u00B1" u"0.1 90\u00B0",
                                      {u"D\u00E9tail", u"Fa\u00E7ade"});
    // 墙 (a wall), 布局1 and 布局2 in GBK; 墙 is not in CP932.
    const std::string chinese = Drawing(u"ansi_936", u"\u00C7\u00BD", u"\u00B2\u00BC\u00BE\u00D6",
                                        {u"\u00B2\u00BC\u00BE\u00D6" u"1", u"\u00B2\u00BC\u00BE\u00D6" u"2"});
    const Case cases[] = {
        {"latin600", latin, 0, u"D?TAIL", u"R25 ±0.1 90°", {u"Détail", u"Façade"}, true},
        {"latin700", latin, 1, u"DÉTAIL", u"R25 ±0.1 90°", {u"Détail", u"Façade"}, false},
        {"chinese600", chinese, 0, u"?", u"布局", {u"布局1", u"布局2"}, true},
        {"chinese700", chinese, 1, u"墙", u"布局", {u"布局1", u"布局2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const fs::path folder = Convert(c.tag, c.bytes, c.cb12);
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(folder / "plan.jww");
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_GE(LayerIndex(w, c.layer), 0);
        const auto texts = convtest::Records<TEntJwwMoji>(w);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].str, c.text);
        for (const std::u16string& sheet : c.sheets) {
            const jwwtest::JwwWalk s = jwwtest::WalkJwwFile(folder / StrToUtf8Bytes(u"plan_" + sheet + u".jww"));
            EXPECT_TRUE(s.ok) << StrToUtf8Bytes(sheet) << ": " << s.error;
        }
        EXPECT_EQ(form.LeftOut.lostCharStrings > 0, c.lost);
    }
}

// A Japanese drawing reads as it always did, with $DWGCODEPAGE ANSI_932 or
// without it, and so does one that names no code page known here: the
// half-width "ｱ" (0xB1) stays, where CP1252 would read "±".
TEST_F(FileCodePage, Cp932DrawingsAreUnchanged)
{
    const std::u16string layer = u"\u0095\u00C7";                               // 壁
    const std::u16string text = u"\u00B1\u0093\u00FA\u0096\u007B";              // ｱ日本
    const std::array<std::u16string, 2> layouts{u"\u0094\u007A\u0092\u0075", u"\u00B1"};  // 配置, ｱ
    const char16_t* pages[] = {u"", u"ANSI_932", u"ANSI_1259"};
    std::string first;
    for (const char16_t* page : pages) {
        SCOPED_TRACE(StrToUtf8Bytes(page));
        const std::string tag = page[0] == 0 ? "none" : StrToUtf8Bytes(page);
        const fs::path folder = Convert(tag, Drawing(page, layer, text, layouts), 0);
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(folder / "plan.jww");
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_GE(LayerIndex(w, u"壁"), 0);
        const auto texts = convtest::Records<TEntJwwMoji>(w);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].str, u"ｱ日本");
        EXPECT_TRUE(fs::exists(folder / "plan_配置.jww"));
        EXPECT_TRUE(fs::exists(folder / "plan_ｱ.jww"));
        EXPECT_EQ(form.LeftOut.lostCharStrings, 0);
        const std::string bytes = ReadBytes(folder / "plan.jww");
        if (first.empty()) first = bytes;
        EXPECT_EQ(bytes, first);
    }
}

}  // namespace

// A byte that is no character of the drawing's code page (0x81 in CP1252)
// reads as U+FFFD: said in both versions, and in JWW 6.00 not as a
// character that 7.00 would keep, for no file keeps it.
TEST_F(FileCodePage, BytesOfNoCharacterAreSaidInBothVersions)
{
    const std::string bytes = Drawing(u"ANSI_1252", u"PLAN", u"a\u0081b", {u"One", u"Two"});
    for (const int cb12 : {0, 1}) {
        SCOPED_TRACE(cb12);
        const fs::path folder = Convert(cb12 == 0 ? "v600" : "v700", bytes, cb12);
        const auto texts = convtest::Records<TEntJwwMoji>(jwwtest::WalkJwwFile(folder / "plan.jww"));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].str, cb12 == 0 ? u"a?b" : u"a\uFFFDb");
        EXPECT_EQ(form.LeftOut.replacedCharStrings, 1);
        EXPECT_EQ(form.LeftOut.lostCharStrings, 0);
        EXPECT_EQ(LeftOutNoteText(form.LeftOut),
                  "BrevantonSub: texts and names with bytes that are no character in the DXF file's code page, "
                  "written with U+FFFD (\"?\" in JWW 6.00), or in CP932 with U+30FB as Windows reads them: 1\n");
    }
}

namespace {

// Units of one byte each as those bytes.
std::string Bytes(const std::u16string& units)
{
    std::string b;
    for (const char16_t u : units) b.push_back(static_cast<char>(u));
    return b;
}

// A block's name as written, without the tag of its base point.
std::u16string Untagged(const std::u16string& name)
{
    return name.substr(0, name.find(u"@@SfigorgFlag@@"));
}

// A 2010 drawing (UTF-8 by its version) written by a program that put
// Shift_JIS bytes in it: texts, a layer, and the blocks 扉 (a line) and 窓
// (a circle), each inserted once. Strings are given as bytes, a unit each.
std::string Drawing2010(const std::u16string& page, const std::u16string& layer, const std::u16string& text,
                        const std::u16string& door, const std::u16string& window)
{
    Dxf d;
    d.Section(u"HEADER").P(9, u"$ACADVER").P(1, u"AC1024");
    if (!page.empty()) d.P(9, u"$DWGCODEPAGE").P(3, page);
    d.End();
    d.Section(u"TABLES").Table(u"LAYER").Layer(layer, 1).EndTable().End();
    d.Section(u"BLOCKS");
    d.P(0, u"BLOCK").P(8, u"0").P(2, door).I(70, 0).Xy(10, 0, 0).P(3, door);
    d.Line(u"0", 0, 0, 10, 0);
    d.P(0, u"ENDBLK").P(8, u"0");
    d.P(0, u"BLOCK").P(8, u"0").P(2, window).I(70, 0).Xy(10, 0, 0).P(3, window);
    d.Circle(u"0", 0, 0, 5);
    d.P(0, u"ENDBLK").P(8, u"0");
    d.End();
    d.Section(u"ENTITIES");
    d.Text(layer, 0, 0, 5, text);
    d.Entity(u"INSERT", layer).P(2, door).Xy(10, 100, 0);
    d.Entity(u"INSERT", layer).P(2, window).Xy(200, 0, 0);
    d.End().Eof();
    return Bytes(d.Text());
}

}  // namespace

// Bytes that are no UTF-8 in a file of 2007 or later are read in the code
// page its $DWGCODEPAGE names (CP932 when it names none) where they are
// whole characters there, and said: the Shift_JIS names stay apart, so the inserts of
// 扉 and 窓 draw a line and a circle. Before, each such text or name became
// one "?", and the two blocks one block "?".
TEST_F(FileCodePage, ShiftJisBytesInAUtf8FileAreReadInTheCodePage)
{
    const std::u16string layer = u"\u0095\u00C7";               // 壁
    const std::u16string text = u"\u0093\u00FA\u0096\u007B\u00B1";  // 日本ｱ
    const std::u16string door = u"\u0094\u00E0";                // 扉
    const std::u16string window = u"\u0091\u008B";              // 窓
    for (const char16_t* page : {u"", u"ANSI_932"}) {
        for (const int cb12 : {0, 1}) {
            const std::string tag = (page[0] == 0 ? "none" : "932") + std::to_string(cb12);
            SCOPED_TRACE(tag);
            const fs::path folder = Convert(tag, Drawing2010(page, layer, text, door, window), cb12);
            const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(folder / "plan.jww");
            ASSERT_TRUE(w.ok) << w.error;
            EXPECT_GE(LayerIndex(w, u"壁"), 0);
            const auto texts = convtest::Records<TEntJwwMoji>(w);
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].str, u"日本ｱ");
            std::map<std::u16string, std::uint32_t> numbers;
            std::map<std::uint32_t, std::vector<int>> kinds;
            for (const auto& def : w.blockDefs) {
                numbers[Untagged(def.name)] = def.number;
                for (const auto& o : def.objects) kinds[def.number].push_back(o.kind);
            }
            ASSERT_EQ(numbers.count(u"扉"), 1u);
            ASSERT_EQ(numbers.count(u"窓"), 1u);
            EXPECT_EQ(kinds[numbers[u"扉"]], std::vector<int>{1});  // a line
            EXPECT_EQ(kinds[numbers[u"窓"]], std::vector<int>{2});  // a circle
            std::set<std::uint32_t> inserted;
            for (const auto& b : convtest::Records<TEntJwwBlock>(w)) inserted.insert(b.nNumber);
            EXPECT_EQ(inserted, (std::set<std::uint32_t>{numbers[u"扉"], numbers[u"窓"]}));
            EXPECT_EQ(form.LeftOut.replacedCharStrings, 0);
            EXPECT_EQ(form.LeftOut.lostCharStrings, 0);
            // Read otherwise than the file says, so said.
            EXPECT_GT(form.LeftOut.codePageLines, 0);
            EXPECT_EQ(form.LeftOut.codePageLinesName, "CP932");
        }
    }
}

// Bytes that are no character either way keep every valid character and
// give one U+FFFD for each ill-formed part, said: a UTF-8 text with a stray
// byte (its characters of three bytes show it is UTF-8), and bytes CP932 has
// no character for. Two such names stay two.
TEST_F(FileCodePage, BytesOfNoCharacterInAUtf8FileLoseOnlyThemselves)
{
    // 日本語 in UTF-8, then 0xFF; 0xFF 0xFE alone is no character anywhere.
    const std::u16string text = u"\u00E6\u0097\u00A5\u00E6\u009C\u00AC\u00E8\u00AA\u009E\u00FF";
    const fs::path folder =
        Convert("mixed", Drawing2010(u"", u"L\u00FF", text, u"A\u00FF\u00FE", u"B\u00FF\u00FE"), 1);
    const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(folder / "plan.jww");
    ASSERT_TRUE(w.ok) << w.error;
    const auto texts = convtest::Records<TEntJwwMoji>(w);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].str, u"日本語\uFFFD");
    EXPECT_GE(LayerIndex(w, u"L\uFFFD"), 0);
    std::set<std::u16string> names;
    for (const auto& def : w.blockDefs) names.insert(Untagged(def.name));
    // 0xFF and 0xFE each begin no sequence: one U+FFFD each.
    EXPECT_EQ(names.count(u"A\uFFFD\uFFFD"), 1u);
    EXPECT_EQ(names.count(u"B\uFFFD\uFFFD"), 1u);
    EXPECT_GT(form.LeftOut.replacedCharStrings, 0);
}

// A CP932 pair without a character reads as Windows reads it, "・", and is
// said; the pair of "・" itself is no such pair.
TEST_F(FileCodePage, Cp932PairsWithoutACharacterAreSaid)
{
    const struct {
        std::string tag;
        std::u16string text;
        std::u16string read;
        long long said;
    } cases[] = {
        {"nochar", u"a\u0085\u0040b", u"a・b", 1},  // row 0x85 holds no character
        {"lone", u"a\u0081", u"a・", 1},              // a lead byte at the end
        {"dot", u"a\u0081\u0045b", u"a・b", 0},      // the pair of "・"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const fs::path folder = Convert(c.tag, Drawing(u"", u"PLAN", c.text, {u"One", u"Two"}), 1);
        const auto texts = convtest::Records<TEntJwwMoji>(jwwtest::WalkJwwFile(folder / "plan.jww"));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].str, c.read);
        EXPECT_EQ(form.LeftOut.replacedCharStrings, c.said);
    }
}

namespace {

// Bytes as units of one byte each, as the drawings above take them.
std::u16string Units(const std::string& bytes)
{
    std::u16string u;
    for (const char b : bytes) u.push_back(static_cast<unsigned char>(b));
    return u;
}

const std::string kWallSjis = "\x95\xC7";                                  // 壁
const std::string kPlanSjis = "\x88\xEA\x8A\x4B\x95\xBD\x96\xCA\x90\x7D";  // 一階平面図
const std::string kSizeStray = "Gr\xC3\xB6\xC3\x9F" "e\xC3";               // "Größe" and a stray lead byte

const std::string kReplacedNote =
    "BrevantonSub: texts and names with bytes that are no character in the DXF file's code page, written with "
    "U+FFFD (\"?\" in JWW 6.00), or in CP932 with U+30FB as Windows reads them: ";
const std::string kLostNote =
    "BrevantonSub: texts and names whose characters JWW 6.00 cannot hold, written with \"?\" (JWW 7.00 keeps them): ";
const std::string kCodePageNote = "BrevantonSub: lines of the UTF-8 DXF file that are no UTF-8, read in ";

// A drawing of one text on its layer, with their bytes and what the JWW
// file and the note hold of them.
struct ByteCase {
    std::string tag;
    std::u16string page;
    std::string layer;
    std::string text;
    int cb12;
    std::u16string layerRead;
    std::u16string textRead;
    std::string note;
};

class FileBytes : public FileCodePage {
protected:
    void Check(const ByteCase& c, const std::string& bytes)
    {
        const fs::path folder = Convert(c.tag, bytes, c.cb12);
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(folder / "plan.jww");
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_GE(LayerIndex(w, c.layerRead), 0);
        const auto texts = convtest::Records<TEntJwwMoji>(w);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].str, c.textRead);
        EXPECT_EQ(LeftOutNoteText(form.LeftOut), c.note);
    }
};

}  // namespace

// A UTF-8 file's line with valid characters keeps them, only its bad bytes
// marked; its lines of no UTF-8 are read in one code page for the whole
// file, and the note names it and counts them (the layer's name is four
// lines: its table entry and the layer of the text and of the two inserts).
TEST_F(FileBytes, LinesOfNoUtf8InAUtf8FileAreReadOneWayAndSaid)
{
    const ByteCase cases[] = {
        {"size1252v7", u"ANSI_1252", "PLAN", kSizeStray, 1, u"PLAN", u"Größe\uFFFD", kReplacedNote + "1\n"},
        {"size1252v6", u"ANSI_1252", "PLAN", kSizeStray, 0, u"PLAN", u"Gr??e?",
         kLostNote + "1\n" + kReplacedNote + "1\n"},
        {"size932v7", u"ANSI_932", "PLAN", kSizeStray, 1, u"PLAN", u"Größe\uFFFD", kReplacedNote + "1\n"},
        {"size932v6", u"ANSI_932", "PLAN", kSizeStray, 0, u"PLAN", u"Gr??e?",
         kLostNote + "1\n" + kReplacedNote + "1\n"},
        // 一階平面図 holds 0x90, no character of CP1252: the file's lines of no UTF-8 are CP932.
        {"sjis1252v7", u"ANSI_1252", kWallSjis, kPlanSjis, 1, u"壁", u"一階平面図", kCodePageNote + "CP932: 5\n"},
        {"sjis1252v6", u"ANSI_1252", kWallSjis, kPlanSjis, 0, u"壁", u"一階平面図", kCodePageNote + "CP932: 5\n"},
        // 壁 alone reads in CP1252, as "•Ç": so read, but said.
        {"wall1252v7", u"ANSI_1252", kWallSjis, "PLAN", 1, u"\u2022\u00C7", u"PLAN", kCodePageNote + "CP1252: 4\n"},
        {"wall1252v6", u"ANSI_1252", kWallSjis, "PLAN", 0, u"??", u"PLAN",
         kLostNote + "1\n" + kCodePageNote + "CP1252: 4\n"},
        // Cut after a lead byte: its characters stay, as a file before 2007 keeps them.
        {"cutv7", u"", "PLAN", kPlanSjis + "\x88", 1, u"PLAN", u"一階平面図・",
         kReplacedNote + "1\n" + kCodePageNote + "CP932: 1\n"},
        {"cutv6", u"ANSI_1252", "PLAN", kPlanSjis + "\x88", 0, u"PLAN", u"一階平面図・",
         kReplacedNote + "1\n" + kCodePageNote + "CP932: 1\n"},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.tag);
        Check(c, Drawing2010(c.page, Units(c.layer), Units(c.text), u"DOOR", u"WINDOW"));
    }
}

namespace {

// An R12 drawing of one text on its layer, its strings given as bytes.
std::string DrawingR12(const std::u16string& page, const std::string& layer, const std::string& text)
{
    Dxf d;
    d.Section(u"HEADER").P(9, u"$ACADVER").P(1, u"AC1009");
    if (!page.empty()) d.P(9, u"$DWGCODEPAGE").P(3, page);
    d.End();
    d.Section(u"TABLES").Table(u"LAYER").Layer(Units(layer), 1).EndTable().End();
    d.Section(u"ENTITIES").Text(Units(layer), 0, 0, 5, Units(text)).End().Eof();
    return Bytes(d.Text());
}

}  // namespace

// R12 files written in UTF-8, whatever code page they state (a GIS
// exporter's ANSI_932, a web CAD's none): read as UTF-8, nothing marked and
// nothing said but what JWW 6.00 cannot hold.
TEST_F(FileBytes, R12FilesWrittenInUtf8AreReadAsUtf8)
{
    const std::string wall = "\xE5\xA3\x81";                                                  // 壁
    const std::string aiueo = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A";  // あいうえお
    const std::string wallKo = "\xEB\xB2\xBD";                                                // 벽
    const std::string korean = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";                        // 한국어
    const ByteCase cases[] = {
        {"jp7", u"ANSI_932", wall, aiueo, 1, u"壁", u"あいうえお", ""},
        {"jp6", u"ANSI_932", wall, aiueo, 0, u"壁", u"あいうえお", ""},
        {"ko7", u"", wallKo, korean, 1, u"벽", u"한국어", ""},
        {"ko6", u"", wallKo, korean, 0, u"?", u"???", kLostNote + "2\n"},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.tag);
        Check(c, DrawingR12(c.page, c.layer, c.text));
    }
}
