// Records of a damaged file on the per-entity drawing: layers and groups
// beyond the sixteen, pens, line types, text kinds and point codes of any
// value, coordinates, sizes and transforms that are not finite or far out,
// image texts of any shape. Nothing may crash, and whatever reaches the
// canvas is finite.
#include "GLDrawFixture.h"

#include <limits>
#include <random>

namespace {

// Adds nothing to the fixture; it gives these tests a suite of their own, run once for the drawing
// and once for the symbol.
template <class Doc>
class GLDrawHostileTest : public GLDrawTest<Doc> {};
TYPED_TEST_SUITE(GLDrawHostileTest, GLDrawDocs);

TYPED_TEST(GLDrawHostileTest, LayersBeyondSixteenShowAsLayersInStateOne) {
    constexpr std::uint32_t kPen = 0xFF204060;
    GraAtt->SetAttrCol(1, kPen, 0.5, 0.05);
    const std::uint32_t back = GraAtt->GetBackColor();
    // The cases below tell hidden from shown by colour alone, which needs the two colours to
    // differ.
    ASSERT_NE(back, kPen);
    for (int n = 0; n < 256; ++n) GraAtt->SetAttrLayer(n, 3);  // every real layer hidden
    struct Case {
        int Group;
        int Layer;
        std::uint32_t Colour;
    };
    // Group 15 with layer 15 is the last real layer and takes the background colour; one step
    // further, group 16, must keep the pen colour. 65535 is the largest value the 16-bit fields
    // hold.
    for (const Case& c : {Case{0, 0, back}, Case{15, 15, back}, Case{16, 0, kPen}, Case{0, 65535, kPen},
                          Case{65535, 65535, kPen}}) {
        const auto calls = this->Record(
            [&] { GLDrawLine(this->doc, true, 0, Line(10, 10, 50, 50, Att(1, 1, 0, c.Group, c.Layer))); });
        const auto lines = PaintCalls(calls);
        // A line on a hidden layer is still painted, only in the background colour, so one call is
        // expected in all five cases. Stops here otherwise, as lines[0] would not exist.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Stroke.Color, c.Colour) << c.Group << " " << c.Layer;
    }
}

TYPED_TEST(GLDrawHostileTest, InvalidPensAndLineTypes) {
    GraAtt->SetDisplayMode(true);
    // Pens and line types are crossed, 36 pairs in all, and the extremes 65535 and 255 are the
    // largest values their fields hold.
    for (int pen : {0, 10, 11, 100, 357, 65535}) {
        for (int style : {0, 9, 10, 30, 63, 255}) {
            const TEntJwwAttr a = Att(pen, style, 0);
            // Line, whole circle and point share one recording, so the check below asks that at
            // least one of them paints, not that all three do.
            const auto calls = this->Record([&] {
                GLDrawLine(this->doc, true, 0, Line(10, 10, 50, 50, a));
                TEntJwwEnko e;
                e.att = a;
                e.start_x = e.start_y = 50;
                e.dHankei = 20;
                e.dHenpeiRitsu = 1;
                e.bZenEnFlg = 1;
                GLDrawEnko(this->doc, true, 0, e);
                TEntJwwTen p;
                p.att = a;
                p.start_x = p.start_y = 30;
                // All bits set, which is -1 when read as a signed code.
                p.nCode = 0xFFFFFFFF;
                GLDrawTen(this->doc, true, 0, p);
            });
            EXPECT_FALSE(PaintCalls(calls).empty()) << pen << " " << style;
            EXPECT_TRUE(AllFinite(calls));
        }
    }
}

TYPED_TEST(GLDrawHostileTest, ImageTextsOfAnyShape) {
    std::u16string commas = u"^@BMa.png";
    // Far more comma-separated fields than the other texts have, to try the splitting of the text
    // against any fixed number of fields.
    for (int i = 0; i < 1000; ++i) commas += u",1";
    for (const std::u16string& s :
         {commas, std::u16string(u"^@BMa.png,nan,nan,nan,nan,nan,nan"), std::u16string(u"^@BMa.png,1e300,1e300"),
          std::u16string(u"^@BMa.png,1e300,1e300,1e300,1e300,1e300,1e300"), std::u16string(u"^@BMa.png,-1e300,5"),
          std::u16string(u"^@BM%temp%,1,1"), std::u16string(u"^@BM%temp%../../x.png,10,10,0,0,1,45"),
          std::u16string(u"^@BM,,,,,,,,,,,,"), std::u16string(u"^@BM\xD800,10,10")}) {
        for (bool disp : {true, false}) {
            const auto calls = this->Record([&] {
                const TEntJwwMoji m = Moji(s, 10, 10, 50, 10);
                GLDrawImage(this->doc, disp, 0, m);
                // 1e300 is finite but its square is not, so a length worked out from this matrix
                // by squaring overflows.
                GLDrawImage2(this->doc, disp, 0, m, false, 1, 0, 0, 1e300, 0, 0, 1e300);
                // The identity transform with divisor 0; the flag before it is false, so the
                // divisor is not ignored.
                GLDrawImage2(this->doc, disp, 0, m, false, 0, 0, 0, 1, 0, 0, 1);
                GLDrawMoji(this->doc, disp, 0, m);
            });
            // Only finiteness is asked: a malformed image text may paint nothing at all.
            EXPECT_TRUE(AllFinite(calls));
        }
    }
}

// Values of every kind a damaged record may hold.
class THostileValues {
public:
    // A fixed seed makes a run repeatable. Values depend on the order of the draws, so adding or
    // moving one changes every record after it.
    explicit THostileValues(std::uint64_t seed) : rng_(seed) {}

