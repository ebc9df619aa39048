// The QPainter canvas, headless: what the engine records is what lands in
// the image, within two pixels and half the pen width.
#include "common/RunState.h"
#include "draw/GraFigures.h"
#include "draw/GraLtype.h"
#include "draw/RecordingCanvas.h"
#include "draw/qt/QtCanvas.h"
#include "QtTestSupport.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Keeps one QGuiApplication alive around all the tests, since the canvas installs font substitutes
// when constructed and that needs the application.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Must precede the application, which picks its platform plugin on construction. A value
        // already set wins, so the tests can also run on a real display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    // QGuiApplication takes argc by reference and needs argc and argv for its whole life, so they
    // are members, declared before app_ and therefore destroyed after it.
    int argc_ = 1;
    char name_[16] = "draw_qt_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

// The initialiser registers the environment before main starts the tests. GoogleTest owns the
// object and deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

constexpr QRgb kWhite = 0xFFFFFFFF;

class QtCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunState();
        GraAtt = std::make_unique<TgraAttribute>();
        image = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
        image.fill(kWhite);
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(GraSetView(-10, -20, 2, W, H));
    }
    void TearDown() override { ResetRunState(); }

    // One flag per pixel, indexed y * W + x, nonzero where the recorded calls may leave ink.
    std::vector<char> Allowed(const TRecordingCanvas& rec) const { return InkAllowed(rec, W, H); }

    static constexpr int W = 320;
    static constexpr int H = 240;
    QImage image;
};

TEST_F(QtCanvasTest, RandomSceneLandsWhereItWasRecorded) {
    TRecordingCanvas rec;
    {
        // The inner block ends the canvas, and with it the QPainter, before the image is read.
        TQtCanvas qt(&image);
        TeeCanvas tee(qt, rec);
        TGraContext ctx;
        ctx.Canvas = &tee;
        const int lt = 2;
        const std::vector<double> pat{6, -3, 0, -3};
        GraAtt->SetAttrTypseg(lt, 4);
        GraAtt->SetAttrTyppat(lt, pat);
        GraAtt->SetAttrTypPit(lt);
        // The fixed seed repeats the scene for one build. Another compiler or library may order
        // the arguments or map the numbers differently, so the checks below concern coverage and
        // not exact pixels.
        std::mt19937 rng(42);
        std::uniform_real_distribution<double> X(-30, 160), Y(-40, 120), R(0.2, 40), A(-7, 7), F(0.2, 1.5);
        for (int i = 0; i < 160; ++i) {
            // The mask holds each channel to 127 at most, so no pen colour can be mistaken for the
            // white background.
            const std::uint32_t colour = 0xFF000000u | (rng() & 0x7F7F7F);
            GraSetPen(&ctx, colour, 0, 1 + static_cast<int>(rng() % 3));
            switch (i % 8) {
            case 0: GraDrawLine(&ctx, X(rng), Y(rng), X(rng), Y(rng)); break;
            case 1: GraDrawArc(&ctx, X(rng), Y(rng), R(rng), F(rng), A(rng), A(rng), A(rng)); break;
            case 2: GraDrawLineLtype(&ctx, 0, lt, X(rng), Y(rng), X(rng), Y(rng)); break;
            case 3: GraDrawEnkoLtype(&ctx, 0, lt, X(rng), Y(rng), R(rng), F(rng), A(rng), 0, 6.283185307179586); break;
            case 4:
                // The corners reach GraDrawSolid through the run-wide PolyLineBuf, which is
                // emptied afterwards so that they do not linger.
                PolyLineBuf = {{X(rng), Y(rng)}, {X(rng), Y(rng)}, {X(rng), Y(rng)}};
                GraDrawSolid(&ctx);
                PolyLineBuf.clear();
                break;
            case 5: GraDrawDisk(&ctx, X(rng), Y(rng), R(rng) / 4); break;
            case 6: GraDrawEnko(&ctx, 101, X(rng), Y(rng), R(rng), F(rng), A(rng), A(rng), 2, 0); break;
            case 7:
                GraDrawDot(&ctx, X(rng), Y(rng));
                GraDrawLine(&ctx, 50, 50, 50.5, 50.5);
                break;
            }
        }
    }
    // To look at the scene: BREVANTON_DRAW_PNG=/some/file.png.
    if (const QByteArray out = qgetenv("BREVANTON_DRAW_PNG"); !out.isEmpty()) image.save(QString::fromLocal8Bit(out));
    const std::vector<char> allowed = Allowed(rec);
    int painted = 0;
    int stray = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (image.pixel(x, y) == kWhite) continue;
            ++painted;
            if (!allowed[y * W + x]) ++stray;
        }
    }
    // At least a twentieth of the image, 3840 of 76800 pixels, must be inked. Otherwise a blank
    // image would pass the stray check.
    EXPECT_GT(painted, W * H / 20);
    EXPECT_EQ(stray, 0);
    int dots = 0;
    for (const TGraCall& c : rec.Calls) {
        if (c.Kind != TGraCallKind::BrushLine) continue;
        ++dots;
        // floor gives the pixel that holds the dot's start, and the 3 by 3 block around it allows
        // one pixel of rounding. Ink of any colour counts.
        const int x = static_cast<int>(std::floor(c.Pts[0].X));
        const int y = static_cast<int>(std::floor(c.Pts[0].Y));
        bool seen = false;
        for (int v = y - 1; v <= y + 1; ++v) {
            for (int u = x - 1; u <= x + 1; ++u) {
                if (u >= 0 && v >= 0 && u < W && v < H && image.pixel(u, v) != kWhite) seen = true;
            }
        }
        EXPECT_TRUE(seen) << "dot at " << c.Pts[0].X << ", " << c.Pts[0].Y;
    }
    // Twenty of the 160 rounds draw a dot. Requiring more than ten keeps the loop above from
    // passing with nothing to check.
    EXPECT_GT(dots, 10);
}

