// Blocks of model space: the listing order against a pass-by-pass
// transcription, the attribute sets and their definitions, INSERT arrays,
// dimension blocks, leader arrows and the dimension-block modes, read back
// from the written drawings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "common/RunState.h"
#include "common/Strings.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfModel.h"
#include "jww/JwwExtents.h"
#include "platform/tests/CpuSeconds.h"
#include "platform/tests/PeakMemory.h"
#include "sub/BlockListing.h"
#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/LeftOutNote.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

using namespace convtest;
using namespace subtest;
using jwwtest::JwwWalk;

// The listing as the passes do it, one pass after another; a pass that
// lists nothing while candidates wait lists the first of them in a pass of
// its own, its waiting references left out.
std::vector<int> ListByPasses(const std::vector<TListingCandidate>& c)
{
    std::vector<int> order;
    std::vector<std::u16string> listed;  // exact names
    std::set<std::u16string> listedUpper;
    auto list = [&](std::size_t i) {
        order.push_back(static_cast<int>(i));
        listed.push_back(c[i].nam);
        listedUpper.insert(UpperStr(c[i].nam));
    };
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (!c[i].holdsInsertOrDim) list(i);
    }
    auto isListed = [&](std::size_t i) { return std::find(listed.begin(), listed.end(), c[i].nam) != listed.end(); };
    std::size_t forced = c.size();
    while (order.size() < c.size()) {
        bool any = false;
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (isListed(i)) continue;
            bool ok = true;
            for (const std::u16string& r : c[i].refs) {
                if (i == forced) break;
                if (listedUpper.count(r) == 0) {
                    ok = false;
                    break;
                }
            }
            if (!ok) continue;
            list(i);
            any = true;
        }
        forced = c.size();
        if (any) continue;
        for (std::size_t i = 0; i < c.size() && forced == c.size(); ++i) {
            if (!isListed(i)) forced = i;
        }
        if (forced == c.size()) break;
    }
    return order;
}

TEST(BlockListing, OneSweepGivesThePassOrderOnRandomGraphs)
{
    std::mt19937 rng(20261212);
    const std::vector<std::u16string> names{u"A", u"a", u"B", u"C", u"c", u"D", u"E", u"F", u"G", u"H"};
    for (int round = 0; round < 3000; ++round) {
        std::vector<TListingCandidate> c(1 + rng() % 9);
        for (TListingCandidate& b : c) {
            b.nam = names[rng() % names.size()];
            const int refs = static_cast<int>(rng() % 4);
            for (int r = 0; r < refs; ++r) {
                // Mostly inserts; some leaders (no hold in the first pass);
                // some names no block bears.
                const bool leader = rng() % 4 == 0;
                if (!leader) b.holdsInsertOrDim = true;
                b.refs.push_back(rng() % 8 == 0 ? u"MISSING" : UpperStr(names[rng() % names.size()]));
            }
        }
        ASSERT_EQ(ListBlockOrder(c), ListByPasses(c)) << "round " << round;
    }
}

TEST(BlockListing, LongChainInReverseOrderTakesLinearTime)
{
    // Block i inserts block i + 1: one pass per block when done pass by
    // pass, 10^10 candidate visits here.
    const int n = 100000;
    std::vector<TListingCandidate> c(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::string own = std::to_string(i);
        c[static_cast<std::size_t>(i)].nam = u"B" + std::u16string(own.begin(), own.end());
        if (i + 1 < n) {
            c[static_cast<std::size_t>(i)].holdsInsertOrDim = true;
            const std::string next = std::to_string(i + 1);
            c[static_cast<std::size_t>(i)].refs.push_back(u"B" + std::u16string(next.begin(), next.end()));
        }
    }
    const double t0 = ThreadCpuSeconds();
    const std::vector<int> order = ListBlockOrder(c);
    const double s = ThreadCpuSeconds() - t0;
    ASSERT_EQ(order.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(order.front(), n - 1);
    EXPECT_EQ(order.back(), 0);
    EXPECT_LT(s, 30.0);  // a fraction of a second without the sanitizers
}

// A drawing of blocks, written pair by pair.
class BlockDxf : public Dxf {
public:
    BlockDxf& Section(const std::u16string& n)
    {
        Dxf::Section(n);
        return *this;
    }
    BlockDxf& End()
    {
        Dxf::End();
        return *this;
    }
    BlockDxf& Eof()
    {
        Dxf::Eof();
        return *this;
    }
    BlockDxf& Table(const std::u16string& n)
    {
        Dxf::Table(n);
        return *this;
    }
    BlockDxf& EndTable()
    {
        Dxf::EndTable();
        return *this;
    }
    BlockDxf& Layer(const std::u16string& n, int col)
    {
        Dxf::Layer(n, col);
        return *this;
    }
    BlockDxf& Text(const std::u16string& layer, double x, double y, double h, const std::u16string& s)
    {
        Dxf::Text(layer, x, y, h, s);
        return *this;
    }
    BlockDxf& Block(const std::u16string& name, double bx = 0, double by = 0)
    {
        P(0, u"BLOCK").P(8, u"0").P(2, name).I(70, 0).Xy(10, bx, by).P(3, name);
        return *this;
    }
    BlockDxf& EndBlk()
    {
        P(0, u"ENDBLK").P(8, u"0");
        return *this;
    }
    BlockDxf& Insert(const std::u16string& layer, const std::u16string& name, double x, double y, int col = 256)
    {
        Entity(u"INSERT", layer, col).P(2, name).Xy(10, x, y);
        return *this;
    }
    BlockDxf& Array(const std::u16string& layer, const std::u16string& name, double x, double y, double angle,
                    long cols, long rows, double dx, double dy)
    {
        Entity(u"INSERT", layer).P(2, name).Xy(10, x, y).R(50, angle).I(70, cols).I(71, rows).R(44, dx).R(45, dy);
        return *this;
    }
    BlockDxf& Dimension(const std::u16string& layer, const std::u16string& name, double x, double y)
    {
        Entity(u"DIMENSION", layer).P(2, name).Xy(10, x, y).Xy(11, x, y).Xy(12, x, y).I(70, 0);
        return *this;
    }
    BlockDxf& Leader(const std::u16string& layer, int arrow, double x1, double y1, double x2, double y2,
                     const std::u16string& style = u"NOSTYLE")
    {
        Entity(u"LEADER", layer).P(3, style).I(71, arrow).I(72, 0).I(76, 2).Xy(10, x1, y1).Xy(10, x2, y2);
        return *this;
    }
    BlockDxf& Raw(const std::u16string& kind, const std::u16string& layer)
    {
        Entity(kind, layer);
        return *this;
    }
    BlockDxf& L(const std::u16string& layer, double x1, double y1, double x2, double y2, int col = 256)
    {
        Line(layer, x1, y1, x2, y2, col);
        return *this;
    }
};

// The part of a definition's name before the document's origin tail.
std::u16string DefName(const jwwtest::JwwWalkBlockDef& d)
{
    return d.name.substr(0, d.name.find(u"@@"));
}

std::vector<TEntJwwBlock> MainInserts(const JwwWalk& w) { return Records<TEntJwwBlock>(w); }

class ModelBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prog);
        fs::create_directories(out);
        ExeFolder = prog / "";
        settings = DefaultSettingsLines();
        settings[48] = u"1";  // version 700: names come back as written
    }
    void TearDown() override
    {
        form.JwFine();
        LoadUnit::FreeDXFmodel();
        ResetRunState();
    }

    // Converts the drawing with the settings; the walk of the written file.
    JwwWalk Convert(const BlockDxf& d, const std::string& name = "b")
    {
        WriteUtf8Lines(prog / "Brevanton.dat", settings);
        form.ReadSettingsFile(prog / "Brevanton.dat");
        form.ESCfile = prog / "escfile.dat";
        form.ProcFile = prog / "procfile.dat";
        form.JwInit();
        const fs::path src = dir / "in" / (name + ".dxf");
        WriteBytes(src, d.Utf8());
        dst = out / (name + ".jww");
        form.Proc(src, dst);
        if (!fs::exists(dst)) return JwwWalk{};
        return jwwtest::WalkJwwFile(dst);
    }

    static BlockDxf Start()
    {
        BlockDxf d;
        d.Header(u"AC1009");
        d.Section(u"TABLES").Table(u"LAYER").Layer(u"0", 7).Layer(u"A", 1).Layer(u"B", 3).EndTable().End();
        return d;
    }

    TempFolder dir{"model-blocks"};
    fs::path prog = dir / "prog";
    fs::path out = dir / "out";
    fs::path dst;
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    std::vector<std::u16string> settings;
    TForm1 form;
};

