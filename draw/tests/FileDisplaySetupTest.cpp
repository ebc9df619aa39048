// Pens, line types and layer states taken from a file just read: the width
// and dash units, the background judgement, SXF line types, the layer state
// tables of drawings and old drawings, and the display-scale guard.

#include "draw/FileDisplaySetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "common/GraAttribute.h"
#include "common/RunState.h"
#include "jwother/JwcData.h"
#include "jwother/JwkData.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"

namespace {

// The tests write file fields into d, call one of the setup functions, and read the result back
// from GraAtt or from the run state. The settings are globals shared between tests, so both ends
// of a test reset them; a mode set by one test, such as PenWidthMode or LtypeSetMode, would
// otherwise decide the units in the next.
class FileDisplaySetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunState();
        SetStartupDrawingValues();
        GraAtt = std::make_unique<TgraAttribute>();
        d.DataDefaultSet();
        // Zero keeps the width setting out of the way, so that version, dpi and the settings pick
        // the units unless a test asks for a negative width.
        d.Enthd.nMaxDrawWid = 0;
    }
    void TearDown() override { ResetRunState(); }

    TJwwData d;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST_F(FileDisplaySetupTest, PenWidthUnitFollowsTheFileAndTheSettings) {
    struct Case {
        int maxDrawWid, ver, dpi, penWidthMode;
        double unit;
    };
    // With a width setting of zero or more, version 420 and a dpi of zero or less leave the choice
    // to PenWidthMode: 0 gives 0.042, 1 gives 0.085. In version 600 a dpi of 1 gives 0.085 even in
    // mode 0, and 2 gives 0.042 even in mode 1. A negative setting overrides all of this with its
    // reciprocal, -4 giving 0.25, but the unit stops falling at 0.01, so -250 equals -100.
    const Case cases[] = {
        {0, 420, 1, 0, 0.042},  {0, 420, 1, 1, 0.085}, {0, 600, 0, 0, 0.042}, {0, 600, -3, 1, 0.085},
        {0, 600, 1, 0, 0.085},  {0, 600, 2, 1, 0.042}, {5, 700, 7, 0, 0.042}, {-1, 600, 2, 0, 1.0},
        {-4, 420, 0, 1, 0.25},  {-100, 600, 1, 0, 0.01}, {-250, 600, 1, 0, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxDrawWid << " " << c.ver << " " << c.dpi << " " << c.penWidthMode);
        PenWidthMode = c.penWidthMode;
        ColorSetMode = 1;
        d.Enthd.nMaxDrawWid = c.maxDrawWid;
        d.Enthd.jwVer = c.ver;
        d.Enthd.nPrtDpi = c.dpi;
        // Screen and print widths differ so that reading the wrong one shows. For the setting -4
        // the pen is 2.5 wide in mode 1 and 5 wide in mode 2.
        d.EntCol[3].anPenWidth = 10;
        d.EntCol[3].anPrtPenWidth = 20;
        FileColorSet(d);
        EXPECT_DOUBLE_EQ(GraAtt->GetAttrColwid(3), 10 * c.unit);
        ColorSetMode = 2;
        FileColorSet(d);
        EXPECT_DOUBLE_EQ(GraAtt->GetAttrColwid(3), 20 * c.unit);
    }
}

