#include "common/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Extents {
    double x1 = -1, y1 = -1, x2 = 1, y2 = 1;
};

TEST(Extents, IgnoreAbsurdPointsAndClampEachCornerOnOneSide) {
    Extents e;
    MinMaxAdd(e.x1, e.y1, e.x2, e.y2, 6e11, 0, 1);
    MinMaxAdd(e.x1, e.y1, e.x2, e.y2, 0, -6e11, 1);
    MinMaxAdd(e.x1, e.y1, e.x2, e.y2, kNaN, 0, 1);
    EXPECT_EQ(e.x1, -1);
    EXPECT_EQ(e.y1, -1);
    EXPECT_EQ(e.x2, 1);
    EXPECT_EQ(e.y2, 1);

    MinMaxAdd(e.x1, e.y1, e.x2, e.y2, 2e8, 3, 1);
    EXPECT_EQ(e.x2, 1e8);
    EXPECT_EQ(e.y2, 3);
    MinMaxAdd(e.x1, e.y1, e.x2, e.y2, 10, 20, 2);  // divided by d
    EXPECT_EQ(e.y2, 10);

    // The lower corner is clamped only from below, the upper only from above.
    MinMaxSet(e.x1, e.y1, e.x2, e.y2, -3e8, 5, 1);
    EXPECT_EQ(e.x1, -1e8);
    EXPECT_EQ(e.x2, -3e8);
    EXPECT_EQ(e.y1, 5);
    EXPECT_EQ(e.y2, 5);
}

TEST(Extents, ZeroDivisorLeavesExtentsFinite) {
    Extents e;
    MinMaxSet(e.x1, e.y1, e.x2, e.y2, 3, 4, 0);
    MinMaxAdd(e.x1, e.y1, e.x2, e.y2, 3, 4, 0);
    EXPECT_EQ(e.x1, -1);
    EXPECT_EQ(e.x2, 1);
}

TEST(Extents, TransformedPointRangeTestedBeforeTransform) {
    Extents e;
    // The untransformed point is fine; the transformed one is clamped.
    MinMaxAddTrans(e.x1, e.y1, e.x2, e.y2, 1, 2, 1e12, 0, 1, 0, 0, 1, 1);
    EXPECT_EQ(e.x2, 1e8);
    EXPECT_EQ(e.y2, 2);
    // An absurd input is dropped even when the transform would tame it.
    MinMaxAddTrans(e.x1, e.y1, e.x2, e.y2, 6e11, -50, 0, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(e.y1, -1);
    // Rotation by 90 degrees and a shift, divided by 2.
    MinMaxAddTrans(e.x1, e.y1, e.x2, e.y2, 4, 0, 0, -10, 0, -1, 1, 0, 2);
    EXPECT_EQ(e.y1, -3);
}

TEST(Perpendicular, OnSegmentMarginAndSignedDistance) {
    double d = 0;
    EXPECT_TRUE(PerpOnSegment(0, 0, 1, 0, 1 + 1e-13, 0, d));
    EXPECT_FALSE(PerpOnSegment(0, 0, 1, 0, 1 + 1e-11, 0, d));
    EXPECT_FALSE(PerpOnSegment(0, 0, 1, 0, -1e-11, 0, d));
    // Left of the direction is positive, whichever way the segment runs.
    EXPECT_TRUE(PerpOnSegment(0, 0, 0, 4, -2, 1, d));
    EXPECT_NEAR(d, 2, 1e-12);
    EXPECT_TRUE(PerpOnSegment(0, 4, 0, 0, -2, 1, d));
    EXPECT_NEAR(d, -2, 1e-12);
    // A segment without length holds only its own point.
    EXPECT_TRUE(PerpOnSegment(3, 3, 3, 3, 3, 5, d));
    EXPECT_FALSE(PerpOnSegment(3, 3, 3, 3, 4, 3, d));
}

TEST(Perpendicular, FootAndDistance) {
    double fx = 0, fy = 0;
    EXPECT_NEAR(PerpFoot(0, 0, 2, 2, 0, 2, fx, fy), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(fx, 1, 1e-12);
    EXPECT_NEAR(fy, 1, 1e-12);
    // The foot may lie beyond the segment: the line counts.
    EXPECT_NEAR(PerpFoot(0, 0, 1, 0, 5, -3, fx, fy), 3, 1e-12);
    EXPECT_NEAR(fx, 5, 1e-12);
    EXPECT_NEAR(fy, 0, 1e-12);
    EXPECT_NEAR(PerpDistance(1, 1, 1, 5, -2, 100), 3, 1e-12);
}

TEST(CrossLineLine, Cases) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2, x3, y3, x4, y4;
        int result;
        double x, y;
    };
    const Case cases[] = {
        {"two verticals", 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0},
        {"same slope", 0, 0, 2, 1, 0, 1, 2, 2, 0, 0, 0},
        {"vertical meets horizontal at an end", 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1},
        {"horizontal meets vertical at an end", 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1},
        {"crossing inside both", 0, 0, 2, 2, 0, 2, 2, 0, 1, 1, 1},
        {"crossing beyond the first", 0, 0, 1, 1, 3, 0, 3, 5, 2, 3, 3},
        {"crossing beyond the second", 0, 0, 4, 0, 1, 1, 2, 2, 2, 0, 0},
        {"zero-length first on the second", 1, 1, 1, 1, 0, 0, 2, 2, 1, 1, 1},
    };
    for (const Case& c : cases) {
        double x = -99, y = -99;
        EXPECT_EQ(CrossLineLine(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y), c.result) << c.name;
        if (c.result != 0) {
            EXPECT_NEAR(x, c.x, 1e-12) << c.name;
            EXPECT_NEAR(y, c.y, 1e-12) << c.name;
        } else {
            EXPECT_EQ(x, -99) << c.name << ": no point is written for parallel lines";
        }
    }
}

