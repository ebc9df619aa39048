// What lines, points, circles, arcs, ellipses and construction lines become
// on a paper sheet and through a viewport, given directly and inside blocks.

#include <cmath>
#include <functional>
#include <numbers>

#include "sub/tests/PaperTestSupport.h"

namespace {

using namespace papertest;

constexpr double kPi = std::numbers::pi;
// Arc and Insert take their angles in degrees, while the drawing holds radians. Expected angles
// are therefore written as degrees times this factor.
constexpr double kDeg = kPi / 180;
// A count that the case's own check judges.
constexpr std::size_t kSome = static_cast<std::size_t>(-1);

// The table tests run many cases inside one test body, so each case rebuilds the fixture with
// Reset, adds its entities, calls Run and only then reads the drawing.
class PaperGeometry : public PaperFixture {
public:
    // A window (-50, -50)-(50, 50) showing the model around (0, 0) at the
    // scale sc; the sheet holds nothing else, so it is not moved.
    void OneViewport(double sc = 1) { ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100 / sc); }
    // The drawing's own entities after the four border lines.
    std::vector<TEntJwwLine> Lines() const
    {
        // With a viewport the window's border comes first in the list and is skipped. This needs a
        // finished Run and a single viewport, because only four lines are passed over.
        const auto& l = form.JWW1->EntLine;
        return std::vector<TEntJwwLine>(l.begin() + (form.wvpn > 0 ? 4 : 0), l.end());
    }
    // The test framework sets the fixture up once per test, not once per table row. Without this,
    // entities and form settings of one case would carry over into the next, so settings are made
    // after it.
    void Reset()
    {
        TearDown();
        SetUp();
    }
};