TEST_F(FileDisplaySetupTest, ScreenAndPrintPensIncludingSxfColours) {
    // This makes the unit 0.1, so the file widths 3 and 5 of pen 1 come out as 0.3 and 0.5.
    d.Enthd.nMaxDrawWid = -10;
    d.EntCol[1] = {0x0000FF, 3, 0x00FF00, 5, 0.7};
    d.EntCol[9] = {0x123456, 9, 0x123456, 9, 9.0};
    // Entries of the SXF table land 100 places higher among the attribute pens: entry 1 is read
    // back as pen 101 and entry 256 as pen 356.
    d.EntColS[1] = {0xFF0000, 25, u"", 0x00FFFF, 50, 0.3};
    d.EntColS[256] = {0x010203, 100, u"", 0x040506, 200, 0.9};
    // Taken before the first call, because FileColorSet changes the attributes in place and no
    // earlier value could be read afterwards.
    const std::uint32_t pen9 = GraAtt->GetAttrColcol(9);

    ColorSetMode = 1;
    FileColorSet(d);
    EXPECT_EQ(GraAtt->GetAttrColcol(1), 0xFFFF0000u);  // r 255 in the file's packing
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrColwid(1), 0.3);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrColten(1), 0.7);
    EXPECT_EQ(GraAtt->GetAttrColcol(101), 0xFF0000FFu);
    // The width setting of -10 does not reach SXF pens: 25 becomes 0.25, not the 2.5 that the unit
    // 0.1 would give.
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrColwid(101), 0.25);  // hundredths of a millimetre
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrColten(101), 0.3);
    // Red and blue change places and the alpha byte is filled in: 0x010203 holds red 3, green 2,
    // blue 1 and is stored as 0xFF030201.
    EXPECT_EQ(GraAtt->GetAttrColcol(356), 0xFF030201u);
    EXPECT_EQ(GraAtt->GetAttrColcol(9), pen9) << "pen 9 is never taken from the file";

    ColorSetMode = 2;
    FileColorSet(d);
    EXPECT_EQ(GraAtt->GetAttrColcol(1), 0xFF00FF00u);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrColwid(1), 0.5);
    EXPECT_EQ(GraAtt->GetAttrColcol(101), 0xFFFFFF00u);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrColwid(356), 2.0);
}

TEST_F(FileDisplaySetupTest, BackgroundIsJudgedFromPenZero) {
    struct Case {
        int mode;
        int32_t screen, print;
        int before, after;
    };
    // The result is 1 for dark and 0 for light, and a colour must qualify in all three channels at
    // once. 0x14 is 20 and counts as dark, while 0x150000 has one channel at 21 and leaves the
    // earlier value alone. The starting value is the opposite wherever a change is expected, and
    // in the mode 2 and 3 rows the screen colour is white, so reading it instead of the print
    // colour would leave 0.
    const Case cases[] = {
        {1, 0x000000, 0xFFFFFF, 0, 1},  // black screen pen 0
        {1, 0x141414, 0x000000, 0, 1},  // 20 is still dark
        {1, 0xFFFFFF, 0x000000, 1, 0},  // white
        {1, 0xEBEBEB, 0x000000, 1, 0},  // 235 is still light
        {1, 0x808080, 0x000000, 1, 1},  // grey changes nothing
        {1, 0x808080, 0x000000, 0, 0},
        {1, 0x150000, 0x000000, 0, 0},  // one channel above 20
        {2, 0xFFFFFF, 0x000000, 0, 1},  // print mode reads the print colour
        {3, 0xFFFFFF, 0x000000, 0, 1},  // any other positive mode too
        {0, 0x000000, 0x000000, 0, 0},  // mode 0 judges nothing
        {-1, 0x000000, 0x000000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << std::hex << c.screen);
        ColorSetMode = c.mode;
        BackColorNo = c.before;
        // The background number is kept both in the run state and in the attributes. Both start
        // equal here and both are checked, since a judgement that updated one alone would leave
        // them disagreeing.
        GraAtt->SetBackColor(c.before);
        d.EntCol[0].aPenColor = c.screen;
        d.EntCol[0].aPrtPenColor = c.print;
        FileColorSet(d);
        EXPECT_EQ(BackColorNo, c.after);
        EXPECT_EQ(GraAtt->GetBackColorNo(), c.after);
    }
}

TEST_F(FileDisplaySetupTest, ModeZeroAndEmptyTablesChangeNoPen) {
    d.EntCol[2] = {0x0000FF, 50, 0x0000FF, 50, 3.0};
    const std::uint32_t col = GraAtt->GetAttrColcol(2);
    const double wid = GraAtt->GetAttrColwid(2);
    ColorSetMode = 0;
    FileColorSet(d);
    EXPECT_EQ(GraAtt->GetAttrColcol(2), col);
    EXPECT_EQ(GraAtt->GetAttrColwid(2), wid);

    ColorSetMode = 1;
    // The mode is 1 again, so only the empty tables can stop a change; the loops must go by the
    // size of the table, not by a fixed number of pens.
    TJwwData empty;
    empty.EntCol.clear();
    empty.EntLtp1.clear();
    FileColorSet(empty);
    FileLtypeSet(empty);
    EXPECT_EQ(GraAtt->GetAttrColcol(2), col);

    // This comes last because every comparison above reads through GraAtt.
    GraAtt.reset();
    FileColorSet(d);  // no attributes: nothing to do, no crash
    FileLtypeSet(d);
    SetGAttLayer(d);
}

