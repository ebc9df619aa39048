// The fewest bytes a record of each kind takes in a written file, checked
// against what the writer counts for drawings that hold more of them: exact
// for the records of fixed size, never above the count for the others.

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
            EXPECT_EQ(JwwMainListBytesAtLeast(many), (kMore + 1) * each) << c.name;
        }
    }
}

TEST(JwwRecordBytes, DefinitionsCountTheirOwnRecordsAndInsertionsNothing) {
    TJwwData d = DefaultDoc();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"A"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, i, 10, i));
    ASSERT_TRUE(d.AddBlkArc(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 5, 1, 0, 360, 0));
    d.AddBlkDefPost(0);
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, d.EntBlockDef[0].nNumber, 0, 0, 1, 1, 0));
    EXPECT_EQ(JwwDefBytesAtLeast(d.EntBlockDef[0]), 3 * JwwRecordBytesAtLeast(kJwwLine) +
                                                         JwwRecordBytesAtLeast(kJwwEnko));
    EXPECT_EQ(JwwMainListBytesAtLeast(d), 0u);
    EXPECT_EQ(JwwRecordBytesAtLeast(kJwwBlock), 0u);
}

}  // namespace
