// The older drawing and symbol on the recording canvas: each record's
// operation against the engine call it stands for, the kind-by-kind order,
// layers, auxiliary lines and virtual points, and damaged documents.
#include "DrawFixture.h"
#include "GLDrawFixture.h"

#include "draw/GLDrawAll.h"
#include "draw/GraDrawMoji.h"
#include "draw/GraFigures.h"
#include "draw/GraLtype.h"
#include "draw/GraTen.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

namespace {

// The old records hold angles in degrees, while the drawing engine is called with radians.
constexpr double kRad = std::numbers::pi / 180;

// Runs the same tests on both older document types. A test records what a GLDraw operation sends
// to the canvas and compares it with a recording of the engine calls written out by hand, so a
// change in pen, order or coordinates shows up as a difference.
template <class Doc>
class GLDrawOldTest : public GLDrawTest<Doc> {
protected:
    using GLDrawTest<Doc>::doc;

    // The header has its own counts beside the record lists, and push_back does not touch them.
    // Call this after the last record is added, or the header still describes the shorter lists.
    void Counts() {
        doc.Enthd.lineCount = doc.lineN();
        doc.Enthd.arcCount = doc.arcN();
        doc.Enthd.mojiCount = doc.mojiN();
        doc.Enthd.tenCount = doc.tenN();
    }
    static TEntJwcLine Line(float x1, float y1, float x2, float y2, std::uint8_t lay = 0, std::uint8_t typ = 1) {
        TEntJwcLine l;
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.typ = typ, l.col = 1, l.lay = lay;
        return l;
    }
    // An ellipse about (50, 50) with radius 20, flattened to half and tilted by 30 degrees; st and
    // et are the start and end angles in degrees, not a start and a sweep.
    static TEntJwcArc2 Arc(float st, float et) {
        TEntJwcArc2 a;
        a.x = 50, a.y = 50, a.r = 20, a.h = 0.5f, a.st = st, a.et = et, a.tt = 30, a.typ = 1, a.col = 2;
        return a;
    }
    // The pen the operations give a line or arc.
    void Pen(std::uint8_t lay, std::uint8_t col, std::uint8_t typ) {
        GraSetPenJw(GraDrawCtx.get(), lay, col, typ, GraAtt->GetAttrColwid(col), 0);
    }

};

using OldDocs = ::testing::Types<TJwcData, TJwkData>;
TYPED_TEST_SUITE(GLDrawOldTest, OldDocs);

TYPED_TEST(GLDrawOldTest, ArcsTakeTheirSweepIntoOneTurn) {
    auto& d = this->doc;
    TGraContext* ctx = GraDrawCtx.get();
    // st = et: the whole ellipse.
    const TEntJwcArc2 whole = this->Arc(40, 40);
    // The difference of the angles is 0 here, which must be read as a full turn and not as an arc
    // of no length.
    const auto expWhole = this->Record([&] {
        this->Pen(0, 2, 1);
        GraDrawEllipse(ctx, 50, 50, 20, 0.5, 30 * kRad);
    });
    EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawArc(d, false, 0, whole); }), expWhole));
    // 350 to 10 degrees sweeps 20, from 350; -370 to 10 as well.
    const auto exp20 = this->Record([&] {
        this->Pen(0, 2, 1);
        GraDrawArc(ctx, 50, 50, 20, 0.5, 30 * kRad, 350 * kRad, 20 * kRad);
    });
    // Without this, two empty recordings would compare as equal and the check below would prove
    // nothing.
    ASSERT_FALSE(PaintCalls(exp20).empty());
    // 10 - 350 is -340, and one turn added makes it 20.
    EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawArc(d, false, 0, this->Arc(350, 10)); }), exp20));
    const auto exp20b = this->Record([&] {
        this->Pen(0, 2, 1);
        GraDrawArc(ctx, 50, 50, 20, 0.5, 30 * kRad, -370 * kRad, 20 * kRad);
    });
    // The sweep is again 20, but the start angle stays at -370 as stored; only the sweep is
    // brought into one turn.
    EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawArc(d, false, 0, this->Arc(-370, -350)); }), exp20b));
    // In display mode, the whole figure in its line type from 0.
    const auto expLt = this->Record([&] {
        // 370 - 10 is exactly one turn, so the figure counts as whole and the line type starts at
        // angle 0, not at the 10 degrees of the record.
        GraResetCtx(ctx);
        this->Pen(0, 2, 1);
        GraDrawEnkoLtype(ctx, 0, 1, 50, 50, 20, 0.5, 30 * kRad, 0, 2 * std::numbers::pi);
    });
    EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawArc(d, true, 0, this->Arc(10, 370)); }), expLt));
    // Angles of single-precision extremes end at once; angles that are not
    // numbers draw nothing.
    const float inf = std::numeric_limits<float>::infinity();
    // Adding or subtracting 360 does not change a number of this size, so a loop that steps by
    // whole turns would never finish. The extremes are tried both as end and as start angle.
    for (float e : {1e30f, -3e38f, 7e37f}) {
        EXPECT_TRUE(AllFinite(this->Record([&] { GLDrawArc(d, false, 0, this->Arc(0, e)); }))) << e;
        EXPECT_TRUE(AllFinite(this->Record([&] { GLDrawArc(d, true, 0, this->Arc(e, 1)); }))) << e;
    }
    for (float e : {inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_TRUE(PaintCalls(this->Record([&] { GLDrawArc(d, false, 0, this->Arc(0, e)); })).empty());
        TEntJwcArc2 a = this->Arc(0, 90);
        a.tt = e;
        EXPECT_TRUE(PaintCalls(this->Record([&] { GLDrawArc(d, true, 0, a); })).empty());
    }
}

