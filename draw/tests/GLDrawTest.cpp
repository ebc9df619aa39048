// One entity record of a drawing or a symbol on the recording canvas: pens,
// line types, point shapes, text styles and the vertical exchange, the parts
// and order of dimensions, solid colours, image texts and the scale texts
// see. Every case runs on both documents with one body.
#include "GLDrawFixture.h"

#include "common/Numeric.h"
#include "common/SunpoStr.h"
#include "draw/GraDrawMoji.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numbers>

namespace {

constexpr std::uint32_t kPens[] = {0xFF000001, 0xFF110002, 0xFF220003, 0xFF330004, 0xFF440005, 0xFF550006};

template <class Doc>
class GLDrawEntityTest : public GLDrawTest<Doc> {
protected:
    void SetUp() override {
        GLDrawTest<Doc>::SetUp();
        for (int p = 1; p <= 6; ++p) GraAtt->SetAttrCol(p, kPens[p - 1], 0.5, 0.05);
    }
};
TYPED_TEST_SUITE(GLDrawEntityTest, GLDrawDocs);

// The colour a painted call shows: strokes by their brush, fills and texts
// by the fill brush.
std::uint32_t PaintColour(const TGraCall& c) {
    return c.Kind == TGraCallKind::Polygon || c.Kind == TGraCallKind::Text ? c.Fill.Color : c.Stroke.Color;
}

// The colours of the painted calls, each run once.
std::vector<std::uint32_t> ColourRuns(const std::vector<TGraCall>& calls) {
    std::vector<std::uint32_t> out;
    for (const TGraCall& c : calls) {
        if (c.Kind == TGraCallKind::SetStroke || c.Kind == TGraCallKind::SetFill || c.Kind == TGraCallKind::SetFont ||
            c.Kind == TGraCallKind::SetMatrix || c.Kind == TGraCallKind::MultiplyMatrix ||
            c.Kind == TGraCallKind::Load)
            continue;
        const std::uint32_t col = PaintColour(c);
        if (out.empty() || out.back() != col) out.push_back(col);
    }
    return out;
}

// Copies, so that the calls of a temporary recording can be kept.
std::vector<TGraCall> Of(const std::vector<TGraCall>& calls, TGraCallKind k) {
    std::vector<TGraCall> out;
    for (const TGraCall& c : calls)
        if (c.Kind == k) out.push_back(c);
    return out;
}

std::u16string DrawnText(const std::vector<TGraCall>& calls) {
    std::u16string s;
    for (const TGraCall& c : Of(calls, TGraCallKind::Text)) s += c.Text;
    return s;
}

TYPED_TEST(GLDrawEntityTest, PenWidthFromTheRecordOrThePen) {
    GraAtt->SetDisplayMode(true);
    ASSERT_TRUE(GraSetView(0, 0, 20, 400, 400));
    // 35 hundredths at 20 pixels a unit is 7 pixels; 0 takes pen 1's 0.5, 10 pixels.
    for (const auto& [width, px] : {std::pair{35, 7.0f}, std::pair{0, 10.0f}}) {
        const int w = width;  // clang 14 captures no structured binding
        const auto calls = this->Record([&] { GLDrawLine(this->doc, true, 0, Line(1, 1, 10, 10, Att(1, 1, w))); });
        const auto lines = Of(calls, TGraCallKind::Line);
        ASSERT_EQ(lines.size(), 1u) << width;
        EXPECT_EQ(lines[0].Stroke.Thickness, px) << width;
    }
    // Arcs and points take it alike.
    TEntJwwEnko arc;
    arc.att = Att(1, 1, 35);
    arc.start_x = arc.start_y = 10;
    arc.dHankei = 5;
    arc.dHenpeiRitsu = 1;
    arc.bZenEnFlg = 1;
    const auto calls = this->Record([&] { GLDrawEnko(this->doc, false, 0, arc); });
    ASSERT_FALSE(Of(calls, TGraCallKind::Path).empty());
    EXPECT_EQ(Of(calls, TGraCallKind::Path)[0].Stroke.Thickness, 7.0f);
}

TYPED_TEST(GLDrawEntityTest, DashesOnlyInDisplayMode) {
    GraAtt->SetDisplayMode(true);
    ASSERT_TRUE(GraSetView(0, 0, 20, 400, 400));
    GraAtt->SetAttrTypseg(2, 2);
    GraAtt->SetAttrTyppat(2, std::vector<double>{3, -2});
    GraAtt->SetAttrTypPit(2);
    const TEntJwwLine l = Line(1, 1, 11, 1, Att(1, 2));
    // Pitch 5 over a length of 10: two dashes of 3.
    const auto dashed = this->Record([&] { GLDrawLine(this->doc, true, 0, l); });
    const auto dashes = Of(dashed, TGraCallKind::Line);
    ASSERT_EQ(dashes.size(), 2u);
    ExpectPt(dashes[0].Pts[0], 20, 380);
    ExpectPt(dashes[0].Pts[1], 80, 380);
    const auto plain = this->Record([&] { GLDrawLine(this->doc, false, 0, l); });
    const auto lines = Of(plain, TGraCallKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    ExpectPt(lines[0].Pts[0], 20, 380);
    ExpectPt(lines[0].Pts[1], 220, 380);
    // A dashed whole circle in display mode: several chords' dashes, each
    // a line; continuous without it.
    TEntJwwEnko c;
    c.att = Att(1, 2);
    c.start_x = c.start_y = 10;
    c.dHankei = 5;
    c.dHenpeiRitsu = 1;
    c.bZenEnFlg = 1;
    EXPECT_GT(Of(this->Record([&] { GLDrawEnko(this->doc, true, 0, c); }), TGraCallKind::Line).size(), 4u);
    EXPECT_TRUE(Of(this->Record([&] { GLDrawEnko(this->doc, false, 0, c); }), TGraCallKind::Line).empty());
}

TYPED_TEST(GLDrawEntityTest, ShapedPointOnlyWithStyle100) {
    ASSERT_TRUE(GraSetView(0, 0, 10, 400, 400));
    TEntJwwTen p;
    p.start_x = p.start_y = 20;  // screen (200, 200)
    p.nCode = 3;
    p.dBairitsu = 2;
    const auto farthest = [](const std::vector<TGraCall>& calls) {
        double r = 0;
        for (const TGraCall& c : calls)
            for (const TPointF& q : c.Pts) r = std::max(r, std::hypot(q.X - 200.0, q.Y - 200.0));
        return r;
    };
    p.att = Att(1, 100);
    const auto shaped = this->Record([&] { GLDrawTen(this->doc, true, 0, p); });
    // A hollow circle of radius 1.25 x 2 units: a path on radius 25 pixels.
    bool ring = false;
    for (const TGraCall& c : Of(shaped, TGraCallKind::Path)) {
        bool on = c.Pts.size() > 8;
        for (const TPointF& q : c.Pts) on = on && std::fabs(std::hypot(q.X - 200.0, q.Y - 200.0) - 25) < 0.01;
        ring = ring || on;
    }
    EXPECT_TRUE(ring);
    p.att = Att(1, 1);
    const auto plain = this->Record([&] { GLDrawTen(this->doc, true, 0, p); });
    EXPECT_FALSE(plain.empty());
    EXPECT_LT(farthest(plain), 5);
    // A temporary point is a circle of 3 pixels whatever its shape.
    p.att = Att(1, 100);
    p.bKariten = 1;
    const auto kari = this->Record([&] { GLDrawTen(this->doc, true, 0, p); });
    EXPECT_NEAR(farthest(kari), 3, 0.01);
}

TYPED_TEST(GLDrawEntityTest, ImageTextsAreNoTexts) {
    ASSERT_TRUE(GraSetView(0, 0, 4, 400, 400));
    for (const auto& [s, drawn] : {std::pair{u"^@BMa.png,10,10", false}, std::pair{u"^@BMa.png", true},
                                   std::pair{u"^@BM,", false}, std::pair{u"x^@BM,", true}}) {
        const char16_t* text = s;  // clang 14 captures no structured binding
        const auto calls = this->Record([&] { GLDrawMoji(this->doc, true, 0, Moji(text, 10, 10, 60, 10)); });
        EXPECT_EQ(!Of(calls, TGraCallKind::Text).empty(), drawn) << std::string(s, s + 4);
    }
}

TYPED_TEST(GLDrawEntityTest, StyleBitsFromTheTextKind) {
    struct Case {
        std::uint32_t Kind;
        bool Bold;
        bool Italic;
    };
    ASSERT_TRUE(GraSetView(0, 0, 4, 400, 400));
    for (const Case& c : {Case{20005, true, false}, Case{10001, false, true}, Case{30000, true, true},
                          Case{9999, false, false}, Case{29999, true, false}, Case{0xFFFFFFFF, true, true}}) {
        TEntJwwMoji m = Moji(u"AB", 10, 10, 60, 10);
        m.nMojiShu = c.Kind;
        const auto texts = Of(this->Record([&] { GLDrawMoji(this->doc, true, 0, m); }), TGraCallKind::Text);
        ASSERT_EQ(texts.size(), 2u) << c.Kind;
        EXPECT_EQ(texts[0].Font.Bold, c.Bold) << c.Kind;
        EXPECT_EQ(texts[0].Font.Italic, c.Italic) << c.Kind;
        EXPECT_EQ(texts[0].Font.Family, u"ＭＳ ゴシック");
    }
}

TYPED_TEST(GLDrawEntityTest, VerticalTextExchangesSizesAndWritesDownwards) {
    ASSERT_TRUE(GraSetView(0, 0, 4, 400, 400));
    TEntJwwMoji m = Moji(u"縦書き", 20, 80, 20, 40);
    m.att.sFlg = 0x20;
    m.dSizeX = 4;
    m.dSizeY = -6;  // sizes are taken without their sign
    const auto drawn = this->Record([&] { GLDrawMoji(this->doc, true, 0, m); });
    const auto expected = this->Record([&] {
        GraSetPenJw(GraDrawCtx.get(), 0, 1, 1, 0, 0);
        GraDrawMoji(GraDrawCtx.get(), 0, u"@ＭＳ ゴシック", 20, 80, 20, 40, 4, 6, 0.5, u"縦書き");
    });
    EXPECT_TRUE(SameCalls(drawn, expected));
    EXPECT_EQ(Of(drawn, TGraCallKind::Text).size(), 3u);
}

TYPED_TEST(GLDrawEntityTest, TextsShowTheirGroupsScale) {
    this->doc.EntLgrp[3].adScale = 50;
    TEntJwwMoji m = Moji(u"A", 10, 10, 60, 10, Att(1, 1, 0, 3));
    GLDrawMoji(this->doc, true, 0, m);
    EXPECT_EQ(CurScale, 50);
    // A group beyond the sixteen, or a document without groups: 1.
    m.att.nGLayer = 20;
    GLDrawMoji(this->doc, true, 0, m);
    EXPECT_EQ(CurScale, 1);
    m.att.nGLayer = 3;
    this->doc.EntLgrp.clear();
    GLDrawMoji(this->doc, true, 0, m);
    EXPECT_EQ(CurScale, 1);
    // In a block, only a block keeping its layers sets it.
    this->doc.DataDefaultSet();
    this->doc.EntLgrp[3].adScale = 20;
    CurScale = 7;
    GLDrawMoji2(this->doc, true, 0, m, false, 1, 0, 0, 1, 0, 0, 1);
    EXPECT_EQ(CurScale, 7);
    GLDrawMoji2(this->doc, true, 0, m, true, 1, 0, 0, 1, 0, 0, 1);
    EXPECT_EQ(CurScale, 20);
}

TEntJwwSunpo Dimension(std::uint16_t sxf) {
    TEntJwwSunpo d;
    d.bSxfMode = sxf;
    d.Ho1 = Line(10, 10, 10, 30, Att(1));
    d.Ho2 = Line(50, 10, 50, 30, Att(2));
    d.Te1.att = Att(3);
    d.Te1.start_x = 10;
    d.Te1.start_y = 30;
    d.Te2.att = Att(4);
    d.Te2.start_x = 50;
    d.Te2.start_y = 30;
    d.Kt1.att = Att(1);
    d.Kt1.start_x = 5;
    d.Kt1.start_y = 5;
    d.Kt2 = d.Kt1;
    d.Sen = Line(10, 30, 50, 30, Att(5));
    d.Moji = Moji(u"40", 25, 32, 35, 32, Att(6));
    return d;
}

TYPED_TEST(GLDrawEntityTest, DimensionPartsInOrder) {
    const std::vector<std::uint32_t> sxf{kPens[0], kPens[1], kPens[2], kPens[3], kPens[4], kPens[5]};
    EXPECT_EQ(ColourRuns(this->Record([&] { GLDrawSunpo(this->doc, true, false, 0, Dimension(1)); })), sxf);
    const std::vector<std::uint32_t> plain{kPens[4], kPens[5]};
    EXPECT_EQ(ColourRuns(this->Record([&] { GLDrawSunpo(this->doc, true, false, 0, Dimension(0)); })), plain);
    // Under a block transform alike.
    EXPECT_EQ(ColourRuns(this->Record(
                  [&] { GLDrawSunpo2(this->doc, true, false, 0, Dimension(1), false, 1, 5, 5, 1, 0, 0, 1); })),
              sxf);
    EXPECT_EQ(ColourRuns(this->Record(
                  [&] { GLDrawSunpo2(this->doc, true, false, 0, Dimension(0), false, 1, 5, 5, 1, 0, 0, 1); })),
              plain);
}

TYPED_TEST(GLDrawEntityTest, AuxiliaryPartsOfDimensionsLeftOut) {
    GraAtt->SetAttrCol(9, 0xFF990009, 0.5, 0.05);
    TEntJwwSunpo d = Dimension(1);
    d.Moji.att.nPenColor = 9;
    d.Ho1.att.nPenStyle = 9;
    d.Te2.att.nPenColor = 9;
    const std::vector<std::uint32_t> all{kPens[0], kPens[1], kPens[2], 0xFF990009, kPens[4], 0xFF990009};
    EXPECT_EQ(ColourRuns(this->Record([&] { GLDrawSunpo(this->doc, true, false, 0, d); })), all);
    const std::vector<std::uint32_t> shown{kPens[1], kPens[2], kPens[4]};
    EXPECT_EQ(ColourRuns(this->Record([&] { GLDrawSunpo(this->doc, true, true, 0, d); })), shown);
    EXPECT_EQ(ColourRuns(this->Record([&] { GLDrawSunpo2(this->doc, true, true, 0, d, false, 1, 1, 1, 1, 0, 0, 1); })),
              shown);
    // The dimension line itself is a line like any other.
    d.Sen.att.nPenColor = 9;
    EXPECT_EQ(ColourRuns(this->Record([&] { GLDrawSunpo(this->doc, true, true, 0, d); })),
              (std::vector<std::uint32_t>{kPens[1], kPens[2]}));
}

TEntJwwSolid Quad(int pen, int style = 1) {
    TEntJwwSolid s;
    s.att = Att(pen, style);
    s.start_x = 10;
    s.start_y = 10;
    s.end_x = 40;
    s.end_y = 10;
    s.DPoint2_x = 40;
    s.DPoint2_y = 40;
    s.DPoint3_x = 10;
    s.DPoint3_y = 40;
    s.Color = 0x563412;  // r 0x12, g 0x34, b 0x56
    return s;
}

TYPED_TEST(GLDrawEntityTest, SolidColours) {
    constexpr std::uint32_t kOver = 0xFF00FF00;
    constexpr std::uint32_t kOne = 0xFF123123;
    constexpr std::uint32_t kGrey = 0xFF808081;
    GraAtt->SetGrayColor(kGrey);
    struct Case {
        int Pen;
        std::uint32_t Dcol;
        bool One;
        int LayerState;
        std::uint32_t Fill;
    };
    for (const Case& c : {Case{10, 0, false, 1, 0xFF123456}, Case{10, kOver, false, 1, kOver},
                          Case{10, kOver, true, 1, kOne}, Case{10, 0, false, 2, kGrey},
                          Case{10, kOver, false, 2, kOver}, Case{1, 0, false, 1, kPens[0]},
                          Case{1, kOver, false, 1, kOver}, Case{1, kOver, true, 1, kOver}}) {
        GraAtt->SetAll1Color(c.One, kOne);
        GraAtt->SetAttrLayer(0, c.LayerState);
        const auto fills = Of(this->Record([&] { GLDrawSolid(this->doc, true, c.Dcol, Quad(c.Pen)); }),
                              TGraCallKind::Polygon);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].Fill.Color, c.Fill) << c.Pen << " " << c.Dcol << " " << c.One << " " << c.LayerState;
        ExpectPt(fills[0].Pts[0], 10, 90);
    }
    // Against a line in the same situation: the override wins there.
    GraAtt->SetAll1Color(true, kOne);
    GraAtt->SetAttrLayer(0, 1);
    const auto lines = Of(this->Record([&] { GLDrawLine(this->doc, true, kOver, Line(1, 1, 50, 50)); }),
                          TGraCallKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Stroke.Color, kOver);
}

