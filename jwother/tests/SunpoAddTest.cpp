// The five dimension forms of the shared core, run on the drawing and on
// the symbol: plain and SXF records, text placement, point codes, offsets.

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>

#include "jwother/tests/JwDocTypes.h"

namespace {

using jwdoctest::NewDoc;

constexpr double kPi = std::numbers::pi;

// Comparing field by field makes a failure name the attribute that differs.
void ExpectSameAttr(const TEntJwwAttr& a, const TEntJwwAttr& b) {
    EXPECT_EQ(a.lGroup, b.lGroup);
    EXPECT_EQ(a.nPenStyle, b.nPenStyle);
    EXPECT_EQ(a.nPenColor, b.nPenColor);
    EXPECT_EQ(a.nPenWidth, b.nPenWidth);
    EXPECT_EQ(a.nLayer, b.nLayer);
    EXPECT_EQ(a.nGLayer, b.nGLayer);
    EXPECT_EQ(a.sFlg, b.sFlg);
}

// The SXF parts, all given and all switched by one ex value each.
struct Parts {
    // An ex value of 0 leaves its part out, so a default Parts asks for none. For the end markers
    // 1 means outwards and another nonzero value turns them round. The tp values are point codes,
    // the fl values flags and the pb values point scales.
    int ex3 = 0, ex4 = 0, ex5 = 0, ex6 = 0, ex7 = 0, ex8 = 0;
    int tp5 = 0, tp6 = 0, tp7 = 0, tp8 = 0;
    int fl3 = 0, fl5 = 0, fl7 = 0;
    double pb5 = 2, pb7 = 3;
};

// Dimension line (0, 0)-(10, 0), text between (4, 1) and (6, 1), reference
// points (0, -5) and (10, -5).
bool AddSxf(TJwDocCore& d, const Parts& p) {
    // Parts reaches only some arguments: Ho2, Te2 and Kt2 always get flags 0, and Te2 and Kt2 the
    // scale 1. The pen 400 given to Kt1 is deliberately out of range, which SxfPointCodes relies
    // on. Coordinates are passed even for parts switched off, so tests can see them being dropped.
    return d.AddEntSunpo(7, 2, 3, 1, 2, 0, 0, 0, 0, 10, 0, 3, 1, 0, 0, 0, 4, 1, 6, 1, 3, 3, 0, 0,
                         u"", u"10",                                   //
                         p.ex3, 5, 11, 4, p.fl3, 0, -4, 0, 2,          // Ho1
                         p.ex4, 5, 11, 4, 0, 10, -4, 10, 2,            // Ho2
                         p.ex5, 6, p.tp5, 8, p.fl5, p.pb5,             // Te1
                         p.ex6, 6, p.tp6, 8, 0, 1,                     // Te2
                         p.ex7, 400, p.tp7, 9, p.fl7, 0, -5, p.pb7,    // Kt1
                         p.ex8, 4, p.tp8, 9, 0, 10, -5, 1);            // Kt2
}

template <class T>
class SunpoAdd : public ::testing::Test {};
TYPED_TEST_SUITE(SunpoAdd, jwdoctest::Docs, jwdoctest::DocNames);

TYPED_TEST(SunpoAdd, PlainDimension) {
    TypeParam d = NewDoc<TypeParam>();
    // The pen 11, the text pen style 0 and the full flag set 31 are chosen to exercise the
    // corrections checked below.
    ASSERT_TRUE(d.AddEntSunpo(7, 2, 3, 11, 2, 5, 31, 0, 0, 10, 0, 3, 0, 6, 4 | 2048, 0, 4, 1, 6, 1,
                              2.5, 3.5, 0.5, 0, u"ＭＳ ゴシック", u"10"));
    ASSERT_EQ(d.n1(), 1);
    EXPECT_EQ(d.EntNo[0].EntType, 5);
    const TEntJwwSunpo& s = d.EntSunpo[0];

    EXPECT_EQ(s.att.lGroup, 7u);
    EXPECT_EQ(s.att.nGLayer, 2);
    EXPECT_EQ(s.att.nLayer, 3);
    EXPECT_EQ(s.att.nPenColor, 1);  // 11 is no pen
    EXPECT_EQ(s.att.nPenStyle, 2);
    EXPECT_EQ(s.att.nPenWidth, 5);
    EXPECT_EQ(s.att.sFlg, 0x2000);  // the dimension's own flags ignore fl
    EXPECT_EQ(s.bSxfMode, 0);

    // The dimension line takes the requested flags on top of the 0x2000 that the dimension itself
    // carries, whereas the dimension's own attributes stay at 0x2000 alone.
    EXPECT_EQ(s.Sen.att.sFlg, 0x2000 | 0x0020 | 0x0800 | 0x8000 | 0x1000);
    EXPECT_EQ(s.Sen.att.nPenColor, 1);
    EXPECT_EQ(s.Sen.end_x, 10);

    const TEntJwwMoji& m = s.Moji;
    EXPECT_EQ(m.att.nPenColor, 3);
    EXPECT_EQ(m.att.nPenStyle, 1);  // text pen style 0 becomes 1
    EXPECT_EQ(m.att.nPenWidth, 6);
    EXPECT_EQ(m.att.sFlg, 0x4010 | 0x0020 | 0x0800);
    EXPECT_EQ(m.start_x, 4);
    EXPECT_EQ(m.end_x, 6);
    EXPECT_EQ(m.dSizeX, 2.5);
    EXPECT_EQ(m.dSizeY, 3.5);
    EXPECT_EQ(m.str, u"10");

    // Absent parts carry the dimension's attributes, points without style.
    for (const TEntJwwLine* h : {&s.Ho1, &s.Ho2}) {
        ExpectSameAttr(h->att, s.att);
        EXPECT_EQ(h->start_x, 0);
        EXPECT_EQ(h->end_y, 0);
    }
    for (const TEntJwwTen* t : {&s.Te1, &s.Te2, &s.Kt1, &s.Kt2}) {
        // The expected attributes are a copy of the dimension's with just the style cleared, so
        // each of the other fields is still compared.
        TEntJwwAttr want = s.att;
        want.nPenStyle = 0;
        ExpectSameAttr(t->att, want);
        EXPECT_EQ(t->nCode, 0u);
        EXPECT_EQ(t->dBairitsu, 0.0);
        EXPECT_EQ(t->bKariten, 0u);
    }
}

TYPED_TEST(SunpoAdd, TextKindAppliesToTheDimensionText) {
    TypeParam d = NewDoc<TypeParam>();
    // A text kind overrules what the caller passes: the sizes and spacing of 9 become 5.0 and 0.5,
    // and the pen 7 becomes 3. The kind itself is stored with the text.
    ASSERT_TRUE(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 7, 1, 0, 0, 10005, 4, 1, 6, 1,
                              9, 9, 9, 0, u"", u"10"));
    EXPECT_EQ(d.EntSunpo[0].Moji.dSizeX, 5.0);
    EXPECT_EQ(d.EntSunpo[0].Moji.dKankaku, 0.5);
    EXPECT_EQ(d.EntSunpo[0].Moji.att.nPenColor, 3);
    EXPECT_EQ(d.EntSunpo[0].Moji.nMojiShu, 10005u);
}

