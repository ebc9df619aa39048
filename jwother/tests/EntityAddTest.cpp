// The add operations of the shared core, run on the drawing and on the
// symbol: draw order, attribute corrections, flags, each kind's encoding
// and the growth of the lists.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "common/RunState.h"
#include "jwother/tests/JwDocEveryForm.h"
#include "jwother/tests/JwDocTypes.h"

namespace {

using jwdoctest::NewDoc;

constexpr double kPi = std::numbers::pi;

// Everything but layer group, layer, colour, line type and flags is fixed here: group 0, width 0
// and the line (0, 0)-(1, 1). The attribute and growth tests can then vary one thing at a time.
bool AddLine(TJwDocCore& d, int lg, int ly, int co, int tp, int fl = 0) {
    return d.AddEntLine(0, lg, ly, co, tp, 0, fl, 0, 0, 1, 1);
}

// The fixture resets nothing between tests, so a test that changes the run-wide defaults has to
// put them back itself.
template <class T>
class EntityAdd : public ::testing::Test {};
TYPED_TEST_SUITE(EntityAdd, jwdoctest::Docs, jwdoctest::DocNames);

// Draw order is the call order across every kind and every form, and each
// entry indexes the record just appended to its kind's list.
TYPED_TEST(EntityAdd, DrawOrderFollowsCallsThroughEveryForm) {
    TypeParam d = NewDoc<TypeParam>();
    // An insert is refused unless its definition index exists, so one definition has to be there
    // before AddEveryForm adds its insert.
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"B"));
    const std::vector<int32_t> kinds = jwdoctest::AddEveryForm(d);
    ASSERT_EQ(d.n1(), static_cast<int32_t>(kinds.size()));
    // One running count per kind, indexed directly by the entry's kind value, which must therefore
    // stay below 8.
    std::vector<int32_t> next(8, 0);
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(d.EntNo[i].EntType, kinds[i]) << i;
        // The expected index is the number of earlier entries of the same kind: the first line in
        // the draw order must point to record 0 and the second to record 1, however many other
        // kinds lie between them.
        EXPECT_EQ(d.EntNo[i].EntNo, next[kinds[i]]++) << i;
    }
    // These counts and the record indexes below follow from the calls AddEveryForm makes and their
    // order. A form added there has to be reflected here.
    EXPECT_EQ(d.EntLineN(), 2);
    EXPECT_EQ(d.EntEnkoN(), 1);
    EXPECT_EQ(d.EntTenN(), 1);
    EXPECT_EQ(d.EntMojiN(), 3);
    EXPECT_EQ(d.EntSunpoN(), 5);
    EXPECT_EQ(d.EntSolidN(), 7);
    EXPECT_EQ(d.EntBlockN(), 1);
    EXPECT_EQ(d.EntLine[1].start_x, 1.0);
    EXPECT_EQ(d.EntMoji[2].str, u"ef");
    EXPECT_EQ(d.EntSunpo[2].bSxfMode, 1);
    EXPECT_NEAR(d.EntSunpo[4].Ho2.end_y, 2, 1e-12);
    EXPECT_EQ(d.n2(), 1);
    EXPECT_EQ(d.EntBlockDef[0].N(), 0);
}

