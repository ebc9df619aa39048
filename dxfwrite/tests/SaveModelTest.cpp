/*
 * These tests pin the state of a new or reset save model and check that its plain setters store
 * what they are given. CreateSaveDXFmodel replaces the global SaveDXFmodel and also fills the
 * global colour table, while a TDXFmodel can equally be used as a local object. DataInit resets
 * the drawing data but keeps settings such as the application name.
 */
#include <gtest/gtest.h>

#include "dxfread/DxfColorTable.h"
#include "dxfwrite/SaveModel.h"

using namespace SaveUnit;

TEST(SaveModel, NewModelDefaults) {
    CreateSaveDXFmodel();
    ASSERT_TRUE(SaveDXFmodel);
    const TDXFmodel& m = *SaveDXFmodel;
    EXPECT_EQ(m.Ver, 0);
    EXPECT_EQ(m.Spa, 0);
    EXPECT_EQ(m.Ltn, 2);
    EXPECT_EQ(m.DXFHnd, 1);
    EXPECT_EQ(m.hn_blk, 0);
    EXPECT_EQ(m.MinWx, 0);
    EXPECT_EQ(m.MinWy, 0);
    EXPECT_EQ(m.MaxWx, 10);
    EXPECT_EQ(m.MaxWy, 10);
    EXPECT_EQ(m.papx, 297);
    EXPECT_EQ(m.papy, 210);
    EXPECT_EQ(m.pscale, 1);
    EXPECT_EQ(m.tenrad, 0.5);
    EXPECT_EQ(m.tenidx, -1);
    EXPECT_EQ(m.tentyp, 0);
    EXPECT_EQ(m.laynametyp, 0);
    EXPECT_EQ(m.mojistyle, 0);
    for (const TDXF_LGroup& g : m.deLgp) {
        EXPECT_EQ(g.n, 0);
        EXPECT_EQ(g.sc, 0);
        EXPECT_EQ(g.dx, 0);
        EXPECT_EQ(g.dy, 0);
    }
    // Counts are not negative, so a sum of 0 shows that each of these lists is empty.
    EXPECT_EQ(m.ltpn() + m.layn() + m.mstn() + m.deNoN() + m.deBlockDefN() + m.deFListN() + m.zw_wn() + m.dpw2n(), 0);
    FreeSaveDXFmodel();
    EXPECT_FALSE(SaveDXFmodel);
    FreeSaveDXFmodel();  // nothing to free: no effect
}

TEST(SaveModel, CreateTwiceGivesAFreshModel) {
    CreateSaveDXFmodel();
    SaveDXFmodel->SetDXFVer(2, 1);
    const double dash[] = {1, -1};
    SaveDXFmodel->AddLtype(u"X", u"", 2, dash);
    // Kept only to compare addresses; it must not be dereferenced after the next create. The
    // comparison needs the new object to exist before the old one is released, or the allocator
    // could return the same address.
    const TDXFmodel* first = SaveDXFmodel.get();
    CreateSaveDXFmodel();
    EXPECT_NE(SaveDXFmodel.get(), first);
    EXPECT_EQ(SaveDXFmodel->Ver, 0);
    EXPECT_EQ(SaveDXFmodel->ltpn(), 0);
    FreeSaveDXFmodel();
}

// DataInit used to leave the layer-group table empty, so that SetLgp and the
// export's writes into it went out of bounds.
TEST(SaveModel, DataInitKeepsSixteenZeroedLayerGroups) {
    TDXFmodel m;
    // Fills the groups with non-zero values first, so that the zeros checked below must come from
    // DataInit.
    for (TDXF_LGroup& g : m.deLgp) g = {3, 0.5, 7, 8};
    m.SetAppName(u"app");
    m.SetMojiStyle(2);
    m.SetDXFVer(1, 1);
    m.DataInit();
    for (const TDXF_LGroup& g : m.deLgp) {
        EXPECT_EQ(g.n, 0);
        EXPECT_EQ(g.sc, 0);
    }
    EXPECT_EQ(m.AppNam, u"app");  // kept
    EXPECT_EQ(m.mojistyle, 2);    // kept
    EXPECT_EQ(m.Spa, 0);
    // DataInit has put Spa back to 0, so the mode has to be set again before SetLgp.
    m.SetDXFVer(1, 1);
    for (TDXF_LGroup& g : m.deLgp) g.sc = 0.5;
    m.SetLgp(0, 0);
    EXPECT_EQ(m.deVportN(), 2);
    EXPECT_EQ(m.deLgp[5].n, 1);
}

TEST(SaveModel, SetMojiExpInfoStoresAndEmptiesTheExpansionOutput) {
    TDXFmodel m;
    // Gives both output lists some entries, so that the empty lists checked at the end are the
    // work of SetMojiExpInfo.
    m.mexp.eLine.resize(3);
    m.mexp.eMoji.resize(2);
    std::array<double, 16> sc{};
    // Entry i holds i + 1, which makes a shifted copy visible: the last entry, 15, must be 16.
    for (int i = 0; i < 16; ++i) sc[static_cast<std::size_t>(i)] = i + 1;
    m.SetMojiExpInfo(true, true, u"a.jww", u"m1", u"m2", 100.5, 200.25, 77, 0.5, sc, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(m.mexp.flag1);
    EXPECT_TRUE(m.mexp.flag2);
    EXPECT_EQ(m.mexp.filename, u"a.jww");
    EXPECT_EQ(m.mexp.memo1, u"m1");
    EXPECT_EQ(m.mexp.memo2, u"m2");
    EXPECT_EQ(m.mexp.filedate, 100.5);
    EXPECT_EQ(m.mexp.nowdate, 200.25);
    EXPECT_EQ(m.mexp.drawtime, 77);
    EXPECT_EQ(m.mexp.prtscale, 0.5);
    EXPECT_EQ(m.mexp.scale[15], 16);
    EXPECT_EQ(m.mexp.col[8], 9);
    EXPECT_EQ(m.mexp.eLineN(), 0);
    EXPECT_EQ(m.mexp.eMojiN(), 0);
}

TEST(SaveModel, SettersStoreAsGiven) {
    TDXFmodel m;
    // The order is lower corner, upper corner, paper size; distinct values reveal swapped
    // arguments.
    m.SetPap(-1, -2, 3, 4, 420, 297);
    m.SetScale(50);
    m.SetLayerNameType(2);
    m.SetTenTransType(6, 1.5);
    m.SetAppName(u"名前");
    EXPECT_EQ(m.MinWx, -1);
    EXPECT_EQ(m.MaxWy, 4);
    EXPECT_EQ(m.papx, 420);
    EXPECT_EQ(m.papy, 297);
    EXPECT_EQ(m.pscale, 50);
    EXPECT_EQ(m.laynametyp, 2);
    EXPECT_EQ(m.tentyp, 6);
    EXPECT_EQ(m.tenrad, 1.5);
    EXPECT_EQ(m.AppNam, u"名前");
}

TEST(SaveModel, PaletteIsTheReadersPalette) {
    // The table lives outside the model and may be filled by an earlier test, so it is wiped to
    // prove that this create call fills it.
    SaveDXFColorTable.fill(0);
    CreateSaveDXFmodel();
    EXPECT_EQ(SaveDXFColorTable, LoadUnit::DXFColorTable);
    EXPECT_EQ(SaveDXFColorTable[1], 0xFFFF0000u);
    EXPECT_EQ(SaveDXFColorTable[7], 0xFF000000u);
    FreeSaveDXFmodel();
}
