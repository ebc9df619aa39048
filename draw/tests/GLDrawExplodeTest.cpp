// A drawing with nested, turned, mirrored and scaled blocks of every kind
// draws the same figures before and after its blocks are exploded, and the
// flat drawing draws them again once written and read back.
#include "DrawFixture.h"
#include "GLDrawFixture.h"

#include "draw/BlockExplode.h"
#include "draw/GLDrawAll.h"
#include "platform/tests/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kImagePen = 7;  // only the image text uses it: its frame is left out of the comparison

struct TSeg {
    TPointF a, b;
    std::uint32_t colour;
};

struct TTextMark {
    std::u16string text;
    std::uint32_t colour;
    TPointF at;
    float size;
};

// The figures of a recording as segments by colour, and its texts.
struct TFigures {
    std::vector<TSeg> segs;
    std::vector<TTextMark> texts;
};

TFigures Figures(const std::vector<TGraCall>& calls, std::uint32_t skip) {
    TFigures f;
    for (const TGraCall& c : calls) {
        const std::uint32_t col = c.Kind == TGraCallKind::Polygon || c.Kind == TGraCallKind::Text ? c.Fill.Color
                                                                                                  : c.Stroke.Color;
        if (col == skip) continue;
        switch (c.Kind) {
        case TGraCallKind::Line:
        case TGraCallKind::BrushLine: f.segs.push_back({c.Pts[0], c.Pts[1], col}); break;
        case TGraCallKind::Path:
            for (std::size_t i = 1; i < c.Pts.size(); ++i)
                if (!c.MoveTo[i]) f.segs.push_back({c.Pts[i - 1], c.Pts[i], col});
            break;
        case TGraCallKind::Polygon:
            for (std::size_t i = 0; i < c.Pts.size(); ++i)
                f.segs.push_back({c.Pts[i], c.Pts[(i + 1) % c.Pts.size()], col});
            break;
        case TGraCallKind::Text:
            f.texts.push_back({c.Text, col, c.Matrix.Map(TPointF{c.Rect.Left, c.Rect.Bottom}), c.Font.Size});
            break;
        default: break;
        }
    }
    return f;
}

double SegDist(const TSeg& s, double x, double y) {
    const double dx = s.b.X - s.a.X, dy = s.b.Y - s.a.Y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - s.a.X) * dx + (y - s.a.Y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(x - s.a.X - t * dx, y - s.a.Y - t * dy);
}

// Every point of a's segments, sampled each half pixel, lies within tol of
// a segment of b in the same colour. Counts the points that do not.
int Uncovered(const TFigures& a, const TFigures& b, double tol) {
    int missing = 0;
    for (const TSeg& s : a.segs) {
        const double len = std::hypot(s.b.X - s.a.X, s.b.Y - s.a.Y);
        const int n = std::max(1, static_cast<int>(len / 0.5));
        for (int k = 0; k <= n; ++k) {
            const double x = s.a.X + (s.b.X - s.a.X) * k / n, y = s.a.Y + (s.b.Y - s.a.Y) * k / n;
            const bool hit = std::any_of(b.segs.begin(), b.segs.end(), [&](const TSeg& t) {
                return t.colour == s.colour && SegDist(t, x, y) <= tol;
            });
            missing += hit ? 0 : 1;
        }
    }
    return missing;
}

// The texts of a and b pair up: same string and colour, anchors within tol
// pixels, sizes within 1%.
::testing::AssertionResult SameTexts(std::vector<TTextMark> a, std::vector<TTextMark> b, double tol) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "text counts " << a.size() << " and " << b.size();
    for (const TTextMark& m : a) {
        const auto it = std::find_if(b.begin(), b.end(), [&](const TTextMark& n) {
            return n.text == m.text && n.colour == m.colour && std::hypot(n.at.X - m.at.X, n.at.Y - m.at.Y) <= tol &&
                   std::fabs(n.size - m.size) <= 0.01 * m.size;
        });
        if (it == b.end())
            return ::testing::AssertionFailure() << "no match for a text at " << m.at.X << ", " << m.at.Y;
        b.erase(it);
    }
    return ::testing::AssertionSuccess();
}