TEST_F(PaperGeometry, SheetEntities)
{
    struct Case {
        const char* name;
        std::function<void(PaperGeometry&)> make;
        std::size_t lines, arcs, points;
        std::function<void(const TJwwData&)> check;
    };
    const Case cases[] = {
        {"circle: a whole circle", [](PaperGeometry& t) { Circle(t.Sheet(), 0, 0, 5); }, 0, 1, 0,
         [](const TJwwData& d) {
             EXPECT_EQ(d.EntEnko[0].bZenEnFlg, 1u);
             EXPECT_DOUBLE_EQ(d.EntEnko[0].dHankei, 5);
         }},
        {"arc with equal angles: a turn that is no circle", [](PaperGeometry& t) { Arc(t.Sheet(), 0, 0, 5, 45, 45); },
         0, 1, 0,
         [](const TJwwData& d) {
             // From 45 to 45 is taken as a full turn of 2 pi, not as nothing. The start angle is
             // kept, which the whole-circle flag would make meaningless.
             EXPECT_EQ(d.EntEnko[0].bZenEnFlg, 0u);
             EXPECT_NEAR(d.EntEnko[0].radKaishiKaku, 45 * kDeg, 1e-12);
             EXPECT_NEAR(d.EntEnko[0].radEnkoKaku, 2 * kPi, 1e-12);
         }},
        {"full ellipse: one ellipse", [](PaperGeometry& t) { Ellipse(t.Sheet(), 0, 0, 0, 10, 0.5, 0, 2 * kPi); }, 0,
         1, 0,
         [](const TJwwData& d) {
             EXPECT_EQ(d.EntEnko[0].bZenEnFlg, 1u);
             EXPECT_DOUBLE_EQ(d.EntEnko[0].dHenpeiRitsu, 0.5);
             // The long axis is given as the vector (0, 10), so the tilt is 90 degrees.
             EXPECT_NEAR(d.EntEnko[0].radKatamukiKaku, 90 * kDeg, 1e-12);
         }},
        {"ellipse in a block: chords",
         [](PaperGeometry& t) {
             Ellipse(t.Mem(t.Block(u"E")), 0, 0, 10, 0, 0.5, 0, 2 * kPi);
             Insert(t.Sheet(), u"E", 0, 0);
         },
         72, 0, 0, nullptr},
        {"circle in a block scaled 2 by 1: chords",
         [](PaperGeometry& t) {
             // The radius 5 becomes half axes of 10 and 5, which is no longer a circle.
             Circle(t.Mem(t.Block(u"C")), 0, 0, 5);
             Insert(t.Sheet(), u"C", 0, 0, 2, 1);
         },
         72, 0, 0, nullptr},
        {"circle in a block scaled 2: a circle twice as large",
         [](PaperGeometry& t) {
             Circle(t.Mem(t.Block(u"C")), 0, 0, 5);
             // An even scale keeps the circle: 5 times 2 gives 10, and the turn by 30 changes
             // nothing on a whole circle.
             Insert(t.Sheet(), u"C", 0, 0, 2, 2, 30);
         },
         0, 1, 0,
         [](const TJwwData& d) {
             EXPECT_EQ(d.EntEnko[0].bZenEnFlg, 1u);
             EXPECT_NEAR(d.EntEnko[0].dHankei, 10, 1e-12);
         }},
        {"construction line and ray",
         [](PaperGeometry& t) {
             // The construction line gives two lines, one each way from its base point, and the
             // ray gives one, three in all.
             XLine(t.Sheet(), false, 0, 0, 0.6, 0.8);
             XLine(t.Sheet(), true, 0, 0, 0.6, 0.8);
         },
         3, 0, 0,
         [](const TJwwData& d) {
             for (const TEntJwwLine& l : d.EntLine) {
                 // The direction (0.6, 0.8) has length 1, so each line is 1e12 long. Doubles of
                 // that size lie about 1e-4 apart, hence the wide tolerance.
                 EXPECT_NEAR(std::hypot(l.end_x - l.start_x, l.end_y - l.start_y), 1e12, 1e-3);
             }
         }},
        {"point", [](PaperGeometry& t) { Point(t.Sheet(), 3, 4); }, 0, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.make(*this);
        Run();
        EXPECT_EQ(Doc().EntLine.size(), c.lines);
        EXPECT_EQ(Doc().EntEnko.size(), c.arcs);
        EXPECT_EQ(Doc().EntTen.size(), c.points);
        // The checks index the first arc without looking, so they run only when the counts are as
        // expected.
        if (c.check && Doc().EntLine.size() == c.lines && Doc().EntEnko.size() == c.arcs) c.check(Doc());
    }
}

TEST_F(PaperGeometry, ThroughAViewport)
{
    struct Case {
        const char* name;
        double sc;
        std::function<void(PaperGeometry&)> make;
        std::size_t lines, arcs, points;
        std::function<void(const PaperGeometry&)> check;
    };
    const Case cases[] = {
        {"circle wholly inside: a whole circle", 1, [](PaperGeometry& t) { Circle(t.ModelSpace(), 0, 0, 5); }, 0,
         1, 0, [](const PaperGeometry& t) { EXPECT_EQ(t.form.JWW1->EntEnko[0].bZenEnFlg, 1u); }},
        {"circle across an edge: its visible arcs", 1, [](PaperGeometry& t) { Circle(t.ModelSpace(), 50, 0, 10); },
         0, 1, 0,
         [](const PaperGeometry& t) {
             // The centre lies on the window's right edge x = 50, so only the left half shows:
             // from 90 degrees over a sweep of 180.
             const TEntJwwEnko& a = t.form.JWW1->EntEnko[0];
             EXPECT_EQ(a.bZenEnFlg, 0u);
             EXPECT_NEAR(a.radKaishiKaku, 90 * kDeg, 1e-9);
             EXPECT_NEAR(a.radEnkoKaku, kPi, 1e-9);
         }},
        {"arc with equal angles inside: a whole circle", 1,
         [](PaperGeometry& t) { Arc(t.ModelSpace(), 0, 0, 5, 45, 45); }, 0, 1, 0,
         [](const PaperGeometry& t) { EXPECT_EQ(t.form.JWW1->EntEnko[0].bZenEnFlg, 1u); }},
        {"point on the window's edge: left out", 1,
         [](PaperGeometry& t) {
             // The first two points lie exactly on the right and lower edges; only (49, 49) is
             // inside, so one point remains.
             Point(t.ModelSpace(), 50, 0);
             Point(t.ModelSpace(), 0, -50);
             Point(t.ModelSpace(), 49, 49);
         },
         0, 0, 1, nullptr},
        {"construction line: the part inside", 0.5,
         [](PaperGeometry& t) { XLine(t.ModelSpace(), false, 0, 0, 1, 0); }, 2, 0, 0,
         [](const PaperGeometry& t) {
             // Lengths are measured on the sheet: each half runs from the window's centre to its
             // edge, 50 units, whatever the scale.
             for (const TEntJwwLine& l : t.Lines()) EXPECT_NEAR(std::fabs(l.end_x - l.start_x), 50, 1e-9);
         }},
        {"circle in a block scaled 2 by 1: pieces of the traced ellipse", 1,
         [](PaperGeometry& t) {
             // The ellipse has half axes of 80 and 40, so it leaves the window at the left and
             // right but not at the top and bottom.
             Circle(t.Mem(t.Block(u"C")), 0, 0, 40);
             Insert(t.ModelSpace(), u"C", 0, 0, 2, 1);
         },
         kSome, 0, 0,
         [](const PaperGeometry& t) {
             // A full trace has 72 chords. The part with x within 50 covers about 155 of 360
             // degrees, roughly 31 chords, so the bounds leave room for how the cut ends fall.
             EXPECT_GT(t.Lines().size(), 20u);
             EXPECT_LT(t.Lines().size(), 73u);
         }},
        {"circle in a block scaled 2: a circle, twice as large and by the scale", 0.5,
         [](PaperGeometry& t) {
             Circle(t.Mem(t.Block(u"C")), 0, 0, 5);
             Insert(t.ModelSpace(), u"C", 0, 0, 2, 2);
         },
         0, 1, 0,
         [](const PaperGeometry& t) {
             EXPECT_EQ(t.form.JWW1->EntEnko[0].bZenEnFlg, 1u);
             // The block doubles the radius and the viewport halves it: 5 * 2 * 0.5 = 5.
             EXPECT_NEAR(t.form.JWW1->EntEnko[0].dHankei, 5, 1e-12);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        OneViewport(c.sc);
        c.make(*this);
        Run();
        // A case marked kSome has no exact line count; its check sets the bounds instead.
        if (c.lines != kSome) {
            EXPECT_EQ(Lines().size(), c.lines);
        }
        EXPECT_EQ(Doc().EntEnko.size(), c.arcs);
        EXPECT_EQ(Doc().EntTen.size(), c.points);
        if (c.check && (c.lines == kSome || Lines().size() == c.lines) && Doc().EntEnko.size() == c.arcs) c.check(*this);
        ExpectInsideWindows(form, Doc().EntLine, Doc().EntEnko, Doc().EntTen, 1e3, c.name);
    }
}

TEST_F(PaperGeometry, TinyLinesAreMeasuredAsDrawn)
{
    // With cb7 on, lines shorter than mlength are left out of the drawing.
    form.cb7 = true;
    form.mlength = 1;
    Line(Sheet(), 0, 0, 1, 0);              // exactly the limit: kept
    Line(Sheet(), 0, 0, 1 - 5e-13, 0);      // short by less than 1e-12: kept
    Line(Sheet(), 0, 0, 1 - 1e-9, 0);       // dropped
    Run();
    EXPECT_EQ(Doc().EntLine.size(), 2u);

    Reset();
    form.cb7 = true;
    form.mlength = 1e-6;
    // At this scale both model lines are longer than the limit before scaling, so a test of the
    // model length would wrongly keep the first one.
    OneViewport(0.01);
    Line(ModelSpace(), 0, 0, 1e-5, 0);      // 1e-7 long on the sheet: dropped
    Line(ModelSpace(), 0, 0, 1e-3, 0);      // 1e-5 long: kept
    Run();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NEAR(Lines()[0].end_x, 1e-5, 1e-18);
}

// A mirroring block turns an arc's sense: its image runs from the image of
// its end. On the sheet and through a viewport.
TEST_F(PaperGeometry, MirroredArcsKeepTheirPlace)
{
    // A scale of 0 stands for the sheet itself, without a viewport.
    for (double sc : {0.0, 0.5}) {
        SCOPED_TRACE(sc == 0 ? "sheet" : "viewport");
        Reset();
        if (sc > 0) OneViewport(sc);
        Arc(Mem(Block(u"A")), 0, 0, 10, 0, 90);
        // The target list is fetched anew after Block, since adding a block can move the lists.
        Insert(sc > 0 ? ModelSpace() : Sheet(), u"A", 0, 0, -1, 1);
        Arc(Mem(Block(u"B")), 0, 0, 10, 10, 40);
        Insert(sc > 0 ? ModelSpace() : Sheet(), u"B", 0, 0, 1, -1, 30);
        Run();
        ASSERT_EQ(Doc().EntEnko.size(), 2u);
        // Mirroring in x sends an angle a to 180 - a, so 0..90 becomes 180..90, stored as start 90
        // and sweep 90.
        EXPECT_NEAR(Doc().EntEnko[0].radKaishiKaku, 90 * kDeg, 1e-12);
        EXPECT_NEAR(Doc().EntEnko[0].radEnkoKaku, 90 * kDeg, 1e-12);
        // Mirrored in y, then turned by 30: from 10..40 to -40..-10, then
        // 30 on: -10 .. 20.
        EXPECT_NEAR(Doc().EntEnko[1].radKaishiKaku, 350 * kDeg, 1e-12);
        // The start of -10 is stored as 350, and the sweep stays positive.
        EXPECT_NEAR(Doc().EntEnko[1].radEnkoKaku, 30 * kDeg, 1e-12);
    }
}

// An uneven scale around a turned block makes equal radii that are not
// perpendicular: an ellipse, drawn as chords.
TEST_F(PaperGeometry, ShearIsNoSimilarity)
{
    Circle(Mem(Block(u"INNER")), 0, 0, 10);
    Insert(Mem(Block(u"OUTER")), u"INNER", 0, 0, 1, 1, 45);
    // The inner radii at 45 and 135 degrees become about (14.1, 7.1) and (-14.1, 7.1). Both are
    // 15.8 long, but their dot product is -150, so comparing lengths alone would take this for a
    // circle.
    Insert(Sheet(), u"OUTER", 0, 0, 2, 1);
    Run();
    EXPECT_EQ(Doc().EntEnko.size(), 0u);
    EXPECT_EQ(Doc().EntLine.size(), 72u);
}

// The tilt of an ellipse whose axes are equal still turns where its
// parameter starts.
TEST_F(PaperGeometry, TiltedRoundEllipseInABlockThroughAViewport)
{
    OneViewport();
    // Parameter 0 lies at (0, 10) and pi / 2 at (-10, 0). Dropping the tilt because the axes are
    // equal would start the arc at (10, 0).
    Ellipse(Mem(Block(u"E")), 0, 0, 0, 10, 1, 0, kPi / 2);
    Insert(ModelSpace(), u"E", 0, 0);
    Run();
    const auto l = Lines();
    // A quarter turn gets as many chords as a full one.
    ASSERT_EQ(l.size(), 72u);
    EXPECT_NEAR(l.front().start_x, 0, 1e-12);
    EXPECT_NEAR(l.front().start_y, 10, 1e-12);
    EXPECT_NEAR(l.back().end_x, -10, 1e-12);
    EXPECT_NEAR(l.back().end_y, 0, 1e-12);
}

// The line takes both layer and colour from its insert; the layer's own colour 1 must not win over
// the insert's 3.
TEST_F(PaperGeometry, BlockAttributesByBlock)
{
    TDXFTableLayerField red;
    red.nam = u"RED";
    red.col = 1;
    DXFmodel->TableInfo.Layer.push_back(red);
    const int b = Block(u"B");
    Line(Mem(b), 0, 0, 1, 0, u"BYBLOCK");
    // Colour 0 means by block.
    Mem(b).eLine.back().at.col = 0;
    Insert(Sheet(), u"B", 0, 0, 1, 1, 0, u"RED");
    Mem(0).eInst.back().at.col = 3;
    Run();
    ASSERT_EQ(Doc().EntLine.size(), 1u);
    // The layer number counts from entry 240 of the flat layer table.
    EXPECT_EQ(Doc().EntLay[15 * 16 + Doc().EntLine[0].att.nLayer].aStrLayName, u"RED");
    int co = 0, tp = 0, wd = 0;
    TDXFEntAttributeField green = At(u"RED");
    green.col = 3;
    // The expected pen comes from the form's own mapping of colour 3 on RED, so the test does not
    // fix a pen number.
    form.Proc1_GetAttr(green, co, tp, wd);
    EXPECT_EQ(Doc().EntLine[0].att.nPenColor, co);
}

}  // namespace