// Layer numbers are clamped, colours and line types checked; a value that
// does not fit its field counts as invalid rather than being cut to a valid
// looking one.
TYPED_TEST(EntityAdd, AttributeNumbersAreCorrected) {
    // The first four numbers are what the call is given, the last four what the record must hold
    // afterwards.
    struct Case {
        int lg, ly, co, tp;
        uint16_t glayer, layer, pen;
        uint8_t style;
    };
    // Layer numbers outside 0 to 15 become 0, so 16 does not end at 15. The rows sit on the edges
    // of the accepted colours, 1 to 10 and 101 to 356, and line types, 1 to 9, 11 to 19 and 31 to
    // 62. The last row shows that the range is tested before narrowing: 65536 + 101 cut to 16 bits
    // would be 101 and 256 + 31 cut to 8 bits would be 31, both acceptable, yet both must become
    // 1.
    const Case cases[] = {
        {0, 0, 1, 1, 0, 0, 1, 1},        {15, 15, 9, 9, 15, 15, 9, 9},
        {16, -1, 1, 1, 0, 0, 1, 1},      {-1, 16, 1, 1, 0, 0, 1, 1},
        {3, 4, 10, 11, 3, 4, 10, 11},    {0, 0, 11, 10, 0, 0, 1, 1},
        {0, 0, 0, 0, 0, 0, 1, 1},        {0, 0, 100, 19, 0, 0, 1, 19},
        {0, 0, 101, 20, 0, 0, 101, 1},   {0, 0, 356, 30, 0, 0, 356, 1},
        {0, 0, 357, 31, 0, 0, 1, 31},    {0, 0, 7, 62, 0, 0, 7, 62},
        {0, 0, 7, 63, 0, 0, 7, 1},       {0, 0, -1, -1, 0, 0, 1, 1},
        {0, 0, 65537, 257, 0, 0, 1, 1},  {0, 0, 65536 + 101, 256 + 31, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        TypeParam d = NewDoc<TypeParam>();
        ASSERT_TRUE(AddLine(d, c.lg, c.ly, c.co, c.tp)) << c.co << "/" << c.tp;
        const TEntJwwAttr& a = d.EntLine[0].att;
        EXPECT_EQ(a.nGLayer, c.glayer) << c.lg;
        EXPECT_EQ(a.nLayer, c.layer) << c.ly;
        EXPECT_EQ(a.nPenColor, c.pen) << c.co;
        EXPECT_EQ(a.nPenStyle, c.style) << c.tp;
    }
}

// Invalid numbers take the run-wide defaults, whatever they are set to.
TYPED_TEST(EntityAdd, CorrectionsUseTheRunWideDefaults) {
    // The defaults are globals shared by every test in the process. A destructor puts them back
    // even when a failing ASSERT leaves the test early.
    struct Restore {
        ~Restore() { ResetRunState(); }
    } restore;
    // Both values are acceptable themselves and differ from the usual 1, so a correction that used
    // a fixed 1 would show.
    DefPenNo = 4;
    DefPenLtype = 12;
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(AddLine(d, 0, 0, 11, 10));
    ASSERT_TRUE(d.AddEntTen(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1));
    // Text kind 0 keeps the given pen, and pen 1 is acceptable, so this text must stay at 1 and
    // not take the default 4.
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"", u"x"));
    // Kind k reads entry k - 1 of the table, so this changes kind 1, which the next call uses. Its
    // given pen 1 is replaced by the table's 0, and that in turn by the default 4.
    d.EntMoj[0].anMojiCol = 0;
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 3, 3, 0, 0, u"", u"x"));
    EXPECT_EQ(d.EntLine[0].att.nPenColor, 4);
    EXPECT_EQ(d.EntLine[0].att.nPenStyle, 12);
    EXPECT_EQ(d.EntTen[0].att.nPenColor, 4);
    EXPECT_EQ(d.EntMoji[0].att.nPenColor, 1);
    EXPECT_EQ(d.EntMoji[1].att.nPenColor, 4);  // the text kind's pen 0 is checked too
}

// Unlike colours and line types, these two are not checked but wrap to the size of their field:
// group -1 becomes the largest 32-bit value, and width 70000 becomes 4464 in 16 bits.
TYPED_TEST(EntityAdd, GroupAndWidthAreStoredAsTheirFieldsHoldThem) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(d.AddEntLine(-1, 0, 0, 1, 1, 70000, 0, 0, 0, 1, 1));
    EXPECT_EQ(d.EntLine[0].att.lGroup, 0xFFFFFFFFu);
    EXPECT_EQ(d.EntLine[0].att.nPenWidth, 70000 - 65536);
}

