// Point shapes on the recording canvas, against the shapes worked out here
// in the point's own frame: each recorded line, outline, circle and fill is
// mapped back and compared with where the shape puts it.
#include "DrawFixture.h"

#include "draw/GraTen.h"

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::uint32_t kPen = 0xFF112233;

class TenTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        ASSERT_TRUE(GraSetView(0, 0, 10, 400, 400));  // the window (0, 0)-(40, 40)
        GraAtt->SetAttrCol(1, kPen, 0.2, 0.3);
        back = GraAtt->GetBackColor();
        ASSERT_NE(back, kPen);
    }
    // Drawing to screen.
    static void Scr(double x, double y, double& sx, double& sy) {
        sx = (x - ViewOrgX) * ViewScale;
        sy = ScreenHeight - (y - ViewOrgY) * ViewScale;
    }
    std::uint32_t back = 0;
};

// One expected figure: a line or an outline through frame points, a circle
// (outline or disk) about a frame point, or an arc from one frame point to
// another.
struct Fig {
    char Type;  // 'L' line, 'P' outline, 'F' filled polygon, 'C' circle, 'D' disk, 'A' arc
    std::vector<std::pair<double, double>> Pts;
    double R = 0;        // circle and arc radius, frame units
    int Fill = 0;        // for 'F' and 'D': 1 background, 2 pen
};

std::pair<double, double> Polar(double r, double deg) {
    return {r * std::cos(deg * kPi / 180), r * std::sin(deg * kPi / 180)};
}

std::vector<Fig> Expected(int code) {
    const double r = 1.25;
    const double t = 5.0 / 3.0;
    const double k = 1.25 * std::sqrt(2.0);
    const std::vector<std::pair<double, double>> arrow = {{0, 0}, {-7.5, 1.25}, {-7.5, -1.25}, {0, 0}};
    const std::vector<std::pair<double, double>> square = {{-r, -r}, {r, -r}, {r, r}, {-r, r}, {-r, -r}};
    switch (code) {
    case -7: return {{'L', {Polar(r, 45), Polar(r, 225)}}, {'L', {Polar(r, 135), Polar(r, 315)}}};
    case -6:
        return {{'L', {Polar(t, 90), Polar(t, 210)}}, {'L', {Polar(t, 210), Polar(t, 330)}},
                {'L', {Polar(t, 330), Polar(t, 90)}}};
    case -5:
        return {{'L', {{-r, -r}, {r, -r}}}, {'L', {{r, -r}, {r, r}}}, {'L', {{r, r}, {-r, r}}},
                {'L', {{-r, r}, {-r, -r}}}};
    case -4: return {{'L', {{0, r}, {0, -r}}}, {'L', {{-r, 0}, {r, 0}}}};
    case -3: return {{'D', {{0, 0}}, 0.2, 2}};  // pen width 0.2 times scale 2, in frame units of the scale
    case -2: return {{'C', {{0, 0}}, r}};
    case -1: return {{'L', {{0, r}, {0, -r}}}, {'L', {Polar(r, 30), Polar(r, 210)}}, {'L', {Polar(r, 150), Polar(r, 330)}}};
    case 0: return {{'D', {{0, 0}}, 0.2, 2}};  // 0.2 / 2 + 0.3 = 0.4 = 0.2 at scale 2
    case 1: return {{'P', arrow}, {'F', arrow, 0, 1}};
    case 2: return {{'P', square}, {'F', square, 0, 1}};
    case 3: return {{'C', {{0, 0}}, r}, {'D', {{0, 0}}, r, 1}};
    case 4: return {{'C', {{0, 0}}, r}};
    case 5: return {{'P', square}, {'F', square, 0, 2}};
    case 6: return {{'P', arrow}, {'F', arrow, 0, 2}};
    case 8: return {{'A', {{k, k}, {0, 0}, {k, 0}}, k}, {'A', {{-k, -k}, {0, 0}, {-k, 0}}, k}};
    case 9: return {{'L', {{0, 0}, {-7.5, 1.25}}}, {'L', {{0, 0}, {-7.5, -1.25}}}};
    case 10: return {{'L', {Polar(2.5, 45), Polar(2.5, 225)}}};
    case 11: return {{'P', arrow}};
    default: return {{'C', {{0, 0}}, r}, {'D', {{0, 0}}, r, 2}};
    }
}

