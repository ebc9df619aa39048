// Line-type dashes, zig-zags and dashed arcs on the recording canvas: where
// each dash begins and ends, the phase carried between segments, the
// fallbacks to continuous lines, and chord counts.
#include "DrawFixture.h"

#include "draw/GraFigures.h"
#include "draw/GraLtype.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kLt = 2;  // the line type the tests set

// A test sets a pattern and a view, draws, and reads the recorded calls back through Segs. The
// conversion uses the view in force at that moment, so calls must be read before the view is
// changed.
class LtypeTest : public DrawTest {
protected:
    // Positive elements are dashes, negative ones gaps and zeros dots: {3, -2} repeats every 5
    // units. The pitch setter is given no value, so it comes after the count and the elements.
    void SetPattern(std::vector<double> pat, double amp = 0) {
        GraAtt->SetAttrTypseg(kLt, static_cast<int>(pat.size()));
        GraAtt->SetAttrTyppat(kLt, pat);
        GraAtt->SetAttrTypPit(kLt);
        GraAtt->SetAttrTypamp(kLt, amp);
    }
    // The painted lines as drawing-coordinate segments (x1, y1, x2, y2) of
    // the view set by View().
    struct Seg {
        double x1, y1, x2, y2;
        // Set for a BrushLine call, which is how a dot is recorded: a mark one pixel long to the
        // right. At scale 2 a dot at (1, 1) reads back as (1, 1)-(1.5, 1).
        bool dot;
    };
    // Takes the first two points of each painted call, so it suits dashes and dots; of a longer
    // path it would show only the first piece.
    std::vector<Seg> Segs() const {
        std::vector<Seg> out;
        for (const TGraCall* c : Painted()) {
            const auto w = [&](TPointF p, double& x, double& y) {
                // Undoes the view, turning y over because screen y runs downwards. With origin
                // -20, scale 2 and a height of 80, the screen point (40, 20) becomes (0, 10).
                x = p.X / ViewScale + ViewOrgX;
                y = (ScreenHeight - p.Y) / ViewScale + ViewOrgY;
            };
            Seg s{};
            w(c->Pts[0], s.x1, s.y1);
            w(c->Pts[1], s.x2, s.y2);
            s.dot = c->Kind == TGraCallKind::BrushLine;
            out.push_back(s);
        }
        return out;
    }
    void ExpectSegs(const std::vector<std::vector<double>>& want, double tol = 1e-4) {
        const auto got = Segs();
        // Fatal, because the loop below indexes both lists by the wanted count.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x1, want[i][0], tol) << "dash " << i;
            EXPECT_NEAR(got[i].y1, want[i][1], tol) << "dash " << i;
            EXPECT_NEAR(got[i].x2, want[i][2], tol) << "dash " << i;
            EXPECT_NEAR(got[i].y2, want[i][3], tol) << "dash " << i;
        }
    }
    // A window (-20, -20) - (20, 20) at the scale.
    void View(double scale) { ASSERT_TRUE(GraSetView(-20, -20, scale, 40 * scale, 40 * scale)); }
};

TEST_F(LtypeTest, GapOfOnePixelIsContinuousAndOfTwoIsCut) {
    SetPattern({2, -1});
    View(1);
    EXPECT_EQ(GraDrawLineLtype(&ctx, 0, kLt, 0, 10, 10, 10), 0);
    ExpectSegs({{0, 10, 10, 10}});
    canvas.Clear();
    View(2);
    EXPECT_EQ(GraDrawLineLtype(&ctx, 0, kLt, 0, 10, 10.5, 10), 0);
    ExpectSegs({{0, 10, 2, 10}, {3, 10, 5, 10}, {6, 10, 8, 10}, {9, 10, 10.5, 10}});
    // The last dash began at 9 and was cut at 10.5, so 1.5 of element 0 is used up.
    EXPECT_EQ(ctx.PatIndex, 0);
    EXPECT_NEAR(ctx.PatDone, 1.5, 1e-12);
}

TEST_F(LtypeTest, DashesWithoutGapsAreContinuous) {
    SetPattern({2, 1});
    View(4);
    EXPECT_EQ(GraDrawLineLtype(&ctx, 0, kLt, 0, 0, 10, 0), 0);
    ExpectSegs({{0, 0, 10, 0}});
    EXPECT_EQ(ctx.LastLayer, -1);  // the fallback leaves the phase alone
}