TYPED_TEST(GLDrawEntityTest, DegenerateSolidIsALine) {
    TEntJwwSolid s = Quad(1);
    s.DPoint2_x = s.DPoint3_x = 40 + 1e-13;
    s.DPoint2_y = s.DPoint3_y = 10;
    const auto calls = this->Record([&] { GLDrawSolid(this->doc, true, 0, s); });
    EXPECT_TRUE(Of(calls, TGraCallKind::Polygon).empty());
    const auto lines = Of(calls, TGraCallKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    ExpectPt(lines[0].Pts[0], 10, 90);
    ExpectPt(lines[0].Pts[1], 40, 90);
    // Under a block transform: the transformed ends.
    const auto moved = Of(this->Record([&] { GLDrawSolid2(this->doc, true, 0, s, false, 2, 20, 0, 1, 0, 0, 1); }),
                          TGraCallKind::Line);
    ASSERT_EQ(moved.size(), 1u);
    ExpectPt(moved[0].Pts[0], 15, 95);
    ExpectPt(moved[0].Pts[1], 30, 95);
    // A tenth of a unit apart: a filled solid after all.
    s.DPoint3_y = 10.1;
    EXPECT_EQ(Of(this->Record([&] { GLDrawSolid(this->doc, true, 0, s); }), TGraCallKind::Polygon).size(), 1u);
}

TYPED_TEST(GLDrawEntityTest, ArcSolidsByKind) {
    TEntJwwSolid s = Quad(1, 101);
    s.start_x = s.start_y = 50;
    s.end_x = 20;      // radius
    s.end_y = 1;       // flatness
    s.DPoint2_x = 0;   // tilt
    s.DPoint2_y = 0;   // start
    s.DPoint3_x = std::numbers::pi / 2;
    s.DPoint3_y = 0;   // sector: the arc and the centre
    const auto fills = Of(this->Record([&] { GLDrawSolid(this->doc, true, 0, s); }), TGraCallKind::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    for (const TPointF& p : fills[0].Pts) EXPECT_LE(std::hypot(p.X - 50.0, p.Y - 50.0), 20.01);
    s.att.nPenStyle = 111;  // the outline
    const auto outline = this->Record([&] { GLDrawSolid(this->doc, true, 0, s); });
    EXPECT_TRUE(Of(outline, TGraCallKind::Polygon).empty());
    EXPECT_FALSE(Of(outline, TGraCallKind::Path).empty());
    s.att.nPenStyle = 104;  // no such kind: nothing
    EXPECT_TRUE(ColourRuns(this->Record([&] { GLDrawSolid(this->doc, true, 0, s); })).empty());
}

TYPED_TEST(GLDrawEntityTest, DimensionValueUnderABlock) {
    ASSERT_TRUE(GraSetView(0, 0, 4, 400, 400));
    TEntJwwSunpo d = Dimension(0);
    d.Sen = Line(10, 30, 20, 30, Att(5));
    d.Moji = Moji(u"1000", 12, 32, 18, 32, Att(6, 1, 0x2));
    // A translation keeps the stored text.
    EXPECT_EQ(DrawnText(this->Record([&] { GLDrawSunpo2(this->doc, true, false, 0, d, false, 1, 5, 5, 1, 0, 0, 1); })),
              u"1000");
    // A quarter turn doubling lengths: the line measures 20 now.
    const TBlockTrans t{0, -2, 2, 0, 80, 0};
    const std::u16string value = SunpoStr(0x2, 0, 10, 30, 20, 30, 1, t);
    EXPECT_EQ(value, u"20");
    EXPECT_EQ(DrawnText(this->Record([&] { GLDrawSunpo2(this->doc, true, false, 0, d, false, 1, 80, 0, 0, -2, 2, 0); })),
              value);
    // A plain quarter turn keeps the length but measures it anew all the same.
    EXPECT_EQ(DrawnText(this->Record([&] { GLDrawSunpo2(this->doc, true, false, 0, d, false, 1, 80, 0, 0, -1, 1, 0); })),
              u"10");
    // The line's group scale multiplies it; a group scale of 0 counts as 1.
    this->doc.EntLgrp[0].adScale = 100;
    EXPECT_EQ(DrawnText(this->Record([&] { GLDrawSunpo2(this->doc, true, false, 0, d, false, 1, 80, 0, 0, -2, 2, 0); })),
              u"2000");
    this->doc.EntLgrp[0].adScale = 0;
    EXPECT_EQ(DrawnText(this->Record([&] { GLDrawSunpo2(this->doc, true, false, 0, d, false, 1, 80, 0, 0, -2, 2, 0); })),
              u"20");
    // Without the flag the stored text stays.
    d.Moji.att.nPenWidth = 0;
    EXPECT_EQ(DrawnText(this->Record([&] { GLDrawSunpo2(this->doc, true, false, 0, d, false, 1, 80, 0, 0, -2, 2, 0); })),
              u"1000");
}

// A picture file of its own in a folder of its own, removed afterwards.
struct TPictureFolder {
    TPictureFolder() {
        dir = std::filesystem::temp_directory_path() / ("gldraw-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "photo.png") << "not decoded by the recording canvas";
    }
    ~TPictureFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

TYPED_TEST(GLDrawEntityTest, ImagesFromTheBoundImageFolder) {
    TPictureFolder pics;
    this->doc.BindImageFolder = pics.dir;
    this->canvas.Pictures[pics.dir / "photo.png"] = {400, 200};
    const TEntJwwMoji m = Moji(u"^@BM%temp%photo.png,40,20", 10, 10, 50, 10);
    const auto calls = this->Record([&] { GLDrawImage(this->doc, true, 0, m); });
    const auto loads = Of(calls, TGraCallKind::Load);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].File, pics.dir / "photo.png");
    const auto images = Of(calls, TGraCallKind::Image);
    ASSERT_EQ(images.size(), 1u);
    // Fit to the width: 40 wide, 20 high from (10, 10) up.
    EXPECT_NEAR(images[0].Rect.Right - images[0].Rect.Left, 40, 1e-3);
    EXPECT_NEAR(images[0].Rect.Bottom - images[0].Rect.Top, 20, 1e-3);
    // Frame mode opens nothing and draws the frame.
    const auto frame = this->Record([&] { GLDrawImage(this->doc, false, 0, m); });
    EXPECT_TRUE(Of(frame, TGraCallKind::Load).empty());
    const auto paths = Of(frame, TGraCallKind::Path);
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].Pts.size(), 6u);
    ExpectPt(paths[0].Pts[0], 10, 90);
    ExpectPt(paths[0].Pts[2], 50, 70);
    // No comma, no name: nothing; the extended form turns the picture.
    EXPECT_TRUE(this->Record([&] { GLDrawImage(this->doc, true, 0, Moji(u"^@BM%temp%photo.png", 10, 10, 50, 10)); })
                    .empty());
    EXPECT_TRUE(this->Record([&] { GLDrawImage(this->doc, true, 0, Moji(u"^@BM,40,20", 10, 10, 50, 10)); }).empty());
    const auto turned = Of(this->Record([&] {
        GLDrawImage(this->doc, true, 0, Moji(u"^@BM%temp%photo.png,40,20,0,0,1,90", 10, 10, 50, 10));
    }), TGraCallKind::Image);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(std::fabs(turned[0].Matrix.m12), 1, 1e-9);
}

