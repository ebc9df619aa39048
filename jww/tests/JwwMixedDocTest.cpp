#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "jww/tests/JwwTestDrawings.h"

using namespace jwwtest;

namespace {

struct Form {
    int32_t ver;
    int32_t opt;
    bool utf16;
};

TEST(JwwMixedDoc, PassesTheWalkerInBothForms) {
    for (const Form f : {Form{600, 0, false}, Form{700, 32, true}}) {
        TJwwData d = MixedDoc();
        const Written w = WriteJww(d, f.ver, f.opt);
        ASSERT_TRUE(w.ok) << f.ver;
        const JwwWalk walk = WalkJww(w.bytes);
        ASSERT_TRUE(walk.ok) << f.ver << ": " << walk.error << " at " << walk.errorOffset;

        EXPECT_EQ(f.utf16 ? walk.ansiStrings : walk.utf16Strings, 0u) << f.ver;
        EXPECT_GT(f.utf16 ? walk.utf16Strings : walk.ansiStrings, 0u) << f.ver;
        EXPECT_EQ(walk.doc.Enthd.strMemo, u"設計メモ\r\n二行目");
        EXPECT_EQ(walk.doc.EntLay[1].aStrLayName, u"壁");
        EXPECT_EQ(walk.doc.EntLgrp[1].aStrGLayName, u"一階");
        EXPECT_EQ(walk.doc.EntColS[20].astrUDColorName, u"薄緑");

        std::vector<int> kinds;
        for (const JwwWalkObject& o : walk.entities) kinds.push_back(o.kind);
        EXPECT_EQ(kinds, (std::vector<int>{1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7})) << f.ver;
        EXPECT_EQ(walk.entities[2].as<TEntJwwEnko>().att.nPenStyle, 31);
        EXPECT_EQ(walk.entities[2].as<TEntJwwEnko>().dHenpeiRitsu, 0.5);
        EXPECT_EQ(walk.entities[4].as<TEntJwwTen>().nCode, 0xFFFFFFF9u);
        EXPECT_EQ(walk.entities[5].as<TEntJwwMoji>().str, u"日本語の文字列　ｶﾅ");
        // CP932 has no place for the surrogate pair; UTF-16 keeps it.
        EXPECT_EQ(walk.entities[6].as<TEntJwwMoji>().str, f.utf16 ? u"\U00020BB7野家" : u"?野家");
        EXPECT_EQ(walk.entities[5].as<TEntJwwMoji>().strFontName, u"ＭＳ ゴシック");
        const TEntJwwSunpo& dim = walk.entities[7].as<TEntJwwSunpo>();
        EXPECT_EQ(dim.Moji.str, u"１００");
        EXPECT_EQ(dim.bSxfMode, 1);
        EXPECT_EQ(dim.Ho2.start_x, 100);
        EXPECT_EQ(dim.Te2.nCode, 3u);
        const TEntJwwSolid& ring = walk.entities[9].as<TEntJwwSolid>();
        EXPECT_EQ(ring.att.nPenStyle, 101);
        EXPECT_EQ(ring.end_x, 8);
        EXPECT_EQ(ring.DPoint3_x, 2 * kPi);
        EXPECT_EQ(ring.Color, 0x4080C0u);
        EXPECT_EQ(walk.entities[10].as<TEntJwwBlock>().nNumber, 0u);
        EXPECT_EQ(walk.entities[11].as<TEntJwwBlock>().nNumber, 1u);

        ASSERT_EQ(walk.blockDefs.size(), 2u);
        EXPECT_EQ(walk.blockDefs[0].name, u"扉");
        EXPECT_EQ(walk.blockDefs[1].name, u"取手");
        ASSERT_EQ(walk.blockDefs[0].objects.size(), 3u);
        EXPECT_EQ(walk.blockDefs[0].objects[1].as<TEntJwwMoji>().str, u"ブロック内の文字");
        EXPECT_EQ(walk.blockDefs[0].objects[2].as<TEntJwwBlock>().nNumber, 1u);
        EXPECT_EQ(walk.blockDefs[1].objects.at(1).as<TEntJwwSolid>().att.nPenStyle, 105);
        EXPECT_EQ(walk.hasImageSection, f.ver >= 700);
    }
}

// The same document at 419: SXF values mapped to basic ones, the dimension
// split into plain objects, no SXF tables.
TEST(JwwMixedDoc, OlderVersionPassesTheWalker) {
    TJwwData d = MixedDoc();
    const Written w = WriteJww(d, 419, 0);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error << " at " << walk.errorOffset;
    EXPECT_EQ(walk.entities.size(), 12u + 6u);
    EXPECT_EQ(walk.entities[2].as<TEntJwwEnko>().att.nPenStyle, 1);
    EXPECT_EQ(walk.entities[2].as<TEntJwwEnko>().att.nPenColor, 2);
    EXPECT_EQ(walk.offsets.count("sxfColors"), 0u);
}

// A drawing made by the building operations, block tree and all, is
// written whole.
TEST(JwwMixedDoc, BuiltByTheAddOperations) {
    TJwwData d = DefaultDoc();
    ASSERT_TRUE(d.AddEntPre());
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"扉"));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"取手"));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"未使用"));
    ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 20));
    ASSERT_TRUE(d.AddBlkMoji(0, 0, 0, 0, 2, 1, 0, 0, 3, 1, 1, 3, 3, 0.5, 0, u"ＭＳ 明朝", u"ブロック内"));
    ASSERT_TRUE(d.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 10, 1, 1, 0));
    ASSERT_TRUE(d.AddBlkArc(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 1, 0, 360, 0));
    ASSERT_TRUE(d.AddBlkLine(2, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
    ASSERT_TRUE(d.AddEntLine(0, 0, 1, 1, 2, 0, 0, 0, 0, 100, 0));
    ASSERT_TRUE(d.AddEntArc(0, 0, 0, 3, 1, 0, 0, 10, 10, 5, 0.5, 30, 120, 15));
    ASSERT_TRUE(d.AddEntTen(0, 0, 0, 1, 1, 0, 0, 3, 4, 0, 0));
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 2, 1, 0, 0, 3, 5, 5, 3, 3, 0.5, 0, u"ＭＳ ゴシック", u"日本語の文字"));
    ASSERT_TRUE(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, -10, 100, -10, 1, 1, 0, 0, 3, 45, -9, 3, 3, 0.5, 0,
                              u"ＭＳ ゴシック", u"１００"));
    ASSERT_TRUE(d.AddEntSolid(0, 0, 0, 10, 1, 0, 0, 0x00FF00, 0, 0, 10, 0, 10, 10, 0, 10));
    ASSERT_TRUE(d.AddEntSolidA(0, 0, 0, 1, 0, 0, 0x0000FF, 50, 50, 8, 1, 0));
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 200, 0, 1, 1, 0));
    ASSERT_TRUE(d.AddEntPost());
    ASSERT_EQ(d.EntBlockNum, 2);

    for (const Form f : {Form{600, 0, false}, Form{700, 32, true}}) {
        const Written w = WriteJww(d, f.ver, f.opt);
        ASSERT_TRUE(w.ok) << f.ver;
        const JwwWalk walk = WalkJww(w.bytes);
        ASSERT_TRUE(walk.ok) << f.ver << ": " << walk.error << " at " << walk.errorOffset;
        EXPECT_EQ(walk.entities.size(), 8u);
        ASSERT_EQ(walk.blockDefs.size(), 2u);
        EXPECT_EQ(walk.blockDefs[0].name.substr(0, 1), u"扉");
        EXPECT_EQ(walk.blockDefs[1].name.substr(0, 2), u"取手");
        EXPECT_EQ(walk.blockDefs[0].objects.at(2).as<TEntJwwBlock>().nNumber, 1u);
        EXPECT_EQ(walk.entities[3].as<TEntJwwMoji>().str, u"日本語の文字");
        EXPECT_EQ(f.utf16 ? walk.ansiStrings : walk.utf16Strings, 0u);
    }
}