TEST_F(LtypeTest, PhaseEndsAtAGapsEndAndRunsOnAlongTheNextSegment) {
    SetPattern({3, -2});
    View(2);
    EXPECT_EQ(GraDrawLineLtype(&ctx, 7, kLt, 0, 0, 5, 0), 0);
    // Dash 0-3 and gap 3-5 fill the segment exactly. The phase stays at the end of the gap instead
    // of wrapping to element 0, and the next segment still opens with a full dash, 5-8.
    EXPECT_EQ(ctx.PatIndex, 1);
    EXPECT_NEAR(ctx.PatDone, 2, 1e-12);
    EXPECT_EQ(ctx.LastLayer, 7);
    EXPECT_EQ(ctx.LastLtype, kLt);
    EXPECT_EQ(ctx.LastX, 5);
    EXPECT_EQ(GraDrawLineLtype(&ctx, 7, kLt, 5, 0, 15, 0), 0);
    ExpectSegs({{0, 0, 3, 0}, {5, 0, 8, 0}, {10, 0, 13, 0}});
}

TEST_F(LtypeTest, WhichSegmentsContinueThePattern) {
    SetPattern({3, -2});
    View(2);
    struct Case {
        const char* what;
        int layer;
        double dx;
        bool continues;
    };
    // The offsets lie on either side of the tolerance for a shared end point. Doubles near 4 are
    // about 9e-16 apart, so adding 5e-15 really moves the start.
    const Case cases[] = {
        {"5e-15 away", 7, 5e-15, true},
        {"1e-13 away", 7, 1e-13, false},
        {"another layer", 8, 0, false},
    };
    for (const Case& c : cases) {
        GraResetCtx(&ctx);
        canvas.Clear();
        GraDrawLineLtype(&ctx, 7, kLt, 0, 0, 4, 0);  // ends 1 into the gap
        // Drops the first segment's calls only; the phase lives in ctx and is kept.
        canvas.Clear();
        GraDrawLineLtype(&ctx, c.layer, kLt, 4 + c.dx, 0, 12, 0);
        const auto s = Segs();
        ASSERT_FALSE(s.empty());
        // The first segment used 1 of the gap's 2 units. Carried on, the gap lasts until 5;
        // started afresh, a dash begins at 4.
        EXPECT_NEAR(s[0].x1, c.continues ? 5 : 4, 1e-4) << c.what;
    }
    // Another line type with the same pattern starts afresh too.
    GraAtt->SetAttrTypseg(3, 2);
    GraAtt->SetAttrTyppat(3, std::vector<double>{3, -2});
    GraAtt->SetAttrTypPit(3);
    GraResetCtx(&ctx);
    GraDrawLineLtype(&ctx, 7, kLt, 0, 0, 4, 0);
    canvas.Clear();
    // Layer and meeting point match the segment before, so only the line type's number can break
    // the phase.
    GraDrawLineLtype(&ctx, 7, 3, 4, 0, 12, 0);
    EXPECT_NEAR(Segs().at(0).x1, 4, 1e-4);
}

TEST_F(LtypeTest, StartCutByTheWindowStartsThePatternAtTheEdge) {
    SetPattern({3, -2});
    View(2);
    EXPECT_EQ(GraDrawLineLtype(&ctx, 0, kLt, -30, 5, -12, 5), 0);
    ExpectSegs({{-20, 5, -17, 5}, {-15, 5, -12, 5}});
    EXPECT_EQ(GraDrawLineLtype(&ctx, 0, kLt, -30, 5, -25, 5), 1);
}

TEST_F(LtypeTest, ZigZagVerticesAlternateAndEndOnTheAxis) {
    SetPattern({1, -1}, 0.5);
    View(4);
    EXPECT_EQ(GraDrawLineLtype(&ctx, 0, kLt, 0, 0, 4, 0), 0);
    // With an amplitude, gaps are drawn as strokes too. Each element's end is a vertex, at +0.5,
    // -0.5 and +0.5, and the final one is put back on the axis at 4.
    ExpectSegs({{0, 0, 1, 0.5}, {1, 0.5, 2, -0.5}, {2, -0.5, 3, 0.5}, {3, 0.5, 4, 0}});
}

