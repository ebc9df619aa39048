#include "common/Clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = std::numbers::pi / 180;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ClipCode, OnTheFrameLineCountsAsOutside) {
    struct Case {
        double x, y;
        int code;
    };
    const Case cases[] = {
        {0.5, 0.5, 0}, {0, 0.5, 1},  {1, 0.5, 2},   {0.5, 0, 4},     {0.5, 1, 8},      {-1, -1, 5},
        {2, 2, 10},    {1e-13, 0.5, 1}, {2e-12, 0.5, 0}, {kNaN, 0.5, 15}, {0.5, kNaN, 15}, {kInf, 0.5, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipCode(c.x, c.y, 0, 0, 1, 1), c.code) << c.x << ", " << c.y;
        EXPECT_EQ(ClipTenCheck(c.x, c.y, 0, 0, 1, 1), c.code == 0 ? 0 : 2);
    }
}

TEST(ClipLine, Cases) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int check, result;
        double rx1, ry1, rx2, ry2;  // the segment afterwards
    };
    const Case cases[] = {
        {"inside", 0.2, 0.2, 0.8, 0.7, 0, 0, 0.2, 0.2, 0.8, 0.7},
        {"on the bottom line", -1, 0, 2, 0, 2, 2, -1, 0, 2, 0},
        {"beyond the right line", 1.5, 0.2, 1.1, 0.9, 2, 2, 1.5, 0.2, 1.1, 0.9},
        {"misses near a corner", -1, 0.5, 0.5, 2, 1, 2, -0.5, 1, -0.5, 1},
        {"vertical across the bottom", 0.5, -1, 0.5, 0.5, 1, 1, 0.5, 0, 0.5, 0.5},
        {"across both sides", -1, 0.25, 3, 0.75, 1, 1, 0, 0.375, 1, 0.5},
        {"corner to corner beyond", -1, -1, 2, 2, 1, 1, 0, 0, 1, 1},
        {"leaves through the top", 0.5, 0.5, 0.5, 3, 1, 1, 0.5, 0.5, 0.5, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipLineCheck(c.x1, c.y1, c.x2, c.y2, 0, 0, 1, 1), c.check) << c.name;
        EXPECT_EQ(ClipLineTest(c.x1, c.y1, c.x2, c.y2, 0, 0, 1, 1), c.result) << c.name;
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(ClipLine(x1, y1, x2, y2, 0, 0, 1, 1), c.result) << c.name;
        EXPECT_NEAR(x1, c.rx1, 1e-12) << c.name;
        EXPECT_NEAR(y1, c.ry1, 1e-12) << c.name;
        EXPECT_NEAR(x2, c.rx2, 1e-12) << c.name;
        EXPECT_NEAR(y2, c.ry2, 1e-12) << c.name;
    }
}

TEST(ClipLine, NonFiniteEndsShowNothingAndStayUnchanged) {
    double x1 = -kInf, y1 = 0.5, x2 = 0.5, y2 = 0.5;
    EXPECT_EQ(ClipLine(x1, y1, x2, y2, 0, 0, 1, 1), 2);
    EXPECT_EQ(x1, -kInf);
    EXPECT_EQ(y1, 0.5);
    double a = 0.5, b = kNaN, c = 0.5, d = 0.5;
    EXPECT_EQ(ClipLine(a, b, c, d, 0, 0, 1, 1), 2);
}

TEST(ClipMojiFrame, InsideCutOutsideAndEnclosing) {
    struct Case {
        const char* name;
        int kijun;
        double bx, by, w, h, deg;
        int result;
    };
    const Case cases[] = {
        {"inside", 0, 2, 2, 3, 1, 0, 0},
        {"crosses the right line", 0, 8, 2, 4, 1, 0, 1},
        {"beside the frame", 0, 12, 2, 4, 1, 0, 2},
        {"rotated into the frame from outside", 0, 12, 5, 4, 1, 180, 1},
        // A box that encloses the frame shows the part inside the frame.
        {"encloses the frame", 4, 5, 5, 30, 30, 0, 1},
        {"encloses the frame, turned", 4, 5, 5, 30, 30, 33, 1},
        {"encloses the frame, base point upper right", 8, 20, 20, 40, 40, 0, 1},
        // A large box that passes the frame without covering it.
        {"large box beside the frame", 0, 11, -20, 30, 50, 0, 2},
        {"turned box off a corner", 4, -10, -10, 10, 10, 45, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipMojiFrame(c.kijun, c.bx, c.by, c.w, c.h, c.deg, 0, 0, 10, 10), c.result) << c.name;
    }
}

struct Pieces {
    std::vector<double> sa, sw;
};

void ExpectPieces(const Pieces& got, std::initializer_list<std::pair<double, double>> want, const char* name) {
    ASSERT_EQ(got.sa.size(), want.size()) << name;
    ASSERT_EQ(got.sw.size(), want.size()) << name;
    std::size_t i = 0;
    for (const auto& [sa, sw] : want) {
        EXPECT_NEAR(got.sa[i], sa, 1e-12) << name << " piece " << i;
        EXPECT_NEAR(got.sw[i], sw, 1e-12) << name << " piece " << i;
        ++i;
    }
}

