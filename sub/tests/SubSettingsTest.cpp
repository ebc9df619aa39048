/*
 * Checks how TSubSettings::ReadSettingsFile turns the lines of a settings file into fields. A test
 * builds the main program's default lines, changes some by 0-based index, writes them to a
 * temporary folder and compares the fields after the read. Two sets of defaults meet here: those
 * the object falls back on when a line is absent or rejected, and those the default file itself
 * carries. The read also sets the globals WakuWidth and WakuHeight, so its effect reaches beyond
 * the object.
 */
#include "sub/SubSettings.h"

#include "common/RunState.h"
#include "sub/tests/SubTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace subtest;

void ExpectDefaults(const TSubSettings& s)
{
    EXPECT_EQ(s.llgrp, 15);
    EXPECT_EQ(s.psize, 1);
    EXPECT_EQ(s.colsel, 0);
    EXPECT_EQ(s.ltpsel, 0);
    EXPECT_EQ(s.mtxsel, 1);
    EXPECT_EQ(s.crvlin, 7);
    EXPECT_EQ(s.wdpoly, 0);
    EXPECT_DOUBLE_EQ(s.phatch, 0.1);
    EXPECT_EQ(s.txtwid, 0);
    EXPECT_FALSE(s.cb3);
    EXPECT_FALSE(s.cb4);
    EXPECT_TRUE(s.cb5);
    EXPECT_FALSE(s.cb6);
    EXPECT_EQ(s.HatchMaxN, 1000);
    EXPECT_FALSE(s.cb7);
    EXPECT_DOUBLE_EQ(s.mlength, 0.000001);
    EXPECT_EQ(s.cb11, 0);
    EXPECT_EQ(s.scalelist, u"");
    EXPECT_EQ(s.JwwPath, u"");
    EXPECT_EQ(s.cb12, 0);
}

TEST(SubSettings, MissingFileKeepsEveryDefault) {
    TempFolder dir("settings-missing");
    TSubSettings s;
    // Two fields and both globals are moved off their defaults first, so the test passes only if
    // the read puts defaults back. A read that merely returned on a missing file would leave llgrp
    // at 3 and cb5 false.
    s.llgrp = 3;
    s.cb5 = false;
    WakuWidth = WakuHeight = 0;
    s.ReadSettingsFile(dir / "Brevanton.dat");
    ExpectDefaults(s);
    EXPECT_EQ(WakuWidth, 420);
    EXPECT_EQ(WakuHeight, 297);
}

TEST(SubSettings, ReadsTheFileTheMainProgramWrites) {
    TempFolder dir("settings-main");
    std::vector<std::u16string> lines = DefaultSettingsLines();
    lines[14] = u"0";
    lines[15] = u"11";
    lines[16] = u"2";
    lines[17] = u"1";
    lines[20] = u"0";
    lines[21] = u"20";
    lines[22] = u"3";
    lines[32] = u"4";
    lines[36] = u"1";
    lines[37] = u"1";
    lines[38] = u"0";
    lines[39] = u"1";
    lines[40] = u"500";
    lines[41] = u"1";
    lines[42] = u"0.25";
    lines[43] = u"2";
    lines[48] = u"1";
    lines.push_back(u"99");  // lines after 48 are not read
    WriteUtf8Lines(dir / "Brevanton.dat", lines);

    TSubSettings s;
    s.ReadSettingsFile(dir / "Brevanton.dat");
    EXPECT_EQ(s.llgrp, 0);
    EXPECT_EQ(s.psize, 11);
    EXPECT_EQ(s.colsel, 2);
    EXPECT_EQ(s.ltpsel, 1);
    EXPECT_EQ(s.mtxsel, 0);
    EXPECT_EQ(s.crvlin, 20);
    EXPECT_EQ(s.wdpoly, 3);
    EXPECT_DOUBLE_EQ(s.phatch, 0.5);
    EXPECT_EQ(s.txtwid, 4);
    EXPECT_TRUE(s.cb3);
    EXPECT_TRUE(s.cb4);
    EXPECT_FALSE(s.cb5);
    EXPECT_TRUE(s.cb6);
    EXPECT_EQ(s.HatchMaxN, 500);
    EXPECT_TRUE(s.cb7);
    EXPECT_DOUBLE_EQ(s.mlength, 0.25);
    EXPECT_EQ(s.cb11, 2);
    // Compared with the line itself, so the test need not repeat the main program's default list.
    EXPECT_EQ(s.scalelist, lines[46]);
    EXPECT_EQ(s.JwwPath, u"C:\\JWW\\");
    EXPECT_EQ(s.cb12, 1);
}

TEST(SubSettings, AShortFileLeavesTheLinesItLacksAtTheirDefaults) {
    TempFolder dir("settings-short");
    std::vector<std::u16string> lines = DefaultSettingsLines();
    lines.resize(20);
    lines[14] = u"7";
    lines[15] = u"4";
    lines[16] = u"1";
    lines[17] = u"2";
    // Plain CP932 without a mark, as an older or hand-made file may be.
    WriteCp932Lines(dir / "Brevanton.dat", lines);

    TSubSettings s;
    s.ReadSettingsFile(dir / "Brevanton.dat");
    EXPECT_EQ(s.llgrp, 7);
    EXPECT_EQ(s.psize, 4);
    EXPECT_EQ(s.colsel, 1);
    EXPECT_EQ(s.ltpsel, 2);
    EXPECT_EQ(s.mtxsel, 1);
    EXPECT_TRUE(s.cb5);   // model space only
    EXPECT_EQ(s.cb12, 0); // JWW 600
}

