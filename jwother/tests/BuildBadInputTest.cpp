// Bad values given to the building operations of either document: numbers
// that are not finite, definition indexes out of range, definitions that
// insert themselves and very long names.  Each call corrects its value or
// answers false, and what follows - the end of the pass, measuring,
// counting, moving, scaling - ends normally.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/RunState.h"
#include "jwother/tests/JwDocTypes.h"

namespace {

using jwdoctest::NewDoc;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

template <class T>
class BuildBadInput : public ::testing::Test {
protected:
    void SetUp() override { ResetRunState(); }
    void TearDown() override { ResetRunState(); }
};
TYPED_TEST_SUITE(BuildBadInput, jwdoctest::Docs, jwdoctest::DocNames);

TYPED_TEST(BuildBadInput, DefinitionIndexesOutOfRangeAreRefused) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(d.AddEntPre());
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"A"));
    for (int32_t bad : {-1, 1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, bad, 0, 0, 1, 1, 0));
        EXPECT_FALSE(d.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, bad, 0, 0, 1, 1, 0));
        EXPECT_FALSE(d.AddBlkBlock(bad, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
        EXPECT_FALSE(d.AddBlkLine(bad, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
        EXPECT_FALSE(d.AddBlkSunpo(bad, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 4, 1, 6, 1,
                                   3, 3, 0, 0, u"", u"10"));
        d.AddBlkDefPost(bad);
        EXPECT_EQ(d.GetBlkNumber(bad), -1);
    }
    EXPECT_EQ(d.n1(), 0);
    EXPECT_EQ(d.EntBlockDef[0].N(), 0);
    EXPECT_TRUE(d.AddEntPost());
}

// Values that are not finite are stored as given (scales below 1e-10 in
// size excepted, which become 1); measuring passes over them.
TYPED_TEST(BuildBadInput, NumbersThatAreNotFiniteAreStoredAndNotMeasured) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(d.AddEntPre());
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"A"));
    ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, kNaN, 0, 1, kInf));
    for (double v : {kNaN, kInf, -kInf}) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, v, v, v, v));
        EXPECT_TRUE(d.AddEntArc(0, 0, 0, 1, 1, 0, 0, v, 0, v, v, v, v, v));
        EXPECT_TRUE(d.AddEntTen(0, 0, 0, 1, 3, 0, 0, v, v, v, v));
        EXPECT_TRUE(d.AddEntMoji(0, 0, 0, 1, 5, 0, 0, 3, v, v, v, v, v, v, u"", u"文字"));
        EXPECT_TRUE(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, v, 0, 10, v, 1, 1, 0, 0, 0, v, 1, 3, 3, v, v,
                                  u"", u"10",                 //
                                  1, 1, 1, 0, 0, v, 0, 0, v,  // extension lines
                                  1, 1, 1, 0, 0, 0, v, v, 0,  //
                                  1, 1, 1, 0, 0, v,           // end markers
                                  1, 1, 1, 0, 0, v,           //
                                  1, 1, 1, 0, 0, v, v, v,     // reference points
                                  1, 1, 1, 0, 0, v, v, v));
        EXPECT_TRUE(d.AddEntSolidD(0, 0, 0, 1, 2, 0, 0, 0, v, v, v, v, v, v, v, v));
        EXPECT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, v, v, v, v, v));
    }
    EXPECT_TRUE(d.AddEntPost());
    d.GetMinMaxZahyo();
    for (double v : {ZahyoMinX, ZahyoMinY, ZahyoMaxX, ZahyoMaxY}) EXPECT_TRUE(std::isfinite(v));
    d.MoveEntALL(kNaN, 1);
    d.ScaleEntALL(0, 0, kInf);
    d.GetMinMaxZahyo();
    EXPECT_TRUE(std::isfinite(ZahyoMaxX));
}

// A definition that inserts itself, directly or through another, is taken;
// the tree ends at its ancestor guard, and everything that reads the tree
// ends with it.
TYPED_TEST(BuildBadInput, SelfInsertingDefinitionsEnd) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(d.AddEntPre());
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"A"));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B"));
    ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
    ASSERT_TRUE(d.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0));
    ASSERT_TRUE(d.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0));
    ASSERT_TRUE(d.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0));
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
    EXPECT_TRUE(d.AddEntPost());
    // A, B inside A; A inside B is on its own ancestor chain and gets none.
    EXPECT_EQ(d.EntBlockTreeN(), 2);
    int32_t n[15] = {};
    d.GetElementNum(-1, -1, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10],
                    n[11], n[12], n[13], n[14]);
    EXPECT_EQ(n[8], 1);  // A's line once: B holds no line
    d.GetMinMaxZahyo();
    EXPECT_EQ(ZahyoMaxX, 1);  // A's line (0, 0)-(1, 1) placed at the origin
    EXPECT_EQ(ZahyoMaxY, 1);
}

TYPED_TEST(BuildBadInput, VeryLongNamesAndTexts) {
    TypeParam d = NewDoc<TypeParam>();
    const std::u16string name(200000, u'扉');
    ASSERT_TRUE(d.AddEntPre());
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, name));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, name));
    EXPECT_EQ(d.EntBlockDef[1].strName, name + u"~1@@SfigorgFlag@@4");
    EXPECT_EQ(d.GetBlkNo(name), 0);
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 1, 5, 0, 0, 0, 0, 0, 3, 3, 0, 0, name, name));
    EXPECT_TRUE(d.AddEntPost());
    d.GetFontNames();
    EXPECT_EQ(d.FontNameN(), 1);
    d.GetMinMaxZahyo();
    EXPECT_TRUE(std::isfinite(ZahyoMaxX));
}

}  // namespace
