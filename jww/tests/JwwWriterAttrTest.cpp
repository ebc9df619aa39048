#include <gtest/gtest.h>

#include <vector>

#include "common/RunState.h"
#include "jww/JwwWriterAttr.h"
#include "jww/tests/JwwWriterTestSupport.h"

using jwwtest::Hex;

namespace {

TEST(JwwAttrOut, FifteenBytesFrom351ThirteenBelow) {
    TEntJwwAttr a;
    a.lGroup = 0x01020304;
    a.nPenStyle = 5;
    a.nPenColor = 7;
    a.nPenWidth = 0x0102;
    a.nLayer = 15;
    a.nGLayer = 14;
    a.sFlg = 0xABCD;

    TJwwArchiveWriter ar351(false, 351);
    AttrOut(ar351, 351, kJwwLine, a);
    EXPECT_EQ(Hex(ar351.Buffer()), "04 03 02 01 05 07 00 02 01 0F 00 0E 00 CD AB");

    TJwwArchiveWriter ar350(false, 350);
    AttrOut(ar350, 350, kJwwLine, a);
    EXPECT_EQ(Hex(ar350.Buffer()), "04 03 02 01 05 07 00 0F 00 0E 00 CD AB");
}

struct ClampCase {
    int32_t ver;
    int kind;
    int style;
    int color;
    int wantStyle;
    int wantColor;
};

// Line types and colours by version and kind; DefPenLtype and DefPenNo are
// set to 5 and 3 so that a default put in place is told apart from a kept 1.
TEST(JwwAttrOut, LineTypeAndColourClamps) {
    DefPenLtype = 5;
    DefPenNo = 3;
    const std::vector<ClampCase> cases = {
        // Below 420: SXF line types of lines and arcs become basic ones.
        {419, kJwwLine, 31, 1, 1, 1},
        {419, kJwwLine, 32, 1, 4, 1},
        {419, kJwwEnko, 43, 1, 8, 1},
        {419, kJwwLine, 44, 1, 17, 1},
        {419, kJwwLine, 45, 1, 17, 1},
        {419, kJwwLine, 46, 1, 5, 1},
        {419, kJwwEnko, 62, 1, 5, 1},
        // ... and SXF colours of kinds 1-6 basic pens.
        {419, kJwwLine, 1, 101, 1, 2},
        {419, kJwwEnko, 1, 116, 1, 2},
        {419, kJwwLine, 1, 117, 1, 3},
        {419, kJwwTen, 1, 105, 1, 4},
        {419, kJwwMoji, 1, 356, 1, 3},
        {419, kJwwSunpo, 0, 110, 0, 8},
        {419, kJwwSolid, 1, 107, 1, 1},
        {419, kJwwBlock, 1, 101, 1, 101},  // inserts keep theirs
        // From 420 SXF values stay.
        {420, kJwwLine, 31, 101, 31, 101},
        {420, kJwwEnko, 62, 356, 62, 356},
        // Lines and arcs: 1-9, 11-19, 31-62.
        {600, kJwwLine, 0, 1, 5, 1},
        {600, kJwwLine, 9, 1, 9, 1},
        {600, kJwwLine, 10, 1, 5, 1},
        {600, kJwwLine, 19, 1, 19, 1},
        {600, kJwwEnko, 20, 1, 5, 1},
        {600, kJwwEnko, 30, 1, 5, 1},
        {600, kJwwLine, 63, 1, 5, 1},
        // Points: 1 or 100, anything else 1 (not the default); no SXF mapping.
        {600, kJwwTen, 100, 1, 100, 1},
        {600, kJwwTen, 2, 1, 1, 1},
        {419, kJwwTen, 31, 1, 1, 1},
        // Texts: 1-9, else 1.
        {600, kJwwMoji, 0, 1, 1, 1},
        {600, kJwwMoji, 9, 1, 9, 1},
        {600, kJwwMoji, 10, 1, 1, 1},
        // Kinds 1-5: pens 1-9 and 101-356.
        {600, kJwwLine, 1, 0, 1, 3},
        {600, kJwwMoji, 1, 10, 1, 3},
        {600, kJwwSunpo, 77, 100, 77, 3},
        {600, kJwwTen, 1, 357, 1, 3},
        // Solids also keep pen 10 (their own colour).
        {600, kJwwSolid, 101, 10, 101, 10},
        {600, kJwwSolid, 1, 11, 1, 3},
        {600, kJwwSolid, 1, 0, 1, 3},
        // Inserts and definitions keep both.
        {600, kJwwBlock, 0, 0, 0, 0},
        {600, kJwwClassList, 200, 999, 200, 999},
    };
    for (const ClampCase& c : cases) {
        TEntJwwAttr a;
        a.nPenStyle = static_cast<uint8_t>(c.style);
        a.nPenColor = static_cast<uint16_t>(c.color);
        const TEntJwwAttr r = JwwAttrClamp(c.ver, c.kind, a);
        EXPECT_EQ(r.nPenStyle, c.wantStyle) << "ver " << c.ver << " kind " << c.kind << " style " << c.style;
        EXPECT_EQ(r.nPenColor, c.wantColor) << "ver " << c.ver << " kind " << c.kind << " color " << c.color;
    }
    ResetRunState();
}

TEST(JwwAttrOut, DefaultsAreReadAsTheirLowBits) {
    DefPenLtype = 0x107;
    DefPenNo = 0x10004;
    TEntJwwAttr a;
    const TEntJwwAttr r = JwwAttrClamp(600, kJwwLine, a);
    EXPECT_EQ(r.nPenStyle, 7);
    EXPECT_EQ(r.nPenColor, 4);
    ResetRunState();
}

TEST(JwwAttrOut, LayersAndWidthsForEveryKind) {
    for (int kind = 1; kind <= 8; ++kind) {
        TEntJwwAttr a = jwwtest::Attr(1, 1, 16, 15);
        a.nPenWidth = 30001;
        a.lGroup = 0xFFFFFFFF;
        a.sFlg = 0xFFFF;
        TEntJwwAttr r = JwwAttrClamp(600, kind, a);
        EXPECT_EQ(r.nLayer, 0) << kind;
        EXPECT_EQ(r.nGLayer, 15) << kind;
        EXPECT_EQ(r.nPenWidth, 0) << kind;
        EXPECT_EQ(r.lGroup, 0xFFFFFFFFu) << kind;
        EXPECT_EQ(r.sFlg, 0xFFFF) << kind;

        a = jwwtest::Attr(1, 1, 15, 16);
        a.nPenWidth = 30000;
        r = JwwAttrClamp(600, kind, a);
        EXPECT_EQ(r.nLayer, 15) << kind;
        EXPECT_EQ(r.nGLayer, 0) << kind;
        EXPECT_EQ(r.nPenWidth, 30000) << kind;
    }
}

}  // namespace
