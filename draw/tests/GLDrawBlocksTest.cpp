// Entities under a block transform that turns and scales unequally: each
// operation ending in 2 paints what the plain operation paints for the
// record placed by the block explode (a second, independent use of the
// foundation's transforms), and for arcs and arc-shaped solids the same
// curve. A divisor is ignored for a block that keeps its layers.
#include "GLDrawFixture.h"

#include "draw/BlockExplode.h"

#include <numbers>

namespace {

// 30 degrees, x doubled and y halved, then moved to (60, 40).
const double kA = std::numbers::pi / 6;
// Row by row the matrix is kB1, kB2 / kB3, kB4, so x' = kBx + kB1 * x + kB2 * y and y' = kBy + kB3
// * x + kB4 * y. The point (30, 10) lands at about (60 + 51.96 - 2.5, 40 + 30 + 4.33) = (109.46,
// 74.33), inside the window set up below.
const double kB1 = std::cos(kA) * 2;
const double kB2 = -std::sin(kA) * 0.5;
const double kB3 = std::sin(kA) * 2;
const double kB4 = std::cos(kA) * 0.5;
constexpr double kBx = 60;
constexpr double kBy = 40;

template <class Doc>
class GLDrawBlockTest : public GLDrawTest<Doc> {
protected:
    void SetUp() override {
        GLDrawTest<Doc>::SetUp();
        ASSERT_TRUE(GraSetView(0, 0, 2, 400, 400));  // the window (0, 0)-(200, 200)
        // Pens 1 and 2 get different colours and widths, so a part drawn with the wrong pen shows
        // up in SameCalls.
        GraAtt->SetAttrCol(1, 0xFF102030, 0.3, 0.1);
        GraAtt->SetAttrCol(2, 0xFF405060, 0.2, 0.1);
    }
    // The first record of a kind's list after the block explode placed e.
    template <class T, class Explode>
    T Placed(const T& e, std::vector<T>& list, Explode explode) {
        // Emptied first so that element 0 can only be the record this explode adds. The copy
        // returned below outlives the next call, which clears the same list again.
        list.clear();
        // The list must belong to this->doc, since that is where the explode stores its result.
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT; if
        // nothing was added, at(0) throws.
        EXPECT_TRUE(explode(this->doc, kBx, kBy, kB1, kB2, kB3, kB4, e, true, 0, 0));
        return list.at(0);
    }
    // Both ways of giving the transform: a block of the node's layer with
    // divisor 1, and one keeping its layers, whose divisor does not count.
    template <class F>
    void BothWays(F&& check) {
        check(false, 1.0);
        // The divisor 3 is there to be ignored: if it were applied here, the result would no
        // longer match the plain drawing.
        check(true, 3.0);
    }
};
TYPED_TEST_SUITE(GLDrawBlockTest, GLDrawDocs);

// Each kind goes through the same steps: explode the record, record the plain drawing of the
// result, then record the drawing ending in 2 of the untouched record with the transform, and
// compare call by call.
TYPED_TEST(GLDrawBlockTest, LinesPointsTextsSolidsAndDimensions) {
    GraAtt->SetDisplayMode(true);
    GraAtt->SetAttrTypseg(2, 2);
    GraAtt->SetAttrTyppat(2, std::vector<double>{3, -2});
    GraAtt->SetAttrTypPit(2);
    auto& d = this->doc;

    // The first line combines line type 2, whose pattern is set above, with width 40; the second
    // has type 1 and width 0.
    for (const TEntJwwLine& l : {Line(0, 0, 30, 10, Att(1, 2, 40)), Line(5, 20, -10, 5, Att(2, 1))}) {
        const TEntJwwLine m = this->Placed(l, d.EntLine, BlockExplodeLine);
        const auto plain = this->Record([&] { GLDrawLine(d, true, 0, m); });
        // SameCalls accepts two empty recordings as equal, so the plain drawing must be shown to
        // paint something before it can serve as the reference.
        EXPECT_FALSE(PaintCalls(plain).empty());
        this->BothWays([&](bool lf, double sc) {
            EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawLine2(d, true, 0, l, lf, sc, kBx, kBy, kB1, kB2, kB3, kB4); }),
                                  plain));
        });
    }

    for (int style : {1, 100}) {
        // The code is unsigned, so -3 is stored as 4294967293; the cast keeps the list to one
        // type.
        for (std::uint32_t code : {0u, 2u, 6u, static_cast<std::uint32_t>(-3)}) {
            TEntJwwTen p;
            p.att = Att(1, style, 30);
            p.start_x = 10;
            p.start_y = 5;
            p.nCode = code;
            // A turn and a factor other than 0 and 1, so that both have to be combined with the
            // transform of the block.
            p.radKaitenKaku = 0.4;
            p.dBairitsu = 1.5;
            const TEntJwwTen m = this->Placed(p, d.EntTen, BlockExplodeTen);
            const auto plain = this->Record([&] { GLDrawTen(d, true, 0, m); });
            EXPECT_FALSE(PaintCalls(plain).empty());
            this->BothWays([&](bool lf, double sc) {
                EXPECT_TRUE(SameCalls(
                    this->Record([&] { GLDrawTen2(d, true, 0, p, lf, sc, kBx, kBy, kB1, kB2, kB3, kB4); }), plain))
                    << style << " " << code;
            });
        }
    }

    for (std::uint16_t flags : {std::uint16_t{0}, std::uint16_t{0x20}}) {
        TEntJwwMoji t = Moji(u"Ab文字", 0, 0, 30, 5);
        t.dSizeX = 6;
        t.dSizeY = 8;
        t.att.sFlg = flags;
        t.nMojiShu = 20003;
        const TEntJwwMoji m = this->Placed(t, d.EntMoji, BlockExplodeMoji);
        const auto plain = this->Record([&] { GLDrawMoji(d, true, 0, m); });
        // As many paint calls as the text has characters, which rules out a reference that lost
        // part of the text.
        EXPECT_EQ(PaintCalls(plain).size(), 4u);
        this->BothWays([&](bool lf, double sc) {
            EXPECT_TRUE(
                SameCalls(this->Record([&] { GLDrawMoji2(d, true, 0, t, lf, sc, kBx, kBy, kB1, kB2, kB3, kB4); }),
                          plain))
                << flags;
        });
    }

    TEntJwwSolid s;
    s.att = Att(10, 1);
    s.Color = 0x00FF00;
    s.start_x = 0;
    s.start_y = 0;
    s.end_x = 20;
    s.end_y = 0;
    s.DPoint2_x = 25;
    s.DPoint2_y = 15;
    s.DPoint3_x = -5;
    s.DPoint3_y = 10;
    // Both solids are copies: the lambda runs at once and changes its own g, leaving s as the
    // plain quadrilateral.
    for (const TEntJwwSolid& e : {s, [&] {
             TEntJwwSolid g = s;  // degenerate: a line
             g.DPoint2_x = g.DPoint3_x = g.end_x;
             g.DPoint2_y = g.DPoint3_y = g.end_y;
             return g;
         }()}) {
        const TEntJwwSolid m = this->Placed(e, d.EntSolid, BlockExplodeSolid);
        const auto plain = this->Record([&] { GLDrawSolid(d, true, 0, m); });
        EXPECT_FALSE(PaintCalls(plain).empty());
        this->BothWays([&](bool lf, double sc) {
            EXPECT_TRUE(SameCalls(
                this->Record([&] { GLDrawSolid2(d, true, 0, e, lf, sc, kBx, kBy, kB1, kB2, kB3, kB4); }), plain));
        });
    }

    // A dimension in SXF mode whose text shows its measured value.
    TEntJwwSunpo dim;
    dim.bSxfMode = 1;
    dim.Sen = Line(0, 10, 30, 10, Att(1));
    dim.Ho1 = Line(0, 0, 0, 12, Att(2));
    dim.Ho2 = Line(30, 0, 30, 12, Att(2));
    dim.Te1.att = Att(1, 100);
    dim.Te1.nCode = 6;
    dim.Te1.start_y = 10;
    // Copied after Te1 is complete, so the second end shares its attributes, code and y; only x
    // and the half turn differ.
    dim.Te2 = dim.Te1;
    dim.Te2.start_x = 30;
    dim.Te2.radKaitenKaku = std::numbers::pi;
    dim.Moji = Moji(u"30", 12, 11, 18, 11, Att(1, 1, 0x2));
    dim.Moji.dSizeX = dim.Moji.dSizeY = 5;
    const TEntJwwSunpo m = this->Placed(dim, d.EntSunpo, BlockExplodeSunpo);
    // The block doubles lengths along x, so the measured 30 becomes 60 and the text has to change.
    // Without this check a drawing that kept the old text could still match.
    ASSERT_NE(m.Moji.str, dim.Moji.str);
    const auto plain = this->Record([&] { GLDrawSunpo(d, true, false, 0, m); });
    this->BothWays([&](bool lf, double sc) {
        EXPECT_TRUE(SameCalls(
            this->Record([&] { GLDrawSunpo2(d, true, false, 0, dim, lf, sc, kBx, kBy, kB1, kB2, kB3, kB4); }),
            plain));
    });
}

