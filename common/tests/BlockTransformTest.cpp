#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "common/BlockTransform.h"

namespace {

constexpr double kPi = std::numbers::pi;

TBlockTrans Matrix(double m11, double m12, double m21, double m22, double tx = 0, double ty = 0) {
    return {m11, m12, m21, m22, tx, ty};
}

// An insert's transform: scale, then rotation by rad, then translation.
TBlockTrans Insert(double sx, double sy, double rad, double tx = 0, double ty = 0) {
    return {sx * std::cos(rad), -sy * std::sin(rad), sx * std::sin(rad), sy * std::cos(rad), tx, ty};
}

TEST(BlockTransform, PointsAndSegments) {
    const TBlockTrans t = Matrix(1, 2, 3, 4, 10, 20);
    const T2DPoint p = BlockTransPoint(1, 1, t, 2);
    EXPECT_EQ(p.x, 6.5);
    EXPECT_EQ(p.y, 13.5);
    const TBlockSeg s = BlockTrans2Point(1, 0, 0, 1, t);
    EXPECT_EQ(s.x1, 11);
    EXPECT_EQ(s.y1, 23);
    EXPECT_EQ(s.x2, 12);
    EXPECT_EQ(s.y2, 24);
}

TEST(BlockTransform, TransformClasses) {
    EXPECT_TRUE(BlockTransIsIdentity(Matrix(1, 0, 0, 1, 50, -3)));
    EXPECT_TRUE(BlockTransIsIdentity(Matrix(1 + 1e-15, 1e-15, 0, 1)));
    EXPECT_FALSE(BlockTransIsIdentity(Matrix(1 + 1e-13, 0, 0, 1)));
    EXPECT_TRUE(BlockTransIsUniform(Matrix(2, 0, 0, -2)));
    EXPECT_FALSE(BlockTransIsUniform(Matrix(2, 0, 0, 1)));
    EXPECT_FALSE(BlockTransIsUniform(Insert(1, 1, kPi / 4)));
    EXPECT_TRUE(BlockTransMirrors(Matrix(-1, 0, 0, 1)));
    EXPECT_TRUE(BlockTransMirrors(Matrix(0, 1, 1, 0)));  // a turn and a flip, exact zeros
    EXPECT_FALSE(BlockTransMirrors(Matrix(-1, 0, 0, -1)));
}

TEST(BlockTransform, Texts) {
    struct Case {
        const char* name;
        TBlockTrans t;
        double d;
        int32_t kind;
        double x1, y1, x2, y2, w, h, s;
        TBlockMoji want;
    };
    const double r2 = std::sqrt(2.0);
    const Case cases[] = {
        {"identity, divisor 2", Matrix(1, 0, 0, 1, 4, 6), 2, 10003, 0, 0, 10, 0, 3, 4, 0.5,
         {2, 3, 7, 3, 1.5, 2, 0.25, 10003}},
        {"quarter turn", Insert(1, 1, kPi / 2), 1, 10003, 0, 0, 10, 0, 3, 4, 0.5,
         {0, 0, 0, 10, 3, 4, 0.5, 10000}},
        {"mirror in x exchanges the ends", Matrix(-1, 0, 0, 1), 1, 3, 0, 0, 10, 0, 3, 4, 0.5,
         {-10, 0, 0, 0, 3, 4, 0.5, 0}},
        {"turn and flip with exact zeros", Matrix(0, 1, 1, 0), 1, 2005, 0, 0, 10, 0, 3, 4, 0.5,
         {0, 10, 0, 0, 3, 4, 0.5, 2000}},
        {"stretch along the text", Matrix(2, 0, 0, 0.5), 1, 1, 0, 0, 10, 0, 3, 4, 0.5,
         {0, 0, 20, 0, 6, 2, 1, 0}},
        {"stretch across an upright text", Matrix(2, 0, 0, 0.5), 1, 1, 0, 0, 0, 10, 3, 4, 0.5,
         {0, 0, 0, 5, 1.5, 8, 0.25, 0}},
        {"shear keeps the height above the base line", Matrix(1, 1, 0, 1), 1, 1, 0, 0, 10, 0, 3,
         4, 0.5, {0, 0, 10, 0, 3, 4, 0.5, 0}},
        {"diagonal text under a stretch, divisor 2", Matrix(2, 0, 0, 1), 2, 1, 0, 0, 1, 1, r2, r2,
         0, {0, 0, 1, 0.5, 1.118, 0.8944, 0, 0}},
        {"text with coinciding ends", Matrix(2, 0, 0, 3), 1, 1, 5, 5, 5, 5, 3, 4, 0.5,
         {10, 15, 10, 15, 6, 12, 1, 0}},
        {"sizes rounded to 4 decimals, never below 0.0001", Matrix(1, 0, 0, 1), 1, 7, 0, 0, 1, 0,
         1.23456, 1e-6, 0.00004, {0, 0, 1, 0, 1.2346, 0.0001, 0, 7}},
        {"negative spacing keeps its sign", Matrix(3, 0, 0, 3), 1, 1, 0, 0, 1, 0, 1, 1, -0.5,
         {0, 0, 3, 0, 3, 3, -1.5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBlockMoji m = BlockTransMoji(c.kind, c.x1, c.y1, c.x2, c.y2, c.w, c.h, c.s, c.t, c.d);
        EXPECT_NEAR(m.x1, c.want.x1, 1e-12);
        EXPECT_NEAR(m.y1, c.want.y1, 1e-12);
        EXPECT_NEAR(m.x2, c.want.x2, 1e-12);
        EXPECT_NEAR(m.y2, c.want.y2, 1e-12);
        EXPECT_DOUBLE_EQ(m.width, c.want.width);
        EXPECT_DOUBLE_EQ(m.height, c.want.height);
        EXPECT_DOUBLE_EQ(m.spacing, c.want.spacing);
        EXPECT_EQ(m.kind, c.want.kind);
    }
}

TEST(BlockTransform, DimensionTextIsCentredOnItsNewLength) {
    // "123" is three half-width characters: 3 * w/2 + 2 * s/2 long.
    const TBlockMoji same =
        BlockTransSunpoMoji(1, 0, 0, 10, 0, 2, 2, 1, u"123", Matrix(1, 0, 0, 1, 5, 0));
    EXPECT_EQ(same.x1, 5);  // the identity leaves the placement alone
    EXPECT_EQ(same.x2, 15);

    const TBlockMoji m = BlockTransSunpoMoji(1, 0, 0, 10, 0, 2, 2, 1, u"123", Insert(2, 2, kPi / 2));
    EXPECT_DOUBLE_EQ(m.width, 4);
    EXPECT_DOUBLE_EQ(m.spacing, 2);
    EXPECT_NEAR(m.x1, 0, 1e-12);
    EXPECT_NEAR(m.y1, 10 - 4, 1e-12);  // length 3*2 + 2*1 = 8 about the middle (0, 10)
    EXPECT_NEAR(m.x2, 0, 1e-12);
    EXPECT_NEAR(m.y2, 10 + 4, 1e-12);

    const TBlockMoji flipped = BlockTransSunpoMoji(1, 0, 0, 10, 0, 2, 2, 1, u"1", Matrix(-1, 0, 0, 1));
    EXPECT_NEAR(flipped.x1, -5.5, 1e-12);
    EXPECT_NEAR(flipped.x2, -4.5, 1e-12);
}

TEST(BlockTransform, PointMarkers) {
    struct Case {
        const char* name;
        TBlockTrans t;
        double d;
        int32_t kind;
        TBlockTen want;
    };
    const Case cases[] = {
        {"quarter turn", Insert(1, 1, kPi / 2, 1, 1), 1, 100, {-1, 2, -3, 0.5 + kPi / 2, 2}},
        {"half turn points the marker backwards", Insert(1, 1, kPi), 1, 100, {-1, -2, -3, 0.5 + kPi, 2}},
        {"mirror in x", Matrix(-1, 0, 0, 1), 1, 100, {-1, 2, -3, 0.5 + kPi, 2}},
        {"scale and divisor", Matrix(4, 0, 0, 4), 2, 100, {2, 4, -3, 0.5, 2}},
        {"plain point loses its marker", Insert(1, 1, kPi / 2), 1, 1, {-2, 1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBlockTen p = BlockTransTen(c.kind, -3, 1, 2, 0.5, 2, c.t, c.d);
        EXPECT_NEAR(p.x, c.want.x, 1e-12);
        EXPECT_NEAR(p.y, c.want.y, 1e-12);
        EXPECT_EQ(p.code, c.want.code);
        EXPECT_NEAR(p.angle, c.want.angle, 1e-12);
        EXPECT_EQ(p.scale, c.want.scale);
    }
}

TEST(BlockTransform, ArcExamples) {
    // Uniform scale 2 doubles the radius, keeps flatness and angles.
    TBlockEnko e = BlockTransEnko(0, {1, 1, 5, 0.5, 0.3, 0.2, 1.0}, Matrix(2, 0, 0, 2, 1, 0));
    EXPECT_DOUBLE_EQ(e.cx, 3);
    EXPECT_DOUBLE_EQ(e.cy, 2);
    EXPECT_NEAR(e.r, 10, 1e-12);
    EXPECT_NEAR(e.f, 0.5, 1e-12);
    EXPECT_NEAR(e.tilt, 0.3, 1e-12);
    EXPECT_NEAR(e.start, 0.2, 1e-12);
    EXPECT_NEAR(e.sweep, 1.0, 1e-12);

    // A whole circle under (2, 1) becomes an ellipse of radius 2, flatness
    // 0.5, no tilt, with its start and sweep kept.
    e = BlockTransEnko(1, {0, 0, 1, 1, 0, 0, 2 * kPi}, Matrix(2, 0, 0, 1));
    EXPECT_NEAR(e.r, 2, 1e-12);
    EXPECT_NEAR(e.f, 0.5, 1e-12);
    EXPECT_NEAR(e.tilt, 0, 1e-7);
    EXPECT_EQ(e.start, 0);
    EXPECT_EQ(e.sweep, 2 * kPi);

    // The divisor applies to centre and radius like to every other length.
    e = BlockTransEnko(1, {4, 6, 3, 1, 0, 0, 2 * kPi}, Matrix(1, 0, 0, 1), 2);
    EXPECT_EQ(e.cx, 2);
    EXPECT_EQ(e.cy, 3);
    EXPECT_EQ(e.r, 1.5);

    // A turn with one scale for both axes carries the major axis along: the
    // tilt turns with it and the start stays, also for a circle, whose
    // every diameter is a major axis.
    e = BlockTransEnko(0, {0, 0, 1, 1, 0.25, 0.5, 1}, Insert(3, 3, 0.5));
    EXPECT_NEAR(e.r, 3, 1e-12);
    EXPECT_NEAR(e.f, 1, 1e-12);
    EXPECT_NEAR(e.tilt, 0.75, 1e-12);
    EXPECT_NEAR(e.start, 0.5, 1e-12);
    EXPECT_NEAR(e.sweep, 1, 1e-12);

    // A whole turn that is not flagged as a circle stays a whole turn.
    e = BlockTransEnko(0, {0, 0, 1, 1, 0, 0, 2 * kPi}, Matrix(3, 0, 0, 1));
    EXPECT_NEAR(e.sweep, 2 * kPi, 1e-12);
}

// The point of an ellipse at parameter p.
T2DPoint At(const TBlockEnko& e, double p) {
    const double u = e.r * std::cos(p);
    const double v = e.r * e.f * std::sin(p);
    return {e.cx + u * std::cos(e.tilt) - v * std::sin(e.tilt),
            e.cy + u * std::sin(e.tilt) + v * std::cos(e.tilt)};
}

// Whatever the transform, the new arc runs over exactly the image of the old
// one: point k of nine evenly spaced parameters maps onto point k (or onto
// point 8 - k when the transform turns the arc's direction around).
TEST(BlockTransform, ArcsLandOnTheImageOfTheOldArc) {
    struct Case {
        const char* name;
        TBlockTrans t;
        TBlockEnko arc;
    };
    const Case cases[] = {
        {"uniform with a mirror", Matrix(-2, 0, 0, 2, 5, 5), {1, 2, 3, 1, 0, 0, kPi / 2}},
        {"stretch of a circle arc", Matrix(3, 0, 0, 1), {0, 0, 2, 1, 0, 0.3, 2}},
        {"stretch of a tilted elliptic arc", Matrix(1, 0, 0, 4, -1, 2), {1, 1, 5, 0.3, 0.7, 1, 3}},
        {"turned stretch", Insert(2, 0.5, 1.1, 10, -3), {0, 0, 1, 0.6, 0.2, 5.5, 1.5}},
        {"turned stretch with a mirror", Insert(-1.5, 0.5, 2.5), {2, -1, 4, 0.8, -0.4, 0.1, 4}},
        {"shear", Matrix(1, 1.5, 0, 1), {0, 0, 2, 0.5, 0, 3, 2.5}},
        {"quarter turn, exact zeros", Matrix(0, -1, 1, 0), {3, 0, 4, 0.5, 0, 0, kPi}},
        {"arc across angle zero", Matrix(2, 0.3, -0.2, 0.7), {0, 0, 1, 1, 0, 5.8, 1.2}},
        {"turned uniform", Insert(2, 2, 0.7, 1, 1), {1, 0, 3, 0.5, 0.2, 0.4, 2}},
        {"turned uniform with a mirror", Insert(-1.5, 1.5, 2.0), {0, 1, 2, 0.7, -0.3, 6, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBlockEnko e = BlockTransEnko(0, c.arc, c.t);
        EXPECT_GT(e.r, 0);
        EXPECT_GT(e.f, 0);
        EXPECT_LE(e.f, 1 + 1e-9);
        EXPECT_GE(e.sweep, 0);
        EXPECT_LT(e.sweep, 2 * kPi);
        const bool reversed = BlockTransMirrors(c.t);
        const double tol = 1e-6 * (1 + e.r);
        for (int k = 0; k <= 8; ++k) {
            const T2DPoint o = At(c.arc, c.arc.start + c.arc.sweep * k / 8);
            const T2DPoint want = BlockTransPoint(o.x, o.y, c.t);
            const int j = reversed ? 8 - k : k;
            const T2DPoint got = At(e, e.start + e.sweep * j / 8);
            EXPECT_NEAR(got.x, want.x, tol) << "point " << k;
            EXPECT_NEAR(got.y, want.y, tol) << "point " << k;
        }
    }
}

// A whole ellipse maps onto the image of the old one, with a true major axis.
TEST(BlockTransform, WholeEllipsesKeepTheirOutline) {
    const TBlockEnko arc{1, 2, 3, 0.4, 0.5, 0, 2 * kPi};
    for (const TBlockTrans& t : {Insert(2, 0.7, 0.4), Matrix(1, 2, 0, 1), Insert(-1, 3, -2.2)}) {
        const TBlockEnko e = BlockTransEnko(1, arc, t);
        EXPECT_LE(e.f, 1 + 1e-9);
        const T2DPoint c = BlockTransPoint(arc.cx, arc.cy, t);
        EXPECT_NEAR(e.cx, c.x, 1e-12);
        EXPECT_NEAR(e.cy, c.y, 1e-12);
        for (int k = 0; k < 36; ++k) {
            const T2DPoint o = At(arc, k * kPi / 18);
            const T2DPoint p = BlockTransPoint(o.x, o.y, t);
            // Put the image into the new ellipse's axes: it satisfies the
            // ellipse equation.
            const double dx = p.x - e.cx;
            const double dy = p.y - e.cy;
            const double u = dx * std::cos(e.tilt) + dy * std::sin(e.tilt);
            const double v = -dx * std::sin(e.tilt) + dy * std::cos(e.tilt);
            EXPECT_NEAR(u * u / (e.r * e.r) + v * v / (e.r * e.r * e.f * e.f), 1, 1e-7) << k;
        }
    }
}

}  // namespace