// Every case is the default file with one line changed.
TEST(SubSettings, LineValues) {
    struct Case {
        // Index into the vector of lines, counted from 0, so 48 is the last of the 49.
        int line;
        std::u16string text;
        // Receives the settings as const, so a check can only read them. The generic lambdas in
        // the table take their parameter type from this signature.
        std::function<bool(const TSubSettings&)> check;
        const char* what;
    };
    const Case cases[] = {
        // Blanks around a value do not make it 0 or false.
        {14, u" 3 ", [](auto& s) { return s.llgrp == 3; }, "layer group with blanks"},
        {23, u"0.25 ", [](auto& s) { return s.phatch == 0.25; }, "pitch with a trailing blank"},
        {38, u"0\t", [](auto& s) { return !s.cb5; }, "switch with a trailing tab"},
        {36, u"1 ", [](auto& s) { return s.cb3; }, "switch with a trailing blank"},
        // Out-of-range choices keep their defaults.
        {14, u"16", [](auto& s) { return s.llgrp == 15; }, "layer group 16"},
        {14, u"-1", [](auto& s) { return s.llgrp == 15; }, "layer group -1"},
        {15, u"12", [](auto& s) { return s.psize == 1; }, "paper size 12"},
        {20, u"2", [](auto& s) { return s.mtxsel == 1; }, "text mode 2"},
        {22, u"4", [](auto& s) { return s.wdpoly == 0; }, "width mode 4"},
        {32, u"5", [](auto& s) { return s.txtwid == 0; }, "width limit 5"},
        {43, u"3", [](auto& s) { return s.cb11 == 0; }, "dimension mode 3"},
        {48, u"2", [](auto& s) { return s.cb12 == 0; }, "version choice 2"},
        {48, u"-1", [](auto& s) { return s.cb12 == 0; }, "version choice -1 (no selection)"},
        // Colour and line-type modes: every value other than 0 and 1 is the table.
        {16, u"-1", [](auto& s) { return s.colsel == -1; }, "colour mode -1"},
        {17, u"$2", [](auto& s) { return s.ltpsel == 2; }, "hexadecimal line-type mode"},
        // Counts and pitches that are 0 or negative keep their defaults.
        {21, u"0", [](auto& s) { return s.crvlin == 7; }, "curve points 0"},
        {21, u"-5", [](auto& s) { return s.crvlin == 7; }, "curve points -5"},
        {21, u"07", [](auto& s) { return s.crvlin == 7; }, "curve points 07"},
        {23, u"0", [](auto& s) { return s.phatch == 0.1; }, "pitch 0"},
        {23, u"-0.5", [](auto& s) { return s.phatch == 0.1; }, "negative pitch"},
        {23, u"1,5", [](auto& s) { return s.phatch == 0.1; }, "a comma is no decimal separator"},
        {23, u"2.5e-1", [](auto& s) { return s.phatch == 0.25; }, "pitch with exponent"},
        {40, u"0", [](auto& s) { return s.HatchMaxN == 1000; }, "hatch items 0"},
        {40, u"abc", [](auto& s) { return s.HatchMaxN == 1000; }, "hatch items not a number"},
        {42, u"1e-3", [](auto& s) { return s.mlength == 0.001; }, "tiny-line length"},
        // The foundation's true-words, and some that are not.
        {36, u"T", [](auto& s) { return s.cb3; }, "T"},
        {36, u"tru", [](auto& s) { return s.cb3; }, "tru"},
        {36, u"True", [](auto& s) { return s.cb3; }, "True"},
        {36, u"on", [](auto& s) { return s.cb3; }, "on"},
        {36, u"１", [](auto& s) { return s.cb3; }, "full-width 1"},
        {36, u"○", [](auto& s) { return s.cb3; }, "circle"},
        {36, u"真", [](auto& s) { return s.cb3; }, "shin"},
        {36, u"正", [](auto& s) { return s.cb3; }, "sei"},
        {36, u"2", [](auto& s) { return !s.cb3; }, "2"},
        {36, u"yes", [](auto& s) { return !s.cb3; }, "yes"},
        {38, u"", [](auto& s) { return !s.cb5; }, "an empty switch line is false"},
        // Texts.
        {47, u"D:\\Jw_cad\\", [](auto& s) { return s.JwwPath == u"D:\\Jw_cad\\"; }, "Jw_cad folder"},
        {46, u"1/1,1/2 ", [](auto& s) { return s.scalelist == u"1/1,1/2"; }, "scale list"},
    };
    TempFolder dir("settings-lines");
    for (const Case& c : cases) {
        // Fresh lines and a fresh object for each case keep one case's change out of the next. The
        // file name is reused, so each write has to replace the previous content.
        std::vector<std::u16string> lines = DefaultSettingsLines();
        lines[static_cast<std::size_t>(c.line)] = c.text;
        WriteUtf8Lines(dir / "Brevanton.dat", lines);
        TSubSettings s;
        s.ReadSettingsFile(dir / "Brevanton.dat");
        // A failed EXPECT lets the loop go on, so one run reports every failing case by its
        // description.
        EXPECT_TRUE(c.check(s)) << c.what;
    }
}

}  // namespace
