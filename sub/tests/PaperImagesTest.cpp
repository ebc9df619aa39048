// Images of paper space: their image texts on the sheet, through a
// viewport and inside placed blocks.

#include <clocale>
#include <cmath>
#include <string>

#include "sub/tests/PaperTestSupport.h"

namespace {

using namespace papertest;

// Supplies every test with a drawing in which image handle 7 is already defined, so a test only
// has to place images, run the conversion and read the resulting texts.
class PaperImages : public PaperFixture {
protected:
    void SetUp() override
    {
        // The base set-up must come first, because the image definition goes into the drawing it
        // prepares.
        PaperFixture::SetUp();
        ImageDef(7, u"pic.png");
    }
    // A sheet line far out keeps the sheet's centre at the origin.
    void KeepCentre() { Line(Sheet(), -1e5, -1e5, 1e5, 1e5); }
    // Narrows each UTF-16 unit to one char, which is exact only for ASCII texts such as those
    // expected here. A missing index throws from at().
    std::string Str(std::size_t i = 0)
    {
        const std::u16string& s = Doc().EntMoji.at(i).str;
        return std::string(s.begin(), s.end());
    }
};

constexpr double kCos30 = 0.86602540378443864676;

TEST_F(PaperImages, OnTheSheet)
{
    struct Case {
        const char* what;
        double ux, uy, vx, vy, w, h;
        // SetUp defines only handle 7, so 8 refers to no definition.
        int hd;
        const char* text;  // nullptr: no image
    } cases[] = {
        {"30 degrees, U of length 0.5", 0.5 * kCos30, 0.25, -0.25, 0.5 * kCos30, 200, 100, 7,
         "^@BMpic.png,100.0000,50.0000,0,0,1,30.0000"},
        {"the V vector is never read", 0.5 * kCos30, 0.25, 3, 7, 200, 100, 7,
         "^@BMpic.png,100.0000,50.0000,0,0,1,30.0000"},
        {"the height follows U, not V", 0.1, 0, 0, 5, 640, 480, 7, "^@BMpic.png,64.0000,48.0000,0,0,1,0.0000"},
        {"no width in pixels", 0.1, 0, 0, 0.1, 0, 480, 7, nullptr},
        {"no height in pixels", 0.1, 0, 0, 0.1, 640, 0, 7, nullptr},
        {"no U vector", 0, 0, 0, 0.1, 640, 480, 7, nullptr},
        {"a width that is no number", NAN, 0, 0, 0.1, 640, 480, 7, nullptr},
        {"no image definition", 0.1, 0, 0, 0.1, 640, 480, 8, nullptr},
    };
    // Expected sizes are the length of U times the pixel counts: 0.5 * 200 = 100 wide and 0.5 *
    // 100 = 50 high, turned by atan2(0.25, 0.433) = 30 degrees. In the third case 0.1 * 480 gives
    // 48, although V has length 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty drawing, since the checks count all image texts and read the
        // first.
        TearDown();
        SetUp();
        KeepCentre();
        TDXFEntImageField& e = Image(Sheet(), c.hd, 10, 20, c.ux, c.uy, c.w, c.h);
        // The helper takes only U, so V is set through the returned reference, before Run converts
        // the image.
        e.vd = {c.vx, c.vy, 0};
        Run();
        if (!c.text) {
            EXPECT_TRUE(Doc().EntMoji.empty());
            continue;
        }
        // Must be an ASSERT: the next line indexes the first element.
        ASSERT_EQ(Doc().EntMoji.size(), 1u);
        const TEntJwwMoji& m = Doc().EntMoji[0];
        EXPECT_EQ(Str(), c.text);
        EXPECT_DOUBLE_EQ(m.start_x, 10);
        EXPECT_DOUBLE_EQ(m.start_y, 20);
        EXPECT_DOUBLE_EQ(m.dSizeX, 2);
        EXPECT_DOUBLE_EQ(m.dSizeY, 2);
        EXPECT_EQ(m.strFontName, u"ＭＳ ゴシック");
        EXPECT_NEAR(m.degKakudo, std::atan2(c.uy, c.ux) * 180 / std::numbers::pi, 1e-9);
    }
}

