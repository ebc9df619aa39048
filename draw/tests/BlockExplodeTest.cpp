// Exploding block inserts: each kind's copy against closed-form geometry,
// layers, nested inserts, image texts, dimension values, limits, rollback on
// a failed allocation and damaged documents.

#include "draw/BlockExplode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/TextWidth.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"
#include "jww/tests/JwwDocDump.h"
#include "jww/tests/JwwWriterTestSupport.h"

using namespace jwwtest;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

// Insert transform: angle (degrees), scales and position.
struct TPlace {
    // The default values are the identity: an empty `{}` in a test places the definition at the
    // origin, unscaled and unturned. The angle is in degrees here and becomes radians in Build and
    // Map.
    double x = 0, y = 0, sx = 1, sy = 1, deg = 0;
};

// A document holding one definition (number 1) with the given entities and
// one insert of it per placement, tree built.
struct TDocBuilder {
    TJwwData d = DefaultDoc();
    // Add fills this definition, and only Build copies it into `d`. Anything that goes inside the
    // block must therefore be added first, while entities of the document itself can be put into
    // `d` directly.
    TEntJwwBlockDef def = MakeDef(1, u"B", false, -1);

    template <class T>
    void Add(std::vector<T>& list, int32_t kind, const T& e) {
        Put(def.mNo, list, kind, e);
    }
    // Meant to be called once, after the last Add: each call pushes the definition again and
    // appends more inserts. The tree is made last, when the definition and all inserts are in
    // place. The result is a copy, so a test may change it or explode it several times.
    TJwwData Build(const std::vector<TPlace>& places, uint8_t style = 1, uint16_t layer = 0,
                   uint16_t group = 0) {
        d.EntBlockDef.push_back(def);
        for (const TPlace& p : places) {
            TEntJwwBlock b = MakeInsert(1, p.x, p.y);
            // Style, layer and group are the insert's own; the layer test uses them to tell the
            // insert's layer from the layers of the entities inside the block.
            b.att = Attr(style, 1, layer, group);
            b.dBairitsuX = p.sx;
            b.dBairitsuY = p.sy;
            b.radKaitenKaku = p.deg * kPi / 180;
            Put(d.EntNo, d.EntBlock, kJwwBlock, b);
        }
        d.MakeBlockTree();
        return d;
    }
};

struct TPt {
    double x, y;
};

// The expected position, worked out independently of the explode. The order is scale, turn, move,
// and it matters when the scales differ: for {10, 20, 2, 3, 90} the point (1, 0) becomes (2, 0),
// then (0, 2), then (10, 22).
TPt Map(const TPlace& p, double u, double v) {
    const double a = p.deg * kPi / 180, c = std::cos(a), s = std::sin(a);
    const double x = u * p.sx, y = v * p.sy;
    return {c * x - s * y + p.x, s * x + c * y + p.y};
}

// `t` is the parameter of the ellipse, not the direction seen from the centre. With f = 0.5 and no
// tilt, t = pi/4 gives (0.707 r, 0.354 r), which lies at about 26.6 degrees. Start and sweep of an
// arc are read in the same sense.
TPt EllipsePoint(double cx, double cy, double r, double f, double tilt, double t) {
    const double u = r * std::cos(t), v = r * f * std::sin(t);
    return {cx + u * std::cos(tilt) - v * std::sin(tilt), cy + u * std::sin(tilt) + v * std::cos(tilt)};
}

void ExpectNear(TPt a, TPt b, double tol = 1e-7) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEntJwwEnko MakeArc(double cx, double cy, double r, double f, double tilt, double start, double sweep,
                    bool whole) {
    TEntJwwEnko e;
    e.att = Attr(1, 1);
    e.start_x = cx, e.start_y = cy, e.dHankei = r, e.dHenpeiRitsu = f;
    e.radKatamukiKaku = tilt, e.radKaishiKaku = start, e.radEnkoKaku = sweep;
    e.bZenEnFlg = whole ? 1 : 0;
    return e;
}

// Needs eight values in `v`, since all of v[0] to v[7] are read unchecked. They go in as start,
// end, DPoint2, DPoint3, and what they mean depends on the style: corners for some, circle values
// for others.
TEntJwwSolid MakeSolid(uint8_t style, std::vector<double> v, uint32_t color = 0x123456) {
    TEntJwwSolid s;
    s.att = Attr(style, 10);
    s.start_x = v[0], s.start_y = v[1], s.end_x = v[2], s.end_y = v[3];
    s.DPoint2_x = v[4], s.DPoint2_y = v[5], s.DPoint3_x = v[6], s.DPoint3_y = v[7];
    s.Color = color;
    return s;
}