TEST_F(ModelBlocks, OneDefinitionPerAttributeSet)
{
    BlockDxf d = Start();
    d.Section(u"BLOCKS").Block(u"DOOR").L(u"0", 0, 0, 10, 0, 0).EndBlk().End();
    d.Section(u"ENTITIES");
    d.Insert(u"A", u"DOOR", 0, 0, 1).Insert(u"A", u"door", 100, 0, 5).Insert(u"A", u"DOOR", 200, 0, 1);
    d.L(u"A", 0, 0, 1, 1, 1).L(u"A", 0, 0, 1, 1, 5);
    d.End().Eof();
    const JwwWalk w = Convert(d);
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_EQ(w.blockDefs.size(), 2u);
    EXPECT_EQ(DefName(w.blockDefs[0]), u"DOOR");
    EXPECT_EQ(DefName(w.blockDefs[1]), u"DOOR-1");
    const auto ins = MainInserts(w);
    ASSERT_EQ(ins.size(), 3u);
    EXPECT_EQ(ins[0].nNumber, w.blockDefs[0].number);
    EXPECT_EQ(ins[1].nNumber, w.blockDefs[1].number);
    EXPECT_EQ(ins[2].nNumber, w.blockDefs[0].number);
    // The BYBLOCK line takes each set's colour, as a line of that colour
    // in model space does.
    const auto lines = Records<TEntJwwLine>(w);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(w.blockDefs[0].objects.at(0).as<TEntJwwLine>().att.nPenColor, lines[0].att.nPenColor);
    EXPECT_EQ(w.blockDefs[1].objects.at(0).as<TEntJwwLine>().att.nPenColor, lines[1].att.nPenColor);
}

TEST_F(ModelBlocks, ByblockLayerAgainstLayerZero)
{
    BlockDxf d = Start();
    d.Section(u"BLOCKS").Block(u"K").L(u"BYBLOCK", 0, 0, 10, 0).L(u"0", 0, 0, 0, 10).EndBlk().End();
    d.Section(u"ENTITIES").L(u"0", 0, 0, 1, 1).Insert(u"A", u"K", 0, 0).End().Eof();
    const JwwWalk w = Convert(d);
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_EQ(w.blockDefs.size(), 1u);
    auto layerName = [&](const TEntJwwAttr& a) { return w.doc.EntLay[a.nGLayer * 16u + a.nLayer].aStrLayName; };
    const auto& objs = w.blockDefs[0].objects;
    ASSERT_EQ(objs.size(), 2u);
    EXPECT_EQ(layerName(objs[0].as<TEntJwwLine>().att), u"A");
    EXPECT_EQ(layerName(objs[1].as<TEntJwwLine>().att), u"0");
}

TEST_F(ModelBlocks, InsertedBlocksComeFirstAndNestedSetsMatchTheirLookUp)
{
    // B is inserted on layer "0" and holds C on layer BYBLOCK; C is also
    // inserted by itself on layer A first, so its first set is A's.
    BlockDxf d = Start();
    d.Section(u"BLOCKS");
    d.Block(u"B").Insert(u"BYBLOCK", u"C", 5, 5).EndBlk();
    d.Block(u"C").L(u"BYBLOCK", 0, 0, 10, 0).EndBlk();
    d.End();
    d.Section(u"ENTITIES").Insert(u"A", u"C", 0, 0).Insert(u"0", u"B", 50, 0).End().Eof();
    const JwwWalk w = Convert(d);
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_EQ(w.blockDefs.size(), 3u);
    EXPECT_EQ(DefName(w.blockDefs[0]), u"C");
    EXPECT_EQ(DefName(w.blockDefs[1]), u"C-1");
    EXPECT_EQ(DefName(w.blockDefs[2]), u"B");
    // B's insertion of C uses the set with layer "0", not C's first set.
    const auto& inner = w.blockDefs[2].objects.at(0).as<TEntJwwBlock>();
    EXPECT_EQ(inner.nNumber, w.blockDefs[1].number);
    auto layerName = [&](const TEntJwwAttr& a) { return w.doc.EntLay[a.nGLayer * 16u + a.nLayer].aStrLayName; };
    EXPECT_EQ(layerName(w.blockDefs[1].objects.at(0).as<TEntJwwLine>().att), u"0");
    for (const auto& l : w.doc.EntLay) EXPECT_NE(l.aStrLayName, u"BYLAYER");
}