TEST_F(FileDisplaySetupTest, DashPatternsUseThePitchTimesTheDotUnit) {
    // 0xFF00FF00 repeats every 16 dots: 8 on, 8 off.
    d.Enthd.jwVer = 600;
    d.Enthd.nPrtDpi = 2;  // dot unit 0.042
    // The last two numbers are the screen pitch 3 and the print pitch 5. Mode 2 uses 5 and mode 1
    // uses 3.
    d.EntLtp1[0] = {static_cast<int32_t>(0xFF00FF00u), 0, 3, 5};
    // A random line carries a width and a pitch for each mode: 7 and 2 for the screen, 11 and 4
    // for print. Its pattern is 4 dots on, 4 off. The three tables share one numbering: entry 0 of
    // the first is type 1, entry 1 of the second is type 10, and entry 3 of the third is type 17.
    d.EntLtp2[1] = {static_cast<int32_t>(0xF0F0F0F0u), 7, 2, 11, 4};
    d.EntLtp3[3] = {static_cast<int32_t>(0xFFFF0000u), 0, 1, 1};

    LtypeSetMode = 2;
    FileLtypeSet(d);
    EXPECT_EQ(GraAtt->GetAttrTypseg_(1), 2);
    // Eight dots at pitch 5 and unit 0.042 make a dash of 1.68. The gap is stored as the same
    // length negated, and the period adds both up to 3.36.
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTyppa1_(1, 0), 8 * 5 * 0.042);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTyppa1_(1, 1), -8 * 5 * 0.042);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTyppit_(1), 16 * 5 * 0.042);
    EXPECT_EQ(GraAtt->GetAttrTypamp_(1), 0);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTyppa1_(10, 0), 4 * 4 * 0.042);  // random line 2, print pitch
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTypamp_(10), 11 * 0.042);        // print random width
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTyppa1_(17, 0), 16 * 1 * 0.042);
    EXPECT_EQ(GraAtt->GetAttrTypseg_(0), 0);

    LtypeSetMode = 1;
    // The dash is now 8 * 3 * 0.035 = 0.84, since version 420 makes the file's dpi of 2
    // irrelevant.
    d.Enthd.jwVer = 420;  // old file: the settings' dot unit
    LtypeDotUnit = 0.035;
    FileLtypeSet(d);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTyppa1_(1, 0), 8 * 3 * 0.035);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTypamp_(10), 7 * 0.035);
    // Pen width mode 1 outranks LtypeDotUnit in an old file: the dash grows to 8 * 3 * 0.085 =
    // 2.04.
    PenWidthMode = 1;
    FileLtypeSet(d);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTyppa1_(1, 0), 8 * 3 * 0.085);
    // PenWidthMode is still 1 here, so the return to 0.84 shows that the negative setting is
    // tested first.
    d.Enthd.nMaxDrawWid = -5;  // a negative width setting keeps the settings' unit
    FileLtypeSet(d);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTyppa1_(1, 0), 8 * 3 * 0.035);

    const double before = GraAtt->GetAttrTyppa1_(1, 0);
    d.EntLtp1[0].anTokushuSenPich = 9;
    LtypeSetMode = 0;
    FileLtypeSet(d);
    EXPECT_EQ(GraAtt->GetAttrTyppa1_(1, 0), before);
}

