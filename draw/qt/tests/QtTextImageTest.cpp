// Texts, point shapes and pictures on the QPainter canvas, headless: Japanese
// glyphs land in the cells the engine recorded, the Windows font names find
// the IPA fonts, and pictures of every accepted kind show their colours.
#include "common/Files.h"
#include "common/RunState.h"
#include "draw/GraImage.h"
#include "draw/GraTen.h"
#include "draw/GraText.h"
#include "draw/RecordingCanvas.h"
#include "draw/qt/QtBitmap.h"
#include "draw/qt/QtCanvas.h"
#include "QtTestSupport.h"
#include "platform/tests/CpuSeconds.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>

namespace fs = std::filesystem;

namespace {

// Draws through the Gra functions onto a small white image and judges the result by its pixels.
// Texts and point shapes go through a TeeCanvas, and the recorded calls become masks outside which
// no ink may lie; pictures are made on the spot and sampled at single pixels worked out from their
// destination. The fixture supplies the image, a folder of its own and a TMPDIR inside it. Each
// test sets the view before drawing and lets the canvas go out of scope before it reads the image.
// Drawing coordinates run upwards, so height y is found at image row H - y.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kSource = 0xFFC82840;  // the pictures' colour

// A GIF of w x h pixels from a two-colour palette. Qt writes no GIF, so the
// file is put together here: every pair of pixels follows a clear code, which
// keeps the LZW codes three bits wide.
std::string MakeGif(int w, int h, QRgb c0, QRgb c1, bool (*second)(int, int)) {
    std::string g = "GIF89a";
    // GIF stores its numbers low byte first; sizes up to 65535 fit.
    const auto u16 = [&](int v) {
        g.push_back(static_cast<char>(v & 0xFF));
        g.push_back(static_cast<char>(v >> 8));
    };
    u16(w);
    u16(h);
    // The length is passed because the literal contains zero bytes, at which a plain C string
    // would end. The first byte announces a global palette of two colours.
    g += std::string("\x80\x00\x00", 3);
    for (QRgb c : {c0, c1}) {
        g.push_back(static_cast<char>(qRed(c)));
        g.push_back(static_cast<char>(qGreen(c)));
        g.push_back(static_cast<char>(qBlue(c)));
    }
    g.push_back(',');
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    g.push_back('\0');
    // GIF asks for at least 2 here even with two colours. That makes 4 the clear code and 5 the
    // end code, and codes start at three bits.
    g.push_back('\2');  // LZW minimum code size
    std::string data;
    unsigned bits = 0;
    int nbits = 0;
    // Packs codes from the lowest bit up and writes each full byte. Clear, 0 and 1 (4, 0, 1) give
    // 4 + 0 + 64 = 0x44 as the first byte, with one bit carried over.
    const auto put = [&](unsigned code) {
        bits |= code << nbits;
        nbits += 3;
        while (nbits >= 8) {
            data.push_back(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            nbits -= 8;
        }
    };
    for (int i = 0; i < w * h; ++i) {
        // A decoder adds a table entry for the second pixel after a clear. Clearing again at once
        // keeps the table from growing to where codes need four bits.
        if (i % 2 == 0) put(4);
        put(second(i % w, i / w) ? 1 : 0);
    }
    put(5);
    // The last byte is filled up with zero bits. A 6 x 4 picture has 12 clears, 24 pixels and the
    // end code: 37 codes, 111 bits, 14 bytes.
    if (nbits > 0) data.push_back(static_cast<char>(bits & 0xFF));
    // GIF data comes in blocks of at most 255 bytes, each led by its length; the empty block after
    // the loop ends them.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        g.push_back(static_cast<char>(n));
        g += data.substr(at, n);
    }
    g.push_back('\0');
    g.push_back(';');
    return g;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight away.
void WriteFile(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The largest difference among red, green and blue; alpha is left out. (200, 40, 64) against (197,
// 42, 64) gives 3.
int Diff(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

class QtTextImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunState();
        GraAtt = std::make_unique<TgraAttribute>();
        image = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
        image.fill(kWhite);
        // The folder is made before TMPDIR is changed, since temp_directory_path reads that
        // variable.
        std::string pattern = (fs::temp_directory_path() / "qt-image-test-XXXXXX").string();
        // mkdtemp writes the final name over the X's in the buffer, so dir is taken from pattern
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        tmp = dir / "tmp";
        fs::create_directory(tmp);
        // The old value is kept for TearDown. From here on, temporary files made by way of TMPDIR
        // land in tmp, where a test can see whether any remain.
        if (const char* old = std::getenv("TMPDIR")) oldTmp = old;
        ::setenv("TMPDIR", tmp.c_str(), 1);
    }
    void TearDown() override {
        // An empty oldTmp stands for a variable that was not set, so it is removed rather than set
        // to an empty text.
        if (oldTmp.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", oldTmp.c_str(), 1);
        }
        std::error_code ec;
        // With an error code the removal does not throw, and the state is still reset after it.
        fs::remove_all(dir, ec);
        ResetRunState();
    }
    int Ink() const {
        int n = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) n += image.pixel(x, y) != kWhite;
        }
        return n;
    }
    // A picture of the source colour written by Qt in the given format.
    fs::path Picture(const char* name, const char* format) {
        // RGB32 has no alpha, so the colour that comes back does not depend on how a format treats
        // transparency.
        QImage pic(40, 20, QImage::Format_RGB32);
        pic.fill(kSource);
        const fs::path p = dir / name;
        EXPECT_TRUE(pic.save(QString::fromStdString(p.string()), format)) << format;
        return p;
    }

    static constexpr int W = 320;
    static constexpr int H = 240;
    QImage image;
    fs::path dir, tmp;
    std::string oldTmp;
};

TEST_F(QtTextImageTest, WindowsJapaneseFamiliesFindTheIpaFonts) {
    InstallJapaneseFontSubstitutes();
    // QFontInfo tells the family actually used, while QFont would just repeat the name asked for.
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family().startsWith(QStringLiteral("IPA")))
        << QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family().toStdString();
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("ＭＳ 明朝"))).family().startsWith(QStringLiteral("IPA")));
    const struct {
        const char* asked;
        const char* drawn;
    } cases[] = {{"@@ＭＳ ゴシック", "ＭＳ ゴシック"},
                 {"ＨＧ正楷書体", "IPAGothic"},
                 {"ＨＧ明朝Ｅ", "IPAMincho"},
                 {"DejaVu Sans", "DejaVu Sans"},
                 {"@", ""}};
    // Leading @ signs are dropped, even two of them or when nothing else is left. The two ＨＧ names
    // go to an IPA font directly, and an installed family keeps its name.
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveFontFamily(QString::fromUtf8(c.asked)).toStdString(), c.drawn) << c.asked;
    }
}

