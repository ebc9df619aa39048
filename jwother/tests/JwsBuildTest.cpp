// A symbol built by every operation: written at the conversion's versions it
// reads back equal and rewrites the same bytes; built by the same calls as a
// drawing it holds the same lists, counts and fonts; and whatever a read
// file left in it, the queries and edits end without reading out of range.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/RunState.h"
#include "jwother/JwsHeaderCodec.h"
#include "jwother/tests/JwDocEveryForm.h"
#include "jwother/tests/JwDocTypes.h"
#include "jwother/tests/JwsTestSupport.h"
#include "jww/JwwWriterAttr.h"
#include "jww/tests/JwwDocDump.h"

namespace {

using jwdoctest::NewDoc;
using jwstest::WriteJws;
using jwwtest::Written;

// Every building operation in one pass: three definitions, two of them
// named DOOR, nested three deep; every AddBlk form in the middle one; every
// AddEnt form at the top level; Japanese names and texts; the outer
// definition placed turned, scaled and on its own layers.
template <class Doc>
Doc BuildEverything() {
    Doc d = NewDoc<Doc>();
    EXPECT_TRUE(d.AddEntPre());
    EXPECT_TRUE(d.AddBlkDef(0, 1, 2, 3, 2, 0, 0, 7, u"DOOR"));
    EXPECT_TRUE(d.AddBlkDef(0, 1, 2, 3, 2, 0, 0, 1, u"DOOR"));
    EXPECT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 2, u"扉の枠"));
    EXPECT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, -1, -1, 1, 1));
    EXPECT_TRUE(d.AddBlkMoji(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 3, 3, 0, 0, u"ＭＳ 明朝", u"片開き戸"));
    jwdoctest::AddEveryBlockForm(d, 1);
    EXPECT_TRUE(d.AddBlkBlock(2, 0, 0, 0, 1, 1, 0, 0, 1, 5, 0, 1, 1, 45));
    d.AddBlkDefPost(1);
    jwdoctest::AddEveryForm(d);
    EXPECT_TRUE(d.AddEntBlock(0, 2, 3, 1, 1, 0, 0x010, 2, 40, 20, 2, 1.5, 30));
    EXPECT_TRUE(d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 3, 0, 30, 3, 3, 0, 0, u"@ＭＳ ゴシック",
                             u"日本語の文字列　ｶﾅ"));
    EXPECT_TRUE(d.AddEntPost());
    return d;
}

// What the file keeps of the points: the pen style as the writer clamps it
// (a dimension's unused parts have 0, written as 1), and marker fields only
// for style 100; a plain point reads the neutral scale 1, a dimension's part
// none.
TJwsData AsWritten(TJwsData d, int32_t ver) {
    auto point = [ver](TEntJwwTen& t, double plainScale) {
        t.att = JwwAttrClamp(ver, kJwwTen, t.att);
        if (t.att.nPenStyle == 100) return;
        t.nCode = 0;
        t.radKaitenKaku = 0;
        t.dBairitsu = plainScale;
    };
    auto lists = [&](std::vector<TEntJwwTen>& points, std::vector<TEntJwwSunpo>& dims) {
        for (TEntJwwTen& t : points) point(t, 1.0);
        for (TEntJwwSunpo& p : dims)
            for (TEntJwwTen* t : {&p.Te1, &p.Te2, &p.Kt1, &p.Kt2}) point(*t, 0.0);
    };
    lists(d.EntTen, d.EntSunpo);
    for (TEntJwwBlockDef& b : d.EntBlockDef) lists(b.mTen, b.mSunpo);
    return d;
}

std::array<double, 4> HeaderExtents(const TJwsData& d) {
    return {d.Enthd.Mx1, d.Enthd.My1, d.Enthd.Mx2, d.Enthd.My2};
}

std::array<double, 4> Measured(TJwDocCore& d, void (*measure)(TJwDocCore&)) {
    measure(d);
    return {ZahyoMinX, ZahyoMinY, ZahyoMaxX, ZahyoMaxY};
}

void MeasureSymbol(TJwDocCore& d) { static_cast<TJwsData&>(d).GetMinMaxZahyo(); }
void MeasureDrawing(TJwDocCore& d) { static_cast<TJwwData&>(d).GetMinMaxZahyo(); }

