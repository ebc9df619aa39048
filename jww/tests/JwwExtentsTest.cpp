#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include "common/RunState.h"
#include "jww/JwwData.h"
#include "jww/JwwExtents.h"
#include "platform/tests/CpuSeconds.h"
#include "jww/tests/JwwExtentsExpect.h"

namespace {

constexpr double kPi = std::numbers::pi;

using jwwtest::Box;

class JwwExtents : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunState();
        jwwtest::SpoilRunWideExtents();
    }
    void TearDown() override { ResetRunState(); }

    static void ExpectBox(TJwwData& d, Box want, double tol = 1e-9) { jwwtest::ExpectExtents(d, want, tol); }
};

TEntJwwLine Line(double x1, double y1, double x2, double y2) {
    TEntJwwLine l;
    l.start_x = x1;
    l.start_y = y1;
    l.end_x = x2;
    l.end_y = y2;
    return l;
}

TEntJwwEnko Arc(double cx, double cy, double r, double f, double tilt, double start, double sweep,
                bool whole) {
    TEntJwwEnko a;
    a.start_x = cx;
    a.start_y = cy;
    a.dHankei = r;
    a.dHenpeiRitsu = f;
    a.radKatamukiKaku = tilt;
    a.radKaishiKaku = start;
    a.radEnkoKaku = sweep;
    a.bZenEnFlg = whole ? 1 : 0;
    return a;
}

TEntJwwTen Ten(double x, double y) {
    TEntJwwTen t;
    t.start_x = x;
    t.start_y = y;
    return t;
}

TEntJwwMoji Moji(double x1, double y1, double x2, double y2, const std::u16string& s = u"A") {
    TEntJwwMoji m;
    m.start_x = x1;
    m.start_y = y1;
    m.end_x = x2;
    m.end_y = y2;
    m.dSizeX = m.dSizeY = 50;  // the box is not measured, only the base line
    m.str = s;
    return m;
}

TEntJwwSolid Circular(uint8_t style, double cx, double cy, double r, double start, double sweep,
                      double kind) {
    TEntJwwSolid s;
    s.att.nPenStyle = style;
    s.start_x = cx;
    s.start_y = cy;
    s.end_x = r;
    s.end_y = 1;
    s.DPoint2_x = 0;
    s.DPoint2_y = start;
    s.DPoint3_x = sweep;
    s.DPoint3_y = kind;
    return s;
}

