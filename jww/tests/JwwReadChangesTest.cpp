// What reading a written file changes, and the values the reader derives:
// each row writes a small drawing at one version and looks at the document
// read back.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "common/RunState.h"
#include "jww/tests/JwwTestDrawings.h"

using namespace jwwtest;

namespace {

namespace fs = std::filesystem;

// Writes the document at version ver into a temporary folder and reads it into a fresh one. ok
// ends false both when the write fails, in which case an untouched document comes back, and when
// the read fails, so callers assert it before looking at the result. Since d is a copy, a caller
// can use its own document again for another version, as the zoom test does with 230 and 231.
TJwwData ReadBack(TJwwData d, int32_t ver, bool& ok) {
    const Written w = WriteJww(d, ver, ver >= 700 ? 32 : 0);
    TJwwData r;
    ok = false;
    if (!w.ok) return r;
    TempFolder dir("jwwread-changes");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before FileIn opens it.
    std::ofstream(dir / "a.jww", std::ios::binary) << w.bytes;
    ok = r.FileIn(dir / "a.jww");
    return r;
}

// One edit and its outcome: change alters the starting document before it is written at ver, and
// check sees only the document read back.
struct Row {
    const char* what;
    int32_t ver;
    std::function<void(TJwwData&)> change;
    std::function<void(const TJwwData&)> check;
};

TEST(JwwReadChanges, WhatTheWayThroughTheFileChanges) {
    const Row rows[] = {
        {"pen width 0 is written as 1", 600, [](TJwwData& d) { d.EntCol[1].anPenWidth = 0; },
         [](const TJwwData& r) { EXPECT_EQ(r.EntCol[1].anPenWidth, 1); }},
        {"a layer above 15 becomes 0", 600, [](TJwwData& d) { d.EntLine[0].att.nLayer = 20; },
         [](const TJwwData& r) { EXPECT_EQ(r.EntLine[0].att.nLayer, 0); }},
        {"nPrtDpi 0 is written as 1", 600, [](TJwwData& d) { d.Enthd.nPrtDpi = 0; },
         [](const TJwwData& r) { EXPECT_EQ(r.Enthd.nPrtDpi, 1); }},
        {"nPrtDpi -3 is written as 1", 700, [](TJwwData& d) { d.Enthd.nPrtDpi = -3; },
         [](const TJwwData& r) { EXPECT_EQ(r.Enthd.nPrtDpi, 1); }},
        {"below 600 no print resolution", 420, [](TJwwData& d) { d.Enthd.nPrtDpi = 4; },
         [](const TJwwData& r) { EXPECT_EQ(r.Enthd.nPrtDpi, 0); }},
        {"below 351 widths read 0", 350, [](TJwwData& d) { d.EntLine[0].att.nPenWidth = 3; },
         [](const TJwwData& r) { EXPECT_EQ(r.EntLine[0].att.nPenWidth, 0); }},
        {"351 keeps widths", 351, [](TJwwData& d) { d.EntLine[0].att.nPenWidth = 3; },
         [](const TJwwData& r) { EXPECT_EQ(r.EntLine[0].att.nPenWidth, 3); }},
        {"below 420 an SXF colour becomes a pen", 419, [](TJwwData& d) { d.EntLine[0].att.nPenColor = 101; },
         [](const TJwwData& r) { EXPECT_EQ(r.EntLine[0].att.nPenColor, 2); }},
        {"nMaxDrawWid -450", 600, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -450; },
         [](const TJwwData& r) {
             // The rows for -250, -350 and -450 all set the flag, but the second value comes to
             // 50, -100 and -50. The differences are 300, 250 and 400, so no single offset turns
             // one into the other.
             EXPECT_TRUE(r.Enthd.bSenHaba100);
             EXPECT_EQ(r.Enthd.nMaxDrawWidBak, -50);
         }},
        {"nMaxDrawWid -250", 600, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -250; },
         [](const TJwwData& r) {
             EXPECT_TRUE(r.Enthd.bSenHaba100);
             EXPECT_EQ(r.Enthd.nMaxDrawWidBak, 50);
         }},
        {"nMaxDrawWid -350", 600, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -350; },
         [](const TJwwData& r) {
             EXPECT_TRUE(r.Enthd.bSenHaba100);
             EXPECT_EQ(r.Enthd.nMaxDrawWidBak, -100);
         }},
        {"nMaxDrawWid -100", 600, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -100; },
         [](const TJwwData& r) {
             // -100 leaves the flag clear and comes through unchanged, unlike the three larger
             // negative widths above.
             EXPECT_FALSE(r.Enthd.bSenHaba100);
             EXPECT_EQ(r.Enthd.nMaxDrawWidBak, -100);
         }},
        {"nMaxDrawWid -300 at 420 is written as -101", 420, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -300; },
         [](const TJwwData& r) { EXPECT_EQ(r.Enthd.nMaxDrawWidBak, -100); }},
        {"a point without style 100 reads scale 1", 600, [](TJwwData& d) {
             // Code 5 and scale 7 differ from the 0 and 1 expected after reading, so a value that
             // slipped through would show.
             TEntJwwTen t;
             t.att = Attr(1, 1);
             t.nCode = 5;
             t.dBairitsu = 7;
             Put(d.EntNo, d.EntTen, kJwwTen, t);
         },
         [](const TJwwData& r) {
             ASSERT_EQ(r.EntTenN(), 1);
             EXPECT_EQ(r.EntTen[0].nCode, 0u);
             EXPECT_EQ(r.EntTen[0].dBairitsu, 1.0);
         }},
        {"text sizes that are not numbers", 600, [](TJwwData& d) {
             // The text is added by hand so that its sizes can be spoiled, which means its draw
             // order entry has to be added as well. The unusable sizes read back as 3, in the
             // object and in the header's table alike, while the infinite spacing reads back as 0.
             d.EntMoji.push_back(MakeMoji(u"x"));
             d.EntMoji.back().dSizeX = std::numeric_limits<double>::quiet_NaN();
             d.EntMoji.back().dKankaku = std::numeric_limits<double>::infinity();
             d.EntNo.push_back({kJwwMoji, 0});
             d.EntMoj[2].adMojiY = std::numeric_limits<double>::quiet_NaN();
         },
         [](const TJwwData& r) {
             ASSERT_EQ(r.EntMojiN(), 1);
             EXPECT_EQ(r.EntMoji[0].dSizeX, 3.0);
             EXPECT_EQ(r.EntMoji[0].dKankaku, 0.0);
             EXPECT_EQ(r.EntMoj[2].adMojiY, 3.0);
         }},
        {"a definition time with its top bit becomes its position", 600, [](TJwwData& d) {
             // Both definitions need an insert, or they would not be written at all. The time
             // 0x80000005 has its top bit set and is replaced by the position counted from one, so
             // the second definition reads 2. 77 has the bit clear and is kept.
             d.EntBlockDef = {MakeDef(0, u"A", true, 0), MakeDef(1, u"B", true, 1)};
             d.EntBlockDef[1].dtime = 0x80000005u;
             d.EntBlockDef[0].dtime = 77;
             Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0));
             Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(1));
         },
         [](const TJwwData& r) {
             ASSERT_EQ(r.EntBlockDefN(), 2);
             EXPECT_EQ(r.EntBlockDef[0].dtime, 77u);
             EXPECT_EQ(r.EntBlockDef[1].dtime, 2u);
         }},
    };
    // The document is built anew for each row, so edits do not add up. A failed ASSERT inside a
    // check only leaves that lambda and the next row still runs, whereas a failed write or read
    // ends the whole test here.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TJwwData d = OneLineDoc();
        row.change(d);
        bool ok = false;
        const TJwwData r = ReadBack(d, row.ver, ok);
        ASSERT_TRUE(ok);
        row.check(r);
    }
}

