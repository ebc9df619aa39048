// The export's entity writers, read on the output model: arc angles and
// flatness, the auxiliary layer, points, texts, images, solids and
// circular solids, inserts, and the left-out hostile values; every file
// written also passes the strict ezdxf check.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <cctype>

#include "common/Encoding.h"
#include "common/Files.h"
#include "common/Numeric.h"
#include "dxfwrite/ImageSize.h"
#include "dxfwrite/SaveAttrMap.h"
#include "dxfwrite/tests/JwDocEntitiesTestSupport.h"

namespace {

using namespace JwEntTest;

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDeg = kPi / 180;

// Each test adds entities to the drawing, calls Run() to export it, and reads the output model's
// lists (deLine, deArc, deMoji and so on). Run() takes the file name, a version where it matters
// (0 is R12) and sometimes a step to slip in before the writing. Coordinates come out shifted by
// kDx and kDy and then multiplied by the scale of the layer group.
class Writers : public EntitiesTest {};

TEST_F(Writers, ArcAnglesFlatnessAndCurvesThatCannotBeWritten) {
    // kNone expects the curve in none of the three lists, which means it was left out.
    enum Kind { kCircle, kArc, kEllipse, kNone };
    struct Case {
        const char* what;
        TEntJwwEnko arc;
        Kind kind;
        // Start and sweep as written, in degrees. A sweep of -60 from 30 ends at -30, so it is
        // written as a start of 330 with a sweep of 60.
        double sa, da;
    } cases[] = {
        {"sweep of a whole turn", Arc(0, 0, 5, 0.3, 2 * kPi), kCircle, 0, 0},
        {"sweep 0", Arc(0, 0, 5, 0.3, 0), kCircle, 0, 0},
        {"negative sweep turned round", Arc(0, 0, 5, 30 * kDeg, -60 * kDeg), kArc, 330, 60},
        {"flatness 1 + 1e-13 is a circle's", Arc(0, 0, 5, 0, 90 * kDeg, 1 + 1e-13), kArc, 0, 90},
        {"flatness 1 + 1e-11 stays", Arc(0, 0, 5, 0, 90 * kDeg, 1 + 1e-11), kEllipse, 0, 90},
        {"radius 0", Arc(0, 0, 0, 0, 1), kNone, 0, 0},
        {"negative radius", Arc(0, 0, -2, 0, 1), kNone, 0, 0},
        {"radius NaN", Arc(0, 0, kNaN, 0, 1), kNone, 0, 0},
        {"radius infinite", Arc(0, 0, kInf, 0, 1), kNone, 0, 0},
        {"flatness 0", Arc(0, 0, 5, 0, 1, 0), kNone, 0, 0},
        {"negative flatness", Arc(0, 0, 5, 0, 1, -0.5), kNone, 0, 0},
        {"flatness NaN", Arc(0, 0, 5, 0, 1, kNaN), kNone, 0, 0},
        {"centre infinite", Arc(kInf, 0, 5, 0, 1), kNone, 0, 0},
        {"start NaN", Arc(0, 0, 5, kNaN, 1), kNone, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Both lists are emptied so that the counts below belong to this case alone.
        doc.EntNo.clear();
        doc.EntEnko.clear();
        Add(c.arc);
        const auto m = Run("arc" + std::to_string(n++) + ".dxf");
        ASSERT_TRUE(m);
        // The comparison yields 0 or 1, so each line also checks that the other kinds are absent.
        EXPECT_EQ(m->deCircN(), c.kind == kCircle) << c.what;
        EXPECT_EQ(m->deArcN(), c.kind == kArc) << c.what;
        EXPECT_EQ(m->deElliN(), c.kind == kEllipse) << c.what;
        if (c.kind == kArc && m->deArcN() == 1) {
            EXPECT_NEAR(m->deArc[0].sa, c.sa, 1e-9) << c.what;
            EXPECT_NEAR(m->deArc[0].da, c.da, 1e-9) << c.what;
            EXPECT_NEAR(m->deArc[0].x, kDx, 1e-12) << c.what;
        }
        if (c.kind == kEllipse && m->deElliN() == 1) {
            // Compared exactly, since a flatness this near to 1 must pass through without
            // rounding.
            EXPECT_EQ(m->deElli[0].he, 1 + 1e-11) << c.what;
        }
    }
}

// Layer index 2 is "HOJO". Colour 9 sends each kind here to it. Style 9 does so for lines, arcs,
// solids and inserts, but not for points and texts, which keep their own layer.
TEST_F(Writers, AuxiliaryEntitiesGoToHojoByTheirKindsRule) {
    // Group 1, layer 2: layer index 1 * 16 + 2 + 4 = 22.
    const int own = 22;
    const int def = Def(u"blk");
    AddTo(def, Line(0, 0, 1, 1));
    struct Case {
        const char* what;
        int kind;
        int colour, style;
        int layer;
    } cases[] = {
        {"line, colour 9", kJwwLine, 9, 1, 2},
        {"line, style 9", kJwwLine, 1, 9, 2},
        {"line", kJwwLine, 1, 1, own},
        {"arc, style 9", kJwwEnko, 1, 9, 2},
        {"arc, colour 9", kJwwEnko, 9, 1, 2},
        {"point, style 9", kJwwTen, 1, 9, own},
        {"point, colour 9", kJwwTen, 9, 1, 2},
        {"text, style 9", kJwwMoji, 1, 9, own},
        {"text, colour 9", kJwwMoji, 9, 1, 2},
        {"solid, style 9", kJwwSolid, 1, 9, 2},
        {"solid, colour 9", kJwwSolid, 9, 1, 2},
        {"insert, style 9", kJwwBlock, 1, 9, 2},
        {"insert, colour 9", kJwwBlock, 9, 1, 2},
        {"insert", kJwwBlock, 1, 1, own},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Every list is emptied, since the checks below take the layer from whichever list has an
        // entry and a leftover would be read in place of this case.
        doc.EntNo.clear();
        doc.EntLine.clear();
        doc.EntEnko.clear();
        doc.EntTen.clear();
        doc.EntMoji.clear();
        doc.EntSolid.clear();
        doc.EntBlock.clear();
        const TEntJwwAttr a = Attr(1, 2, c.colour, c.style);
        // Stays -1 when nothing was written, which matches no expected layer.
        int got = -1;
        // The shapes are plain ones that keep their kind: a flatness of 1 gives an arc rather than
        // an ellipse, and four separate corners give a quadrilateral rather than a triangle or a
        // line.
        switch (c.kind) {
            case kJwwLine: Add(Line(0, 0, 10, 0, a)); break;
            case kJwwEnko: Add(Arc(0, 0, 5, 0, 1, 1, a)); break;
            case kJwwTen: Add(Ten(1, 1, a)); break;
            case kJwwMoji: Add(Moji(0, 0, 10, 0, u"abc", a)); break;
            case kJwwSolid: Add(Solid4(0, 0, 1, 0, 1, 1, 0, 1, a)); break;
            case kJwwBlock: Add(Insert(def, 5, 5, 0, a)); break;
        }
        const auto m = Run("aux" + std::to_string(n++) + ".dxf");
        ASSERT_TRUE(m);
        if (m->deLineN()) got = m->deLine[0].lay;
        if (m->deArcN()) got = m->deArc[0].lay;
        if (m->deTenN()) got = m->deTen[0].lay;
        if (m->deMojiN()) got = m->deMoji[0].lay;
        if (m->deSld4N()) got = m->deSld4[0].lay;
        if (m->deBlockN()) got = m->deBlock[0].lay;
        EXPECT_EQ(got, c.layer) << c.what;
    }
}

TEST_F(Writers, PointsTemporarySymbolAndPlain) {
    DxfTenRadius = 0.7;
    doc.EntLgrp[0].adScale = 2;
    // A temporary point becomes a circle on the auxiliary layer, with DxfTenRadius as its radius
    // before scaling: 0.7 * 2 = 1.4.
    TEntJwwTen temp = Ten(1, 2, Attr(0, 3, 2, 1, 3));
    temp.bKariten = 1;
    TEntJwwTen plain = Ten(3, 4, Attr(0, 3, 2, 1, 3));
    // The code and angle are set on purpose although the style is not 100. They must not reach the
    // output, where both are expected to be 0.
    plain.nCode = 5;
    plain.radKaitenKaku = 1;
    // Style 100 makes the point a symbol, so its code, angle and factor are kept. The angle of -90
    // degrees is written as 270.
    TEntJwwTen symbol = Ten(5, 6, Attr(0, 3, 2, 100, 3));
    symbol.nCode = 3;
    symbol.radKaitenKaku = -kPi / 2;
    symbol.dBairitsu = 1.5;
    Add(temp);
    Add(plain);
    Add(symbol);
    const auto m = Run("points.dxf");
    ASSERT_TRUE(m);
    const double sc = 2;
    ASSERT_EQ(m->deCircN(), 1);
    EXPECT_EQ(m->deCirc[0].lay, 2);
    EXPECT_DOUBLE_EQ(m->deCirc[0].r, 0.7 * sc);
    // The shift is added before the scale is applied, hence (1 + kDx) * 2 and not 1 * 2 + kDx.
    EXPECT_DOUBLE_EQ(m->deCirc[0].x, (1 + kDx) * sc);
    ASSERT_EQ(m->deTenN(), 2);
    const TDXF_Ten& p = m->deTen[0];
    EXPECT_EQ(p.cod, 0);
    EXPECT_EQ(p.a, 0);
    EXPECT_EQ(p.wid, 5);
    // The size is the colour's point radius plus half of the width 3, then scaled.
    EXPECT_DOUBLE_EQ(p.ba, (GraAtt->GetAttrColten(2) + 3 * 0.5) * sc);
    EXPECT_EQ(p.lay, 3 + 4);
    const TDXF_Ten& s = m->deTen[1];
    EXPECT_EQ(s.cod, 3);
    EXPECT_NEAR(s.a, 270, 1e-9);
    EXPECT_DOUBLE_EQ(s.ba, 1.5 * sc);
    // A width equal to the layer's own is written as 0, so the expected value depends on what the
    // layer was given. Layer 7 is layer 3 of group 0, counted from 4.
    EXPECT_EQ(s.wid, GetDXFLineWeight(3) == m->lays[7].wid ? 0 : GetDXFLineWeight(3));
}

TEST_F(Writers, TextsStylesVerticalObliqueAndImageLikeTexts) {
    doc.EntLgrp[0].adScale = 0.5;
    // The bit 0x20 marks the text as vertical. The last two values are its height 3 and width 4,
    // which the checks below expect halved by the scale of 0.5.
    TEntJwwMoji vert = Moji(0, 0, 10, 0, u"縦", Attr(0, 0, 1, 1, 0, 0x20), 3, 4);
    vert.nMojiShu = 3;
    TEntJwwMoji big = Moji(0, 20, 10, 20, u"kind 12");
    big.nMojiShu = 12;
    TEntJwwMoji slanted = Moji(0, 40, 0, 50, u"slanted");
    // The 10000 marks the slanted form and the rest is the kind, so this is kind 2 and takes the
    // style "MOJI2". Kind 12 above has no style of its own and takes "MOJI0".
    slanted.nMojiShu = 10002;
    Add(vert);
    Add(big);
    Add(slanted);
    Add(Moji(0, 60, 10, 60, u"^@BM" u"pic.png,10"));  // an image, never a text
    Add(Moji(0, 70, 10, 70, u"^@BM words"));           // no comma: a text
    // Start and end coincide, so the text has no direction and is left out.
    Add(Moji(5, 5, 5, 5, u"degenerate"));
    for (const int scheme : {0, 1, 2}) {
        DxfMojiStyle = scheme;
        const auto m = Run("texts" + std::to_string(scheme) + ".dxf");
        ASSERT_TRUE(m);
        // Six texts went in; the image and the degenerate one are missing, so "^@BM words" sits at
        // index 3.
        ASSERT_EQ(m->deMojiN(), 4) << scheme;
        const double sc = 0.5;
        const TDXF_Moji& v = m->deMoji[0];
        EXPECT_TRUE(v.tate);
        EXPECT_DOUBLE_EQ(v.w, 4 * sc);
        EXPECT_DOUBLE_EQ(v.h, 3 * sc);
        EXPECT_EQ(v.fo, u"@ＭＳ ゴシック");
        // Schemes 0 and 1 move a vertical text by half its height, 3 / 2 = 1.5, across its base
        // line. Scheme 2 leaves it in place.
        const double moved = scheme < 2 ? 1.5 : 0;
        EXPECT_NEAR(v.x1, (0 + kDx) * sc, 1e-9) << scheme;
        EXPECT_NEAR(v.y1, (moved + kDy) * sc, 1e-9) << scheme;
        EXPECT_NEAR(v.y2, (moved + kDy) * sc, 1e-9) << scheme;
        EXPECT_EQ(m->deMoji[3].st, u"^@BM words");
        EXPECT_TRUE(m->deMoji[2].syat) << scheme;
        EXPECT_NEAR(m->deMoji[2].a, 90, 1e-9);
        if (scheme == 0) {
            EXPECT_EQ(m->msts[static_cast<std::size_t>(v.typ)].nam, u"MOJI3T");
            EXPECT_EQ(m->msts[static_cast<std::size_t>(m->deMoji[1].typ)].nam, u"MOJI0");
            EXPECT_EQ(m->msts[static_cast<std::size_t>(m->deMoji[2].typ)].nam, u"MOJI2");
        }
    }
}

TEST(ImageSize, HeadersOfTheFourFormatsAndFilesThatAreNoPicture) {
    // The process number keeps test runs at the same time out of each other's folder, and the
    // removal clears what an earlier run may have left.
    const fs::path dir = fs::temp_directory_path() / ("brevanton_imgsize_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    struct Case {
        const char* name;
        // Held as a string with a length of its own, since headers contain zero bytes. The TGA
        // case passes its 18 bytes explicitly for that reason: read as a C string it would end at
        // the first byte.
        std::string bytes;
        bool ok;
        int w, h;
    } cases[] = {
        {"a.png", PngBytes(200, 100), true, 200, 100},
        {"a.bmp", BmpBytes(3, 2), true, 3, 2},
        {"a.gif", GifBytes(640, 480), true, 640, 480},
        {"a.jpg", JpegBytes(33, 17), true, 33, 17},
        {"zero.png", PngBytes(0, 100), false, 0, 0},
        {"text.png", "not a picture at all", false, 0, 0},
        {"empty.gif", "", false, 0, 0},
        {"cut.png", PngBytes(10, 10).substr(0, 12), false, 0, 0},
        // A header stb would take for TGA: not one of the four formats.
        {"a.tga", std::string("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x10\x00\x10\x00\x18\x00", 18), false, 0,
         0},
    };
    for (const Case& c : cases) {
        WriteBytes(dir / c.name, c.bytes);
        int w = -1, h = -1;
        EXPECT_EQ(SaveUnit::ReadImagePixelSize(dir / c.name, w, h), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.name;
            EXPECT_EQ(h, c.h) << c.name;
        }
    }
    // Not regular files: never opened.
    fs::create_directories(dir / "folder.png");
    // Opening a pipe for reading blocks until someone writes to it. A reader that failed to look
    // at the file type first would hang here rather than give a wrong answer.
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    for (const char* n : {"folder.png", "fifo.png", "missing.png"}) {
        int w = 0, h = 0;
        EXPECT_FALSE(SaveUnit::ReadImagePixelSize(dir / n, w, h)) << n;
        // Started at 0 so that the 100 x 100 expected below must come from the call, which fills
        // in that size even when it reports failure.
        double dw = 0, dh = 0;
        EXPECT_FALSE(SaveUnit::GetImageSize(PathText(dir / n), dw, dh)) << n;
        EXPECT_EQ(dw, 100);
        EXPECT_EQ(dh, 100);
    }
    // A relative name is found beside the drawing.
    JwFileName = dir / "drawing.jww";
    // JwFileName is shared by the whole program, so it is cleared again after use; otherwise later
    // tests would look for relative names beside this drawing.
    double dw = 0, dh = 0;
    EXPECT_TRUE(SaveUnit::GetImageSize(u"a.gif", dw, dh));
    EXPECT_EQ(dw, 640);
    EXPECT_EQ(dh, 480);
    JwFileName.clear();
    fs::remove_all(dir);
}

TEST_F(Writers, ImagesSizedByTheirPixelsCopiedOnceEachAndLeftOutWhenUnreadable) {
    fs::create_directories(dir_ / "src" / "one");
    fs::create_directories(dir_ / "src" / "two");
    fs::create_directories(dir_ / "out");
    // Both pictures are called pic.png, so their copies clash beside the DXF and one has to be
    // renamed.
    WriteBytes(dir_ / "src" / "one" / "pic.png", PngBytes(200, 100));
    WriteBytes(dir_ / "src" / "two" / "pic.png", PngBytes(50, 50));
    WriteBytes(dir_ / "src" / "bad.png", "no picture");
    WriteBytes(dir_ / "src" / "zero.bmp", BmpBytes(0, 4));
    fs::create_directories(dir_ / "src" / "dir.png");
    const std::u16string one = PathText(dir_ / "src" / "one" / "pic.png");
    const std::u16string two = PathText(dir_ / "src" / "two" / "pic.png");
    // Layer 5 of group 0, colour 9 too: an image never goes to "HOJO".
    Add(Moji(10, 20, 30, 20, u"^@BM" + one + u",100", Attr(0, 5, 9)));
    // The first number is the width in the drawing and the last one here is the angle, 90 degrees.
    // The height follows from the pixels: 50 x 50 at width 40 gives 40.
    Add(Moji(0, 0, 1, 0, u"^@BM" + two + u",40,0,0,0,1,90"));
    Add(Moji(0, 0, 1, 0, u"^@BM" + one + u",100"));  // the same file again: one copy
    for (const char* bad : {"bad.png", "zero.bmp", "dir.png", "missing.png"})
        Add(Moji(0, 0, 1, 0, u"^@BM" + PathText(dir_ / "src" / bad) + u",10"));
    // A width that is zero, negative or not a number leaves the image out, although the file
    // itself can be read.
    for (const char* w : {",0", ",-5", ",nan"}) Add(Moji(0, 0, 1, 0, u"^@BM" + one + Utf8BytesToStr(w)));
    const auto m = Run("out/images.dxf", 1);
    ASSERT_TRUE(m);
    // Of the ten image texts the first three remain: four name unusable files and three have
    // unusable widths.
    ASSERT_EQ(m->deImagN(), 3);
    const TDXF_Image& a = m->deImag[0];
    EXPECT_EQ(a.lay, 5 + 4);
    EXPECT_DOUBLE_EQ(a.ix, 200);
    EXPECT_DOUBLE_EQ(a.iy, 100);
    EXPECT_DOUBLE_EQ(a.sx, 100);
    // The pixel proportions give the height: 100 * 100 / 200 = 50.
    EXPECT_DOUBLE_EQ(a.sy, 50);
    EXPECT_DOUBLE_EQ(a.x, 10 + kDx);
    EXPECT_DOUBLE_EQ(m->deImag[1].a, 90);
    EXPECT_DOUBLE_EQ(m->deImag[1].sy, 40);
    // Three images but two entries, because the first and the third share a source. The targets
    // must differ, or one picture would overwrite the other.
    ASSERT_EQ(m->deFListN(), 2);
    EXPECT_NE(m->deFList[0].dst, m->deFList[1].dst);
    // Both copies beside the DXF, the first under its own name.
    EXPECT_TRUE(fs::exists(dir_ / "out" / "pic.png"));
    int copies = 0;
    // The comparison adds 1 for each .png and 0 for the rest, so the DXF itself is not counted.
    for (const auto& e : fs::directory_iterator(dir_ / "out")) copies += e.path().extension() == ".png";
    EXPECT_EQ(copies, 2);
    // The R12 file has no images at all.
    EXPECT_EQ(Run("out/images12.dxf", 0)->deImagN(), 3);
}

TEST_F(Writers, FourPointSolidsAsLinesTrianglesOrQuadrilaterals) {
    // A dashed line makes dashes the layer's line type, so that the solid's
    // own "Continuous" is written rather than folded into the layer's.
    Add(Line(100, 100, 110, 100, Attr(0, 0, 1, 2)));
    Add(Line(100, 101, 110, 101, Attr(0, 0, 1, 2)));
    Add(Solid4(0, 0, 10, 0, 0, 0, 10, 0));  // P3 = P1, P4 = P2
    Add(Solid4(0, 0, 10, 0, 10, 0, 0, 0));  // P3 = P2, P4 = P1
    // The last two corners coincide, which leaves three and gives the one triangle.
    Add(Solid4(0, 0, 10, 0, 5, 5, 5, 5));   // P4 = P3
    // One matching pair that does not fold the shape into a line is not enough: this stays a
    // quadrilateral.
    Add(Solid4(0, 0, 10, 0, 0, 0, 3, 7));   // P3 = P1 alone
    Add(Solid4(0, 0, 10, 0, 10, 10, 0, 10));
    Add(Solid4(0, 0, 10, 0, 10, kNaN, 0, 10));
    // Colour 10 goes with the solid's own Color, which the last check follows into the output.
    TEntJwwSolid own = Solid4(0, 0, 1, 0, 1, 1, 0, 1, Attr(0, 0, 10));
    own.Color = 0x0000FF;  // red as r + g * 256 + b * 65536
    Add(own);
    const auto m = Run("solids.dxf");
    ASSERT_TRUE(m);
    // The two dashed lines come first, then the two solids that collapsed, so the latter are at
    // indices 2 and 3.
    ASSERT_EQ(m->deLineN(), 4);
    EXPECT_EQ(m->deLine[2].typ, 1);
    EXPECT_EQ(m->deLine[3].typ, 1);
    EXPECT_EQ(m->deSld3N(), 1);
    ASSERT_EQ(m->deSld4N(), 3);
    // A colour equal to the layer's is written as 0, so the expected value is worked out from
    // layer 4, which is layer 0 of group 0.
    EXPECT_EQ(m->deSld4[2].col, RGBtoDXFColor(ColorToAlphaColor(0x0000FF)) == m->lays[4].col
                                    ? 0
                                    : RGBtoDXFColor(ColorToAlphaColor(0x0000FF)));
}

double TriangleArea(const TDXF_Solid3& s) {
    // Half the cross product of two sides. The absolute value makes the order of the corners
    // irrelevant.
    return std::fabs((s.x2 - s.x1) * (s.y3 - s.y1) - (s.x3 - s.x1) * (s.y2 - s.y1)) / 2;
}

TEST_F(Writers, CircularSolidsByKindAndShape) {
    const double r = 10, f = 0.5;
    struct Case {
        const char* what;
        // The values after the centre are radius, flatness, tilt, start and sweep. The meaning of
        // the last one depends on the style: for 101 it is the shape (100 whole, 0 sector, 5
        // segment, 1 between tangents), for 111 a 100 means whole, and for 105 and 106 it is the
        // inner radius.
        TEntJwwSolid s;
        // Filled shapes are cut into 72 pieces whatever their sweep: triangles for a fan round an
        // apex, quadrilaterals for a ring. In the overflow case each input is finite, but 1.7e308
        // + 1.7e308 exceeds the range of a double, so the whole solid is left out. An inner radius
        // of 0 gives no ring either, as the inner flatness is a quotient by it.
        int sld3, sld4, circles, arcs, ellipses;
    } cases[] = {
        {"filled whole ellipse", CircSolid(101, 0, 0, r, f, 0, 1, 2, 100), 72, 0, 0, 0, 0},
        {"filled sector", CircSolid(101, 0, 0, r, 1, 0, 0, kPi / 2, 0), 72, 0, 0, 0, 0},
        {"filled segment", CircSolid(101, 0, 0, r, 1, 0, 0, kPi / 2, 5), 72, 0, 0, 0, 0},
        {"filled between tangents", CircSolid(101, 0, 0, r, 1, 0, 0, kPi / 2, 1), 72, 0, 0, 0, 0},
        {"ring", CircSolid(105, 0, 0, r, 1, 0, 0, 0, 4), 0, 72, 0, 0, 0},
        {"ring of its own inner flatness", CircSolid(106, 0, 0, r, f, 0, 0, kPi, 4), 0, 72, 0, 0, 0},
        {"outline whole", CircSolid(111, 0, 0, r, 1, 0, 0.5, 1, 100), 0, 0, 1, 0, 0},
        {"outline arc", CircSolid(111, 0, 0, r, 1, 0, 0, 1, 3), 0, 0, 0, 1, 0},
        {"outline elliptic", CircSolid(111, 0, 0, r, f, 0, 0, 1, 3), 0, 0, 0, 0, 1},
        {"style 102", CircSolid(102, 0, 0, r, 1, 0, 0, 1, 0), 0, 0, 0, 0, 0},
        {"style 112", CircSolid(112, 0, 0, r, 1, 0, 0, 1, 0), 0, 0, 0, 0, 0},
        {"radius 0", CircSolid(101, 0, 0, 0, 1, 0, 0, 1, 100), 0, 0, 0, 0, 0},
        {"radius NaN", CircSolid(105, 0, 0, kNaN, 1, 0, 0, 1, 4), 0, 0, 0, 0, 0},
        {"flatness 0", CircSolid(111, 0, 0, r, 0, 0, 0, 1, 100), 0, 0, 0, 0, 0},
        {"ring of inner radius 0", CircSolid(106, 0, 0, r, f, 0, 0, 1, 0), 0, 0, 0, 0, 0},
        {"overflowing points", CircSolid(101, 1.7e308, 0, 1.7e308, 1, 0, 0, 1, 100), 0, 0, 0, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        doc.EntNo.clear();
        doc.EntSolid.clear();
        Add(c.s);
        const auto m = Run("circ" + std::to_string(n++) + ".dxf");
        ASSERT_TRUE(m);
        EXPECT_EQ(m->deSld3N(), c.sld3) << c.what;
        EXPECT_EQ(m->deSld4N(), c.sld4) << c.what;
        EXPECT_EQ(m->deCircN(), c.circles) << c.what;
        EXPECT_EQ(m->deArcN(), c.arcs) << c.what;
        EXPECT_EQ(m->deElliN(), c.ellipses) << c.what;
        const std::string what = c.what;
        if (what == "filled whole ellipse") {
            // Around the centre, covering the whole ellipse whatever the
            // start and sweep: the area of the inscribed 72-gon.
            double area = 0;
            for (const TDXF_Solid3& t : m->deSld3) {
                EXPECT_DOUBLE_EQ(t.x1, kDx);
                EXPECT_DOUBLE_EQ(t.y1, kDy);
                area += TriangleArea(t);
            }
            // Each of the 72 triangles spans 5 degrees and covers r * r * sin(5 degrees) / 2,
            // squeezed by f. That sums to about 156.9, against 157.1 for the true ellipse.
            EXPECT_NEAR(area, 36 * r * r * std::sin(2 * kPi / 72) * f, 1e-9);
        }
        if (what == "filled segment") {
            // Apex at the chord's middle.
            EXPECT_NEAR(m->deSld3[0].x1, kDx + r / 2, 1e-9);
            EXPECT_NEAR(m->deSld3[0].y1, kDy + r / 2, 1e-9);
        }
        if (what == "filled between tangents") {
            // The tangents at (10, 0) and (0, 10) meet at (10, 10).
            EXPECT_NEAR(m->deSld3[0].x1, kDx + r, 1e-9);
            EXPECT_NEAR(m->deSld3[0].y1, kDy + r, 1e-9);
        }
        if (what == "ring") {
            // Outer points on radius 10, inner on 4, the whole turn.
            const TDXF_Solid4& q = m->deSld4[0];
            EXPECT_NEAR(std::hypot(q.x1 - kDx, q.y1 - kDy), r, 1e-9);
            EXPECT_NEAR(std::hypot(q.x3 - kDx, q.y3 - kDy), 4, 1e-9);
            // The last quadrilateral ends at angle 0, where the first began, so the ring closes
            // although the given sweep is 0.
            EXPECT_NEAR(m->deSld4[71].x2, kDx + r, 1e-9);
        }
        if (what == "ring of its own inner flatness") {
            // Inner flatness (10 * 0.5 - 10) / 4 + 1 = -0.25: its point at 90
            // degrees lies 4 * 0.25 below the centre.
            const TDXF_Solid4& q = m->deSld4[35];
            EXPECT_NEAR(q.x3, kDx, 1e-9);
            EXPECT_NEAR(q.y3, kDy - 1, 1e-9);
        }
    }
}

TEST_F(Writers, InsertsOfRegisteredDefinitionsOnly) {
    const int def = Def(u"door");
    AddTo(def, Line(0, 0, 1, 0));
    // The factors differ in size and sign to show that each is kept as it is, the mirroring -3
    // included.
    Add(Insert(def, 1, 2, kPi / 6, Attr(), 2, -3));
    TEntJwwBlock stray = Insert(def, 0, 0);
    // No definition carries the number 999, so this insert has nothing to refer to and is left
    // out.
    stray.nNumber = 999;
    Add(stray);
    TEntJwwBlock nan = Insert(def, kNaN, 0);
    Add(nan);
    const auto m = Run("inserts.dxf");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->deBlockN(), 1);
    const TDXF_Block& b = m->deBlock[0];
    EXPECT_DOUBLE_EQ(b.x, 1 + kDx);
    EXPECT_NEAR(b.a, 30, 1e-12);
    EXPECT_EQ(b.bx, 2);
    EXPECT_EQ(b.by, -3);
    // The insert names its definition by an index into the output's own list, so the name is
    // looked up there.
    EXPECT_EQ(m->deBlockDef[static_cast<std::size_t>(b.bln)].nam, u"door");
}

}  // namespace

namespace {

// A value that is not finite in any field of any kind, in the main list and
// in a definition, under every version and space mode: such entities are
// left out and no value of the file reads "nan" or "inf"; tree nodes and
// draw-order entries that point nowhere are passed over.
TEST_F(Writers, NoFileHoldsAValueThatIsNotFinite) {
    // 1e308 is itself finite, but scaling or adding can push it past the largest double. It tests
    // results that overflow rather than bad input.
    const double bad[] = {kNaN, kInf, -kInf, 1e308};
    const int def = Def(u"blk");
    for (const double v : bad) {
        for (int field = 0; field < 8; ++field) {
            double f[8] = {0, 0, 10, 5, 20, 10, 0, 10};
            // One field at a time is spoiled, so that a check on another field cannot hide a
            // missing one.
            f[field] = v;
            Add(Line(f[0], f[1], f[2], f[3]));
            // Multiplying by 0 turns NaN and infinity into NaN but 1e308 into 0, so the radius is
            // either NaN or the usual 5.
            Add(Arc(f[0], f[1], 5 + f[2] * 0, f[3], f[4], 1, Attr(1), f[5]));
            Add(Arc(0, 0, f[field % 2 ? 2 : 4], 0, 1, f[6] == 0 ? 0.5 : f[6]));
            Add(Ten(f[0], f[1]));
            TEntJwwTen sym = Ten(0, 0, Attr(0, 0, 1, 100));
            sym.nCode = 3;
            // The angle takes the bad value and the factor its neighbour, which wraps round from
            // field 7 to field 0.
            sym.radKaitenKaku = f[field];
            sym.dBairitsu = f[(field + 1) % 8];
            Add(sym);
            TEntJwwMoji t = Moji(f[0], f[1], f[2] + 1, f[3], u"x", Attr(0, 0, 1, 1, 0, field % 2 ? 0x20 : 0), f[4] + 1,
                                 f[5] + 1);
            t.dKankaku = f[6];
            Add(t);
            Add(Solid4(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]));
            for (const int style : {101, 105, 106, 111})
                Add(CircSolid(style, f[0], f[1], f[2] + 1, f[3] + 1, f[4], f[5], f[6], f[7]));
            Add(Insert(def, f[0], f[1], f[2], Attr(), f[3] + 1, f[4] + 1));
            // The same values also go into the definition, which is written apart from the main
            // list.
            AddTo(def, Line(f[0], f[1], f[2], f[3]));
            AddTo(def, CircSolid(101, f[0], f[1], f[2] + 1, 1, 0, 0, 0, 100));
        }
    }
    // An index far beyond the list of inserts, which the export must pass over without reading it.
    doc.EntNo.push_back({kJwwBlock, 1 << 30});
    // Each kind by itself first, in R12, which writes the most derived values.
    const TJwwData all = doc;
    for (const int kind : {kJwwLine, kJwwEnko, kJwwTen, kJwwMoji, kJwwSolid, kJwwBlock}) {
        doc.EntNo.clear();
        for (const TEntJwwNo& e : all.EntNo)
            if (e.EntType == kind) doc.EntNo.push_back(e);
        EXPECT_TRUE(Run("kind" + std::to_string(kind) + ".dxf", 0)) << kind;
    }
    doc = all;
    int n = 0;
    for (const int mode : {0, 1, 2}) {
        for (const int ver : {0, 1, 2}) {
            DxfSpaceMode = mode;
            // Lines are joined into polylines in one of the three modes, so the joining meets the
            // bad values too.
            DxfPolyJoin = mode == 1;
            const std::string name = "bad" + std::to_string(n++) + ".dxf";
            const auto m = Run(name, ver, [&] {
                // Nodes naming no definition, added after the tree was made.
                TEntJwwBlockTree t;
                t.defno = 99;
                doc.EntBlockTree.push_back(t);
                t.defno = -5;
                doc.EntBlockTree.push_back(t);
                // Mode 2 needs a frame to have a sheet, so one is supplied around the origin.
                if (mode == 2) Frames({{-200, 200, -140, 140}});
            });
            ASSERT_TRUE(m) << name;
            std::istringstream in(ReadFileBytes(dir_ / name));
            std::string line;
            int lines = 0;
            while (std::getline(in, line)) {
                // Lines may end in CR and LF; a CR left in place would make "nan" fail the exact
                // comparisons below.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                std::string low;
                for (const char c : line) low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // Looking at the start of the line also catches longer spellings such as
                // "infinity", while a word that merely contains the letters further on is let
                // through.
                const bool notFinite = low == "nan" || low == "-nan" || low == "inf" || low == "-inf" ||
                                       low.find("nan") == 0 || low.find("inf") == 0 || low.find("-inf") == 0;
                EXPECT_FALSE(notFinite) << name << ": " << line;
                ++lines;
            }
            // A file that was nearly empty would hold no bad value either, so a fair length and
            // some drawn entities are required as well.
            EXPECT_GT(lines, 1000) << name;
            EXPECT_GT(m->deLineN() + m->deSld3N(), 0) << name;
        }
    }
}

}  // namespace
