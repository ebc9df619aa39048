// Whole drawings and symbols on the recording canvas: what each pass draws,
// in which order, under which layer choice and switches, turned, and what
// damaged documents and hostile arguments do.
#include "GLDrawFixture.h"

#include "draw/GLDrawAll.h"
#include "draw/GraFigures.h"
#include "jww/tests/JwwWriterTestSupport.h"

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using jwwtest::Put;

constexpr double kPi = std::numbers::pi;

template <class Doc>
class GLDrawAllTest : public GLDrawTest<Doc> {
protected:
    using GLDrawTest<Doc>::doc;
    using GLDrawTest<Doc>::canvas;

    // A vertical line at x (y 10 to 20).
    void AddLine(double x, TEntJwwAttr a = Att(1)) { Put(doc.EntNo, doc.EntLine, kJwwLine, Line(x, 10, x, 20, a)); }
    static TEntJwwSolid Solid(double x, TEntJwwAttr a = Att(1)) {
        TEntJwwSolid s;
        s.att = a;
        s.start_x = x, s.start_y = 30, s.end_x = x + 2, s.end_y = 30;
        s.DPoint2_x = x + 2, s.DPoint2_y = 32, s.DPoint3_x = x, s.DPoint3_y = 32;
        return s;
    }
    static TEntJwwTen Ten(double x, TEntJwwAttr a = Att(1), int kari = 0) {
        TEntJwwTen t;
        t.att = a;
        t.start_x = x, t.start_y = 50;
        t.bKariten = static_cast<std::uint32_t>(kari);
        t.dBairitsu = 1;
        return t;
    }
    // Definition 0 of the given lines (x) and solids (x), inserted once by
    // the given node attributes at the given place.
    void AddBlock(const std::vector<double>& lines, const std::vector<double>& solids, TEntJwwAttr nodeAtt,
                  double x = 0, double y = 0) {
        TEntJwwBlockDef def = jwwtest::MakeDef(1, u"B", false, -1);
        for (double s : solids) Put(def.mNo, def.mSolid, kJwwSolid, Solid(s));
        for (double l : lines) Put(def.mNo, def.mLine, kJwwLine, Line(l, 10, l, 20));
        doc.EntBlockDef.push_back(def);
        TEntJwwBlock b = jwwtest::MakeInsert(1, x, y);
        b.att = nodeAtt;
        Put(doc.EntNo, doc.EntBlock, kJwwBlock, b);
        doc.MakeBlockTree();
    }
    // What was painted, one token a call: the kind and the leftmost x.
    std::vector<std::string> Trace() const {
        std::vector<std::string> out;
        for (const TGraCall* c : canvas.Painted()) {
            double x = 1e9;
            for (const TPointF& p : c->Pts) x = std::min<double>(x, p.X);
            const char* k = c->Kind == TGraCallKind::Line      ? "L"
                            : c->Kind == TGraCallKind::Polygon ? "S"
                            : c->Kind == TGraCallKind::Text    ? "T"
                                                               : "P";
            out.push_back(k + std::to_string(static_cast<int>(std::lround(x))));
        }
        return out;
    }
    template <class F>
    std::vector<std::string> TraceOf(F&& draw) {
        canvas.Clear();
        draw();
        return Trace();
    }
};

TYPED_TEST_SUITE(GLDrawAllTest, GLDrawDocs);

using Tokens = std::vector<std::string>;

TYPED_TEST(GLDrawAllTest, AnEmptyDocumentDrawsOnlyASymbolsBasePoint) {
    auto& d = this->doc;
    const auto all = [&] {
        GLDrawALL(d);
        GLDrawALL1(d, 1, -1, -1, true, true, true);
        GLDrawALL3(d, 0, -1, -1, true, true, true, 0.5);
    };
    EXPECT_TRUE(this->Record(all).empty());
    GraAtt->SetDispKijun(1);
    if constexpr (std::is_same_v<TypeParam, TJwsData>) {
        d.Enthd.BasePoint_x = 40;
        d.Enthd.BasePoint_y = 30;
    }
    const std::vector<TGraCall> calls = this->Record([&] { GLDrawALL(d); });
    if constexpr (std::is_same_v<TypeParam, TJwwData>) {
        EXPECT_TRUE(calls.empty());
    } else {
        const std::vector<TGraCall> p = PaintCalls(calls);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].Stroke.Color, 0xFFFF0000u);
        EXPECT_EQ(p[0].Stroke.Thickness, 2.f);
        // A circle of 5 pixels about the base point (y downwards on the canvas).
        for (const TPointF& q : p[0].Pts) EXPECT_NEAR(std::hypot(q.X - 40, q.Y - 70), 5, 0.05);
    }
}