// Each kind translates the flag argument with its own mapping, so every case adds one entity to a
// new document and reads back the stored bits.
TYPED_TEST(EntityAdd, FlagsMapOntoEachKindsBits) {
    struct Case {
        const char* kind;
        int fl;
        uint16_t sflg;
    };
    // The same input bit means different things by kind: 2 stores 0x2000 on a line, 0x0040 on an
    // arc and the two bits 0x4010 on a text. An expected 0 means that the bit leaves no trace in
    // this field; it may still act elsewhere, as 8 does on an arc, where it makes a whole circle.
    // The insert's 15 covers four bits at once: 0x0020, 0x2000, 0x0800 and 0x1000.
    const Case cases[] = {
        {"line", 1, 0x0020},  {"line", 2, 0x2000},  {"line", 4, 0x0800},
        {"line", 8, 0x8000},  {"line", 16, 0x1000}, {"line", 32, 0},
        {"arc", 1, 0x0020},   {"arc", 2, 0x0040},   {"arc", 4, 0x0010},
        {"arc", 8, 0},        {"arc", 16, 0x0080},  {"point", 31, 0x00F0},
        {"text", 1, 0},       {"text", 2, 0x4010},  {"text", 4, 0x0020},
        {"text", 8, 0x0040},  {"text", 16, 0x0080}, {"text", 32, 0x0100},
        {"text", 64, 0x0200}, {"text", 128, 0x0400}, {"text", 256, 0x1000},
        {"text", 512, 0x8000}, {"text", 1024, 0x2000}, {"text", 2048, 0x0800},
        {"text", 4096, 0},    {"solid", 1, 0x0020}, {"solid", 2, 0x2000},
        {"solid", 4, 0x0800}, {"solid", 8, 0x1000}, {"solid", 16, 0},
        {"insert", 15, 0x3820}, {"insert", 16, 0},
    };
    for (const Case& c : cases) {
        TypeParam d = NewDoc<TypeParam>();
        d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"B");
        const std::string kind = c.kind;
        uint16_t got = 0xFFFF;
        if (kind == "line") {
            d.AddEntLine(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 1, 1);
            got = d.EntLine[0].att.sFlg;
        } else if (kind == "arc") {
            d.AddEntArc(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 1, 1, 0, 90, 0);
            got = d.EntEnko[0].att.sFlg;
        } else if (kind == "point") {
            d.AddEntTen(0, 0, 0, 1, 0, 0, c.fl, 0, 0, 0, 1);
            got = d.EntTen[0].att.sFlg;
        } else if (kind == "text") {
            d.AddEntMoji(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"", u"x");
            got = d.EntMoji[0].att.sFlg;
        } else if (kind == "solid") {
            d.AddEntSolid(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 0, 1, 0, 1, 1);
            got = d.EntSolid[0].att.sFlg;
        } else {
            d.AddEntBlock(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 0, 1, 1, 0);
            got = d.EntBlock[0].att.sFlg;
        }
        EXPECT_EQ(got, c.sflg) << kind << " fl " << c.fl;
    }

    // Bit 16 of an insert goes into its pen style instead.
    TypeParam d = NewDoc<TypeParam>();
    d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"B");
    // The order of check and bit matters: 5 with 0x40 is 69, above the highest accepted line type
    // 62, so a check made afterwards would throw away both the type and the bit. The second insert
    // has the invalid type 10, which becomes 1 first and then 65.
    d.AddEntBlock(0, 0, 0, 1, 5, 0, 16, 0, 0, 0, 1, 1, 0);
    d.AddEntBlock(0, 0, 0, 1, 10, 0, 16, 0, 0, 0, 1, 1, 0);
    EXPECT_EQ(d.EntBlock[0].att.nPenStyle, 5 | 0x40);
    EXPECT_EQ(d.EntBlock[1].att.nPenStyle, 1 | 0x40);  // checked before the bit is set
}

