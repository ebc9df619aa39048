#include <gtest/gtest.h>

#include "jwother/JwcDefaults.h"

namespace {

TEST(JwcDefaults, HoldTheTableFromProgramStartAndJwcDefaultSetPutsItBack) {
    // Before any JwcDefaultSet in this process the values are already there.
    EXPECT_EQ(JwcDefColor, 1);
    EXPECT_EQ(JwcDefLtype, 1);
    EXPECT_EQ(JwcDefMojiType[1].pen, 1);
    EXPECT_EQ(JwcDefMojiType[1].spacing, 0.5);
    EXPECT_EQ(JwcDefMojiType[9].width, 10.0);

    JwcDefColor = 5;
    JwcDefMojiType[0].pen = 9;
    JwcDefaultSet();
    JwcDefaultSet();  // twice: plain values, the same state
    EXPECT_EQ(JwcDefColor, 1);
    EXPECT_EQ(JwcDefMojiType[0].pen, 1);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(JwcDefMojiType[i].pen, kJwcDefMojiTypeTable[i].pen);
        EXPECT_EQ(JwcDefMojiType[i].height, kJwcDefMojiTypeTable[i].height);
    }
}

TEST(JwcDefaults, ColourAndLineTypeChecks) {
    JwcDefaultSet();
    struct Case {
        int in;
        int colour;
    };
    for (const Case c : {Case{1, 1}, Case{6, 6}, Case{0, 1}, Case{7, 1}, Case{255, 1}}) {
        auto b = static_cast<std::uint8_t>(c.in);
        JwcColorCheck(b);
        EXPECT_EQ(b, c.colour) << c.in;
    }
    // The whole word is tested: 256 would be 0 in its low byte, 258 would be 2.
    for (const Case c : {Case{256, 1}, Case{258, 1}, Case{3, 3}, Case{0, 1}}) {
        auto w = static_cast<std::uint16_t>(c.in);
        JwcColorCheckW(w);
        EXPECT_EQ(w, c.colour) << c.in;
    }
    struct LCase {
        int ltype;
        int expected;
    };
    for (const LCase c : {LCase{9, 9}, LCase{11, 11}, LCase{18, 18}, LCase{1, 1}, LCase{0, 1}, LCase{10, 1},
                          LCase{19, 1}}) {
        std::uint8_t col = 3;
        auto lt = static_cast<std::uint8_t>(c.ltype);
        JwcColorLtypeCheck(col, lt);
        EXPECT_EQ(lt, c.expected) << c.ltype;
        EXPECT_EQ(col, 3);
    }
    // Colour and line type are tested apart: a valid line type survives a bad colour.
    std::uint8_t col = 9, lt = 12;
    JwcColorLtypeCheck(col, lt);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(lt, 12);
}

TEST(JwcDefaults, ChecksUseTheLowBitsOfTheDefaults) {
    JwcDefColor = 0x105;  // low byte 5, low word 0x105
    JwcDefLtype = 0x20B;  // low byte 11
    std::uint8_t b = 0;
    JwcColorCheck(b);
    EXPECT_EQ(b, 5);
    std::uint16_t w = 0;
    JwcColorCheckW(w);
    EXPECT_EQ(w, 0x105);
    std::uint8_t col = 2, lt = 0;
    JwcColorLtypeCheck(col, lt);
    EXPECT_EQ(lt, 11);
    JwcDefaultSet();
}

}  // namespace