// The painted points of a recording as one list per path or polygon.
std::vector<std::vector<TPointF>> Outlines(const std::vector<TGraCall>& calls) {
    // Other kinds of paint call are dropped here, so a figure made of them counts as no outline
    // and SameCurves reports it.
    std::vector<std::vector<TPointF>> out;
    for (const TGraCall& c : PaintCalls(calls))
        if (c.Kind == TGraCallKind::Path || c.Kind == TGraCallKind::Polygon) out.push_back(c.Pts);
    return out;
}

double SegDistance(TPointF p, TPointF a, TPointF b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double len2 = dx * dx + dy * dy;
    // t is the place of the nearest point along the segment, and a segment of no length uses its
    // start. For p (5, 3) and the segment (0, 0)-(4, 0), t = 20 / 16 = 1.25 is clamped to 1,
    // giving hypot(1, 3) = 3.16.
    double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// The farthest any point of a lies from the outline b (closed when asked).
double Farthest(const std::vector<TPointF>& a, const std::vector<TPointF>& b, bool closed) {
    double worst = 0;
    for (const TPointF& p : a) {
        // Stays at 1e30 when b offers no segment, so an empty outline fails the tolerance instead
        // of passing.
        double best = 1e30;
        // Written as k + 1 < size because size() - 1 would wrap round for an empty b.
        for (std::size_t k = 0; k + 1 < b.size(); ++k) best = std::min(best, SegDistance(p, b[k], b[k + 1]));
        if (closed && !b.empty()) best = std::min(best, SegDistance(p, b.back(), b.front()));
        worst = std::max(worst, best);
    }
    return worst;
}

::testing::AssertionResult SameCurves(const std::vector<TGraCall>& x, const std::vector<TGraCall>& y, bool closed) {
    const auto a = Outlines(x);
    const auto b = Outlines(y);
    // Two recordings without outlines count as a failure, so the callers need no separate check
    // that something was painted.
    if (a.size() != b.size() || a.empty())
        return ::testing::AssertionFailure() << "outline counts " << a.size() << " and " << b.size();
    // Chords of 5 degrees of curves a few hundred pixels across stay well
    // within half a pixel of each other.
    constexpr double kTol = 0.5;
    // Outlines are paired by their position, so both drawings must paint them in the same order.
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Measured both ways: half an arc lies wholly on the full arc, and only the distances from
        // the full arc back to the half reveal the missing part.
        const double d = std::max(Farthest(a[i], b[i], closed), Farthest(b[i], a[i], closed));
        if (d > kTol) return ::testing::AssertionFailure() << "outline " << i << " apart by " << d;
    }
    return ::testing::AssertionSuccess();
}