// Definitions no insert reaches are not in the file; the others come back
// numbered by their position, and the inserts with them.
TEST(JwwReadChanges, UnreferencedDefinitionsAreGoneAndTheRestRenumbered) {
    bool ok = false;
    const TJwwData r = ReadBack(MixedDoc(), 600, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(r.EntBlockDefN(), 2);
    EXPECT_EQ(r.EntBlockDef[0].strName, u"扉");
    EXPECT_EQ(r.EntBlockDef[1].strName, u"取手");
    EXPECT_EQ(r.EntBlockDef[1].nNumber, 1u);
    EXPECT_EQ(r.EntBlock[1].nNumber, 1u);  // written for definition number 2
    // Inserts nested in a definition are renumbered too, not just those in the drawing's own list.
    EXPECT_EQ(r.EntBlockDef[0].mBlock[0].nNumber, 1u);
    EXPECT_EQ(r.EntBlockNum, 2);
    // Nodes stand for placements, not definitions, so two definitions can give three nodes.
    ASSERT_EQ(r.EntBlockTreeN(), 3);
    EXPECT_EQ(r.BlockTreeName(2), u"取手");
}

// Below 420 an SXF dimension of a newer document arrives as a plain
// dimension whose parts copy its attributes, followed by its parts as
// objects of their own; from 420 it keeps its parts.
TEST(JwwReadChanges, SxfDimensionsBelow420) {
    bool ok = false;
    const TJwwData r = ReadBack(SxfDimensionDoc(), 419, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(r.EntSunpoN(), 2);
    EXPECT_EQ(r.EntLineN(), 2);
    ASSERT_EQ(r.EntTenN(), 4);
    EXPECT_EQ(r.EntTen[2].bKariten, 1u);  // reference points are temporary
    EXPECT_EQ(r.EntTen[3].bKariten, 1u);
    const TEntJwwSunpo& s = r.EntSunpo[0];
    EXPECT_EQ(s.bSxfMode, 0);
    EXPECT_EQ(s.Ho1.att.nPenColor, s.att.nPenColor);
    EXPECT_EQ(s.Kt2.att.nPenStyle, 0);
    EXPECT_EQ(s.Ho2.end_y, 0.0);
    EXPECT_EQ(r.EntBlockDef[0].N(), 7);

    // The same document one version later serves as the comparison: it has no lines of its own
    // here, so the two counted at 419 came out of the dimensions.
    const TJwwData r420 = ReadBack(SxfDimensionDoc(), 420, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(r420.EntSunpoN(), 2);
    EXPECT_EQ(r420.EntLineN(), 0);
    EXPECT_EQ(r420.EntSunpo[0].bSxfMode, 1);
    EXPECT_EQ(r420.EntSunpo[0].Te1.nCode, 3u);
    EXPECT_EQ(r420.EntSunpo[0].Kt1.dBairitsu, 0.0);  // a part without marker reads 0
}

// FileIn also fills display values that live outside the document, while FilePrevIn must not touch
// them. The preview therefore runs first, when the file name cannot yet have been set by a full
// read of this file.
TEST(JwwReadChanges, DisplayValuesOfTheFileLastRead) {
    TJwwData d = OneLineDoc();
    d.Enthd.lnDrawTime = 3725;
    d.Enthd.strMemo = u"abc\r\ndef";
    d.Enthd.dPrtBairitsu = 2.5;
    const Written w = WriteJww(d, 600, 0);
    ASSERT_TRUE(w.ok);
    TempFolder dir("jwwread-display");
    std::ofstream(dir / "a.jww", std::ios::binary) << w.bytes;
    TJwwData r;
    ASSERT_TRUE(r.FilePrevIn(dir / "a.jww", 10));
    EXPECT_NE(JwFileName, dir / "a.jww");  // the preview leaves them alone
    ASSERT_TRUE(r.FileIn(dir / "a.jww"));
    EXPECT_EQ(JwFileName, dir / "a.jww");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds: the minutes are padded to two digits and
    // the seconds dropped.
    EXPECT_EQ(JwDrawTime, u"1 : 02");
    EXPECT_EQ(JwMemo1, u"abc");
    EXPECT_EQ(JwMemo2, u"def");
    // The two memo lines are joined by a full-width space for display only; the document keeps its
    // line break, as the last check of this group shows.
    EXPECT_EQ(JwMemo, u"abc\u3000def");
    EXPECT_EQ(PrtScale, 2.5);
    EXPECT_EQ(r.Enthd.strMemo, u"abc\r\ndef");

    // A memo without a line break must also clear the second line, which still holds "def" from
    // the file before.
    d.Enthd.strMemo = u"one line";
    const Written w2 = WriteJww(d, 700, 32);
    std::ofstream(dir / "b.jww", std::ios::binary) << w2.bytes;
    ASSERT_TRUE(r.FileIn(dir / "b.jww"));
    EXPECT_EQ(JwMemo, u"one line");
    EXPECT_EQ(JwMemo2, u"");
    // The display values outlive this test, so they are reset to keep them from reaching tests
    // that run later in the same process.
    ResetRunState();
}

// Versions 230 and 231 differ in their zoom jumps; 230 has the solid colour.
TEST(JwwReadChanges, ZoomJumpsBy230And231) {
    TJwwData d = OneLineDoc();
    for (int i = 0; i < 8; ++i) {
        // The values differ from slot to slot and from the fallback of 1: slot 3 holds 5 and slot
        // 7 holds 9, so a shifted or missing slot is noticed.
        d.Enthd.dZoomJumpBairitsu[i] = 2 + i;
        d.Enthd.nZoomJumpGLay[i] = i;
    }
    d.Enthd.dDm11 = 9;
    d.Enthd.SolidColor = 0x123456;
    bool ok = false;
    const TJwwData r230 = ReadBack(d, 230, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r230.Enthd.dZoomJumpBairitsu[3], 5.0);
    // At 230 the jump in slot 3 survives but slot 4 falls back to 1, and the layer group reads -1
    // even for slot 0.
    EXPECT_EQ(r230.Enthd.dZoomJumpBairitsu[4], 1.0);
    EXPECT_EQ(r230.Enthd.nZoomJumpGLay[0], -1);
    EXPECT_EQ(r230.Enthd.dDm11, 0.0);
    EXPECT_EQ(r230.Enthd.SolidColor, 0x123456);
    const TJwwData r231 = ReadBack(d, 231, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r231.Enthd.dZoomJumpBairitsu[7], 9.0);
    EXPECT_EQ(r231.Enthd.nZoomJumpGLay[7], 7);
    EXPECT_EQ(r231.Enthd.dDm11, 9.0);
}

// The count given to FilePrevIn is a budget of objects shared by the drawing's list and the
// definitions behind it. Here the list takes 51, being 50 lines and one insert, and the
// definition's two lines bring the total to 53.
TEST(JwwReadChanges, PreviewReadsAtMostItsCount) {
    TJwwData d = DefaultDoc();
    for (int i = 0; i < 50; ++i) Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(i, 0, i, 1));
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0));
    TEntJwwBlockDef def = MakeDef(0, u"D", true, 0);
    Put(def.mNo, def.mLine, kJwwLine, MakeLine(0, 0, 1, 1));
    Put(def.mNo, def.mLine, kJwwLine, MakeLine(1, 1, 2, 2));
    d.EntBlockDef = {def};
    const Written w = WriteJww(d, 600, 0);
    ASSERT_TRUE(w.ok);
    TempFolder dir("jwwread-preview");
    std::ofstream(dir / "a.jww", std::ios::binary) << w.bytes;

    TJwwData r;
    ASSERT_TRUE(r.FilePrevIn(dir / "a.jww", 10));
    EXPECT_EQ(r.EntLineN(), 10);
    // The draw order is sized by the count in the file, not by what was read, so the entries from
    // index 10 on stay at type 0. Code that walks it after a preview has to expect such entries.
    EXPECT_EQ(r.n1(), 51);
    EXPECT_EQ(r.EntNo[10].EntType, 0);
    EXPECT_EQ(r.EntBlockDefN(), 0);

    // Reading into the same document again must drop the ten lines of the previous preview, hence
    // the expected 0.
    ASSERT_TRUE(r.FilePrevIn(dir / "a.jww", 0));
    EXPECT_EQ(r.n1(), 51);
    EXPECT_EQ(r.EntLineN(), 0);

    // The list, and the definition begun with one of its two objects.
    ASSERT_TRUE(r.FilePrevIn(dir / "a.jww", 52));
    EXPECT_EQ(r.EntLineN(), 50);
    ASSERT_EQ(r.EntBlockDefN(), 1);
    EXPECT_EQ(r.EntBlockDef[0].strName, u"D");
    // 52 leaves one object for the definition after the list's 51. Its draw order still has room
    // for both, but only one line is there.
    EXPECT_EQ(r.EntBlockDef[0].N(), 2);
    EXPECT_EQ(r.EntBlockDef[0].mLineN(), 1);

    // 53 covers everything, so the definition is complete and the single insert gives one tree
    // node.
    ASSERT_TRUE(r.FilePrevIn(dir / "a.jww", 53));
    EXPECT_EQ(r.EntBlockDef[0].mLineN(), 2);
    EXPECT_EQ(r.EntBlockTreeN(), 1);
}

}  // namespace