// Angles are given in degrees, in the order start, sweep, tilt, and stored in radians. Flag 8 on
// the second arc overrides the given 30 and 90: it must hold exactly 0 and 2 pi and be marked as a
// whole circle.
TYPED_TEST(EntityAdd, ArcAnglesInRadiansAndWholeCircles) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 1, 2, 5, 0.5, 30, 90, 45));
    ASSERT_TRUE(d.AddEntArc(0, 0, 0, 1, 1, 0, 8, 1, 2, 5, 1, 30, 90, 0));
    const TEntJwwEnko& a = d.EntEnko[0];
    EXPECT_EQ(a.start_x, 1);
    EXPECT_EQ(a.start_y, 2);
    EXPECT_EQ(a.dHankei, 5);
    EXPECT_EQ(a.dHenpeiRitsu, 0.5);
    EXPECT_DOUBLE_EQ(a.radKaishiKaku, kPi / 6);
    EXPECT_DOUBLE_EQ(a.radEnkoKaku, kPi / 2);
    EXPECT_DOUBLE_EQ(a.radKatamukiKaku, kPi / 4);
    EXPECT_EQ(a.bZenEnFlg, 0u);
    const TEntJwwEnko& c = d.EntEnko[1];
    EXPECT_EQ(c.radKaishiKaku, 0.0);
    EXPECT_EQ(c.radEnkoKaku, 2 * kPi);
    EXPECT_EQ(c.bZenEnFlg, 1u);
}

// A point has no line type of its own: the type argument is its code, and the stored pen style
// follows from that, 100 with a code and 1 without.
TYPED_TEST(EntityAdd, PointCodesStylesAndScales) {
    struct Case {
        int tp, fl;
        double pb;
        uint32_t code;
        uint8_t style;
        uint32_t kariten;
        double scale;
    };
    // Codes from -7 to 11 are kept, with 12 and -8 just outside and turned into 0. Negative codes
    // are stored as their unsigned 32-bit pattern, so -3 reads 0xFFFFFFFD. Scales below 1e-10,
    // negative ones included, and NaN become 1, while 1e-10 itself is kept. Inserts differ here,
    // as they keep a negative scale.
    const Case cases[] = {
        {0, 0, 1, 0, 1, 0, 1},
        {11, 0, 2, 11, 100, 0, 2},
        {12, 0, 1, 0, 1, 0, 1},
        {-8, 0, 1, 0, 1, 0, 1},
        {-3, 0, 1, 0xFFFFFFFD, 100, 0, 1},
        {-7, 0, 1, 0xFFFFFFF9, 100, 0, 1},
        {5, 8, 1, 0, 1, 1, 1},          // a temporary point carries no code
        {3, 0, -2, 3, 100, 0, 1.0},
        {3, 0, 0, 3, 100, 0, 1.0},
        {3, 0, 1e-11, 3, 100, 0, 1.0},
        {3, 0, 1e-10, 3, 100, 0, 1e-10},
        {3, 0, NAN, 3, 100, 0, 1.0},
    };
    for (const Case& c : cases) {
        TypeParam d = NewDoc<TypeParam>();
        // Colour 11 is invalid on purpose, so each case also checks that the pen becomes 1.
        ASSERT_TRUE(d.AddEntTen(0, 0, 0, 11, c.tp, 0, c.fl, 4, 5, 90, c.pb));
        const TEntJwwTen& t = d.EntTen[0];
        EXPECT_EQ(t.nCode, c.code) << c.tp;
        EXPECT_EQ(t.att.nPenStyle, c.style) << c.tp;
        EXPECT_EQ(t.att.nPenColor, 1) << c.tp;
        EXPECT_EQ(t.bKariten, c.kariten) << c.tp;
        EXPECT_EQ(t.dBairitsu, c.scale) << c.tp << " " << c.pb;
        EXPECT_DOUBLE_EQ(t.radKaitenKaku, kPi / 2);
        EXPECT_EQ(t.start_x, 4);
    }
}