TEST_F(ModelBlocks, NestedSetsFollowTheTreeWhereTheRulesAgree)
{
    // No layer "0", colour 0 or weight -2 at the references: the pairs give
    // the sets and the order that the block tree's nodes give.
    BlockDxf d = Start();
    d.Section(u"BLOCKS");
    d.Block(u"P").Insert(u"BYBLOCK", u"Q", 0, 0).Insert(u"B", u"R", 0, 0).EndBlk();
    d.Block(u"Q").Insert(u"BYBLOCK", u"R", 0, 0).EndBlk();
    d.Block(u"R").L(u"BYBLOCK", 0, 0, 1, 0).EndBlk();
    d.End();
    d.Section(u"ENTITIES").Insert(u"A", u"P", 0, 0).Insert(u"B", u"P", 10, 0).Insert(u"A", u"Q", 20, 0);
    d.End().Eof();
    const fs::path src = dir / "in" / "tree.dxf";
    WriteBytes(src, d.Utf8());
    LoadUnit::CreateDXFmodel();
    ASSERT_TRUE(LoadUnit::DXFmodel->LoadDXF(src, out / "tree.jww"));
    form.Proc1a_BlockList();

    // The sets as the tree gives them: model-space sets first, then per node
    // in tree order with BYBLOCK layers taken from the node.
    const auto& m = *LoadUnit::DXFmodel;
    std::map<std::u16string, std::vector<std::u16string>> expect;
    auto add = [&](const std::u16string& blk, const std::u16string& lay) {
        auto& v = expect[UpperStr(blk)];
        if (std::find(v.begin(), v.end(), lay) == v.end()) v.push_back(lay);
    };
    for (const auto& t : m.EntityInfo.eNo) {
        if (t.et == 99) add(m.EntityInfo.eInst[static_cast<std::size_t>(t.en)].nam, m.EntityInfo.eInst[static_cast<std::size_t>(t.en)].at.laynam);
    }
    for (const auto& node : m.BlockTree) {
        if (node.idx >= 0 || node.defno <= 0) continue;
        const auto& mem = m.BlockInfo.Block[static_cast<std::size_t>(node.defno)].mem;
        for (const auto& t : mem.eNo) {
            if (t.et != 99) continue;
            const auto& x = mem.eInst[static_cast<std::size_t>(t.en)];
            add(x.nam, x.at.laynam == u"BYBLOCK" ? std::u16string(node.laynam) : x.at.laynam.str());
        }
    }
    ASSERT_EQ(form.bln(), 3);
    for (const auto& b : form.bl) {
        std::vector<std::u16string> got;
        for (const auto& a : b.at) got.push_back(a.lay);
        EXPECT_EQ(got, expect[b.nam]) << std::string(b.nam.begin(), b.nam.end());
    }
    EXPECT_EQ(form.bl[0].nam, u"R");
    EXPECT_EQ(form.bl[1].nam, u"Q");
    EXPECT_EQ(form.bl[2].nam, u"P");
}

TEST_F(ModelBlocks, ArrayOfThreeColumnsAndTwoRowsTurnedBy90)
{
    BlockDxf d = Start();
    d.Section(u"BLOCKS").Block(u"T").L(u"0", 0, 0, 1, 0).EndBlk().End();
    d.Section(u"ENTITIES").Array(u"0", u"T", 100, 200, 90, 3, 2, 10, 5).End().Eof();
    const JwwWalk w = Convert(d);
    ASSERT_TRUE(w.ok) << w.error;
    const auto ins = MainInserts(w);
    ASSERT_EQ(ins.size(), 6u);
    const double s = w.doc.EntLgrp[0].adScale;
    const double expect[6][2] = {{0, 0}, {0, 10}, {0, 20}, {-5, 0}, {-5, 10}, {-5, 20}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR((ins[i].DPKijunTen_x - ins[0].DPKijunTen_x) * s, expect[i][0], 1e-9) << i;
        EXPECT_NEAR((ins[i].DPKijunTen_y - ins[0].DPKijunTen_y) * s, expect[i][1], 1e-9) << i;
        EXPECT_NEAR(ins[i].radKaitenKaku, std::numbers::pi / 2, 1e-12);
    }
}

