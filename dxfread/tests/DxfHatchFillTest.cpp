#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "common/Numeric.h"
#include "dxfread/DxfColorTable.h"
#include "dxfread/tests/DxfExplodeSupport.h"
#include "dxfread/tests/DxfHatchSupport.h"

using namespace hatchtest;

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

int Complement(int r, int g, int b) { return ~RGBColor(r, g, b); }

TEST(DxfHatchFillSolid, SquareStripsRunFromRightToLeftOnePitchApart) {
    LoadUnit::InitDXFColorTable();
    StillModel s;
    Explode(s.m, Solid({Square(0, 0, 10, 10)}), 0.5, 1000);
    ASSERT_EQ(s.m.wTxSld.size(), 19u);
    std::set<double> ys;
    for (const auto& st : s.m.wTxSld) {
        EXPECT_EQ(st.tp, 0);
        EXPECT_EQ(st.co, Complement(255, 0, 0));  // colour 1, red
        EXPECT_NEAR(st.pa[0].x, 10, 1e-12);
        EXPECT_NEAR(st.pa[1].x, 0, 1e-12);
        ys.insert(st.pa[0].y);
    }
    EXPECT_NEAR(s.m.wTxSld[0].pa[0].y, 5, 1e-12);
    EXPECT_NEAR(s.m.wTxSld[1].pa[0].y, 5.5, 1e-12);
    EXPECT_NEAR(s.m.wTxSld[10].pa[0].y, 4.5, 1e-12);
    EXPECT_NEAR(*ys.begin(), 0.5, 1e-12);
    EXPECT_NEAR(*ys.rbegin(), 9.5, 1e-12);
    EXPECT_TRUE(s.m.wTxLine.empty());
}

TEST(DxfHatchFillSolid, ColoursFromThePaletteOrTheTrueColour) {
    LoadUnit::InitDXFColorTable();
    struct Case {
        int col;
        bool fcolf;
        int want;
    };
    for (const auto& c : {Case{1, false, Complement(255, 0, 0)}, Case{43, false, Complement(165, 145, 82)},
                          Case{256, false, 256}, Case{0, false, 0}, Case{5, true, Complement(0x12, 0x34, 0x56)}}) {
        StillModel s;
        auto h = Solid({Square(0, 0, 1, 1)});
        h.at.col = c.col;
        h.at.fcolf = c.fcolf;
        h.at.fcol = 0x123456;
        Explode(s.m, h, 0.5, 1000);
        ASSERT_EQ(s.m.wTxSld.size(), 1u);
        EXPECT_EQ(s.m.wTxSld[0].co, c.want) << c.col;
        EXPECT_FALSE(s.m.wTxSld[0].fcolf);
    }
}

TEST(DxfHatchFillSolid, PitchesBelowTheSmallestOrNotFiniteAreTheSmallest) {
    for (const double p : {0.0, -1.0, 0.001, kNan, kInf}) {
        StillModel s;
        Explode(s.m, Solid({Square(0, 0, 1, 1)}), p, 100000);
        EXPECT_NEAR(static_cast<double>(s.m.wTxSld.size()), 99, 1) << p;
    }
}