TEST_F(QtCanvasTest, ColoursDotsAndFillsWithoutOutline) {
    {
        TQtCanvas qt(&image);
        // The stroke is set before the polygon on purpose: an outline around the fill would show
        // up as red.
        qt.SetStroke({0xFFFF0000, 3, TGraCap::Round, TGraJoin::Miter, TGraDash::Solid});
        qt.SetFill({0xFF123456});
        const TPointF square[] = {{20, 20}, {60, 20}, {60, 60}, {20, 60}};
        qt.FillPolygon(square);
        qt.DrawLine({100.2f, 100.2f}, {101.2f, 100.2f},
                    {0xFF00AA00, 1, TGraCap::Flat, TGraJoin::Miter, TGraDash::Solid});
        // The canvas's own pen is back after a line with another brush.
        qt.DrawLine({150, 150}, {200, 150});
    }
    int fill = 0;
    int red = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QRgb p = image.pixel(x, y);
            fill += p == 0xFF123456u;
            red += p == 0xFFFF0000u;
        }
    }
    // The square covers 1600 pixels. The tolerance of 100 admits an extra row and column, 41 * 41
    // = 1681.
    EXPECT_NEAR(fill, 40 * 40, 100);
    // The red line lies at y = 150, outside the 80 by 80 area counted, so red here could only be
    // an outline.
    EXPECT_EQ(red, 0);
    EXPECT_EQ(image.pixel(100, 100), 0xFF00AA00u);
    // The flat cap ends the one-pixel line without spilling into the next pixel.
    EXPECT_EQ(image.pixel(101, 100), kWhite);
    EXPECT_EQ(image.pixel(175, 150), 0xFFFF0000u);
}

TEST(QtPen, DashStylesCapsAndJoins) {
    const std::pair<TGraDash, Qt::PenStyle> cases[] = {
        {TGraDash::Solid, Qt::SolidLine},       {TGraDash::Dash, Qt::DashLine},
        {TGraDash::Dot, Qt::DotLine},           {TGraDash::DashDot, Qt::DashDotLine},
        {TGraDash::DashDotDot, Qt::DashDotDotLine},
    };
    for (const auto& [d, q] : cases) {
        // The half-transparent colour shows that alpha survives the conversion, and 2.5 is exact
        // in both float and double, so the width can be compared for equality.
        const QPen p = ToQPen({0x80102030, 2.5f, TGraCap::Round, TGraJoin::Miter, d});
        EXPECT_EQ(p.style(), q);
        EXPECT_EQ(p.capStyle(), Qt::RoundCap);
        EXPECT_EQ(p.joinStyle(), Qt::MiterJoin);
        EXPECT_EQ(p.widthF(), 2.5);
        EXPECT_EQ(p.color().rgba(), 0x80102030u);
    }
    EXPECT_EQ(ToQPen({0xFF000000, 1, TGraCap::Flat, TGraJoin::Miter, TGraDash::Solid}).capStyle(), Qt::FlatCap);
}

}  // namespace
