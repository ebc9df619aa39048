// A seeded sweep of hostile texts, points and image texts: values that are
// not finite, huge, zero or negative in every argument, odd characters and
// font names, any shape code. Whatever reaches the canvas must be finite:
// points, rectangles, font sizes and matrices.
#include "DrawFixture.h"

#include "common/Files.h"
#include "common/ImageText.h"
#include "draw/GraImage.h"
#include "draw/GraTen.h"
#include "draw/GraText.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// Holds the generators of the sweep and the check made after each draw. They all take from the one
// rng, so adding, dropping or reordering a single draw changes each case that follows it.
class SweepTest : public DrawTest {
protected:
    std::mt19937_64 rng{20261213};

    // One value in four comes from the odd table. The rest are ordinary: k of 1 gives -20 to 120,
    // k of 2 or 3 gives -200 to 300, so many shapes still land in or near the window.
    double Any() {
        static const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     1e300, -1e300, 1e100, -1e99, 1e12, -1e12, 0, -0.0, 1e-300,
                                     -5, 5e-15, 1e-13, 3000, 3001, 2.5, 1e308};
        const int k = static_cast<int>(rng() % 4);
        if (k == 0) return odd[rng() % std::size(odd)];
        std::uniform_real_distribution<double> d(k == 1 ? -20 : -200, k == 1 ? 120 : 300);
        return d(rng);
    }
    int AnyInt() {
        static const int odd[] = {0, 1, -1, 100, 65535, -65536, 0x7FFFFFFF, static_cast<int>(0x80000000u), 9, 4};
        return rng() % 2 ? odd[rng() % std::size(odd)] : static_cast<int>(rng() % 40) - 10;
    }
    // Gives 0 to 11 code units. Surrogates are picked one by one, so they turn up alone, reversed
    // or by chance paired, and a NUL may stand in the middle.
    std::u16string AnyText() {
        static const char16_t pool[] = {u'A', u' ', u'あ', u'（', u'。', u'，', u'ｱ', u'\u3000', u'\r', u'\n',
                                        u'\0', 0xD800, 0xDC00, 0xD83D, 0xDE00, u'@', u'~', 0xFFFF};
        std::u16string s;
        const int n = static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i) s.push_back(pool[rng() % std::size(pool)]);
        return s;
    }
    // Puts 0 to 6 at signs before the name, which straddles the four that are taken off a font
    // name. Half the results have no name after them and may be empty.
    std::u16string AnyFont() {
        std::u16string f(rng() % 7, u'@');
        return f + (rng() % 2 ? u"ＭＳ ゴシック" : u"");
    }
    // Writes the shortest text that reads back as the same double, at most 24 characters, so the
    // buffer cannot run out. Values that are not finite become words such as "nan" or "inf".
    std::u16string Num(double v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::u16string(buf, r.ptr);
    }

    static bool Fin(float v) { return std::isfinite(v); }
    // Checks each field whatever the kind of call, so fields a call does not use must hold finite
    // defaults, and Font.Size a positive one.
    void ExpectAllFinite() {
        for (const TGraCall& c : canvas.Calls) {
            for (TPointF p : c.Pts) ASSERT_TRUE(Fin(p.X) && Fin(p.Y));
            ASSERT_TRUE(Fin(c.Rect.Left) && Fin(c.Rect.Top) && Fin(c.Rect.Right) && Fin(c.Rect.Bottom));
            ASSERT_TRUE(Fin(c.Src.Left) && Fin(c.Src.Top) && Fin(c.Src.Right) && Fin(c.Src.Bottom));
            ASSERT_TRUE(Fin(c.Font.Size) && c.Font.Size > 0);
            ASSERT_TRUE(c.Matrix.Finite());
            ASSERT_TRUE(Fin(c.Stroke.Thickness) && c.Stroke.Thickness <= 400);
            if (c.Kind == TGraCallKind::Text) {
                ASSERT_LE(c.Font.Size, kGraMaxMojiPx);
            }
            if (c.Kind == TGraCallKind::Image) {
                ASSERT_LE(std::fabs(c.Rect.Right - c.Rect.Left), kGraMaxImagePx + 1);
                ASSERT_LE(std::fabs(c.Rect.Bottom - c.Rect.Top), kGraMaxImagePx + 1);
            }
        }
        // Clearing here limits the next check to the calls of its own pass.
        canvas.Clear();
    }
};

TEST_F(SweepTest, HostileTextsPointsAndImageTextsDrawOnlyFiniteValues) {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "gra-sweep-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path pic = dir / "p.png";
    std::ofstream(pic) << "x";
    // The file itself holds one byte and no picture; the recording canvas takes the pixel size
    // from this entry, keyed by path.
    canvas.Pictures[pic] = {640, 480};
    canvas.Pictures[dir / "wide.png"] = {1, 0x7FFFFFFF};
    std::ofstream(dir / "wide.png") << "x";
    GraAtt->SetDisplayMode(true);
    int drawnTexts = 0;
    int drawnImages = 0;
    for (int i = 0; i < 10000; ++i) {
        const double scale = rng() % 3 == 0 ? 0.01 + static_cast<double>(rng() % 1000) / 10 : 1;
        ASSERT_TRUE(GraSetView(-10, -10, scale, 400, 400));
        switch (i % 4) {
        case 0:
            if (GraDrawMojiLine(&ctx, AnyInt(), AnyFont(), Any(), Any(), Any(), Any(), Any(), Any(), AnyText()) == 0)
                ++drawnTexts;
            break;
        case 1: GraDrawMojiChar(&ctx, AnyInt(), AnyText(), Any(), Any(), Any(), Any(), Any()); break;
        case 2:
            GraDrawTen(&ctx, static_cast<int>(rng() % 3), AnyInt(), Any(), Any(), Any(), Any(), AnyInt() & 0xFF,
                       static_cast<int>(rng() % 12), AnyInt() & 0xFFFF, rng() % 2 ? 0u : 0xFF00FF00u);
            break;
        case 3: {
            // An image text as a drawing holds it, read back and drawn.
            const std::u16string file = PathText(rng() % 8 ? pic : dir / "wide.png");
            std::u16string t = u"^@BM" + file;
            // With 0 values the text has no comma at all after the file name.
            const int values = static_cast<int>(rng() % 8);
            for (int k = 0; k < values; ++k) t += u"," + Num(Any());
            std::u16string name;
            double r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0, r6 = 0;
            int k1 = 0, k2 = 0, k3 = 0;
            GetBmMojiInfo(t, name, r1, r2, r3, r4, r5, r6, k1, k2, k3);
            const double x = Any();
            const double y = Any();
            const std::size_t before = canvas.OfKind(TGraCallKind::Image).size();
            if (rng() % 2) {
                // Finite parts can still overflow here: x and r1 both at 1e308 add up to infinity.
                GraDrawImageRot(&ctx, name, x, y, x + r1, y + r2, r3, r4, r5, r6);
            } else {
                GraDrawImage(&ctx, AnyInt() & 3, name, x, y, x + r1, y + r2);
            }
            // Adds 1 at most, however many image calls the pass made.
            drawnImages += canvas.OfKind(TGraCallKind::Image).size() > before;
            break;
        }
        }
        ExpectAllFinite();
        ASSERT_EQ(canvas.GetMatrix(), TGraMatrix{});
        ASSERT_TRUE(PolyLineBuf.empty());
    }
    // The sweep reached the canvas, not only the refusals.
    EXPECT_GT(drawnTexts, 50);
    EXPECT_GT(drawnImages, 20);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