    double Real() {
        static constexpr double kSpecial[] = {0,      1,     -1,    0.5,    1e-300, -1e-300, 1e300, -1e300,
                                              1e15,   1e100, 2e100, 1e-14, std::numeric_limits<double>::infinity(),
                                              -std::numeric_limits<double>::infinity(),
                                              std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::denorm_min()};
        // One value in three is special, with each of the 16 equally likely; the rest lie between
        // -50 and 150, so that enough records stay ordinary and get drawn rather than turned away.
        if (Pick(3) == 0) return kSpecial[Pick(std::size(kSpecial))];
        return std::uniform_real_distribution<double>(-50, 150)(rng_);
    }
    // The shift is done in 64 bits so that n = 32 gives a full mask; Bits(16) yields 0 to 65535.
    std::uint32_t Bits(int n) { return static_cast<std::uint32_t>(rng_() & ((std::uint64_t{1} << n) - 1)); }
    // n must not be zero, as it is the divisor of the remainder.
    std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
    // A small value most of the time, else any of the field's.
    std::uint16_t Field(int small) { return static_cast<std::uint16_t>(Pick(4) == 0 ? Bits(16) : Pick(small)); }

    TEntJwwAttr Attr() {
        TEntJwwAttr a;
        // Two in three styles are 0 to 9, which include the patterned types 2 and 3 set up in the
        // sweep; the others may be any byte.
        a.nPenStyle = static_cast<std::uint8_t>(Pick(3) == 0 ? Bits(8) : Pick(10));
        a.nPenColor = Field(11);
        a.nPenWidth = Field(60);
        a.nLayer = Field(16);
        a.nGLayer = Field(16);
        a.sFlg = static_cast<std::uint16_t>(Bits(16));
        return a;
    }
    std::u16string Text() {
        // The single surrogates are invalid UTF-16 alone, but form a valid pair when the second
        // happens to follow the first. About one text in twenty opens with ^@BM.
        static const std::u16string kPieces[] = {u"^@BM", u",", u"%temp%", u"../", u"1", u"1e300", u"nan",
                                                 u"a.png", u"文字", u"ｱ", u"^", u"%", u"$", u"&", u" ",
                                                 std::u16string(1, u'\xD800'), std::u16string(1, u'\xDC00'),
                                                 u"\r\n", u"-5", u"45"};
        std::u16string s;
        const std::size_t n = Pick(12);
        for (std::size_t i = 0; i < n; ++i) s += kPieces[Pick(std::size(kPieces))];
        return s;
    }
    TEntJwwLine Line() {
        TEntJwwLine l;
        l.att = Attr();
        l.start_x = Real();
        l.start_y = Real();
        l.end_x = Real();
        l.end_y = Real();
        return l;
    }
    TEntJwwTen Ten() {
        TEntJwwTen p;
        p.att = Attr();
        // Half of the points are given style 100, which an arbitrary byte would rarely hit.
        if (Pick(2) == 0) p.att.nPenStyle = 100;
        p.start_x = Real();
        p.start_y = Real();
        p.bKariten = Pick(4) == 0 ? Bits(32) : static_cast<std::uint32_t>(Pick(2));
        // The usual range is -8 to 11, with negative codes wrapping to large unsigned ones: a pick
        // of 5 gives -3, stored as 4294967293.
        p.nCode = Pick(3) == 0 ? Bits(32) : static_cast<std::uint32_t>(static_cast<int>(Pick(20)) - 8);
        p.radKaitenKaku = Real();
        p.dBairitsu = Real();
        return p;
    }
    TEntJwwEnko Enko() {
        TEntJwwEnko e;
        e.att = Attr();
        e.start_x = Real();
        e.start_y = Real();
        // Radius, flattening and angles all come from Real, so zero, negative and NaN values occur
        // in each of them.
        e.dHankei = Real();
        e.dHenpeiRitsu = Real();
        e.radKaishiKaku = Real();
        e.radEnkoKaku = Real();
        e.radKatamukiKaku = Real();
        e.bZenEnFlg = Pick(3) == 0 ? Bits(32) : static_cast<std::uint32_t>(Pick(2));
        return e;
    }
    TEntJwwMoji Moji() {
        TEntJwwMoji m;
        m.att = Attr();
        m.start_x = Real();
        m.start_y = Real();
        m.end_x = Real();
        m.end_y = Real();
        // Half of the text kinds stay below 40000, the others use all 32 bits.
        m.nMojiShu = Pick(2) == 0 ? Bits(32) : static_cast<std::uint32_t>(Pick(40000));
        m.dSizeX = Real();
        m.dSizeY = Real();
        m.dKankaku = Real();
        m.degKakudo = Real();
        m.strFontName = Pick(2) == 0 ? u"@@@@" : u"ＭＳ 明朝";
        m.str = Text();
        return m;
    }
    TEntJwwSolid Solid() {
        TEntJwwSolid s;
        s.att = Attr();
        // Holds the arc-shaped styles 101, 105 and 111 together with other values around and
        // beyond them, so both readings of the corner fields are reached.
        static constexpr int kStyles[] = {1, 100, 101, 104, 105, 106, 111, 200, 255};
        if (Pick(2) == 0) s.att.nPenStyle = static_cast<std::uint8_t>(kStyles[Pick(std::size(kStyles))]);
        if (Pick(3) == 0) s.att.nPenColor = 10;
        // The arc-shaped styles read these same fields as radius, flattening and angles, so one
        // loop supplies bad values for both shapes.
        for (double* v : {&s.start_x, &s.start_y, &s.end_x, &s.end_y, &s.DPoint2_x, &s.DPoint2_y, &s.DPoint3_x,
                          &s.DPoint3_y})
            *v = Real();
        s.Color = Bits(32);
        return s;
    }
    TEntJwwSunpo Sunpo() {
        TEntJwwSunpo d;
        d.att = Attr();
        // Zero in at least half of the records, so dimensions are drawn both with and without the
        // SXF mode.
        d.bSxfMode = static_cast<std::uint16_t>(Pick(2) == 0 ? 0 : Bits(16));
        d.Sen = Line();
        d.Ho1 = Line();
        d.Ho2 = Line();
        d.Te1 = Ten();
        d.Te2 = Ten();
        d.Kt1 = Ten();
        d.Kt2 = Ten();
        d.Moji = Moji();
        return d;
    }

private:
    // One engine serves all the helpers, which is why the order of their calls decides every
    // value.
    std::mt19937_64 rng_;
};

TYPED_TEST(GLDrawHostileTest, SeededSweepOfDamagedRecordsInsideAndOutsideBlocks) {
    // Each document type starts again from this seed. A failing round can only be reached by
    // running the rounds before it.
    THostileValues v(0x44a);
    auto& d = this->doc;
    GraAtt->SetAttrTypseg(2, 2);
    GraAtt->SetAttrTyppat(2, std::vector<double>{3, -2});
    GraAtt->SetAttrTypPit(2);
    GraAtt->SetAttrTypamp(3, 1);
    GraAtt->SetAttrTypseg(3, 2);
    GraAtt->SetAttrTyppat(3, std::vector<double>{2, -1});
    GraAtt->SetAttrTypPit(3);
    constexpr int kRounds = 10000;
    int painted = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Settings are redrawn every 50 rounds, 200 times in all, and shared by the records in
        // between.
        if (round % 50 == 0) {
            GraAtt->SetDisplayMode(v.Pick(2) == 0);
            GraAtt->SetAll1Color(v.Pick(4) == 0, 0xFF00AA00);
            static constexpr double kScales[] = {0.01, 1, 4, 1000};
            ASSERT_TRUE(GraSetView(0, 0, kScales[v.Pick(4)], 200, 200));
            // Must come before the clear and the new scales: it restores the layer groups that an
            // earlier pass may have emptied.
            d.DataDefaultSet();
            if (v.Pick(5) == 0) d.EntLgrp.clear();
            // Group scales can become zero, negative or NaN; when the groups were just cleared the
            // loop does nothing.
            for (TEntJwwLayerGroup& g : d.EntLgrp) g.adScale = v.Real();
        }
        const bool disp = v.Pick(2) == 0;
        const bool hojof = v.Pick(2) == 0;
        const std::uint32_t dcol = v.Pick(3) == 0 ? v.Bits(32) : 0;
        const bool lf = v.Pick(2) == 0;
        const double sc = v.Pick(3) == 0 ? v.Real() : 1.0;
        double t[6];
        for (double& x : t) x = v.Real();
        // A third of the transforms become a rotation, which wholly random coefficients would
        // hardly ever form. The angle can still be infinite or NaN, which makes the coefficients
        // NaN, and the offsets t[0] and t[1] stay as drawn.
        if (v.Pick(3) == 0) {  // a plain turn
            const double a = v.Real();
            t[2] = std::cos(a);
            t[3] = -std::sin(a);
            t[4] = std::sin(a);
            t[5] = std::cos(a);
        }
        // Records are made before the recording starts, so the plain drawings and those ending in
        // 2 get the same ones.
        const TEntJwwLine line = v.Line();
        const TEntJwwEnko arc = v.Enko();
        const TEntJwwTen ten = v.Ten();
        const TEntJwwMoji moji = v.Moji();
        const TEntJwwSunpo dim = v.Sunpo();
        const TEntJwwSolid solid = v.Solid();
        const auto calls = this->Record([&] {
            GLDrawLine(d, disp, dcol, line);
            GLDrawEnko(d, disp, dcol, arc);
            GLDrawTen(d, disp, dcol, ten);
            GLDrawMoji(d, disp, dcol, moji);
            // The same text goes to the image drawing whether or not it starts as an image text.
            GLDrawImage(d, disp, dcol, moji);
            GLDrawSunpo(d, disp, hojof, dcol, dim);
            GLDrawSolid(d, disp, dcol, solid);
            GLDrawLine2(d, disp, dcol, line, lf, sc, t[0], t[1], t[2], t[3], t[4], t[5]);
            GLDrawEnko2(d, disp, dcol, arc, lf, sc, t[0], t[1], t[2], t[3], t[4], t[5]);
            GLDrawTen2(d, disp, dcol, ten, lf, sc, t[0], t[1], t[2], t[3], t[4], t[5]);
            GLDrawMoji2(d, disp, dcol, moji, lf, sc, t[0], t[1], t[2], t[3], t[4], t[5]);
            // Combines the string of one text with the placement and size of another, the text of
            // the dimension.
            GLDrawMoji3(d, disp, dcol, moji.str, dim.Moji, lf, sc, t[0], t[1], t[2], t[3], t[4], t[5]);
            GLDrawImage2(d, disp, dcol, moji, lf, sc, t[0], t[1], t[2], t[3], t[4], t[5]);
            GLDrawSunpo2(d, disp, hojof, dcol, dim, lf, sc, t[0], t[1], t[2], t[3], t[4], t[5]);
            GLDrawSolid2(d, disp, dcol, solid, lf, sc, t[0], t[1], t[2], t[3], t[4], t[5]);
        });
        // Stops at the first bad round, since its number is what is needed to find the record
        // again.
        ASSERT_TRUE(AllFinite(calls)) << "round " << round;
        if (!PaintCalls(calls).empty()) ++painted;
        // The buffer outlives a single drawing, so it must be empty again after the fifteen calls,
        // however bad the records; points left behind would still be there for the next drawing.
        EXPECT_TRUE(PolyLineBuf.empty());
    }
    // The sweep reaches the canvas, not only the guards.
    EXPECT_GT(painted, kRounds / 2);
}

}  // namespace