// Compared as curves because unequal scaling gives the ellipse new axes, so the points that divide
// it into chords can fall elsewhere. The radius 30 becomes at most 30 * 2 * 2 = 120 pixels, where
// a 5 degree chord bows by about 0.11 pixels.
TYPED_TEST(GLDrawBlockTest, ArcsAndArcSolidsKeepTheirCurve) {
    auto& d = this->doc;
    TEntJwwEnko arc;
    arc.att = Att(1);
    arc.start_x = 5;
    arc.start_y = 10;
    arc.dHankei = 30;
    arc.dHenpeiRitsu = 0.6;
    arc.radKatamukiKaku = 0.3;
    arc.radKaishiKaku = 0.5;
    arc.radEnkoKaku = 2.5;
    for (std::uint32_t whole : {0u, 1u}) {
        // Sweeps in both directions, in radians: about 143 and -86 degrees.
        for (double sweep : {2.5, -1.5}) {
            arc.bZenEnFlg = whole;
            arc.radEnkoKaku = sweep;
            const TEntJwwEnko m = this->Placed(arc, d.EntEnko, BlockExplodeEnko);
            const auto plain = this->Record([&] { GLDrawEnko(d, false, 0, m); });
            this->BothWays([&](bool lf, double sc) {
                // Not closed, since the gap between the two ends of an arc is no painted edge and
                // must not hide a stray point.
                EXPECT_TRUE(SameCurves(
                    this->Record([&] { GLDrawEnko2(d, false, 0, arc, lf, sc, kBx, kBy, kB1, kB2, kB3, kB4); }), plain,
                    false))
                    << whole << " " << sweep;
            });
        }
    }

    struct Kind {
        int Style;
        double Value;  // the shape value, or the inner radius
    };
    for (const Kind& k : {Kind{101, 100}, Kind{101, 0}, Kind{101, 5}, Kind{101, -1}, Kind{111, 100}, Kind{111, 0},
                          Kind{105, 12}}) {
        TEntJwwSolid s;
        s.att = Att(1, k.Style);
        s.start_x = 5;
        s.start_y = 10;
        // For these styles the corner fields hold the numbers of the arc above: radius 30,
        // flattening 0.6, tilt 0.3 and start 0.5, then the sweep 2 in DPoint3_x.
        s.end_x = 30;
        s.end_y = 0.6;
        s.DPoint2_x = 0.3;
        s.DPoint2_y = 0.5;
        s.DPoint3_x = 2;
        s.DPoint3_y = k.Value;
        const TEntJwwSolid m = this->Placed(s, d.EntSolid, BlockExplodeSolid);
        const auto plain = this->Record([&] { GLDrawSolid(d, true, 0, m); });
        this->BothWays([&](bool lf, double sc) {
            // Styles other than 111 are compared as closed outlines, so the edge from the last
            // point back to the first counts; 111 is compared as an open curve.
            EXPECT_TRUE(SameCurves(
                this->Record([&] { GLDrawSolid2(d, true, 0, s, lf, sc, kBx, kBy, kB1, kB2, kB3, kB4); }), plain,
                k.Style != 111))
                << k.Style << " " << k.Value;
        });
    }
}

}  // namespace
