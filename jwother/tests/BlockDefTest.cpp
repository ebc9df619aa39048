// Block definitions of the shared core, run on the drawing and on the
// symbol: unique names, numbers, look-ups, contents and bad indexes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jwother/tests/JwDocEveryForm.h"
#include "common/NumberText.h"
#include "jwother/tests/JwDocTypes.h"
#include "platform/tests/CpuSeconds.h"

namespace {

using jwdoctest::NewDoc;

bool Def(TJwDocCore& d, const std::u16string& name, int bf = 4) {
    return d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, bf, name);
}

std::vector<std::u16string> Names(const TJwDocCore& d) {
    std::vector<std::u16string> v;
    for (const TEntJwwBlockDef& b : d.EntBlockDef) v.push_back(b.strName);
    return v;
}

template <class T>
class BlockDef : public ::testing::Test {};
TYPED_TEST_SUITE(BlockDef, jwdoctest::Docs, jwdoctest::DocNames);

TYPED_TEST(BlockDef, NamesAreMadeUnique) {
    struct Case {
        std::vector<std::pair<std::u16string, int>> added;
        std::vector<std::u16string> stored;
    };
    const Case cases[] = {
        {{{u"A", 4}, {u"A", 4}, {u"A", 4}},
         {u"A@@SfigorgFlag@@4", u"A~1@@SfigorgFlag@@4", u"A~2@@SfigorgFlag@@4"}},
        // A tail already there is kept and compared away.
        {{{u"B@@sfig1", 4}, {u"B", 4}}, {u"B@@sfig1", u"B~1@@SfigorgFlag@@4"}},
        // Letter case makes names differ.
        {{{u"a", 4}, {u"A", 4}}, {u"a@@SfigorgFlag@@4", u"A@@SfigorgFlag@@4"}},
        // A name that looks like a made-up one takes its number away.
        {{{u"A", 4}, {u"A~1", 4}, {u"A", 4}},
         {u"A@@SfigorgFlag@@4", u"A~1@@SfigorgFlag@@4", u"A~2@@SfigorgFlag@@4"}},
        // The origin flag: 1-4 kept, anything else 4.
        {{{u"C", 0}, {u"D", 7}, {u"E", 1}, {u"F", -3}},
         {u"C@@SfigorgFlag@@4", u"D@@SfigorgFlag@@4", u"E@@SfigorgFlag@@1",
          u"F@@SfigorgFlag@@4"}},
        // A duplicate keeps its own tail, written as given.
        {{{u"G@@SFIGx", 4}, {u"G@@Sfigy", 2}}, {u"G@@SFIGx", u"G~1@@Sfigy"}},
        {{{u"扉", 4}, {u"扉", 3}}, {u"扉@@SfigorgFlag@@4", u"扉~1@@SfigorgFlag@@3"}},
        {{{u"", 4}, {u"", 4}}, {u"@@SfigorgFlag@@4", u"~1@@SfigorgFlag@@4"}},
    };
    for (const Case& c : cases) {
        TypeParam d = NewDoc<TypeParam>();
        for (const auto& [name, bf] : c.added) ASSERT_TRUE(Def(d, name, bf));
        EXPECT_EQ(Names(d), c.stored);
        for (size_t i = 0; i < d.EntBlockDef.size(); ++i)
            EXPECT_EQ(d.EntBlockDef[i].nNumber, i);
    }
}

TYPED_TEST(BlockDef, NewDefinitionRecord) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(d.AddBlkDef(5, 16, 3, 0, 10, 7, 1 | 16, 4, u"A"));
    const TEntJwwBlockDef& b = d.EntBlockDef[0];
    EXPECT_EQ(b.att.lGroup, 5u);
    EXPECT_EQ(b.att.nGLayer, 0);
    EXPECT_EQ(b.att.nLayer, 3);
    EXPECT_EQ(b.att.nPenColor, 1);
    EXPECT_EQ(b.att.nPenStyle, 1);
    EXPECT_EQ(b.att.nPenWidth, 7);
    EXPECT_EQ(b.att.sFlg, 0x0020);
    EXPECT_EQ(b.bRefferd, 0u);
    EXPECT_EQ(b.dtime, 0u);
    EXPECT_EQ(b.N(), 0);
    EXPECT_FALSE(b.ref_flag);
    EXPECT_EQ(b.ref_no, -1);
    EXPECT_EQ(d.n2(), 1);
}