// A horizontal dimension from x = 0 to x = 100 with its text starting at (45, 1). The measured
// length is 100 whatever `value` says, so a test can tell a recomputed text from one merely
// carried over.
TEntJwwSunpo MakeDim(const std::u16string& value, uint16_t flags, uint16_t sxf) {
    TEntJwwSunpo s;
    s.att = Attr(1, 1);
    s.Sen = MakeLine(0, 0, 100, 0);
    s.Moji = MakeMoji(value, 45, 1);
    // The end is measured with the text's width 3 and spacing 0.5, so the text line has its true
    // length and its middle can be checked after the explode.
    s.Moji.end_x = 45 + GetMojiLenSJ(value, 3, 0.5);
    // The flags of the dimension value travel in the pen width of its text. Bit 2 is the one the
    // tests set to have the value recomputed.
    s.Moji.att.nPenWidth = flags;
    s.bSxfMode = sxf;
    s.Ho1 = MakeLine(0, -5, 0, 2);
    s.Ho2 = MakeLine(100, -5, 100, 2);
    // The four points get a marker style and values that differ from zero, so that a copy which
    // resets the marker can be told from one which keeps it.
    for (TEntJwwTen* p : {&s.Te1, &s.Te2, &s.Kt1, &s.Kt2}) {
        p->att = Attr(100, 1);
        p->nCode = 3;
        p->dBairitsu = 1;
        p->bKariten = 1;
    }
    s.Te1.start_x = 0, s.Te2.start_x = 100, s.Kt1.start_y = -5, s.Kt2.start_x = 100;
    s.Kt2.start_y = -5;
    return s;
}

// Everything of a document an explode may touch, for before/after checks.
std::vector<std::string> Snapshot(const TJwwData& d) {
    std::vector<std::string> s = DumpEntities(d);
    s.push_back("sizes " + std::to_string(d.EntNo.size()) + " " + std::to_string(d.EntLine.size()) +
                " " + std::to_string(d.EntEnko.size()) + " " + std::to_string(d.EntTen.size()) + " " +
                std::to_string(d.EntMoji.size()) + " " + std::to_string(d.EntSunpo.size()) + " " +
                std::to_string(d.EntSolid.size()) + " " + std::to_string(d.EntBlock.size()) + " " +
                std::to_string(d.EntBlockTree.size()) + " " + std::to_string(d.EntBlockNum));
    return s;
}

}  // namespace

// True here means only that nothing failed, not that something was exploded: a definition no
// insert uses gives no copies.
TEST(BlockExplode, DocumentWithoutInsertsIsUnchanged) {
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(0, 0, 1, 1));
    d.EntBlockDef.push_back(MakeDef(1, u"unused", false, -1));
    d.MakeBlockTree();
    const auto before = Snapshot(d);
    EXPECT_TRUE(BlockExplode(d));
    EXPECT_EQ(Snapshot(d), before);
}

TEST(BlockExplode, LinesAndPointsFollowTheInsertTransform) {
    const TPlace place{10, 20, 2, 3, 90};
    TDocBuilder b;
    b.Add(b.def.mLine, kJwwLine, MakeLine(1, 0, 0, 1));
    TEntJwwTen marker;
    marker.att = Attr(100, 1);
    marker.start_x = 1, marker.nCode = 5, marker.radKaitenKaku = 0.1, marker.dBairitsu = 2;
    marker.bKariten = 1;
    b.Add(b.def.mTen, kJwwTen, marker);
    // Differs from `marker` in its style alone, so the marker lost below can only come from the
    // style.
    TEntJwwTen plain = marker;
    plain.att = Attr(1, 1);
    b.Add(b.def.mTen, kJwwTen, plain);
    TJwwData d = b.Build({place});

    ASSERT_TRUE(BlockExplode(d));
    ASSERT_EQ(d.EntLine.size(), 1u);
    ExpectNear({d.EntLine[0].start_x, d.EntLine[0].start_y}, Map(place, 1, 0));
    // (0, 1) is scaled to (0, 3), turned to (-3, 0) and moved to (7, 20).
    ExpectNear({d.EntLine[0].end_x, d.EntLine[0].end_y}, Map(place, 0, 1));
    // The same point as above against plain numbers, so that a mistake in Map itself cannot hide.
    ExpectNear({d.EntLine[0].start_x, d.EntLine[0].start_y}, {10, 22});

    ASSERT_EQ(d.EntTen.size(), 2u);
    ExpectNear({d.EntTen[0].start_x, d.EntTen[0].start_y}, {10, 22});
    EXPECT_EQ(d.EntTen[0].nCode, 5u);
    // The insert's turn is added to the marker's own angle, but its size stays 2 although the
    // insert scales by 2 and 3.
    EXPECT_NEAR(d.EntTen[0].radKaitenKaku, 0.1 + kPi / 2, kTol);
    EXPECT_EQ(d.EntTen[0].dBairitsu, 2);
    EXPECT_EQ(d.EntTen[0].bKariten, 1u);
    // A point without a marker style loses the marker.
    EXPECT_EQ(d.EntTen[1].nCode, 0u);
    EXPECT_EQ(d.EntTen[1].radKaitenKaku, 0);
    EXPECT_EQ(d.EntTen[1].dBairitsu, 1);
}