// The kind number is split into a multiple of 10000 and a remainder. A remainder of 1 to 10 picks
// a text kind, whose sizes, spacing and pen replace the given ones; the line type still comes from
// the caller.
TYPED_TEST(EntityAdd, TextKindsAndPenStyles) {
    struct Case {
        int ms, tp;
        uint32_t stored;
        double w, h, sp;
        uint16_t pen;
        uint8_t style;
    };
    // Given sizes 7 x 8, spacing 0.25, pen 6.
    const Case cases[] = {
        {3, 1, 3, 3, 3, 0.5, 2, 1},
        {10003, 2, 10003, 3, 3, 0.5, 2, 2},
        {1, 9, 1, 2, 2, 0, 1, 9},
        {10, 0, 10, 10, 10, 1, 5, 1},
        {10011, 10, 10000, 7, 8, 0.25, 6, 1},
        {11, 5, 0, 7, 8, 0.25, 6, 5},
        {0, 5, 0, 7, 8, 0.25, 6, 5},
        {-5, 5, 0, 7, 8, 0.25, 6, 5},
        {20011, 5, 20000, 7, 8, 0.25, 6, 5},
        {-20011, 5, static_cast<uint32_t>(-20000), 7, 8, 0.25, 6, 5},
    };
    for (const Case& c : cases) {
        TypeParam d = NewDoc<TypeParam>();
        ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 6, c.tp, 0, 0, c.ms, 0, 0, 1, 0, 7, 8, 0.25, 30,
                                 u"ＭＳ 明朝", u"文字"));
        const TEntJwwMoji& m = d.EntMoji[0];
        EXPECT_EQ(m.nMojiShu, c.stored) << c.ms;
        EXPECT_EQ(m.dSizeX, c.w) << c.ms;
        EXPECT_EQ(m.dSizeY, c.h) << c.ms;
        EXPECT_EQ(m.dKankaku, c.sp) << c.ms;
        EXPECT_EQ(m.att.nPenColor, c.pen) << c.ms;
        EXPECT_EQ(m.att.nPenStyle, c.style) << c.tp;
        EXPECT_EQ(m.degKakudo, 30.0);  // text angles stay in degrees
        EXPECT_EQ(m.strFontName, u"ＭＳ 明朝");
        EXPECT_EQ(m.str, u"文字");
    }
}

TYPED_TEST(EntityAdd, TextKindColourIsCheckedAndMissingKindsKeepGivenValues) {
    TypeParam d = NewDoc<TypeParam>();
    // Entry 3 is kind 4. Its colour 77 is invalid, and the result is the default pen 1, not the
    // given pen 2: the given pen is already replaced when the check is made.
    d.EntMoj[3].anMojiCol = 77;
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 2, 1, 0, 0, 4, 0, 0, 1, 0, 7, 8, 0, 0, u"", u"x"));
    EXPECT_EQ(d.EntMoji[0].att.nPenColor, 1);

    // A document never given its text kinds must not read past the table.
    TypeParam empty;
    ASSERT_TRUE(empty.AddEntMoji(0, 0, 0, 6, 1, 0, 0, 4, 0, 0, 1, 0, 7, 8, 0.5, 0, u"", u"x"));
    EXPECT_EQ(empty.EntMoji[0].dSizeX, 7.0);
    EXPECT_EQ(empty.EntMoji[0].att.nPenColor, 6);
    EXPECT_EQ(empty.EntMoji[0].nMojiShu, 4u);
}