// Solids and pictures come first, top level and within each block; texts
// that have no base line or only the placeholder one are never drawn; an
// image text is drawn once, as its picture.
TYPED_TEST(GLDrawAllTest, SolidsAndPicturesComeFirstAndEmptyTextsNever) {
    auto& d = this->doc;
    this->AddLine(10);
    Put(d.EntNo, d.EntSolid, kJwwSolid, this->Solid(20));
    this->AddBlock({30}, {40}, Att(1));
    Put(d.EntNo, d.EntMoji, kJwwMoji, Moji(u"同点", 60, 60, 60, 60));
    Put(d.EntNo, d.EntMoji, kJwwMoji, Moji(u"仮", 0, 0, 0.01, 0.01));
    const Tokens expect{"S20", "L10", "S40", "L30"};
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL(d); }), expect);
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 0, -1, -1, true, true, true); }), expect);
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL3(d, 0, -1, -1, true, true, true, 0); }), expect);

    d.EntNo.clear();
    d.EntBlockTree.clear();
    const TEntJwwMoji image = Moji(u"^@BMpic.bmp,20,10", 50, 50, 70, 50);
    Put(d.EntNo, d.EntMoji, kJwwMoji, Moji(u"後", 5, 5, 15, 5));
    Put(d.EntNo, d.EntMoji, kJwwMoji, image);
    const std::vector<TGraCall> alone = this->Record([&] {
        GLDrawImage(d, false, 0, image);
        GLDrawMoji(d, false, 0, d.EntMoji[2]);
    });
    ASSERT_FALSE(PaintCalls(alone).empty());
    EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawALL(d); }), alone));
}

TYPED_TEST(GLDrawAllTest, AuxiliaryEntitiesAndTemporaryPoints) {
    auto& d = this->doc;
    GraAtt->SetDispHojo(0);
    this->AddLine(10, Att(1, 9));                               // line type 9
    this->AddLine(12, Att(9, 1));                               // pen colour 9
    Put(d.EntNo, d.EntTen, kJwwTen, this->Ten(30, Att(9)));     // auxiliary point
    Put(d.EntNo, d.EntTen, kJwwTen, this->Ten(40, Att(1), 1));  // temporary point
    TEntJwwSunpo dim;
    dim.att = Att(9);
    dim.Sen = Line(60, 80, 90, 80, Att(9));
    dim.Moji = Moji(u"30", 70, 81, 76, 81, Att(9));
    Put(d.EntNo, d.EntSunpo, kJwwSunpo, dim);

    // Hidden auxiliaries: only the temporary point, and the dimension handed
    // on with its auxiliary parts left out (here: all of them).
    const std::vector<TGraCall> ten = this->Record([&] { GLDrawTen(d, false, 0, d.EntTen[1]); });
    const std::vector<TGraCall> hojo = this->Record([&] { GLDrawSunpo(d, false, true, 0, dim); });
    std::vector<TGraCall> expect = ten;
    expect.insert(expect.end(), hojo.begin(), hojo.end());
    EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawALL(d); }), expect));
    // GLDrawALL1: flg3 for temporary points, flg2 for the auxiliary switch.
    EXPECT_TRUE(PaintCalls(this->Record([&] { GLDrawALL1(d, 0, -1, -1, true, true, false); })).empty());
    EXPECT_TRUE(SameCalls(this->Record([&] { GLDrawALL1(d, 0, -1, -1, true, true, true); }), expect));
    const Tokens open = this->TraceOf([&] { GLDrawALL1(d, 0, -1, -1, true, false, false); });
    ASSERT_GE(open.size(), 3u);
    EXPECT_EQ(open[0], "L10");
    EXPECT_EQ(open[1], "L12");
    GraAtt->SetDispHojo(1);
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL(d); }).front(), "L10");
}