// The three counts with a few selections each, every counter in one list.
std::vector<int32_t> AllCounts(const TJwDocCore& d) {
    std::vector<int32_t> out;
    for (const auto& [lay1, lay2] : {std::pair{-1, -1}, {0, -1}, {2, 3}, {-1, 0}}) {
        std::array<int32_t, 15> n{};
        d.GetElementNum(lay1, lay2, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9],
                        n[10], n[11], n[12], n[13], n[14]);
        out.insert(out.end(), n.begin(), n.end());
    }
    for (int32_t v : {0, 1, 2, 3, 13}) {
        for (bool byType : {false, true}) {
            std::array<int32_t, 31> n{};
            if (byType) {
                d.GetElementTNum(v, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9],
                                 n[10], n[11], n[12], n[13], n[14], n[15], n[16], n[17], n[18],
                                 n[19], n[20], n[21], n[22], n[23], n[24], n[25], n[26], n[27],
                                 n[28], n[29], n[30]);
            } else {
                d.GetElementCNum(v, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9],
                                 n[10], n[11], n[12], n[13], n[14], n[15], n[16], n[17], n[18],
                                 n[19], n[20], n[21], n[22], n[23], n[24], n[25], n[26], n[27],
                                 n[28], n[29], n[30]);
            }
            out.insert(out.end(), n.begin(), n.end());
        }
    }
    return out;
}

class JwsBuild : public ::testing::Test {
protected:
    void SetUp() override { ResetRunState(); }
    void TearDown() override { ResetRunState(); }
};