// This form takes one point instead of two. The type argument says which point of the text box
// lies there (1 lower left, 3 lower right, 5 centre, 9 upper right) and is stored as the pen style
// as well.
TYPED_TEST(EntityAdd, TextByBasePointIsAnchoredOnItsBox) {
    struct Case {
        int tp, fl;
        const char16_t* s;
        double pw, ph, pa;
        double x1, y1, x2, y2;
    };
    // Full-width characters measure their width, half-width ones half of it;
    // vertical text (fl 4) runs at fixed pitch of the height, the box being
    // the width across.
    const Case cases[] = {
        {5, 0, u"あいう", 3, 3, 0, 5.5, 8.5, 14.5, 8.5},
        {1, 0, u"あいう", 3, 3, 0, 10, 10, 19, 10},
        {0, 0, u"あいう", 3, 3, 0, 10, 10, 19, 10},  // style 0 counts as 1
        {3, 0, u"AB", 4, 2, 0, 6, 10, 10, 10},
        {9, 0, u"AB", 4, 2, 0, 6, 8, 10, 8},
        {1, 0, u"あいう", 3, 3, 90, 10, 10, 10, 19},
        {5, 4, u"AB", 4, 3, 0, 7, 8, 13, 8},
    };
    for (const Case& c : cases) {
        TypeParam d = NewDoc<TypeParam>();
        ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 1, c.tp, 0, c.fl, 0, 10, 10, c.pw, c.ph, 0, c.pa, u"",
                                 c.s));
        const TEntJwwMoji& m = d.EntMoji[0];
        EXPECT_NEAR(m.start_x, c.x1, 1e-9) << c.tp << " fl " << c.fl;
        EXPECT_NEAR(m.start_y, c.y1, 1e-9) << c.tp << " fl " << c.fl;
        EXPECT_NEAR(m.end_x, c.x2, 1e-9) << c.tp << " fl " << c.fl;
        EXPECT_NEAR(m.end_y, c.y2, 1e-9) << c.tp << " fl " << c.fl;
        EXPECT_EQ(m.att.nPenStyle, c.tp < 1 ? 1 : c.tp);
    }

    // The box is measured with the sizes of the text kind.
    TypeParam d = NewDoc<TypeParam>();
    // The given 99s must have no effect, as kind 3 sets 3 x 3 with spacing 0.5. Spacing counts
    // only between characters, so two of them measure 6.5, not 7.
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 3, 0, 0, 99, 99, 99, 0, u"", u"あい"));
    EXPECT_DOUBLE_EQ(d.EntMoji[0].end_x, 3 + 0.5 + 3);
    EXPECT_EQ(d.EntMoji[0].dSizeX, 3.0);
}

// Solids given fewer than four points fill the rest: with two points the second is repeated, with
// three the fourth is the first again. A colour of its own is kept only with pen 10 and within 24
// bits; otherwise 0 is stored.
TYPED_TEST(EntityAdd, SolidCornersAndOwnColour) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(d.AddEntSolid(0, 0, 0, 10, 1, 0, 0, 0x123456, 1, 2, 3, 4, 5, 6, 7, 8));
    ASSERT_TRUE(d.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0x123456, 1, 2, 3, 4));
    ASSERT_TRUE(d.AddEntSolid(0, 0, 0, 10, 1, 0, 0, 0x1000000, 1, 2, 3, 4, 5, 6));
    ASSERT_TRUE(d.AddEntSolid(0, 0, 0, 10, 1, 0, 0, -1, 1, 2, 3, 4, 5, 6));
    // Cut to 8 bits, 300 would be 44, which is an accepted line type, so the check has to see the
    // full number.
    ASSERT_TRUE(d.AddEntSolid(0, 0, 0, 10, 300, 0, 0, 5, 1, 2, 3, 4, 5, 6));

    auto corners = [](const TEntJwwSolid& s) {
        return std::vector<double>{s.start_x,   s.start_y,   s.end_x,     s.end_y,
                                   s.DPoint2_x, s.DPoint2_y, s.DPoint3_x, s.DPoint3_y};
    };
    EXPECT_EQ(corners(d.EntSolid[0]), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(d.EntSolid[0].Color, 0x123456u);
    EXPECT_EQ(d.EntSolid[0].att.nPenColor, 10);
    EXPECT_EQ(corners(d.EntSolid[1]), (std::vector<double>{1, 2, 3, 4, 3, 4, 3, 4}));
    EXPECT_EQ(d.EntSolid[1].Color, 0u);
    EXPECT_EQ(corners(d.EntSolid[2]), (std::vector<double>{1, 2, 3, 4, 5, 6, 1, 2}));
    EXPECT_EQ(d.EntSolid[2].Color, 0u);
    EXPECT_EQ(d.EntSolid[3].Color, 0u);
    // A style too large for its field is no circular solid and no line type.
    EXPECT_EQ(d.EntSolid[4].att.nPenStyle, 1);
}