// The copied arc is the image of the original curve: its ends and middle are
// the mapped ends and middle (as a set for mirrors), every mapped sample lies
// on the new ellipse.
TEST(BlockExplode, ArcsAreTheImagesOfTheirCurves) {
    struct Case {
        const char* name;
        TPlace place;
        bool whole;
    } cases[] = {
        {"turned and scaled", {5, -3, 2, 2, 30}, false},
        {"mirrored", {0, 0, -1, 1, 0}, false},
        {"mirrored turned", {1, 2, 1.5, -1.5, 120}, false},
        {"uneven", {0, 0, 2, 1, 0}, false},
        {"uneven turned", {3, 4, 3, 0.5, 45}, false},
        {"whole uneven", {3, 4, 3, 0.5, 45}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TEntJwwEnko src = c.whole ? MakeArc(1, 2, 4, 0.5, 0.3, 0, 2 * kPi, true)
                                        : MakeArc(1, 2, 4, 0.5, 0.3, 0.2, 1.4, false);
        TDocBuilder b;
        b.Add(b.def.mEnko, kJwwEnko, src);
        TJwwData d = b.Build({c.place});
        ASSERT_TRUE(BlockExplode(d));
        ASSERT_EQ(d.EntEnko.size(), 1u);
        const TEntJwwEnko& e = d.EntEnko[0];
        EXPECT_EQ(e.bZenEnFlg, src.bZenEnFlg);
        // `srcAt` takes a point of the source curve through the insert, `newAt` a point of the
        // copy. Both take the parameter of their own ellipse, so equal values of `t` need not give
        // the same point.
        auto srcAt = [&](double t) {
            const TPt p = EllipsePoint(src.start_x, src.start_y, src.dHankei, src.dHenpeiRitsu,
                                       src.radKatamukiKaku, t);
            return Map(c.place, p.x, p.y);
        };
        auto newAt = [&](double t) {
            return EllipsePoint(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, t);
        };
        for (int i = 0; i <= 8; ++i) {
            const TPt p = srcAt(src.radKaishiKaku + src.radEnkoKaku * i / 8);
            const double dx = p.x - e.start_x, dy = p.y - e.start_y;
            // Undoes the copy's tilt around its centre. Divided by the two half axes, a point on
            // the ellipse then has distance 1 from the origin, wherever along the curve it lies.
            const double u = dx * std::cos(e.radKatamukiKaku) + dy * std::sin(e.radKatamukiKaku);
            const double v = -dx * std::sin(e.radKatamukiKaku) + dy * std::cos(e.radKatamukiKaku);
            EXPECT_NEAR(std::hypot(u / e.dHankei, v / (e.dHankei * e.dHenpeiRitsu)), 1, 1e-6);
        }
        // A whole ellipse has no ends to compare, and the start of the copy may fall elsewhere on
        // it. Its sweep must come through exactly, not just nearly.
        if (c.whole) {
            EXPECT_EQ(e.radEnkoKaku, src.radEnkoKaku);
            continue;
        }
        const TPt s0 = srcAt(src.radKaishiKaku), s1 = srcAt(src.radKaishiKaku + src.radEnkoKaku);
        const TPt n0 = newAt(e.radKaishiKaku), n1 = newAt(e.radKaishiKaku + e.radEnkoKaku);
        // A mirror reverses the direction of an arc, so the copy may start where the mapped source
        // ends. This finds out which end is which, and the two checks below then pair them up.
        const bool same = std::hypot(s0.x - n0.x, s0.y - n0.y) < 1e-6;
        ExpectNear(same ? n0 : n1, s0, 1e-6);
        ExpectNear(same ? n1 : n0, s1, 1e-6);
        // Two ends alone would also fit the other part of the ellipse. The middle decides, and it
        // may be compared even under uneven scales: a linear map shifts or reverses an ellipse's
        // parameter but does not stretch it, so half the sweep stays half the sweep.
        ExpectNear(newAt(e.radKaishiKaku + e.radEnkoKaku / 2),
                   srcAt(src.radKaishiKaku + src.radEnkoKaku / 2), 1e-6);
    }
}

TEST(BlockExplode, CopiesTakeTheInsertsLayerUnlessItKeepsOwnLayers) {
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        TDocBuilder b;
        // Layer 7 in group 5, against the insert's layer 3 in group 2: four different numbers, so
        // a swapped layer and group would be noticed.
        b.Add(b.def.mLine, kJwwLine, MakeLine(0, 0, 1, 0, Attr(1, 1, 7, 5)));
        b.Add(b.def.mSunpo, kJwwSunpo, MakeDim(u"100", 0, 1));
        // Bit 0x40 in the insert's style makes the copies keep their own layers; without it they
        // take the insert's.
        TJwwData d = b.Build({{}}, own ? 0x41 : 0x01, 3, 2);
        ASSERT_TRUE(BlockExplode(d));
        ASSERT_EQ(d.EntLine.size(), 1u);
        EXPECT_EQ(d.EntLine[0].att.nGLayer, own ? 5 : 2);
        EXPECT_EQ(d.EntLine[0].att.nLayer, own ? 7 : 3);
        const TEntJwwSunpo& s = d.EntSunpo.at(0);
        // A dimension carries nine attributes, its own and one for each part, and each must follow
        // the rule. They were made on layer 0 of group 0, hence the zeros when own layers are
        // kept.
        for (const TEntJwwAttr* a : {&s.att, &s.Sen.att, &s.Moji.att, &s.Ho1.att, &s.Ho2.att,
                                     &s.Te1.att, &s.Te2.att, &s.Kt1.att, &s.Kt2.att}) {
            EXPECT_EQ(a->nGLayer, own ? 0 : 2);
            EXPECT_EQ(a->nLayer, own ? 0 : 3);
        }
    }
}