TEST_F(TenTest, EveryShapeInItsFrame) {
    const double px = 20, py = 20, a = 0.4, s = 2;
    const auto frame = [&](std::pair<double, double> p, double& sx, double& sy) {
        const double x = px + s * (p.first * std::cos(a) - p.second * std::sin(a));
        const double y = py + s * (p.first * std::sin(a) + p.second * std::cos(a));
        sx = (x - ViewOrgX) * ViewScale;
        sy = ScreenHeight - (y - ViewOrgY) * ViewScale;
    };
    for (int code : {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}) {
        SCOPED_TRACE(code);
        canvas.Clear();
        EXPECT_EQ(GraDrawTen(&ctx, 0, code, px, py, a, s, 0, 1, 0, 0), 0);
        const std::vector<Fig> want = Expected(code);
        const auto got = Painted();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            const Fig& f = want[i];
            const TGraCall& c = *got[i];
            double sx = 0, sy = 0;
            switch (f.Type) {
            case 'L':
                ASSERT_EQ(c.Kind, TGraCallKind::Line);
                for (int e = 0; e < 2; ++e) {
                    frame(f.Pts[e], sx, sy);
                    ExpectPt(c.Pts[e], sx, sy, 2e-3);
                }
                break;
            case 'P':
            case 'F':
                ASSERT_EQ(c.Kind, f.Type == 'P' ? TGraCallKind::Path : TGraCallKind::Polygon);
                ASSERT_GE(c.Pts.size(), f.Pts.size());
                for (std::size_t e = 0; e < f.Pts.size(); ++e) {
                    frame(f.Pts[e], sx, sy);
                    ExpectPt(c.Pts[e], sx, sy, 2e-3);
                }
                break;
            case 'C':
            case 'D':
            case 'A': {
                ASSERT_EQ(c.Kind, f.Type == 'D' ? TGraCallKind::Polygon : TGraCallKind::Path);
                EXPECT_GE(c.Pts.size(), 73u);
                frame(f.Type == 'A' ? f.Pts[2] : f.Pts[0], sx, sy);
                for (TPointF p : c.Pts) EXPECT_NEAR(std::hypot(p.X - sx, p.Y - sy), f.R * s * ViewScale, 2e-2);
                if (f.Type == 'A') {
                    frame(f.Pts[0], sx, sy);
                    ExpectPt(c.Pts.front(), sx, sy, 2e-2);
                    frame(f.Pts[1], sx, sy);
                    ExpectPt(c.Pts[72], sx, sy, 2e-2);
                }
                break;
            }
            }
            if (f.Type == 'F' || f.Type == 'D') {
                EXPECT_EQ(c.Fill.Color, f.Fill == 1 ? back : kPen);
            } else {
                EXPECT_EQ(c.Stroke.Color, kPen);
            }
        }
        // A background fill puts the pen's colour back as the fill.
        const auto fills = canvas.OfKind(TGraCallKind::SetFill);
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills.back()->Fill.Color, kPen);
        EXPECT_TRUE(PolyLineBuf.empty());
    }
}

TEST_F(TenTest, PlainPointFollowsThePenAndTheZoom) {
    // Entity width 20 hundredths, as the pen's own 0.2: radius 0.1 + 0.3.
    for (int width : {0, 20}) {
        canvas.Clear();
        EXPECT_EQ(GraDrawTen(&ctx, 0, 0, 20, 20, 1.0, 5, 0, 1, width, 0), 0);
        const auto got = Painted();
        ASSERT_EQ(got.size(), 1u);
        ASSERT_EQ(got[0]->Kind, TGraCallKind::Polygon);
        for (TPointF p : got[0]->Pts) EXPECT_NEAR(std::hypot(p.X - 200, p.Y - 200), 4, 1e-3);
    }
    // At one pixel a unit the radius becomes 2 pixels: a dot.
    ASSERT_TRUE(GraSetView(0, 0, 1, 100, 100));
    canvas.Clear();
    EXPECT_EQ(GraDrawTen(&ctx, 0, 0, 20, 20, 0, 1, 0, 1, 0, 0), 2);
    const auto got = Painted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Kind, TGraCallKind::BrushLine);
}

TEST_F(TenTest, TemporaryPointIsThreePixelsAtAnyZoom) {
    for (double scale : {0.5, 1.0, 10.0, 1000.0}) {
        for (int code : {0, 5, -3}) {
            ASSERT_TRUE(GraSetView(0, 0, scale, 400, 400));
            canvas.Clear();
            const double x = 100 / scale;
            EXPECT_EQ(GraDrawTen(&ctx, 1, code, x, x, 0.3, 7, 0, 1, 500, 0), 0);
            const auto got = Painted();
            ASSERT_EQ(got.size(), 1u);
            ASSERT_EQ(got[0]->Kind, TGraCallKind::Path);
            for (TPointF p : got[0]->Pts) EXPECT_NEAR(std::hypot(p.X - 100, p.Y - 300), 3, 1e-3);
        }
    }
}

TEST_F(TenTest, ShapeOnlyForLineType100AndCodesReadSigned) {
    const TGraTenShape plain = GraTenShape(1, 5, 0.4, 2);
    EXPECT_EQ(plain.Code, 0);
    EXPECT_EQ(plain.Angle, 0);
    EXPECT_EQ(plain.Scale, 1);
    const TGraTenShape shaped = GraTenShape(100, 0xFFFFFFF9u, 0.4, 2);
    EXPECT_EQ(shaped.Code, -7);
    EXPECT_EQ(shaped.Angle, 0.4);
    EXPECT_EQ(shaped.Scale, 2);
    EXPECT_EQ(GraTenShape(100, 0x80000000u, 0, 1).Code, INT_MIN);
}