// A block whose INSERT or DIMENSION names a block the file does not hold,
// or that takes part in a cycle of insertions, is made all the same: only
// that reference is left out (a cycle is cut at its first block in list
// order). The INSERTs naming no block are said, in model space and in the
// blocks alike; the empty block gives nothing.
TEST_F(ModelBlocks, ReferencesToMissingBlocksAndCyclesAreLeftOutTheirBlocksKept)
{
    BlockDxf d = Start();
    d.Section(u"BLOCKS");
    d.Block(u"SOLIDONLY").Raw(u"3DSOLID", u"0").EndBlk();
    d.Block(u"X").Insert(u"0", u"Y", 0, 0).L(u"0", 0, 0, 1, 1).EndBlk();
    d.Block(u"Y").Insert(u"0", u"X", 0, 0).L(u"0", 0, 0, 1, 1).EndBlk();
    d.Block(u"SELF").Insert(u"0", u"SELF", 0, 0).L(u"0", 0, 0, 1, 1).EndBlk();
    d.Block(u"HOLE").Insert(u"0", u"NOWHERE", 0, 0).L(u"0", 0, 0, 1, 1).EndBlk();
    d.Block(u"DIMS").Dimension(u"0", u"NODIMBLOCK", 0, 0).L(u"0", 0, 0, 1, 1);
    d.Circle(u"0", 0, 0, 5);
    d.Arc(u"0", 0, 0, 3, 0, 90);
    d.EndBlk();
    d.Block(u"OK").L(u"0", 0, 0, 1, 1).EndBlk();
    d.End();
    d.Section(u"ENTITIES");
    for (const char16_t* n : {u"SOLIDONLY", u"X", u"Y", u"SELF", u"HOLE", u"NOWHERE", u"DIMS", u"OK"})
        d.Insert(u"0", n, 0, 0);
    d.Dimension(u"0", u"", 0, 0).Dimension(u"0", u"MISSINGDIM", 0, 0);
    d.L(u"0", 0, 0, 100, 100);
    d.End().Eof();
    const JwwWalk w = Convert(d);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(MainInserts(w).size(), 6u);  // all but SOLIDONLY and NOWHERE
    EXPECT_EQ(KindCounts(w)[1], 1);
    std::map<std::u16string, std::vector<int>> kinds;  // per definition, its objects' kinds
    for (const auto& b : w.blockDefs) {
        for (const auto& o : b.objects) kinds[DefName(b)].push_back(o.kind);
    }
    EXPECT_EQ(kinds.count(u"SOLIDONLY"), 0u);
    const auto inserts = [&](const char16_t* n) { return std::count(kinds[n].begin(), kinds[n].end(), 7); };
    for (const char16_t* n : {u"X", u"Y", u"SELF", u"HOLE", u"DIMS", u"OK"}) {
        ASSERT_EQ(kinds.count(n), 1u) << StrToUtf8Bytes(n);
        EXPECT_EQ(inserts(n), std::u16string(n) == u"Y" ? 1 : 0) << StrToUtf8Bytes(n);
    }
    EXPECT_EQ(kinds[u"DIMS"].size(), 3u);  // the line, the circle and the arc
    EXPECT_EQ(form.LeftOut.missingBlockInserts, 2);
    // The dimensions name no block and give no points to build one from:
    // said on their own line, as the inserts are, and the references cut
    // for the cycles (X's of Y, SELF's of itself) on theirs.
    EXPECT_EQ(LeftOutNoteText(form.LeftOut),
              "BrevantonSub: entities not converted: 3DSOLID 1 (Brevanton's \"DXF下位変換を行う\" may turn them into "
              "simpler entities)\n"
              "BrevantonSub: dimensions left out, no block and no points to build one: 3\n"
              "BrevantonSub: block inserts left out, no block of their name: 2\n"
              "BrevantonSub: block references left out, a cycle of blocks: 2\n");
}

TEST_F(ModelBlocks, LeaderArrows)
{
    BlockDxf d = Start();
    d.Section(u"BLOCKS");
    d.Block(u"__ARROW").L(u"0", 0, 0, -1, 0.3).EndBlk();
    d.Block(u"TAG").Leader(u"0", 1, 0, 0, 10, 10).L(u"0", 0, 0, 5, 0).EndBlk();
    d.End();
    d.Section(u"ENTITIES");
    d.Leader(u"0", 1, 0, 0, 10, 0);   // an arrow at (0, 0) pointing from (10, 0): angle 180
    d.Leader(u"0", 0, 0, 0, 10, 0);   // no arrowhead
    d.Insert(u"0", u"TAG", 50, 50);
    d.L(u"0", 0, 0, 100, 100);
    d.End().Eof();
    const JwwWalk w = Convert(d);
    ASSERT_TRUE(w.ok) << w.error;
    const auto ins = MainInserts(w);
    ASSERT_EQ(ins.size(), 2u);
    EXPECT_NEAR(ins[0].radKaitenKaku, std::numbers::pi, 1e-12);
    // The block holding a leader is made, its arrow inside.
    const jwwtest::JwwWalkBlockDef* tag = nullptr;
    for (const auto& b : w.blockDefs) {
        if (DefName(b) == u"TAG") tag = &b;
    }
    ASSERT_NE(tag, nullptr);
    int inner = 0;
    for (const auto& o : tag->objects) inner += o.kind == 7;
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(KindCounts(w)[1], 3);  // the two leaders' paths and the line after them
}

TEST_F(ModelBlocks, LeaderWithoutItsArrowBlockKeepsItsBlock)
{
    // The style's arrow block is missing from the drawing.
    BlockDxf d;
    d.Header(u"AC1009");
    d.Section(u"TABLES").Table(u"DIMSTYLE");
    d.P(0, u"DIMSTYLE").P(2, u"NOARROW").I(70, 0).P(5, u"MISSINGARROW").R(41, 2.5);
    d.EndTable().End();
    d.Section(u"BLOCKS").Block(u"TAG").Leader(u"0", 1, 0, 0, 10, 10, u"NOARROW").L(u"0", 0, 0, 5, 0).EndBlk().End();
    d.Section(u"ENTITIES").Leader(u"0", 1, 0, 0, 10, 0, u"NOARROW").Insert(u"0", u"TAG", 50, 50).End().Eof();
    const JwwWalk w = Convert(d);
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_EQ(w.blockDefs.size(), 1u);
    EXPECT_EQ(DefName(w.blockDefs[0]), u"TAG");
    EXPECT_EQ(MainInserts(w).size(), 1u);
}

BlockDxf TwoDimensions()
{
    BlockDxf d;
    d.Header(u"AC1009");
    d.Section(u"BLOCKS");
    for (const char16_t* n : {u"*D1", u"*D2"}) {
        d.Block(n).L(u"0", 0, 0, 100, 0).Text(u"0", 40, 5, 10, u"100");
        d.EndBlk();
    }
    d.End();
    d.Section(u"ENTITIES").Dimension(u"A", u"*D1", 0, 0).Dimension(u"A", u"*D2", 0, 50).L(u"0", 0, 0, 500, 500);
    d.End().Eof();
    return d;
}