TEST_F(QtTextImageTest, JapaneseGlyphsInkTheirRecordedCells) {
    TRecordingCanvas rec;
    ASSERT_TRUE(GraSetView(0, 0, 4, W, H));  // the window (0, 0)-(80, 60)
    {
        // Locals die in reverse order: the context, then tee, then the canvas. The painter has
        // thus finished with the image when the checks begin.
        TQtCanvas qt(&image);
        TeeCanvas tee(qt, rec);
        TGraContext ctx;
        ctx.Canvas = &tee;
        GraSetPen(&ctx, 0xFF000000, 0, 1);
        EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"ＭＳ ゴシック", 2, 40, 0, 8, 8, 0.5, u"日本語の文字"), 0);
        EXPECT_EQ(GraDrawMojiLine(&ctx, 1, u"@ＭＳ 明朝", 60, 56, -std::numbers::pi / 2, 5.5, 5.5, 0.5,
                                  u"縦書き（テスト）。"),
                  0);
        EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"ＭＳ ゴシック", 2, 4, 0.3, 6, 6, 0, u"ABあ"), 0);
    }
    if (const QByteArray out = qgetenv("BREVANTON_DRAW_PNG"); !out.isEmpty()) image.save(QString::fromLocal8Bit(out));
    // Each cell: the glyph box through the matrix the character was drawn under.
    std::vector<std::vector<TPointF>> cells;
    for (const TGraCall* c : rec.OfKind(TGraCallKind::Text)) {
        const double hp = c->Font.Size;
        const double sx = c->Rect.Left;
        const double sy = (c->Rect.Top + c->Rect.Bottom) / 2;
        // Characters below 0x80 take half a cell: at font size 24, A is 12 pixels wide and あ is
        // 24. Looking at the first character is enough because each call holds one.
        const bool half = c->Text[0] < 0x80;
        const double gw = half ? hp / 2 : hp;
        // The middle of Rect is the top of the glyph box, which reaches one font size down from
        // there. The matrix then turns it along with the line of text.
        cells.push_back({c->Matrix.Map(TPointF{float(sx), float(sy)}), c->Matrix.Map(TPointF{float(sx + gw), float(sy)}),
                         c->Matrix.Map(TPointF{float(sx + gw), float(sy + hp)}),
                         c->Matrix.Map(TPointF{float(sx), float(sy + hp)})});
    }
    // Six, nine and three characters from the three texts, one call each.
    ASSERT_EQ(cells.size(), 18u);
    std::vector<char> allowed(static_cast<std::size_t>(W) * H, 0);
    for (const auto& q : cells) {
        MarkInside(allowed, W, H, q);
        for (int k = 0; k < 4; ++k) MarkSegment(allowed, W, H, q[k], q[(k + 1) % 4], 2);
    }
    int stray = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (image.pixel(x, y) != kWhite && !allowed[y * W + x]) {
                ++stray;
                ADD_FAILURE() << "ink at " << x << ", " << y << ": " << std::hex << image.pixel(x, y);
            }
        }
    }
    EXPECT_GT(Ink(), 1500);
    EXPECT_EQ(stray, 0);
    // Every cell holds ink of its own.
    for (const auto& q : cells) {
        // The mask of all cells together would not notice a missing glyph, so each cell is also
        // looked at alone, without the margin. The limit is low because a mark such as 。 inks few
        // pixels.
        std::vector<char> one(static_cast<std::size_t>(W) * H, 0);
        MarkInside(one, W, H, q);
        int ink = 0;
        for (int i = 0; i < W * H; ++i) ink += one[i] && image.pixel(i % W, i / W) != kWhite;
        EXPECT_GT(ink, 3) << q[0].X << ", " << q[0].Y;
    }
}