TYPED_TEST(SunpoAdd, BasePointFormsPlaceTheTextAsATextWouldBe) {
    TypeParam d = NewDoc<TypeParam>();
    // The plain text serves as the reference. Both calls give the same base point (10, 10), sizes,
    // angle 30 and string, so the ends must agree and no rotated coordinates need to be written
    // out here.
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 1, 5, 0, 0, 0, 10, 10, 3, 3, 0, 30, u"", u"あいう"));
    ASSERT_TRUE(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 5, 0, 0, 0, 10, 10, 3, 3, 0, 30,
                              u"", u"あいう"));
    const TEntJwwMoji& t = d.EntMoji[0];
    const TEntJwwMoji& m = d.EntSunpo[0].Moji;
    EXPECT_DOUBLE_EQ(m.start_x, t.start_x);
    EXPECT_DOUBLE_EQ(m.start_y, t.start_y);
    EXPECT_DOUBLE_EQ(m.end_x, t.end_x);
    EXPECT_DOUBLE_EQ(m.end_y, t.end_y);
    EXPECT_EQ(m.att.nPenStyle, 5);
}

TYPED_TEST(SunpoAdd, SxfWithoutPartsIsPlain) {
    TypeParam d = NewDoc<TypeParam>();
    ASSERT_TRUE(AddSxf(d, Parts{}));
    const TEntJwwSunpo& s = d.EntSunpo[0];
    // The mode follows from the parts actually given, not from the form of the call.
    EXPECT_EQ(s.bSxfMode, 0);
    EXPECT_EQ(s.Ho1.start_y, 0.0);  // coordinates of an absent extension line are dropped
    EXPECT_EQ(s.Ho2.end_x, 0.0);
    EXPECT_EQ(s.Te1.att.nPenStyle, 0);
    EXPECT_EQ(s.Kt1.start_y, 0.0);
}

