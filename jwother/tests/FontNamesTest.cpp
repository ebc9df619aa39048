// The distinct font names of a document and their lookup, on the drawing
// and on the symbol.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jwother/tests/JwDocTypes.h"
#include "jww/tests/JwwWriterTestSupport.h"
#include "platform/tests/CpuSeconds.h"

namespace {

using jwwtest::MakeMoji;

// Starts from MakeMoji's text and replaces only the font, so the texts in a test differ in nothing
// else that could affect the list.
TEntJwwMoji Text(const std::u16string& font) {
    TEntJwwMoji m = MakeMoji(u"文字");
    m.strFontName = font;
    return m;
}

// A dimension has no font of its own: the name sits in its embedded text, Moji, which is where the
// list has to find it.
TEntJwwSunpo Dim(const std::u16string& font) {
    TEntJwwSunpo d;
    d.Moji = Text(font);
    return d;
}

template <class T>
class FontNames : public ::testing::Test {};
TYPED_TEST_SUITE(FontNames, jwdoctest::Docs, jwdoctest::DocNames);

TYPED_TEST(FontNames, DistinctNamesWithoutLeadingAt) {
    struct Case {
        const char* what;
        std::vector<std::u16string> fonts;
        std::vector<std::u16string> names;
    };
    const Case cases[] = {
        {"vertical after horizontal", {u"ＭＳ ゴシック", u"@ＭＳ ゴシック"}, {u"ＭＳ ゴシック"}},
        {"vertical first", {u"@ＭＳ ゴシック", u"ＭＳ ゴシック"}, {u"ＭＳ ゴシック"}},
        {"at most three dropped", {u"@@@@Arial", u"@@@Arial"}, {u"@Arial", u"Arial"}},
        {"case and width matter", {u"Arial", u"ARIAL", u"Ａｒｉａｌ", u"arial"}, {u"Arial", u"ARIAL", u"Ａｒｉａｌ", u"arial"}},
        {"an empty name is a name", {u"", u"@", u"ＭＳ 明朝"}, {u"", u"ＭＳ 明朝"}},
        {"first use decides the order", {u"B", u"A", u"@B", u"C", u"A"}, {u"B", u"A", u"C"}},
        {"no texts", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypeParam d;
        for (const auto& f : c.fonts) d.EntMoji.push_back(Text(f));
        // A leftover entry shows that GetFontNames rebuilds the list instead of appending to it;
        // the case without texts must end up empty.
        d.FontNames = {u"stale"};
        d.GetFontNames();
        EXPECT_EQ(d.FontNames, c.names);
        EXPECT_EQ(d.FontNameN(), static_cast<int32_t>(c.names.size()));
    }
}

TYPED_TEST(FontNames, TopLevelTextsAndDimensionsFirstThenEachDefinitionInOrder) {
    TypeParam d;
    // The dimension goes in before the texts, yet its font is expected after theirs: the order is
    // by kind, not by when an entity was added.
    d.EntSunpo.push_back(Dim(u"top dim"));
    d.EntMoji.push_back(Text(u"top text"));
    d.EntMoji.push_back(Text(u"^@BM%temp%a.png,1,2"));  // an image text's font counts too
    d.EntMoji.back().str = u"^@BM%temp%a.png,0,0,10,10";
    for (const char16_t* tag : {u"A", u"B"}) {
        TEntJwwBlockDef def;
        def.mSunpo.push_back(Dim(std::u16string(tag) + u" dim"));
        def.mMoji.push_back(Text(std::u16string(tag) + u" text"));
        // Loses its @ and then equals the top-level "top text", so neither definition adds a third
        // name.
        def.mMoji.push_back(Text(u"@top text"));
        d.EntBlockDef.push_back(def);  // listed even when nothing places it
    }
    d.GetFontNames();
    EXPECT_EQ(d.FontNames, (std::vector<std::u16string>{u"top text", u"^@BM%temp%a.png,1,2", u"top dim",
                                                        u"A text", u"A dim", u"B text", u"B dim"}));
}

TYPED_TEST(FontNames, IndexDropsUpToThreeAtsAndComparesExactly) {
    TypeParam d;
    // Entries are compared as they stand, and only the argument loses its @ signs. "@Mincho" is
    // therefore reached by "@@@@Mincho", which keeps one @ after three are dropped, while plain
    // "Mincho" gives -1.
    d.FontNames = {u"Arial", u"@Mincho", u"ゴシック"};
    const struct {
        std::u16string s;
        int32_t index;
    } cases[] = {
        {u"Arial", 0}, {u"@Arial", 0},   {u"@@@Arial", 0}, {u"@@@@Arial", -1}, {u"@@@@Mincho", 1},
        {u"Mincho", -1}, {u"arial", -1}, {u"ｺﾞｼｯｸ", -1},   {u"@ゴシック", 2},     {u"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(d.GetFontNamesIndex(c.s), c.index) << std::string(c.s.begin(), c.s.end());
}

TYPED_TEST(FontNames, ManyDistinctNamesStayLinear) {
    // 100,000 distinct names: a lookup through the list per text would make
    // 5e9 comparisons here.
    TypeParam d;
    constexpr int kNames = 100000;
    for (int i = 0; i < kNames; ++i) {
        std::string s = "Font" + std::to_string(i);
        d.EntMoji.push_back(Text(std::u16string(s.begin(), s.end())));
        // The vertical twin of each name, so 200,000 texts must still give 100,000 names.
        d.EntMoji.push_back(Text(u"@" + std::u16string(s.begin(), s.end())));
    }
    const double start = ThreadCpuSeconds();
    d.GetFontNames();
    const double seconds = ThreadCpuSeconds() - start;
    ASSERT_EQ(d.FontNameN(), kNames);
    // The names count up from Font0 in the order of first use, so index and number agree.
    EXPECT_EQ(d.FontNames[12345], u"Font12345");
    EXPECT_LT(seconds, 10.0);
}

}  // namespace