TYPED_TEST(BlockDef, NumbersFollowTheLargestInUse) {
    TypeParam d = NewDoc<TypeParam>();
    Def(d, u"A");
    Def(d, u"B");
    d.EntBlockDef[0].nNumber = 9;
    d.ReindexBlockDefs();
    Def(d, u"C");
    EXPECT_EQ(d.EntBlockDef[2].nNumber, 10u);

    // At the top of the range the next number would wrap onto one in use.
    d.EntBlockDef[1].nNumber = 0xFFFFFFFF;
    d.EntBlockDef[2].nNumber = 0;
    d.ReindexBlockDefs();
    Def(d, u"D");
    EXPECT_EQ(d.EntBlockDef[3].nNumber, 1u);
    // From there on the free numbers are taken in turn, past those in use
    // (2 comes in by hand).
    TEntJwwBlockDef byHand;
    byHand.strName = u"H";
    byHand.nNumber = 2;
    d.EntBlockDef.push_back(byHand);
    Def(d, u"E");
    Def(d, u"F");
    EXPECT_EQ(d.EntBlockDef[5].nNumber, 3u);
    EXPECT_EQ(d.EntBlockDef[6].nNumber, 4u);
}

// The look-ups keep a hash index of the names; it must follow the list
// however it changes, or names stop being unique.
TYPED_TEST(BlockDef, LookUpsFollowTheListAsItChanges) {
    TypeParam d = NewDoc<TypeParam>();
    for (int i = 0; i < 4; ++i) Def(d, u"A");
    ASSERT_EQ(d.EntBlockDef[3].strName, u"A~3@@SfigorgFlag@@4");

    // Appended by hand: found, and its name is no longer free.
    TEntJwwBlockDef x;
    x.strName = u"X@@sfig";
    x.nNumber = 40;
    d.EntBlockDef.push_back(x);
    EXPECT_EQ(d.GetBlkNo(u"X"), 4);
    Def(d, u"X");
    EXPECT_EQ(d.EntBlockDef[5].strName, u"X~1@@SfigorgFlag@@4");
    EXPECT_EQ(d.EntBlockDef[5].nNumber, 41u);

    // A shorter list frees the names and numbers it lost.
    d.EntBlockDef.resize(2);
    EXPECT_EQ(d.GetBlkNo(u"X"), -1);
    EXPECT_EQ(d.GetBlkNo(u"A~2"), -1);
    Def(d, u"A");
    EXPECT_EQ(d.EntBlockDef[2].strName, u"A~2@@SfigorgFlag@@4");
    EXPECT_EQ(d.EntBlockDef[2].nNumber, 2u);

    // A found definition renamed in place is seen without being told.
    d.EntBlockDef[1].strName = u"B";
    EXPECT_EQ(d.GetBlkNo(u"A~1"), -1);
    EXPECT_EQ(d.GetBlkNo(u"B"), 1);
    Def(d, u"A");
    EXPECT_EQ(d.EntBlockDef[3].strName, u"A~1@@SfigorgFlag@@4");

    // Any other change in place, once told.
    d.EntBlockDef[0].strName = u"C";
    d.ReindexBlockDefs();
    EXPECT_EQ(d.GetBlkNo(u"C"), 0);
    EXPECT_EQ(d.GetBlkName(u"A"), u"A");

    // An emptied document refilled to the same length by hand.
    d.DataFree();
    d.DataDefaultSet();
    for (const char16_t* name : {u"P", u"Q", u"R", u"S"}) {
        TEntJwwBlockDef e;
        e.strName = name;
        d.EntBlockDef.push_back(e);
    }
    EXPECT_EQ(d.GetBlkNo(u"A"), -1);
    EXPECT_EQ(d.GetBlkNo(u"S"), 3);
}