TEST_F(JwwExtents, SingleEntities) {
    struct Case {
        const char* name;
        std::function<void(TJwwData&)> fill;
        Box want;
    };
    const double h = 10 * std::sqrt(0.5);
    const double q = 10 * std::cos(kPi / 4);
    const Case cases[] = {
        {"one point is widened by 10", [](TJwwData& d) { d.EntTen.push_back(Ten(5, 5)); },
         {-5, -5, 15, 15}},
        {"a flat line is not widened",
         [](TJwwData& d) { d.EntLine.push_back(Line(0, 0, 100, 0)); }, {0, 0, 100, 0}},
        {"whole circle", [](TJwwData& d) { d.EntEnko.push_back(Arc(0, 0, 10, 1, 0, 0, 0, true)); },
         {-10, -10, 10, 10}},
        {"tilted whole ellipse adds its axis ends only",
         [](TJwwData& d) { d.EntEnko.push_back(Arc(0, 0, 10, 0.5, kPi / 4, 0, 0, true)); },
         {-h, -h, h, h}},
        {"quarter arc",
         [](TJwwData& d) { d.EntEnko.push_back(Arc(0, 0, 10, 1, 0, 0, kPi / 2, false)); },
         {0, 0, 10, 10}},
        {"text base line, not its box",
         [](TJwwData& d) { d.EntMoji.push_back(Moji(1, 2, 11, 2)); }, {1, 2, 11, 2}},
        {"image text adds the image box's far corner",
         [](TJwwData& d) { d.EntMoji.push_back(Moji(10, 20, 60, 20, u"^@BMa.bmp,100,50")); },
         {10, 20, 110, 70}},
        {"image text with one number",
         [](TJwwData& d) { d.EntMoji.push_back(Moji(10, 20, 15, 20, u"^@BMa.bmp,30")); },
         {10, 20, 40, 50}},
        {"image text without numbers",
         [](TJwwData& d) { d.EntMoji.push_back(Moji(10, 20, 15, 20, u"^@BMa.bmp")); },
         {10, 20, 15, 20}},
        {"huge coordinates are clamped",
         [](TJwwData& d) { d.EntLine.push_back(Line(0, 0, 1e9, -1e9)); }, {0, -1e8, 1e8, 0}},
        {"absurd points are ignored",
         [](TJwwData& d) {
             d.EntLine.push_back(Line(0, 0, 10, 10));
             d.EntTen.push_back(Ten(1e12, 0));
             d.EntTen.push_back(Ten(NAN, 3));
         },
         {0, 0, 10, 10}},
        {"four-corner solid",
         [](TJwwData& d) {
             TEntJwwSolid s;
             s.att.nPenStyle = 1;
             s.start_x = 3;
             s.start_y = 4;
             s.end_x = 9;
             s.DPoint2_x = 9;
             s.DPoint2_y = 8;
             s.DPoint3_y = -1;
             d.EntSolid.push_back(s);
         },
         {0, -1, 9, 8}},
        {"sector solid with its centre",
         [](TJwwData& d) { d.EntSolid.push_back(Circular(101, 0, 0, 10, -kPi / 4, kPi / 2, 0)); },
         {0, -q, 10, q}},
        // A seeding line inside the outline keeps the centre out: a solid
        // alone is seeded at its first point, which for these is the centre.
        {"sector solid with its tangents' crossing",
         [](TJwwData& d) {
             d.EntLine.push_back(Line(8, 0, 8, 0));
             d.EntSolid.push_back(Circular(101, 0, 0, 10, -kPi / 4, kPi / 2, -1));
         },
         {q, -q, 10 / std::cos(kPi / 4), q}},
        {"arc solid of another kind, outline only",
         [](TJwwData& d) {
             d.EntLine.push_back(Line(8, 0, 8, 0));
             d.EntSolid.push_back(Circular(101, 0, 0, 10, -kPi / 4, kPi / 2, 5));
         },
         {q, -q, 10, q}},
        {"circular solid alone is seeded at its centre",
         [](TJwwData& d) { d.EntSolid.push_back(Circular(106, 0, 0, 10, -kPi / 4, kPi / 2, 5)); },
         {0, -q, 10, q}},
        {"whole circular solid whatever its sweep",
         [](TJwwData& d) { d.EntSolid.push_back(Circular(111, 1, 1, 10, 0, 0, 100)); },
         {-9, -9, 11, 11}},
        {"ring solid by its outer outline",
         [](TJwwData& d) { d.EntSolid.push_back(Circular(105, 0, 0, 10, 0, 2 * kPi, 4)); },
         {-10, -10, 10, 10}},
        {"dimension: line and text; SXF parts only when switched on",
         [](TJwwData& d) {
             TEntJwwSunpo plain;
             plain.Sen = Line(0, 0, 10, 0);
             plain.Moji = Moji(3, 0, 3, 0);  // no test for coinciding ends here
             plain.Ho1 = Line(-50, -50, -50, -50);
             d.EntSunpo.push_back(plain);
             TEntJwwSunpo sxf;
             sxf.bSxfMode = 1;
             sxf.Sen = Line(0, 5, 10, 5);
             sxf.Moji = Moji(2, 6, 8, 6);
             sxf.Ho1 = Line(0, -2, 0, 4);
             sxf.Ho2 = Line(10, -2, 12, 4);
             sxf.Kt1 = Ten(-100, -100);
             sxf.Te2 = Ten(100, 100);
             d.EntSunpo.push_back(sxf);
         },
         {0, -2, 12, 6}},
        {"placeholder and coinciding texts add nothing",
         [](TJwwData& d) {
             d.EntLine.push_back(Line(20, 20, 30, 30));
             d.EntMoji.push_back(Moji(0, 0, 0.01, 0.01));
             d.EntMoji.push_back(Moji(-40, -40, -40, -40));
         },
         {20, 20, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJwwData d;
        c.fill(d);
        ExpectBox(d, c.want);
    }
}

// Nothing that seeds and nothing to measure: the start extents, never what
// the previous drawing left behind.
TEST_F(JwwExtents, NothingToMeasure) {
    TJwwData empty;
    ExpectBox(empty, {0, 0, 400, 400});

    TJwwData placeholder;
    placeholder.EntMoji.push_back(Moji(0, 0, 0.01, 0.01));
    ExpectBox(placeholder, {0, 0, 400, 400});

    TJwwData dot;
    dot.EntMoji.push_back(Moji(7, 7, 7, 7));
    ExpectBox(dot, {0, 0, 400, 400});

    // An unused definition is not measured.
    TJwwData unused;
    TEntJwwBlockDef def;
    def.mLine.push_back(Line(1000, 1000, 2000, 2000));
    unused.EntBlockDef.push_back(def);
    ExpectBox(unused, {0, 0, 400, 400});
}

// A first text whose ends coincide gives no seed; the first point measured
// starts the extents instead of the previous drawing's values.
TEST_F(JwwExtents, UnseededDrawingStartsAtItsFirstPoint) {
    TJwwData d;
    d.EntMoji.push_back(Moji(7, 7, 7, 7));
    d.EntMoji.push_back(Moji(10, 10, 20, 10));
    TEntJwwSolid s = Circular(101, 30, 10, 5, 0, kPi, 0);
    d.EntSolid.push_back(s);
    ExpectBox(d, {10, 10, 35, 15});

    // The same drawing measured after a very different one gives the same.
    TJwwData other;
    other.EntLine.push_back(Line(-1e6, -1e6, 1e6, 1e6));
    other.GetMinMaxZahyo();
    ExpectBox(d, {10, 10, 35, 15});
}

// The first point measured starts unseeded extents under the rules every
// later point follows: a block content point in range is taken after its
// transform and clamped, even where the transform carries it far out.  The
// same contents give the same extents whether or not a seed came first.
TEST_F(JwwExtents, FirstPointOfAnUnseededDrawingFollowsTheUsualRules) {
    auto fill = [](TJwwData& d) {
        TEntJwwBlockDef def;
        def.mLine.push_back(Line(1, 0, 0, 0));
        d.EntBlockDef.push_back(def);
        TEntJwwBlockTree huge;  // scale 1e12: (1, 0) lands at x = 1e12
        huge.defno = 0;
        huge.r1 = 1e12;
        huge.r4 = 1;
        d.EntBlockTree.push_back(huge);
    };
    TJwwData unseeded;
    unseeded.EntMoji.push_back(Moji(7, 7, 7, 7));  // no seed
    fill(unseeded);
    ExpectBox(unseeded, {0, 0, 1e8, 0});

    TJwwData seeded;
    seeded.EntLine.push_back(Line(0, 0, 0, 0));  // seeds at a point measured anyway
    fill(seeded);
    ExpectBox(seeded, {0, 0, 1e8, 0});
}

// A seed that the extent helpers refuse leaves the next acceptable point to
// start the extents.
TEST_F(JwwExtents, AbsurdSeedIsPassedOver) {
    TJwwData d;
    d.EntLine.push_back(Line(1e12, 0, 5, 5));
    d.EntLine.push_back(Line(10, 10, 20, 20));
    ExpectBox(d, {5, 5, 20, 20});
}

// Without lines, arcs and points the seed comes from the first dimension,
// solid or insert; an insert's base point stays in the extents even where
// its block draws nothing.
TEST_F(JwwExtents, SeedFromInsertBasePoint) {
    TJwwData d;
    d.EntMoji.push_back(Moji(0, 0, 0.01, 0.01));
    TEntJwwBlockDef def;
    def.mLine.push_back(Line(5, 5, 6, 6));
    d.EntBlockDef.push_back(def);
    TEntJwwBlock b;
    b.DPKijunTen_x = 100;
    b.DPKijunTen_y = 100;
    d.EntBlock.push_back(b);
    TEntJwwBlockTree n;
    n.defno = 0;
    n.x = 100;
    n.y = 100;
    n.r1 = n.r4 = 1;
    d.EntBlockTree.push_back(n);
    ExpectBox(d, {100, 100, 106, 106});
}

// The block tree places a definition's contents; its texts follow the same
// skips as top-level ones; nodes without a usable definition add nothing.
TEST_F(JwwExtents, BlockPlacedTwiceThroughTheTree) {
    TJwwData d;
    TEntJwwBlockDef def;
    def.mLine.push_back(Line(0, 0, 10, 0));
    def.mMoji.push_back(Moji(0, 0, 0.01, 0.01));
    def.mMoji.push_back(Moji(-300, -300, -300, -300));
    def.mEnko.push_back(Arc(0, 0, 1, 1, 0, 0, 0, true));
    d.EntBlockDef.push_back(def);
    TEntJwwBlockDef far;
    far.mLine.push_back(Line(5000, 5000, 6000, 6000));
    d.EntBlockDef.push_back(far);

    TEntJwwBlock b;
    b.DPKijunTen_x = 100;
    d.EntBlock.push_back(b);
    TEntJwwBlockTree plain;
    plain.defno = 0;
    plain.x = 100;
    plain.r1 = plain.r4 = 1;
    TEntJwwBlockTree turned;  // a quarter turn at twice the size
    turned.defno = 0;
    turned.y = 100;
    turned.r2 = -2;
    turned.r3 = 2;
    TEntJwwBlockTree none = plain;
    none.defno = -1;
    none.x = 9000;
    TEntJwwBlockTree stale = plain;
    stale.defno = 7;
    stale.x = -9000;
    d.EntBlockTree = {plain, turned, none, stale};
    ExpectBox(d, {-2, -1, 110, 120});
}

// Through the building operations: nested inserts are nodes of the tree, and
// moving the drawing moves its measured block contents with it.
TEST_F(JwwExtents, BuiltDrawingWithNestedBlocks) {
    TJwwData d;
    d.DataDefaultSet();
    ASSERT_TRUE(d.AddEntPre());
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"inner"));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, u"outer"));
    ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0));
    ASSERT_TRUE(d.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 0, 10, 0, 1, 1, 0));
    d.AddBlkDefPost(0);
    d.AddBlkDefPost(1);
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 2, 2, 0));
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 50, 50, 1, 1, 90));
    ASSERT_TRUE(d.AddEntPost());
    ASSERT_EQ(d.EntBlockTreeN(), 4);
    // First insert: inner line at (20, 0)-(22, 0); second: (50, 60)-(50, 61).
    ExpectBox(d, {0, 0, 50, 61});

    d.MoveEntALL(-25, -30.5);
    ExpectBox(d, {-25, -30.5, 25, 30.5});
    d.ScaleEntALL(0, 0, 2);
    ExpectBox(d, {-50, -61, 50, 61});
}

}  // namespace