// The writer counts each string it put in CP932 with a "?" for a character
// the code page has no place for, whatever the string names: the memo, a
// layer, a group, a colour, a block, a font, a text, a dimension's text and
// a text in a block. UTF-16 loses none; counting the size counts the same.
TEST(JwwMixedDoc, StringsThatLoseCharactersInCp932AreCounted) {
    TJwwData d = MixedDoc();  // one text already holds a character CP932 lacks
    d.Enthd.strMemo = u"图";
    d.EntLay[2].aStrLayName = u"植物图例";
    d.EntLgrp[2].aStrGLayName = u"图层";
    d.EntColS[21].astrUDColorName = u"绿";
    d.EntBlockDef[2].strName = u"图块";  // the unused one is not written
    d.EntMoji[0].strFontName = u"图形";
    d.EntMoji[0].str = u"两个图例";  // two characters lost, one string
    d.EntSunpo[0].Moji.str = u"长100";
    d.EntBlockDef[0].mMoji[0].str = u"门";
    d.EntLay[3].aStrLayName = u"plain?";  // a "?" of its own is no loss
    constexpr std::uint64_t kLost = 1 + 9;

    for (const Form f : {Form{600, 0, false}, Form{700, 32, true}}) {
        const std::uint64_t expected = f.utf16 ? 0 : kLost;
        d.SetFileOutOption(f.opt);
        ASSERT_TRUE(d.FileOutBytes(f.ver));
        EXPECT_EQ(d.FileOutLostStrings, expected) << f.ver;
        const Written w = WriteJww(d, f.ver, f.opt);
        ASSERT_TRUE(w.ok) << f.ver;
        EXPECT_EQ(d.FileOutLostStrings, expected) << f.ver;
        const JwwWalk walk = WalkJww(w.bytes);
        ASSERT_TRUE(walk.ok) << f.ver << ": " << walk.error << " at " << walk.errorOffset;
        EXPECT_EQ(walk.doc.EntLay[2].aStrLayName, f.utf16 ? u"植物图例" : u"植物?例");
    }

    TJwwData fits = MixedDoc();
    fits.EntMoji[1].str = u"吉野家";
    const Written w = WriteJww(fits, 600, 0);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(fits.FileOutLostStrings, 0u);
}