// Two top-level inserts, one of them through a second definition: the
// entities come twice, the nested copy through the composed transform, the
// copies after everything that was there, the insert entries left as kind 0.
TEST(BlockExplode, NestedInsertIsCopiedThroughTheComposedTransform) {
    TJwwData d = DefaultDoc();
    TEntJwwBlockDef inner = MakeDef(1, u"inner", false, -1);
    Put(inner.mNo, inner.mLine, kJwwLine, MakeLine(1, 0, 2, 0));
    TEntJwwBlockDef outer = MakeDef(2, u"outer", false, -1);
    TEntJwwBlock nested = MakeInsert(1, 100, 0);
    nested.radKaitenKaku = kPi / 2;
    Put(outer.mNo, outer.mBlock, kJwwBlock, nested);
    Put(outer.mNo, outer.mLine, kJwwLine, MakeLine(0, 0, 0, 1));
    d.EntBlockDef = {inner, outer};
    Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(-1, -1, -2, -2));
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(1, 0, 0));
    TEntJwwBlock top = MakeInsert(2, 0, 50);
    top.dBairitsuX = top.dBairitsuY = 2;
    Put(d.EntNo, d.EntBlock, kJwwBlock, top);
    d.MakeBlockTree();
    // One node for each insert at top level and one for the insert inside `outer`.
    ASSERT_EQ(d.EntBlockTree.size(), 3u);

    ASSERT_TRUE(BlockExplode(d));
    // Tree order: inner at the origin, outer, then inner inside outer.
    ASSERT_EQ(d.EntLine.size(), 4u);
    ExpectNear({d.EntLine[1].start_x, d.EntLine[1].start_y}, {1, 0});
    // (0, 1) scaled by 2 is (0, 2), moved by 50 is (0, 52).
    ExpectNear({d.EntLine[2].end_x, d.EntLine[2].end_y}, {0, 52});
    // (1, 0) turned a quarter, moved to (100, 0), scaled 2, moved to (0, 50).
    ExpectNear({d.EntLine[3].start_x, d.EntLine[3].start_y}, {200, 52});
    // (2, 0) turned a quarter is (0, 2), moved (100, 2), scaled (200, 4), moved (200, 54).
    ExpectNear({d.EntLine[3].end_x, d.EntLine[3].end_y}, {200, 54});

    const std::vector<std::pair<int32_t, int32_t>> order = {{1, 0}, {0, 0}, {0, 0},
                                                            {1, 1}, {1, 2}, {1, 3}};
    ASSERT_EQ(d.EntNo.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(d.EntNo[i].EntType, order[i].first) << i;
        EXPECT_EQ(d.EntNo[i].EntNo, order[i].second) << i;
    }
    EXPECT_TRUE(d.EntBlock.empty());
    EXPECT_TRUE(d.EntBlockDef.empty());
    EXPECT_TRUE(d.EntBlockTree.empty());
    EXPECT_EQ(d.EntBlockNum, 0);
    EXPECT_EQ(d.n2(), 0);
}

TEST(BlockExplode, ManyCopiesOfOneKindGrowTheList) {
    TDocBuilder b;
    b.Add(b.def.mLine, kJwwLine, MakeLine(0, 0, 1, 0));
    std::vector<TPlace> places;
    for (int i = 0; i < 1001; ++i) places.push_back({double(i), 0, 1, 1, 0});
    TJwwData d = b.Build(places);
    ASSERT_TRUE(BlockExplode(d));
    ASSERT_EQ(d.EntLine.size(), 1001u);
    EXPECT_EQ(d.EntLine[1000].start_x, 1000);
    EXPECT_EQ(d.EntNo.back().EntType, kJwwLine);
    EXPECT_EQ(d.EntNo.back().EntNo, 1000);
    // Room is made once for the final count. Growing step by step with push_back would usually
    // leave spare capacity.
    EXPECT_EQ(d.EntLine.capacity(), d.EntLine.size());
}

TEST(BlockExplode, PlainTextsAreMovedSizedAndTurned) {
    TDocBuilder b;
    TEntJwwMoji m = MakeMoji(u"文字abc");
    // Comes back as 10000: the 3 is dropped from the type of the copy, while the 10000 stays.
    m.nMojiShu = 10003;
    b.Add(b.def.mMoji, kJwwMoji, m);
    TEntJwwMoji v = MakeMoji(u"縦書き", 0, 0);
    v.att.sFlg = 0x20;
    v.dSizeX = 3, v.dSizeY = 5;
    b.Add(b.def.mMoji, kJwwMoji, v);
    TJwwData d = b.Build({{7, 8, 2, 2, 90}});
    ASSERT_TRUE(BlockExplode(d));
    const TEntJwwMoji& t = d.EntMoji.at(0);
    ExpectNear({t.start_x, t.start_y}, {7, 8});
    // The end at (10, 0) is scaled to (20, 0), turned to (0, 20) and moved to (7, 28).
    ExpectNear({t.end_x, t.end_y}, {7, 28});
    EXPECT_DOUBLE_EQ(t.dSizeX, 6);
    EXPECT_DOUBLE_EQ(t.dSizeY, 6);
    EXPECT_DOUBLE_EQ(t.dKankaku, 1);
    // The angle of a text is in degrees, unlike the radians of points, arcs and inserts.
    EXPECT_NEAR(t.degKakudo, 90, 1e-9);
    EXPECT_EQ(t.nMojiShu, 10000u);
    EXPECT_EQ(t.str, m.str);
    EXPECT_EQ(t.strFontName, m.strFontName);

    // Vertical text measured with its sizes exchanged, stored back exchanged:
    // under scale 2 by 3 its width runs along y.
    TDocBuilder b2;
    b2.Add(b2.def.mMoji, kJwwMoji, v);
    TJwwData d2 = b2.Build({{0, 0, 2, 3, 0}});
    ASSERT_TRUE(BlockExplode(d2));
    // Sizes 3 by 5 are exchanged to 5 by 3, scaled by 2 and 3 to 10 by 9, and exchanged back to 9
    // by 10. Scaling them as stored would give 6 by 15.
    EXPECT_DOUBLE_EQ(d2.EntMoji.at(0).dSizeX, 9);
    EXPECT_DOUBLE_EQ(d2.EntMoji.at(0).dSizeY, 10);
}

