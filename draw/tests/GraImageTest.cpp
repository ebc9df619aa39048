// Pictures of image texts on the recording canvas: real files on disk (their
// content does not matter), picture sizes from the canvas's table.
#include "DrawFixture.h"

#include "draw/GraImage.h"
#include "common/Files.h"
#include "draw/GraImageFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

class ImageTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "gra-image-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        tmp = dir / "tmp";
        fs::create_directory(tmp);
        const char* old = std::getenv("TMPDIR");
        if (old != nullptr) oldTmp = old;
        hadTmp = old != nullptr;
        ::setenv("TMPDIR", tmp.c_str(), 1);
        oldCwd = fs::current_path();
        pic = dir / "pic.png";
        WriteFile(pic, "not decoded here");
        canvas.Pictures[pic] = {400, 200};
        ASSERT_TRUE(GraSetView(0, 0, 2, 400, 400));  // the window (0, 0)-(200, 200)
    }
    void TearDown() override {
        fs::current_path(oldCwd);
        if (hadTmp) {
            ::setenv("TMPDIR", oldTmp.c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
        DrawTest::TearDown();
    }
    std::u16string Name(const fs::path& p) const { return PathText(p); }
    const TGraCall* OnlyImage() const {
        const auto images = canvas.OfKind(TGraCallKind::Image);
        EXPECT_EQ(images.size(), 1u);
        return images.empty() ? nullptr : images[0];
    }
    // A screen rectangle against drawing coordinates.
    static void ExpectRect(const TRectF& r, double left, double bottom, double right, double top) {
        EXPECT_NEAR(r.Left, (left - ViewOrgX) * ViewScale, 1e-3);
        EXPECT_NEAR(r.Right, (right - ViewOrgX) * ViewScale, 1e-3);
        EXPECT_NEAR(r.Bottom, ScreenHeight - (bottom - ViewOrgY) * ViewScale, 1e-3);
        EXPECT_NEAR(r.Top, ScreenHeight - (top - ViewOrgY) * ViewScale, 1e-3);
    }
    bool TmpEmpty() const { return fs::is_empty(tmp); }

    fs::path dir, tmp, pic, oldCwd;
    std::string oldTmp;
    bool hadTmp = false;
};

TEST_F(ImageTest, AcceptedKindsByExtensionInAnyCase) {
    const struct {
        const char16_t* name;
        bool ok;
    } cases[] = {{u"a.jpg", true},  {u"a.JPG", true},   {u"a.Jpeg", true}, {u"a.tiff", true}, {u"a.TIF", true},
                 {u"a.gif", true},  {u"a.bmp", true},   {u"a.png", true},  {u"a.jfif", false}, {u"a.webp", false},
                 {u"a", false},     {u"a.png.txt", false}, {u"", false}};
    for (const auto& c : cases) EXPECT_EQ(GraImageExtOk(c.name), c.ok) << std::u16string_view(c.name).size();
    WriteFile(dir / "p.jfif", "x");
    canvas.Pictures[dir / "p.jfif"] = {10, 10};
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(dir / "p.jfif"), 10, 10, 50, 50), 3);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(ImageTest, FoundBesideTheOpenDrawingOrNotAtAll) {
    fs::current_path(tmp);
    JwFileName = dir / "drawing.jww";
    EXPECT_EQ(GraDrawImage(&ctx, 0, u"pic.png", 10, 10, 50, 30), 0);
    const TGraCall* im = OnlyImage();
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->File, pic);
    canvas.Clear();
    EXPECT_EQ(GraDrawImage(&ctx, 0, u"missing.png", 10, 10, 50, 30), 3);
    JwFileName.clear();
    EXPECT_EQ(GraDrawImage(&ctx, 0, u"pic.png", 10, 10, 50, 30), 3);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(ImageTest, OnlyRegularFilesAreOpened) {
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.png");
    fs::create_symlink("/dev/null", dir / "null.png");
    for (const char* n : {"fifo.png", "folder.png", "null.png"}) {
        canvas.Pictures[dir / n] = {10, 10};
        EXPECT_EQ(GraDrawImage(&ctx, 0, Name(dir / n), 10, 10, 50, 50), 3) << n;
        EXPECT_EQ(GraDrawImageRot(&ctx, Name(dir / n), 10, 10, 50, 50, 0, 0, 1, 0), 3) << n;
    }
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(ImageTest, SmallRectanglesAreBlueFrames) {
    ASSERT_TRUE(GraSetView(0, 0, 1, 400, 400));
    canvas.SetStroke({0xFF00FF00, 3, TGraCap::Round, TGraJoin::Miter, TGraDash::Solid});
    ctx.Stroke = canvas.Calls.back().Stroke;
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), 10, 10, 110, 13), 0);
    auto painted = Painted();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0]->Kind, TGraCallKind::Rect);
    EXPECT_EQ(painted[0]->Stroke.Color, 0xFF0000FFu);
    EXPECT_EQ(painted[0]->Stroke.Thickness, 3);
    ExpectRect(painted[0]->Rect, 10, 10, 110, 13);

    ASSERT_TRUE(GraSetView(0, 0, 2, 400, 400));
    canvas.Clear();
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), 10, 10, 110, 13), 0);
    painted = Painted();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0]->Kind, TGraCallKind::Image);
    ExpectRect(painted[0]->Rect, 10, 10, 110, 13);
    EXPECT_EQ(painted[0]->Src.Right, 400);
    EXPECT_EQ(painted[0]->Src.Bottom, 200);
}

