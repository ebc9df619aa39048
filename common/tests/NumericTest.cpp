/*
 * Pins the small numeric helpers: decimal rounding, comparison within a margin, angles in radians
 * and degrees, base points of text boxes, colour packing and plain value helpers. Most checks sit
 * at the edges, where a result could leave its range or a margin decides. Results that go through
 * trigonometry are compared with a small tolerance, and those that must come out unchanged are
 * compared exactly.
 */
#include "common/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(Numeric, DecimalRounding) {
    EXPECT_DOUBLE_EQ(RoundE10(-0.00000000016), -0.0000000002);
    EXPECT_EQ(RoundE10(0.00000000004), 0);
    EXPECT_DOUBLE_EQ(RoundE10(0.00000000005), 0.0000000001);
    EXPECT_DOUBLE_EQ(RoundE12(1.0000000000006), 1.000000000001);
    // The excess of 4e-15 is less than half a unit of the 14th decimal, so it disappears.
    EXPECT_DOUBLE_EQ(RoundE14(-2.000000000000004), -2.0);

    struct Case {
        int keta, mode;
        double x, expected;
    };
    // Mode 0 cuts towards zero (1.239 to 1.23, -0.0009 to 0), mode 1 goes up to the next step
    // unless the value is already on one (1.23 stays), and mode 2 rounds to nearest. Nine digits
    // are still honoured, but 10 and -3 act as 0 digits, which is why 2.5 becomes 3.
    const Case cases[] = {
        {2, 0, 1.239, 1.23},  {2, 1, 1.231, 1.24},  {2, 2, -1.236, -1.24}, {0, 2, 2.5, 3},
        {10, 2, 2.5, 3},      {-3, 2, 2.5, 3},      {2, 1, 1.23, 1.23},    {2, 7, 1.235, 1.24},
        {9, 0, 1.1234567891, 1.123456789},          {3, 0, -0.0009, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundKeta(c.keta, c.mode, c.x), c.expected) << c.keta << ' ' << c.mode << ' ' << c.x;
}