// Strip length times pitch is the area, within perimeter times pitch.
TEST(DxfHatchFillSolid, StripsCoverTheAreaUnderEveryStyle) {
    struct Case {
        std::string what;
        TDXFEntHatchField h;
        double area;
        double perimeter;
    };
    const double pi = std::numbers::pi;
    std::vector<Case> cases = {
        {"square", Solid({Square(0, 0, 10, 7)}), 70, 34},
        {"ring style 0", Solid({Square(0, 0, 10, 10), Square(3, 3, 7, 7)}, 0), 84, 56},
        {"ring style 1", Solid({Square(0, 0, 10, 10), Square(3, 3, 7, 7)}, 1), 84, 56},
        {"ring style 2", Solid({Square(0, 0, 10, 10), Square(3, 3, 7, 7)}, 2), 100, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StillModel s;
        const double pitch = 0.05;
        Explode(s.m, c.h, pitch, 100000);
        EXPECT_NEAR(TotalStripLength(s.m) * pitch, c.area, c.perimeter * pitch);
        EXPECT_TRUE(WithinExtents(s.m));
    }
    // A bulged disc: the area of its polygon.
    StillModel s;
    const auto h = Solid({Poly({{0, 0, 1}, {6, 0, 1}})});
    s.m.HatchExplodePre(h, 0.05);
    const double area = Area(s.m.wBrd[0].vp);
    const double perimeter = Perimeter(s.m.wBrd[0].vp);
    EXPECT_NEAR(area, pi * 9, 0.2);
    s.m.HatchExplode(h, 0.05, 100000);
    EXPECT_NEAR(TotalStripLength(s.m) * 0.05, area, perimeter * 0.05);
    EXPECT_TRUE(WithinExtents(s.m));
}

TEST(DxfHatchFillGradient, LinearCylinderAndInverseCylinder) {
    LoadUnit::InitDXFColorTable();
    const auto make = [](const std::u16string& name) {
        auto h = Solid({Square(0, 0, 10, 10)});
        h.hf5 = 1;
        h.gf1 = 0xFF0000;  // red
        h.gf2 = 0x0000FF;  // blue
        h.gs = name;
        h.at.fcolf = true;
        h.at.fcol = 0xABCDEF;
        return h;
    };
    {
        StillModel s;
        Explode(s.m, make(u"linear"), 0.1, 100000);
        ASSERT_EQ(s.m.wTxSld.size(), 100u);
        EXPECT_EQ(s.m.wTxSld.front().co, Complement(255, 0, 0));
        // The last strip, 9.9 of 10 across: nearly blue.
        EXPECT_EQ(s.m.wTxSld.back().co, Complement(3, 0, 252));
        EXPECT_NEAR(s.m.wTxSld.front().pa[0].x, 0.05, 1e-12);
        EXPECT_TRUE(s.m.wTxSld.front().fcolf);  // passed on unchanged
        EXPECT_EQ(s.m.wTxSld.front().fcol, 0xABCDEFu);
    }
    {
        StillModel s;
        Explode(s.m, make(u"CYLINDER"), 1, 1000);
        ASSERT_EQ(s.m.wTxSld.size(), 10u);
        EXPECT_EQ(s.m.wTxSld[0].co, Complement(255, 0, 0));
        EXPECT_EQ(s.m.wTxSld[5].co, Complement(0, 0, 255));  // s = 5, the middle
        EXPECT_EQ(s.m.wTxSld[9].co, Complement(204, 0, 51));
    }
    {
        StillModel s;
        Explode(s.m, make(u"INVCYLINDER"), 1, 1000);
        ASSERT_EQ(s.m.wTxSld.size(), 10u);
        EXPECT_EQ(s.m.wTxSld[0].co, Complement(0, 0, 255));
        EXPECT_EQ(s.m.wTxSld[5].co, Complement(255, 0, 0));
    }
    {
        StillModel s;
        Explode(s.m, make(u"SPHERICAL"), 1, 1000);
        for (const auto& st : s.m.wTxSld) EXPECT_EQ(st.co, Complement(255, 0, 0));
    }
    {
        // Equal colours: a solid fill in the entity's own colour.
        StillModel s;
        auto h = make(u"LINEAR");
        h.gf2 = h.gf1;
        h.at.fcolf = false;
        h.at.col = 3;
        Explode(s.m, h, 1, 1000);
        ASSERT_FALSE(s.m.wTxSld.empty());
        EXPECT_EQ(s.m.wTxSld[0].co, Complement(0, 255, 0));
        EXPECT_NEAR(s.m.wTxSld[0].pa[0].y, 5, 1e-12);
    }
}

TEST(DxfHatchFillGradient, ChannelsRoundHalvesToEvenAlongTheAngle) {
    StillModel s;
    auto h = Solid({Square(0, 0, 10, 10)});
    h.hf5 = 1;
    h.gs = u"LINEAR";
    h.gf1 = 0x000000;
    h.gf2 = 0x010300;  // red 1, green 3
    Explode(s.m, h, 1, 1000);
    ASSERT_EQ(s.m.wTxSld.size(), 10u);
    // s = 5: red 0.5 rounds to 0, green 1.5 to 2.
    EXPECT_EQ(s.m.wTxSld[5].co, Complement(0, 2, 0));
    // s = 2.5 does not occur; s = 7: red 0.7 -> 1, green 2.1 -> 2.
    EXPECT_EQ(s.m.wTxSld[7].co, Complement(1, 2, 0));

    // At 90 degrees the strips are horizontal and climb from the bottom.
    StillModel t;
    h.ga = std::numbers::pi / 2;
    Explode(t.m, h, 1, 1000);
    ASSERT_EQ(t.m.wTxSld.size(), 10u);
    EXPECT_NEAR(t.m.wTxSld[0].pa[0].y, 0.5, 1e-9);
    EXPECT_NEAR(t.m.wTxSld[0].pa[1].y, 0.5, 1e-9);
    EXPECT_NEAR(t.m.wTxSld[9].pa[0].y, 9.5, 1e-9);
}

// Two 100 x 100 squares 2000 apart in one hatch: the scan lines between
// them lay nothing, yet the walk goes on to the extents and fills both, the
// solid fill from the middle outwards (strips at 0.5 .. 99.5, 199 per
// square) and the gradient (at 90 degrees, from the bottom up, strips at
// 0.25 .. 99.75, 200 per square) across the whole height, none cut, under
// the default item limit.
TEST(DxfHatchFill, LinesThatLayNothingDoNotEndTheWalkBeforeTheExtents) {
    auto gradient = Solid({Square(0, 0, 100, 100), Square(0, 2100, 100, 2200)});
    gradient.hf5 = 1;
    gradient.gs = u"LINEAR";
    gradient.gf1 = 0xFF0000;
    gradient.gf2 = 0x0000FF;
    gradient.ga = std::numbers::pi / 2;
    for (const auto& h : {Solid({Square(0, 0, 100, 100), Square(0, 2100, 100, 2200)}), gradient}) {
        SCOPED_TRACE(h.hf5);
        StillModel s;
        s.m.HatchWorkLeft = LoadUnit::TDXFmodel::kHatchWorkShare;
        Explode(s.m, h, 0.5, 1000);
        EXPECT_FALSE(s.m.HatchWorkCut);
        EXPECT_FALSE(s.m.HatchLimitCut);
        std::size_t lower = 0;
        std::size_t upper = 0;
        for (const auto& st : s.m.wTxSld) {
            EXPECT_NEAR(Len(st), 100, 1e-9);
            ++(st.pa[0].y < 100 ? lower : upper);
            EXPECT_TRUE(st.pa[0].y > 2100 || st.pa[0].y < 100) << st.pa[0].y;
        }
        const std::size_t perSquare = h.hf5 != 0 ? 200 : 199;
        EXPECT_EQ(lower, perSquare);
        EXPECT_EQ(upper, perSquare);
    }
}

TEST(DxfHatchFillPattern, FortyFiveDegreeLinesOneApartAcrossTheBoundary) {
    StillModel s;
    auto h = Hatch({Square(0, 0, 10, 10)});
    h.p = {Family(45, 0, 0, -0.7071067811865476, 0.7071067811865476)};
    Explode(s.m, h, 0.1, 1000);
    ASSERT_FALSE(s.m.wTxLine.empty());
    std::set<long long> offsets;
    for (const auto& l : s.m.wTxLine) {
        EXPECT_EQ(l.lt, u"CONTINUOUS");
        EXPECT_EQ(l.co, 1);
        EXPECT_EQ(l.wd, 5);
        // Along 45 degrees (either way), on a line x - y = k * sqrt(2) * ... :
        EXPECT_NEAR(std::fabs(l.p2.x - l.p1.x), std::fabs(l.p2.y - l.p1.y), 1e-9);
        const double off = (l.p1.y - l.p1.x) / std::sqrt(2.0);  // distance across the family
        EXPECT_NEAR(off, std::round(off), 1e-9);
        offsets.insert(std::llround(off));
    }
    // Lines at offsets -7 ... 7 cross the square (|x - y| < 10).
    EXPECT_EQ(offsets.size(), 15u);
    EXPECT_EQ(s.m.wTxLine.size(), 15u);
    // The length times the spacing gives the area.
    EXPECT_NEAR(TotalLineLength(s.m) * 1, 100, 40);
}

TEST(DxfHatchFillPattern, ContinuousAndDashedTotalsGiveTheAreaAndTheDashFraction) {
    for (const int style : {0, 1, 2}) {
        SCOPED_TRACE(style);
        auto h = Hatch({Square(0, 0, 40, 30), Square(10, 10, 20, 20)}, style);
        const double spacing = 0.25;
        h.p = {Family(30, 1, 2, -spacing * std::sin(std::numbers::pi / 6), spacing * std::cos(std::numbers::pi / 6))};
        StillModel c;
        Explode(c.m, h, 0.1, 100000);
        const double area = style == 2 ? 1200 : 1100;
        const double perimeter = style == 2 ? 140 : 180;
        const double total = TotalLineLength(c.m);
        EXPECT_NEAR(total * spacing, area, perimeter * spacing);
        EXPECT_TRUE(WithinExtents(c.m));

        // Dash 0.3, gap 0.2, dot, gap 0.5: three tenths drawn.
        h.p[0].d = {0.3, -0.2, 0, -0.5};
        StillModel d;
        Explode(d.m, h, 0.1, 100000);
        const double dashed = TotalLineLength(d.m);
        // Each cut line loses at most one pattern length at each of its ends.
        EXPECT_NEAR(dashed, 0.3 * total, 2.0 * (perimeter / spacing) * 1.0 / 4 + 1);
        EXPECT_NEAR(dashed / total, 0.3, 0.02);
        EXPECT_TRUE(WithinExtents(d.m));
        std::size_t dots = 0;
        for (const auto& l : d.m.wTxLine) dots += Len(l) < 1e-4;
        EXPECT_GT(dots, 100u);
    }
}

TEST(DxfHatchFillPattern, ItemLimitEndsADensePatternAfterOneSegmentsRuns) {
    StillModel s;
    auto h = Hatch({Square(0, 0, 100, 100)});
    h.p = {Family(0, 0, 0, 0, 0.01), Family(90, 0, 0, -0.01, 0)};
    Explode(s.m, h, 0.1, 10);
    EXPECT_GE(s.m.wTxLine.size(), 10u);
    EXPECT_LE(s.m.wTxLine.size(), 11u);
}

// A 32 x 1 band of two dashed families at 45 and 135 degrees, each line
// 0.15 above the one before, dash 3 and gap 1.5: most lines cross the band
// far from the line through its centre.
TDXFEntHatchField DashedBand() {
    auto h = Hatch({Square(0, 0, 32, 1)});
    h.p = {Family(45, 0, 0, 0, 0.15, {3, -1.5}), Family(135, 0, 0, 0, 0.15, {3, -1.5})};
    return h;
}

struct TSeg {
    T2DPoint a;
    T2DPoint b;
};

// The dashes of DashedBand drawn without any limit: on line j of a family
// they start at the base point (0, 0.15 j) plus whole patterns of 4.5, each
// cut to the band by its own clip of a segment to a box.
std::vector<TSeg> BandDashes() {
    std::vector<TSeg> dashes;
    for (const double an : {45.0, 135.0}) {
        const double ux = std::cos(an * std::numbers::pi / 180);
        const double uy = std::sin(an * std::numbers::pi / 180);
        for (int j = -400; j <= 400; ++j) {
            for (int m = -400; m <= 400; ++m) {
                const double x0 = m * 4.5 * ux;
                const double y0 = 0.15 * j + m * 4.5 * uy;
                // Liang-Barsky over t in [0, 3].
                double t1 = 0;
                double t2 = 3;
                const auto edge = [&](double p, double q) {
                    if (p == 0) return q >= 0;
                    const double r = q / p;
                    if (p < 0) t1 = std::max(t1, r);
                    else t2 = std::min(t2, r);
                    return true;
                };
                if (!edge(-ux, x0) || !edge(ux, 32 - x0) || !edge(-uy, y0) || !edge(uy, 1 - y0)) continue;
                if (t2 - t1 < 1e-9) continue;
                dashes.push_back({{x0 + t1 * ux, y0 + t1 * uy}, {x0 + t2 * ux, y0 + t2 * uy}});
            }
        }
    }
    return dashes;
}

// Each segment with its ends in order, the segments in order: two lists of
// the same pieces compare equal whatever order they were laid in.
std::vector<TSeg> Sorted(std::vector<TSeg> v) {
    const auto less = [](T2DPoint p, T2DPoint q) { return p.x < q.x - 1e-9 || (p.x < q.x + 1e-9 && p.y < q.y); };
    for (auto& s : v) {
        if (less(s.b, s.a)) std::swap(s.a, s.b);
    }
    std::sort(v.begin(), v.end(), [&](const TSeg& p, const TSeg& q) { return less(p.a, q.a); });
    return v;
}

std::vector<TSeg> Lines(const TDXFmodel& m) {
    std::vector<TSeg> v;
    for (const auto& l : m.wTxLine) v.push_back({{l.p1.x, l.p1.y}, {l.p2.x, l.p2.y}});
    return v;
}

// Only the pieces laid inside count against the item limit: under the
// default limit the band gets every dash, where a fill without limit lays
// it, and is not said to be cut.
TEST(DxfHatchFillPattern, ABandGetsAllItsDashesUnderTheDefaultLimit) {
    StillModel s;
    Explode(s.m, DashedBand(), 0.1, 1000);
    const std::vector<TSeg> want = Sorted(BandDashes());
    const std::vector<TSeg> got = Sorted(Lines(s.m));
    ASSERT_EQ(want.size(), 424u);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].a.x, want[i].a.x, 1e-9) << i;
        EXPECT_NEAR(got[i].a.y, want[i].a.y, 1e-9) << i;
        EXPECT_NEAR(got[i].b.x, want[i].b.x, 1e-9) << i;
        EXPECT_NEAR(got[i].b.y, want[i].b.y, 1e-9) << i;
    }
    EXPECT_FALSE(s.m.HatchLimitCut);
    EXPECT_FALSE(s.m.HatchWorkCut);
}