TEST_F(QtTextImageTest, EveryPointShapeLandsWhereItWasRecorded) {
    TRecordingCanvas rec;
    ASSERT_TRUE(GraSetView(0, 0, 4, W, H));
    GraAtt->SetAttrCol(1, 0xFF2040A0, 0.5, 0.4);
    GraAtt->SetDisplayMode(true);
    {
        TQtCanvas qt(&image);
        TeeCanvas tee(qt, rec);
        TGraContext ctx;
        ctx.Canvas = &tee;
        int i = 0;
        // Twenty codes fill a grid of five columns and four rows, from (8, 8) to (72, 50) in a
        // window of 80 x 60. The whole-number division i / 5 gives the row.
        for (int code : {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}) {
            const double x = 8 + (i % 5) * 16;
            const double y = 8 + (i / 5) * 14;
            EXPECT_EQ(GraDrawTen(&ctx, 0, code, x, y, 0.5, 1.5, 0, 1, 0, 0), 0) << code;
            ++i;
        }
        GraDrawTen(&ctx, 1, 0, 76, 56, 0, 1, 0, 1, 0, 0);
    }
    if (const QByteArray out = qgetenv("BREVANTON_DRAW_PNG"); !out.isEmpty()) image.save(QString::fromLocal8Bit(out));
    // No text mask is added here, so each shape has to be covered by the recorded lines, paths,
    // polygons and rectangles.
    const std::vector<char> allowed = InkAllowed(rec, W, H);
    int stray = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (image.pixel(x, y) != kWhite && !allowed[y * W + x]) {
                ++stray;
                ADD_FAILURE() << "ink at " << x << ", " << y;
            }
        }
    }
    // Guards against shapes that draw nothing, which would pass the stray check.
    EXPECT_GT(Ink(), 2000);
    EXPECT_EQ(stray, 0);
}