TEST_F(LtypeTest, DotElementsAndShortSegments) {
    SetPattern({0, -2});
    View(2);
    EXPECT_EQ(GraDrawLineLtype(&ctx, 0, kLt, 0, 0, 5, 0), 0);
    const auto s = Segs();
    // Dots at 0, 2 and 4; the next would fall at 6, past the end at 5.
    ASSERT_EQ(s.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(s[i].dot);
        EXPECT_NEAR(s[i].x1, 2.0 * static_cast<double>(i), 1e-4);
    }
    canvas.Clear();
    // 1 pixel across the screen: a dot at the first end.
    EXPECT_EQ(GraDrawLineLtype(&ctx, 0, kLt, 1, 1, 1.5, 1), 2);
    ExpectSegs({{1, 1, 1.5, 1}});
}

TEST_F(LtypeTest, HostilePatternsFallBackOrStayBounded) {
    View(2);
    struct Case {
        const char* what;
        std::vector<double> pat;
        double pitch;  // as stored, when set by hand
        double amp;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"zero length", {0, 0}, 0, 0},
        {"32 zeros", std::vector<double>(32, 0.0), 0, 0},
        {"NaN pitch", {3, -2}, nan, 0},
        {"pitch that lies", {0, -0.0}, 100, 0},
        {"NaN element", {3, nan}, 5, 0},
        {"NaN amplitude", {3, -2}, 5, nan},
        {"tiny element", {1e-300, -5, 10, -5}, 20, 0},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        GraResetCtx(&ctx);
        const int slot = GraLtypeSlot(kLt);
        // Filled by hand so that the stored pitch need not agree with the elements, as in the case
        // of two zeros with a pitch of 100.
        TjwvLtype& t = GraAtt->jwvTyp[slot];
        t.seg = static_cast<int>(c.pat.size());
        t.pa.fill(0);
        for (std::size_t i = 0; i < c.pat.size(); ++i) t.pa[i] = c.pat[i];
        t.pit = c.pitch;
        t.amp = c.amp;
        const int r = GraDrawLineLtype(&ctx, 0, kLt, -1e12, 0, 1e12, 0);
        EXPECT_EQ(r, 0) << c.what;
        // 40 units visible: never more calls than the visible pixels.
        EXPECT_LE(Painted().size(), 80u) << c.what;
        for (const Seg& s : Segs()) {
            EXPECT_TRUE(std::isfinite(s.x1) && std::isfinite(s.x2)) << c.what;
            EXPECT_GE(std::min(s.x1, s.x2), -20 - 1e-6);
            EXPECT_LE(std::max(s.x1, s.x2), 20 + 1e-6);
        }
    }
}

TEST_F(LtypeTest, VeryLongSegmentCostsItsVisiblePart) {
    SetPattern({3, -2});
    View(2);
    GraDrawLineLtype(&ctx, 0, kLt, -20, 1, 20, 1);
    const auto alone = Segs();
    canvas.Clear();
    // Only x up to 20 is visible, so both lines must give the same dashes. Walking the whole
    // length would mean 2e11 repeats of the pattern. The line before ended at 20, not at -20, so
    // its phase is not carried over.
    GraDrawLineLtype(&ctx, 0, kLt, -20, 1, 1e12, 1);
    const auto longOne = Segs();
    ASSERT_EQ(alone.size(), longOne.size());
    for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_NEAR(alone[i].x1, longOne[i].x1, 1e-6);
}

// The gap of 4 is never reached, but the pattern needs it: without a gap the line type falls back
// to a continuous line and the chords could not be counted.
class ChordTest : public LtypeTest {
protected:
    void SetUp() override {
        LtypeTest::SetUp();
        // One endless dash: every chord shows as one call, a line or a dot.
        SetPattern({1e9, -4});
        // One pixel per unit, so lengths in pixels are also lengths in drawing units.
        ASSERT_TRUE(GraSetView(-100, -100, 1, 200, 200));
    }
};