// A fill past its limit keeps the first pieces it laid, as many as the
// limit, and says it was cut; a limit that every piece fits is not a cut,
// not even one met exactly. The same for the pattern, solid and gradient
// fills.
TEST(DxfHatchFill, AFillPastItsLimitKeepsItsFirstPiecesAndIsSaidCut) {
    auto gradient = Solid({Square(0, 0, 10, 10)});
    gradient.hf5 = 1;
    gradient.gs = u"LINEAR";
    gradient.gf1 = 0xFF0000;
    gradient.gf2 = 0x0000FF;
    const TDXFEntHatchField fills[] = {DashedBand(), Solid({Square(0, 0, 10, 10)}), gradient};
    for (const auto& h : fills) {
        StillModel whole;
        Explode(whole.m, h, 0.5, 100000);
        const std::size_t n = whole.m.wTxLine.size() + whole.m.wTxSld.size();
        ASSERT_GT(n, 10u);
        for (const std::size_t limit : {n + 1, n, n - 1, std::size_t{10}}) {
            SCOPED_TRACE(std::to_string(h.hf) + " limit " + std::to_string(limit) + " of " + std::to_string(n));
            StillModel s;
            Explode(s.m, h, 0.5, static_cast<int>(limit));
            const std::size_t kept = std::min(limit, n);
            ASSERT_EQ(s.m.wTxLine.size() + s.m.wTxSld.size(), kept);
            EXPECT_EQ(s.m.HatchLimitCut, limit < n);
            EXPECT_FALSE(s.m.HatchWorkCut);
            for (std::size_t i = 0; i < s.m.wTxLine.size(); ++i) {
                EXPECT_EQ(s.m.wTxLine[i].p1.x, whole.m.wTxLine[i].p1.x);
                EXPECT_EQ(s.m.wTxLine[i].p2.y, whole.m.wTxLine[i].p2.y);
            }
            for (std::size_t i = 0; i < s.m.wTxSld.size(); ++i) {
                EXPECT_EQ(s.m.wTxSld[i].pa[0].y, whole.m.wTxSld[i].pa[0].y);
                EXPECT_EQ(s.m.wTxSld[i].co, whole.m.wTxSld[i].co);
            }
        }
    }
}