// Circular solids hold centre, radius, flatness, tilt, start, sweep and a
// kind value in the eight coordinates.
TYPED_TEST(EntityAdd, CircularSolidEncodings) {
    // The operation and type select the encoding; the last four fields are what must be stored for
    // it. Centre, radius, flatness and tilt are the same in every case.
    struct Case {
        const char* op;
        int tp;
        uint8_t style;
        double start, sweep, kind;
    };
    const double twoPi = 6.283185307179586;
    // Without angles the A form stores a whole circle with kind value 100, with angles a sector
    // with 0. The C form turns types 1, 2 and 3 into 0, 5 and -1; any other type tried here gives
    // a whole circle, and the given 30 and 90 are dropped. The D form stores the caller's extra
    // number, 1.5, as the kind value, and its type only chooses between styles 106 and 105.
    const Case cases[] = {
        {"A circle", 0, 111, 0, twoPi, 100},
        {"A sector", 0, 111, kPi / 6, kPi / 2, 0},
        {"C", 1, 101, kPi / 6, kPi / 2, 0},
        {"C", 2, 101, kPi / 6, kPi / 2, 5},
        {"C", 3, 101, kPi / 6, kPi / 2, -1},
        {"C", 0, 101, 0, twoPi, 100},
        {"C", 7, 101, 0, twoPi, 100},
        {"D", 2, 106, kPi / 6, kPi / 2, 1.5},
        {"D", 1, 105, kPi / 6, kPi / 2, 1.5},
        {"D", 9, 105, kPi / 6, kPi / 2, 1.5},
    };
    for (const Case& c : cases) {
        TypeParam d = NewDoc<TypeParam>();
        const std::string op = c.op;
        bool ok = false;
        if (op == "A circle")
            ok = d.AddEntSolidA(0, 0, 0, 10, 0, 0, 0xABCDEF, 3, 4, 2, 0.5, 45);
        else if (op == "A sector")
            ok = d.AddEntSolidA(0, 0, 0, 10, 0, 0, 0xABCDEF, 3, 4, 2, 0.5, 45, 30, 90);
        else if (op == "C")
            ok = d.AddEntSolidC(0, 0, 0, 10, c.tp, 0, 0, 0xABCDEF, 3, 4, 2, 0.5, 45, 30, 90);
        else
            ok = d.AddEntSolidD(0, 0, 0, 10, c.tp, 0, 0, 0xABCDEF, 3, 4, 2, 1.5, 0.5, 45, 30, 90);
        ASSERT_TRUE(ok) << op << " " << c.tp;
        const TEntJwwSolid& s = d.EntSolid[0];
        EXPECT_EQ(s.att.nPenStyle, c.style) << op << " " << c.tp;
        EXPECT_EQ(s.start_x, 3);
        EXPECT_EQ(s.start_y, 4);
        EXPECT_EQ(s.end_x, 2);
        EXPECT_EQ(s.end_y, 0.5);
        EXPECT_DOUBLE_EQ(s.DPoint2_x, kPi / 4);
        EXPECT_DOUBLE_EQ(s.DPoint2_y, c.start) << op << " " << c.tp;
        EXPECT_DOUBLE_EQ(s.DPoint3_x, c.sweep) << op << " " << c.tp;
        EXPECT_EQ(s.DPoint3_y, c.kind) << op << " " << c.tp;
        EXPECT_EQ(s.Color, 0xABCDEFu);
        EXPECT_EQ(s.att.nPenColor, 10);
    }
}

