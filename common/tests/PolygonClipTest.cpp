#include "common/PolygonClip.h"

#include "common/Polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Every test starts from empty run-wide lists.
class PolygonClip : public ::testing::Test {
protected:
    void SetUp() override { ClipPolyInit(); }
    void TearDown() override { ClipPolyInit(); }
};

struct Rect {
    double x1, y1, x2, y2;
};

constexpr Rect kFrame{0, 0, 10, 10};

double Overlap(const Rect& a, const Rect& b) {
    const double w = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
    const double h = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
    return w > 0 && h > 0 ? w * h : 0;
}

// A figure: its outline and, for the expected area, the disjoint rectangles
// it is made of.
struct Figure {
    std::string name;
    std::vector<T2DPoint> outline;  // open: the first vertex is not repeated
    std::vector<Rect> parts;
};

// Turns a figure by a quarter turn counter-clockwise about the frame's centre.
Figure Turned(const Figure& f) {
    Figure g{f.name + " turned", {}, {}};
    for (const T2DPoint& p : f.outline) g.outline.push_back({10 - p.y, p.x});
    for (const Rect& r : f.parts) g.parts.push_back({10 - r.y2, r.x1, 10 - r.y1, r.x2});
    return g;
}

Figure Reversed(const Figure& f) {
    Figure g = f;
    g.name += " reversed";
    std::reverse(g.outline.begin(), g.outline.end());
    return g;
}

double ExpectedArea(const Figure& f) {
    double a = 0;
    for (const Rect& r : f.parts) a += Overlap(r, kFrame);
    return a;
}

double OutlineArea() {
    double s = 0;
    for (const TZukeiLineArc& z : ClipResult) {
        EXPECT_FALSE(z.typ);
        s += z.p1 * z.p4 - z.p3 * z.p2;
    }
    return std::fabs(s) / 2;
}

double TriangleArea() {
    double s = 0;
    for (const T3pField& t : ClipTri) s += TriArea(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3);
    return s;
}

bool TrianglesInFrame() {
    const auto in = [](double x, double y) {
        return x >= kFrame.x1 - 1e-9 && x <= kFrame.x2 + 1e-9 && y >= kFrame.y1 - 1e-9 && y <= kFrame.y2 + 1e-9;
    };
    for (const T3pField& t : ClipTri) {
        if (!in(t.x1, t.y1) || !in(t.x2, t.y2) || !in(t.x3, t.y3)) return false;
    }
    return true;
}

// The outline must be one closed chain: each piece starts where the one
// before it ends.
bool OutlineClosed() {
    for (std::size_t k = 0; k < ClipResult.size(); ++k) {
        const TZukeiLineArc& a = ClipResult[k];
        const TZukeiLineArc& b = ClipResult[(k + 1) % ClipResult.size()];
        if (std::fabs(a.p3 - b.p1) > 1e-9 || std::fabs(a.p4 - b.p2) > 1e-9) return false;
    }
    return true;
}

// What the driver does with a SOLID: the corners and the first one again.
int ClipFigure(const Figure& f) {
    ClipPolyInit();
    for (const T2DPoint& p : f.outline) ClipPolyAddPoint(p.x, p.y);
    ClipPolyAddPoint(f.outline.front().x, f.outline.front().y);
    const int r = ClipPolygon(false, kFrame.x1, kFrame.y1, kFrame.x2, kFrame.y2);
    if (r < 2) {
        ClipPolyToSolid();
        ClipPolyResult();
    }
    return r;
}

void ExpectClippedArea(const Figure& f) {
    const double want = ExpectedArea(f);
    EXPECT_EQ(ClipFigure(f), 1) << f.name;
    EXPECT_TRUE(OutlineClosed()) << f.name;
    EXPECT_NEAR(OutlineArea(), want, 1e-9) << f.name;
    EXPECT_NEAR(TriangleArea(), want, 1e-9) << f.name;
    EXPECT_TRUE(TrianglesInFrame()) << f.name;
}