// A circle of radius 5 about the origin, cut by each frame line at 3 in turn.
TEST(ClipCircle, CutByEachFrameEdge) {
    const double c = std::acos(0.6);  // where |x| = 3
    const double s = std::asin(0.6);  // where |y| = 3
    Pieces p;
    EXPECT_EQ(ClipCircle(p.sa, p.sw, 0, 0, 5, -10, -10, 3, 10), 1);
    ExpectPieces(p, {{c, 2 * kPi - 2 * c}}, "right edge");
    EXPECT_EQ(ClipCircle(p.sa, p.sw, 0, 0, 5, -3, -10, 10, 10), 1);
    ExpectPieces(p, {{0, kPi - c}, {kPi + c, kPi - c}}, "left edge: not joined across angle 0");
    EXPECT_EQ(ClipCircle(p.sa, p.sw, 0, 0, 5, -10, -10, 10, 3), 1);
    ExpectPieces(p, {{0, s}, {kPi - s, kPi + s}}, "top edge");
    EXPECT_EQ(ClipCircle(p.sa, p.sw, 0, 0, 5, -10, -3, 10, 10), 1);
    ExpectPieces(p, {{0, kPi + s}, {2 * kPi - s, s}}, "bottom edge");
}

TEST(ClipCircle, InsideOutsideAndOnTheLeftLine) {
    Pieces p;
    EXPECT_EQ(ClipCircle(p.sa, p.sw, 5, 5, 2, 0, 0, 10, 10), 0);
    ExpectPieces(p, {{0, 2 * kPi}}, "inside");
    EXPECT_EQ(ClipCircle(p.sa, p.sw, 20, 5, 2, 0, 0, 10, 10), 2);
    EXPECT_TRUE(p.sa.empty());
    EXPECT_EQ(ClipCircle(p.sa, p.sw, 0, 5, 2, 0, 0, 10, 10), 1);
    ExpectPieces(p, {{0, kPi / 2}, {3 * kPi / 2, kPi / 2}}, "centred on the left line");
    // The frame inside the circle: nothing of the circle shows.
    EXPECT_EQ(ClipCircle(p.sa, p.sw, 5, 5, 100, 0, 0, 10, 10), 2);
    EXPECT_EQ(ClipCircle(p.sa, p.sw, kNaN, 5, 2, 0, 0, 10, 10), 2);
}

TEST(ClipCircle, FrameLineOnTheCircleRoundsSafely) {
    // 0.1 + 0.2 lies a hair beyond the circle's rightmost point, so the ratio
    // fed to the arc cosine rounds above 1.
    Pieces p;
    const double xmax = 0.1 + 0.2;
    EXPECT_EQ(ClipCircle(p.sa, p.sw, 0.1, 0, 0.2, -1, -1, xmax, 1), 1);
    ASSERT_EQ(p.sa.size(), 1u);
    EXPECT_FALSE(std::isnan(p.sa[0]));
    EXPECT_FALSE(std::isnan(p.sw[0]));
    EXPECT_NEAR(p.sa[0] + p.sw[0], 2 * kPi, 1e-6);
}

TEST(ClipArc, WhollyInsideKeepsTheArc) {
    struct Case {
        const char* name;
        double start, sweep, wantStart, wantSweep;
    };
    const Case cases[] = {
        {"last quarter", 270 * kDeg, 90 * kDeg, 3 * kPi / 2, kPi / 2},
        {"full turn", 0, 2 * kPi, 0, 2 * kPi},
        {"across angle 0", 350 * kDeg, 20 * kDeg, 350 * kDeg, 20 * kDeg},
        {"across angle 0, clockwise", 10 * kDeg, -20 * kDeg, 350 * kDeg, 20 * kDeg},
        {"full turn from a quarter", kPi / 4, 2 * kPi, kPi / 4, 2 * kPi},
        {"start beyond a turn", 2 * kPi + 1, 0.5, 1, 0.5},
        {"negative start", -kPi / 2, 0.5, 3 * kPi / 2, 0.5},
    };
    for (const Case& c : cases) {
        Pieces p;
        EXPECT_EQ(ClipArc(p.sa, p.sw, 5, 5, 2, c.start, c.sweep, 0, 0, 10, 10), 0) << c.name;
        ExpectPieces(p, {{c.wantStart, c.wantSweep}}, c.name);
    }
}