TEST_F(FileDisplaySetupTest, SxfLineTypesAlternateDashAndGapUnscaled) {
    // SXF entry n becomes type n + 17. Only the first three pitches count, so the nines must not
    // enter the period of 1 + 0.5 + 2 = 3.5. A segment count of 12 is cut to the ten pitches an
    // entry holds, and a negative count gives no segments.
    d.EntLtpS[1].anUDLTypeSegment = 3;
    d.EntLtpS[1].aadUDLTypePitch = {1.0, 0.5, 2.0, 9, 9, 9, 9, 9, 9, 9};
    d.EntLtpS[32].anUDLTypeSegment = 12;
    d.EntLtpS[32].aadUDLTypePitch = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    d.EntLtpS[5].anUDLTypeSegment = -3;
    LtypeSetMode = 1;
    FileLtypeSet(d);
    EXPECT_EQ(GraAtt->GetAttrTypseg_(18), 3);
    EXPECT_EQ(GraAtt->GetAttrTyppa1_(18, 0), 1.0);
    EXPECT_EQ(GraAtt->GetAttrTyppa1_(18, 1), -0.5);
    EXPECT_EQ(GraAtt->GetAttrTyppa1_(18, 2), 2.0);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTyppit_(18), 3.5);
    EXPECT_EQ(GraAtt->GetAttrTypseg_(49), 10);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrTyppit_(49), 10.0);
    EXPECT_EQ(GraAtt->GetAttrTypseg_(22), 0);
}

TEST_F(FileDisplaySetupTest, DrawingLayerStatesFollowGroupAndLayerStates) {
    // {group state, layer state, expected}
    const int table[][3] = {{0, 0, 3}, {0, 2, 3}, {1, 0, 3}, {1, 1, 2}, {1, 3, 2},
                            {2, 0, 3}, {2, 1, 2}, {3, 1, 2}, {2, 2, 1}, {3, 3, 1}};
    for (int g = 0; g < 10; ++g) {
        d.EntLgrp[static_cast<std::size_t>(g)].anGLay = table[g][0];
        d.EntLgrp[static_cast<std::size_t>(g)].adScale = 50;
        d.EntLgrp[static_cast<std::size_t>(g)].aStrGLayName = u"群";
        // Layer 4 of each group is used, at index group * 16 + 4, so group 3 writes and reads
        // entry 52.
        d.EntLay[static_cast<std::size_t>(g * 16 + 4)].aanLay = table[g][1];
        d.EntLay[static_cast<std::size_t>(g * 16 + 4)].aStrLayName = u"壁";
    }
    SetGAttLayer(d);
    for (int g = 0; g < 10; ++g) {
        const int n = g * 16 + 4;
        SCOPED_TRACE(n);
        EXPECT_EQ(GraAtt->GetAttrLayerState(n), table[g][2]);
        // The attributes keep the reciprocal of the group scale: 1 / 50 is 0.02.
        EXPECT_DOUBLE_EQ(GraAtt->GetAttrLayerScale(n), 0.02);
        TgraAttribute named;  // the names as the attributes keep them, numbered
        named.SetAttrLayer(n, 1, 1.0, u"群", u"壁");
        EXPECT_EQ(GraAtt->GetAttrLayerGName(n), named.GetAttrLayerGName(n));
        EXPECT_EQ(GraAtt->GetAttrLayerName(n), named.GetAttrLayerName(n));
    }
}

TEST_F(FileDisplaySetupTest, OldDrawingLayerStatesFollowTheShownAndSearchableBits) {
    // {group shown, group searchable, layer searchable, layer shown, expected}
    const int table[][5] = {{0, 1, 1, 1, 3}, {1, 0, 1, 0, 3}, {1, 0, 0, 1, 2}, {1, 0, 1, 1, 2},
                            {1, 1, 1, 0, 3}, {1, 1, 0, 1, 2}, {1, 1, 1, 1, 1}};
    TJwcData c;
    c.DataDefaultSet();
    for (int g = 0; g < 7; ++g) {
        TEntJwcLayerGroup& grp = c.EntLgrp[static_cast<std::size_t>(g)];
        // Odd groups get the seven upper bits as well: group 1 holds 0xFF and group 2 just 1, and
        // both must read as shown.
        grp.dispF = static_cast<std::uint8_t>(table[g][0] | 0xFE * (g % 2));  // other bits do not count
        grp.srchF = static_cast<std::uint8_t>(table[g][1]);
        grp.scale = 4.0f;
        grp.name = u"G";
        TEntJwcLayer& lay = c.EntLay[static_cast<std::size_t>(g * 16 + 9)];
        // Bit 1 is set throughout, so a layer that is not searchable holds 2. A test for non-zero
        // instead of bit 0 would take it for searchable.
        lay.srchF = static_cast<std::uint8_t>(table[g][2] | 2);
        lay.dispF = static_cast<std::uint8_t>(table[g][3]);
        lay.name = u"L";
    }
    SetGAttLayer(c);
    for (int g = 0; g < 7; ++g) {
        const int n = g * 16 + 9;
        SCOPED_TRACE(n);
        EXPECT_EQ(GraAtt->GetAttrLayerState(n), table[g][4]);
        EXPECT_DOUBLE_EQ(GraAtt->GetAttrLayerScale(n), 0.25);
        TgraAttribute named;
        named.SetAttrLayer(n, 1, 1.0, u"G", u"L");
        EXPECT_EQ(GraAtt->GetAttrLayerGName(n), named.GetAttrLayerGName(n));
        EXPECT_EQ(GraAtt->GetAttrLayerName(n), named.GetAttrLayerName(n));
    }
}