// Applies a check to the figure in all four positions and both orientations.
template <class Check>
void AllPositions(Figure f, Check check) {
    for (int q = 0; q < 4; ++q) {
        check(f);
        check(Reversed(f));
        f = Turned(f);
    }
}

TEST_F(PolygonClip, SquareOverEachCornerKeepsItsArea) {
    // Starts over corner (xmin, ymin), which the walk along the frame must
    // pass in either direction.
    AllPositions(Figure{"square over a corner", {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, {{-5, -5, 5, 5}}},
                 ExpectClippedArea);
}

TEST_F(PolygonClip, BandAlongEachEdgeKeepsItsArea) {
    AllPositions(Figure{"band", {{-5, -5}, {15, -5}, {15, 3}, {-5, 3}}, {{-5, -5, 15, 3}}}, ExpectClippedArea);
}

TEST_F(PolygonClip, LShapeOverThreeCornersKeepsItsArea) {
    AllPositions(Figure{"L over three corners",
                        {{-5, -5}, {15, -5}, {15, 3}, {3, 3}, {3, 15}, {-5, 15}},
                        {{-5, -5, 15, 3}, {-5, 3, 3, 15}}},
                 ExpectClippedArea);
}

TEST_F(PolygonClip, DiamondOverACornerAndSquareAcrossAnEdge) {
    // Slanted edges: a diamond about corner (10, 10) shows a quarter of it.
    const Figure diamond{"diamond", {{10, 6}, {14, 10}, {10, 14}, {6, 10}}, {}};
    for (const Figure& f : {diamond, Reversed(diamond)}) {
        EXPECT_EQ(ClipFigure(f), 1) << f.name;
        EXPECT_NEAR(OutlineArea(), 8, 1e-9) << f.name;
        EXPECT_NEAR(TriangleArea(), 8, 1e-9) << f.name;
        EXPECT_TRUE(TrianglesInFrame()) << f.name;
    }
    // A square across the right line: its outline runs along the frame
    // between the exit and the re-entry.
    AllPositions(Figure{"square across an edge", {{6, 3}, {14, 3}, {14, 7}, {6, 7}}, {{6, 3, 14, 7}}},
                 ExpectClippedArea);
}

TEST_F(PolygonClip, InsideCoveringAndOutside) {
    const Figure inside{"inside", {{2, 2}, {6, 2}, {6, 5}, {2, 5}}, {{2, 2, 6, 5}}};
    EXPECT_EQ(ClipFigure(inside), 0);
    EXPECT_EQ(ClipResult.size(), 4u) << "the outline is the square's own sides";
    EXPECT_EQ(ClipTri.size(), 2u);
    EXPECT_NEAR(TriangleArea(), 12, 1e-12);

    // All sides outside, all four frame corners inside: the frame itself.
    AllPositions(Figure{"covers the frame", {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}, {{-5, -5, 15, 15}}},
                 [](const Figure& f) {
                     ExpectClippedArea(f);
                     EXPECT_EQ(ClipResult.size(), 4u) << f.name;
                 });

    const Figure outside{"outside", {{12, 2}, {16, 2}, {16, 5}, {12, 5}}, {}};
    EXPECT_EQ(ClipFigure(outside), 2);
    EXPECT_TRUE(ClipResult.empty());
    EXPECT_TRUE(ClipTri.empty());
    // Off a corner: the sides miss the frame and no frame corner lies inside.
    const Figure aside{"beside a corner", {{-5, -5}, {-1, -5}, {-1, -1}, {-5, -1}}, {}};
    EXPECT_EQ(ClipFigure(aside), 2);
}

TEST_F(PolygonClip, FiguresFlushWithTheFrameLines) {
    // Sides that lie on frame lines count as outside, and the frame corners
    // at their ends lie on the figure's outline: still part of the region.
    const Figure frame{"the frame itself", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0, 10, 10}}};
    for (const Figure& f : {frame, Reversed(frame)}) {
        ExpectClippedArea(f);
        EXPECT_EQ(ClipResult.size(), 4u) << f.name;
    }
    AllPositions(Figure{"flush over half the frame", {{5, 0}, {20, 0}, {20, 10}, {5, 10}}, {{5, 0, 20, 10}}},
                 ExpectClippedArea);
    AllPositions(Figure{"flush band", {{0, 0}, {10, 0}, {10, 3}, {0, 3}}, {{0, 0, 10, 3}}}, ExpectClippedArea);
    AllPositions(Figure{"flush over a corner", {{5, 5}, {10, 5}, {10, 10}, {5, 10}}, {{5, 5, 10, 10}}},
                 [](const Figure& f) {
                     // Wholly inside up to the frame lines: a cut outline or
                     // the figure itself, but the whole area either way.
                     EXPECT_LT(ClipFigure(f), 2) << f.name;
                     EXPECT_NEAR(TriangleArea(), 25, 1e-9) << f.name;
                 });
    // Flush against the outside of a frame line: nothing shows.
    AllPositions(Figure{"flush outside", {{10, 0}, {20, 0}, {20, 10}, {10, 10}}, {}},
                 [](const Figure& f) { EXPECT_EQ(ClipFigure(f), 2) << f.name; });
}

