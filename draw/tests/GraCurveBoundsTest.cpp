// Curve points: the tilt's turn taken once and the parameter turned along an
// arc keep the points where the summed parameters put them; and curves
// decided by their bounds draw exactly what their point lists draw (many
// curves in and around the window, tiny to large, plain and under block
// transforms, drawn once with the bounds and once without).
#include "draw/tests/DrawFixture.h"

#include "common/Geometry.h"
#include "draw/GraFigures.h"
#include "draw/GraLtype.h"
#include "draw/GraCurveBounds.h"
#include "draw/GraWindow.h"

#include <bit>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>

namespace {

using gra_detail::TEllipseFrame;

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(EllipseFrameTest, PointsAreBitForBitThoseOfEllipsePoint) {
    struct Case {
        double x, y, r, f, tilt, t;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0, 0},           {-0.0, -0.0, 1, 1, 0, std::numbers::pi},
        {3, -2, 20, 0.5, 0.3, 0.4},   {1e6, -3e5, 1e-3, 7, -2.5, 123.456},
        {-7, 9, -4, -0.25, 10, -3.1}, {1e-300, 5e-301, 1e-290, 0.5, 1e-20, 1e-10},
        {0.1, 0.2, 0.3, 1e9, 2.0, 1.5},
    };
    for (const Case& c : cases) {
        const TEllipseFrame e(c.x, c.y, c.r, c.f, c.tilt);
        for (int k = 0; k < 8; ++k) {
            const double t = c.t + k * 0.7;
            double ax = 0, ay = 0, bx = 0, by = 0;
            EllipsePoint(c.x, c.y, c.r, c.f, c.tilt, t, ax, ay);
            e.Point(t, bx, by);
            EXPECT_EQ(Bits(ax), Bits(bx)) << c.x << " " << c.r << " " << t;
            EXPECT_EQ(Bits(ay), Bits(by)) << c.y << " " << c.r << " " << t;
        }
    }
}

// The points of an arc turned from point to point stay within a few units in
// the last place of the parameter's own sums, at every size and start.
TEST(ArcPointsTest, TurnedPointsStayOnTheSummedParameters) {
    struct Case {
        double x, y, r, f, tilt, t0, sweep;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0, 0, 2 * std::numbers::pi}, {3, -2, 20, 0.5, 0.3, 0.4, 2.0},
        {1e5, 1e5, 1000, 0.6, -1, 999, -6.3},     {-7, 9, 1e-6, 3, 2, -500.25, 0.01},
        {0, 0, 50, -0.7, 4, 3, 6.3},
    };
    const gra_detail::TXform none;
    for (const Case& c : cases) {
        PolyLineBuf.clear();
        const TEllipseFrame e(c.x, c.y, c.r, c.f, c.tilt);
        gra_detail::TBufSink sink(none);
        const double step = c.sweep / 72;
        sink.Arc(e, c.t0, step, 73);
        ASSERT_EQ(PolyLineBuf.size(), 73u);
        const double tol = 1e-11 * std::fabs(c.r) * std::max(1.0, std::fabs(c.f)) * std::max(1.0, std::fabs(c.t0));
        double t = c.t0;
        for (std::size_t i = 0; i < 73; ++i) {
            double x = 0, y = 0;
            EllipsePoint(c.x, c.y, c.r, c.f, c.tilt, t, x, y);
            EXPECT_NEAR(PolyLineBuf[i].X, x, tol) << c.r << " point " << i;
            EXPECT_NEAR(PolyLineBuf[i].Y, y, tol) << c.r << " point " << i;
            // Points taken afresh, the last among them, are exactly those.
            if (i % gra_detail::kAnchorEvery == 0) {
                EXPECT_EQ(Bits(PolyLineBuf[i].X), Bits(x));
                EXPECT_EQ(Bits(PolyLineBuf[i].Y), Bits(y));
            }
            t += step;
        }
    }
    PolyLineBuf.clear();
}

void ExpectSameCalls(const TRecordingCanvas& a, const TRecordingCanvas& b, const std::string& what) {
    ASSERT_EQ(a.Calls.size(), b.Calls.size()) << what;
    for (std::size_t i = 0; i < a.Calls.size(); ++i) {
        const TGraCall& p = a.Calls[i];
        const TGraCall& q = b.Calls[i];
        EXPECT_EQ(p.Kind, q.Kind) << what;
        EXPECT_EQ(p.Stroke, q.Stroke) << what;
        EXPECT_EQ(p.Fill, q.Fill) << what;
        EXPECT_EQ(p.MoveTo, q.MoveTo) << what;
        ASSERT_EQ(p.Pts.size(), q.Pts.size()) << what;
        for (std::size_t k = 0; k < p.Pts.size(); ++k) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(p.Pts[k].X), std::bit_cast<std::uint32_t>(q.Pts[k].X)) << what;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(p.Pts[k].Y), std::bit_cast<std::uint32_t>(q.Pts[k].Y)) << what;
        }
    }
}

struct TCurve {
    int op = 0;
    int kind = 101;
    double x = 0, y = 0, r = 1, f = 1, tilt = 0, start = 0, sweep = 1, m = 0;
    bool xf = false;
    double bx = 0, by = 0, b1 = 1, b2 = 0, b3 = 0, b4 = 1, sc = 1;
};

constexpr int kOps = 6;