TYPED_TEST(GLDrawAllTest, LayerChoiceAndOrder) {
    auto& d = this->doc;
    this->AddLine(1, Att(1, 1, 0, 3, 15));
    this->AddLine(2, Att(1, 1, 0, 3, 0));
    this->AddLine(3, Att(1, 1, 0, 5, 0));
    this->AddLine(4, Att(1, 1, 0, 15, 15));
    this->AddLine(5, Att(1, 1, 0, 0, 0));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 0, 3, -1, true, true, true); }), (Tokens{"L1", "L2"}));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 1, 3, -1, true, true, true); }), (Tokens{"L2", "L1"}));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 1, -1, 0, true, true, true); }), (Tokens{"L5", "L2", "L3"}));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 2, -1, -1, true, true, true); }),
              (Tokens{"L4", "L3", "L1", "L2", "L5"}));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 0, -7, 15, true, true, true); }), (Tokens{"L1", "L4"}));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL3(d, 2, 12, -1, true, true, true, 0); }), (Tokens{"L1", "L2"}));

    // A hidden layer: left out by GLDrawALL and by flg1, drawn without it.
    GraAtt->SetAttrLayer(3 * 16, 3);
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL(d); }), (Tokens{"L1", "L3", "L4", "L5"}));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 0, 3, -1, true, true, true); }), (Tokens{"L1"}));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 1, 3, -1, true, true, true); }), (Tokens{"L1"}));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 0, 3, -1, false, true, true); }), (Tokens{"L1", "L2"}));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 1, 3, -1, false, true, true); }), (Tokens{"L2", "L1"}));
}

// An insert whose entities take its layer is tested by its own layer in
// GLDrawALL1; GLDrawALL and an insert keeping its entities' layers test the
// entities' own.
TYPED_TEST(GLDrawAllTest, AnInsertOnAHiddenLayer) {
    auto& d = this->doc;
    GraAtt->SetAttrLayer(2, 3);
    this->AddBlock({30}, {}, Att(1, 1, 0, 0, 2));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL(d); }), (Tokens{"L30"}));
    EXPECT_TRUE(this->TraceOf([&] { GLDrawALL1(d, 0, -1, -1, true, true, true); }).empty());
    EXPECT_TRUE(this->TraceOf([&] { GLDrawALL1(d, 1, -1, -1, true, true, true); }).empty());
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 0, -1, -1, false, true, true); }), (Tokens{"L30"}));
    d.EntBlockTree[0].att.nPenStyle |= 0x40;
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 0, -1, -1, true, true, true); }), (Tokens{"L30"}));
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL1(d, 1, 0, 0, true, true, true); }), (Tokens{"L30"}));
    EXPECT_TRUE(this->TraceOf([&] { GLDrawALL1(d, 1, 0, 2, false, true, true); }).empty());
}

// Turned by 0, every entity lands where GLDrawALL1 draws it, texts showing
// their own group's scale; a symbol turned by a quarter turns about the
// centre of its extents, its base point with it.
TYPED_TEST(GLDrawAllTest, TurnedDrawing) {
    auto& d = this->doc;
    ASSERT_TRUE(GraSetView(0, 0, 4, 400, 400));  // texts large enough to be drawn as texts
    d.EntLgrp[2].adScale = 50;
    d.EntLgrp[4].adScale = 20;
    this->AddLine(5);
    Put(d.EntNo, d.EntSolid, kJwwSolid, this->Solid(10));
    Put(d.EntNo, d.EntTen, kJwwTen, this->Ten(15));
    TEntJwwEnko arc;
    arc.att = Att(2);
    arc.start_x = 40, arc.start_y = 40, arc.dHankei = 10, arc.dHenpeiRitsu = 0.5;
    arc.radKaishiKaku = 0.3, arc.radEnkoKaku = 2, arc.radKatamukiKaku = 0.2;
    Put(d.EntNo, d.EntEnko, kJwwEnko, arc);
    Put(d.EntNo, d.EntMoji, kJwwMoji, Moji(u"%SS", 20, 70, 40, 70, Att(1, 1, 0, 2, 0)));
    TEntJwwSunpo dim;
    dim.att = Att(1);
    dim.Sen = Line(50, 85, 90, 85);
    dim.Moji = Moji(u"%SS", 60, 86, 75, 86, Att(1, 1, 0, 2, 0));
    Put(d.EntNo, d.EntSunpo, kJwwSunpo, dim);
    this->AddBlock({60}, {70}, Att(1, 1, 0, 4, 0), 0, 5);
    d.EntBlockDef[0].mMoji.push_back(Moji(u"%SS", 0, 50, 20, 50));
    d.EntBlockDef[0].mNo.push_back({kJwwMoji, 0});

    const auto one = [&] {
        CurScale = 7;
        GLDrawALL1(d, 0, -1, -1, true, true, true);
    };
    const auto turned = [&] {
        CurScale = 7;
        GLDrawALL3(d, 0, -1, -1, true, true, true, 0);
    };
    const std::vector<TGraCall> a = this->Record(one);
    ASSERT_GT(PaintCalls(a).size(), 8u);
    EXPECT_TRUE(SameCalls(a, this->Record(turned), 1e-3));
    std::u16string texts;
    for (const TGraCall& c : PaintCalls(this->Record(turned)))
        if (c.Kind == TGraCallKind::Text) texts += c.Text;
    EXPECT_NE(texts.find(u"50"), std::u16string::npos) << std::string(texts.begin(), texts.end());
    EXPECT_NE(texts.find(u"20"), std::u16string::npos);
    EXPECT_EQ(texts.find(u"7"), std::u16string::npos);

    if constexpr (std::is_same_v<TypeParam, TJwsData>) {
        ASSERT_TRUE(GraSetView(0, 0, 1, 100, 100));
        d.EntNo.clear();
        d.EntBlockTree.clear();
        this->AddLine(0);
        d.EntLine.back() = Line(40, 50, 60, 50);
        d.Enthd.BasePoint_x = 40;
        d.Enthd.BasePoint_y = 50;
        d.myMinWx = 40, d.myMaxWx = 60, d.myMinWy = 50, d.myMaxWy = 50;
        GraAtt->SetDispKijun(1);
        const std::vector<TGraCall> p = PaintCalls(this->Record([&] {
            GLDrawALL3(d, 1, -1, -1, true, true, true, kPi / 2);
        }));
        ASSERT_EQ(p.size(), 2u);
        ASSERT_EQ(p[0].Kind, TGraCallKind::Line);
        ExpectPt(p[0].Pts[0], 50, 60);
        ExpectPt(p[0].Pts[1], 50, 40);
        double cx = 0, cy = 0;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const TPointF& q : p[1].Pts) {
            x0 = std::min(x0, q.X), x1 = std::max(x1, q.X), y0 = std::min(y0, q.Y), y1 = std::max(y1, q.Y);
        }
        cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        EXPECT_NEAR(cx, 50, 0.1);
        EXPECT_NEAR(cy, 60, 0.1);
    }
}