TEST_F(PolygonClip, OpenOutlineIsClosedBeforeCutting) {
    // The caller forgot to repeat the first corner.
    for (const T2DPoint& p : {T2DPoint{-5, -5}, T2DPoint{5, -5}, T2DPoint{5, 5}, T2DPoint{-5, 5}})
        ClipPolyAddPoint(p.x, p.y);
    EXPECT_EQ(ClipPolygon(false, 0, 0, 10, 10), 1);
    EXPECT_NEAR(OutlineArea(), 25, 1e-9);
}

TEST_F(PolygonClip, TwoSeparateVisiblePartsKeepTheirArea) {
    // A U standing on its bend below the frame: both arms reach in, so the
    // visible region falls into two parts joined along the bottom line.
    const Figure u{"U",
                   {{2, -5}, {8, -5}, {8, 5}, {6, 5}, {6, -3}, {4, -3}, {4, 5}, {2, 5}},
                   {{2, 0, 4, 5}, {6, 0, 8, 5}}};
    for (const Figure& f : {u, Reversed(u)}) {
        EXPECT_EQ(ClipFigure(f), 1) << f.name;
        EXPECT_NEAR(OutlineArea(), 20, 1e-9) << f.name;
        EXPECT_TRUE(OutlineClosed()) << f.name;
        EXPECT_NEAR(TriangleArea(), 20, 1e-9) << f.name;
        EXPECT_TRUE(TrianglesInFrame()) << f.name;
    }
}

TEST_F(PolygonClip, DartAroundACornerShowsBothWingsOnly) {
    // A concave quadrilateral whose notch holds the frame corner (0, 0): one
    // wing enters through the left line, the other through the bottom line,
    // each showing a triangle of area 2. The parts must be joined along the
    // frame through the corner, not by a line across the frame.
    AllPositions(Figure{"dart", {{-10, -10}, {6, 2}, {-1, -1}, {2, 6}}, {}}, [](const Figure& f) {
        EXPECT_EQ(ClipFigure(f), 1) << f.name;
        EXPECT_TRUE(OutlineClosed()) << f.name;
        EXPECT_NEAR(OutlineArea(), 4, 1e-9) << f.name;
        EXPECT_NEAR(TriangleArea(), 4, 1e-9) << f.name;
        EXPECT_TRUE(TrianglesInFrame()) << f.name;
    });
}

TEST_F(PolygonClip, FigureThatLeavesAndReturnsAtOnePointGoesRoundTheFrame) {
    // A square round the frame reached through a slit from the top to a
    // triangular hole in the frame: the outline leaves the frame at (5, 10)
    // and comes back there after going once round it, so the visible region
    // is the whole frame but the hole (area 10), even though the pieces
    // before and after that round meet at one point.
    const auto check = [](const Figure& f) {
        EXPECT_EQ(ClipFigure(f), 1) << f.name;
        EXPECT_TRUE(OutlineClosed()) << f.name;
        EXPECT_NEAR(OutlineArea(), 90, 1e-9) << f.name;
        EXPECT_NEAR(TriangleArea(), 90, 1e-9) << f.name;
    };
    AllPositions(Figure{"slit to a hole",
                        {{5, 10}, {7, 5}, {3, 5}, {5, 10}, {5, 20}, {-10, 20}, {-10, -10}, {20, -10}, {20, 20}, {5, 20}},
                        {}},
                 check);
}