class GLDrawExplode : public GLDrawTest<TJwwData> {
protected:
    // Definition 0: one entity of every kind; definition 1: a line, a text
    // and definition 0 turned, halved and mirrored. Top level: a line,
    // definition 0 turned and scaled unevenly, definition 1 mirrored and
    // turned, and definition 0 keeping its own layers.
    void Build() {
        TJwwData& d = doc;
        ASSERT_TRUE(d.AddEntPre());
        ASSERT_TRUE(d.AddBlkDef(0, 1, 2, 1, 1, 0, 0, 4, u"inner"));
        ASSERT_TRUE(d.AddBlkDef(0, 1, 2, 1, 1, 0, 0, 4, u"outer"));
        ASSERT_TRUE(d.AddBlkLine(0, 0, 1, 2, 1, 1, 0, 0, 0, 0, 20, 5));
        ASSERT_TRUE(d.AddBlkLine(0, 0, 1, 3, 2, 2, 0, 0, 0, 8, 20, 8));
        ASSERT_TRUE(d.AddBlkArc(0, 0, 1, 2, 3, 1, 0, 0, 10, 10, 6, 0.6, 20, 230, 15));
        ASSERT_TRUE(d.AddBlkArc(0, 0, 1, 2, 4, 1, 0, 256, 25, 5, 4, 1, 0, 360, 0));
        ASSERT_TRUE(d.AddBlkTen(0, 0, 1, 2, 5, 1, 0, 0, 2, 14, 0, 1));
        ASSERT_TRUE(d.AddBlkTen(0, 0, 1, 2, 6, 3, 0, 0, 6, 14, 30, 2));
        ASSERT_TRUE(d.AddBlkMoji(0, 0, 1, 2, 1, 1, 0, 0, 0, 0, 18, 16, 18, 3, 3, 0.5, 0, u"ＭＳ ゴシック", u"平面図"));
        ASSERT_TRUE(d.AddBlkMoji(0, 0, 1, 2, 2, 1, 0, 4, 0, 28, 20, 3, 3, 0.5, 0, u"ＭＳ 明朝", u"縦"));
        ASSERT_TRUE(d.AddBlkSunpo(0, 0, 1, 2, 1, 1, 0, 0, 0, -4, 20, -4, 1, 1, 2, 0, 0, 8, -3, 12, -3, 2, 2, 0.3, 0,
                                  u"ＭＳ ゴシック", u"20"));
        ASSERT_TRUE(d.AddBlkSolid(0, 0, 1, 2, 10, 1, 0, 0, 0x2040C0, 22, 10, 26, 10, 26, 14, 22, 15));
        ASSERT_TRUE(d.AddBlkSolidA(0, 0, 1, 2, 10, 0, 0, 0xC04020, 30, 15, 3, 0.7, 10, 30, 200));
        ASSERT_TRUE(d.AddBlkSolidC(0, 0, 1, 2, 10, 2, 0, 0, 0x20A040, 30, 25, 3, 1, 0, 40, 120));
        ASSERT_TRUE(d.AddBlkSolidD(0, 0, 1, 2, 10, 2, 0, 0, 0x808000, 38, 8, 4, 2, 0.8, 5, 0, 270));
        ASSERT_TRUE(d.AddBlkMoji(0, 0, 1, 2, kImagePen, 1, 0, 0, 0, 0, 30, 10, 30, 3, 3, 0, 0, u"",
                                 u"^@BMpic.bmp,12,6"));
        ASSERT_TRUE(d.AddBlkLine(1, 0, 2, 0, 2, 1, 0, 0, -5, -5, 40, -5));
        ASSERT_TRUE(d.AddBlkMoji(1, 0, 2, 0, 3, 1, 0, 0, 0, -5, -9, -1, -9, 3, 3, 0.5, 0, u"ＭＳ ゴシック", u"外"));
        ASSERT_TRUE(d.AddBlkBlock(1, 0, 2, 0, 1, 1, 0, 0, 0, 10, 20, 0.5, -0.5, 30));
        ASSERT_TRUE(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 5, 190, 195, 190));
        ASSERT_TRUE(d.AddEntBlock(0, 3, 1, 1, 1, 0, 0, 0, 20, 120, 2, 1.5, 20));
        ASSERT_TRUE(d.AddEntBlock(0, 3, 4, 1, 1, 0, 0, 1, 150, 60, -1.5, 1.5, 45));
        ASSERT_TRUE(d.AddEntBlock(0, 5, 5, 1, 1, 0, 16, 0, 120, 140, 1.2, 1.2, -60));
        ASSERT_TRUE(d.AddEntPost());
        ASSERT_EQ(d.EntBlockTree.size(), 4u);
    }
};

TEST_F(GLDrawExplode, SameFiguresBeforeAndAfterExplodingThenThroughAFile) {
    Build();
    ASSERT_TRUE(GraSetView(0, 0, 4, 800, 800));
    GraAtt->SetDisplayMode(false);
    const std::uint32_t imageColour = [&] {
        GraSetPenJw(GraDrawCtx.get(), 0, kImagePen, 1, 0, 0);
        return GraDrawCtx->Stroke.Color;
    }();
    const std::vector<TGraCall> before = Record([&] { GLDrawALL(doc); });
    ASSERT_TRUE(BlockExplode(doc));
    EXPECT_TRUE(doc.EntBlockTree.empty());
    const std::vector<TGraCall> after = Record([&] { GLDrawALL(doc); });
    const TFigures a = Figures(before, imageColour);
    const TFigures b = Figures(after, imageColour);
    ASSERT_GT(a.segs.size(), 200u);
    ASSERT_GE(a.texts.size(), 12u);
    EXPECT_EQ(Uncovered(a, b, 1.0), 0);
    EXPECT_EQ(Uncovered(b, a, 1.0), 0);
    EXPECT_TRUE(SameTexts(a.texts, b.texts, 0.5));
    // The comparison sees a copy a few pixels out of place, and a text moved.
    TJwwData moved = doc;
    moved.EntLine.back().start_y += 1;
    moved.EntMoji.front().start_x += 0.25;
    moved.EntMoji.front().end_x += 0.25;
    const TFigures m = Figures(Record([&] { GLDrawALL(moved); }), imageColour);
    EXPECT_GT(Uncovered(m, a, 1.0), 0);
    EXPECT_FALSE(SameTexts(a.texts, m.texts, 0.5));

    TempFolder dir("explode-draw");
    ASSERT_TRUE(doc.FileOut(dir.path() / "flat.jww", 700));
    TJwwData back;
    ASSERT_TRUE(back.FileIn(dir.path() / "flat.jww"));
    EXPECT_TRUE(back.EntBlockDef.empty());
    EXPECT_TRUE(back.EntBlock.empty());
    EXPECT_TRUE(SameCalls(Record([&] { GLDrawALL(back); }), after));
}

}  // namespace
