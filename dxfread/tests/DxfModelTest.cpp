/*
 * Checks the life of a TDXFmodel: the values a new one starts with, what DataInit(false) resets
 * and what it leaves, and how CreateDXFmodel and FreeDXFmodel treat the global DXFmodel pointer.
 * The first two tests work on local models; the last one works on the global and leaves it null
 * again.
 */
#include <gtest/gtest.h>

#include "dxfread/DxfModel.h"

using LoadUnit::CreateDXFmodel;
using LoadUnit::DXFmodel;
using LoadUnit::FreeDXFmodel;
using LoadUnit::TDXFmodel;

TEST(DxfModel, FreshModelHasInitialValues) {
    const TDXFmodel m;
    EXPECT_EQ(m.ACver, u"AC1009");
    EXPECT_EQ(m.crvlin, 8);
    EXPECT_EQ(m.InsertNo, -1);
    EXPECT_EQ(m.JwwVer, 0);
    EXPECT_TRUE(m.CRcode.empty());
    EXPECT_EQ(m.buffer.size(), 0);
    for (int bound : {m.HeaderInfoStart, m.HeaderInfoEnd, m.ClassInfoStart, m.ClassInfoEnd,
                      m.TableInfoStart, m.TableInfoEnd, m.BlockInfoStart, m.BlockInfoEnd,
                      m.EntityInfoStart, m.EntityInfoEnd, m.ObjectInfoStart, m.ObjectInfoEnd}) {
        EXPECT_EQ(bound, -1);
    }
    // Table handles stay 0 until their table is met.
    EXPECT_EQ(m.TableInfo.Layer_hnd, 0);
    EXPECT_TRUE(m.TableInfo.Layer.empty());
    EXPECT_EQ(m.GetLayerIdx(u"0"), -1);
}

TEST(DxfModel, DataInitEmptiesButKeepsPathsBlockNumAndBoundaries) {
    TDXFmodel m;
    // The fields are first moved off their initial values, so no check after DataInit can pass
    // merely because a field was untouched.
    m.srcfile = "a.dxf";
    m.dstfile = "a.jww";
    m.BlockNum = 3;
    m.wBrd.resize(2);
    m.wBrdx2 = 5;
    m.crvlin = 16;
    m.ACver = u"AC1015";
    m.InsertNo = 4;
    m.TableInfo.Layer.emplace_back();
    // emplace_back returns the new block, so the block already owns a line when the list is
    // emptied.
    m.BlockInfo.Block.emplace_back().mem.eLine.emplace_back();
    m.EntityInfo.eNo.push_back({0, 0});
    m.wTxLine.emplace_back();
    m.DTextStr.ul1.push_back(1);
    m.MTextStr.fmf = true;

    m.DataInit(false);
    EXPECT_EQ(m.srcfile, "a.dxf");
    EXPECT_EQ(m.dstfile, "a.jww");
    EXPECT_EQ(m.BlockNum, 3);
    EXPECT_EQ(m.wBrd.size(), 2u);
    EXPECT_EQ(m.wBrdx2, 5);
    EXPECT_EQ(m.crvlin, 8);
    EXPECT_EQ(m.ACver, u"AC1009");
    EXPECT_EQ(m.InsertNo, -1);
    EXPECT_TRUE(m.TableInfo.Layer.empty());
    EXPECT_TRUE(m.BlockInfo.Block.empty());
    EXPECT_TRUE(m.EntityInfo.eNo.empty());
    EXPECT_TRUE(m.wTxLine.empty());
    EXPECT_TRUE(m.DTextStr.ul1.empty());
    EXPECT_FALSE(m.MTextStr.fmf);
}

TEST(DxfModel, GlobalModelIsReplacedAndFreed) {
    FreeDXFmodel();  // with no model: nothing happens
    EXPECT_EQ(DXFmodel, nullptr);
    CreateDXFmodel();
    // 20 differs from the initial 8 and so marks this first model; the second CreateDXFmodel must
    // not show it.
    DXFmodel->crvlin = 20;
    CreateDXFmodel();
    ASSERT_NE(DXFmodel, nullptr);
    EXPECT_EQ(DXFmodel->crvlin, 8);  // a fresh model, not the first one reused
    FreeDXFmodel();
    EXPECT_EQ(DXFmodel, nullptr);
}
