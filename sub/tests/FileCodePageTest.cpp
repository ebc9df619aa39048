// A drawing saved before 2007 is read in the code page its $DWGCODEPAGE
// names: its texts, layer names and layout names, and so the names of the
// layouts' sheet files. Without the variable, or with one naming no code
// page known here, it is read as CP932, as it always was.

#include <gtest/gtest.h>

#include <array>
#include <string>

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
                  "written with U+FFFD (\"?\" in JWW 6.00): 1\n");
    }
}