TEST_F(ModelBlocks, DimensionBlocksByMode)
{
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        settings[43] = std::u16string(1, static_cast<char16_t>(u'0' + mode));
        const JwwWalk w = Convert(TwoDimensions(), "dim" + std::to_string(mode));
        ASSERT_TRUE(w.ok) << w.error;
        const auto ins = MainInserts(w);
        const auto lines = Records<TEntJwwLine>(w);
        const auto texts = Records<TEntJwwMoji>(w);
        if (mode == 0) {
            ASSERT_EQ(ins.size(), 2u);
            for (const auto& b : ins) EXPECT_EQ(b.att.lGroup, 0u);
            ASSERT_EQ(w.blockDefs.size(), 2u);
            for (const auto& b : w.blockDefs) {
                EXPECT_EQ(b.objects.at(0).as<TEntJwwLine>().att.sFlg & 0x2000, 0x2000);
                EXPECT_EQ(b.objects.at(1).as<TEntJwwMoji>().att.sFlg & 0x4010, 0x4010);
            }
            EXPECT_EQ(lines.size(), 1u);
        } else {
            EXPECT_EQ(ins.size(), 0u);
            ASSERT_EQ(lines.size(), 3u);
            ASSERT_EQ(texts.size(), 2u);
            const std::uint32_t g1 = mode == 1 ? static_cast<std::uint32_t>(-1) : 0;
            const std::uint32_t g2 = mode == 1 ? static_cast<std::uint32_t>(-2) : 0;
            EXPECT_EQ(lines[1].att.lGroup, g1);
            EXPECT_EQ(texts[0].att.lGroup, g1);
            EXPECT_EQ(lines[2].att.lGroup, g2);
            EXPECT_EQ(texts[1].att.lGroup, g2);
            // Placed by the insertion, in the fitted drawing's units.
            const double s = w.doc.EntLgrp[0].adScale;
            EXPECT_NEAR((lines[2].start_y - lines[1].start_y) * s, 50, 1e-6);
            EXPECT_NEAR((lines[1].end_x - lines[1].start_x) * s, 100, 1e-6);
        }
    }
}

TEST_F(ModelBlocks, CancelDuringBlockMakingWritesNothing)
{
    BlockDxf d = Start();
    d.Section(u"BLOCKS").Block(u"K").L(u"0", 0, 0, 1, 0).EndBlk().Block(u"M").L(u"0", 0, 0, 1, 0).EndBlk().End();
    d.Section(u"ENTITIES").Insert(u"0", u"K", 0, 0).Insert(u"0", u"M", 0, 0).End().Eof();
    std::vector<std::u16string> steps;
    form.ProgressObserver = [&](const std::u16string& text) {
        steps.push_back(text);
        if (text.starts_with(u"[MODEL SPACE] BLOCK MAKING (")) WriteBytes(form.ESCfile, "");
    };
    const JwwWalk w = Convert(d);
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(fs::exists(dst));
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                            [](const std::u16string& s) { return s.starts_with(u"[MODEL SPACE] BLOCK MAKING ("); }),
              1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), u"[MODEL SPACE] BLOCK CHECKING"), 0);
}

// ---- Hostile drawings: each ends in bounded time, the rest converted ----

// Each hostile drawing converts within 10 s of processor time (the wall
// clock grows with whatever else shares the machine) and 1 GB of memory,
// sanitizers included.
constexpr double kTenSeconds = 10.0;
// The nesting test fills the block tree to its cap of a million nodes, which
// costs most of ten seconds under the sanitizers on a busy machine; an
// exponential walk would not end at all.
constexpr double kTreeAtItsCapSeconds = 30.0;
constexpr std::uint64_t kOneGigabyte = std::uint64_t{1} << 30;

TEST_F(ModelBlocks, HugeArraysStayWithinTheCellBudget)
{
    BlockDxf d = Start();
    d.Section(u"BLOCKS").Block(u"T").L(u"0", 0, 0, 1, 0).EndBlk().End();
    d.Section(u"ENTITIES");
    d.Array(u"0", u"T", 0, 0, 0, 100000, 100000, 1e308, 1e308);
    d.Array(u"0", u"T", 0, 0, 0, 100000, 100000, std::nan(""), 1);
    d.Array(u"0", u"T", 0, 0, 0, 2, 1, 1, 1);
    d.L(u"0", 0, 0, 10, 10);
    d.End().Eof();
    ResetPeakMemory();
    const double t0 = ThreadCpuSeconds();
    const JwwWalk w = Convert(d);
    EXPECT_LT(ThreadCpuSeconds() - t0, kTenSeconds);
    EXPECT_LT(PeakMemoryBytes(), kOneGigabyte);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_TRUE(AllFinite(w));
    const auto ins = MainInserts(w);
    // Every INSERT has its first cell. Steps of 1e308 stay finite for the
    // second column and row only: cells (1, 0), (0, 1) and (1, 1) join the
    // first, and the rest of the budget goes on cells that are left out; the
    // array whose column step is no number is left out whole as it is read;
    // the last comes after the budget is spent, its first cell only.
    EXPECT_EQ(ins.size(), 5u);
    EXPECT_EQ(KindCounts(w)[1], 1);
}

TEST_F(ModelBlocks, CellBudgetCountsRowByRowInConversionOrder)
{
    BlockDxf d = Start();
    d.Section(u"BLOCKS").Block(u"T").L(u"0", 0, 0, 1, 0).EndBlk().End();
    d.Section(u"ENTITIES").Array(u"0", u"T", 0, 0, 0, 3, 3, 10, 10).Array(u"0", u"T", 0, 100, 0, 2, 1, 10, 10);
    d.End().Eof();
    form.InsertCellBudget = 4;
    const JwwWalk w = Convert(d);
    ASSERT_TRUE(w.ok) << w.error;
    const auto ins = MainInserts(w);
    // 1 + 4 cells of the first array (row 0, then the first two of row 1),
    // then the second array's first cell only.
    ASSERT_EQ(ins.size(), 6u);
    const double s = w.doc.EntLgrp[0].adScale;
    EXPECT_NEAR((ins[4].DPKijunTen_y - ins[0].DPKijunTen_y) * s, 10, 1e-9);
    EXPECT_NEAR((ins[4].DPKijunTen_x - ins[0].DPKijunTen_x) * s, 10, 1e-9);
    EXPECT_NEAR((ins[5].DPKijunTen_y - ins[0].DPKijunTen_y) * s, 100, 1e-9);
}