// A strict walker must also refuse what a faulty writer would produce.
TEST(JwwArchiveWalker, RefusesBrokenFiles) {
    TJwwData d = MixedDoc();
    const Written w = WriteJww(d, 700, 32);
    ASSERT_TRUE(w.ok);
    ASSERT_TRUE(WalkJww(w.bytes).ok);

    EXPECT_FALSE(WalkJww(w.bytes + std::string(1, '\0')).ok);  // trailing byte
    EXPECT_FALSE(WalkJww(w.bytes.substr(0, w.bytes.size() - 1)).ok);
    EXPECT_FALSE(WalkJww("JwsData.").ok);

    const JwwWalk good = WalkJww(w.bytes);
    std::string b = w.bytes;
    // The first insert's block number pointed past the definitions.
    ASSERT_TRUE(good.entities[10].introduced);
    const std::size_t insert = good.entities[10].offset + 6 + 10;
    b[insert + 15 + 40] = 5;
    const JwwWalk bad = WalkJww(b);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("insert"), std::string::npos) << bad.error;

    // A class reference to a number that is an object, not a class.
    b = w.bytes;
    const std::size_t second = good.entities[2].offset;  // refers to "CDataEnko"
    b[second] = static_cast<char>(good.entities[1].number);
    EXPECT_FALSE(WalkJww(b).ok);
}

}  // namespace