// The size and turn of an image stand in its text after the file name, so the explode must rewrite
// the string itself. The first two numbers are scaled and the sixth takes the turn in degrees,
// kept within a full circle: 350 + 20 gives 10.
TEST(BlockExplode, ImageTextsAreRebuiltForTheirNewSizeAndTurn) {
    struct Case {
        std::u16string in;
        TPlace place;
        // A turn on a text with only a size adds the missing numbers as 0,0,1 before the angle,
        // and numbers after the sixth are dropped. A lone size of 0 becomes 0.0001, but a zero
        // width followed by a height of 50 becomes 100. Numbers are rounded when written: 3.33333
        // times 1.5 is 4.999995 and comes out as 5.
        std::u16string out;
    } cases[] = {
        {u"^@BMimg.bmp,200,100", {0, 0, 2, 2, 0}, u"^@BMimg.bmp,400,200"},
        {u"^@BMimg.bmp,200,100", {0, 0, 1, 1, 90}, u"^@BMimg.bmp,200,100,0,0,1,90"},
        {u"^@BMimg.bmp,200,100,1,2,3,350", {0, 0, 1, 1, 20}, u"^@BMimg.bmp,200,100,1,2,3,10"},
        {u"^@BMimg.bmp,200,100,1,2,3,45,7,8,9", {}, u"^@BMimg.bmp,200,100,1,2,3,45"},
        {u"^@BMimg.bmp,50", {0, 0, 2, 2, 0}, u"^@BMimg.bmp,100"},
        {u"^@BMimg.bmp,0", {0, 0, 2, 2, 0}, u"^@BMimg.bmp,0.0001"},
        {u"^@BMimg.bmp,0,50", {}, u"^@BMimg.bmp,100,50"},
        {u"^@BMimg.bmp,3.33333,1", {0, 0, 1.5, 1.5, 0}, u"^@BMimg.bmp,5,1.5"},
        {u"^@BMnocomma", {0, 0, 2, 2, 0}, u"^@BMnocomma"},
    };
    for (const Case& c : cases) {
        // The case texts are plain ASCII, so narrowing each character loses nothing.
        SCOPED_TRACE(std::string(c.in.begin(), c.in.end()));
        TDocBuilder b;
        b.Add(b.def.mMoji, kJwwMoji, MakeMoji(c.in, 1, 1));
        TJwwData d = b.Build({c.place});
        ASSERT_TRUE(BlockExplode(d));
        const TEntJwwMoji& m = d.EntMoji.at(0);
        EXPECT_EQ(m.str, c.out);
        const TPt at = Map(c.place, 1, 1);
        ExpectNear({m.start_x, m.start_y}, at);
        // Without a comma there is no size to rewrite: the string stays, and the checks of a
        // rebuilt text do not apply.
        if (c.in.find(u',') == std::u16string::npos) continue;
        // The turn now stands in the string, so the text itself must lie flat, or the angle would
        // be there twice. Its end is set anew from the length of the new string.
        EXPECT_EQ(m.degKakudo, 0);
        EXPECT_EQ(m.end_y, m.start_y);
        EXPECT_DOUBLE_EQ(m.end_x - m.start_x, GetMojiLenSJ(m.str, m.dSizeX, m.dKankaku));
    }
}