TEST_F(PolygonClip, AddPointDropsRepeats) {
    ClipPolyAddPoint(1, 1);
    ClipPolyAddPoint(1, 1);
    ClipPolyAddPoint(1 + 1e-13, 1);
    ClipPolyAddPoint(2, 1);
    ClipPolyAddPoint(1, 1);
    EXPECT_EQ(ClipPoly.size(), 3u);
}

TEST_F(PolygonClip, PolylinePiecesAndResults) {
    EXPECT_EQ(ClipPolyline(0, 0, 10, 10), 2) << "no vertex: nothing to see";
    ClipPolyAddPoint(5, 5);
    EXPECT_EQ(ClipPolyline(0, 0, 10, 10), 2) << "one vertex";

    ClipPolyInit();
    for (const T2DPoint& p : {T2DPoint{-5, 5}, T2DPoint{5, 5}, T2DPoint{5, 15}, T2DPoint{8, 15}, T2DPoint{8, 8}})
        ClipPolyAddPoint(p.x, p.y);
    EXPECT_EQ(ClipPolyline(0, 0, 10, 10), 1);
    ASSERT_EQ(ClipResult.size(), 3u);
    const double want[3][4] = {{0, 5, 5, 5}, {5, 5, 5, 10}, {8, 10, 8, 8}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ClipResult[static_cast<std::size_t>(i)].typ);
        EXPECT_EQ(ClipResult[static_cast<std::size_t>(i)].p1, want[i][0]);
        EXPECT_EQ(ClipResult[static_cast<std::size_t>(i)].p2, want[i][1]);
        EXPECT_EQ(ClipResult[static_cast<std::size_t>(i)].p3, want[i][2]);
        EXPECT_EQ(ClipResult[static_cast<std::size_t>(i)].p4, want[i][3]);
        EXPECT_EQ(ClipResult[static_cast<std::size_t>(i)].p5, 0);
    }

    ClipPolyInit();
    ClipPolyAddPoint(1, 1);
    ClipPolyAddPoint(2, 2);
    ClipPolyAddPoint(3, 1);
    EXPECT_EQ(ClipPolyline(0, 0, 10, 10), 0);
    EXPECT_EQ(ClipResult.size(), 2u);
    ClipPolyInit();
    ClipPolyAddPoint(11, 1);
    ClipPolyAddPoint(12, 2);
    EXPECT_EQ(ClipPolyline(0, 0, 10, 10), 2);
    EXPECT_TRUE(ClipResult.empty());
}

TEST_F(PolygonClip, InitEmptiesEveryList) {
    ClipPolyAddPoint(1, 1);
    ClipAddSeg(0, 0, 1, 1);
    ClipAddResult(false, 0, 0, 1, 1, 0);
    ClipAddArc(true, 0, 0, 1, 0, 1);
    ClipCopyFinal();
    ClipDiag.push_back({});
    ClipTri.push_back({});
    ClipPolyInit();
    EXPECT_TRUE(ClipPoly.empty() && ClipSegs.empty() && ClipResult.empty() && ClipFinal.empty() &&
                ClipArcs.empty() && ClipDiag.empty() && ClipTri.empty());
    ClipAddSeg(2, 2, 2, 2);
    EXPECT_TRUE(ClipSegs.empty()) << "a segment without length is not added";
}

// The area that the polygon of ClipPolyToSolid leaves out along arcs,
// recorded in ClipArcs: circular segments behind chords (outward) and the
// slivers between an arc and its two tangents (inward). Added to the
// triangles, it gives the true area of the region.
double LeftOutArea(double& outward, double& inward) {
    outward = inward = 0;
    for (const TZukeiLineArc& a : ClipArcs) {
        const double r = a.p3;
        const double phi = a.p5;
        EXPECT_GE(phi, 0) << "recorded sweeps are positive";
        if (a.typ) {
            outward += r * r / 2 * (phi - std::sin(phi));
        } else {
            inward += r * r * (std::tan(phi / 2) - phi / 2);
        }
    }
    return outward + inward;
}