TYPED_TEST(GLDrawOldTest, TextsTakeTheirKindAndVerticalTextTurnsItsFont) {
    auto& d = this->doc;
    TGraContext* ctx = GraDrawCtx.get();
    ASSERT_GT(d.EntMjtp.size(), 3u);
    // Kind 3 has pen colour 2 and sizes in tenths: 40, 50 and 5 become 4.0, 5.0 and 0.5.
    d.EntMjtp[3] = {2, 40, 50, 5};
    TEntJwcMoji2 m;
    // Layer 0x21 is layer 1 of group 2, the group whose scale is checked further down, and bit
    // 0x20 of flg1 marks vertical text.
    m.x1 = 10, m.y1 = 40, m.x2 = 10, m.y2 = 20, m.no = 3, m.lay = 0x21, m.flg1 = 0x20, m.s = u"縦書き";
    // A symbol's coordinates are divided by its scale, so 40 becomes 20, while the text sizes stay
    // at 4.0 and 5.0 in both document types.
    const double div = std::is_same_v<TypeParam, TJwkData> ? 2.0 : 1.0;
    if constexpr (std::is_same_v<TypeParam, TJwkData>) d.Enthd.scale = 2;
    const auto expect = this->Record([&] {
        GraSetPenJw(ctx, 0x21, 2, 1, 0, 0);
        GraDrawMoji(ctx, 0, u"@ＭＳ ゴシック", 10 / div, 40 / div, 10 / div, 20 / div, 4.0, 5.0, 0.5, u"縦書き");
    });
    ASSERT_FALSE(PaintCalls(expect).empty());
    EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawMoji(d, false, 0, m); }), expect));
    // The same text with the plain font and the two sizes exchanged. It must differ from the
    // vertical recording, otherwise the comparison above could not tell the two apart.
    const auto upright = this->Record([&] {
        GraSetPenJw(ctx, 0x21, 2, 1, 0, 0);
        GraDrawMoji(ctx, 0, u"ＭＳ ゴシック", 10 / div, 40 / div, 10 / div, 20 / div, 5.0, 4.0, 0.5, u"縦書き");
    });
    EXPECT_FALSE(SameCalls(upright, expect));
    // The scale the text shows: its group's in the drawing, 1 in the symbol.
    if constexpr (std::is_same_v<TypeParam, TJwcData>) d.EntLgrp[2].scale = 30;
    // Starts from a value neither document uses, so a text operation that leaves CurScale alone is
    // caught.
    CurScale = 7;
    GLDrawMoji(d, false, 0, m);
    EXPECT_EQ(CurScale, (std::is_same_v<TypeParam, TJwcData> ? 30.0 : 1.0));
    // A kind the document does not have draws nothing.
    m.no = 200;
    // The whole recording must be empty, not just its painted calls.
    EXPECT_TRUE(this->Record([&] { GLDrawMoji(d, false, 0, m); }).empty());
}