// Creating many definitions costs in proportion to their number, also when
// they all want one name ("~n" is looked for from the last one given).
TYPED_TEST(BlockDef, ManyDefinitionsCostInProportion) {
    TypeParam d = NewDoc<TypeParam>();
    constexpr int kEach = 20000;
    const double t0 = ThreadCpuSeconds();
    for (int i = 0; i < kEach; ++i) {
        ASSERT_TRUE(Def(d, u"SAME"));
        ASSERT_TRUE(Def(d, u"B" + IntToStrZ(i)));
    }
    const double seconds = ThreadCpuSeconds() - t0;
    ASSERT_EQ(d.EntBlockDefN(), 2 * kEach);
    EXPECT_EQ(d.EntBlockDef[2 * kEach - 2].strName,
              u"SAME~" + IntToStrZ(kEach - 1) + u"@@SfigorgFlag@@4");
    EXPECT_EQ(d.EntBlockDef[2 * kEach - 1].nNumber, static_cast<uint32_t>(2 * kEach - 1));
    EXPECT_EQ(d.GetBlkNo(u"B" + IntToStrZ(kEach - 1)), 2 * kEach - 1);
    // Scanning the list per call took minutes here.
    EXPECT_LT(seconds, 5.0);
}

TYPED_TEST(BlockDef, LookUps) {
    TypeParam d = NewDoc<TypeParam>();
    Def(d, u"A");
    Def(d, u"B@@sfig9");
    EXPECT_EQ(d.GetBlkNo(u"A"), 0);
    EXPECT_EQ(d.GetBlkNo(u"A@@SFIG2"), 0);
    EXPECT_EQ(d.GetBlkNo(u"B"), 1);
    EXPECT_EQ(d.GetBlkNo(u"a"), -1);
    EXPECT_EQ(d.GetBlkNo(u"Z"), -1);
    EXPECT_EQ(d.GetBlkName(u"Z@@sfig"), u"Z@@sfig");
    EXPECT_EQ(d.GetBlkName(u"B@@sfig3"), u"B~1@@sfig3");
    EXPECT_EQ(d.GetBlkNumber(1), 1);
    EXPECT_EQ(d.GetBlkNumber(-1), -1);
    EXPECT_EQ(d.GetBlkNumber(d.EntBlockDefN()), -1);
}