TEST(ClipArc, CutByEachFrameEdge) {
    // Radius 5 about the origin; frame lines at 3 or 4.
    const double c4 = std::acos(0.8);  // |x| = 4
    const double s3 = std::asin(0.6);  // |y| = 3
    Pieces p;
    // An arc from 300 to 60 degrees across the right line x = 4: its middle
    // (around angle 0) lies beyond the frame, both ends inside.
    EXPECT_EQ(ClipArc(p.sa, p.sw, 0, 0, 5, 300 * kDeg, 120 * kDeg, -10, -10, 4, 10), 1);
    ExpectPieces(p, {{300 * kDeg, 2 * kPi - c4 - 300 * kDeg}, {c4, 60 * kDeg - c4}}, "right edge");
    // The same arc given clockwise from 60 degrees: the same pieces.
    EXPECT_EQ(ClipArc(p.sa, p.sw, 0, 0, 5, 60 * kDeg, -120 * kDeg, -10, -10, 4, 10), 1);
    ExpectPieces(p, {{300 * kDeg, 2 * kPi - c4 - 300 * kDeg}, {c4, 60 * kDeg - c4}}, "right edge, clockwise");
    // Across angle 0 against the left line: the visible part joins over 0.
    EXPECT_EQ(ClipArc(p.sa, p.sw, 0, 0, 5, kPi / 2, 1.5 * kPi, -4, -10, 10, 10), 1);
    ExpectPieces(p, {{kPi / 2, kPi / 2 - c4}, {kPi + c4, kPi - c4}}, "left edge");
    EXPECT_EQ(ClipArc(p.sa, p.sw, 0, 0, 5, 0, 2 * kPi, -4, -10, 10, 10), 1);
    ExpectPieces(p, {{0, kPi - c4}, {kPi + c4, kPi - c4}}, "left edge, full turn");
    EXPECT_EQ(ClipArc(p.sa, p.sw, 0, 0, 5, kPi, 1.5 * kPi, -4, -10, 10, 10), 1);
    ExpectPieces(p, {{kPi + c4, 1.5 * kPi - c4}}, "left edge, joined across 0");
    // Bottom line y = -3 cuts an arc from 180 to 360 degrees.
    EXPECT_EQ(ClipArc(p.sa, p.sw, 0, 0, 5, kPi, kPi, -10, -3, 10, 10), 1);
    ExpectPieces(p, {{kPi, s3}, {2 * kPi - s3, s3}}, "bottom edge");
    // Top line y = 3 takes the middle of an upper half.
    EXPECT_EQ(ClipArc(p.sa, p.sw, 0, 0, 5, 0, kPi, -10, -10, 10, 3), 1);
    ExpectPieces(p, {{0, s3}, {kPi - s3, s3}}, "top edge");
    // Wholly beyond the top line.
    EXPECT_EQ(ClipArc(p.sa, p.sw, 0, 0, 5, 60 * kDeg, 60 * kDeg, -10, -10, 10, 3), 2);
    EXPECT_TRUE(p.sa.empty());
}

TEST(ClipArc, DegenerateAndHugeAngles) {
    Pieces p;
    // No extent: nothing, not a quarter.
    EXPECT_EQ(ClipArc(p.sa, p.sw, 5, 5, 2, 0, 0, 0, 0, 10, 10), 2);
    EXPECT_TRUE(p.sa.empty());
    EXPECT_EQ(ClipArc(p.sa, p.sw, 5, 5, 2, kNaN, 1, 0, 0, 10, 10), 2);
    EXPECT_EQ(ClipArc(p.sa, p.sw, 5, 5, 2, 0, kInf, 0, 0, 10, 10), 2);
    // A huge start angle is brought into a turn without looping.
    EXPECT_EQ(ClipArc(p.sa, p.sw, 5, 5, 2, 1e300, 1, 0, 0, 10, 10), 0);
    ASSERT_EQ(p.sa.size(), 1u);
    EXPECT_GE(p.sa[0], 0);
    EXPECT_LT(p.sa[0], 2 * kPi);
    EXPECT_NEAR(p.sw[0], 1, 1e-12);
    // More than a full turn is a full turn.
    EXPECT_EQ(ClipArc(p.sa, p.sw, 5, 5, 2, 1, 1e9, 0, 0, 10, 10), 0);
    ExpectPieces(p, {{1, 2 * kPi}}, "huge sweep");
}

TEST(ClipQuadArc, IntervalsOfEachQuarter) {
    // Radius 2 about the origin, frame x <= 1: quarter 0 loses its start,
    // quarter 3 its end, quarters 1 and 2 are whole.
    const double t = std::acos(0.5);
    double a1, a2;
    EXPECT_EQ(ClipQuadArc(0, a1, a2, 0, 0, 2, -5, -5, 1, 5), 1);
    EXPECT_NEAR(a1, t, 1e-12);
    EXPECT_NEAR(a2, kPi / 2, 1e-12);
    EXPECT_EQ(ClipQuadArc(1, a1, a2, 0, 0, 2, -5, -5, 1, 5), 0);
    EXPECT_EQ(a1, kPi / 2);
    EXPECT_EQ(a2, kPi);
    EXPECT_EQ(ClipQuadArc(3, a1, a2, 0, 0, 2, -5, -5, 1, 5), 1);
    EXPECT_NEAR(a1, 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(a2, 2 * kPi - t, 1e-12);
    // Frame wholly right of the circle: both ends beyond the left line.
    EXPECT_EQ(ClipQuadArc(2, a1, a2, 0, 0, 2, 3, -5, 8, 5), 2);
    EXPECT_EQ(a1, 0);
    EXPECT_EQ(a2, 0);
}

}  // namespace