TEST(Numeric, Tolerances) {
    // The margin applies to each coordinate by itself and in both directions; it lies between
    // 5e-13, still the same point, and 2e-12, already another.
    EXPECT_TRUE(SamePoint(0, 0, 5e-13, -5e-13));
    EXPECT_FALSE(SamePoint(0, 0, 2e-12, 0));
    EXPECT_FALSE(SamePoint(0, 0, 0, -2e-12));
    EXPECT_TRUE(SameReal(1, 1 + 1e-13));
    EXPECT_FALSE(SameReal(1, 1 + 1e-11));
    EXPECT_TRUE(IsRealValid(1e308));
    EXPECT_FALSE(IsRealValid(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsRealValid(-std::numeric_limits<double>::infinity()));
    EXPECT_DOUBLE_EQ(GetDistance(1, 1, 4, 5), 5);
}

TEST(Numeric, AnglesAndRotation) {
    EXPECT_EQ(GetAngle(0, 0), 0);
    // A direction this short counts as none. Taken literally, it would point at 7/4 pi.
    EXPECT_EQ(GetAngle(1e-15, -1e-15), 0);
    // Angles run from 0 up to 2 pi, so straight down is 3/2 pi rather than the -pi/2 of atan2.
    EXPECT_DOUBLE_EQ(GetAngle(0, -1), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(GetAngle(-1, 0), kPi);
    const double below = GetAngle(1, -1e-17);  // atan2 gives -1e-17; plus 2pi rounds to 2pi
    EXPECT_GE(below, 0);
    EXPECT_LT(below, kTwoPi);

    double x = 0;
    double y = 0;
    // The point lies one unit to the right of the centre (1, 1); a quarter turn counter-clockwise
    // puts it one unit above, at (1, 2).
    RotatePoint(2, 1, 1, 1, kPi / 2, x, y);
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_NEAR(y, 2, 1e-15);
    EXPECT_NEAR(RotateX(2, 1, 1, 1, kPi / 2), 1, 1e-15);
    EXPECT_NEAR(RotateY(2, 1, 1, 1, kPi / 2), 2, 1e-15);
    RotatePointDeg(2, 1, 1, 1, 180, x, y);  // the stored factor is not exactly pi/180
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
}

TEST(Numeric, NormalizeDeg) {
    struct Case {
        double deg, expected;
    };
    // Values within the margin of a full turn must become 0, not stay just below 360: for
    // 359.99999999999 the unsnapped value would miss the expected 0 by nearly 360. -720.25 gains
    // three turns and becomes 359.75.
    const Case cases[] = {{-30, 330},     {720, 0},   {359.99999999999, 0}, {1e-11, 0},  {-1e-11, 0},
                          {360.5, 0.5},   {-720.25, 359.75},                {1e300, 0},  {-1e-300, 0}};
    for (const auto& c : cases) EXPECT_NEAR(NormalizeDeg(c.deg), c.expected, 1e-9) << c.deg;
    EXPECT_EQ(NormalizeDeg(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(NormalizeDeg(std::numeric_limits<double>::infinity()), 0);
    // The margin works on both sides of zero and includes its edge: 359.5 is exactly 0.5 short of
    // a full turn.
    EXPECT_EQ(NormalizeDegTol(359.5, 0.5), 0);
    EXPECT_EQ(NormalizeDegTol(0.4, 0.5), 0);
    EXPECT_DOUBLE_EQ(NormalizeDegTol(0.6, 0.5), 0.6);
    // With no margin the upper bound is at risk, because -1e-17 + 360 rounds to 360 itself, which
    // is outside the range.
    for (double d : {-1e-300, -1e-17, 1e-300}) {
        const double r = NormalizeDegTol(d, 0);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 360);
    }
}

TEST(Numeric, AngleInArc) {
    // The arc passes the full turn: it starts at 6.2 and ends at 6.7, which is about 0.417, so 0.1
    // lies on it.
    EXPECT_TRUE(AngleInArc(0.1, 6.2, 0.5));
    EXPECT_FALSE(AngleInArc(1, 0, -0.5));
    // A negative sweep runs clockwise, here from 0 back to about 5.78, so 6 is on the arc and 1 is
    // not.
    EXPECT_TRUE(AngleInArc(6, 0, -0.5));
    // An arc without sweep still contains its own start.
    EXPECT_TRUE(AngleInArc(1, 1, 0));
    EXPECT_TRUE(AngleInArc(1.5 + 5e-13, 1, 0.5));  // end within the margin
    EXPECT_FALSE(AngleInArc(1.5 + 1e-11, 1, 0.5));
    EXPECT_TRUE(AngleInArc(1 - 5e-13, 1, 0.5));  // start within the margin
    EXPECT_TRUE(AngleInArc(0.3, 0.5, -0.5));  // clockwise arc ending exactly at 0
}

TEST(Numeric, TextBasePoints) {
    double x = 0;
    double y = 0;
    MojiKijunToOrigin(4, 10, 10, 4, 2, 0, x, y);
    EXPECT_DOUBLE_EQ(x, 8);
    EXPECT_DOUBLE_EQ(y, 9);
    // The offset from the centre to the corner, (-2, -1), turns with the text to (1, -2), which
    // gives (11, 8).
    MojiKijunToOrigin(4, 10, 10, 4, 2, 90, x, y);
    EXPECT_NEAR(x, 11, 1e-12);
    EXPECT_NEAR(y, 8, 1e-12);

    // Lower-left corner of a 4 x 2 box at (0, 0) for each kind; unknown kinds count as 0.
    const double expectX[] = {0, -2, -4, 0, -2, -4, 0, -2, -4};
    // The kinds form a 3 x 3 grid: k % 3 picks left, middle or right, and k / 3 picks bottom,
    // middle or top.
    const double expectY[] = {0, 0, 0, -1, -1, -1, -2, -2, -2};
    for (int k = 0; k < 9; ++k) {
        MojiKijunToOrigin(k, 0, 0, 4, 2, 0, x, y);
        EXPECT_DOUBLE_EQ(x, expectX[k]) << k;
        EXPECT_DOUBLE_EQ(y, expectY[k]) << k;
    }
    MojiKijunToOrigin(9, 5, 6, 4, 2, 0, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    MojiKijunToOrigin(-1, 5, 6, 4, 2, 0, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);

    MojiKijunChange(0, 8, 0, 0, 4, 2, 0, x, y);
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 2);
    // Changing a kind to itself must return the point exactly, even at 30 degrees, where turning
    // it there and back could leave a rounding error.
    MojiKijunChange(3, 3, 7, 8, 4, 2, 30, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    // Centre to upper right of a box turned by 90 degrees: the half-diagonal (2, 1) turns to (-1, 2).
    MojiKijunChange(4, 8, 10, 10, 4, 2, 90, x, y);
    EXPECT_NEAR(x, 9, 1e-12);
    EXPECT_NEAR(y, 12, 1e-12);
    // Every change and its inverse come back to the start.
    for (int from = 0; from < 9; ++from)
        for (int to = 0; to < 9; ++to) {
            double bx = 0;
            double by = 0;
            MojiKijunChange(from, to, 3, -2, 5, 1.5, 37, x, y);
            MojiKijunChange(to, from, x, y, 5, 1.5, 37, bx, by);
            EXPECT_NEAR(bx, 3, 1e-12) << from << "->" << to;
            EXPECT_NEAR(by, -2, 1e-12) << from << "->" << to;
        }
}

TEST(Numeric, Colours) {
    EXPECT_EQ(RGBColor(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
    // The two packings run in opposite order: a plain colour keeps red in the lowest byte, an
    // alpha colour keeps blue there. The conversion therefore has to swap them, not just add the
    // alpha byte.
    EXPECT_EQ(RGBToAlphaColor(1, 2, 3), 0xFF010203u);
    EXPECT_EQ(ColorToAlphaColor(RGBColor(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(ColorToAlphaColor(RGBColor(255, 255, 255)), 0xFFFFFFFFu);
    int a = 0, r = 0, g = 0, b = 0;
    AlphaColorToRGB(0x80FE7F01u, a, r, g, b);
    EXPECT_EQ(a, 0x80);
    EXPECT_EQ(r, 0xFE);
    EXPECT_EQ(g, 0x7F);
    EXPECT_EQ(b, 0x01);
    // Values outside the packing wrap instead of overflowing.
    EXPECT_EQ(RGBColor(0, 0, 40000), static_cast<int>(40000u * 65536u));
    // The result is 0xFEFF0000. Splitting -1 into its bytes would give 0xFFFFFFFF, so negative
    // colours must not be treated as a bit pattern.
    EXPECT_EQ(ColorToAlphaColor(-1), 0xFF000000u - 65536u);
}

TEST(Numeric, ExchangeAndClear) {
    int i = 1, j = 2;
    ExchangeInt(i, j);
    // One number checks both variables: 21 comes out only if i is 2 and j is 1, given the two
    // starting values.
    EXPECT_EQ(i * 10 + j, 21);
    double p = 1.5, q = -2;
    ExchangeReal(p, q);
    EXPECT_EQ(p, -2);
    EXPECT_EQ(q, 1.5);
    T3DPoint t{1, 2, 3};
    Clear3DPoint(t);
    EXPECT_EQ(t.x + t.y + t.z, 0);
    T2DPoint u{1, 2};
    Clear2DPoint(u);
    EXPECT_EQ(u.x + u.y, 0);
}

}  // namespace