TYPED_TEST(BlockDef, AddsIntoADefinitionInCallOrder) {
    TypeParam d = NewDoc<TypeParam>();
    Def(d, u"A");
    Def(d, u"B");
    const int b = 1;
    jwdoctest::AddEveryBlockForm(d, b);

    const std::vector<int32_t> kinds = {1, 2, 3, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 7};
    const TEntJwwBlockDef& def = d.EntBlockDef[1];
    ASSERT_EQ(def.N(), static_cast<int32_t>(kinds.size()));
    std::vector<int32_t> counts(8, 0);
    for (int32_t i = 0; i < def.N(); ++i) {
        EXPECT_EQ(def.mNo[i].EntType, kinds[i]) << i;
        EXPECT_EQ(def.mNo[i].EntNo, counts[kinds[i]]++) << i;
    }
    EXPECT_EQ(def.mLineN(), 1);
    EXPECT_EQ(def.mEnkoN(), 1);
    EXPECT_EQ(def.mTenN(), 1);
    EXPECT_EQ(def.mMojiN(), 2);
    EXPECT_EQ(def.mSunpoN(), 5);
    EXPECT_EQ(def.mSolidN(), 7);
    EXPECT_EQ(def.mBlockN(), 1);

    // The rules are those of the main list.
    EXPECT_EQ(def.mEnko[0].bZenEnFlg, 1u);
    EXPECT_EQ(def.mTen[0].att.nPenStyle, 100);
    EXPECT_EQ(def.mMoji[0].dSizeX, 3.0);
    EXPECT_NEAR(def.mMoji[1].start_x, 5.5, 1e-12);
    EXPECT_EQ(def.mSunpo[1].Moji.start_x, 3.5);
    EXPECT_EQ(def.mSunpo[2].bSxfMode, 1);
    EXPECT_EQ(def.mSunpo[3].bSxfMode, 0);
    EXPECT_NEAR(def.mSunpo[4].Ho1.start_y, -4, 1e-12);
    EXPECT_EQ(def.mSolid[0].Color, 0xFFu);
    EXPECT_EQ(def.mSolid[3].att.nPenStyle, 111);
    EXPECT_EQ(def.mSolid[5].DPoint3_y, 5.0);
    EXPECT_EQ(def.mSolid[6].att.nPenStyle, 106);
    EXPECT_EQ(def.mBlock[0].nNumber, 0u);

    // Nothing reached the main list or the other definition.
    EXPECT_EQ(d.n1(), 0);
    EXPECT_EQ(d.EntLineN(), 0);
    EXPECT_EQ(d.EntBlockDef[0].N(), 0);
}

TYPED_TEST(BlockDef, BadIndexesChangeNothing) {
    TypeParam d = NewDoc<TypeParam>();
    Def(d, u"A");
    EXPECT_FALSE(d.AddBlkLine(-1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(d.AddBlkLine(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(d.AddBlkMoji(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 3, 3, 0, 0, u"", u"a"));
    EXPECT_FALSE(d.AddBlkSolidA(-1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0));
    EXPECT_FALSE(d.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0));  // bn
    EXPECT_FALSE(d.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));  // bdn
    EXPECT_EQ(d.EntBlockDef[0].N(), 0);
    EXPECT_EQ(d.EntBlockDef[0].mLineN(), 0);
    EXPECT_EQ(d.n1(), 0);
    EXPECT_EQ(d.n2(), 1);
    d.AddBlkDefPost(-1);  // nothing to trim, nothing happens
    d.AddBlkDefPost(5);
}

TYPED_TEST(BlockDef, DefinitionListsGrowInStepsOf500) {
    TypeParam d = NewDoc<TypeParam>();
    Def(d, u"A");
    for (int i = 0; i < 501; ++i) ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, i, 0, i, 1));
    EXPECT_EQ(d.EntBlockDef[0].mLine.capacity(), 1000u);
    EXPECT_EQ(d.EntBlockDef[0].mNo.capacity(), 1000u);
    d.AddBlkDefPost(0);
    EXPECT_EQ(d.EntBlockDef[0].mLine.capacity(), 501u);
    EXPECT_EQ(d.EntBlockDef[0].mNo.capacity(), 501u);
    EXPECT_EQ(d.EntBlockDef[0].mLine[500].start_x, 500.0);

    // A new pass reserves nothing in the definitions: a trimmed list grows
    // when it is added to, the others stay empty.
    ASSERT_TRUE(d.AddEntPre());
    EXPECT_EQ(d.EntBlockDef[0].mEnko.capacity(), 0u);
    ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 1, 2, 3, 4));
    EXPECT_GE(d.EntBlockDef[0].mLine.capacity(), 1001u);
    EXPECT_EQ(d.EntBlockDef[0].mLine[501].end_y, 4.0);
    EXPECT_EQ(d.EntBlockDef[0].mEnko.capacity(), 0u);
    ASSERT_TRUE(d.AddEntPost());
    EXPECT_EQ(d.EntBlockDef[0].mLine.capacity(), 502u);
    EXPECT_EQ(d.EntBlockDef[0].mEnko.capacity(), 0u);
}

}  // namespace