TEST_F(ChordTest, ChordCountsFollowTheEstimatedLength) {
    struct Case {
        double pixels;
        int result;
        std::size_t chords;
    };
    // 100 pixels at 2 pixels a chord make 50 chords; 200 would make 100 but are held to 72. At 2
    // pixels the whole circle becomes one dot, with result 2.
    const Case cases[] = {{100, 0, 50}, {200, 0, 72}, {3, 0, 2}, {2, 2, 1}};
    for (const Case& c : cases) {
        canvas.Clear();
        GraResetCtx(&ctx);
        const double r = c.pixels / (2 * kPi);
        EXPECT_EQ(GraDrawEnkoLtype(&ctx, 0, kLt, 10, 20, r, 1, 0, 0, 2 * kPi), c.result);
        EXPECT_EQ(Painted().size(), c.chords) << c.pixels << " pixels";
    }
    // 2 pixels: the dot is at the centre.
    ExpectSegs({{10, 20, 11, 20}});
}

TEST_F(ChordTest, ChordsFollowTheArcAndItsPatternRunsOn) {
    SetPattern({20, -10});
    ASSERT_TRUE(GraSetView(-25, -25, 4, 200, 200));
    const double r = 50 / kPi;  // a half circle 50 long
    EXPECT_EQ(GraDrawEnkoLtype(&ctx, 0, kLt, 0, 0, r, 1, 0, 0, kPi), 0);
    double drawn = 0;
    for (const Seg& s : Segs()) {
        // A dash may end inside a chord, slightly within the circle. With 72 chords over the half
        // circle that is at most r(1 - cos(pi/144)), about 0.004.
        EXPECT_NEAR(std::hypot(s.x1, s.y1), r, 0.01);
        if (!s.dot) drawn += std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    }
    // Dash 20, gap 10, dash 20 along chords a little shorter than the arc;
    // pieces of 2 pixels or less at the dash ends are dots.
    EXPECT_GT(drawn, 39);
    EXPECT_LT(drawn, 40.01);
    EXPECT_EQ(GraDrawEnkoLtype(&ctx, 0, kLt, 500, 0, r, 1, 0, 0, kPi), 1);
}

TEST_F(ChordTest, IdentityTransformEstimatesFromTheDiagonal) {
    // 1.414 r = 100 pixels: 50 chords where the plain arc's 444 would give 72.
    const double r = 100 / std::sqrt(2.0);
    // After the angles come the offset 0, 0, the matrix 1, 0, 0, 1 and the divisor 1. The circle
    // is the same as in the plain call below; only the length estimate differs.
    EXPECT_EQ(GraDrawEnkoLtypeT(&ctx, 0, kLt, 0, 0, r, 1, 0, 0, 2 * kPi, 0, 0, 1, 0, 0, 1, 1), 0);
    EXPECT_EQ(Painted().size(), 50u);
    canvas.Clear();
    EXPECT_EQ(GraDrawEnkoLtype(&ctx, 0, kLt, 0, 0, r, 1, 0, 0, 2 * kPi), 0);
    EXPECT_EQ(Painted().size(), 72u);
    // Under 1 pixel: a dot at the transformed centre; a divisor of 0 draws nothing.
    canvas.Clear();
    EXPECT_EQ(GraDrawEnkoLtypeT(&ctx, 0, kLt, 10, 10, 0.5, 1, 0, 0, 2 * kPi, 5, 5, 1, 0, 0, 1, 1), 2);
    // The estimate is 1.414 * 0.5 = 0.7 pixels, and the offset (5, 5) moves the centre from (10,
    // 10) to (15, 15).
    ExpectSegs({{15, 15, 16, 15}});
    canvas.Clear();
    // The result is 2 here as well, so 2 alone does not tell that a dot was painted.
    EXPECT_EQ(GraDrawEnkoLtypeT(&ctx, 0, kLt, 10, 10, 5, 1, 0, 0, 2 * kPi, 0, 0, 1, 0, 0, 1, 0), 2);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(ChordTest, ContinuousLineTypeDrawsThePlainArc) {
    EXPECT_EQ(GraDrawEnkoLtype(&ctx, 0, 1, 0, 0, 30, 1, 0, 0, kPi), 0);
    const auto p = Painted();
    ASSERT_EQ(p.size(), 1u);
    // The whole arc is one path, not a call per chord, so the test looks at the call itself and
    // not at Segs.
    EXPECT_EQ(p[0]->Kind, TGraCallKind::Path);
    EXPECT_EQ(p[0]->Pts.size(), 74u);
}

}  // namespace