TYPED_TEST(SunpoAdd, SxfExtensionLinesAndEndMarkers) {
    TypeParam d = NewDoc<TypeParam>();
    Parts p;
    p.ex3 = 1;
    // Extension lines and points read their flags differently: bits 1 and 2 add only 0x0020 to the
    // line's 0x2000, while 1, 4 and 16 on the marker give the four bits checked below.
    p.fl3 = 1 | 2;
    p.ex5 = 1;
    p.ex6 = 1;
    p.tp5 = 5;
    p.fl5 = 1 | 4 | 16;
    ASSERT_TRUE(AddSxf(d, p));
    const TEntJwwSunpo& s = d.EntSunpo[0];
    EXPECT_EQ(s.bSxfMode, 1);

    EXPECT_EQ(s.Ho1.att.nPenColor, 5);
    EXPECT_EQ(s.Ho1.att.nPenStyle, 11);
    EXPECT_EQ(s.Ho1.att.nPenWidth, 4);
    EXPECT_EQ(s.Ho1.att.sFlg, 0x2000 | 0x0020);
    EXPECT_EQ(s.Ho1.att.nGLayer, 2);
    EXPECT_EQ(s.Ho1.att.lGroup, 7u);
    EXPECT_EQ(s.Ho1.start_y, -4);
    EXPECT_EQ(s.Ho1.end_y, 2);
    // Switching on SXF mode for other parts does not bring this line in; its x of 10 is dropped as
    // in a plain dimension.
    EXPECT_EQ(s.Ho2.start_x, 0);  // ex4 = 0

    // End markers sit on the ends of the dimension line, pointing outwards.
    EXPECT_EQ(s.Te1.start_x, 0);
    // The dimension line runs from (0, 0) to (10, 0), so outwards is angle pi at its start and 0
    // at its end.
    EXPECT_DOUBLE_EQ(s.Te1.radKaitenKaku, kPi);
    EXPECT_EQ(s.Te1.nCode, 5u);
    EXPECT_EQ(s.Te1.att.nPenStyle, 100);
    EXPECT_EQ(s.Te1.att.nPenColor, 6);
    EXPECT_EQ(s.Te1.att.nPenWidth, 8);
    EXPECT_EQ(s.Te1.att.sFlg, 0x0040 | 0x0020 | 0x0010 | 0x0080);
    EXPECT_EQ(s.Te1.dBairitsu, 2.0);
    EXPECT_EQ(s.Te2.start_x, 10);
    EXPECT_DOUBLE_EQ(s.Te2.radKaitenKaku, 0.0);
    // With code 0 the marker gets style 1; style 100 goes with a nonzero code, as at Te1.
    EXPECT_EQ(s.Te2.att.nPenStyle, 1);

    // Any ex other than 1 turns a marker round.
    TypeParam e = NewDoc<TypeParam>();
    p.ex5 = 2;
    p.ex6 = 3;
    ASSERT_TRUE(AddSxf(e, p));
    // Half a turn added to pi comes back as 0, not as 2 * pi, so the stored angle is reduced.
    EXPECT_DOUBLE_EQ(e.EntSunpo[0].Te1.radKaitenKaku, 0.0);
    EXPECT_DOUBLE_EQ(e.EntSunpo[0].Te2.radKaitenKaku, kPi);
}

