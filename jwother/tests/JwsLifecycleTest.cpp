// The symbol document's life: a new document, its defaults, emptying, the
// option word, block renumbering and the block tree without inserts.

#include <gtest/gtest.h>

#include "jwother/tests/JwsTestSupport.h"

using namespace jwstest;

namespace {

// Each test builds its own symbol, changes or fills it, and then checks the public fields and
// counts directly, with no file involved. A fresh symbol has no layer groups, so it needs its
// defaults set before it can be written. The later tests start from the shared mixed symbol,
// because emptying and renumbering show nothing on an empty one.
TEST(JwsLifecycle, NewDocumentAndDefaults) {
    TJwsData d;
    EXPECT_EQ(d.n1(), 0);
    EXPECT_EQ(d.n2(), 0);
    EXPECT_TRUE(d.Enthd.jwID.empty());
    EXPECT_EQ(d.Enthd.jwVer, 0);
    EXPECT_EQ(d.FileOutOpt, 0);
    EXPECT_TRUE(d.EntLgrp.empty());
    EXPECT_TRUE(d.EntMoj.empty());
    EXPECT_TRUE(d.BindImageFolder.empty());
    EXPECT_FALSE(d.BindImageExp);

    d.DataDefaultSet();
    EXPECT_EQ(d.Enthd.jwID, u"JwsData");
    EXPECT_EQ(d.Enthd.jwVer, 600);
    // The twelve fields are separate members, so they are gathered here to be checked in a loop:
    // the integers hold 1 to 6 and the reals 1.0 to 6.0.
    const int32_t ints[] = {d.Enthd.dmy01, d.Enthd.dmy02, d.Enthd.dmy03, d.Enthd.dmy04, d.Enthd.dmy05, d.Enthd.dmy06};
    const double reals[] = {d.Enthd.dmy11, d.Enthd.dmy12, d.Enthd.dmy13, d.Enthd.dmy14, d.Enthd.dmy15, d.Enthd.dmy16};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(ints[k], k + 1);
        EXPECT_EQ(reals[k], k + 1.0);
    }
    // The file header stores sixteen scales, and a symbol without layer groups fails to write.
    ASSERT_EQ(d.EntLgrp.size(), 16u);
    for (const TEntJwwLayerGroup& g : d.EntLgrp) {
        EXPECT_EQ(g.anGLay, 2);
        EXPECT_EQ(g.anWriteLay, 0);
        EXPECT_EQ(g.adScale, 1.0);
        EXPECT_EQ(g.anGLayProtect, 0);
        EXPECT_TRUE(g.aStrGLayName.empty());
    }
    ASSERT_EQ(d.EntMoj.size(), 10u);
    EXPECT_EQ(d.EntMoj[1].adMojiX, 2.5);
    EXPECT_EQ(d.EntMoj[2].adMojiD, 0.5);
    EXPECT_EQ(d.EntMoj[9].anMojiCol, 5);
}

TEST(JwsLifecycle, DefaultsLeaveEntitiesAndExtents) {
    TJwsData d = MixedSymbol();
    const int32_t lines = d.EntLineN();
    const int32_t entries = d.n1();
    // Set by hand so that a reset of the extents, or a new measurement, would show.
    d.Enthd.Mx2 = 42;
    d.DataDefaultSet();
    EXPECT_EQ(d.EntLineN(), lines);
    EXPECT_EQ(d.n1(), entries);
    EXPECT_EQ(d.Enthd.Mx2, 42);
}

// Everything is given a value other than its empty one first, so a field that DataFree skips can
// be told from one it clears.
TEST(JwsLifecycle, DataFreeEmptiesAllButFolderSwitchesAndWorkRecords) {
    TJwsData d = MixedSymbol();
    d.BindImageFolder = "/work";
    d.BindImageExp = true;
    d.BindImage = {{u"a.png", 1, false}};
    d.ga.resize(2);
    d.ga[0].id = {1, 2, 3};
    d.myMaxWx = 9;
    d.MojiEncode = true;
    d.SetFileOutOption(32);
    d.GetFontNames();
    d.DataFree();
    EXPECT_EQ(d.n1(), 0);
    EXPECT_EQ(d.EntBlockDefN(), 0);
    EXPECT_EQ(d.gaN(), 0);
    EXPECT_EQ(d.BindImageN(), 0);
    EXPECT_EQ(d.FontNameN(), 0);
    EXPECT_FALSE(d.MojiEncode);
    EXPECT_EQ(d.FileOutOpt, 0);
    EXPECT_TRUE(d.Enthd.jwID.empty());
    EXPECT_EQ(d.Enthd.BasePoint_x, 0);
    EXPECT_EQ(d.Enthd.Mx2, 0);
    EXPECT_TRUE(d.EntLgrp.empty());
    EXPECT_EQ(d.BindImageFolder, "/work");
    EXPECT_TRUE(d.BindImageExp);
    EXPECT_EQ(d.myMaxWx, 9);
}

TEST(JwsLifecycle, OptionWordAndBlockNumbers) {
    TJwsData d = MixedSymbol();
    // Values from 0 to 63 are taken as they are, others give 0. The -1 shows this is a range
    // check: masking the low six bits would give 63.
    for (const auto& [n, want] : {std::pair{64, 0}, {-1, 0}, {63, 63}, {0, 0}, {32, 32}}) {
        d.SetFileOutOption(n);
        EXPECT_EQ(d.FileOutOpt, want) << n;
    }
    // Renumbering relies on the marks this call sets. Definitions 0 and 2 are reached by inserts
    // and become 0 and 1.
    d.MakeBlockTree();
    EXPECT_EQ(d.ChangeBlockNo(0), 0u);   // referenced, first
    // The result equals the new number of definition 2, so a number alone does not tell whether
    // its definition is referenced.
    EXPECT_EQ(d.ChangeBlockNo(1), 1u);   // not referenced: itself
    EXPECT_EQ(d.ChangeBlockNo(2), 1u);   // referenced, second
    EXPECT_EQ(d.ChangeBlockNo(99), 0u);  // no such definition
}

// Without inserts nothing is reached: no tree, no numbers and no count,
// whatever an earlier tree left.
TEST(JwsLifecycle, BlockTreeWithoutInserts) {
    TJwsData d = MixedSymbol();
    d.MakeBlockTree();
    // The count must be nonzero here, or the zero expected below would prove nothing.
    ASSERT_EQ(d.EntBlockNum, 2);
    // Only the inserts go; the definitions stay, still marked by the first tree, and the second
    // call has to reset them.
    d.EntBlock.clear();
    d.MakeBlockTree();
    EXPECT_EQ(d.EntBlockTreeN(), 0);
    EXPECT_EQ(d.EntBlockNum, 0);
    for (const TEntJwwBlockDef& b : d.EntBlockDef) {
        EXPECT_FALSE(b.ref_flag);
        EXPECT_EQ(b.ref_no, -1);
    }
}

}  // namespace
