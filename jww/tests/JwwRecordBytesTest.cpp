// The fewest bytes a record of each kind takes in a written file, checked
// against what the writer counts for drawings that hold more of them: exact
// for the records of fixed size, never above the count for the others.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "common/RunState.h"
#include "jww/JwwWriterEntities.h"
#include "jww/tests/JwwWriterTestSupport.h"

using namespace jwwtest;

namespace {

struct TKindCase {
    const char* name;
    int kind;
    bool exact;  // the record's size is fixed when its strings are empty
    std::function<bool(TJwwData&, int)> add;
};

TEST(JwwRecordBytes, EachKindTakesAtLeastItsBoundAndFixedKindsExactlyThat) {
    const std::u16string none;
    const std::u16string text = u"寸法 123";
    const TKindCase cases[] = {
        {"line", kJwwLine, true, [](TJwwData& d, int i) { return d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, i, 10, i); }},
        {"arc", kJwwEnko, true,
         [](TJwwData& d, int i) { return d.AddEntArc(0, 0, 0, 1, 1, 0, 0, i, 0, 5, 1, 0, 90, 0); }},
        {"point", kJwwTen, true, [](TJwwData& d, int i) { return d.AddEntTen(0, 0, 0, 1, 0, 0, 0, i, 0, 0, 1); }},
        {"marker point", kJwwTen, false,
         [](TJwwData& d, int i) { return d.AddEntTen(0, 0, 0, 1, 3, 0, 0, i, 0, 0, 1); }},
        {"solid", kJwwSolid, true,
         [](TJwwData& d, int i) { return d.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0, i, 0, i + 1, 0, i + 1, 1, i, 1); }},
        {"empty text", kJwwMoji, true,
         [&](TJwwData& d, int i) { return d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 1, i, 0, 2, 2, 0, 0, none, none); }},
        {"text", kJwwMoji, false,
         [&](TJwwData& d, int i) { return d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 1, i, 0, 2, 2, 0, 0, u"ＭＳ ゴシック", text); }},
        {"dimension", kJwwSunpo, false,
         [&](TJwwData& d, int i) {
             return d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, i, 10, i, 1, 1, 0, 0, 1, 0, i, 10, i, 2, 2, 0, 0, none,
                                  text);
         }},
    };
    constexpr int kMore = 50;
    for (const int32_t ver : {600, 700}) {
        for (const TKindCase& c : cases) {
            // One record names the class; the further ones are what is measured.
            TJwwData one = DefaultDoc();
            TJwwData many = DefaultDoc();
            one.SetFileOutOption(ver == 700 ? 32 : 0);
            many.SetFileOutOption(ver == 700 ? 32 : 0);
            ASSERT_TRUE(c.add(one, 0)) << c.name;
            for (int i = 0; i <= kMore; ++i) ASSERT_TRUE(c.add(many, i)) << c.name;
            const auto a = one.FileOutBytes(ver);
            const auto b = many.FileOutBytes(ver);
            ASSERT_TRUE(a && b) << c.name;
            const std::uint64_t each = JwwRecordBytesAtLeast(c.kind);
            if (c.exact && ver == 600) {
                EXPECT_EQ(*b - *a, kMore * each) << c.name;
            } else {
                EXPECT_GE(*b - *a, kMore * each) << c.name << " " << ver;
            }
            if (c.exact) EXPECT_EQ(JwwMainListBytesAtLeast(many), (kMore + 1) * each) << c.name;
            EXPECT_LE(JwwMainListBytesAtLeast(many) - JwwMainListBytesAtLeast(one), *b - *a) << c.name << " " << ver;
        }
    }
}