TYPED_TEST(GLDrawEntityTest, ImagesUnderABlock) {
    TPictureFolder pics;
    this->doc.BindImageFolder = pics.dir;
    this->canvas.Pictures[pics.dir / "photo.png"] = {400, 200};
    // Doubled and turned a quarter: 40 x 20 becomes 80 x 40 from (60, 20), at 90 degrees.
    ASSERT_TRUE(GraSetView(0, 0, 1, 200, 200));
    const TEntJwwMoji m = Moji(u"^@BM%temp%photo.png,40,20", 10, 10, 50, 10);
    const auto frame = Of(this->Record([&] { GLDrawImage2(this->doc, false, 0, m, false, 1, 80, 0, 0, -2, 2, 0); }),
                          TGraCallKind::Path);
    ASSERT_EQ(frame.size(), 1u);
    ASSERT_EQ(frame[0].Pts.size(), 6u);
    ExpectPt(frame[0].Pts[0], 60, 180);  // (60, 20)
    ExpectPt(frame[0].Pts[1], 60, 100);  // 80 along the turned width: (60, 100)
    ExpectPt(frame[0].Pts[2], 20, 100);  // and 40 across: (20, 100)
    const auto pic = this->Record([&] { GLDrawImage2(this->doc, true, 0, m, false, 1, 80, 0, 0, -2, 2, 0); });
    ASSERT_EQ(Of(pic, TGraCallKind::Load).size(), 1u);
    EXPECT_EQ(Of(pic, TGraCallKind::Load)[0].File, pics.dir / "photo.png");
}

TYPED_TEST(GLDrawEntityTest, BoundImageNamesWithoutAFolder) {
    // No folder: the rest of the name as it stands, never a path from the
    // root; a name climbing out of the folder is only looked at.
    this->doc.BindImageFolder.clear();
    for (const char16_t* s : {u"^@BM%temp%photo.png,40,20", u"^@BM%temp%../../etc/passwd.png,40,20",
                              u"^@BM%temp%,40,20"}) {
        const auto calls = this->Record([&] { GLDrawImage(this->doc, true, 0, Moji(s, 10, 10, 50, 10)); });
        for (const TGraCall& l : Of(calls, TGraCallKind::Load)) EXPECT_TRUE(l.File.is_relative());
        EXPECT_TRUE(AllFinite(calls));
    }
}

}  // namespace