// Damaged documents and any arguments: nothing is read out of bounds and
// everything drawn is finite.
TYPED_TEST(GLDrawAllTest, DamagedDocumentsAndHostileArguments) {
    auto& d = this->doc;
    this->AddBlock({30}, {40}, Att(1, 1, 0, 40, 0));
    this->AddLine(10);
    d.EntNo.push_back({9, 0});
    d.EntNo.push_back({-1, 0});
    d.EntNo.push_back({kJwwLine, 7});
    d.EntNo.push_back({kJwwMoji, -3});
    d.EntNo.push_back({kJwwSolid, INT_MAX});
    d.EntBlockDef[0].mNo.push_back({kJwwSunpo, 4});
    d.EntBlockDef[0].mNo.push_back({12, 0});
    TEntJwwBlockTree bad = d.EntBlockTree[0];
    bad.defno = 99;
    d.EntBlockTree.push_back(bad);
    bad.defno = -5;
    d.EntBlockTree.push_back(bad);
    d.EntLgrp.resize(3);  // fewer groups than the layers name
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int order : {0, 1, 2, 7, -3, INT_MIN, INT_MAX}) {
        for (int lay : {-1, -2, 15, 16, INT_MAX, INT_MIN}) {
            const auto calls = this->Record([&] {
                GLDrawALL1(d, order, lay, lay, order > 0, order != 0, true);
                GLDrawALL3(d, order, -1, lay, false, true, false, nan);
                GLDrawALL3(d, order, lay, -1, true, false, true, 1e300);
            });
            EXPECT_TRUE(AllFinite(calls)) << order << " " << lay;
        }
    }
    EXPECT_EQ(this->TraceOf([&] { GLDrawALL(d); }), (Tokens{"L10", "S40", "L30"}));
    // No context, no canvas, no attributes: nothing, and no fault.
    this->canvas.Clear();
    TGraContext* ctx = GraDrawCtx.get();
    ctx->Canvas = nullptr;
    GLDrawALL(d);
    GLDrawALL3(d, 1, -1, -1, true, true, true, 1);
    ctx->Canvas = &this->canvas;
    auto keep = std::move(GraDrawCtx);
    GLDrawALL(d);
    GLDrawALL1(d, 1, -1, -1, true, true, true);
    GraDrawCtx = std::move(keep);
    GraAtt.reset();
    GLDrawALL(d);
    GLDrawALL3(d, 2, -1, -1, true, true, true, 1);
    EXPECT_TRUE(this->canvas.Calls.empty());
}

}  // namespace