TEST(CrossLineCircle, TouchingSecantAndMiss) {
    double xa, ya, xb, yb;
    // Distance exactly r: one touching point, given twice.
    EXPECT_EQ(CrossLineCircle(-5, 2, 5, 2, 0, 0, 2, xa, ya, xb, yb), 1);
    EXPECT_NEAR(xa, 0, 1e-12);
    EXPECT_NEAR(ya, 2, 1e-12);
    EXPECT_NEAR(xb, 0, 1e-12);
    EXPECT_NEAR(yb, 2, 1e-12);
    // Just beyond r: no crossing, outputs zero.
    EXPECT_EQ(CrossLineCircle(-5, 2 + 1e-7, 5, 2 + 1e-7, 0, 0, 2, xa, ya, xb, yb), 0);
    EXPECT_EQ(xa, 0);
    EXPECT_EQ(yb, 0);
    // Secant: the first point lies further along the line's direction.
    EXPECT_EQ(CrossLineCircle(10, 1, 10, 0, 10, 0, 5, xa, ya, xb, yb), 2);
    EXPECT_NEAR(xa, 10, 1e-12);
    EXPECT_NEAR(ya, -5, 1e-12);
    EXPECT_NEAR(xb, 10, 1e-12);
    EXPECT_NEAR(yb, 5, 1e-12);
    // Huge radius: the rounding of r^2 - m^2 must not overflow anything.
    EXPECT_EQ(CrossLineCircle(-1, 0, 1, 0, 0, 0, 1e100, xa, ya, xb, yb), 2);
    EXPECT_NEAR(xa, 1e100, 1e86);
}

TEST(CrossSegCircle, OnlyCrossingsOnTheSegmentPackedFirst) {
    double xa, ya, xb, yb;
    // The segment ends inside the circle: only the crossing behind it counts
    // and lands in the first output pair.
    EXPECT_EQ(CrossSegCircle(-5, 0, 0, 0, 0, 0, 2, xa, ya, xb, yb), 1);
    EXPECT_NEAR(xa, -2, 1e-12);
    EXPECT_NEAR(ya, 0, 1e-12);
    EXPECT_EQ(xb, 0);
    EXPECT_EQ(yb, 0);
    EXPECT_EQ(CrossSegCircle(-5, 0, 5, 0, 0, 0, 2, xa, ya, xb, yb), 2);
    EXPECT_EQ(CrossSegCircle(3, 0, 5, 0, 0, 0, 2, xa, ya, xb, yb), 0);
    // Touching at the segment's end point counts within the margin.
    EXPECT_EQ(CrossSegCircle(-5, 0, 2, 0, 0, 0, 2, xa, ya, xb, yb), 2);
}

