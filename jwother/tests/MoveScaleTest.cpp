// Moving and scaling a whole document, run on the drawing and on the
// symbol: every stored position and length, and the tree nodes with them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "jwother/tests/JwDocTypes.h"

namespace {

// Every attribute is nonzero, so a move or scale that cleared or overwrote one would show up in
// the comparison made through Flatten.
TEntJwwAttr Attr(uint8_t style, uint16_t pen = 2) {
    TEntJwwAttr a;
    a.lGroup = 7;
    a.nPenStyle = style;
    a.nPenColor = pen;
    a.nPenWidth = 3;
    a.nLayer = 4;
    a.nGLayer = 5;
    a.sFlg = 0x20;
    return a;
}

TEntJwwLine Line(double x1, double y1, double x2, double y2) {
    TEntJwwLine l;
    l.att = Attr(1);
    l.start_x = x1;
    l.start_y = y1;
    l.end_x = x2;
    l.end_y = y2;
    return l;
}

// Only the scale varies between callers here; rotation, code and the temporary flag are fixed and
// must come through both operations unchanged.
TEntJwwTen Ten(double x, double y, double scale) {
    TEntJwwTen t;
    t.att = Attr(100);
    t.start_x = x;
    t.start_y = y;
    t.bKariten = 1;
    // The unsigned form of -7: 2^32 - 7 = 4294967289. A double holds it exactly, so Flatten loses
    // nothing of it.
    t.nCode = 0xFFFFFFF9u;
    t.radKaitenKaku = 0.3;
    t.dBairitsu = scale;
    return t;
}

// The sizes, spacing and angle are fixed at values the tests compare with later, because scaling
// must leave them as they are.
TEntJwwMoji Moji(double x1, double y1, double x2, double y2, const std::u16string& s) {
    TEntJwwMoji m;
    m.att = Attr(1);
    m.start_x = x1;
    m.start_y = y1;
    m.end_x = x2;
    m.end_y = y2;
    m.nMojiShu = 10003;
    m.dSizeX = 3;
    m.dSizeY = 3.5;
    m.dKankaku = 0.5;
    m.degKakudo = 30;
    m.strFontName = u"ＭＳ ゴシック";
    m.str = s;
    return m;
}

// v must hold eight values, since the indexes are not checked. For a quad they are four corners in
// the order start, end, second, third point. For the circular styles above 100 they are centre x,
// centre y, radius, flattening, tilt, start angle, sweep and a last value whose meaning depends on
// the style.
TEntJwwSolid Solid(uint8_t style, std::vector<double> v) {
    TEntJwwSolid s;
    s.att = Attr(style, 10);
    s.start_x = v[0];
    s.start_y = v[1];
    s.end_x = v[2];
    s.end_y = v[3];
    s.DPoint2_x = v[4];
    s.DPoint2_y = v[5];
    s.DPoint3_x = v[6];
    s.DPoint3_y = v[7];
    s.Color = 0x123456;
    return s;
}

// The line runs from x 1 to 41, hence the text "40". A plain dimension keeps its extension lines,
// end markers and reference points as default records, which DimensionsMoveTheirPartsOnlyInSxfMode
// expects to stay at zero.
TEntJwwSunpo Sunpo(bool sxf) {
    TEntJwwSunpo d;
    d.att = Attr(1);
    d.Sen = Line(1, 2, 41, 2);
    d.Moji = Moji(15, 3, 27, 3, u"40");
    d.bSxfMode = sxf ? 1 : 0;
    if (sxf) {
        d.Ho1 = Line(1, -5, 1, 1);
        d.Ho2 = Line(41, -5, 41, 1);
        d.Te1 = Ten(1, 2, 2);
        d.Te2 = Ten(41, 2, 2);
        d.Kt1 = Ten(1, -5, 1.5);
        d.Kt2 = Ten(41, -5, 1.5);
    }
    return d;
}

// One entity of every kind with every field set, a block definition with
// contents of its own and a tree node of the insert.
template <class Doc>
Doc EveryKind() {
    // The records go straight into the typed lists and the document's own EntNo gets no entries,
    // so the tests only pass if moving and scaling walk the lists themselves. The indexes used
    // below matter: the tests address records by their position.
    Doc d;
    d.EntLine.push_back(Line(2, 2, 4, 0));
    TEntJwwEnko a;
    a.att = Attr(2);
    a.start_x = -3;
    a.start_y = 8;
    a.dHankei = 10;
    a.radKaishiKaku = 0.25;
    a.radEnkoKaku = 1.5;
    a.radKatamukiKaku = 0.7;
    a.dHenpeiRitsu = 0.4;
    a.bZenEnFlg = 0;
    d.EntEnko.push_back(a);
    d.EntTen.push_back(Ten(6, -7, 1.25));
    d.EntMoji.push_back(Moji(10, 20, 30, 20, u"文字"));
    // An image text has equal start and end points and carries its size, 100 by 50, inside the
    // string, where scaling must not reach it.
    d.EntMoji.push_back(Moji(10, 20, 10, 20, u"^@BMpic.bmp,100,50"));
    d.EntSunpo.push_back(Sunpo(false));
    d.EntSunpo.push_back(Sunpo(true));
    // The quad has to stay first: SolidsMoveCornersOrCentre reads it at index 0 and the four
    // circular solids at 1 to 4. Those four differ in what their last value is, which is a length
    // only for 105 and 106.
    d.EntSolid.push_back(Solid(1, {0, 0, 5, 0, 5, 5, 0, 5}));
    d.EntSolid.push_back(Solid(101, {3, 4, 6, 0.5, 0.1, 0.2, 1.3, -1}));
    d.EntSolid.push_back(Solid(105, {3, 4, 6, 1, 0, 0, 6.283185307179586, 2}));
    d.EntSolid.push_back(Solid(106, {3, 4, 8, 1, 0, 0.5, 2, 3}));
    d.EntSolid.push_back(Solid(111, {-1, -2, 4, 1, 0, 0, 6.283185307179586, 100}));
    TEntJwwBlockDef def;
    def.nNumber = 0;
    def.strName = u"B";
    def.mLine.push_back(Line(0, 0, 1, 1));
    def.mNo.push_back({kJwwLine, 0});
    d.EntBlockDef.push_back(def);
    TEntJwwBlock b;
    b.att = Attr(1);
    b.DPKijunTen_x = 50;
    b.DPKijunTen_y = 60;
    b.dBairitsuX = 1;
    // The negative y scale mirrors the insert, so a scale that lost the sign would be noticed.
    b.dBairitsuY = -1;
    b.radKaitenKaku = 0.5;
    b.nNumber = 0;
    d.EntBlock.push_back(b);
    TEntJwwBlockTree n;
    n.att = b.att;
    n.defno = 0;
    n.x = 50;
    n.y = 60;
    // The node must agree with the insert above: rotation 0.5, scales 1 and -1. That gives r1 = 1
    // * cos, r2 = 1 * sin, r3 = -(-1) * sin and r4 = -1 * cos, which is why r3 is positive and r4
    // negative.
    n.r1 = std::cos(0.5);
    n.r2 = std::sin(0.5);
    n.r3 = std::sin(0.5);
    n.r4 = -std::cos(0.5);
    d.EntBlockTree.push_back(n);
    return d;
}

// The Put overloads turn each record into doubles in a fixed order, so two documents can be
// compared value by value. A new field in a record has to be added to its overload, or the tests
// will not see it change.
void Put(std::vector<double>& v, const TEntJwwAttr& a) {
    v.insert(v.end(), {double(a.lGroup), double(a.nPenStyle), double(a.nPenColor),
                       double(a.nPenWidth), double(a.nLayer), double(a.nGLayer), double(a.sFlg)});
}
void Put(std::vector<double>& v, const TEntJwwLine& e) {
    Put(v, e.att);
    v.insert(v.end(), {e.start_x, e.start_y, e.end_x, e.end_y});
}
void Put(std::vector<double>& v, const TEntJwwEnko& e) {
    Put(v, e.att);
    v.insert(v.end(), {e.start_x, e.start_y, e.dHankei, e.radKaishiKaku, e.radEnkoKaku,
                       e.radKatamukiKaku, e.dHenpeiRitsu, double(e.bZenEnFlg)});
}
void Put(std::vector<double>& v, const TEntJwwTen& e) {
    Put(v, e.att);
    v.insert(v.end(), {e.start_x, e.start_y, double(e.bKariten), double(e.nCode),
                       e.radKaitenKaku, e.dBairitsu});
}
// The list holds only numbers, so font and text go in as one hash converted to double. The bar
// between them keeps a character that moves from the one string to the other from giving the same
// input.
void Put(std::vector<double>& v, const TEntJwwMoji& e) {
    Put(v, e.att);
    v.insert(v.end(), {e.start_x, e.start_y, e.end_x, e.end_y, double(e.nMojiShu), e.dSizeX,
                       e.dSizeY, e.dKankaku, e.degKakudo,
                       double(std::hash<std::u16string>{}(e.strFontName + u"|" + e.str))});
}
// All six parts are written even for a plain dimension, so a change to a part that should stay
// untouched is caught as well.
void Put(std::vector<double>& v, const TEntJwwSunpo& e) {
    Put(v, e.att);
    Put(v, e.Sen);
    Put(v, e.Moji);
    v.push_back(e.bSxfMode);
    Put(v, e.Ho1);
    Put(v, e.Ho2);
    Put(v, e.Te1);
    Put(v, e.Te2);
    Put(v, e.Kt1);
    Put(v, e.Kt2);
}
void Put(std::vector<double>& v, const TEntJwwSolid& e) {
    Put(v, e.att);
    v.insert(v.end(), {e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y,
                       e.DPoint3_x, e.DPoint3_y, double(e.Color)});
}
void Put(std::vector<double>& v, const TEntJwwBlock& e) {
    Put(v, e.att);
    v.insert(v.end(), {e.DPKijunTen_x, e.DPKijunTen_y, e.dBairitsuX, e.dBairitsuY,
                       e.radKaitenKaku, double(e.nNumber)});
}
void Put(std::vector<double>& v, const TEntJwwBlockTree& e) {
    Put(v, e.att);
    v.insert(v.end(), {double(e.level), double(e.parent), double(e.no), double(e.defno), e.x,
                       e.y, e.r1, e.r2, e.r3, e.r4});
}
// New Put overloads belong above this template, where its ordinary name lookup finds them.
template <class T>
void PutAll(std::vector<double>& v, const std::vector<T>& list) {
    v.push_back(-12345.0);  // keeps lists of different lengths apart
    for (const T& e : list) Put(v, e);
}

// Every value of every entity record, the block definitions' contents
// included, in one flat list.
std::vector<double> Flatten(const TJwDocCore& d) {
    // The order is arbitrary but must be the same for both documents compared, as values are
    // matched by index alone. Neither the entity order in EntNo nor a definition's number and name
    // is included.
    std::vector<double> v;
    PutAll(v, d.EntLine);
    PutAll(v, d.EntEnko);
    PutAll(v, d.EntTen);
    PutAll(v, d.EntMoji);
    PutAll(v, d.EntSunpo);
    PutAll(v, d.EntSolid);
    PutAll(v, d.EntBlock);
    PutAll(v, d.EntBlockTree);
    for (const TEntJwwBlockDef& b : d.EntBlockDef) {
        PutAll(v, b.mLine);
        PutAll(v, b.mEnko);
        PutAll(v, b.mTen);
        PutAll(v, b.mMoji);
        PutAll(v, b.mSunpo);
        PutAll(v, b.mSolid);
        PutAll(v, b.mBlock);
    }
    return v;
}

// The allowance grows with the value: 1e-9 at 0 and about 5.1e-8 at 50. It absorbs the rounding of
// a round trip while a real change still fails.
void ExpectSameValues(const std::vector<double>& want, const std::vector<double>& got) {
    // This has to stop the function, because the loop indexes both lists by the length of the
    // first.
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(want[i], got[i], 1e-9 * (1 + std::fabs(want[i]))) << "value " << i;
}

template <class T>
class MoveScale : public ::testing::Test {};
TYPED_TEST_SUITE(MoveScale, jwdoctest::Docs, jwdoctest::DocNames);

TYPED_TEST(MoveScale, MoveThereAndBackRestoresEveryField) {
    TypeParam d = EveryKind<TypeParam>();
    const std::vector<double> before = Flatten(d);
    d.MoveEntALL(123.25, -45.5);
    // Without this check a move that does nothing would pass the round trip.
    EXPECT_NE(Flatten(d), before);
    d.MoveEntALL(-123.25, 45.5);
    ExpectSameValues(before, Flatten(d));
}

TYPED_TEST(MoveScale, ScaleThereAndBackRestoresEveryField) {
    // The factors cover shrinking, growing, one that binary cannot hold exactly, and a negative
    // one. About the centre x = 7 with factor 3, the line's start 2 goes to 7 + (2 - 7) * 3 = -8,
    // and a third of the way back from the centre gives 7 - 15 / 3 = 2 again.
    for (double sc : {0.5, 3.0, 1.0 / 300.0, -2.0}) {
        SCOPED_TRACE(sc);
        TypeParam d = EveryKind<TypeParam>();
        const std::vector<double> before = Flatten(d);
        d.ScaleEntALL(7, -3, sc);
        d.ScaleEntALL(7, -3, 1 / sc);
        ExpectSameValues(before, Flatten(d));
    }
}

TYPED_TEST(MoveScale, NeutralMoveAndScaleChangeNothing) {
    TypeParam d = EveryKind<TypeParam>();
    const std::vector<double> before = Flatten(d);
    d.MoveEntALL(0, 0);
    // Adding 0 or multiplying by 1 is exact, so equality is demanded here. About another centre,
    // subtracting and adding it back may round, so the last check uses the tolerance.
    EXPECT_EQ(Flatten(d), before);
    d.ScaleEntALL(0, 0, 1);
    EXPECT_EQ(Flatten(d), before);
    d.ScaleEntALL(3.5, -2.25, 1);
    ExpectSameValues(before, Flatten(d));
}

TYPED_TEST(MoveScale, HalfScaleAboutOrigin) {
    TypeParam d = EveryKind<TypeParam>();
    // A half is exact in binary, which allows the plain equality checks below.
    d.ScaleEntALL(0, 0, 0.5);

    const TEntJwwLine& l = d.EntLine[0];
    EXPECT_EQ(l.start_x, 1);
    EXPECT_EQ(l.start_y, 1);
    EXPECT_EQ(l.end_x, 2);
    EXPECT_EQ(l.end_y, 0);

    // Only the centre and the radius are lengths. The angles and the flattening, a ratio of two
    // lengths, do not depend on the scale.
    const TEntJwwEnko& a = d.EntEnko[0];
    EXPECT_EQ(a.start_x, -1.5);
    EXPECT_EQ(a.start_y, 4);
    EXPECT_EQ(a.dHankei, 5);
    EXPECT_EQ(a.radKaishiKaku, 0.25);
    EXPECT_EQ(a.radEnkoKaku, 1.5);
    EXPECT_EQ(a.radKatamukiKaku, 0.7);
    EXPECT_EQ(a.dHenpeiRitsu, 0.4);

    const TEntJwwTen& t = d.EntTen[0];
    EXPECT_EQ(t.start_x, 3);
    EXPECT_EQ(t.start_y, -3.5);
    // A point's own scale follows the factor: 1.25 * 0.5 = 0.625.
    EXPECT_EQ(t.dBairitsu, 0.625);
    EXPECT_EQ(t.radKaitenKaku, 0.3);

    // Text sizes are paper millimetres; an image text moves only its points.
    for (const TEntJwwMoji& m : d.EntMoji) {
        EXPECT_EQ(m.start_x, 5);
        EXPECT_EQ(m.start_y, 10);
        EXPECT_EQ(m.dSizeX, 3);
        EXPECT_EQ(m.dSizeY, 3.5);
        EXPECT_EQ(m.dKankaku, 0.5);
        EXPECT_EQ(m.degKakudo, 30);
    }
    EXPECT_EQ(d.EntMoji[0].end_x, 15);
    EXPECT_EQ(d.EntMoji[1].str, u"^@BMpic.bmp,100,50");

    const TEntJwwBlock& b = d.EntBlock[0];
    EXPECT_EQ(b.DPKijunTen_x, 25);
    EXPECT_EQ(b.DPKijunTen_y, 30);
    // The factor is multiplied into the insert's scales, so the mirrored one goes from -1 to -0.5
    // and keeps its sign.
    EXPECT_EQ(b.dBairitsuX, 0.5);
    EXPECT_EQ(b.dBairitsuY, -0.5);
    EXPECT_EQ(b.radKaitenKaku, 0.5);
    EXPECT_EQ(b.nNumber, 0u);
}

TYPED_TEST(MoveScale, DimensionsMoveTheirPartsOnlyInSxfMode) {
    TypeParam d = EveryKind<TypeParam>();
    // The order counts: x becomes (x + 10) * 2, whereas scaling first would give 2x + 10. So the
    // line's start goes 1, 11, 22 and its end y goes 2, 102, 204.
    d.MoveEntALL(10, 100);
    d.ScaleEntALL(0, 0, 2);
    const TEntJwwSunpo& plain = d.EntSunpo[0];
    EXPECT_EQ(plain.Sen.start_x, 22);
    EXPECT_EQ(plain.Sen.end_y, 204);
    EXPECT_EQ(plain.Moji.start_x, 50);
    EXPECT_EQ(plain.Moji.end_x, 74);
    EXPECT_EQ(plain.Moji.dSizeY, 3.5);
    // Parts of a plain dimension are placeholders. Had they been moved along, a zero x would now
    // be (0 + 10) * 2 = 20.
    for (const TEntJwwLine* h : {&plain.Ho1, &plain.Ho2})
        EXPECT_TRUE(h->start_x == 0 && h->start_y == 0 && h->end_x == 0 && h->end_y == 0);
    for (const TEntJwwTen* p : {&plain.Te1, &plain.Te2, &plain.Kt1, &plain.Kt2})
        EXPECT_TRUE(p->start_x == 0 && p->start_y == 0 && p->dBairitsu == 0);

    const TEntJwwSunpo& sxf = d.EntSunpo[1];
    EXPECT_EQ(sxf.Ho1.start_x, 22);
    EXPECT_EQ(sxf.Ho1.start_y, 190);
    EXPECT_EQ(sxf.Ho2.end_x, 102);
    EXPECT_EQ(sxf.Te2.start_x, 102);
    // The markers' scales double with the drawing, 2 to 4 here and 1.5 to 3 for Kt1, while their
    // rotation stays.
    EXPECT_EQ(sxf.Te2.dBairitsu, 4);
    EXPECT_EQ(sxf.Kt1.start_y, 190);
    EXPECT_EQ(sxf.Kt1.dBairitsu, 3);
    EXPECT_EQ(sxf.Te1.radKaitenKaku, 0.3);
}

TYPED_TEST(MoveScale, SolidsMoveCornersOrCentre) {
    TypeParam d = EveryKind<TypeParam>();
    d.MoveEntALL(1, 2);
    d.ScaleEntALL(0, 0, 2);
    // Every corner is a position: the second point's x goes 5, 6, 12 and the third point's y goes
    // 5, 7, 14.
    const TEntJwwSolid& quad = d.EntSolid[0];
    EXPECT_EQ(quad.start_x, 2);
    EXPECT_EQ(quad.start_y, 4);
    EXPECT_EQ(quad.DPoint2_x, 12);
    EXPECT_EQ(quad.DPoint3_y, 14);
    EXPECT_EQ(quad.Color, 0x123456u);

    // The eight numbers of a circular solid in the order Solid takes them; kind stands for the
    // last one, which is an inner radius for 105 and 106.
    struct Want {
        double cx, cy, r, f, tilt, start, sweep, kind;
    };
    // The centre (3, 4) moves to (4, 6) and doubles to (8, 12), and the radius 6 becomes 12.
    // Treating the other fields as corners would shift the angles and the flattening too.
    const Want want[] = {
        {8, 12, 12, 0.5, 0.1, 0.2, 1.3, -1},                   // 101: kind value kept
        {8, 12, 12, 1, 0, 0, 6.283185307179586, 4},            // 105: inner radius scaled
        {8, 12, 16, 1, 0, 0.5, 2, 6},                          // 106: inner radius scaled
        {0, 0, 8, 1, 0, 0, 6.283185307179586, 100},            // 111: kind value kept
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TEntJwwSolid& s = d.EntSolid[i + 1];
        const Want& w = want[i];
        EXPECT_EQ(s.start_x, w.cx);
        EXPECT_EQ(s.start_y, w.cy);
        EXPECT_EQ(s.end_x, w.r);
        EXPECT_EQ(s.end_y, w.f);
        EXPECT_EQ(s.DPoint2_x, w.tilt);
        EXPECT_EQ(s.DPoint2_y, w.start);
        EXPECT_EQ(s.DPoint3_x, w.sweep);
        EXPECT_EQ(s.DPoint3_y, w.kind);
    }
}

TYPED_TEST(MoveScale, BlockContentsStayAndTreeFollowsInserts) {
    TypeParam d = EveryKind<TypeParam>();
    // A copy, not a reference, since the calls below rewrite the node in place.
    const TEntJwwBlockTree old = d.EntBlockTree[0];
    d.MoveEntALL(-50, -60);
    d.ScaleEntALL(1, 1, 3);
    // Contents are in the definition's own coordinates and get their size through the insert.
    // Scaling them as well would apply the factor 3 twice and draw them 9 times as large.
    const TEntJwwLine& inner = d.EntBlockDef[0].mLine[0];
    EXPECT_EQ(inner.start_x, 0);
    EXPECT_EQ(inner.end_x, 1);
    EXPECT_EQ(inner.end_y, 1);

    // The node places the definition where the moved and scaled insert does.
    const TEntJwwBlockTree& n = d.EntBlockTree[0];
    EXPECT_EQ(n.x, d.EntBlock[0].DPKijunTen_x);
    EXPECT_EQ(n.y, d.EntBlock[0].DPKijunTen_y);
    // The move takes the insert from x 50 to 0, and scaling about 1 gives 1 + (0 - 1) * 3 = -2.
    EXPECT_EQ(n.x, -2);
    EXPECT_DOUBLE_EQ(n.r1, 3 * old.r1);
    EXPECT_DOUBLE_EQ(n.r2, 3 * old.r2);
    EXPECT_DOUBLE_EQ(n.r3, 3 * old.r3);
    EXPECT_DOUBLE_EQ(n.r4, 3 * old.r4);
}

TYPED_TEST(MoveScale, EmptyDocumentIsFine) {
    TypeParam d;
    d.MoveEntALL(1, 1);
    // A factor of 0 has no record to act on here; the test only asks that empty lists are walked
    // without trouble.
    d.ScaleEntALL(0, 0, 0);
    EXPECT_EQ(d.n1(), 0);
}

}  // namespace