int Draw(TGraContext& ctx, const TCurve& c) {
    switch (c.op) {
    case 0:
        return c.xf ? GraDrawEllipseT(&ctx, c.x, c.y, c.r, c.f, c.tilt, c.bx, c.by, c.b1, c.b2, c.b3, c.b4, c.sc)
                    : GraDrawEllipse(&ctx, c.x, c.y, c.r, c.f, c.tilt);
    case 1:
        return c.xf ? GraDrawArcT(&ctx, c.x, c.y, c.r, c.f, c.tilt, c.start, c.sweep, c.bx, c.by, c.b1, c.b2, c.b3,
                                  c.b4, c.sc)
                    : GraDrawArc(&ctx, c.x, c.y, c.r, c.f, c.tilt, c.start, c.sweep);
    case 2: return GraDrawDisk(&ctx, c.x, c.y, c.r);
    case 3:
        return c.xf ? GraDrawEnkoT(&ctx, c.kind, c.x, c.y, c.r, c.f, c.tilt, c.start, c.sweep, c.m, c.bx, c.by, c.b1,
                                   c.b2, c.b3, c.b4, c.sc)
                    : GraDrawEnko(&ctx, c.kind, c.x, c.y, c.r, c.f, c.tilt, c.start, c.sweep, c.m);
    case 4:
        // Dashed arcs fall back to plain arcs when their pattern is too fine.
        GraResetCtx(&ctx);
        return c.xf ? GraDrawEnkoLtypeT(&ctx, 5, 2, c.x, c.y, c.r, c.f, c.tilt, c.start, c.sweep, c.bx, c.by, c.b1,
                                        c.b2, c.b3, c.b4, c.sc)
                    : GraDrawEnkoLtype(&ctx, 5, 2, c.x, c.y, c.r, c.f, c.tilt, c.start, c.sweep);
    default:
        return c.xf ? GraDrawEnkoT(&ctx, 111, c.x, c.y, c.r, c.f, c.tilt, c.start, c.sweep, c.m, c.bx, c.by, c.b1,
                                   c.b2, c.b3, c.b4, c.sc)
                    : GraDrawEnko(&ctx, 111, c.x, c.y, c.r, c.f, c.tilt, c.start, c.sweep, c.m);
    }
}

// Curves whose centres lie inside, around and on the edges of the window of
// (-50, -50) - (50, 50), of every size from far under a pixel to larger than
// the window.
std::vector<TCurve> Curves() {
    std::mt19937_64 rng(20261213);
    std::uniform_real_distribution<double> u(0, 1);
    const auto pick = [&](std::initializer_list<double> v) { return *(v.begin() + static_cast<long>(u(rng) * v.size())); };
    std::vector<TCurve> out;
    for (int i = 0; i < 6000; ++i) {
        TCurve c;
        c.op = i % kOps;
        c.kind = static_cast<int>(pick({101, 101, 105, 106, 111, 110}));
        c.m = c.kind == 105 || c.kind == 106 ? c.r * u(rng) : pick({100, 0, 5, 3, 1e-15});
        // Centres on and near the window's edges as well as anywhere around.
        const double edge = pick({-50, 50, -50 + 1e-13, 50 - 1e-13});
        c.x = u(rng) < 0.2 ? edge : -120 + 240 * u(rng);
        c.y = u(rng) < 0.2 ? pick({-50, 50, -49.999, 49.999}) : -120 + 240 * u(rng);
        c.r = std::pow(10.0, -4 + 6 * u(rng)) * (u(rng) < 0.1 ? -1 : 1);
        if (c.kind == 105 || c.kind == 106) c.m = c.r * u(rng);
        c.f = pick({1, 0.5, 0.1, 2, -0.7, 0});
        c.tilt = -4 + 8 * u(rng);
        c.start = pick({0, 0.4, -3, 7.5, 1000.5});
        c.sweep = pick({2 * std::numbers::pi, 0.01, 2.0, -1.5, 6.3, 0});
        c.xf = u(rng) < 0.5;
        if (c.xf) {
            const double a = -4 + 8 * u(rng);
            const double s = pick({1, 0.3, 3, 50});
            const double mirror = u(rng) < 0.3 ? -1 : 1;
            c.b1 = s * std::cos(a);
            c.b2 = -s * std::sin(a);
            c.b3 = mirror * s * std::sin(a);
            c.b4 = mirror * s * std::cos(a) * pick({1, 1, 0.5});
            c.bx = -60 + 120 * u(rng);
            c.by = -60 + 120 * u(rng);
            c.sc = pick({1, 1, 2, -1});
        }
        out.push_back(c);
    }
    return out;
}

class CurveBoundsTest : public DrawTest {};

TEST_F(CurveBoundsTest, CurvesDrawTheSameWithAndWithoutTheirBounds) {
    TRecordingCanvas without;
    TGraContext plain;
    plain.Canvas = &without;
    plain.DrawFromBounds = false;
    int results[4] = {};
    // One pixel per unit, and views where most curves come to a dot or
    // to a few pixels.
    for (const double scale : {1.0, 0.02, 8.0}) {
        ASSERT_TRUE(GraSetView(-50, -50, scale, 100 * scale, 100 * scale));
        GraAtt->SetDisplayMode(true);
        const std::vector<TCurve> curves = Curves();
        for (std::size_t i = 0; i < curves.size(); ++i) {
            canvas.Clear();
            without.Clear();
            const int a = Draw(ctx, curves[i]);
            const int b = Draw(plain, curves[i]);
            const std::string what = "scale " + std::to_string(scale) + " curve " + std::to_string(i);
            EXPECT_EQ(a, b) << what;
            ExpectSameCalls(canvas, without, what);
            if (a >= 0 && a < 4) ++results[a];
            EXPECT_TRUE(PolyLineBuf.empty()) << what;
        }
    }
    // The table reaches every outcome many times.
    for (const int n : results) EXPECT_GT(n, 300) << results[0] << " " << results[1] << " " << results[2] << " " << results[3];
}

}  // namespace