TEST_F(QtTextImageTest, PicturesOfEveryKindShowTheirColour) {
    const fs::path files[] = {Picture("p.bmp", "BMP"), Picture("p.png", "PNG"), Picture("p.jpg", "JPEG"),
                              Picture("p.tif", "TIFF")};
    const fs::path gif = dir / "p.gif";
    // Column 5, the last of six, is green and the rest has the source colour, so a mirrored or
    // wrongly turned picture can be told apart.
    WriteFile(gif, MakeGif(6, 4, kSource, 0xFF00FF00, [](int x, int) { return x >= 5; }));
    ASSERT_TRUE(GraSetView(0, 0, 1, W, H));
    for (const fs::path& f : {files[0], files[1], files[2], files[3], gif}) {
        SCOPED_TRACE(f.filename().string());
        // Wiped for each file, or the picture before it could pass for this one.
        image.fill(kWhite);
        {
            TQtCanvas qt(&image);
            TGraContext ctx;
            ctx.Canvas = &qt;
            EXPECT_EQ(GraDrawImage(&ctx, 0, PathText(f), 20, 20, 140, 70), 0);
            EXPECT_EQ(GraDrawImageRot(&ctx, PathText(f), 160, 20, 280, 100, 0, 0, 0.5, 0), 0);
        }
        // Centre of the stretched picture; the left half of the cropped one.
        EXPECT_LE(Diff(image.pixel(80, H - 45), kSource), 8);
        // With half the picture kept, the box from 160 to 280 is filled up to 220; 190 is the
        // middle of that part.
        EXPECT_LE(Diff(image.pixel(190, H - 40), kSource), 8);
        EXPECT_EQ(image.pixel(10, 10), kWhite);
    }
    // The GIF's right column is green.
    image.fill(kWhite);
    {
        TQtCanvas qt(&image);
        TGraContext ctx;
        ctx.Canvas = &qt;
        GraDrawImage(&ctx, 0, PathText(gif), 20, 20, 140, 60);
        GraDrawImageRot(&ctx, PathText(gif), 200, 20, 280, 60, 0, 0, 1, 90);
    }
    // The picture is 120 wide, so each column takes 20 pixels: 135 lies in the green one, from 120
    // to 140, and 100 lies in the one before it.
    EXPECT_EQ(image.pixel(135, H - 40), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(100, H - 40), kSource);
    // Turned a quarter anticlockwise about (200, 20): the picture now stands
    // left of that corner, its right column on top.
    EXPECT_EQ(image.pixel(180, H - 96), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(180, H - 40), kSource);
    // This spot would be covered if the picture had not been turned.
    EXPECT_EQ(image.pixel(240, H - 40), kWhite);
}