TEST(BlockExplode, SolidsByStyle) {
    const TPlace place{10, 0, -2, 2, 0};  // mirrored, doubled
    TDocBuilder b;
    // Styles 1 and 102 hold four corners, each mapped as a point. The other styles here hold
    // centre, radius, flatness, tilt, start, sweep and a last value whose meaning depends on the
    // style.
    b.Add(b.def.mSolid, kJwwSolid, MakeSolid(1, {0, 0, 1, 0, 1, 1, 0, 1}));
    b.Add(b.def.mSolid, kJwwSolid, MakeSolid(102, {0, 0, 1, 0, 1, 1, 0, 1}));
    b.Add(b.def.mSolid, kJwwSolid, MakeSolid(101, {1, 1, 2, 1, 0, 0, 2 * kPi, 100}));
    b.Add(b.def.mSolid, kJwwSolid, MakeSolid(111, {1, 1, 2, 1, 0, 0.5, 1, 0}));
    b.Add(b.def.mSolid, kJwwSolid, MakeSolid(105, {1, 1, 2, 1, 0, 0, 2 * kPi, 1}));
    b.Add(b.def.mSolid, kJwwSolid, MakeSolid(106, {1, 1, 2, 0.5, 0, 0, 2 * kPi, 0}));
    TJwwData d = b.Build({place});
    ASSERT_TRUE(BlockExplode(d));
    ASSERT_EQ(d.EntSolid.size(), 6u);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const TEntJwwSolid& s = d.EntSolid[i];
        ExpectNear({s.start_x, s.start_y}, {10, 0});
        ExpectNear({s.end_x, s.end_y}, {8, 0});
        ExpectNear({s.DPoint2_x, s.DPoint2_y}, {8, 2});
        // The corner (0, 1) becomes (10, 2): the corners keep their order, although the mirror
        // turns the outline the other way round.
        ExpectNear({s.DPoint3_x, s.DPoint3_y}, {10, 2});
    }
    const TEntJwwSolid& whole = d.EntSolid[2];
    ExpectNear({whole.start_x, whole.start_y}, {8, 2});
    EXPECT_NEAR(whole.end_x, 4, kTol);
    EXPECT_EQ(whole.DPoint3_x, 2 * kPi);  // a whole circle keeps its sweep
    // For style 101 the last value is no length, so it is carried over unscaled, while the radius
    // goes from 2 to 4.
    EXPECT_EQ(whole.DPoint3_y, 100);
    // The part of 111: start 0.5 over 1 mirrored becomes start pi - 1.5 over 1.
    const TEntJwwSolid& part = d.EntSolid[3];
    EXPECT_NEAR(part.end_x, 4, kTol);
    // On a full circle the tilt and the start only count as a sum, so the copy may split the angle
    // between them as it likes, and whole turns are ignored. The ends 0.5 and 1.5 mirror to pi -
    // 0.5 and pi - 1.5, and the latter is the new start.
    EXPECT_NEAR(std::remainder(part.DPoint2_y + part.DPoint2_x - (kPi - 1.5), 2 * kPi), 0, 1e-9);
    EXPECT_NEAR(part.DPoint3_x, 1, kTol);
    EXPECT_EQ(part.DPoint3_y, 0);
    const TEntJwwSolid& ring = d.EntSolid[4];
    EXPECT_NEAR(ring.end_x, 4, kTol);
    EXPECT_NEAR(ring.DPoint3_y, 2, kTol);  // inner radius doubled
    // A ring of inner radius 0: its inner flatness has no value; the copy
    // stays finite.
    const TEntJwwSolid& flat = d.EntSolid[5];
    for (double v : {flat.start_x, flat.start_y, flat.end_x, flat.end_y, flat.DPoint2_x, flat.DPoint2_y,
                     flat.DPoint3_x, flat.DPoint3_y})
        EXPECT_TRUE(std::isfinite(v));
    // Both scales have the size 2, so the outer flatness stays as it was.
    EXPECT_NEAR(flat.end_y, 0.5, kTol);
    EXPECT_EQ(flat.DPoint3_y, 0);
    for (const TEntJwwSolid& s : d.EntSolid) EXPECT_EQ(s.Color, 0x123456u);
}