TEST_F(FileDisplaySetupTest, SymbolsShowEveryLayerWithDefaultNames) {
    TJwsData s;
    s.DataDefaultSet();
    for (auto& g : s.EntLgrp) g.adScale = 2;
    // Layer 17 is given a hidden state, a wrong scale and a name first, so the loop proves that
    // old entries are overwritten.
    GraAtt->SetAttrLayer(17, 3, 9.0, u"x", u"y");
    SetGAttLayer(s);
    TgraAttribute defaults;
    for (int n = 0; n < 256; ++n) {
        EXPECT_EQ(GraAtt->GetAttrLayerState(n), 1);
        EXPECT_DOUBLE_EQ(GraAtt->GetAttrLayerScale(n), 0.5);
        EXPECT_EQ(GraAtt->GetAttrLayerName(n), defaults.GetAttrLayerName(n));
    }
    // This symbol type has one scale in its header for all layers, so layer 200 shows 1 / 20 =
    // 0.05 without any group table.
    TJwkData k;
    k.Enthd.scale = 20.0f;
    SetGAttLayer(k);
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrLayerScale(200), 0.05);
    EXPECT_EQ(GraAtt->GetAttrLayerState(200), 1);
}

TEST_F(FileDisplaySetupTest, UnusableGroupScalesShowAtDisplayScaleOne) {
    // Besides zero, negative and non-finite values, the list has two positive numbers so small
    // that their reciprocal overflows: 1 / 1e-320 exceeds the largest double. Checking only for a
    // positive finite scale would let infinity through.
    const double scales[] = {0.0, -0.0, -5.0, kNaN, kInf, -kInf, 1e-320, std::numeric_limits<double>::denorm_min()};
    for (double s : scales) {
        SCOPED_TRACE(s);
        EXPECT_EQ(DisplayScaleOf(s), 1.0);
        d.EntLgrp[0].adScale = s;
        d.EntLgrp[0].anGLay = 2;
        SetGAttLayer(d);
        EXPECT_EQ(GraAtt->GetAttrLayerScale(0), 1.0);
        TJwsData sym;
        sym.DataDefaultSet();
        sym.EntLgrp[0].adScale = s;
        SetGAttLayer(sym);
        EXPECT_EQ(GraAtt->GetAttrLayerScale(0), 1.0);
        TJwkData k;
        // The header scale is single precision, so the two tiny values arrive here as zero and
        // take the zero path instead of the overflow path.
        k.Enthd.scale = static_cast<float>(s);
        SetGAttLayer(k);
        EXPECT_EQ(GraAtt->GetAttrLayerScale(0), 1.0);
    }
    // A huge scale is still usable, because its reciprocal can be represented; the guard must not
    // replace it with 1.
    EXPECT_DOUBLE_EQ(DisplayScaleOf(1e300), 1e-300);
    TJwcData c;
    c.DataDefaultSet();
    c.EntLgrp[0].scale = 0.0f;
    SetGAttLayer(c);
    EXPECT_EQ(GraAtt->GetAttrLayerScale(0), 1.0);
}

}  // namespace