TEST_F(QtTextImageTest, BrokenFilesDrawNothingAndLeaveNothing) {
    const fs::path png = Picture("good.png", "PNG");
    const std::string bytes = ReadAll(png);
    WriteFile(dir / "empty.png", "");
    WriteFile(dir / "cut.png", bytes.substr(0, bytes.size() / 2));
    // Thirty bytes hold the PNG signature and the header fields but break off inside the header's
    // checksum.
    WriteFile(dir / "head.png", bytes.substr(0, 30));
    WriteFile(dir / "noise.bmp", std::string(5000, '\x5A'));
    WriteFile(dir / "text.gif", "GIF? not at all");
    // A BMP header that declares 100,000 x 100,000 pixels.
    std::string bmp = "BM";
    const auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) bmp.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    // The fields follow in file order: file size, reserved, start of the pixels (14 + 40), size of
    // the second header, width and height. At three bytes a pixel the declared size would need 30
    // GB, while 16 bytes follow.
    u32(54 + 16);
    u32(0);
    u32(54);
    u32(40);
    u32(100000);
    u32(100000);
    bmp += std::string("\x01\x00\x18\x00", 4);
    for (int k = 0; k < 6; ++k) u32(0);
    bmp += std::string(16, '\0');
    WriteFile(dir / "huge.bmp", bmp);
    // Opening a pipe that has no writer normally blocks, so a loader that simply opened it would
    // hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);

    EXPECT_EQ(LoadQtBitmap(dir / "huge.bmp"), nullptr);
    EXPECT_EQ(LoadQtBitmap(dir / "fifo.png"), nullptr);
    EXPECT_EQ(LoadQtBitmap(dir), nullptr);

    ASSERT_TRUE(GraSetView(0, 0, 1, W, H));
    const double start = ThreadCpuSeconds();
    for (const char* n : {"empty.png", "cut.png", "head.png", "noise.bmp", "text.gif", "huge.bmp"}) {
        image.fill(kWhite);
        {
            TQtCanvas qt(&image);
            TGraContext ctx;
            ctx.Canvas = &qt;
            // A picture that cannot be decoded still returns 0; the file is passed over and not
            // reported as a failure.
            EXPECT_EQ(GraDrawImage(&ctx, 0, PathText(dir / n), 20, 20, 140, 70), 0) << n;
            EXPECT_EQ(GraDrawImageRot(&ctx, PathText(dir / n), 20, 20, 140, 70, 0, 0, 1, 30), 0) << n;
        }
        EXPECT_EQ(image.pixel(80, H - 45), kWhite) << n;
        // TMPDIR points here, so a temporary file left behind by either call would show.
        EXPECT_TRUE(fs::is_empty(tmp)) << n;
    }
    EXPECT_LT(ThreadCpuSeconds() - start, 20.0);
    // Drawing must leave the files alone; the intact picture is compared byte for byte.
    EXPECT_EQ(ReadAll(png), bytes);

    // The content decides, not the name: a PNG called .jpg shows.
    fs::copy_file(png, dir / "png.jpg");
    image.fill(kWhite);
    {
        TQtCanvas qt(&image);
        TGraContext ctx;
        ctx.Canvas = &qt;
        EXPECT_EQ(GraDrawImage(&ctx, 0, PathText(dir / "png.jpg"), 20, 20, 140, 70), 0);
    }
    EXPECT_EQ(image.pixel(80, H - 45), kSource);
}

TEST_F(QtTextImageTest, AHugeDestinationIsCutToTheCanvas) {
    const fs::path png = Picture("p.png", "PNG");
    ASSERT_TRUE(GraSetView(0, 0, 1, W, H));
    const double start = ThreadCpuSeconds();
    {
        TQtCanvas qt(&image);
        TGraContext ctx;
        ctx.Canvas = &qt;
        // The destination is 999999 x 499979 pixels at this scale, about 2 TB at four bytes each.
        // The draw can finish only if the work is limited to the 320 x 240 that show.
        EXPECT_EQ(GraDrawImage(&ctx, 0, PathText(png), -500000, 20, 499999, 999999 - 500000), 0);
    }
    EXPECT_LT(ThreadCpuSeconds() - start, 20.0);
    // The middle of the canvas lies inside the destination, so cutting must still leave the
    // picture there.
    EXPECT_EQ(image.pixel(160, 120), kSource);
}

}  // namespace