// The cells past the budget are counted in the note and end the run with
// 14, whichever array spent the budget: an array inside a block leaves the
// model's own array its first cell only, and that is said too. At the
// budget exactly, nothing is missing and nothing is said.
TEST_F(ModelBlocks, CellsPastTheBudgetAreSaidWhicheverArraySpentIt)
{
    struct Case {
        const char* name;
        int blockCols, blockRows;  // B's array of T, B inserted once; 0: no B
        int cols, rows;            // model space's own array of T
        std::size_t mainInserts;
        std::size_t blockInserts;  // in B's definition
        long long leftOut;
    };
    const Case cases[] = {
        {"at the budget", 0, 0, 11, 1, 11, 0, 0},
        {"one past it", 0, 0, 12, 1, 11, 0, 1},
        {"a model array past it", 0, 0, 5, 4, 11, 0, 9},
        {"a block's array spends it", 5, 4, 3, 3, 2, 11, 9 + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockDxf d = Start();
        d.Section(u"BLOCKS").Block(u"T").L(u"0", 0, 0, 1, 0).EndBlk();
        if (c.blockCols > 0) d.Block(u"B").Array(u"0", u"T", 0, 0, 0, c.blockCols, c.blockRows, 2, 2).EndBlk();
        d.End().Section(u"ENTITIES");
        if (c.blockCols > 0) d.Insert(u"0", u"B", -100, 0);
        d.Array(u"0", u"T", 0, 0, 0, c.cols, c.rows, 2, 2).End().Eof();
        WriteUtf8Lines(prog / "Brevanton.dat", settings);
        form.ReadSettingsFile(prog / "Brevanton.dat");
        form.ESCfile = prog / "escfile.dat";
        form.ProcFile = prog / "procfile.dat";
        form.JwInit();
        form.InsertCellBudget = 10;
        const fs::path src = dir / "in" / "cells.dxf";
        WriteBytes(src, d.Utf8());
        dst = out / "cells.jww";
        fs::remove(dst);
        const int code = form.FormShow({src, dst});
        EXPECT_EQ(code, c.leftOut > 0 ? kExitSheetsLeftOut : kExitConverted);
        const std::string said = LeftOutNoteText(form.LeftOut);
        if (c.leftOut > 0) {
            EXPECT_EQ(said, "BrevantonSub: INSERT array cells left out past the drawing's budget of 10 cells: " +
                                std::to_string(c.leftOut) + "\n");
        } else {
            EXPECT_EQ(said, "");
        }
        const JwwWalk w = jwwtest::WalkJwwFile(dst);
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_EQ(MainInserts(w).size(), c.mainInserts);
        std::size_t inB = 0;
        for (const auto& b : w.blockDefs) {
            if (DefName(b) != u"B") continue;
            for (const auto& o : b.objects) inB += o.kind == 7;
        }
        EXPECT_EQ(inB, c.blockInserts);
    }
}

TEST_F(ModelBlocks, ExponentialNestingStaysBounded)
{
    // 20 levels, each inserting the next ten times: 10^20 placements.
    BlockDxf d = Start();
    d.Section(u"BLOCKS");
    for (int lv = 0; lv < 20; ++lv) {
        const std::string a = std::to_string(lv);
        const std::string b = std::to_string(lv + 1);
        d.Block(u"N" + std::u16string(a.begin(), a.end()));
        d.L(u"BYBLOCK", 0, 0, 1, 1);
        if (lv + 1 < 20) {
            for (int k = 0; k < 10; ++k) d.Insert(u"BYBLOCK", u"N" + std::u16string(b.begin(), b.end()), k * 2.0, 0);
        }
        d.EndBlk();
    }
    d.End();
    d.Section(u"ENTITIES").Insert(u"A", u"N0", 0, 0).Insert(u"B", u"N0", 100, 0).L(u"0", 0, 0, 5, 5).End().Eof();
    ResetPeakMemory();
    const double t0 = ThreadCpuSeconds();
    const JwwWalk w = Convert(d);
    EXPECT_LT(ThreadCpuSeconds() - t0, kTreeAtItsCapSeconds);
    EXPECT_LT(PeakMemoryBytes(), kOneGigabyte);
    ASSERT_TRUE(w.ok) << w.error;
    // Two sets per level (layers A and B): 40 nested definitions.
    EXPECT_EQ(w.blockDefs.size(), 40u);
    EXPECT_EQ(MainInserts(w).size(), 2u);
    for (const auto& b : w.blockDefs) {
        int inserts = 0;
        for (const auto& o : b.objects) inserts += o.kind == 7;
        EXPECT_TRUE(inserts == 10 || inserts == 0);
    }
}

TEST(ModelBlocksExtents, PastTheWorkBudgetNodesCountByTheirBox)
{
    TJwwData doc;
    doc.DataDefaultSet();
    doc.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"K");
    doc.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, -3, -1, 7, 2);
    doc.AddBlkArc(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 1, 0, 360, 0);
    for (int i = 0; i < 50; ++i) doc.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, i * 100.0, -i * 10.0, 2, 3, 0);
    doc.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, -500, 0, 1, 1, 30);
    doc.MakeBlockTree();
    TJwExtents exact;
    AddDocExtents(doc, exact);
    for (std::size_t budget : {std::size_t{0}, std::size_t{7}}) {
        TJwExtents boxed;
        AddDocExtents(doc, boxed, {}, budget);
        // Never narrower; equal where the nodes are not turned.
        EXPECT_LE(boxed.x1, exact.x1 + 1e-9);
        EXPECT_LE(boxed.y1, exact.y1 + 1e-9);
        EXPECT_GE(boxed.x2, exact.x2 - 1e-9);
        EXPECT_GE(boxed.y2, exact.y2 - 1e-9);
        EXPECT_NEAR(boxed.x2, exact.x2, 1e-9);
        EXPECT_NEAR(boxed.y2, exact.y2, 1e-9);
    }
}


// ---- The corpus ----