// Insert scales are judged by size alone: 1e-11 and 0 become 1, while -2 and -1e-9 pass with their
// sign.
TYPED_TEST(EntityAdd, BlockInsertScalesAndDefinitionCheck) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"B"));
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 1, 2, -2, 1e-11, 90));
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 1, 2, 0, -1e-9, 0));
    const TEntJwwBlock& b = d.EntBlock[0];
    EXPECT_EQ(b.dBairitsuX, -2.0);  // a mirror image keeps its sign
    EXPECT_EQ(b.dBairitsuY, 1.0);
    EXPECT_DOUBLE_EQ(b.radKaitenKaku, kPi / 2);
    EXPECT_EQ(b.nNumber, 0u);
    EXPECT_EQ(d.EntBlock[1].dBairitsuX, 1.0);
    EXPECT_EQ(d.EntBlock[1].dBairitsuY, -1e-9);

    // The definition count is the first index past the end. A refused insert must append nothing,
    // neither to the inserts nor to the draw order, or an entry would point at a record that does
    // not exist.
    const int32_t n1 = d.n1();
    EXPECT_FALSE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, d.EntBlockDefN(), 0, 0, 1, 1, 0));
    EXPECT_FALSE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, -1, 0, 0, 1, 1, 0));
    EXPECT_EQ(d.EntBlockN(), 2);
    EXPECT_EQ(d.n1(), n1);
}

// An insert refers to its definition by the definition's number, which a
// document read from a file need not have equal to the index.
TYPED_TEST(EntityAdd, BlockInsertTakesTheDefinitionsNumber) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"A"));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"B"));
    // Numbers are made to differ from the indexes. The insert is given index 1 and must store
    // number 3, and building the tree must lead 3 back to index 1. Storing the index itself would
    // name no definition here.
    d.EntBlockDef[0].nNumber = 7;
    d.EntBlockDef[1].nNumber = 3;
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0));
    EXPECT_EQ(d.EntBlock[0].nNumber, 3u);
    d.MakeBlockTree();
    ASSERT_EQ(d.EntBlockTreeN(), 1);
    EXPECT_EQ(d.EntBlockTree[0].defno, 1);
}

// Capacities are compared exactly, so this test pins the growth step of 1000 as well as the
// counts.
TYPED_TEST(EntityAdd, ListsGrowInStepsAndArePrunedAtTheEndOfAPass) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(AddLine(d, 0, 0, 1, 1));
    EXPECT_EQ(d.EntLine.capacity(), 1000u);
    EXPECT_EQ(d.EntNo.capacity(), 1000u);
    EXPECT_EQ(d.EntLineN(), 1);
    EXPECT_EQ(d.n1(), 1);
    EXPECT_EQ(d.EntNo[0].EntType, 1);
    EXPECT_EQ(d.EntNo[0].EntNo, 0);
    // The 1001st line is the first that no longer fits, and it adds one more step of 1000.
    for (int i = 1; i < 1001; ++i) AddLine(d, 0, 0, 1, 1);
    EXPECT_EQ(d.EntLine.capacity(), 2000u);

    for (int i = 1001; i < 1500; ++i) AddLine(d, 0, 0, 1, 1);
    // Ending the pass cuts the capacity down to the 1500 records in use and builds the block tree,
    // which stays empty without inserts.
    ASSERT_TRUE(d.AddEntPost());
    EXPECT_EQ(d.EntLine.capacity(), 1500u);
    EXPECT_EQ(d.EntNo.capacity(), 1500u);
    EXPECT_EQ(d.EntLineN(), 1500);
    EXPECT_EQ(d.EntBlockTreeN(), 0);

    // An add after the pass without a new reserve still grows safely.
    ASSERT_TRUE(AddLine(d, 0, 0, 1, 1));
    EXPECT_EQ(d.EntLineN(), 1501);
    EXPECT_EQ(d.n1(), 1501);
    // Starting a pass makes room for a further step beyond what is there: 1501 + 1000 = 2501.
    ASSERT_TRUE(d.AddEntPre());
    EXPECT_GE(d.EntLine.capacity(), 2501u);
}

}  // namespace