TEST(CrossSegArc, KeepsCrossingsOnTheArc) {
    double xa, ya, xb, yb;
    const double h = std::sqrt(0.5);
    // Crossing at pi/4 and 5pi/4; the quarter arc from 0 holds only the first.
    EXPECT_EQ(CrossSegArc(-2, -2, 2, 2, 0, 0, 1, xa, ya, xb, yb, 0, kPi / 2), 1);
    EXPECT_NEAR(xa, h, 1e-12);
    EXPECT_NEAR(ya, h, 1e-12);
    EXPECT_EQ(xb, 0);
    // The same quarter given clockwise from pi/2 holds the same point.
    EXPECT_EQ(CrossSegArc(-2, -2, 2, 2, 0, 0, 1, xa, ya, xb, yb, kPi / 2, -kPi / 2), 1);
    EXPECT_NEAR(xa, h, 1e-12);
    // The far point alone: packed into the first pair.
    EXPECT_EQ(CrossSegArc(-2, -2, 2, 2, 0, 0, 1, xa, ya, xb, yb, kPi, kPi / 2), 1);
    EXPECT_NEAR(xa, -h, 1e-12);
    EXPECT_NEAR(ya, -h, 1e-12);
}

TEST(Ellipse, PointAndTangentCrossing) {
    double x, y;
    EllipsePoint(1, 2, 4, 0.5, kPi / 2, kPi / 2, x, y);  // (0, 2) turned by 90 degrees
    EXPECT_NEAR(x, 1 - 2, 1e-12);
    EXPECT_NEAR(y, 2 + 0, 1e-12);

    double xa, ya, xb, yb, xc, yc;
    // Quarter of the unit circle: the tangents cross at (1, 1).
    EllipseArcTangent(10, 20, 1, 1, 0, kPi / 2, 0, xa, ya, xb, yb, xc, yc);
    EXPECT_NEAR(xa, 11, 1e-12);
    EXPECT_NEAR(ya, 20, 1e-12);
    EXPECT_NEAR(xb, 10, 1e-12);
    EXPECT_NEAR(yb, 21, 1e-12);
    EXPECT_NEAR(xc, 11, 1e-12);
    EXPECT_NEAR(yc, 21, 1e-12);
    // Half ellipse: parallel tangents, the crossing is the centre.
    EllipseArcTangent(10, 20, 3, 0.5, 0, kPi, 0.3, xa, ya, xb, yb, xc, yc);
    EXPECT_NEAR(xc, 10, 1e-12);
    EXPECT_NEAR(yc, 20, 1e-12);
    // Tilt turns all three points; the quarter of an ellipse with ratio 0.5
    // has its tangent crossing at (r, r*f) before the tilt.
    EllipseArcTangent(0, 0, 2, 0.5, 0, kPi / 2, kPi / 2, xa, ya, xb, yb, xc, yc);
    EXPECT_NEAR(xa, 0, 1e-12);
    EXPECT_NEAR(ya, 2, 1e-12);
    EXPECT_NEAR(xb, -1, 1e-12);
    EXPECT_NEAR(yb, 0, 1e-12);
    EXPECT_NEAR(xc, -1, 1e-12);
    EXPECT_NEAR(yc, 2, 1e-12);
}

TEST(VectorAngles, ZeroVectorsRightAnglesAndClamping) {
    double c = 7;
    EXPECT_FALSE(VecCos(0, 0, 1, 0, c));
    EXPECT_EQ(c, 0);
    EXPECT_FALSE(VecCos(1, 0, 1e-13, -1e-13, c));
    double deg = 7;
    EXPECT_FALSE(VecAngleDeg(1, 0, 0, 0, deg));
    EXPECT_EQ(deg, 0);
    EXPECT_TRUE(VecAngleDeg(3, 0, 0, -2, deg));
    EXPECT_NEAR(deg, 90, 1e-12);
    EXPECT_TRUE(VecAngleDeg(1, 0, -2, 0, deg));
    EXPECT_NEAR(deg, 180, 1e-12);
    EXPECT_TRUE(VecAngleDeg(1, 0, 1, std::tan(30 * kPi / 180), deg));
    EXPECT_NEAR(deg, 30, 1e-10);
    // Nearly equal directions can round the cosine above 1; the clamp keeps
    // the angle a number.
    double rad = 7;
    EXPECT_TRUE(VecAngle(0.1, 0.37, 0.1 * 3, 0.37 * 3, rad));  // cosine rounds to 1 + 2e-16
    EXPECT_FALSE(std::isnan(rad));
    EXPECT_NEAR(rad, 0, 1e-7);
}

}  // namespace