namespace corpus {

const fs::path kShared = fs::path(BREVANTON_SOURCE_DIR) / ".." / "shared";

bool HavePython() { return std::system("python3 -c pass > /dev/null 2>&1") == 0; }

class CorpusBlocks : public ModelBlocks {
protected:
    JwwWalk ConvertFile(const fs::path& src)
    {
        WriteUtf8Lines(prog / "Brevanton.dat", settings);
        form.ReadSettingsFile(prog / "Brevanton.dat");
        form.ESCfile = prog / "escfile.dat";
        form.ProcFile = prog / "procfile.dat";
        form.JwInit();
        const fs::path o = out / src.stem();
        fs::create_directories(o);
        dst = o / (src.stem().string() + ".jww");
        // The run never replaces a file: the last conversion's goes first.
        fs::remove(dst);
        form.Proc(src, dst);
        form.JwFine();
        if (!fs::exists(dst)) return JwwWalk{};
        return jwwtest::WalkJwwFile(dst);
    }
};

int CountLGroup(const std::vector<jwwtest::JwwWalkObject>& objs, std::uint32_t g)
{
    int n = 0;
    for (const auto& o : objs) {
        std::visit([&](const auto& e) { n += e.att.lGroup == g; }, o.record);
    }
    return n;
}

const jwwtest::JwwWalkBlockDef* FindDef(const JwwWalk& w, const std::u16string& name)
{
    for (const auto& b : w.blockDefs) {
        if (DefName(b) == name) return &b;
    }
    return nullptr;
}

// Counts worked out from the DXF text of three corpus drawings.
TEST_F(CorpusBlocks, HandCountedDrawings)
{
    if (!fs::exists(kShared / "corpus")) GTEST_SKIP() << "no corpus: ../shared is not beside the work tree";
    {
        // Model space inserts BLK2 twice and BLK3 twice, all on layer 0;
        // BLK3 inserts BLK2 twice, BLK2 inserts BLK1, BLK1 holds the
        // dimension drawn by *D7 (3 LINE, 2 SOLID, 1 MTEXT, 3 POINT). One
        // set each: four definitions, *D7 first. Each of BLK1-3 also holds a
        // closed square LWPOLYLINE (four lines) and a TEXT.
        const fs::path src = kShared / "corpus" / "ezdxf__dimension_in_nested_blocks.dxf";
        JwwWalk w = ConvertFile(src);
        ASSERT_TRUE(w.ok) << w.error;
        ASSERT_EQ(w.blockDefs.size(), 4u);
        EXPECT_EQ(DefName(w.blockDefs[0]), u"*D7");
        EXPECT_EQ(DefName(w.blockDefs[1]), u"BLK1");
        EXPECT_EQ(DefName(w.blockDefs[2]), u"BLK2");
        EXPECT_EQ(DefName(w.blockDefs[3]), u"BLK3");
        EXPECT_EQ(MainInserts(w).size(), 4u);
        EXPECT_EQ(w.blockDefs[0].objects.size(), 9u);
        ASSERT_EQ(w.blockDefs[1].objects.size(), 6u);  // the square, the text, the dimension's insertion
        ASSERT_EQ(w.blockDefs[1].objects[5].kind, 7);
        EXPECT_EQ(w.blockDefs[1].objects[5].as<TEntJwwBlock>().att.lGroup, 0u);
        EXPECT_EQ(w.blockDefs[1].objects[5].as<TEntJwwBlock>().nNumber, w.blockDefs[0].number);
        EXPECT_EQ(w.blockDefs[2].objects.size(), 6u);
        EXPECT_EQ(w.blockDefs[3].objects.size(), 7u);

        settings[43] = u"1";
        w = ConvertFile(src);
        ASSERT_TRUE(w.ok) << w.error;
        const auto* blk1 = FindDef(w, u"BLK1");
        ASSERT_NE(blk1, nullptr);
        // Exploded into BLK1 as dimension group 1; its insertion is gone.
        EXPECT_EQ(blk1->objects.size(), 5u + 9u);
        EXPECT_EQ(CountLGroup(blk1->objects, static_cast<std::uint32_t>(-1)), 9);
        EXPECT_EQ(MainInserts(w).size(), 4u);
        settings[43] = u"0";
    }
    {
        // No ENTITIES: nothing references a block, nothing is defined.
        const JwwWalk w = ConvertFile(kShared / "corpus" / "dxfparser__blocks.dxf");
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_EQ(w.blockDefs.size(), 0u);
        EXPECT_EQ(MainInserts(w).size(), 0u);
    }
    {
        // Eight DIMENSIONs without a block name are built from their points
        // (their texts, and their arrowheads as uses of the default arrow);
        // the LEADER of style Standard (arrowhead on, DIMASZ 2.5) inserts the
        // default arrow at (-100, 60), pointing away from (-110, 80); the ARC stays.
        settings[43] = u"1";
        const JwwWalk w = ConvertFile(kShared / "corpus" / "deb__dim-all.dxf");
        ASSERT_TRUE(w.ok) << w.error;
        ASSERT_EQ(w.blockDefs.size(), 1u);
        EXPECT_EQ(DefName(w.blockDefs[0]), u"__ARROW");
        const auto ins = MainInserts(w);
        EXPECT_EQ(ins.size(), 12u);  // the leader's arrow and eleven of the dimensions
        const double s = w.doc.EntLgrp[0].adScale;
        const double leaderTurn = std::atan2(-20.0, 10.0) + 2 * std::numbers::pi;
        const auto leader = std::find_if(ins.begin(), ins.end(), [&](const TEntJwwBlock& b) {
            return std::abs(b.radKaitenKaku - leaderTurn) < 1e-9;
        });
        ASSERT_NE(leader, ins.end());
        EXPECT_NEAR(leader->dBairitsuX * s, 2.5, 1e-9);
        std::multiset<std::u16string> texts;
        for (const auto& t : Records<TEntJwwMoji>(w)) texts.insert(t.str);
        EXPECT_EQ(texts, (std::multiset<std::u16string>{u"diameter", u"arc", u"aligned", u"linearY", u"linearX",
                                                        u"radius", u"ordinateX", u"ordinateY"}));
        EXPECT_EQ(KindCounts(w)[2], 2);  // the ARC and the angular dimension's arc
        settings[43] = u"0";
    }
}

// Every corpus drawing converts and the checker accepts it; the drawing's
// insertions are the model-space references whose block has a definition
// with contents, and every reference left out is explained.
TEST_F(CorpusBlocks, SweepCountsEveryReference)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kShared / "corpus", ec)) {
        if (e.path().extension() == ".dxf") files.push_back(e.path());
    }
    if (files.empty()) GTEST_SKIP() << "no corpus: ../shared is not beside the work tree";
    std::sort(files.begin(), files.end());
    const fs::path checker = kShared / "tools" / "jwwcheck.py";
    const bool check = fs::exists(checker) && HavePython();
    for (const fs::path& src : files) {
        SCOPED_TRACE(src.filename().string());
        const JwwWalk w = ConvertFile(src);
        LoadUnit::CreateDXFmodel();
        LoadUnit::DXFmodel->crvlin = form.crvlin;
        LoadUnit::DXFmodel->JwwVer = 1;  // names as the version-700 drawing holds them
        if (!LoadUnit::DXFmodel->LoadDXF(src, dst)) {
            EXPECT_FALSE(fs::exists(dst));
            LoadUnit::FreeDXFmodel();
            continue;
        }
        ASSERT_TRUE(w.ok) << w.error;
        if (check) {
            const std::string cmd = "python3 '" + checker.string() + "' --strict '" + dst.string() + "' > /dev/null 2>&1";
            EXPECT_EQ(std::system(cmd.c_str()), 0) << "jwwcheck.py --strict refuses it";
        }
        auto& m = *LoadUnit::DXFmodel;
        std::set<std::u16string> blockNames;
        for (const auto& b : m.BlockInfo.Block) blockNames.insert(UpperStr(m.UnicodeToStr1(b.nam)));
        // A block none of whose entities this conversion makes anything of
        // (an ATTDEF shows only when constant and visible: counted as none).
        std::set<std::u16string> barren;
        for (const auto& b : m.BlockInfo.Block) {
            bool any = false;
            for (const auto& t : b.mem.eNo) {
                any = any || (t.et >= 0 && t.et <= 12) || (t.et >= 20 && t.et <= 22) || t.et == 40 || t.et == 42 ||
                      t.et == 50 || t.et == 51 || t.et == 53 || (t.et >= 60 && t.et <= 62) || t.et == 99;
            }
            if (!any) barren.insert(UpperStr(m.UnicodeToStr1(b.nam)));
        }
        std::map<std::u16string, bool> hasContents;  // upper block name -> a written definition with contents
        for (const auto& b : w.blockDefs) {
            std::u16string n = UpperStr(DefName(b));
            const auto dash = n.rfind(u'-');
            if (dash != std::u16string::npos && dash + 1 < n.size() &&
                std::all_of(n.begin() + static_cast<long>(dash) + 1, n.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }) &&
                blockNames.count(n) == 0)
                n.resize(dash);
            hasContents[n] = hasContents[n] || !b.objects.empty();
        }
        std::size_t expected = 0;
        std::map<std::string, int> leftOut;
        long long budget = kInsertCellBudget;
        auto account = [&](const std::u16string& upper, long long cells) {
            if (upper.empty() || blockNames.count(upper) == 0) {
                leftOut["missing block"] += static_cast<int>(cells);
            } else if (hasContents.count(upper) == 0) {
                leftOut[barren.count(upper) ? "empty definition" : "no definition (cycle or unlisted)"] +=
                    static_cast<int>(cells);
            } else if (!hasContents[upper]) {
                leftOut["empty definition"] += static_cast<int>(cells);
            } else {
                const long long extra = std::min(cells - 1, budget);
                budget -= extra;
                expected += static_cast<std::size_t>(1 + extra);
                if (extra < cells - 1) leftOut["cell budget"] += static_cast<int>(cells - 1 - extra);
            }
        };
        const auto& ents = m.EntityInfo;
        for (const auto& t : ents.eNo) {
            if (t.en < 0) continue;
            const auto k = static_cast<std::size_t>(t.en);
            if (t.et == 99 && k < ents.eInst.size()) {
                const long long cells = LoadUnit::InsertCellCount(ents.eInst[k]);
                if (cells > 0) account(UpperStr(m.UnicodeToStr1(ents.eInst[k].nam)), cells);
            } else if (t.et == 60 && k < ents.eDim.size()) {
                account(UpperStr(m.UnicodeToStr1(ents.eDim[k].nam)), 1);
            } else if (t.et == 62 && k < ents.eLead.size()) {
                const auto& l = ents.eLead[k];
                T2DPoint p0, p1;
                std::u16string arrow;
                double size = 1;
                m.GetDimArrow(l.st, static_cast<int>(l.param.size()), l.param, arrow, size);
                if (!l.rf || l.f1 == 0 || !(size > 1e-12) || !m.LeaderArrowPoint(l, p0, p1)) {
                    leftOut["leader without arrow"] += 1;
                    continue;
                }
                account(UpperStr(m.UnicodeToStr1(arrow)), 1);
            }
        }
        EXPECT_EQ(MainInserts(w).size(), expected);
        std::string why;
        for (const auto& [k, v] : leftOut) why += " " + k + ": " + std::to_string(v) + ";";
        if (!leftOut.empty()) std::cout << "[ NOTE ] " << src.filename().string() << " left out:" << why << "\n";
        LoadUnit::FreeDXFmodel();
    }
}