TEST_F(TenTest, ArrowheadTurnedAQuarter) {
    EXPECT_EQ(GraDrawTen(&ctx, 0, 1, 20, 20, kPi / 2, 1, 0, 1, 0, 0), 0);
    const auto paths = canvas.OfKind(TGraCallKind::Path);
    ASSERT_EQ(paths.size(), 1u);
    // (x - 1.25, y - 7.5) and (x + 1.25, y - 7.5) on screen.
    ExpectPt(paths[0]->Pts[1], 187.5, 275);
    ExpectPt(paths[0]->Pts[2], 212.5, 275);
}

TEST_F(TenTest, DiskOfTheAttributesPenWidthTimesTheScale) {
    GraAtt->SetAttrCol(1, kPen, 0.5, 0.3);
    EXPECT_EQ(GraDrawTen(&ctx, 0, -3, 20, 20, 0, 2, 0, 1, 70, 0), 0);
    const auto polys = canvas.OfKind(TGraCallKind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    for (TPointF p : polys[0]->Pts) EXPECT_NEAR(std::hypot(p.X - 200, p.Y - 200), 10, 1e-3);
    // Never under one pixel, so a tiny one is still a dot.
    canvas.Clear();
    EXPECT_EQ(GraDrawTen(&ctx, 0, -3, 20, 20, 0, 1e-3, 0, 1, 0, 0), 2);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::BrushLine).size(), 1u);
}

TEST_F(TenTest, ResultOfShapesMadeOfSeveralLines) {
    const struct {
        double x, y, scale;
        int result;
    } cases[] = {
        {20, 20, 1, 0},        // all drawn
        {0.05, 39.95, 1, 2},   // the first cut to a dot at the window's corner, the second drawn
        {-50, 20, 1, 1},       // all outside
        {20, 20, 0.01, 1},     // all dots: none drawn
    };
    for (const auto& c : cases) {
        canvas.Clear();
        EXPECT_EQ(GraDrawTen(&ctx, 0, -7, c.x, c.y, 0, c.scale, 0, 1, 0, 0), c.result) << c.x << " " << c.scale;
    }
}

TEST_F(TenTest, HostileValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A scale that is no usable number draws at scale 1.
    EXPECT_EQ(GraDrawTen(&ctx, 0, 5, 20, 20, 0.4, 1, 0, 1, 0, 0), 0);
    const std::vector<TGraCall> atOne = canvas.Calls;
    for (double s : {nan, inf, -inf, 0.0, -3.0, 1e-9}) {
        canvas.Clear();
        EXPECT_EQ(GraDrawTen(&ctx, 0, 5, 20, 20, 0.4, s, 0, 1, 0, 0), 0) << s;
        ASSERT_EQ(canvas.Calls.size(), atOne.size());
        for (std::size_t i = 0; i < atOne.size(); ++i) {
            ASSERT_EQ(canvas.Calls[i].Pts.size(), atOne[i].Pts.size());
            for (std::size_t k = 0; k < atOne[i].Pts.size(); ++k) ExpectPt(canvas.Calls[i].Pts[k], atOne[i].Pts[k].X, atOne[i].Pts[k].Y);
        }
    }
    // Position or angle not finite: nothing at all.
    canvas.Clear();
    for (double v : {nan, inf}) {
        EXPECT_EQ(GraDrawTen(&ctx, 0, 5, v, 20, 0.4, 1, 0, 1, 0, 0), 3);
        EXPECT_EQ(GraDrawTen(&ctx, 0, 5, 20, v, 0.4, 1, 0, 1, 0, 0), 3);
        EXPECT_EQ(GraDrawTen(&ctx, 0, 5, 20, 20, v, 1, 0, 1, 0, 0), 3);
        EXPECT_EQ(canvas.OfKind(TGraCallKind::Path).size(), 0u);
    }
    EXPECT_TRUE(Painted().empty());
    // A temporary point has no angle or scale of its own.
    EXPECT_EQ(GraDrawTen(&ctx, 1, 5, 20, 20, nan, nan, 0, 1, 0, 0), 0);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::Path).size(), 1u);
    canvas.Clear();
    // Huge scales, any code, the widest pen: whatever reaches the canvas is finite.
    GraAtt->SetDisplayMode(true);
    for (int code : {INT_MIN, -8, -7, -3, 0, 1, 8, 11, 12, INT_MAX}) {
        for (double s : {1e300, 1e50, 1e8}) {
            GraDrawTen(&ctx, 0, code, 20, 20, 1e300, s, 0, 1, 65535, 0);
        }
    }
    for (const TGraCall& c : canvas.Calls) {
        EXPECT_LE(c.Stroke.Thickness, 400);
        for (TPointF p : c.Pts) EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    }
    // Unknown codes draw the filled circle.
    for (int code : {INT_MIN, 12, INT_MAX}) {
        canvas.Clear();
        EXPECT_EQ(GraDrawTen(&ctx, 0, code, 20, 20, 0, 1, 0, 1, 0, 0), 0);
        const auto got = Painted();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0]->Kind, TGraCallKind::Path);
        EXPECT_EQ(got[1]->Kind, TGraCallKind::Polygon);
    }
}

}  // namespace