// Dashes far too short for the area are bounded by the work, charged
// whether a dash is clipped or passed over, and said cut for it.
TEST(DxfHatchFillPattern, TinyDashesEndAtTheWorkAndAreSaidCut) {
    StillModel s;
    auto h = Hatch({Square(0, 0, 10, 10), Square(1000, 0, 1010, 10)});
    h.p = {Family(0, 0, 0.5, 0, 1, {1e-7, -1e-7})};
    s.m.HatchWorkLeft = 200'000;
    Explode(s.m, h, 0.1, 1'000'000);
    EXPECT_TRUE(s.m.HatchWorkCut);
    EXPECT_FALSE(s.m.HatchLimitCut);
    EXPECT_TRUE(WithinExtents(s.m));
}

TEST(DxfHatchFill, AFakeClockEndsAFillAtTheTimeLimitKeepingItsItems) {
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        TDXFmodel m;
        double now = 1000;
        int calls = 0;
        m.HatchClock = [&] {
            ++calls;
            return now += 1;  // every look advances a second
        };
        auto h = kind == 0 ? Hatch({Square(0, 0, 1000, 1000)}) : Solid({Square(0, 0, 1000, 1000)});
        h.p = {Family(0, 0, 0, 0, 0.01)};
        if (kind == 2) {
            h.hf5 = 1;
            h.gs = u"LINEAR";
            h.gf1 = 0xFF;
        }
        Explode(m, h, 0.01, 1000000);
        const auto n = m.wTxLine.size() + m.wTxSld.size();
        EXPECT_GT(n, 100u);
        EXPECT_LT(n, 200u);
        EXPECT_LT(calls, 200);
        // Drawn in part, and said so.
        EXPECT_TRUE(m.HatchWorkCut);
        EXPECT_FALSE(m.HatchLimitCut);
    }
}