// Drawings with many kinds of references keep their inserts and dimensions.
TEST_F(CorpusBlocks, RichDrawingsKeepTheirInsertsAndDimensions)
{
    if (!fs::exists(kShared / "corpus")) GTEST_SKIP() << "no corpus: ../shared is not beside the work tree";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kShared / "corpus")) {
        const std::string n = e.path().filename().string();
        if (n.starts_with("libredwg__example_") || n == "dxfparser__api-cw750-details.dxf" || n == "netdxf__sample.dxf")
            files.push_back(e.path());
    }
    ASSERT_FALSE(files.empty());
    for (const fs::path& src : files) {
        SCOPED_TRACE(src.filename().string());
        const JwwWalk w = ConvertFile(src);
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_FALSE(MainInserts(w).empty());
        EXPECT_FALSE(w.blockDefs.empty());
        // Dimension blocks are kept as blocks (the default): their contents
        // carry the dimension flags.
        bool flagged = false;
        for (const auto& b : w.blockDefs) {
            for (const auto& o : b.objects) {
                if (o.kind == 1 && (o.as<TEntJwwLine>().att.sFlg & 0x2000) != 0) flagged = true;
            }
        }
        EXPECT_TRUE(flagged);
    }
}

}  // namespace corpus

}  // namespace
