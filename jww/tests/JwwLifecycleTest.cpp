/*
 * Checks what the document's lifecycle calls reset and what they leave alone. Filled gives the
 * emptying calls something to clear; DataFree is then checked on the lists, tables and run
 * settings, DataInit on the header, and DataDefaultSet on a document that already has entities. A
 * new list or setting in the document belongs in Filled and in the matching test, or its reset
 * goes unnoticed.
 */
#include <gtest/gtest.h>

#include "jww/JwwData.h"

namespace {

// A document with something in every list that emptying has to clear.
TJwwData Filled() {
    TJwwData d;
    // Called first, so that nothing it sets can overwrite the values assigned below.
    d.DataDefaultSet();
    d.Enthd.nZumen = 3;
    d.Enthd.strMemo = u"memo";
    d.EntLine.resize(2);
    d.EntMoji.resize(1);
    d.EntNo.resize(3);
    TEntJwwBlockDef def;
    // The definition has lists of its own, so emptying has to release nested entities too.
    def.mLine.resize(4);
    def.mNo.resize(4);
    d.EntBlockDef.push_back(def);
    d.EntBlockTree.resize(1);
    d.EntBlockNum = 1;
    d.BindImage.resize(1);
    d.FontNames.push_back(u"ＭＳ ゴシック");
    d.MojiEncode = true;
    TGroupAttrField g;
    g.id = {1, 2};
    d.ga.push_back(g);
    d.FileOutOpt = 32;
    d.BindImageFolder = "/tmp/work/TEMP";
    d.BindImageExp = true;
    d.BindImageExr = true;
    d.myMaxWx = 12.5;
    return d;
}

TEST(JwwLifecycle, NewDocumentIsEmpty) {
    TJwwData d;
    EXPECT_EQ(d.Enthd.jwID, u"");
    EXPECT_EQ(d.Enthd.jwVer, 0);
    EXPECT_EQ(d.n1(), 0);
    EXPECT_EQ(d.n2(), 0);
    EXPECT_TRUE(d.EntLgrp.empty());
    EXPECT_TRUE(d.EntMoj.empty());
    EXPECT_TRUE(d.EntColS.empty());
    EXPECT_EQ(d.FileOutOpt, 0);
    EXPECT_FALSE(d.BindImageExp);
    EXPECT_TRUE(d.BindImageFolder.empty());
}

TEST(JwwLifecycle, DataFreeEmptiesAndKeepsWorkFolder) {
    TJwwData d = Filled();
    d.DataFree();

    EXPECT_EQ(d.n1(), 0);
    EXPECT_EQ(d.n2(), 0);
    EXPECT_EQ(d.EntBlockDefN(), 0);
    EXPECT_EQ(d.EntLineN(), 0);
    EXPECT_EQ(d.EntMojiN(), 0);
    EXPECT_EQ(d.EntBlockTreeN(), 0);
    // A separate counter, not the size of a list, so clearing the lists does not reset it.
    EXPECT_EQ(d.EntBlockNum, 0);
    EXPECT_EQ(d.BindImageN(), 0);
    EXPECT_EQ(d.FontNameN(), 0);
    EXPECT_EQ(d.gaN(), 0);
    EXPECT_FALSE(d.MojiEncode);
    // Unlike the image settings below, the output option falls from 32 back to 0, so a caller has
    // to choose it again after emptying.
    EXPECT_EQ(d.FileOutOpt, 0);
    // The tables end up with no entries, not with default ones, so they must be filled again
    // before anything indexes them.
    EXPECT_TRUE(d.EntLgrp.empty());
    EXPECT_TRUE(d.EntLay.empty());
    EXPECT_TRUE(d.EntCol.empty());
    EXPECT_TRUE(d.EntLtpS.empty());
    EXPECT_TRUE(d.EntMoj.empty());

    // The driver sets these once per run; emptying must not lose them.
    EXPECT_EQ(d.BindImageFolder, std::filesystem::path("/tmp/work/TEMP"));
    EXPECT_TRUE(d.BindImageExp);
    EXPECT_TRUE(d.BindImageExr);
    EXPECT_EQ(d.myMaxWx, 12.5);
}

TEST(JwwLifecycle, EmptiedHeaderKeepsScalesAtOne) {
    TJwwData d = Filled();
    d.DataInit();
    const TEntJwwHeader& h = d.Enthd;
    EXPECT_EQ(h.jwID, u"");
    EXPECT_EQ(h.strMemo, u"");
    EXPECT_EQ(h.jwVer, 0);
    EXPECT_EQ(h.nZumen, 0);
    EXPECT_EQ(h.lnSunpou1, 0);
    EXPECT_EQ(h.nMaxDrawWid, 0);
    EXPECT_FALSE(h.bSenHaba100);
    EXPECT_EQ(h.dKageIdo, 0.0);
    EXPECT_EQ(h.nMojiShu, 0);
    EXPECT_EQ(h.dEye_V_Ichi_3, 0.0);
    EXPECT_EQ(h.adFukusenSuuchi[9], 0.0);
    for (double v : {h.dPrtBairitsu, h.dMemoriHyoujiMin, h.dMemoriX, h.dMemoriY, h.dBairitsu,
                     h.dHanniBairitsu})
        EXPECT_EQ(v, 1.0);
    // The layer group entries go to -1, while the integers checked above go to 0.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(h.dZoomJumpBairitsu[i], 1.0);
        EXPECT_EQ(h.nZoomJumpGLay[i], -1);
    }
}

TEST(JwwLifecycle, DefaultSetLeavesEntitiesAlone) {
    TJwwData d;
    d.EntLine.resize(2);
    d.EntNo.resize(2);
    d.EntBlockDef.resize(1);
    // Runs after the lists are filled, which shows that defaults can be applied to a document that
    // already holds entities.
    d.DataDefaultSet();
    EXPECT_EQ(d.EntLineN(), 2);
    EXPECT_EQ(d.n1(), 2);
    EXPECT_EQ(d.n2(), 1);
}

}  // namespace