TEST(DxfHatchFill, NoBoundaryPointsMakeNoScan) {
    for (const int kind : {0, 1}) {
        TDXFmodel m;
        int calls = 0;
        m.HatchClock = [&] { return static_cast<double>(++calls); };
        auto h = kind == 0 ? Hatch({Poly({})}) : Solid({Poly({})});
        h.p = {Family(0, 0, 0, 0, 1)};
        m.HatchExplodePre(Hatch({Square(0, 0, 1, 1)}), 0.1);  // extents left behind
        Explode(m, h, 0.1, 1000);
        EXPECT_TRUE(m.wTxLine.empty());
        EXPECT_TRUE(m.wTxSld.empty());
        EXPECT_EQ(calls, 0);
    }
}

// Bad input and the mended faults: each ends under a clock that never
// advances, by its item limit, the extents or its work, with finite
// items inside the extents and no more than the limit plus the runs of one
// segment.
TEST(DxfHatchFill, BadInputEndsByItsLimitsWithFiniteItems) {
    struct Case {
        std::string what;
        TDXFEntHatchField h;
        double pitch;
        std::size_t atMost;  // items
        std::size_t atLeast;
    };
    const auto pattern = [](TDXFEntHatchPatternField f, int style = 0) {
        auto h = Hatch({Square(0, 0, 10, 10), Square(4, 4, 6, 6)}, style);
        h.p = {std::move(f)};
        return h;
    };
    const int nmax = 500;
    std::vector<Case> cases = {
        {"zero spacing draws the line through Q only", pattern(Family(0, 0, 0.5, 0, 0)), 0, 2, 1},
        {"spacing along the lines draws one line", pattern(Family(0, 0, 0.5, 3, 0)), 0, 2, 1},
        {"zero spacing, dashed", pattern(Family(0, 0, 0.5, 0, 0, {1, -1})), 0, 20, 4},
        {"dashes summing to nothing are continuous", pattern(Family(0, 0, 0.5, 0, 1, {0, 0, 0})), 0, 20, 10},
        // Its first line runs through the hole: the work ends it there.
        {"tiny dashes", pattern(Family(0, 0, 0.5, 0, 1, {1e-9, -1e-9})), 0, nmax + 2, 0},
        {"tiny scale", pattern(Family(10, 0, 0, 0, 1e-9, {0.5, -0.5})), 0, nmax + 2, 1},
        {"tiny scale, continuous", pattern(Family(10, 0, 0, 0, 1e-9)), 0, nmax + 2, nmax},
        {"huge scale", pattern(Family(0, 0, 5.25, 0, 1e9)), 0, 2, 1},
        {"huge dashes", pattern(Family(0, 0, 5.25, 0, 1, {1e300, -1e300})), 0, 20, 1},
        {"dash not finite", pattern(Family(0, 0, 5.25, 0, 1, {kInf, -1})), 0, 20, 0},
        {"dash not a number", pattern(Family(0, 0, 5.25, 0, 1, {kNan, -1})), 0, 20, 0},
        {"angle not a number", pattern(Family(kNan, 0, 0, 0, 1)), 0, 0, 0},
        {"base point not finite", pattern(Family(0, kInf, 0, 0, 1)), 0, 0, 0},
        {"offset not finite", pattern(Family(0, 0, 0, kNan, kInf)), 0, 2, 0},
        {"near-parallel reference lines", pattern(Family(1e-12, 3, 0.5, 1, 1e-13)), 0, nmax + 2, 0},
        {"far base point", pattern(Family(30, 1e7, -1e7, -0.5, 0.866)), 0, 40, 1},
        {"base point beyond the digits", pattern(Family(30, 1e15, -1e15, -0.5, 0.866)), 0, 40, 0},
        {"solid with NaN pitch", Solid({Square(0, 0, 10, 10)}), kNan, nmax + 2, nmax},
        {"solid far from the origin", Solid({Square(1e15, 1e15, 1e15 + 1, 1e15 + 1)}), 0.01, 100, 1},
        {"boundary with a NaN point", Solid({Square(0, 0, 10, 10), Poly({{1, kNan}, {2, 2}, {3, 1}})}), 0.1, 0, 0},
        {"boundary too wide", Solid({Square(-1e307, 0, 1e307, 10)}), 0.1, 0, 0},
    };
    {
        auto g = Solid({Poly({{5, 0}, {5, 10}, {5, 0}})});  // no width across the gradient
        g.hf5 = 1;
        g.gs = u"LINEAR";
        g.gf1 = 0x102030;
        g.gf2 = 0x405060;
        cases.push_back({"gradient without width", g, 0.1, 0, 0});
        auto w = Solid({Square(0, 0, 10, 1e-13)});
        w.hf5 = 1;
        w.gs = u"CYLINDER";
        w.ga = std::numbers::pi / 2;
        w.gf1 = 0x102030;
        w.gf2 = 0x405060;
        cases.push_back({"gradient of tiny width", w, 0.1, 2, 0});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StillModel s;
        s.m.HatchWorkLeft = 100'000;
        Explode(s.m, c.h, c.pitch, nmax);
        const auto n = s.m.wTxLine.size() + s.m.wTxSld.size();
        EXPECT_LE(n, c.atMost);
        EXPECT_GE(n, c.atLeast);
        EXPECT_TRUE(explodetest::AllItemsFinite(s.m));
        EXPECT_TRUE(WithinExtents(s.m));
        for (const auto& st : s.m.wTxSld) {
            if (c.what.rfind("gradient", 0) == 0) {
                EXPECT_EQ(st.co, Complement(0x10, 0x20, 0x30));
            }
        }
    }
}

}  // namespace
