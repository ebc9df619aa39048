// Entity counts by layer, pen colour and type, at the top level and per
// placement of a block definition, on the drawing and on the symbol.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "jwother/tests/JwDocTypes.h"
#include "jww/tests/JwwWriterTestSupport.h"
#include "platform/tests/CpuSeconds.h"

namespace {

using jwwtest::Attr;
using jwwtest::Put;

// The counters in the order of the operations' parameters.
struct Num {
    std::array<int32_t, 8> n{};
    std::array<int32_t, 7> na{};
    bool operator==(const Num&) const = default;
};
struct Full {
    std::array<int32_t, 8> n{};
    std::array<int32_t, 7> na{};
    std::array<int32_t, 8> ns{};
    std::array<int32_t, 8> nsa{};
    bool operator==(const Full&) const = default;
};

Num CountLayers(const TJwDocCore& d, int32_t lay1, int32_t lay2) {
    Num r;
    r.n.fill(-9);  // every counter must be written
    r.na.fill(-9);
    d.GetElementNum(lay1, lay2, r.n[0], r.n[1], r.n[2], r.n[3], r.n[4], r.n[5], r.n[6], r.n[7], r.na[0], r.na[1],
                    r.na[2], r.na[3], r.na[4], r.na[5], r.na[6]);
    return r;
}

template <class F>
Full CountFull(F f) {
    Full r;
    r.n.fill(-9);
    r.na.fill(-9);
    r.ns.fill(-9);
    r.nsa.fill(-9);
    f(r.n[0], r.n[1], r.n[2], r.n[3], r.n[4], r.n[5], r.n[6], r.n[7], r.na[0], r.na[1], r.na[2], r.na[3], r.na[4],
      r.na[5], r.na[6], r.ns[0], r.ns[1], r.ns[2], r.ns[3], r.ns[4], r.ns[5], r.ns[6], r.ns[7], r.nsa[0], r.nsa[1],
      r.nsa[2], r.nsa[3], r.nsa[4], r.nsa[5], r.nsa[6], r.nsa[7]);
    return r;
}

Full CountColor(const TJwDocCore& d, int32_t co) {
    return CountFull([&](auto&... c) { d.GetElementCNum(co, c...); });
}
Full CountType(const TJwDocCore& d, int32_t ty) {
    return CountFull([&](auto&... c) { d.GetElementTNum(ty, c...); });
}

TEntJwwLine Line(TEntJwwAttr a) {
    TEntJwwLine l;
    l.att = a;
    return l;
}
TEntJwwEnko Arc(TEntJwwAttr a) {
    TEntJwwEnko e;
    e.att = a;
    return e;
}
TEntJwwTen Point(TEntJwwAttr a, uint32_t kariten = 0, int32_t code = 0) {
    TEntJwwTen t;
    t.att = a;
    t.bKariten = kariten;
    t.nCode = static_cast<uint32_t>(code);
    return t;
}
TEntJwwMoji Text(TEntJwwAttr a, int32_t kind = 1) {
    TEntJwwMoji m;
    m.att = a;
    m.nMojiShu = static_cast<uint32_t>(kind);
    return m;
}
TEntJwwSolid Solid(TEntJwwAttr a) {
    TEntJwwSolid s;
    s.att = a;
    return s;
}
TEntJwwBlock Insert(TEntJwwAttr a, uint32_t number) {
    TEntJwwBlock b = jwwtest::MakeInsert(number);
    b.att = a;
    return b;
}

// A dimension whose record and parts carry the given attributes, each part
// with colour and style distinct from the record's: record 1, text 2, line 3,
// extension lines 4 and 5, end markers 6 and 7, reference points 8 and 9.
TEntJwwSunpo Dim(uint16_t sxf, TEntJwwAttr a = Attr(1, 1)) {
    TEntJwwSunpo d;
    d.att = a;
    d.Moji = Text(Attr(2, 2), 2);
    d.Sen = Line(Attr(3, 3));
    d.bSxfMode = sxf;
    d.Ho1 = Line(Attr(4, 4));
    d.Ho2 = Line(Attr(5, 5));
    d.Te1 = Point(Attr(6, 6), 0, 6);
    d.Te2 = Point(Attr(7, 7), 0, 7);
    d.Kt1 = Point(Attr(8, 8), 0, 8);
    d.Kt2 = Point(Attr(9, 9), 0, 9);
    return d;
}

// One of every kind at the top level, in layer group 3, layer 4, pen 5,
// style 2.
template <class Doc>
Doc EveryKind() {
    Doc d;
    const TEntJwwAttr a = Attr(2, 5, 4, 3);
    Put(d.EntNo, d.EntLine, kJwwLine, Line(a));
    Put(d.EntNo, d.EntLine, kJwwLine, Line(Attr(2, 5, 4, 7)));  // other group
    Put(d.EntNo, d.EntEnko, kJwwEnko, Arc(a));
    Put(d.EntNo, d.EntTen, kJwwTen, Point(a, 0));
    Put(d.EntNo, d.EntTen, kJwwTen, Point(a, 1));
    Put(d.EntNo, d.EntTen, kJwwTen, Point(a, 2));  // not temporary
    Put(d.EntNo, d.EntMoji, kJwwMoji, Text(a));
    Put(d.EntNo, d.EntSunpo, kJwwSunpo, Dim(1, a));
    Put(d.EntNo, d.EntSolid, kJwwSolid, Solid(a));
    d.EntBlockDef.push_back(jwwtest::MakeDef(1, u"empty", false, -1));
    Put(d.EntNo, d.EntBlock, kJwwBlock, Insert(a, 1));
    d.MakeBlockTree();
    return d;
}

template <class T>
class ElementCounts : public ::testing::Test {};
TYPED_TEST_SUITE(ElementCounts, jwdoctest::Docs, jwdoctest::DocNames);

TYPED_TEST(ElementCounts, LayerSelection) {
    const TypeParam d = EveryKind<TypeParam>();
    const struct {
        int32_t lay1, lay2;
        std::array<int32_t, 8> n;
    } cases[] = {
        {-1, -1, {2, 1, 2, 1, 1, 1, 1, 1}},  // everything
        {3, -1, {1, 1, 2, 1, 1, 1, 1, 1}},   // layer group 3
        {7, -1, {1, 0, 0, 0, 0, 0, 0, 0}},
        {-1, 4, {2, 1, 2, 1, 1, 1, 1, 1}},
        {3, 4, {1, 1, 2, 1, 1, 1, 1, 1}},
        {3, 5, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lay1 << "," << c.lay2);
        const Num r = CountLayers(d, c.lay1, c.lay2);
        EXPECT_EQ(r.n, c.n);
        EXPECT_EQ(r.na, (std::array<int32_t, 7>{}));
    }
}

TYPED_TEST(ElementCounts, ColourAndTypeTestTheDimensionPartsOnlyInSxfMode) {
    for (uint16_t sxf : {uint16_t(0), uint16_t(1)}) {
        SCOPED_TRACE(sxf);
        TypeParam d;
        Put(d.EntNo, d.EntSunpo, kJwwSunpo, Dim(sxf));
        d.MakeBlockTree();
        for (int32_t v = 1; v <= 9; ++v) {
            SCOPED_TRACE(v);
            // The record counts by its own attribute into n6; part k (text,
            // line, extension lines, markers, points) by its own into ns_k.
            std::array<int32_t, 8> ns{};
            if (v >= 2 && (v <= 3 || sxf != 0)) ns[static_cast<std::size_t>(v - 2)] = 1;
            for (const Full& r : {CountColor(d, v), CountType(d, v)}) {
                EXPECT_EQ(r.n[5], v == 1 ? 1 : 0);
                EXPECT_EQ(r.ns, ns);
                EXPECT_EQ(r.nsa, (std::array<int32_t, 8>{}));
            }
        }
    }
}

TYPED_TEST(ElementCounts, TypesOfPointsAndTexts) {
    TypeParam d;
    Put(d.EntNo, d.EntTen, kJwwTen, Point(Attr(1, 1), 0, -3));
    Put(d.EntNo, d.EntTen, kJwwTen, Point(Attr(1, 1), 1, 17));  // temporary
    Put(d.EntNo, d.EntTen, kJwwTen, Point(Attr(17, 1), 0, 0));   // style alone does not count
    Put(d.EntNo, d.EntMoji, kJwwMoji, Text(Attr(1, 1), 10005));
    Put(d.EntNo, d.EntMoji, kJwwMoji, Text(Attr(1, 1), 5));
    Put(d.EntNo, d.EntMoji, kJwwMoji, Text(Attr(1, 1), -105));
    Put(d.EntNo, d.EntLine, kJwwLine, Line(Attr(5, 1)));
    Put(d.EntNo, d.EntSolid, kJwwSolid, Solid(Attr(5, 1)));
    d.MakeBlockTree();
    const struct {
        int32_t ty;
        std::array<int32_t, 8> n;
    } cases[] = {
        {17, {0, 0, 1, 1, 0, 0, 0, 0}},  // code -3 reads as 17, code 17 as 17
        {-3, {0, 0, 0, 0, 0, 0, 0, 0}},
        {5, {1, 0, 0, 0, 2, 0, 1, 0}},   // kinds 10005 and 5; the line and the solid by style
        {-5, {0, 0, 0, 0, 1, 0, 0, 0}},  // kind -105 keeps its sign
        {0, {0, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ty);
        EXPECT_EQ(CountType(d, c.ty).n, c.n);
    }
}

TYPED_TEST(ElementCounts, SolidsCountByPenColourNotTheirOwnColour) {
    TypeParam d;
    TEntJwwSolid s = Solid(Attr(1, 10));
    s.Color = 3;
    Put(d.EntNo, d.EntSolid, kJwwSolid, s);
    d.MakeBlockTree();
    EXPECT_EQ(CountColor(d, 10).n[6], 1);
    EXPECT_EQ(CountColor(d, 3).n[6], 0);
}

// A holds a line, a text and an insert of B; B holds two arcs and a point.
// The main list places A twice.
template <class Doc>
Doc Nested(uint8_t insertStyle) {
    Doc d;
    TEntJwwBlockDef a = jwwtest::MakeDef(1, u"A", false, -1);
    a.att = Attr(1, 1, 0, 0);
    Put(a.mNo, a.mLine, kJwwLine, Line(Attr(1, 2, 1, 5)));
    Put(a.mNo, a.mMoji, kJwwMoji, Text(Attr(1, 2, 1, 5)));
    Put(a.mNo, a.mBlock, kJwwBlock, Insert(Attr(1, 2, 1, 5), 2));
    TEntJwwBlockDef b = jwwtest::MakeDef(2, u"B", false, -1);
    Put(b.mNo, b.mEnko, kJwwEnko, Arc(Attr(1, 3, 2, 6)));
    Put(b.mNo, b.mEnko, kJwwEnko, Arc(Attr(1, 3, 2, 6)));
    Put(b.mNo, b.mTen, kJwwTen, Point(Attr(1, 3, 2, 6), 1));
    TEntJwwBlockDef unused = jwwtest::MakeDef(3, u"unused", false, -1);
    Put(unused.mNo, unused.mLine, kJwwLine, Line(Attr(1, 2, 1, 5)));
    d.EntBlockDef = {a, b, unused};
    Put(d.EntNo, d.EntBlock, kJwwBlock, Insert(Attr(insertStyle, 1, 0, 2), 1));
    Put(d.EntNo, d.EntBlock, kJwwBlock, Insert(Attr(insertStyle, 1, 0, 2), 1));
    d.MakeBlockTree();
    return d;
}

TYPED_TEST(ElementCounts, EveryPlacementCountsItsDefinitionAgain) {
    const TypeParam d = Nested<TypeParam>(1);
    ASSERT_EQ(d.EntBlockTreeN(), 4);
    const Num all = CountLayers(d, -1, -1);
    EXPECT_EQ(all.n, (std::array<int32_t, 8>{0, 0, 0, 0, 0, 0, 0, 2}));
    // Lines and texts of A twice, arcs and temporary points of B once per
    // placement of A; nested inserts are nodes, not counted entities.
    EXPECT_EQ(all.na, (std::array<int32_t, 7>{2, 4, 0, 2, 2, 0, 0}));
    EXPECT_EQ(CountColor(d, 2).na, (std::array<int32_t, 7>{2, 0, 0, 0, 2, 0, 0}));
    EXPECT_EQ(CountColor(d, 3).na, (std::array<int32_t, 7>{0, 4, 0, 2, 0, 0, 0}));
}

TYPED_TEST(ElementCounts, PlacementsPutTheirEntitiesOnTheirOwnLayerUnlessTheyKeepTheirOwn) {
    // Group 2 is the inserts' layer group, A's entities are in 5, B's in 6;
    // the nested nodes of B take A's own attributes (group 0).
    const struct {
        uint8_t style;
        int32_t group;
        std::array<int32_t, 7> na;
    } cases[] = {
        {1, 2, {2, 0, 0, 0, 2, 0, 0}},           // A on the inserts' group
        {1, 0, {0, 4, 0, 2, 0, 0, 0}},           // B on A's own group
        {1, 5, {0, 0, 0, 0, 0, 0, 0}},
        {1 | 0x40, 2, {0, 0, 0, 0, 0, 0, 0}},    // A's own layers; B still by A's group 0
        {1 | 0x40, 5, {2, 0, 0, 0, 2, 0, 0}},
        {1 | 0x40, 0, {0, 4, 0, 2, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.style) << " in " << c.group);
        EXPECT_EQ(CountLayers(Nested<TypeParam>(c.style), c.group, -1).na, c.na);
    }
}

// The counts per definition times its placements must equal a walk of every
// entity of every placement, on a drawing of random nesting and attributes.
TYPED_TEST(ElementCounts, MultipliedCountsEqualAWalkOfEveryPlacement) {
    std::mt19937 gen(7);
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    auto attr = [&] {
        return Attr(static_cast<uint8_t>(pick(3) == 0 ? 0x40 | pick(4) : pick(4)), static_cast<uint16_t>(pick(4)),
                    static_cast<uint16_t>(pick(3)), static_cast<uint16_t>(pick(3)));
    };
    TypeParam d;
    constexpr int kDefs = 8;
    for (int i = 0; i < kDefs; ++i) {
        TEntJwwBlockDef def = jwwtest::MakeDef(static_cast<uint32_t>(i + 1), u"D", false, -1);
        def.att = attr();
        for (int k = pick(6); k > 0; --k) Put(def.mNo, def.mLine, kJwwLine, Line(attr()));
        for (int k = pick(4); k > 0; --k) Put(def.mNo, def.mEnko, kJwwEnko, Arc(attr()));
        for (int k = pick(4); k > 0; --k) Put(def.mNo, def.mTen, kJwwTen, Point(attr(), static_cast<uint32_t>(pick(3))));
        for (int k = pick(3); k > 0; --k) Put(def.mNo, def.mMoji, kJwwMoji, Text(attr()));
        for (int k = pick(3); k > 0; --k) {
            TEntJwwSunpo s = Dim(static_cast<uint16_t>(pick(2)), attr());
            s.Sen.att = attr();
            s.Te1.att = attr();
            Put(def.mNo, def.mSunpo, kJwwSunpo, s);
        }
        for (int k = pick(3); k > 0; --k) Put(def.mNo, def.mSolid, kJwwSolid, Solid(attr()));
        // Nested inserts only of later definitions: no cycles.
        for (int k = i + 1 < kDefs ? pick(3) : 0; k > 0; --k)
            Put(def.mNo, def.mBlock, kJwwBlock, Insert(attr(), static_cast<uint32_t>(i + 2 + pick(kDefs - i - 1))));
        d.EntBlockDef.push_back(def);
    }
    for (int k = 0; k < 12; ++k)
        Put(d.EntNo, d.EntBlock, kJwwBlock, Insert(attr(), static_cast<uint32_t>(1 + pick(kDefs + 1))));
    d.MakeBlockTree();
    ASSERT_GT(d.EntBlockTreeN(), 20);

    // The walk, node by node.
    auto walk = [&](auto test, auto nodeTest) {
        Full r;
        for (const TEntJwwBlockTree& node : d.EntBlockTree) {
            if (node.defno < 0) continue;
            const TEntJwwBlockDef& def = d.EntBlockDef[static_cast<std::size_t>(node.defno)];
            for (const auto& e : def.mLine) r.na[0] += nodeTest(node, e.att) && test(e.att);
            for (const auto& e : def.mEnko) r.na[1] += nodeTest(node, e.att) && test(e.att);
            for (const auto& e : def.mTen) r.na[e.bKariten == 1 ? 3 : 2] += nodeTest(node, e.att) && test(e.att);
            for (const auto& e : def.mMoji) r.na[4] += nodeTest(node, e.att) && test(e.att);
            for (const auto& e : def.mSunpo) {
                r.na[5] += nodeTest(node, e.att) && test(e.att);
                const TEntJwwAttr* parts[] = {&e.Moji.att, &e.Sen.att, &e.Ho1.att, &e.Ho2.att,
                                              &e.Te1.att,  &e.Te2.att, &e.Kt1.att, &e.Kt2.att};
                for (std::size_t p = 0; p < 8; ++p)
                    if ((p < 2 || e.bSxfMode != 0) && test(*parts[p])) ++r.nsa[p];
            }
            for (const auto& e : def.mSolid) r.na[6] += nodeTest(node, e.att) && test(e.att);
        }
        return r;
    };
    auto own = [](const TEntJwwBlockTree&, const TEntJwwAttr&) { return true; };
    for (int co = 0; co < 4; ++co) {
        const Full expected = walk([&](const TEntJwwAttr& a) { return a.nPenColor == co; }, own);
        const Full got = CountColor(d, co);
        EXPECT_EQ(got.na, expected.na) << co;
        EXPECT_EQ(got.nsa, expected.nsa) << co;
    }
    for (int g = -1; g < 3; ++g)
        for (int l = -1; l < 3; ++l) {
            auto layer = [&](const TEntJwwAttr& a) {
                return (g == -1 || a.nGLayer == g) && (l == -1 || a.nLayer == l);
            };
            const Full expected = walk([](const TEntJwwAttr&) { return true; },
                                       [&](const TEntJwwBlockTree& node, const TEntJwwAttr& a) {
                                           return layer((node.att.nPenStyle & 0x40) ? a : node.att);
                                       });
            EXPECT_EQ(CountLayers(d, g, l).na, expected.na) << g << "," << l;
        }
}

TYPED_TEST(ElementCounts, CountsPastTheCounterRangeStopAtItsTop) {
    // 50,000 placements of a definition of 50,000 lines: 2.5e9 lines.
    TypeParam d;
    TEntJwwBlockDef def = jwwtest::MakeDef(1, u"big", false, -1);
    for (int i = 0; i < 50000; ++i) Put(def.mNo, def.mLine, kJwwLine, Line(Attr(1, 1)));
    d.EntBlockDef.push_back(def);
    for (int i = 0; i < 50000; ++i) Put(d.EntNo, d.EntBlock, kJwwBlock, Insert(Attr(1, 1), 1));
    d.MakeBlockTree();
    EXPECT_EQ(CountLayers(d, -1, -1).na[0], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CountColor(d, 1).n[7], 50000);
}

// A definition of many entities placed by many sibling inserts of one wide
// definition: building the tree and every count cost nodes + entities.  At
// nodes x entities (10^10 steps here) this would run for minutes.
TYPED_TEST(ElementCounts, AWideDefinitionCostsNodesPlusEntities) {
    constexpr double kLimit = kSanitizedBuild ? 30.0 : 5.0;
    constexpr int kLeafLines = 50000;
    constexpr int kSiblings = 200000;
    TypeParam d;
    TEntJwwBlockDef leaf = jwwtest::MakeDef(1, u"leaf", false, -1);
    for (int i = 0; i < kLeafLines; ++i) Put(leaf.mNo, leaf.mLine, kJwwLine, Line(Attr(1, 2)));
    Put(leaf.mNo, leaf.mMoji, kJwwMoji, Text(Attr(1, 2), 3));
    TEntJwwBlockDef wide = jwwtest::MakeDef(2, u"wide", false, -1);
    for (int i = 0; i < kSiblings; ++i) Put(wide.mNo, wide.mBlock, kJwwBlock, Insert(Attr(1, 2), 1));
    d.EntBlockDef.push_back(std::move(leaf));
    d.EntBlockDef.push_back(std::move(wide));
    Put(d.EntNo, d.EntBlock, kJwwBlock, Insert(Attr(1, 2), 2));

    const double t0 = ThreadCpuSeconds();
    d.MakeBlockTree();
    ASSERT_EQ(d.EntBlockTreeN(), 1 + kSiblings);
    const Num layers = CountLayers(d, -1, -1);
    const Full colors = CountColor(d, 2);
    const Full types = CountType(d, 3);
    const double seconds = ThreadCpuSeconds() - t0;
    EXPECT_LT(seconds, kLimit);

    // 10^10 lines stop at the counter's top; the texts count exactly.
    EXPECT_EQ(layers.na[0], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(layers.na[4], kSiblings);
    EXPECT_EQ(colors.na[0], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(colors.n[7], 1);
    EXPECT_EQ(types.na[4], kSiblings);
    EXPECT_EQ(types.na[0], 0);
}

TYPED_TEST(ElementCounts, AnEmptyDrawingCountsNothing) {
    const TypeParam d;
    EXPECT_EQ(CountLayers(d, -1, -1), Num{});
    EXPECT_EQ(CountColor(d, 1), Full{});
    EXPECT_EQ(CountType(d, 1), Full{});
}

}  // namespace
