#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dxfread/DxfHatchLoops.h"
#include "dxfread/tests/DxfHatchSupport.h"
#include "platform/tests/CpuSeconds.h"

using namespace hatchtest;
using LoadUnit::TDXFEntHatchBoundaryArcField;
using LoadUnit::TDXFEntHatchBoundaryElliArcField;
using LoadUnit::TDXFEntHatchBoundaryLineField;

namespace {

constexpr double kPi = std::numbers::pi;

struct P {
    double x;
    double y;
};

// An edge path of line edges, each from a to b as given.
TDXFEntHatchBoundaryField Lines(std::initializer_list<std::pair<P, P>> edges) {
    TDXFEntHatchBoundaryField b;
    b.tp = 1;
    for (const auto& [a, z] : edges) {
        b.et.push_back(1);
        b.el.push_back(TDXFEntHatchBoundaryLineField{T2DPoint{a.x, a.y}, T2DPoint{z.x, z.y}});
    }
    return b;
}

// The line edges around the corners in order, back to the first.
void AddOutline(TDXFEntHatchBoundaryField& b, std::initializer_list<P> corners) {
    const std::vector<P> c(corners);
    for (std::size_t k = 0; k < c.size(); ++k) {
        const P& z = c[(k + 1) % c.size()];
        b.et.push_back(1);
        b.el.push_back(TDXFEntHatchBoundaryLineField{T2DPoint{c[k].x, c[k].y}, T2DPoint{z.x, z.y}});
    }
}

TDXFEntHatchBoundaryField Outline(std::initializer_list<P> corners) {
    TDXFEntHatchBoundaryField b;
    b.tp = 1;
    AddOutline(b, corners);
    return b;
}

TDXFEntHatchBoundaryField SquareEdges(double x, double y, double side) {
    return Outline({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

// What a hatch gives: every strip and pattern line by its two ends, and
// whether a path came back to no start.
struct Given {
    std::vector<std::pair<T2DPoint, T2DPoint>> pieces;
    bool open = false;
};

Given Fill(const TDXFEntHatchField& h) {
    StillModel s;
    Explode(s.m, h, 0.25, 100000);
    Given g;
    for (const auto& st : s.m.wTxSld) g.pieces.emplace_back(st.pa[0], st.pa[1]);
    for (const auto& l : s.m.wTxLine) {
        g.pieces.emplace_back(T2DPoint{l.p1.x, l.p1.y}, T2DPoint{l.p2.x, l.p2.y});
    }
    g.open = s.m.wBrdOpen;
    return g;
}

// The solid hatch of the paths, and a pattern hatch of them at 30 degrees.
std::vector<TDXFEntHatchField> SolidAndPattern(std::initializer_list<TDXFEntHatchBoundaryField> paths) {
    TDXFEntHatchField pattern = Hatch(paths);
    pattern.p.push_back(Family(30, 0, 0, -0.35, 0.6));
    return {Solid(paths), pattern};
}

void ExpectSamePieces(const Given& got, const Given& want, double tol) {
    ASSERT_EQ(got.pieces.size(), want.pieces.size());
    for (std::size_t i = 0; i < got.pieces.size(); ++i) {
        const auto& [a, b] = got.pieces[i];
        const auto& [c, d] = want.pieces[i];
        EXPECT_TRUE(std::fabs(a.x - c.x) <= tol && std::fabs(a.y - c.y) <= tol && std::fabs(b.x - d.x) <= tol &&
                    std::fabs(b.y - d.y) <= tol)
            << i << ": " << a.x << "," << a.y << " " << b.x << "," << b.y << " for " << c.x << "," << c.y << " "
            << d.x << "," << d.y;
    }
}

// Closed outlines one after another in one path fill as the same outlines
// given as paths of their own, under the even-odd rule over all of them: a
// square with a square hole, and a square beside it.
TEST(DxfHatchLoops, APathOfSeveralClosedLoopsFillsEachLoop) {
    TDXFEntHatchBoundaryField two = SquareEdges(0, 0, 8);
    AddOutline(two, {{12, 0}, {20, 0}, {20, 8}, {12, 8}});
    TDXFEntHatchBoundaryField three = SquareEdges(0, 0, 10);
    AddOutline(three, {{3, 3}, {3, 7}, {7, 7}, {7, 3}});
    AddOutline(three, {{20, 2}, {28, 2}, {28, 6}, {20, 6}});
    const struct {
        const char* what;
        std::vector<TDXFEntHatchField> oneLoop;
        std::vector<TDXFEntHatchField> ownPaths;
    } cases[] = {
        {"two squares", SolidAndPattern({two}), SolidAndPattern({SquareEdges(0, 0, 8), SquareEdges(12, 0, 8)})},
        {"a hole and a neighbour", SolidAndPattern({three}),
         SolidAndPattern({SquareEdges(0, 0, 10), Outline({{3, 3}, {3, 7}, {7, 7}, {7, 3}}),
                          Outline({{20, 2}, {28, 2}, {28, 6}, {20, 6}})})},
    };
    for (const auto& c : cases) {
        for (std::size_t k = 0; k < c.oneLoop.size(); ++k) {
            SCOPED_TRACE(std::string(c.what) + (k == 0 ? ", solid" : ", pattern"));
            const Given one = Fill(c.oneLoop[k]);
            const Given own = Fill(c.ownPaths[k]);
            EXPECT_FALSE(one.open);
            EXPECT_GT(one.pieces.size(), 20u);
            ExpectSamePieces(one, own, 1e-12);
        }
    }
    // The hole stays empty: no strip crosses x = 5 at y = 5.
    for (const auto& [a, b] : Fill(Solid({three})).pieces) {
        if (std::fabs(a.y - 5) < 1e-9) EXPECT_FALSE(std::min(a.x, b.x) < 5 && std::max(a.x, b.x) > 5);
    }
}

// A profile stored as A→B, A→C, B→D, E→F, G→F, C→G, with D and E 0.0197
// apart on a 30-unit outline: chained, reversed where stored backwards and
// joined across the hair's gap, it fills as the outline A B D E F G C.
TEST(DxfHatchLoops, EdgesOutOfOrderReversedOrAHairApartAreChained) {
    const P a{0, 0}, b{30, 0}, d{30, 10}, e{30 - 0.0197, 10}, f{20, 20}, g{10, 20}, c{0, 10};
    const auto stored = Lines({{a, b}, {a, c}, {b, d}, {e, f}, {g, f}, {c, g}});
    const auto clean = Poly({{a.x, a.y}, {b.x, b.y}, {d.x, d.y}, {e.x, e.y}, {f.x, f.y}, {g.x, g.y}, {c.x, c.y}});
    const auto sides = SolidAndPattern({stored});
    const auto wants = SolidAndPattern({clean});
    for (std::size_t k = 0; k < sides.size(); ++k) {
        SCOPED_TRACE(k == 0 ? "solid" : "pattern");
        const Given got = Fill(sides[k]);
        EXPECT_FALSE(got.open);
        EXPECT_GT(got.pieces.size(), 20u);
        ExpectSamePieces(got, Fill(wants[k]), 1e-12);
    }
    // A gap of a hundredth of the extent is no hair: the path stays open.
    const P far{30 - 0.3, 10};
    const Given open = Fill(Solid({Lines({{a, b}, {a, c}, {b, d}, {far, f}, {g, f}, {c, g}})}));
    EXPECT_TRUE(open.open);
}

// Half a disc whose curved edge is stored the other way round from the
// chord that comes first: its points are walked backwards, whichever way
// (counter-clockwise or clockwise) the arc or elliptic arc is drawn, and it
// fills as the same half disc stored in order.
TEST(DxfHatchLoops, AnArcOrEllipseEdgeStoredBackwardsIsWalkedBackwards) {
    for (const bool ellipse : {false, true}) {
        for (const bool ccw : {true, false}) {
            SCOPED_TRACE(std::string(ellipse ? "ellipse" : "arc") + (ccw ? ", counter-clockwise" : ", clockwise"));
            const double ratio = ellipse ? 0.6 : 1;
            // The upper half from (5, 0) to (-5, 0) counter-clockwise; a
            // clockwise edge holds its angles as seen from below, from
            // (-5, 0) to (5, 0).
            const double sa = ccw ? 0 : 180;
            const double ea = ccw ? 180 : 360;
            const T2DPoint from = ccw ? T2DPoint{5, 0} : T2DPoint{-5, 0};
            const T2DPoint to = ccw ? T2DPoint{-5, 0} : T2DPoint{5, 0};
            const auto path = [&](bool inOrder) {
                TDXFEntHatchBoundaryField p;
                p.tp = 1;
                // In order the chord ends where the curve begins; stored
                // the other way it ends where the curve ends.
                p.et = {1, ellipse ? 3 : 2};
                p.el.push_back(inOrder ? TDXFEntHatchBoundaryLineField{to, from}
                                       : TDXFEntHatchBoundaryLineField{from, to});
                if (ellipse) {
                    p.ee.push_back(TDXFEntHatchBoundaryElliArcField{{0, 0}, {5, 0}, ratio, sa, ea, ccw});
                } else {
                    p.ea.push_back(TDXFEntHatchBoundaryArcField{{0, 0}, 5, sa, ea, ccw});
                }
                return p;
            };
            const auto got = SolidAndPattern({path(false)});
            const auto want = SolidAndPattern({path(true)});
            for (std::size_t k = 0; k < got.size(); ++k) {
                SCOPED_TRACE(k == 0 ? "solid" : "pattern");
                const Given g = Fill(got[k]);
                EXPECT_FALSE(g.open);
                EXPECT_GT(g.pieces.size(), 5u);
                ExpectSamePieces(g, Fill(want[k]), 1e-9);
                // Nothing below the chord, nothing outside the curve.
                for (const auto& [p, q] : g.pieces) {
                    for (const T2DPoint& r : {p, q}) {
                        EXPECT_GE(r.y, -1e-9);
                        EXPECT_LE(r.x * r.x / 25 + r.y * r.y / (25 * ratio * ratio), 1 + 1e-9);
                    }
                }
            }
        }
    }
}

// Only a path whose edges, chained as they meet, come back to no start is
// open; a path that came back to its start as stored stays as it was even
// when its edges do not chain into loops.
TEST(DxfHatchLoops, OnlyAPathThatDoesNotCloseIsOpen) {
    const P a{0, 0}, b{10, 0}, c{10, 10}, d{0, 10};
    const struct {
        const char* what;
        TDXFEntHatchBoundaryField path;
        bool open;
    } cases[] = {
        {"three sides", Lines({{a, b}, {b, c}, {c, d}}), true},
        {"three sides out of order", Lines({{c, d}, {a, b}, {c, b}}), true},
        {"closed loops and a stray edge", [&] {
             auto p = SquareEdges(20, 0, 5);
             AddOutline(p, {{0, 0}, {10, 0}, {10, 10}});
             p.et.push_back(1);
             p.el.push_back(TDXFEntHatchBoundaryLineField{{21, 1}, {24, 4}});
             return p;
         }(),
         true},
        {"a square, sides reversed", Lines({{b, a}, {c, b}, {d, c}, {a, d}}), false},
        {"a square, sides shuffled", Lines({{c, d}, {a, b}, {d, a}, {b, c}}), false},
        {"stored closed, a side astray", Lines({{a, b}, {c, d}, {b, P{10, 5}}, {d, a}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& h : SolidAndPattern({c.path})) EXPECT_EQ(Fill(h).open, c.open);
    }
    // The stray edge, inside the square, leaves the closed loops filled as
    // the square and the triangle given as paths of their own.
    const Given stray = Fill(Solid({cases[2].path}));
    ExpectSamePieces(stray, Fill(Solid({SquareEdges(20, 0, 5), Outline({{0, 0}, {10, 0}, {10, 10}})})), 1e-12);
}

// A path that closes as stored keeps its polygon point for point: the
// chaining never touches it, a gap within the closing tolerance included.
TEST(DxfHatchLoops, APathClosedAsStoredKeepsItsPoints) {
    StillModel s;
    const P a{0, 0}, b{10, 0}, c{10, 10}, d{0, 10};
    const P aa{1e-10, 0};
    s.m.HatchExplodePre(Hatch({Lines({{a, b}, {b, c}, {P{10, 10.001}, d}, {d, aa}})}), 0.25);
    ASSERT_EQ(s.m.wBrd.size(), 1u);
    const std::vector<std::pair<double, double>> want = {{0, 0}, {10, 0}, {10, 10}, {10, 10.001}, {0, 10}, {1e-10, 0}};
    ASSERT_EQ(s.m.wBrd[0].vp.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(s.m.wBrd[0].vp[k].x, want[k].first) << k;
        EXPECT_EQ(s.m.wBrd[0].vp[k].y, want[k].second) << k;
    }
    EXPECT_FALSE(s.m.wBrdOpen);
}

// A loop's line edges around the corners, the last ending `hair` short of
// the first corner (as a writer's rounding leaves it), each edge reversed
// where `reversed` says.
void AddLoop(TDXFEntHatchBoundaryField& b, const std::vector<P>& c, P hair, std::vector<bool> reversed = {}) {
    reversed.resize(c.size(), false);
    for (std::size_t k = 0; k < c.size(); ++k) {
        P a = c[k];
        P z = k + 1 < c.size() ? c[k + 1] : P{c[0].x + hair.x, c[0].y + hair.y};
        if (reversed[k]) std::swap(a, z);
        b.et.push_back(1);
        b.el.push_back(TDXFEntHatchBoundaryLineField{T2DPoint{a.x, a.y}, T2DPoint{z.x, z.y}});
    }
}

// Five 100 x 100 squares 20 apart and one far off at x = 200,000 in one
// path, each loop closing 1e-7 short: every loop lies within a thousandth
// of the path's extent of the next, yet each closes on its own start, the
// nearest end, and the hatch fills as when they close exactly.
TEST(DxfHatchLoops, LoopsAHairShortCloseOnTheirOwnStart) {
    const auto squares = [](double hair) {
        TDXFEntHatchBoundaryField b;
        b.tp = 1;
        for (const double x : {0.0, 120.0, 240.0, 360.0, 480.0, 200000.0}) {
            AddLoop(b, {{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}}, P{0, hair});
        }
        return b;
    };
    StillModel s;
    s.m.HatchExplodePre(Hatch({squares(1e-7)}), 0.25);
    ASSERT_EQ(s.m.wBrd.size(), 6u);
    // Each a square (the shoelace's missing hair at x = 200,000 aside).
    for (const auto& loop : s.m.wBrd) EXPECT_NEAR(Area(loop.vp), 10000, 0.1);
    EXPECT_FALSE(s.m.wBrdOpen);
    const Given shy = Fill(Solid({squares(1e-7)}));
    const Given exact = Fill(Solid({squares(0)}));
    EXPECT_FALSE(shy.open);
    EXPECT_EQ(exact.pieces.size(), 6u * 399);
    ExpectSamePieces(shy, exact, 1e-6);
}

// Rows of rectangles, each with a hole, whose loops start at any corner,
// run either way, have edges stored backwards and close a hair short or
// exactly, some a few hundredths of their size short (open): one path of
// all the loops fills as the same loops given as paths of their own, piece
// for piece, and is open exactly when one of them is. Half of the seeds
// place the loops closer to each other than a thousandth of the rows'
// extent, half farther.
TEST(DxfHatchLoops, OnePathOfLoopsFillsAsTheLoopsInPathsOfTheirOwn) {
    struct Rows {
        TDXFEntHatchBoundaryField onePath;
        std::vector<TDXFEntHatchBoundaryField> ownPaths;
        double nearest = 0;  // the least distance between two loops' corners
        double extent = 0;
    };
    const auto rows = [](unsigned seed, bool close) {
        std::mt19937 rng(seed);
        const auto uniform = [&](double lo, double hi) {
            return lo + (hi - lo) * static_cast<double>(rng() % 1000000) / 1e6;
        };
        Rows r;
        r.onePath.tp = 1;
        std::vector<std::vector<P>> corners;
        const auto loop = [&](double x1, double y1, double x2, double y2) {
            std::vector<P> c = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
            std::rotate(c.begin(), c.begin() + rng() % 4, c.end());
            if (rng() % 2 == 0) std::reverse(c.begin(), c.end());
            const double size = std::max(x2 - x1, y2 - y1);
            const int kind = static_cast<int>(rng() % 8);
            const P hair = kind == 0 ? P{0, 0} : kind == 7 ? P{0.03 * size, 0} : P{-1e-7, 1e-7};
            std::vector<bool> reversed;
            for (int k = 0; k < 4; ++k) reversed.push_back(rng() % 5 == 0);
            AddLoop(r.onePath, c, hair, reversed);
            TDXFEntHatchBoundaryField own;
            own.tp = 1;
            AddLoop(own, c, hair, reversed);
            r.ownPaths.push_back(own);
            corners.push_back(c);
        };
        // Walls and spaces of a few hundredths against rows some 100 wide;
        // or of a few tenths and more.
        const double lo = close ? 0.01 : 0.4;
        const double hi = close ? 0.2 : 1.5;
        const double x0 = 1e5;
        double y = 1e5;
        const int nRows = 2 + static_cast<int>(rng() % 3);
        for (int row = 0; row < nRows; ++row) {
            const double h = uniform(3, 8);
            double x = x0;
            const int n = 4 + static_cast<int>(rng() % 8);
            for (int i = 0; i < n; ++i) {
                const double w = uniform(3, 12);
                const double wall = uniform(lo, hi);
                loop(x, y, x + w, y + h);
                loop(x + wall, y + wall, x + w - wall, y + h - wall);
                x += w + uniform(lo, hi);
            }
            y += h + uniform(lo, hi);
        }
        r.nearest = std::numeric_limits<double>::infinity();
        double x1 = x0, y1 = 1e5, x2 = x0, y2 = 1e5;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            for (const P& p : corners[i]) {
                x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
                for (std::size_t j = i + 1; j < corners.size(); ++j) {
                    for (const P& q : corners[j]) r.nearest = std::min(r.nearest, std::hypot(q.x - p.x, q.y - p.y));
                }
            }
        }
        r.extent = std::max(x2 - x1, y2 - y1);
        return r;
    };
    int closer = 0;
    int open = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const bool close = seed % 2 == 1;
        SCOPED_TRACE("seed " + std::to_string(seed) + (close ? ", loops close together" : ", loops apart"));
        const Rows r = rows(seed, close);
        if (r.nearest < LoadUnit::kEdgeJoinShare * r.extent) ++closer;
        TDXFEntHatchField one = Solid({r.onePath});
        TDXFEntHatchField own = Solid({});
        own.bd = r.ownPaths;
        const Given got = Fill(one);
        const Given want = Fill(own);
        EXPECT_EQ(got.open, want.open);
        open += want.open ? 1 : 0;
        EXPECT_GT(want.pieces.size(), 20u);
        ExpectSamePieces(got, want, 1e-9);
    }
    // The table holds the cases it is meant to.
    EXPECT_GE(closer, 15);
    EXPECT_GE(open, 5);
}

// 200,000 edges: a polygon stored shuffled with every other edge reversed,
// and a star whose edges all end a hair apart about one point (each join
// there weighing no more than its share of the crowd). Each is chained in
// linear time; the polygon comes out as the single loop it is.
TEST(DxfHatchLoops, LongPathsChainInLinearTime) {
    constexpr std::size_t kEdges = 200000;
    const auto corner = [&](std::size_t k) {
        const double t = 2 * kPi * static_cast<double>(k % kEdges) / kEdges;
        return T2DPoint{1000 * std::cos(t), 1000 * std::sin(t)};
    };
    const auto edge = [](LoadUnit::TEdgePathPoints& path, T2DPoint a, T2DPoint b) {
        const std::size_t mark = path.pts.size();
        path.pts.push_back(a);
        path.pts.push_back(b);
        path.EndEdge(mark);
    };
    LoadUnit::TEdgePathPoints polygon;
    LoadUnit::TEdgePathPoints star;
    for (std::size_t i = 0; i < kEdges; ++i) {
        const std::size_t k = (i * 7919) % kEdges;  // 7919 is prime to 200,000
        if (k % 2 == 0) {
            edge(polygon, corner(k), corner(k + 1));
        } else {
            edge(polygon, corner(k + 1), corner(k));
        }
        edge(star, corner(i), T2DPoint{1e-6 * static_cast<double>(i % 1000), 1e-6 * static_cast<double>(i / 1000)});
    }
    const double start = ThreadCpuSeconds();
    const LoadUnit::TEdgePathLoops loops = LoadUnit::EdgePathLoops(polygon, 0);
    const LoadUnit::TEdgePathLoops rays = LoadUnit::EdgePathLoops(star, 0);
    const double secs = ThreadCpuSeconds() - start;
    ASSERT_EQ(loops.loops.size(), 1u);
    EXPECT_FALSE(loops.open);
    EXPECT_EQ(loops.loops[0].size(), kEdges + 1);
    std::size_t points = 0;
    for (const auto& l : rays.loops) points += l.size();
    EXPECT_GE(points, kEdges);  // every edge taken
    EXPECT_LT(secs, kSanitizedBuild ? 20.0 : 4.0) << secs;
}

// One path of squares in a row, 10,001 of them: each is its own polygon,
// however many there are, and the hatch is filled square by square (no
// boundary said not to close).
TEST(DxfHatchLoops, APathOfManyLoopsGivesAPolygonForEach) {
    const auto row = [](std::size_t squares) {
        TDXFEntHatchBoundaryField b;
        b.tp = 1;
        for (std::size_t k = 0; k < squares; ++k) {
            const double x = 2.0 * static_cast<double>(k);
            AddOutline(b, {{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}});
        }
        return b;
    };
    constexpr std::size_t kSquares = 10001;
    StillModel s;
    auto h = Hatch({row(kSquares)});
    h.hf = 1;
    s.m.HatchWorkLeft = LoadUnit::TDXFmodel::kHatchWorkShare;
    s.m.HatchExplodePre(h, 0.5);
    ASSERT_EQ(s.m.wBrd.size(), kSquares);
    EXPECT_FALSE(s.m.wBrdOpen);
    EXPECT_FALSE(s.m.wBrdCut);
    for (const auto& b : s.m.wBrd) {
        EXPECT_EQ(b.vp.size(), 5u);
        EXPECT_EQ(b.ic, 0);
    }
    // One line, at y = 0.5 (those at 0 and 1 lie on the extents' edge): a
    // strip 1 long in every square.
    s.m.HatchExplode(h, 0.5, 1'000'000);
    s.m.HatchExplodePost();
    EXPECT_FALSE(s.m.HatchWorkCut);
    EXPECT_FALSE(s.m.HatchLimitCut);
    EXPECT_EQ(s.m.wTxSld.size(), kSquares);
    EXPECT_NEAR(TotalStripLength(s.m), 1.0 * kSquares, 1e-6);
}

}  // namespace