TYPED_TEST(GLDrawOldTest, KindByKindWithLayersAndAuxiliaryLines) {
    auto& d = this->doc;
    TGraContext* ctx = GraDrawCtx.get();
    TEntJwcTen t;
    t.x = 70, t.y = 70, t.lay = 0x10, t.col = 3;
    // The records are added in the reverse of the expected drawing order, and the layers 0x10,
    // 0x11 and 0x12 run against that order too, so drawing by kind and drawing by layer give
    // different results.
    d.EntTen.push_back(t);
    TEntJwcMoji2 m;
    m.x1 = 20, m.y1 = 80, m.x2 = 40, m.y2 = 80, m.no = 1, m.lay = 0x11, m.s = u"文字";
    d.EntMoji.push_back(m);
    d.EntArc.push_back(this->Arc(0, 90));
    d.EntLine.push_back(this->Line(10, 10, 30, 10, 0x12));
    d.EntLine.push_back(this->Line(10, 15, 30, 15, 0x12, 9));  // auxiliary
    this->Counts();
    const double div = std::is_same_v<TypeParam, TJwkData> ? 2.0 : 1.0;
    if constexpr (std::is_same_v<TypeParam, TJwkData>) d.Enthd.scale = 2;

    // Hides the line of type 9, which is why the expected recording holds only one line.
    GraAtt->SetDispHojo(0);
    const auto expect = this->Record([&] {
        this->Pen(0x12, 1, 1);
        GraDrawLine(ctx, 10 / div, 10 / div, 30 / div, 10 / div);
        GLDrawArc(d, false, 0, d.EntArc[0]);
        GLDrawMoji(d, false, 0, d.EntMoji[0]);
        GraDrawTen(ctx, 0, 0, 70 / div, 70 / div, 0, 1, 0x10, 3, 0, 0);
    });
    EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawALL(d); }), expect));
    // Order 0 with -1 for both group and layer chooses everything, so the call has to match
    // GLDrawALL exactly.
    EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawALL1(d, 0, -1, -1, true, true, true); }), expect));
    // Layer by layer: layer 0x10 (the point) before 0x12 (the line); from
    // 255 down the other way round.
    const auto kinds = [&](int order) {
        // Only group 1 is chosen, which leaves out the arc on layer 0; the result holds the kinds
        // of the painted calls in order.
        std::vector<TGraCallKind> k;
        for (const TGraCall& c : PaintCalls(this->Record([&] { GLDrawALL1(d, order, 1, -1, true, true, true); })))
            k.push_back(c.Kind);
        return k;
    };
    const std::vector<TGraCallKind> up = kinds(1);
    const std::vector<TGraCallKind> down = kinds(2);
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up.back(), TGraCallKind::Line);     // the line on 0x12 comes last
    EXPECT_EQ(kinds(0).front(), TGraCallKind::Line);  // one pass: lines first
    EXPECT_EQ(kinds(0).back(), up.front());          // and the point last
    EXPECT_TRUE(down.empty());                 // 255 - 16 ... 255 - 31: group 14
    // The auxiliary line with the switch open; hidden layers.
    EXPECT_EQ(PaintCalls(this->Record([&] { GLDrawALL1(d, 0, 1, 2, true, false, true); })).size(), 2u);
    // State 3 hides the layer. With the first switch on both lines disappear, and with it off the
    // state is ignored and both return.
    GraAtt->SetAttrLayer(0x12, 3);
    EXPECT_TRUE(PaintCalls(this->Record([&] { GLDrawALL1(d, 0, 1, 2, true, false, true); })).empty());
    EXPECT_EQ(PaintCalls(this->Record([&] { GLDrawALL1(d, 0, 1, 2, false, false, true); })).size(), 2u);
}

TEST(GLDrawOld, JwkLinesAreDividedByTheScaleAndTheBasePointIsTheOrigin) {
    ResetRunState();
    GraAtt = std::make_unique<TgraAttribute>();
    TRecordingCanvas canvas;
    GraDrawCtx = std::make_unique<TGraContext>();
    GraDrawCtx->Canvas = &canvas;
    // The view starts at (-50, -50), so the origin falls on canvas point (50, 50). With scale 2
    // the ends 10 and 20 become 5 and 10, which gives the canvas x values 55 and 60.
    ASSERT_TRUE(GraSetView(-50, -50, 1, 100, 100));
    TJwkData k;
    k.DataDefaultSet();
    k.Enthd.scale = 2;
    TEntJwcLine l;
    l.x1 = 10, l.y1 = 0, l.x2 = 20, l.y2 = 0, l.typ = 1, l.col = 1;
    k.EntLine.push_back(l);
    k.Enthd.lineCount = 1;
    GraAtt->SetDispKijun(1);
    GLDrawALL(k);
    const std::vector<const TGraCall*> p = canvas.Painted();
    ASSERT_EQ(p.size(), 2u);
    ExpectPt(p[0]->Pts[0], 55, 50);
    ExpectPt(p[0]->Pts[1], 60, 50);
    // The second painted call is the base point mark, a circle of 5 pixels about the origin.
    for (const TPointF& q : p[1]->Pts) EXPECT_NEAR(std::hypot(q.X - 50, q.Y - 50), 5, 0.05);
    // A scale that is no usable number counts as 1.
    for (float s : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.f}) {
        canvas.Clear();
        k.Enthd.scale = s;
        // The line is drawn on its own, so no base point mark joins it. At scale 1 its end at 20
        // lands on 50 + 20 = 70.
        GLDrawLine(k, false, 0, l);
        ASSERT_EQ(canvas.Painted().size(), 1u);
        ExpectPt(canvas.Painted()[0]->Pts[1], 70, 50);
    }
    // The global context holds the address of the local canvas, so it has to go before the canvas
    // leaves scope.
    GraDrawCtx.reset();
    ResetRunState();
}