TEST_F(ImageTest, FitModes) {
    const struct {
        int mode;
        double x1, y1, x2, y2;
        double left, bottom, right, top;
    } cases[] = {
        {0, 10, 10, 50, 20, 10, 10, 50, 20},      // stretched
        {0, 50, 20, 10, 10, 10, 10, 50, 20},      // corners given the other way round
        {1, 10, 10, 50, 20, 10, 10, 50, 30},      // as high as the width asks, up from y1
        {1, 10, 40, 50, 30, 10, 20, 50, 40},      // down from y1
        {2, 10, 10, 50, 20, 10, 10, 30, 20},      // as wide as the height asks, right from x1
        {2, 50, 10, 10, 20, 30, 10, 50, 20},      // right to left: leftwards from x1
        {3, 10, 10, 50, 20, 20, 10, 40, 20},      // fitted, centred across the width
        {3, 10, 10, 20, 50, 10, 27.5, 20, 32.5},  // fitted, centred across the height
        {7, 10, 10, 50, 20, 10, 10, 50, 20},      // an unknown mode stretches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        canvas.Clear();
        EXPECT_EQ(GraDrawImage(&ctx, c.mode, Name(pic), c.x1, c.y1, c.x2, c.y2), 0);
        const TGraCall* im = OnlyImage();
        ASSERT_NE(im, nullptr);
        ExpectRect(im->Rect, c.left, c.bottom, c.right, c.top);
    }
}

TEST_F(ImageTest, SizeWindowAndPictureChecks) {
    ASSERT_TRUE(GraSetView(0, 0, 1, 400, 400));
    // Under 2 pixels, over the limit, wholly beyond one edge: nothing opened.
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), 10, 10, 11.9, 50), 2);
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), 10, 10, 10 + 1000001, 50), 2);
    EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 10 + 1000001, 0, 0, 1, 0), 2);
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), -100, 10, -50, 50), 1);
    EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), -100, 10, -50, 50, 0, 0, 1, 0), 1);
    // Turned by 180 degrees about its lower-left corner, the window's, the
    // rectangle leaves the window.
    EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 0, 0, 50, 50, 0, 0, 1, 180), 1);
    EXPECT_TRUE(canvas.Calls.empty());
    // 999,999 pixels: drawn (the canvas cuts it to itself).
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), 10, 10, 10 + 999999, 50), 0);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::Image).size(), 1u);
    // Mode 2 of a very wide picture would carry the side past the limit.
    canvas.Pictures[pic] = {100000, 1};
    EXPECT_EQ(GraDrawImage(&ctx, 2, Name(pic), 10, 10, 50, 50), 2);
    // A picture of no pixels.
    canvas.Pictures[pic] = {0, 200};
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), 10, 10, 50, 50), 3);
    EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 50, 0, 0, 1, 0), 3);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::Image).size(), 1u);
}

TEST_F(ImageTest, TurnedAboutTheLowerLeftCorner) {
    for (double angle : {0.0, 360.0, -360.0, 1e-13}) {
        canvas.Clear();
        EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 30, 0, 0, 1, angle), 0);
        EXPECT_TRUE(canvas.OfKind(TGraCallKind::MultiplyMatrix).empty()) << angle;
        const TGraCall* im = OnlyImage();
        ASSERT_NE(im, nullptr);
        EXPECT_EQ(im->Matrix, TGraMatrix{});
        ExpectRect(im->Rect, 10, 10, 50, 30);
    }
    canvas.Clear();
    EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 30, 0, 0, 1, 90), 0);
    const TGraCall* im = OnlyImage();
    ASSERT_NE(im, nullptr);
    // The rectangle's lower-right corner (50, 10) goes to (10, 50), its
    // lower-left corner stays.
    double x = 0, y = 0;
    im->Matrix.Map(im->Rect.Right, im->Rect.Bottom, x, y);
    EXPECT_NEAR(x, 20, 1e-6);
    EXPECT_NEAR(y, 400 - 100, 1e-6);
    im->Matrix.Map(im->Rect.Left, im->Rect.Bottom, x, y);
    EXPECT_NEAR(x, 20, 1e-6);
    EXPECT_NEAR(y, 400 - 20, 1e-6);
    EXPECT_EQ(canvas.GetMatrix(), TGraMatrix{});
}