// A text's strings count what the writer keeps of them, checked against the
// writer itself: in both string forms, with and without the options that
// replace or shorten a text, for plain, wide, cut and oddly made strings.
TEST(JwwRecordBytes, ATextCountsItsStringsAsTheWriterWritesThem) {
    struct TStringCase {
        const char* name;
        std::u16string s;
        bool exact;  // ASCII written in the ANSI form without options: exactly its bytes
    };
    std::u16string pair = u"\U0001F600";
    const TStringCase cases[] = {
        {"short", u"ABC 123", true},
        {"254", std::u16string(254, u'x'), true},
        {"255", std::u16string(255, u'x'), true},
        {"30000", std::u16string(30000, u'x'), true},
        {"past the longest", std::u16string(70000, u'x'), false},
        {"wide", std::u16string(3000, u'寸'), false},
        {"pairs", [&] { std::u16string r; for (int i = 0; i < 500; ++i) r += pair; return r; }(), false},
        {"marks", u"a^mb\\nc\x01d" + std::u16string(400, u'\x02'), true},
        {"only marks", u"^m^m\x03", false},
        {"substituted", u"%%" + std::u16string(600, u'p'), false},
        {"image", u"^@BM%temp%" + std::u16string(900, u'/') + u"pic.bmp,100,50,0,0,1,0", false},
        {"image without comma", u"^@BM" + std::u16string(900, u'q'), false},
    };
    UserMojiList = {{u"%%" + std::u16string(600, u'p'), u"±"}};
    UserMojiSw = 1;
    for (const TStringCase& c : cases) {
        for (const int32_t ver : {600, 700}) {
            for (const int opt : {0, 0x19}) {
                const int32_t out = (ver == 700 ? 32 : 0) | opt;
                auto bytes = [&](const std::u16string& str) {
                    TJwwData d = DefaultDoc();
                    d.SetFileOutOption(out);
                    for (int i = 0; i < 2; ++i) d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 1, i, 0, 2, 2, 0, 0, u"", str);
                    return std::pair{d.FileOutBytes(ver), JwwMainListBytesAtLeast(d)};
                };
                const auto [emptyOut, emptyBound] = bytes(u"");
                const auto [textOut, textBound] = bytes(c.s);
                ASSERT_TRUE(emptyOut && textOut) << c.name;
                // What the string adds to each of the two records.
                const std::uint64_t written = (*textOut - *emptyOut) / 2;
                const std::uint64_t counted = (textBound - emptyBound) / 2;
                EXPECT_EQ(counted + 1, JwwStringBytesAtLeast(c.s, true)) << c.name;
                EXPECT_LE(counted, written) << c.name << " " << ver << " " << opt;
                if (c.exact && ver == 600 && opt == 0) EXPECT_EQ(counted, written) << c.name;
            }
        }
    }
    UserMojiSw = 0;
    UserMojiList.clear();
}

// A tally counts only what came since it last counted, and always what a
// count of the whole list gives; a list that lost records is counted afresh.
TEST(JwwRecordBytes, ATallyFollowsItsListAsItGrows) {
    TJwwData d = DefaultDoc();
    TJwwBytesTally tally;
    EXPECT_EQ(tally.Count(d), 0u);
    for (int i = 0; i < 30; ++i) {
        d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, i, 10, i);
        if (i % 3 == 0) d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 1, i, 0, 2, 2, 0, 0, u"font", std::u16string(100 * i, u'x'));
        if (i % 7 == 0) EXPECT_EQ(tally.Count(d), JwwMainListBytesAtLeast(d)) << i;
    }
    EXPECT_EQ(tally.Count(d), JwwMainListBytesAtLeast(d));
    EXPECT_GT(tally.StringBytes(), 100u * (0 + 3 + 6 + 9 + 12 + 15 + 18 + 21 + 24 + 27));
    d.EntMoji.pop_back();
    EXPECT_EQ(tally.Count(d), JwwMainListBytesAtLeast(d));
}

TEST(JwwRecordBytes, DefinitionsCountTheirOwnRecordsAndInsertionsNothing) {
    TJwwData d = DefaultDoc();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"A"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, i, 10, i));
    ASSERT_TRUE(d.AddBlkArc(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 5, 1, 0, 360, 0));
    d.AddBlkDefPost(0);
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, d.EntBlockDef[0].nNumber, 0, 0, 1, 1, 0));
    // The definition writes its own object and name, then its records.
    d.EntBlockDef[0].ref_flag = true;
    TJwwData bare = DefaultDoc();
    const auto all = d.FileOutBytes(600);
    const auto none = bare.FileOutBytes(600);
    ASSERT_TRUE(all && none);
    const std::uint64_t records = 3 * JwwRecordBytesAtLeast(kJwwLine) + JwwRecordBytesAtLeast(kJwwEnko);
    EXPECT_GT(JwwDefBytesAtLeast(d.EntBlockDef[0]), records);
    EXPECT_LE(JwwDefBytesAtLeast(d.EntBlockDef[0]), *all - *none);
    EXPECT_EQ(JwwMainListBytesAtLeast(d), 0u);
    // A long name is as many bytes.
    d.EntBlockDef[0].strName = std::u16string(5000, u'n');
    const auto named = d.FileOutBytes(600);
    ASSERT_TRUE(named);
    EXPECT_GE(JwwDefBytesAtLeast(d.EntBlockDef[0]), records + 5000);
    EXPECT_LE(JwwDefBytesAtLeast(d.EntBlockDef[0]), *named - *none);
    EXPECT_EQ(JwwRecordBytesAtLeast(kJwwBlock), 0u);
}

}  // namespace