void SolidFromOutline() {
    ClipPolyToSolid();
    ClipPolyResult();
}

TEST_F(PolygonClip, PieceModeCircleCutByTheRightLine) {
    // A whole circle centred on the right frame line: half of it shows.
    ClipSegs.push_back({true, 10, 5, 3, 0, 2 * kPi});
    EXPECT_EQ(ClipPolygon(true, 0, 0, 10, 10), 1);
    EXPECT_TRUE(ClipSegs.empty());
    EXPECT_EQ(ClipPoly.size(), 73u) << "the circle as 72 chords, closed";
    ASSERT_EQ(ClipResult.size(), 2u);
    EXPECT_TRUE(ClipResult[0].typ);
    EXPECT_NEAR(ClipResult[0].p4, kPi / 2, 1e-12);
    EXPECT_NEAR(ClipResult[0].p5, kPi, 1e-12);
    EXPECT_FALSE(ClipResult[1].typ) << "closed along the frame";
    EXPECT_TRUE(ClipArcBulges(0));

    SolidFromOutline();
    double outward = 0, inward = 0;
    LeftOutArea(outward, inward);
    EXPECT_GT(outward, 0);
    EXPECT_EQ(inward, 0);
    EXPECT_NEAR(TriangleArea() + outward, 4.5 * kPi, 1e-9);
    EXPECT_TRUE(TrianglesInFrame());
}

TEST_F(PolygonClip, PieceModeReversedArcKeepsItsDirection) {
    // A clockwise circle centred on the left line: its two visible quarters
    // come out clockwise, in the order the figure runs through them.
    ClipSegs.push_back({true, 0, 5, 3, 0, -2 * kPi});
    EXPECT_EQ(ClipPieces(0, 0, 10, 10), 1);
    ASSERT_EQ(ClipResult.size(), 2u);
    EXPECT_NEAR(ClipResult[0].p4, 0, 1e-12);
    EXPECT_NEAR(ClipResult[0].p5, -kPi / 2, 1e-12);
    EXPECT_NEAR(ClipResult[1].p4, kPi / 2, 1e-12);
    EXPECT_NEAR(ClipResult[1].p5, -kPi / 2, 1e-12);

    ClipPolyInit();
    ClipSegs.push_back({true, 0, 5, 3, 0, -2 * kPi});
    EXPECT_EQ(ClipPolygon(true, 0, 0, 10, 10), 1);
    SolidFromOutline();
    double outward = 0, inward = 0;
    LeftOutArea(outward, inward);
    EXPECT_NEAR(TriangleArea() + outward, 4.5 * kPi, 1e-9);
}

TEST_F(PolygonClip, PieceModeWholeCircleInsideIsBounded) {
    // A lone full circle never passes the outline test, so its division is
    // the search's bound; the triangulation stays small.
    ClipSegs.push_back({true, 5, 5, 2, 0, 2 * kPi});
    EXPECT_EQ(ClipPolygon(true, 0, 0, 10, 10), 0);
    ASSERT_EQ(ClipResult.size(), 1u);
    EXPECT_EQ(ClipArcDivision(true, 0), 72);
    SolidFromOutline();
    EXPECT_EQ(ClipTri.size(), 70u);
    double outward = 0, inward = 0;
    LeftOutArea(outward, inward);
    EXPECT_NEAR(TriangleArea() + outward, 4 * kPi, 1e-9);
}

// A square 10 x 10 whose top side is a circular bite: an arc bulging into it
// from a to b. Returns the arc's index among the pieces.
int BittenSquare(double cx, double cy, double r, double start, double sweep, T2DPoint a, T2DPoint b) {
    ClipSegs.push_back({false, 0, 0, 10, 0, 0});
    ClipSegs.push_back({false, 10, 0, 10, 10, 0});
    if (a.x != 10) ClipSegs.push_back({false, 10, 10, a.x, a.y, 0});
    const int arc = static_cast<int>(ClipSegs.size());
    ClipSegs.push_back({true, cx, cy, r, start, sweep});
    if (b.x != 0) ClipSegs.push_back({false, b.x, b.y, 0, 10, 0});
    ClipSegs.push_back({false, 0, 10, 0, 0, 0});
    return arc;
}

