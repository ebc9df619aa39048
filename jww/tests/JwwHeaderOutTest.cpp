/*
 * Checks the header the writer produces from two sides: fields read straight from the byte string
 * at fixed offsets, and the walker, which parses the same bytes back into a document and a map of
 * section offsets. The tests start from a fresh default document, write it at a chosen version and
 * option, and compare sizes, fields or offsets. The expected numbers hang together: a field that
 * grows moves every section behind it, so the document sizes, the offsets and the version table
 * have to be updated as one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "jww/tests/JwwWriterTestSupport.h"

using namespace jwwtest;

namespace {

// Rebuilds a little-endian double. The loop starts at the highest byte, so each shift leaves the
// byte at `at` lowest: 00 00 00 00 00 00 F0 3F becomes 0x3FF0000000000000, which is 1.0. at()
// throws when fewer than eight bytes remain, so a short file cannot pass by reading past its end.
double DoubleAt(const std::string& b, std::size_t at) {
    uint64_t u = 0;
    // Without the unsigned char cast, a byte of 0x80 or more would be sign-extended where char is
    // signed, and the OR would then set all the bits above it.
    for (int k = 7; k >= 0; --k) u = (u << 8) | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(k)));
    double d;
    // Copies the bit pattern; an assignment would convert the integer's value instead.
    std::memcpy(&d, &u, 8);
    return d;
}

// Reads the four bytes of DWordAt as signed, so FF FF FF FF compares equal to -1 and D4 FE FF FF
// to -300.
int32_t IntAt(const std::string& b, std::size_t at) { return static_cast<int32_t>(DWordAt(b, at)); }

// The empty default document: 16,693 bytes at 600 with option 0, 20,980
// at 700 with option 32 (every string then carries FF FE FF and two bytes a
// character, and the image section adds its DWORD).
TEST(JwwHeaderOut, EmptyDefaultDocumentSizes) {
    TJwwData d = DefaultDoc();
    const Written w600 = WriteJww(d, 600, 0);
    ASSERT_TRUE(w600.ok);
    EXPECT_EQ(w600.bytes.size(), 16693u);
    // The 4,287 bytes more than at 600 are 3 for the marker of each of the 563 strings (1,689),
    // one more for each of their 2,594 characters, and 4 for the image count.
    const Written w700 = WriteJww(d, 700, 32);
    ASSERT_TRUE(w700.ok);
    EXPECT_EQ(w700.bytes.size(), 20980u);
    // The tail is the entity count and the definition count, two bytes each, then the image count
    // of four bytes, which the file at 600 does not have.
    EXPECT_EQ(Hex(w700.bytes.substr(w700.bytes.size() - 8)), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(Hex(w600.bytes.substr(w600.bytes.size() - 4)), "00 00 00 00");
}

// Where the header's fields lie in the empty default document at 600
// (every string one byte), worked out from the field table by hand.
TEST(JwwHeaderOut, FieldOffsetsOfTheDefaultDocument) {
    TJwwData d = DefaultDoc();
    const Written w = WriteJww(d, 600, 0);
    ASSERT_TRUE(w.ok);
    const std::string& b = w.bytes;

    EXPECT_EQ(b.substr(0, 8), "JwwData.");
    EXPECT_EQ(Hex(b.substr(8, 4)), "58 02 00 00");
    EXPECT_EQ(Hex(b.substr(12, 1)), "00");  // empty memo
    // Layer group 0 and its layers 0 and 1, then group 1.
    EXPECT_EQ(IntAt(b, 21), 3);
    // A layer group takes 148 bytes: a head of 20 (integers at 21 and 25, a double at 29, an
    // integer at 37), then 16 layers of 8 bytes from 41. Sixteen groups end at 21 + 16 * 148 =
    // 2389, where the filler begins.
    EXPECT_EQ(IntAt(b, 25), 0);
    EXPECT_EQ(DoubleAt(b, 29), 1.0);
    EXPECT_EQ(IntAt(b, 37), 0);
    EXPECT_EQ(IntAt(b, 41), 3);
    EXPECT_EQ(IntAt(b, 49), 2);
    EXPECT_EQ(IntAt(b, 21 + 148), 2);
    EXPECT_EQ(IntAt(b, 21 + 148 + 20), 3);
    EXPECT_EQ(b.substr(2389, 56), std::string(56, ' '));
    EXPECT_EQ(IntAt(b, 2445), 2001112);
    EXPECT_EQ(IntAt(b, 2461), 4100);
    EXPECT_EQ(IntAt(b, 2465), 0);
    EXPECT_EQ(IntAt(b, 2469), -300);
    EXPECT_EQ(DoubleAt(b, 2489), 1.0);     // dPrtBairitsu
    EXPECT_EQ(DoubleAt(b, 2505), 15.0);    // dMemoriHyoujiMin
    // An empty one-byte string is just its zero length byte, so the group names start at 2545 +
    // 256 = 2801 and end at 2817. A default name with any text in it would shift every later
    // offset.
    EXPECT_EQ(b.substr(2545, 272), std::string(272, '\0'));  // 256 + 16 empty names
    EXPECT_EQ(DoubleAt(b, 2817), 1.5);     // dKageLevel
    EXPECT_EQ(DoubleAt(b, 2853), 100.0);   // dTenkuuZuEnkoR
    EXPECT_EQ(DoubleAt(b, 2865), 1.0);     // dBairitsu
    EXPECT_EQ(IntAt(b, 2913 + 24), -1);    // nZoomJumpGLay[1]
    EXPECT_EQ(IntAt(b, 3189), 1);          // nMojiBG
    // The value at index 9 of adFukusenSuuchi: 9 * 8 = 72 bytes in.
    EXPECT_EQ(DoubleAt(b, 3193 + 72), 500.0);
    // Screen pens take 8 bytes each and print pens 16, the point radius being the last 8 of them.
    // Ten of each run from 3281 to 3361 and from there to 3521.
    EXPECT_EQ(DWordAt(b, 3281), 0xFFFFFFu);  // pen 0
    EXPECT_EQ(DWordAt(b, 3289), 0xC0C000u);  // pen 1
    EXPECT_EQ(DWordAt(b, 3361), 0xFFFFFFu);
    EXPECT_EQ(DoubleAt(b, 3369), 0.1);
    EXPECT_EQ(DWordAt(b, 3521), 0x99999999u);
    EXPECT_EQ(DWordAt(b, 3649), 0xCCB2B32Au);  // first random line
    EXPECT_EQ(IntAt(b, 3853), 10);              // print setting
    EXPECT_EQ(IntAt(b, 3865), -4500);           // dEye_H_Ichi_1
    EXPECT_EQ(IntAt(b, 3949), 10);              // nSolidNinniColor
    EXPECT_EQ(IntAt(b, 3953), 0xC0C0C0);
    // The colour table has 257 entries of 8 bytes, so it ends at 3957 + 2056 = 6013, where the
    // names start.
    EXPECT_EQ(IntAt(b, 3957 + 8 * 2), 0x0000FF);  // SXF colour 2
    // The 07 is the length byte. After the seven characters come two integers and a double, hence
    // 6021 and 6029 below. These records vary in length with the name, so the offsets from 12568
    // on depend on the text of the default names.
    EXPECT_EQ(Hex(b.substr(6013, 8)), "07 " + Hex("Color_0"));
    EXPECT_EQ(IntAt(b, 6021), 400);
    EXPECT_EQ(DoubleAt(b, 6029), 0.18);
    // 33 line types of 16 bytes take 528, which leads to their names at 13096.
    EXPECT_EQ(DWordAt(b, 12568), 0xFFFFFFFFu);
    EXPECT_EQ(IntAt(b, 12572), 32);
    EXPECT_EQ(Hex(b.substr(13096, 8)), "07 " + Hex("Ltype_0"));
    // Ten text kinds of 28 bytes, the integer of each at 24, end at 16309 + 280 = 16589.
    EXPECT_EQ(DoubleAt(b, 16309), 2.0);
    EXPECT_EQ(IntAt(b, 16309 + 24), 1);
    EXPECT_EQ(DoubleAt(b, 16589), 3.0);
    EXPECT_EQ(DoubleAt(b, 16605), 0.5);
    EXPECT_EQ(IntAt(b, 16613), 2);
    EXPECT_EQ(DoubleAt(b, 16681), 1.0);  // adMojiKijunZureY2, the last field

    // The walker finds the same landmarks.
    const JwwWalk walk = WalkJww(b);
    ASSERT_TRUE(walk.ok) << walk.error;
    const std::map<std::string, std::size_t> expected = {
        {"strMemo", 12},           {"nZumen", 13},           {"layerStates", 21},
        {"filler", 2389},          {"lnSunpou1", 2445},      {"nMaxDrawWid", 2469},
        {"DPPrtGenten_x", 2473},   {"layerNames", 2545},     {"groupNames", 2801},
        {"dKageLevel", 2817},      {"nMMTani3D", 2861},      {"zoomJumps", 2913},
        {"adFukusenSuuchi", 3193}, {"pens", 3281},           {"printPens", 3361},
        {"ltypes", 3521},          {"nDrawGamenTen", 3813},  {"printSetting", 3853},
        {"lnDrawTime", 3857},      {"dSenNagasaSnpou", 3917}, {"nSolidNinniColor", 3949},
        {"sxfColors", 3957},       {"sxfColorNames", 6013},  {"sxfLtypes", 12568},
        {"sxfLtypeNames", 13096},  {"mojiKinds", 16309},     {"dMojiSizeX", 16589},
        {"entityList", 16689},     {"blockDefs", 16691},
    };
    // The whole map is compared, so a section the walker records in addition fails here as well as
    // one that is missing or moved.
    EXPECT_EQ(walk.offsets, expected);
}

TEST(JwwHeaderOut, StringsOfVersion700WithOption32AreUtf16) {
    TJwwData d = DefaultDoc();
    d.EntLay[1].aStrLayName = u"壁";
    const Written w = WriteJww(d, 700, 32);
    ASSERT_TRUE(w.ok);
    // 0x2BC is 700. The empty memo follows as the marker and a count of 0.
    EXPECT_EQ(Hex(w.bytes.substr(8, 8)), "BC 02 00 00 FF FE FF 00");
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_EQ(walk.ansiStrings, 0u);
    // The memo, the layer names, the group names, the SXF colour names and the SXF line type
    // names.
    EXPECT_EQ(walk.utf16Strings, 1u + 256u + 16u + 257u + 33u);
    const std::size_t names = walk.offsets.at("layerNames");
    // Layer 0 is empty and takes four bytes. Layer 1 shows that the count is in characters, not
    // bytes: 01, then U+58C1 with its low byte first.
    EXPECT_EQ(Hex(w.bytes.substr(names, 10)), "FF FE FF 00 FF FE FF 01 C1 58");
    EXPECT_EQ(walk.doc.EntLay[1].aStrLayName, u"壁");
}

// Sizes of the empty default document by version: the rows each version
// gate adds.
TEST(JwwHeaderOut, VersionGates) {
    // Most gates have a version on either side, so a gate that is off by one shows up. The steps
    // agree with the offsets tested above: the SXF tables run from 3957 to 16309, which is 12352,
    // and the part from 2913 to 3193 takes 280 bytes where four older jumps took 96, which is 184
    // less. With option 0 the strings stay one byte a character at 700, so only the image count is
    // added there.
    const std::vector<std::pair<int32_t, std::size_t>> cases = {
        {222, 4041},   // no eye settings
        {223, 4101},   // + eye settings (60)
        {224, 4101},   {225, 4133},   // + dimension sizes (32)
        {229, 4133},   {230, 4141},   // + solid colour (8)
        {231, 4325},   // 8 zoom jumps and the dimension settings instead of 4 jumps (+184)
        {299, 4325},   {300, 4341},   // + sky settings (16)
        {350, 4341},   {351, 4341},   {419, 4341},
        {420, 16693},  // + SXF tables (12352)
        {599, 16693},  {600, 16693},  {699, 16693},
        {700, 16697},  // + image count
    };
    for (const auto& [ver, size] : cases) {
        TJwwData d = DefaultDoc();
        const Written w = WriteJww(d, ver, 0);
        ASSERT_TRUE(w.ok) << ver;
        EXPECT_EQ(w.bytes.size(), size) << ver;
        const JwwWalk walk = WalkJww(w.bytes);
        EXPECT_TRUE(walk.ok) << ver << ": " << walk.error;
        EXPECT_EQ(walk.version, ver);
        EXPECT_EQ(walk.offsets.count("sxfColors"), ver >= 420 ? 1u : 0u) << ver;
    }
}

// One row of the table: set changes a default document before it is written at ver, and check
// judges only what the walker read back from the bytes. what names the row in a failure message.
struct HeaderCase {
    const char* what;
    int32_t ver;
    std::function<void(TJwwData&)> set;
    std::function<bool(const JwwWalk&)> check;
};

// The writer's clamps and rewritings of header values, read back through
// the walker.
TEST(JwwHeaderOut, ClampsAndRewritings) {
    // Ranges are tested by a value just outside them: pen widths 1 to 16, print widths 1 to 500,
    // point radius 0.1 to 10, text sizes 1e-10 to 1e10 after dropping the sign. Colours outside 0
    // to 0xFFFFFF become 0 instead of the nearest limit. Names lose ^m, a written-out \n and
    // control characters such as tab; a layer name left empty becomes one space, while a blank SXF
    // name becomes its numbered default.
    const std::vector<HeaderCase> cases = {
        {"nMaxDrawWid at 420", 420, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -300; },
         [](const JwwWalk& w) { return w.doc.Enthd.nMaxDrawWid == -101; }},
        {"nMaxDrawWid at 421", 421, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -300; },
         [](const JwwWalk& w) { return w.doc.Enthd.nMaxDrawWid == -300; }},
        {"nMaxDrawWid -101 at 420", 420, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -101; },
         [](const JwwWalk& w) { return w.doc.Enthd.nMaxDrawWid == -101; }},
        {"nMaxDrawWid -50 at 300", 300, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -50; },
         [](const JwwWalk& w) { return w.doc.Enthd.nMaxDrawWid == -50; }},
        {"print setting at 599", 599, [](TJwwData& d) { d.Enthd.nPrtDispOnlyNonDraw = 1; },
         [](const JwwWalk& w) { return w.printSetting == 1; }},
        {"print setting at 600", 600, [](TJwwData& d) { d.Enthd.nPrtDispOnlyNonDraw = 1; },
         [](const JwwWalk& w) { return w.printSetting == 11; }},
        {"print resolution 3", 600, [](TJwwData& d) { d.Enthd.nPrtDpi = 3; },
         [](const JwwWalk& w) { return w.printSetting == 30; }},
        {"print resolution 0", 600, [](TJwwData& d) { d.Enthd.nPrtDpi = 0; },
         [](const JwwWalk& w) { return w.printSetting == 10; }},
        {"print resolution wraps", 600, [](TJwwData& d) { d.Enthd.nPrtDpi = 0x7FFFFFFF; },
         [](const JwwWalk& w) { return w.printSetting == 0xFFFFFFF6u; }},
        {"pen 0 print colour", 600, [](TJwwData& d) { d.EntCol[0].aPrtPenColor = 0x123456; },
         [](const JwwWalk& w) { return w.doc.EntCol[0].aPrtPenColor == 0xFFFFFF; }},
        {"pen colour above 0xFFFFFF", 600, [](TJwwData& d) { d.EntCol[3].aPenColor = 0x1000000; },
         [](const JwwWalk& w) { return w.doc.EntCol[3].aPenColor == 0; }},
        {"negative pen colour", 600, [](TJwwData& d) { d.EntCol[3].aPrtPenColor = -1; },
         [](const JwwWalk& w) { return w.doc.EntCol[3].aPrtPenColor == 0; }},
        {"pen width 0", 600, [](TJwwData& d) { d.EntCol[2].anPenWidth = 0; },
         [](const JwwWalk& w) { return w.doc.EntCol[2].anPenWidth == 1; }},
        {"pen width 20", 600, [](TJwwData& d) { d.EntCol[2].anPenWidth = 20; },
         [](const JwwWalk& w) { return w.doc.EntCol[2].anPenWidth == 16; }},
        {"print width 0", 600, [](TJwwData& d) { d.EntCol[2].anPrtPenWidth = 0; },
         [](const JwwWalk& w) { return w.doc.EntCol[2].anPrtPenWidth == 1; }},
        {"print width 501", 600, [](TJwwData& d) { d.EntCol[2].anPrtPenWidth = 501; },
         [](const JwwWalk& w) { return w.doc.EntCol[2].anPrtPenWidth == 500; }},
        {"point radius 0.05", 600, [](TJwwData& d) { d.EntCol[4].adPrtTenHankei = 0.05; },
         [](const JwwWalk& w) { return w.doc.EntCol[4].adPrtTenHankei == 0.1; }},
        {"point radius 11", 600, [](TJwwData& d) { d.EntCol[4].adPrtTenHankei = 11; },
         [](const JwwWalk& w) { return w.doc.EntCol[4].adPrtTenHankei == 10; }},
        {"layer name marks", 600, [](TJwwData& d) { d.EntLay[17].aStrLayName = u"a^mb\\nc\td"; },
         [](const JwwWalk& w) { return w.doc.EntLay[17].aStrLayName == u"abcd"; }},
        {"layer name of marks only", 600, [](TJwwData& d) { d.EntLay[17].aStrLayName = u"^m"; },
         [](const JwwWalk& w) { return w.doc.EntLay[17].aStrLayName == u" "; }},
        {"group name", 600, [](TJwwData& d) { d.EntLgrp[15].aStrGLayName = u"一階\r\n"; },
         [](const JwwWalk& w) { return w.doc.EntLgrp[15].aStrGLayName == u"一階"; }},
        {"blank SXF colour name", 600, [](TJwwData& d) { d.EntColS[5].astrUDColorName = u" 　"; },
         [](const JwwWalk& w) { return w.doc.EntColS[5].astrUDColorName == u"Color_5"; }},
        {"SXF colour 0 keeps its print colour", 600, [](TJwwData&) {},
         [](const JwwWalk& w) {
             // The basic pen 0 has its print colour forced to 0xFFFFFF; SXF colour 0 does not, and
             // its default of 400 comes through.
             return w.doc.EntColS[0].astrUDColorName == u"Color_0" && w.doc.EntColS[0].aPrtPenColor == 400;
         }},
        {"SXF colours from 17 print in their own colour", 600,
         [](TJwwData& d) {
             // Indexes 16 and 17 lie on either side of the rule: 17 loses its 5 and gets its own
             // 0x102030, while 16 keeps the 6.
             d.EntColS[17].aPenColor = 0x102030;
             d.EntColS[17].aPrtPenColor = 5;
             d.EntColS[16].aPrtPenColor = 6;
         },
         [](const JwwWalk& w) {
             return w.doc.EntColS[17].aPrtPenColor == 0x102030 && w.doc.EntColS[16].aPrtPenColor == 6;
         }},
        {"SXF line type pattern 0", 600, [](TJwwData& d) { d.EntLtpS[3].alLType = 0; },
         [](const JwwWalk& w) { return w.doc.EntLtpS[3].alLType == -1; }},
        {"blank SXF line type name", 600, [](TJwwData& d) { d.EntLtpS[4].astrUDLTypeName = u"^m"; },
         [](const JwwWalk& w) { return w.doc.EntLtpS[4].astrUDLTypeName == u"LType_4"; }},
        {"user line type with an unused segment count", 600,
         [](TJwwData& d) {
             TEntJwwLineTypeExNo& t = d.EntLtpS[20];
             t.alLType = 0x12345678;
             // This count replaces the whole entry, not just the count: the pattern, the name and
             // all ten pitches set here are lost. Entry 16, in the next row, keeps the same count.
             t.anUDLTypeSegment = 3;
             t.astrUDLTypeName = u"mine";
             t.aadUDLTypePitch = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
         },
         [](const JwwWalk& w) {
             const TEntJwwLineTypeExNo& t = w.doc.EntLtpS[20];
             // The pattern has its top bit set, so it is compared as unsigned; as a signed value
             // it is negative.
             return static_cast<uint32_t>(t.alLType) == 0xC3C3C3C3u && t.anTokushuSenUintDot == 8 &&
                    t.anTokushuSenPich == 1 && t.anPrtTokushuSenPich == 8 && t.astrUDLTypeName == u"LType_20" &&
                    t.anUDLTypeSegment == 2 && t.aadUDLTypePitch[0] == 1.0 && t.aadUDLTypePitch[1] == 1.0 &&
                    t.aadUDLTypePitch[2] == 0.0 && t.aadUDLTypePitch[9] == 0.0;
         }},
        {"SXF line type below 17 keeps an odd segment count", 600,
         [](TJwwData& d) { d.EntLtpS[16].anUDLTypeSegment = 3; },
         [](const JwwWalk& w) { return w.doc.EntLtpS[16].anUDLTypeSegment == 3; }},
        {"text kind height 0", 600, [](TJwwData& d) { d.EntMoj[2].adMojiY = 0; },
         [](const JwwWalk& w) { return w.doc.EntMoj[2].adMojiY == 1e-10; }},
        {"text kind negative width", 600, [](TJwwData& d) { d.EntMoj[2].adMojiX = -4; },
         [](const JwwWalk& w) { return w.doc.EntMoj[2].adMojiX == 4; }},
        {"text kind huge width", 600, [](TJwwData& d) { d.EntMoj[9].adMojiX = 1e11; },
         [](const JwwWalk& w) { return w.doc.EntMoj[9].adMojiX == 1e10; }},
        {"current text size", 600,
         [](TJwwData& d) {
             // The sign is dropped before the limits apply, so -2 is written as 2, not raised to
             // 1e-10.
             d.Enthd.dMojiSizeX = -2;
             d.Enthd.dMojiSizeY = 1e-12;
         },
         [](const JwwWalk& w) { return w.doc.Enthd.dMojiSizeX == 2 && w.doc.Enthd.dMojiSizeY == 1e-10; }},
        {"version written, not jwVer", 600, [](TJwwData& d) { d.Enthd.jwVer = 351; },
         [](const JwwWalk& w) { return w.version == 600; }},
    };
    for (const HeaderCase& c : cases) {
        // A new document for each row keeps one row's change out of the next.
        TJwwData d = DefaultDoc();
        c.set(d);
        // The version matters to some rows: a width of -300 becomes -101 at 420 but stays at 421.
        // The print setting is the bare flag at 599; at 600 it is resolution * 10 + flag, with
        // resolution 0 taken as 1, so flag 1 gives 11. The product wraps at 32 bits: 0x7FFFFFFF *
        // 10 leaves 0xFFFFFFF6.
        const Written w = WriteJww(d, c.ver, 0);
        ASSERT_TRUE(w.ok) << c.what;
        const JwwWalk walk = WalkJww(w.bytes);
        ASSERT_TRUE(walk.ok) << c.what << ": " << walk.error;
        EXPECT_TRUE(c.check(walk)) << c.what;
    }
}

}  // namespace
