#include "common/Polygon.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<T2DPoint> Pts(std::initializer_list<T2DPoint> p) { return p; }

std::vector<T1paField> Pa(std::initializer_list<T2DPoint> p) {
    std::vector<T1paField> out;
    for (const T2DPoint& q : p) {
        T1paField v;
        v.x = q.x;
        v.y = q.y;
        out.push_back(v);
    }
    return out;
}

const std::vector<T2DPoint> kUnitSquare = Pts({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});

TEST(PointInPolygon, UnitSquareEdgesAndCorners) {
    struct Case {
        double x, y;
        bool inside;
    };
    const Case cases[] = {
        {0.5, 0.5, true},  {0.999, 0.001, true}, {0, 0.5, false}, {0.5, 1, false},
        {1, 1, false},     {0, 0, false},        {2, 2, false},    {-0.5, 0.5, false},
        // Just inside the bottom edge: the angle seen there is a hair below
        // 180 degrees and must not be rounded to it.
        {0.5, 1e-9, true},
        {0.5, -1e-9, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointInPolygon(kUnitSquare, c.x, c.y), c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(PointInPolygonPa(Pa({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), c.x, c.y), c.inside);
    }
    // Clockwise outline: the same answers.
    const auto cw = Pts({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_TRUE(PointInPolygon(cw, 0.5, 0.5));
    EXPECT_FALSE(PointInPolygon(cw, 0.5, 0));
}

TEST(PointInPolygon, OpenListAndSelfOverlap) {
    // Without the closing edge the angles do not add up to a full turn.
    EXPECT_FALSE(PointInPolygon(Pts({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 0.5, 0.5));
    // A pentagram winds twice around its centre: the angle sum is 720 degrees,
    // so the centre counts as outside while each tip counts as inside.
    std::vector<T2DPoint> star;
    for (int i = 0; i <= 5; ++i) {
        const double a = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        star.push_back({std::cos(a), std::sin(a)});
    }
    EXPECT_FALSE(PointInPolygon(star, 0, 0));
    EXPECT_TRUE(PointInPolygon(star, 0, 0.7));
    // Concave: the notch of a U is outside.
    const auto u = Pts({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}});
    EXPECT_FALSE(PointInPolygon(u, 1.5, 2));
    EXPECT_TRUE(PointInPolygon(u, 0.5, 2));
    EXPECT_TRUE(PointInPolygon(u, 1.5, 0.5));
}

// Points clear of every edge are placed by crossings rather than by the
// angle sum; the answers must be the sum's.
TEST(PointInPolygon, PointsClearOfTheOutline) {
    // Traced twice: the sum is 720 degrees, so the middle is outside.
    const auto twice = Pts({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    EXPECT_FALSE(PointInPolygon(twice, 0.5, 0.5));
    EXPECT_FALSE(PointInPolygon(twice, 2, 0.5));
    // Points level with corners, where a ray meets a corner.
    const auto diamond = Pts({{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}});
    struct Case {
        double x, y;
        bool inside;
    };
    for (const Case& c : {Case{0.5, 0, true}, Case{-0.5, 0, true}, Case{1.5, 0, false}, Case{-1.5, 0, false},
                          Case{0, 0.5, true}, Case{0.2, -1, false}, Case{0.2, 1, false}}) {
        EXPECT_EQ(PointInPolygon(diamond, c.x, c.y), c.inside) << c.x << ", " << c.y;
    }
    // A turned room far from the origin, as hatches have them: a millimetre
    // either side of the middle of each wall.
    const double a = std::numbers::pi / 6;
    const T2DPoint o{74232.0033, 12625.7862};
    const T2DPoint u{std::cos(a), std::sin(a)};
    const T2DPoint v{-std::sin(a), std::cos(a)};
    const auto at = [&](double s, double t) { return T2DPoint{o.x + s * u.x + t * v.x, o.y + s * u.y + t * v.y}; };
    const std::vector<T2DPoint> room = {at(0, 0), at(400, 0), at(400, 300), at(0, 300), at(0, 0)};
    EXPECT_TRUE(PointInPolygon(room, at(200, 150).x, at(200, 150).y));
    for (const auto& [s, t, ds, dt] : {std::array<double, 4>{200, 0, 0, -1}, {400, 150, 1, 0}, {200, 300, 0, 1},
                                       {0, 150, -1, 0}}) {
        const T2DPoint out = at(s + 1e-3 * ds, t + 1e-3 * dt);
        const T2DPoint in = at(s - 1e-3 * ds, t - 1e-3 * dt);
        EXPECT_FALSE(PointInPolygon(room, out.x, out.y)) << s << ", " << t;
        EXPECT_TRUE(PointInPolygon(room, in.x, in.y)) << s << ", " << t;
    }
}

TEST(PointOnSegKind, Cases) {
    struct Case {
        TVector p, a, b;
        int kind;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {2, 2}, 1},   {{2, 2}, {0, 0}, {2, 2}, 3},   {{1, 1}, {0, 0}, {2, 2}, 2},
        {{3, 3}, {0, 0}, {2, 2}, 0},   {{1, 1.1}, {0, 0}, {2, 2}, 0}, {{1, 0}, {0, 0}, {2, 0}, 2},
        {{1, 1e-9}, {0, 0}, {2, 0}, 0}, {{0, 1}, {0, 0}, {0, 2}, 2},  {{0, 0}, {0, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointOnSegKind(c.p, c.a, c.b), c.kind) << c.p.x << "," << c.p.y;
    }
}

TEST(VectorHelpers, TurnAndBetween) {
    EXPECT_TRUE(VecTurnLeft({1, 0}, {0, 1}));
    EXPECT_FALSE(VecTurnLeft({0, 1}, {1, 0}));
    EXPECT_NEAR(VecBetweenDeg({1, 0}, {0, 1}), 90, 1e-12);
    EXPECT_EQ(VecBetween({0, 0}, {0, 1}), 0);
    EXPECT_NEAR(VecDirDeg({0, -1}), 270, 1e-12);
    const TVector v = VecFromTo({1, 2}, {4, 6});
    EXPECT_EQ(v.x, 3);
    EXPECT_EQ(v.y, 4);
}

TEST(SegCrossFree, Cases) {
    const auto hex = Pts({{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}, {-1, 1}, {0, 0}});
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool free;
    };
    const Case cases[] = {
        {"diagonal between corners", 0, 0, 2, 2, true},
        {"diagonal through the middle", -1, 1, 3, 1, true},
        {"crosses an edge", 1, 1, 1, 3, false},
        {"along part of an edge", 0.5, 0, 1.5, 0, false},
        {"along an edge past its end", 1, 0, 2.5, -0.5 * 0, false},
        {"on an edge's line beyond it", 2.5, 0, 4, 0, true},
        {"ends on an edge inside it", 1, 1, 1, 0, true},
        {"runs through a corner", -2, 3, 4, -3, false},
        {"wholly inside", 0.5, 0.5, 1.5, 1.5, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegCrossFree(hex, c.x1, c.y1, c.x2, c.y2), c.free) << c.name;
    }
    EXPECT_FALSE(SegCrossFree(Pts({{0, 0}, {1, 0}, {0, 0}}), 5, 5, 6, 6)) << "fewer than 4 points";
}

TEST(SegCrossFree, SharedCornerAtLargeCoordinates) {
    // A diagonal that starts at a corner shares it with two edges; their
    // computed crossing lies off the corner by more than 1e-12 at these
    // coordinates, but the edges still only touch the diagonal there.
    const double o = 12345.678;
    const auto quad = Pa({{o + 0.1, o + 0.3}, {o + 700.7, o + 0.9}, {o + 650.3, o + 410.1},
                          {o + 2.2, o + 380.7}, {o + 0.1, o + 0.3}});
    EXPECT_TRUE(SegCrossFreePa(quad, o + 0.1, o + 0.3, o + 650.3, o + 410.1));
    EXPECT_TRUE(SegCrossFreePa(quad, o + 700.7, o + 0.9, o + 2.2, o + 380.7));
}

TEST(SegOnPolyEdge, BothEndsOnOneEdge) {
    EXPECT_TRUE(SegOnPolyEdge(kUnitSquare, 0.2, 0, 0.7, 0));
    EXPECT_TRUE(SegOnPolyEdge(kUnitSquare, 1, 0, 1, 1));
    EXPECT_FALSE(SegOnPolyEdge(kUnitSquare, 0.5, 0, 1, 0.5));  // two different edges
    EXPECT_FALSE(SegOnPolyEdge(kUnitSquare, 0.2, 0, 1.5, 0));  // beyond the corner
}

TEST(PolygonRelations, InsideAndNoCross) {
    const auto big = Pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    const auto small = Pts({{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}});
    const auto sharing = Pts({{0, 2}, {4, 2}, {4, 4}, {0, 4}, {0, 2}});
    EXPECT_TRUE(PolyInPoly(small, big));
    EXPECT_FALSE(PolyInPoly(big, small));
    EXPECT_FALSE(PolyInPoly(sharing, big));
    EXPECT_TRUE(PolyNoCross(small, big));
    EXPECT_FALSE(PolyNoCross(sharing, big));
    const auto crossing = Pts({{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}});
    EXPECT_FALSE(PolyNoCross(crossing, big));
}

TEST(Areas, TriangleAndPolygon) {
    EXPECT_EQ(TriArea(0, 0, 4, 0, 0, 3), 6);
    EXPECT_EQ(TriArea(0, 0, 0, 3, 4, 0), 6);
    EXPECT_EQ(TriArea(0, 0, 1, 1, 2, 2), 0);
    EXPECT_EQ(PolyAreaPa(Pa({{0, 0}, {0, 2}, {3, 2}, {3, 0}, {0, 0}})), 6);
    EXPECT_EQ(PolyAreaPa(Pa({{0, 0}, {1, 0}})), 0);
    EXPECT_EQ(PolyAreaPa({}), 0);
}

double TriangleSum(const std::vector<T3pField>& tris) {
    double s = 0;
    for (const T3pField& t : tris) s += TriArea(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3);
    return s;
}

struct EarCase {
    const char* name;
    std::vector<T1paField> poly;
    std::size_t triangles;
};

// Every triangle must lie inside the outline: its centroid tested against the
// polygon (concave outlines would otherwise allow outside triangles).
void ExpectTrianglesInside(const std::vector<T3pField>& tris, const std::vector<T1paField>& poly,
                           const char* name) {
    for (const T3pField& t : tris) {
        const double cx = (t.x1 + t.x2 + t.x3) / 3;
        const double cy = (t.y1 + t.y2 + t.y3) / 3;
        if (TriArea(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3) > 1e-9) {
            EXPECT_TRUE(PointInPolygonPa(poly, cx, cy)) << name << ": triangle around " << cx << ", " << cy;
        }
    }
}

TEST(EarClip, KeepsTheAreaOfConvexConcaveAndCollinearOutlines) {
    std::vector<EarCase> cases = {
        {"square", Pa({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 2},
        {"clockwise square", Pa({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}), 2},
        {"L hexagon", Pa({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}}), 4},
        {"U octagon", Pa({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}}), 6},
        {"collinear vertices on every side",
         Pa({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}), 6},
        {"comb", Pa({{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1},
                     {1, 3}, {0, 3}, {0, 0}}),
         10},
        {"arrow", Pa({{0, 0}, {4, 2}, {0, 4}, {1, 2}, {0, 0}}), 2},
    };
    // A concave star about 1600 units across with one-decimal coordinates:
    // the area test for an ear has to allow for the rounding of sums of this
    // size, or no vertex qualifies as an ear.
    cases.push_back({"star 1600 units across",
                     Pa({{772.8, 28.7}, {162.1, 286.6}, {-392.4, 642.3}, {-329.5, -10.1}, {-386.3, -676.9},
                         {171.6, -287.4}, {772.8, 28.7}}),
                     4});

    for (EarCase& c : cases) {
        const double area = PolyAreaPa(c.poly);
        std::vector<T2pField> diags;
        std::vector<T3pField> tris;
        EarClip(c.poly, diags, tris);
        EXPECT_EQ(tris.size(), c.triangles) << c.name;
        EXPECT_EQ(diags.size(), c.triangles - 1) << c.name;
        EXPECT_NEAR(TriangleSum(tris), area, 1e-9 * area) << c.name;
        ExpectTrianglesInside(tris, c.poly, c.name);
    }
}

TEST(EarClip, SmallInputs) {
    std::vector<T2pField> diags(3);
    std::vector<T3pField> tris(3);
    auto tri = Pa({{0, 0}, {4, 0}, {0, 3}, {0, 0}});
    tri[1].mode = 7;
    EarClip(tri, diags, tris);
    ASSERT_EQ(tris.size(), 1u);
    EXPECT_TRUE(diags.empty());
    EXPECT_EQ(tris[0].x2, 4);
    EXPECT_EQ(tri[1].mode, 7) << "a triangle is taken as it is, without rating its vertices";

    auto line = Pa({{0, 0}, {4, 0}, {0, 0}});
    EarClip(line, diags, tris);
    EXPECT_TRUE(tris.empty());
    EXPECT_TRUE(diags.empty());
}

TEST(EarClip, MarksCutVerticesAndDiagonalsLieInside) {
    auto sq = Pa({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
    std::vector<T2pField> diags;
    std::vector<T3pField> tris;
    EarClip(sq, diags, tris);
    ASSERT_EQ(diags.size(), 1u);
    // The diagonal joins opposite corners.
    EXPECT_EQ(std::fabs(diags[0].x1 - diags[0].x2), 2);
    EXPECT_EQ(std::fabs(diags[0].y1 - diags[0].y2), 2);
    int cut = 0;
    for (std::size_t i = 0; i + 1 < sq.size(); ++i) cut += sq[i].mode == 0 ? 1 : 0;
    EXPECT_EQ(cut, 1);
}

TEST(GaussJordan, SolvesPivotsAndSkipsSingularColumns) {
    std::vector<double> m = {2, 1, 3, 1, 3, 5};
    ASSERT_TRUE(GaussJordan(3, 2, m));
    EXPECT_NEAR(m[2], 0.8, 1e-12);
    EXPECT_NEAR(m[5], 1.4, 1e-12);

    // A zero in the first pivot position needs the row exchange.
    std::vector<double> p = {0, 1, 2, 1, 1, 5};
    ASSERT_TRUE(GaussJordan(3, 2, p));
    EXPECT_NEAR(p[2], 3, 1e-12);
    EXPECT_NEAR(p[5], 2, 1e-12);

    // A zero column: its pivot becomes 0 and the next row goes on.
    std::vector<double> z = {0, 1, 4, 0, 2, 6, 0, 0, 0};
    ASSERT_TRUE(GaussJordan(3, 3, z));
    EXPECT_EQ(z[0], 0);
    EXPECT_EQ(z[4], 1);
    EXPECT_NEAR(z[5], 3, 1e-12);
}

TEST(GaussJordan, RejectsShortMatricesAndToleratesMoreRowsThanColumns) {
    std::vector<double> m = {1, 2, 3};
    EXPECT_FALSE(GaussJordan(3, 2, m));
    EXPECT_EQ(m[0], 1);
    EXPECT_FALSE(GaussJordan(-1, 2, m));
    // Three rows of two columns: the third row has no pivot column.
    std::vector<double> tall = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(GaussJordan(2, 3, tall));
}

}  // namespace