TYPED_TEST(SunpoAdd, SxfPointCodes) {
    // The inputs come first and the expected results after them; te1 and kt1 columns belong to the
    // end marker and the reference point.
    struct Case {
        int tp5, fl5, tp7, fl7;
        uint32_t te1Code, kt1Code;
        uint8_t te1Style, kt1Style;
        uint32_t te1Kariten;
    };
    // The rows sit at the edges of the accepted codes: 11 is taken for a marker and 12 becomes 0,
    // while -8 becomes 0 for a reference point. A negative code is stored as unsigned, so -3 reads
    // 0xFFFFFFFD. Whenever the code ends as 0 the style is 1.
    const Case cases[] = {
        {5, 0, 5, 0, 5, 0, 100, 1, 0},       // reference points take -7..0 only
        {11, 0, -3, 0, 11, 0xFFFFFFFD, 100, 100, 0},
        {12, 0, -8, 0, 0, 0, 1, 1, 0},
        {5, 8, -3, 8, 0, 0, 1, 1, 1},        // a temporary point has no code
    };
    for (const Case& c : cases) {
        TypeParam d = NewDoc<TypeParam>();
        Parts p;
        p.ex5 = 1;
        p.ex7 = 1;
        p.tp5 = c.tp5;
        p.fl5 = c.fl5;
        p.tp7 = c.tp7;
        p.fl7 = c.fl7;
        // Neither a negative scale nor one as close to zero as 1e-12 is kept; both are stored as
        // 1, as checked in each row.
        p.pb5 = -1;
        p.pb7 = 1e-12;
        ASSERT_TRUE(AddSxf(d, p));
        const TEntJwwSunpo& s = d.EntSunpo[0];
        EXPECT_EQ(s.Te1.nCode, c.te1Code) << c.tp5;
        EXPECT_EQ(s.Te1.att.nPenStyle, c.te1Style) << c.tp5;
        EXPECT_EQ(s.Te1.bKariten, c.te1Kariten) << c.tp5;
        EXPECT_EQ(s.Te1.dBairitsu, 1.0);
        EXPECT_EQ(s.Kt1.nCode, c.kt1Code) << c.tp7;
        EXPECT_EQ(s.Kt1.att.nPenStyle, c.kt1Style) << c.tp7;
        EXPECT_EQ(s.Kt1.bKariten, 1u);  // reference points are always temporary
        EXPECT_EQ(s.Kt1.radKaitenKaku, 0.0);
        EXPECT_EQ(s.Kt1.dBairitsu, 1.0);
        EXPECT_EQ(s.Kt1.att.nPenColor, 1);  // 400 is no pen
        EXPECT_EQ(s.Kt1.start_y, -5);
    }
}

TYPED_TEST(SunpoAdd, SxfExtensionLinesFromOffsets) {
    TypeParam d = NewDoc<TypeParam>();
    // No end points are given for the extension lines. They follow from the reference points and
    // the two distances: each starts d1 = 1 from its reference point towards the dimension line,
    // -5 + 1 = -4, and runs d2 = 2 beyond that line, 0 + 2 = 2.
    ASSERT_TRUE(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 2, 0, 0, 0, 5, 0, 3, 3, 0, 0,
                              u"", u"10", 1, 2,                 // d1, d2
                              1, 1, 1, 0, 0,                    // Ho1
                              1, 1, 1, 0, 0,                    // Ho2
                              0, 1, 0, 0, 0, 1,                 // Te1
                              0, 1, 0, 0, 0, 1,                 // Te2
                              1, 1, 0, 0, 0, 0, -5, 1,          // Kt1
                              1, 1, 0, 0, 0, 10, -5, 1));       // Kt2
    const TEntJwwSunpo& s = d.EntSunpo[0];
    // The ends are computed from directions and distances, so a small tolerance replaces exact
    // equality.
    EXPECT_NEAR(s.Ho1.start_x, 0, 1e-12);
    EXPECT_NEAR(s.Ho1.start_y, -4, 1e-12);
    EXPECT_NEAR(s.Ho1.end_x, 0, 1e-12);
    EXPECT_NEAR(s.Ho1.end_y, 2, 1e-12);
    EXPECT_NEAR(s.Ho2.start_x, 10, 1e-12);
    EXPECT_NEAR(s.Ho2.start_y, -4, 1e-12);
    EXPECT_NEAR(s.Ho2.end_y, 2, 1e-12);
    // The text was placed by its base point, the lower centre at (5, 0) of a
    // box 3 long (two half-width characters of width 3).
    EXPECT_NEAR(s.Moji.start_x, 3.5, 1e-12);
    // Half of the length 3 lies on either side of the centre: 5 - 1.5 = 3.5 and 5 + 1.5 = 6.5.
    EXPECT_NEAR(s.Moji.end_x, 6.5, 1e-12);
}

}  // namespace