TEST(GLDrawOld, JwcVirtualPointsAndDamagedCounts) {
    ResetRunState();
    GraAtt = std::make_unique<TgraAttribute>();
    TRecordingCanvas canvas;
    GraDrawCtx = std::make_unique<TGraContext>();
    GraDrawCtx->Canvas = &canvas;
    ASSERT_TRUE(GraSetView(0, 0, 1, 100, 100));
    TJwcData c;
    c.DataDefaultSet();
    ASSERT_EQ(c.EntVten.size(), kJwcVtenSlots);
    c.EntVten[0] = {10, 10, 0};  // slot 0 is never drawn
    c.EntVten[1] = {20, 20, 0};
    c.EntVten[2] = {30, 30, 0x35};
    // The count leaves slot 0 out: 2 means slots 1 and 2.
    c.Enthd.vtenCount = 2;
    // Clears the canvas before and after each drawing, so that no recording contains calls of an
    // earlier one and the final check for an empty canvas is meaningful.
    const auto record = [&](auto&& draw) {
        canvas.Clear();
        draw();
        std::vector<TGraCall> out = canvas.Calls;
        canvas.Clear();
        return out;
    };
    // Both points use the same layer and colour arguments although slot 2 is stored on 0x35, so
    // the stored layer does not reach the pen.
    const auto expect = record([&] {
        GraDrawTen(GraDrawCtx.get(), 1, 0, 20, 20, 0, 1, -1, 2, 0, 0);
        GraDrawTen(GraDrawCtx.get(), 1, 0, 30, 30, 0, 1, -1, 2, 0, 0);
    });
    ASSERT_FALSE(PaintCalls(expect).empty());
    EXPECT_TRUE(SameCalls(record([&] { GLDrawALL(c); }), expect));
    EXPECT_TRUE(SameCalls(record([&] { GLDrawALL1(c, 0, -1, -1, true, true, true); }), expect));
    // The last switch turns virtual points off, and nothing else is in this document.
    EXPECT_TRUE(record([&] { GLDrawALL1(c, 0, -1, -1, true, true, false); }).empty());
    // Group 3 and layer 5 together are 0x35, so of the two points only the one in slot 2 is
    // chosen.
    EXPECT_EQ(PaintCalls(record([&] { GLDrawALL1(c, 1, 3, 5, true, true, true); })).size(),
              PaintCalls(record([&] { GLDrawVten(c, false, 0, c.EntVten[2]); })).size());
    // Counts beyond what is held, negative counts, a kind beyond the table.
    c.Enthd.vtenCount = 5000;
    // No line was ever added, and neither was an arc, so these counts must be limited by the lists
    // themselves.
    c.Enthd.lineCount = 40;
    c.Enthd.mojiCount = -4;
    TEntJwcMoji2 m;
    m.no = 255;
    m.s = u"x";
    c.EntMoji.push_back(m);
    c.Enthd.arcCount = 1;
    c.EntLgrp.clear();
    for (int order : {0, 1, 2, -9}) {
        EXPECT_TRUE(AllFinite(record([&] {
            GLDrawALL(c);
            GLDrawALL1(c, order, -1, -1, order != 0, true, true);
        })));
    }
    // With a valid count and kind the text is now reached while the group table is still empty, so
    // the lookup of its scale has to cope with a missing group.
    c.Enthd.mojiCount = 1;
    m.no = 1;
    // Gives the text a base line of some length.
    m.x2 = 50;
    c.EntMoji[0] = m;
    EXPECT_TRUE(AllFinite(record([&] { GLDrawALL(c); })));
    // Without attributes both passes must return before sending the canvas anything, although the
    // document still holds a text and points.
    GraAtt.reset();
    GLDrawALL(c);
    GLDrawALL1(c, 1, -1, -1, true, true, true);
    EXPECT_TRUE(canvas.Calls.empty());
    GraDrawCtx.reset();
    ResetRunState();
}

}  // namespace