TEST_F(PolygonClip, InwardArcUnderAQuarterTurnStillGetsTangents) {
    // The bite spans about 53 degrees, less than a quarter turn: it must
    // still be split into one sub-arc with its two tangents, not dropped.
    const double r = std::sqrt(125.0);
    const double start = std::atan2(-10.0, 5.0) + 2 * kPi;
    const double sweep = std::atan2(-10.0, -5.0) + 2 * kPi - start;
    const int k = BittenSquare(5, 20, r, start, sweep, {10, 10}, {0, 10});
    EXPECT_EQ(ClipPolygon(true, -100, -100, 100, 100), 0);
    ASSERT_EQ(ClipResult.size(), 4u);
    ASSERT_TRUE(ClipResult[static_cast<std::size_t>(k)].typ);
    EXPECT_FALSE(ClipArcBulges(k));
    EXPECT_EQ(ClipArcDivision(false, k), 1);

    SolidFromOutline();
    EXPECT_EQ(ClipArcs.size(), 1u);
    double outward = 0, inward = 0;
    LeftOutArea(outward, inward);
    const double phi = std::fabs(sweep);
    const double bite = r * r / 2 * (phi - std::sin(phi));
    EXPECT_NEAR(TriangleArea(), 87.5, 1e-9) << "the square with a V notch to (5, 7.5)";
    EXPECT_NEAR(TriangleArea() + inward, 100 - bite, 1e-9);
}

TEST_F(PolygonClip, InwardArcOfThreeQuartersStartsWithThreeSubArcs) {
    // A disc of radius 2*sqrt(2) about (5, 8) bitten out of the square's top:
    // 270 degrees of its circle run inside the square, clockwise.
    const double r = 2 * std::sqrt(2.0);
    const int k = BittenSquare(5, 8, r, kPi / 4, -1.5 * kPi, {7, 10}, {3, 10});
    EXPECT_EQ(ClipPolygon(true, -100, -100, 100, 100), 0);
    ASSERT_TRUE(ClipResult[static_cast<std::size_t>(k)].typ);
    EXPECT_FALSE(ClipArcBulges(k));
    EXPECT_EQ(ClipArcDivision(false, k), 3) << "one sub-arc per whole quarter turn";

    SolidFromOutline();
    double outward = 0, inward = 0;
    LeftOutArea(outward, inward);
    const double capAbove = r * r / 2 * (kPi / 2 - 1);  // the disc's part above y = 10
    const double want = 100 - (kPi * r * r - capAbove);
    EXPECT_NEAR(TriangleArea() + inward, want, 1e-9);
}

TEST_F(PolygonClip, OutlineTestOfSegments) {
    // Outline: the unit square's sides as pieces.
    ClipAddResult(false, 0, 0, 10, 0, 0);
    EXPECT_FALSE(ClipSegCrossesOutline(1, 1, 2, 2)) << "fewer than two pieces";
    ClipAddResult(false, 10, 0, 10, 10, 0);
    ClipAddResult(false, 10, 10, 0, 10, 0);
    ClipAddResult(false, 0, 10, 0, 0, 0);
    EXPECT_TRUE(ClipSegCrossesOutline(0, 0, 10, 10)) << "diagonal between corners";
    EXPECT_FALSE(ClipSegCrossesOutline(5, 5, 15, 5)) << "crosses the right side";
    EXPECT_TRUE(ClipSegCrossesOutline(5, 5, 10, 5)) << "ends on the right side";
    EXPECT_FALSE(ClipSegCrossesOutline(2, 0, 8, 0)) << "lies along the bottom side";
    EXPECT_FALSE(ClipSegCrossesOutline(0, 0, 10, 0)) << "repeats the bottom side";
}

}  // namespace