// A viewport of scale 0.01 whose window is (-50, -50)-(50, 50): the image
// shows whole or not at all.
TEST_F(PaperImages, ThroughAViewport)
{
    struct Case {
        const char* what;
        double x, y;
        const char* text;
    } cases[] = {
        {"inside", 0, 0, "^@BMpic.png,1.0000,0.5000,0,0,1,30.0000"},
        {"a corner on the border", -5000, 0, nullptr},
        {"a corner outside", 4950, 0, nullptr},
        {"wholly outside", 20000, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The scale is 100 / 10000 = 0.01, so the window spans -5000 to 5000 in model units. An
        // image at x = 4950 reaches 4950 + 200 * 0.433 = 5036.6 and is dropped.
        ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 10000);
        Image(ModelSpace(), 7, c.x, c.y, 0.5 * kCos30, 0.25, 200, 100);
        Run();
        if (!c.text) {
            EXPECT_TRUE(Doc().EntMoji.empty());
            continue;
        }
        ASSERT_EQ(Doc().EntMoji.size(), 1u);
        const TEntJwwMoji& m = Doc().EntMoji[0];
        EXPECT_EQ(Str(), c.text);
        EXPECT_NEAR(m.start_x, c.x * 0.01, 1e-12);
        EXPECT_NEAR(m.start_y, c.y * 0.01, 1e-12);
        // The text size shrinks with the viewport too: 2 * 0.01.
        EXPECT_DOUBLE_EQ(m.dSizeX, 0.02);
        EXPECT_DOUBLE_EQ(m.dSizeY, 0.02);
        EXPECT_NEAR(m.degKakudo, 30, 1e-9);
        EXPECT_EQ(ViewPortOfGroup(form, m.att.nGLayer), 0);
    }
}

// A 10-unit-wide image of 100 x 50 pixels inside a block placed with
// scale 2 and a quarter turn: 20 wide at 90 degrees, and half as high
// whatever the block does to its other axis.
TEST_F(PaperImages, InsideAPlacedBlock)
{
    struct Case {
        const char* what;
        double sx, sy, deg;
        const char* text;
    } cases[] = {
        {"even scale", 2, 2, 90, "^@BMpic.png,20.0000,10.0000,0,0,1,90.0000"},
        {"uneven scale", 2, 5, 90, "^@BMpic.png,20.0000,10.0000,0,0,1,90.0000"},
        {"mirrored", -2, 2, 90, "^@BMpic.png,20.0000,10.0000,0,0,1,270.0000"},
        {"flattened along the image", 0, 2, 90, nullptr},
    };
    // The block turns U = (0.1, 0) into (0, 0.2), so 100 pixels give 20 and 50 give 10, even with
    // sy = 5. With sx = -2 it becomes (0, -0.2), written as 270 degrees; sx = 0 leaves no U at
    // all.
    for (const Case& c : cases) {
        for (bool viewport : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << (viewport ? ", through a viewport" : ", on the sheet"));
            TearDown();
            SetUp();
            // The base point equals the image's own position, so the image lands exactly on the
            // insertion point (3, 4).
            const int b = Block(u"IMG", {1, 1, 0});
            Image(Mem(b), 7, 1, 1, 0.1, 0, 100, 50);
            if (viewport) {
                // Height and view height are both 1000, so the scale is 1 and both passes share
                // the same expected values.
                ViewPort(Sheet(), 0, 0, 1000, 1000, 0, 0, 1000);
                Insert(ModelSpace(), u"IMG", 3, 4, c.sx, c.sy, c.deg);
            } else {
                KeepCentre();
                Insert(Sheet(), u"IMG", 3, 4, c.sx, c.sy, c.deg);
            }
            Run();
            if (!c.text) {
                EXPECT_TRUE(Doc().EntMoji.empty());
                continue;
            }
            ASSERT_EQ(Doc().EntMoji.size(), 1u);
            EXPECT_EQ(Str(), c.text);
            EXPECT_NEAR(Doc().EntMoji[0].start_x, 3, 1e-9);
            EXPECT_NEAR(Doc().EntMoji[0].start_y, 4, 1e-9);
        }
    }
}

// The numbers of an image text keep "." in a comma-decimal locale.
TEST_F(PaperImages, CommaLocaleKeepsThePoint)
{
    // Copied into a string because a later setlocale call may overwrite the buffer it returns.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is needed";
    KeepCentre();
    Image(Sheet(), 7, 0, 0, 0.25, 0, 7, 3);
    Run();
    // Restored before the assertions, so that a failing one cannot leave the comma locale to later
    // tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(Doc().EntMoji.size(), 1u);
    EXPECT_EQ(Str(), "^@BMpic.png,1.7500,0.7500,0,0,1,0.0000");
}

}  // namespace