// An arc is measured at 73 points along it, whether or not what was measured
// before it already holds its whole circle.
TEST_F(JwwExtents, ArcsInsideAndAcrossWhatWasMeasuredBefore) {
    const auto sampledMaxX = [](double cx, double cy, double r, double f, double tilt, double start, double sweep,
                                const std::function<double(double, double)>& placeX) {
        double best = -1e300;
        for (int k = 0; k <= 72; ++k) {
            const double t = start + k * (sweep / 72);
            const double ux = r * std::cos(t);
            const double uy = r * f * std::sin(t);
            const double x = ux * std::cos(tilt) - uy * std::sin(tilt) + cx;
            const double y = ux * std::sin(tilt) + uy * std::cos(tilt) + cy;
            best = std::max(best, placeX(x, y));
        }
        return best;
    };
    TJwwData d;
    d.EntLine.push_back(Line(-1000, -1000, 1000, 1000));
    d.EntEnko.push_back(Arc(0, 0, 10, 1, 0, 0, kPi, false));                // well inside
    d.EntEnko.push_back(Arc(990, 0, 40, 0.5, 0.3, -1.0, 2.0, false));      // across x = 1000
    const double mainMax = sampledMaxX(990, 0, 40, 0.5, 0.3, -1.0, 2.0, [](double x, double) { return x; });
    ExpectBox(d, {-1000, -1000, mainMax, 1000});

    // The same arc in a block turned a quarter and moved, placed inside and
    // across the measured box.
    TEntJwwBlockDef def;
    def.mEnko.push_back(Arc(0, 0, 40, 0.5, 0.3, -1.0, 2.0, false));
    d.EntBlockDef.push_back(def);
    TEntJwwBlockTree inside;
    inside.defno = 0;
    inside.r2 = -1;
    inside.r3 = 1;
    TEntJwwBlockTree across = inside;
    across.x = 1200;
    d.EntBlockTree = {inside, across};
    const double placedMax =
        sampledMaxX(0, 0, 40, 0.5, 0.3, -1.0, 2.0, [](double, double y) { return -y + 1200; });
    ExpectBox(d, {-1000, -1000, placedMax, 1000});
}