TEST_F(ImageTest, CropValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rectangle 40 x 20 has the picture's proportions (400 x 200).
    const struct {
        double cx, cy, z;
        bool drawn;
        double sl, st, sr, sb;    // source, pixels
        double dl, dr;            // destination, drawing x
    } cases[] = {
        {0.5, 0, 0.5, true, 200, 100, 400, 200, 10, 50},    // the right half of the width, from the bottom
        {0, 0, 1, true, 0, 0, 400, 200, 10, 50},            // the whole picture
        {-0.5, -1, -2, true, 0, 0, 400, 200, 10, 50},       // negative values: 0, 0 and 1
        {0.75, 0, 0.5, true, 300, 100, 400, 200, 10, 30},   // beyond the right edge: cut, and the destination
        {0, 0.75, 0.5, true, 0, 0, 200, 50, 10, 50},        // beyond the top: cut
        {2, 0, 1, false, 0, 0, 0, 0, 0, 0},                 // nothing of the picture left
        {0, 1.5, 1, false, 0, 0, 0, 0, 0, 0},
        {0, 0, 1e300, false, 0, 0, 0, 0, 0, 0},             // the crop is no number at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cx);
        canvas.Clear();
        EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 30, c.cx, c.cy, c.z, 0), 0);
        const auto images = canvas.OfKind(TGraCallKind::Image);
        ASSERT_EQ(images.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_NEAR(images[0]->Src.Left, c.sl, 1e-3);
        EXPECT_NEAR(images[0]->Src.Top, c.st, 1e-3);
        EXPECT_NEAR(images[0]->Src.Right, c.sr, 1e-3);
        EXPECT_NEAR(images[0]->Src.Bottom, c.sb, 1e-3);
        EXPECT_NEAR(images[0]->Rect.Left, c.dl * 2, 1e-3);
        EXPECT_NEAR(images[0]->Rect.Right, c.dr * 2, 1e-3);
    }
    // "Beyond the top" cut the destination's top down in proportion: the
    // source's rows -50 to 50 lost their upper half, and so did the rectangle.
    canvas.Clear();
    GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 30, 0, 0.75, 0.5, 0);
    ExpectRect(canvas.OfKind(TGraCallKind::Image)[0]->Rect, 10, 10, 50, 20);
    // Values that are not finite: nothing at all, nothing opened.
    canvas.Clear();
    for (double v : {nan, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 30, v, 0, 1, 0), 3);
        EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 30, 0, v, 1, 0), 3);
        EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 30, 0, 0, v, 0), 3);
        EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 30, 0, 0, 1, v), 3);
        EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), v, 10, 50, 30), 3);
    }
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(ImageTest, RetryCopyLivesInAPrivateFolderAndGoes) {
    fs::current_path(dir);
    WriteFile(dir / "~~pic.png", "the user's own file");
    // Only a picture is copied: the file begins as a PNG does.
    const std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + "picture bytes";
    WriteFile(pic, bytes);
    std::vector<fs::path> loads;
    bool copySeen = false;
    canvas.Loader = [&](const fs::path& p) -> std::optional<TGraPictureSize> {
        loads.push_back(p);
        if (p == pic) return std::nullopt;  // cannot be opened in place
        copySeen = ReadAll(p) == bytes;
        return TGraPictureSize{400, 200};
    };
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), 10, 10, 50, 30), 0);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].filename(), "~~pic.png");
    EXPECT_EQ(loads[1].parent_path().parent_path(), tmp);
    EXPECT_TRUE(copySeen);
    const TGraCall* im = OnlyImage();
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->File, loads[1]);
    EXPECT_FALSE(fs::exists(loads[1].parent_path()));
    EXPECT_TRUE(TmpEmpty());
    EXPECT_EQ(ReadAll(dir / "~~pic.png"), "the user's own file");

    // The copy fails to load too: skipped with result 0, nothing left behind.
    loads.clear();
    canvas.Loader = [&](const fs::path& p) -> std::optional<TGraPictureSize> {
        loads.push_back(p);
        return std::nullopt;
    };
    canvas.Clear();
    EXPECT_EQ(GraDrawImageRot(&ctx, Name(pic), 10, 10, 50, 30, 0, 0, 1, 30), 0);
    EXPECT_EQ(loads.size(), 2u);
    EXPECT_TRUE(Painted().empty());
    EXPECT_TRUE(TmpEmpty());
    EXPECT_EQ(ReadAll(dir / "~~pic.png"), "the user's own file");

    // No temporary folder to make the copy in: the copy is skipped.
    loads.clear();
    ::setenv("TMPDIR", (dir / "no-such-folder").c_str(), 1);
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), 10, 10, 50, 30), 0);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
    EXPECT_EQ(ReadAll(dir / "~~pic.png"), "the user's own file");
}

// A file that fails to load and is no picture is not copied for a retry.
TEST_F(ImageTest, RetryCopiesOnlyAPicture) {
    WriteFile(pic, "a text of the user's, named as a picture");
    std::vector<fs::path> loads;
    canvas.Loader = [&](const fs::path& p) -> std::optional<TGraPictureSize> {
        loads.push_back(p);
        return std::nullopt;
    };
    EXPECT_EQ(GraDrawImage(&ctx, 0, Name(pic), 10, 10, 50, 30), 0);
    EXPECT_EQ(loads, std::vector<fs::path>{pic});
    EXPECT_TRUE(TmpEmpty());
}

}  // namespace