// Written at 600, at 700 and at 700 in UTF-16, the built symbol reads back
// equal, its header carries what measuring it gives, writing it again gives
// the same bytes, and its lists are bytes the drawing's walker accepts.
TEST_F(JwsBuild, EverythingBuiltRoundTrips) {
    for (const jwstest::WriteRow& row : jwstest::kConversionWrites) {
        SCOPED_TRACE(jwstest::RowName(row));
        TJwsData d = BuildEverything<TJwsData>();
        ASSERT_EQ(d.EntBlockNum, 3);
        const Written first = WriteJws(d, row.ver, row.opt);
        ASSERT_TRUE(first.ok);
        bool ok = false;
        TJwsData r = jwstest::ReadJws(first.bytes, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(jwwtest::DumpEntities(r), jwwtest::DumpEntities(AsWritten(d, row.ver)));
        EXPECT_EQ(HeaderExtents(r), HeaderExtents(d));
        EXPECT_EQ(HeaderExtents(r), Measured(r, MeasureSymbol));
        EXPECT_EQ(r.EntMoji.back().str, u"日本語の文字列　ｶﾅ");
        EXPECT_EQ(r.EntBlockDef[1].strName, u"DOOR~1@@SfigorgFlag@@1");

        const Written second = WriteJws(r, row.ver, row.opt);
        ASSERT_TRUE(second.ok);
        EXPECT_TRUE(second.bytes == first.bytes) << "rewritten file differs";

        TJwwData w = BuildEverything<TJwwData>();
        w.Enthd.jwVer = d.Enthd.jwVer;
        const Written drw = jwwtest::WriteJww(w, row.ver, row.opt);
        ASSERT_TRUE(drw.ok);
        const jwwtest::JwwWalk walk = jwwtest::WalkJww(drw.bytes);
        ASSERT_TRUE(walk.ok) << walk.error;
        const std::string lists = first.bytes.substr(kJwsHeaderBytes);
        EXPECT_TRUE(drw.bytes.substr(walk.offsets.at("entityList"), lists.size()) == lists);
    }
}

// The same calls give a symbol and a drawing the same lists, definitions,
// counts and fonts; their extents differ by the seed alone.
TEST_F(JwsBuild, SameCallsSameResult) {
    TJwsData s = BuildEverything<TJwsData>();
    TJwwData w = BuildEverything<TJwwData>();
    EXPECT_EQ(jwwtest::DumpEntities(s), jwwtest::DumpEntities(w));
    EXPECT_EQ(s.EntBlockTreeN(), w.EntBlockTreeN());
    EXPECT_EQ(AllCounts(s), AllCounts(w));
    s.GetFontNames();
    w.GetFontNames();
    EXPECT_EQ(s.FontNames, w.FontNames);
    EXPECT_EQ(s.FontNameN(), 3);
    EXPECT_EQ(s.GetFontNamesIndex(u"@@ＭＳ ゴシック"), s.GetFontNamesIndex(u"ＭＳ ゴシック"));

    // The drawing seeds at its first line's start, the origin, which is
    // also the symbol's base point.
    const std::array<double, 4> drawing = Measured(w, MeasureDrawing);
    EXPECT_EQ(Measured(s, MeasureSymbol), drawing);
    EXPECT_EQ(HeaderExtents(s), drawing);
    // A base point outside what the entities cover widens the symbol alone.
    s.Enthd.BasePoint_x = -100;
    s.Enthd.BasePoint_y = 500;
    const std::array<double, 4> moved = Measured(s, MeasureSymbol);
    EXPECT_EQ(moved, (std::array<double, 4>{-100, drawing[1], drawing[2], 500}));
}

// A read symbol has no text kinds: a text of kind 1-10 added to it keeps
// the sizes, spacing and colour it was given.
TEST_F(JwsBuild, TextKindsOnAReadSymbolKeepTheGivenValues) {
    TJwsData d = BuildEverything<TJwsData>();
    bool ok = false;
    TJwsData r = jwstest::ReadJws(WriteJws(d, 600, 0).bytes, ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(r.EntMoj.empty());
    ASSERT_TRUE(r.AddEntPre());
    for (int32_t kind : {1, 3, 10, 10003}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(r.AddEntMoji(0, 0, 0, 6, 1, 0, 0, kind, 0, 0, 1, 0, 7, 8, 0.5, 0, u"", u"x"));
        const TEntJwwMoji& m = r.EntMoji.back();
        EXPECT_EQ(m.dSizeX, 7.0);
        EXPECT_EQ(m.dSizeY, 8.0);
        EXPECT_EQ(m.dKankaku, 0.5);
        EXPECT_EQ(m.att.nPenColor, 6);
        EXPECT_EQ(m.nMojiShu, static_cast<uint32_t>(kind));
    }
    EXPECT_TRUE(r.AddEntPost());
}

// What a hostile file may leave in a read symbol: draw-order entries of
// kinds 0 and 8 and of indexes past their lists, inserts of numbers no
// definition has, definitions that contain themselves, layer groups up to
// 65535 on entities and nodes, no layer-group table, tree nodes whose
// definition index is past the list.  Every query and edit ends, inside
// the lists, and a pass over it still works.
TEST_F(JwsBuild, HostileContentKeepsEveryOperationInRange) {
    TJwsData d = BuildEverything<TJwsData>();
    bool ok = false;
    TJwsData r = jwstest::ReadJws(WriteJws(d, 700, 0).bytes, ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(r.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0));
    ASSERT_TRUE(r.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 2, 1, 1, 1, 1, 0));
    r.EntNo.push_back({0, 5});
    r.EntNo.push_back({8, 0});
    r.EntNo.push_back({1, 1 << 30});
    r.EntNo.push_back({7, -3});
    TEntJwwBlock dangling = r.EntBlock[0];
    dangling.nNumber = 999;
    r.EntBlock.push_back(dangling);
    r.EntLine[0].att.nGLayer = 65535;
    r.EntMoji[0].att.nLayer = 40000;
    r.MakeBlockTree();
    ASSERT_GT(r.EntBlockTreeN(), 0);
    for (TEntJwwBlockTree& n : r.EntBlockTree) n.att.nGLayer = 65535;
    r.EntBlockTree.push_back(r.EntBlockTree[0]);
    r.EntBlockTree.back().defno = 1 << 30;

    for (bool table : {true, false}) {
        if (!table) r.EntLgrp.clear();
        r.GetMinMaxZahyo();
        EXPECT_TRUE(std::isfinite(ZahyoMinX) && std::isfinite(ZahyoMaxY));
        EXPECT_GT(AllCounts(r).size(), 0u);
        r.GetFontNames();
        EXPECT_EQ(r.FontNameN(), 3);
        r.MoveEntALL(1, 2);
        r.ScaleEntALL(0, 0, 3);
    }
    ASSERT_TRUE(r.AddEntPre());
    ASSERT_TRUE(r.AddEntLine(0, 40, -1, 1, 1, 0, 0, 0, 0, 1, 1));
    EXPECT_TRUE(r.AddEntPost());
    EXPECT_TRUE(std::isfinite(r.Enthd.Mx1) && std::isfinite(r.Enthd.My2));
}

}  // namespace