namespace {

// A definition with something of every kind the walk measures: a turned
// ellipse arc, a whole circle, an image text, a dimension with its extra
// lines, a circular solid with its tangent point, and points that no
// placement takes (out of range, not a number).
TEntJwwBlockDef MixedDefinition() {
    TEntJwwBlockDef def;
    def.mLine.push_back(Line(-3, 1, 7, -2));
    def.mEnko.push_back(Arc(2, 1, 5, 0.4, 0.7, -0.3, 2.9, false));
    def.mEnko.push_back(Arc(-4, 3, 1.5, 1, 0, 0, 0, true));
    def.mTen.push_back(Ten(1e12, 0));
    def.mTen.push_back(Ten(std::nan(""), 4));
    def.mTen.push_back(Ten(0.1, -6));
    def.mMoji.push_back(Moji(1, 1, 4, 2, u"^@BMpic.png,6,3"));
    TEntJwwSunpo dim;
    dim.Sen = Line(-5, -5, 5, -5);
    dim.Moji = Moji(-1, -4.5, 1, -4.5);
    dim.bSxfMode = 1;
    dim.Ho1 = Line(-5, -5, -5, -7.5);
    dim.Ho2 = Line(5, -5, 5.5, -8);
    def.mSunpo.push_back(dim);
    TEntJwwSolid sector = Circular(101, 3, -2, 2.5, 0.2, 1.9, -1);
    sector.DPoint2_x = 0.4;
    sector.end_y = 0.6;
    def.mSolid.push_back(sector);
    return def;
}

TEntJwwBlockTree Node(int defno, double r1, double r2, double r3, double r4, double x, double y) {
    TEntJwwBlockTree n;
    n.defno = defno;
    n.r1 = r1;
    n.r2 = r2;
    n.r3 = r3;
    n.r4 = r4;
    n.x = x;
    n.y = y;
    return n;
}

}  // namespace