// The value is recomputed only if the insert scales, the value flag is set and the text is not an
// image. Each of the last three cases breaks one of these conditions.
TEST(BlockExplode, DimensionValueRecomputedOnlyUnderAScalingTransform) {
    struct Case {
        const char* name;
        TPlace place;
        uint16_t flags;
        std::u16string text;
        std::u16string out;
    } cases[] = {
        {"scale 2", {0, 0, 2, 2, 0}, 2, u"100", u"200"},
        {"identity keeps its text", {5, 5, 1, 1, 0}, 2, u"100", u"100"},
        {"no value flag", {0, 0, 2, 2, 0}, 0, u"100", u"100"},
        {"image text kept", {0, 0, 2, 2, 0}, 2, u"^@BMa,1", u"^@BMa,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDocBuilder b;
        b.Add(b.def.mSunpo, kJwwSunpo, MakeDim(c.text, c.flags, 0));
        TJwwData d = b.Build({c.place});
        ASSERT_TRUE(BlockExplode(d));
        const TEntJwwSunpo& s = d.EntSunpo.at(0);
        EXPECT_EQ(s.Moji.str, c.out);
        // The dimension line is mapped in each case, also where the text keeps its old value.
        ExpectNear({s.Sen.end_x, s.Sen.end_y}, Map(c.place, 100, 0));
        if (c.out == u"200") {
            // Centred on the middle of the mapped text line with its new length.
            const double len = GetMojiLenSJ(s.Moji.str, s.Moji.dSizeX, s.Moji.dKankaku);
            EXPECT_NEAR(s.Moji.end_x - s.Moji.start_x, len, kTol);
            // With L the length of the old text, its middle was at 45 + L/2, which the scale of 2
            // takes to 90 + L. The new text is centred there rather than started at the mapped
            // start.
            EXPECT_NEAR((s.Moji.start_x + s.Moji.end_x) / 2,
                        45 * 2 + GetMojiLenSJ(u"100", 3, 0.5), kTol);
        }
        if (c.name == std::string("identity keeps its text")) {
            // Compared exactly: a plain move gives 45 + 5 without any rounding.
            EXPECT_EQ(s.Moji.start_x, 50);
            EXPECT_EQ(s.Moji.dSizeX, 3);
        }
        // Not in SXF mode: the six parts keep only their attributes.
        EXPECT_EQ(s.Ho2.start_x, 0);
        EXPECT_EQ(s.Kt2.start_x, 0);
        EXPECT_EQ(s.Te1.nCode, 0u);
        EXPECT_EQ(s.Te1.dBairitsu, 0);
        EXPECT_EQ(s.Te1.bKariten, 1u);
        EXPECT_EQ(s.Te1.att.nPenStyle, 100);
    }
}

TEST(BlockExplode, SxfDimensionPartsAreMapped) {
    const TPlace place{0, 10, 1, 1, 90};
    TDocBuilder b;
    b.Add(b.def.mSunpo, kJwwSunpo, MakeDim(u"100", 2, 1));
    TJwwData d = b.Build({place});
    ASSERT_TRUE(BlockExplode(d));
    const TEntJwwSunpo& s = d.EntSunpo.at(0);
    EXPECT_EQ(s.bSxfMode, 1);
    EXPECT_EQ(s.Moji.str, u"100");  // turned, not scaled: same length
    // (100, -5) is turned to (5, 100) and moved to (5, 110).
    ExpectNear({s.Ho2.start_x, s.Ho2.start_y}, Map(place, 100, -5));
    ExpectNear({s.Kt2.start_x, s.Kt2.start_y}, Map(place, 100, -5));
    // In SXF mode the markers come along with their code and turn, where the other mode resets the
    // code to 0.
    EXPECT_EQ(s.Te2.nCode, 3u);
    EXPECT_NEAR(s.Te2.radKaitenKaku, kPi / 2, kTol);
    EXPECT_NEAR(s.Moji.degKakudo, 90, kTol);
}

TEST(BlockExplode, LimitsRefuseBeforeAnythingChanges) {
    TDocBuilder b;
    b.Add(b.def.mLine, kJwwLine, MakeLine(0, 0, 1, 0));
    b.Add(b.def.mMoji, kJwwMoji, MakeMoji(u"text"));
    Put(b.d.EntNo, b.d.EntLine, kJwwLine, MakeLine(5, 5, 6, 6));
    const TJwwData base = b.Build({{}, {1, 1, 1, 1, 0}});  // 4 copies, EntNo 3 -> 7
    struct Case {
        // Each case narrows one limit and leaves the other at its normal constant, so it is clear
        // which one refuses. Both limits are inclusive: 4 copies pass at 4 and fail at 3, 7
        // entries pass at 7 and fail at 6.
        TBlockExplodeLimits limits;
        bool ok;
    } cases[] = {
        {{3, kBlockExplodeMaxList}, false},
        {{4, kBlockExplodeMaxList}, true},
        {{kBlockExplodeMaxCopies, 6}, false},
        {{kBlockExplodeMaxCopies, 7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limits.maxCopies * 100 + c.limits.maxList);
        TJwwData d = base;
        EXPECT_EQ(BlockExplode(d, c.limits), c.ok);
        // A refusal must leave the document whole, so both limits have to be checked before the
        // first copy is made.
        if (!c.ok) EXPECT_EQ(Snapshot(d), Snapshot(base));
        else EXPECT_EQ(d.EntNo.size(), 7u);
    }
}

TEST(BlockExplode, DamagedDocumentsAreReadWithinBounds) {
    TDocBuilder b;
    b.Add(b.def.mLine, kJwwLine, MakeLine(0, 0, 1, 0));
    b.def.mNo.push_back({kJwwLine, 5});    // index beyond the list
    b.def.mNo.push_back({kJwwMoji, -1});   // negative index
    b.def.mNo.push_back({9, 0});           // unknown kind
    b.def.mNo.push_back({-3, 0});
    b.def.mNo.push_back({kJwwBlock, 0});   // nested insert: its own node
    b.def.mNo.push_back({0, 0});           // deleted entry
    TEntJwwSunpo dim = MakeDim(u"1", 2, 0);
    dim.Sen.att.nGLayer = 40;              // no such group: scale 1
    b.Add(b.def.mSunpo, kJwwSunpo, dim);
    TJwwData d = b.Build({{0, 0, 3, 3, 0}});
    // The extra nodes are copies of the intact one with only the definition changed, so that alone
    // is what makes the explode skip them.
    d.EntBlockTree.push_back(d.EntBlockTree[0]);
    d.EntBlockTree.back().defno = 7;       // no such definition
    d.EntBlockTree.push_back(d.EntBlockTree[0]);
    d.EntBlockTree.back().defno = -1;
    d.EntLgrp[0].adScale = std::nan("");

    ASSERT_TRUE(BlockExplode(d));
    EXPECT_EQ(d.EntLine.size(), 1u);
    ASSERT_EQ(d.EntSunpo.size(), 1u);
    // Length 100 under scale 3. The old text was 1, so the value is measured from the line and not
    // scaled from the text.
    EXPECT_EQ(d.EntSunpo[0].Moji.str, u"300");
    // The insert's entry, now kind 0, the line and the dimension; none of the damaged entries adds
    // one.
    EXPECT_EQ(d.EntNo.size(), 3u);

    // A dimension whose group scale is not a number measures at scale 1.
    TDocBuilder b2;
    b2.Add(b2.def.mSunpo, kJwwSunpo, MakeDim(u"1", 2, 0));
    TJwwData d2 = b2.Build({{0, 0, 2, 2, 0}});
    d2.EntLgrp[0].adScale = std::nan("");
    ASSERT_TRUE(BlockExplode(d2));
    EXPECT_EQ(d2.EntSunpo.at(0).Moji.str, u"200");
}

TEST(BlockExplode, SymbolDocumentsExplodeAlike) {
    TJwsData s;
    // Number 4 though it is the first definition in the list: inserts refer to a definition by its
    // number, not by its position.
    TEntJwwBlockDef def = MakeDef(4, u"S", false, -1);
    Put(def.mNo, def.mLine, kJwwLine, MakeLine(0, 0, 1, 0));
    s.EntBlockDef.push_back(def);
    Put(s.EntNo, s.EntBlock, kJwwBlock, MakeInsert(4, 3, 4));
    s.MakeBlockTree();
    ASSERT_TRUE(BlockExplode(s));
    ASSERT_EQ(s.EntLine.size(), 1u);
    ExpectNear({s.EntLine[0].end_x, s.EntLine[0].end_y}, {4, 4});
    EXPECT_EQ(s.n2(), 0);
}

// Called alone, an operation appends to lists of any capacity, also when e
// is an element of the list it appends to.
TEST(BlockExplode, KindOperationsCalledAloneAppendOneEntry) {
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntMoji, kJwwMoji, MakeMoji(u"長い文字列のテキスト"));
    // With the spare room given back, the append has to move the list, and the element passed in
    // below moves with it. The operation must have taken what it needs from it by then.
    d.EntMoji.shrink_to_fit();
    d.EntNo.shrink_to_fit();
    // The position (1, 2) is followed by the identity matrix, so the copy differs from its source
    // only by the move.
    ASSERT_TRUE(BlockExplodeMoji(d, 1, 2, 1, 0, 0, 1, d.EntMoji[0], true, 0, 0));
    ASSERT_EQ(d.EntMoji.size(), 2u);
    EXPECT_EQ(d.EntMoji[1].str, d.EntMoji[0].str);
    EXPECT_EQ(d.EntMoji[1].start_x, 1);
    EXPECT_EQ(d.EntNo.back().EntType, kJwwMoji);
    EXPECT_EQ(d.EntNo.back().EntNo, 1);
}

TEST(BlockExplode, ExplodedDrawingWritesAndReadsBackFlat) {
    TDocBuilder b;
    b.Add(b.def.mLine, kJwwLine, MakeLine(0, 0, 1, 0));
    b.Add(b.def.mMoji, kJwwMoji, MakeMoji(u"^@BMimg.bmp,200,100"));
    b.Add(b.def.mSolid, kJwwSolid, MakeSolid(101, {1, 1, 2, 1, 0, 0, 2 * kPi, 100}));
    // The second insert mirrors in x and turns by 30 degrees; this checks that a negative scale
    // still writes image sizes a reader accepts.
    TJwwData d = b.Build({{0, 0, 2, 2, 0}, {5, 5, -1, 1, 30}});
    ASSERT_TRUE(BlockExplode(d));
    TempFolder dir("explode-flat");
    ASSERT_TRUE(d.FileOut(dir / "flat.jww", 700));
    TJwwData back;
    ASSERT_TRUE(back.FileIn(dir / "flat.jww"));
    EXPECT_TRUE(back.EntBlockDef.empty());
    EXPECT_TRUE(back.EntBlockTree.empty());
    EXPECT_EQ(back.EntLine.size(), 2u);
    EXPECT_EQ(back.EntSolid.size(), 2u);
    ASSERT_EQ(back.EntMoji.size(), 2u);
    EXPECT_EQ(back.EntMoji[0].str, u"^@BMimg.bmp,400,200");
    // The sizes stay positive in spite of the scale -1, and only the turn is added to the text.
    EXPECT_EQ(back.EntMoji[1].str, u"^@BMimg.bmp,200,100,0,0,1,30");
}

// Transforms a damaged file may carry: copies of every kind are made without
// a fault, whatever values they get.
TEST(BlockExplode, NonFiniteAndHugeTransformsStayDefined) {
    for (const double v : {std::nan(""), 1e300, -HUGE_VAL}) {
        SCOPED_TRACE(v);
        TDocBuilder b;
        b.Add(b.def.mLine, kJwwLine, MakeLine(0, 0, 1, 0));
        b.Add(b.def.mEnko, kJwwEnko, MakeArc(0, 0, 1, 0.5, 0, 0, 1, false));
        TEntJwwTen t;
        t.att = Attr(100, 1);
        b.Add(b.def.mTen, kJwwTen, t);
        b.Add(b.def.mMoji, kJwwMoji, MakeMoji(u"^@BMa.bmp,10,20,1,2,3,4"));
        b.Add(b.def.mMoji, kJwwMoji, MakeMoji(u"文字"));
        b.Add(b.def.mSunpo, kJwwSunpo, MakeDim(u"100", 0x2 | 0x40 | 0x80 | 0x3000, 1));
        b.Add(b.def.mSolid, kJwwSolid, MakeSolid(101, {0, 0, 1, 1, 0, 0, 1, 0}));
        b.Add(b.def.mSolid, kJwwSolid, MakeSolid(106, {0, 0, 1, 0.5, 0, 0, 1, 0.5}));
        TJwwData d = b.Build({{}});
        // The values are set in the tree after it is built, so they reach the explode as they are,
        // whatever building the tree would have made of them.
        for (TEntJwwBlockTree& n : d.EntBlockTree) n.r1 = n.r4 = n.x = v;
        EXPECT_TRUE(BlockExplode(d));
        // The insert's entry and one copy of each of the eight entities: odd values do not make
        // the explode leave out a copy.
        EXPECT_EQ(d.EntNo.size(), 9u);
    }
}