// Nodes of one definition and one turn, scale and mirror take their class's
// extremes shifted: bit for bit what placing every point node by node gives,
// turned, mirrored, stretched or sheared, near the clamp of the extents, and
// with shifts that push points past the finite numbers.
TEST(JwwExtentsClasses, SameAsPlacingEveryPoint) {
    const double c = std::cos(0.5);
    const double s = std::sin(0.5);
    struct Linear {
        const char* name;
        double r1, r2, r3, r4;
    };
    const Linear linears[] = {
        {"plain", 1, 0, 0, 1},
        {"turned", c, -s, s, c},
        {"quarter turn", 0, -1, 1, 0},
        {"half turn", -1, 0, 0, -1},
        {"mirrored in y", -1, 0, 0, 1},
        {"turned and mirrored", -c * 2, -s * 0.5, -s * 2, c * 0.5},
        {"stretched", 3, 0, 0, 0.25},
        {"sheared", 1.3, -0.4, 0.7, 2.1},
        {"signed zeros", -0.0, 1, -1, -0.0},
        {"tiny", 1e-9, 0, 0, 1e-9},
        {"huge", 1e300, 0, 0, 1e300},
        {"past the finite numbers when shifted", 1e307, 0, 0, -1e307},
    };
    const double shifts[][2] = {{0, 0},       {-0.0, -0.0},     {10, -20},       {1e7, 3},
                                {-9.99e7, 0}, {2e8, -2e8},      {1e308, -1e308}, {1.7e308, 1.7e308},
                                {std::numeric_limits<double>::infinity(), 0},    {0, std::nan("")}};
    for (const Linear& m : linears) {
        SCOPED_TRACE(m.name);
        TJwwData d;
        d.EntBlockDef.push_back(MixedDefinition());
        TEntJwwBlockDef line;
        line.mLine.push_back(Line(0, 0, 1, 1));
        d.EntBlockDef.push_back(line);
        // Each shift alone, then all of them in one drawing with the classes
        // of two definitions taking turns.
        for (const auto& sh : shifts) {
            d.EntBlockTree = {Node(0, m.r1, m.r2, m.r3, m.r4, sh[0], sh[1])};
            TJwExtents byClass, byNode;
            AddDocExtents(d, byClass);
            AddDocExtents(d, byNode, {}, kExtentsTreeWork, TTreeMeasure::ByNode);
            SCOPED_TRACE(sh[0]);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(byClass.x1), std::bit_cast<std::uint64_t>(byNode.x1));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(byClass.y1), std::bit_cast<std::uint64_t>(byNode.y1));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(byClass.x2), std::bit_cast<std::uint64_t>(byNode.x2));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(byClass.y2), std::bit_cast<std::uint64_t>(byNode.y2));
        }
        d.EntBlockTree.clear();
        for (int i = 0; i < 40; ++i) {
            d.EntBlockTree.push_back(Node(i % 2, m.r1, m.r2, m.r3, m.r4, (i % 7) * 13.25 - 40, (i % 5) * -9.5));
            d.EntBlockTree.push_back(Node(0, 0.5, 0, 0, 0.5, i * 3.0, 0));
        }
        TJwExtents byClass, byNode;
        AddDocExtents(d, byClass);
        AddDocExtents(d, byNode, {}, kExtentsTreeWork, TTreeMeasure::ByNode);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(byClass.x1), std::bit_cast<std::uint64_t>(byNode.x1));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(byClass.y1), std::bit_cast<std::uint64_t>(byNode.y1));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(byClass.x2), std::bit_cast<std::uint64_t>(byNode.x2));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(byClass.y2), std::bit_cast<std::uint64_t>(byNode.y2));
    }
}

// An array of one block of 10,000 arcs, 250,000 cells: one class, one
// measurement of the block, where placing each cell's arcs took the better
// part of a minute. Turned each its own way, the cells are as many classes:
// the work budget bounds them, and past it they count by the block's box,
// never narrower than their points.
TEST(JwwExtentsClasses, ArrayOfOneBlockIsMeasuredOnce) {
    constexpr double kBoundSeconds = kSanitizedBuild ? 6.0 : 2.0;
    constexpr int kRows = 500;
    TJwwData d;
    TEntJwwBlockDef def;
    for (int k = 0; k < 10'000; ++k) {
        const double t = 2 * kPi * k / 10'000;
        def.mEnko.push_back(Arc(50 + 40 * std::cos(t), 50 + 40 * std::sin(t), 0.02, 1, 0, t, 2.5, false));
    }
    d.EntBlockDef.push_back(def);
    const double c = std::cos(0.3);
    const double s = std::sin(0.3);
    for (bool eachTurned : {false, true}) {
        SCOPED_TRACE(eachTurned);
        d.EntBlockTree.clear();
        d.EntBlockTree.reserve(kRows * kRows);
        for (int i = 0; i < kRows; ++i) {
            for (int j = 0; j < kRows; ++j) {
                const double a = eachTurned ? 0.3 + (i * kRows + j) * 1e-6 : 0.3;
                d.EntBlockTree.push_back(
                    Node(0, std::cos(a), -std::sin(a), std::sin(a), std::cos(a), j * 120.0 * c - i * 120.0 * s,
                         j * 120.0 * s + i * 120.0 * c));
            }
        }
        const double t0 = ThreadCpuSeconds();
        TJwExtents all;
        AddDocExtents(d, all);
        EXPECT_LT(ThreadCpuSeconds() - t0, kBoundSeconds);

        // The corner cells hold the array's extremes.
        TJwwData corners;
        corners.EntBlockDef.push_back(def);
        for (std::size_t k : {std::size_t{0}, std::size_t{kRows - 1}, std::size_t{kRows * (kRows - 1)},
                              std::size_t{kRows * kRows - 1}})
            corners.EntBlockTree.push_back(d.EntBlockTree[k]);
        TJwExtents want;
        AddDocExtents(corners, want, {}, kExtentsTreeWork, TTreeMeasure::ByNode);
        if (!eachTurned) {
            EXPECT_EQ(all.x1, want.x1);
            EXPECT_EQ(all.y1, want.y1);
            EXPECT_EQ(all.x2, want.x2);
            EXPECT_EQ(all.y2, want.y2);
        } else {
            EXPECT_LE(all.x1, want.x1);
            EXPECT_LE(all.y1, want.y1);
            EXPECT_GE(all.x2, want.x2);
            EXPECT_GE(all.y2, want.y2);
            EXPECT_NEAR(all.x1, want.x1, 100);
            EXPECT_NEAR(all.y2, want.y2, 100);
        }
    }
}
