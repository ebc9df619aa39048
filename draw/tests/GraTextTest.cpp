// Text drawing on the recording canvas. Each character's cell is found back
// from what the canvas was given: the glyph box (one em high, one em or half
// an em wide, standing on the text rectangle's bottom) mapped through the
// matrix in force and then from screen to drawing coordinates.
#include "DrawFixture.h"

#include "draw/GraText.h"
#include "platform/tests/CpuSeconds.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

struct TCell {
    std::u16string Text;
    std::u16string Family;
    double CX, CY;       // centre
    double BaseX, BaseY; // the glyph's baseline direction (unit length at w = h)
    double UpX, UpY;     // the glyph's up direction
    double Corner[4][2]; // upper-left, upper-right, lower-left, lower-right of the glyph box
};

// Screen to drawing coordinates.
void ToWorld(double sx, double sy, double& x, double& y) {
    x = sx / ViewScale + ViewOrgX;
    y = (ScreenHeight - sy) / ViewScale + ViewOrgY;
}

class TextTest : public DrawTest {
protected:
    void View(double orgX, double orgY, double scale, double px = 600) {
        ASSERT_TRUE(GraSetView(orgX, orgY, scale, px, px));
    }

    std::vector<TCell> Cells() const {
        std::vector<TCell> out;
        for (const TGraCall* c : canvas.OfKind(TGraCallKind::Text)) {
            const double hp = c->Font.Size;
            const double sx = c->Rect.Left;
            const double sy = (c->Rect.Top + c->Rect.Bottom) / 2;
            EXPECT_NEAR(c->Rect.Bottom - c->Rect.Top, 2 * hp, 1e-3);
            const bool half = c->Text.size() == 1 && IsHankakuForTest(c->Text[0]);
            const double gw = half ? hp / 2 : hp;
            TCell cell;
            cell.Text = c->Text;
            cell.Family = c->Font.Family;
            const double pre[4][2] = {{sx, sy}, {sx + gw, sy}, {sx, sy + hp}, {sx + gw, sy + hp}};
            for (int k = 0; k < 4; ++k) {
                double mx = 0, my = 0;
                c->Matrix.Map(pre[k][0], pre[k][1], mx, my);
                ToWorld(mx, my, cell.Corner[k][0], cell.Corner[k][1]);
            }
            cell.CX = (cell.Corner[0][0] + cell.Corner[3][0]) / 2;
            cell.CY = (cell.Corner[0][1] + cell.Corner[3][1]) / 2;
            // Directions through the matrix's linear part, y flipped to the drawing's.
            cell.BaseX = c->Matrix.m11;
            cell.BaseY = -c->Matrix.m12;
            cell.UpX = -c->Matrix.m21;
            cell.UpY = c->Matrix.m22;
            out.push_back(cell);
        }
        return out;
    }
    static bool IsHankakuForTest(char16_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F); }

    // The matrix is back to the identity after every character.
    void ExpectMatrixRestored() const {
        for (const TGraCall* c : canvas.OfKind(TGraCallKind::SetMatrix)) EXPECT_EQ(c->Matrix, TGraMatrix{});
        EXPECT_EQ(canvas.GetMatrix(), TGraMatrix{});
    }
};

TEST_F(TextTest, BlankTextsGiveTwoAndBlanksKeepTheirAdvance) {
    View(-10, -10, 10);
    for (const std::u16string t : {u"", u" ", u"　 \t", u"\r\n"}) {
        EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"ＭＳ ゴシック", 0, 0, 0, 10, 10, 1, t), 2);
    }
    EXPECT_TRUE(canvas.Calls.empty());

    // "A B": the blank takes a half-width advance and draws nothing.
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"ＭＳ ゴシック", 0, 0, 0, 10, 10, 1, u"A B"), 0);
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NEAR(cells[0].Corner[2][0], 0, 1e-3);
    EXPECT_NEAR(cells[1].Corner[2][0], 11, 1e-3);
    EXPECT_NEAR(cells[1].Corner[3][0], 16, 1e-3);
    ExpectMatrixRestored();
}

TEST_F(TextTest, HalfWidthCellsAndTheirCentres) {
    View(-10, -10, 10);
    EXPECT_EQ(GraDrawMojiLine(&ctx, 5, u"ＭＳ 明朝", 0, 0, 0, 10, 10, 1, u"AB"), 0);
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NEAR(cells[0].CX, 2.5, 1e-3);
    EXPECT_NEAR(cells[0].CY, 5, 1e-3);
    EXPECT_NEAR(cells[1].CX, 8, 1e-3);
    EXPECT_NEAR(cells[1].CY, 5, 1e-3);
    // The glyph is squeezed to the cell: 5 wide and 10 high.
    EXPECT_NEAR(cells[0].Corner[1][0] - cells[0].Corner[0][0], 5, 1e-3);
    EXPECT_NEAR(cells[0].Corner[0][1] - cells[0].Corner[2][1], 10, 1e-3);
    const auto fonts = canvas.OfKind(TGraCallKind::SetFont);
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts[0]->Font.Family, u"ＭＳ 明朝");
    EXPECT_FLOAT_EQ(fonts[0]->Font.Size, 100);
    EXPECT_TRUE(fonts[0]->Font.Bold);
    EXPECT_FALSE(fonts[0]->Font.Italic);
    EXPECT_TRUE(fonts[0]->Font.Underline);
    EXPECT_FALSE(fonts[0]->Font.StrikeOut);
}

TEST_F(TextTest, VerticalWritingTurnsMirrorsAndShifts) {
    View(-20, -50, 10);
    const double h = 10;
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"@ＭＳ ゴシック", 0, 0, -kPi / 2, h, 10, 0, u"あ（。，A"), 0);
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 5u);
    for (const TCell& c : cells) EXPECT_EQ(c.Family, u"ＭＳ ゴシック");
    struct Want {
        double baseX, baseY, upX, upY, across;
    };
    // The line runs down (-y); across it is +x.
    const Want want[] = {
        {1, 0, 0, 1, 0.5 * h},    // upright: angle 0
        {0, -1, 1, 0, 0.5 * h},   // "（" along the line
        {0, -1, -1, 0, 0.5 * h},  // "。" along the line, mirrored
        {1, 0, 0, 1, 0.9 * h},    // "，" upright, further across
        {0, -1, 1, 0, 0.5 * h},   // a half-width letter along the line, half as long
    };
    double along = 0;
    const double advances[] = {10, 10, 10, 10, 5};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cells[i].BaseX, want[i].baseX, 1e-9);
        EXPECT_NEAR(cells[i].BaseY, want[i].baseY, 1e-9);
        EXPECT_NEAR(cells[i].UpX, want[i].upX, 1e-9);
        EXPECT_NEAR(cells[i].UpY, want[i].upY, 1e-9);
        const double half = i == 4 ? h / 4 : h / 2;
        EXPECT_NEAR(cells[i].CX, want[i].across, 1e-3);
        EXPECT_NEAR(cells[i].CY, -(along + half), 1e-3);
        along += advances[i];
    }
    ExpectMatrixRestored();
}

TEST_F(TextTest, AtMostFourAtSignsAreTakenFromTheFontName) {
    View(-10, -10, 10);
    const double a = 0.3;
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"@@@@@ＭＳ ゴシック", 0, 0, a, 10, 10, 0, u"あ"), 0);
    auto cells = Cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].Family, u"@ＭＳ ゴシック");
    // Four quarter turns: upright is the line angle again.
    EXPECT_NEAR(cells[0].BaseX, std::cos(a), 1e-9);
    EXPECT_NEAR(cells[0].BaseY, std::sin(a), 1e-9);

    canvas.Clear();
    const std::u16string many = std::u16string(10000, u'@') + u"X";
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, many, 0, 0, 0, 10, 10, 0, u"あ"), 0);
    cells = Cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].Family.size(), 9997u);
}

TEST_F(TextTest, TwoPixelsMakeADotAndThreeThousandOneNothing) {
    View(0, 0, 2.5);
    EXPECT_EQ(GraDrawMojiChar(&ctx, 0, u"あ", 10, 10, 1, 1, 0), 0);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::Text).size(), 1u);
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"x", 10, 10, 0, 1, 1, 0, u"あ"), 0);

    View(0, 0, 2);
    canvas.Clear();
    EXPECT_EQ(GraDrawMojiChar(&ctx, 0, u"あ", 10, 10, 1, 1, 0), 2);
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"x", 10, 10, 0, 1, 1, 0, u"あ"), 2);
    EXPECT_TRUE(canvas.OfKind(TGraCallKind::Text).empty());
    EXPECT_EQ(canvas.OfKind(TGraCallKind::BrushLine).size(), 2u);

    // A line too short on screen is a dot too, whatever its height.
    canvas.Clear();
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"x", 10, 10, 0, 10, 0.5, 0, u"i"), 2);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::BrushLine).size(), 1u);

    View(0, 0, 1, 100);
    canvas.Clear();
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"x", 10, 10, 0, 3001, 10, 0, u"あ"), 1);
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"x", 10, 10, 0, 10, 3001, 0, u"あ"), 1);
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"x", 10, 10, 0, 3000, 10, 0, u"あ"), 0);
}

TEST_F(TextTest, NegativeHeightHangsBelowUpsideDown) {
    View(0, 0, 10);
    EXPECT_EQ(GraDrawMojiChar(&ctx, 0, u"A", 10, 10, -5, 5, 0), 0);
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 1u);
    // The glyph box's top edge lies at the base point's y, its bottom 5 below:
    // mirrored, the glyph's upper-left corner maps to the cell's lower left.
    EXPECT_NEAR(cells[0].Corner[0][0], 10, 1e-3);
    EXPECT_NEAR(cells[0].Corner[0][1], 5, 1e-3);
    EXPECT_NEAR(cells[0].Corner[3][0], 12.5, 1e-3);
    EXPECT_NEAR(cells[0].Corner[3][1], 10, 1e-3);
    EXPECT_NEAR(cells[0].UpY, -1, 1e-9);
    ExpectMatrixRestored();
}

TEST_F(TextTest, BasePointKinds) {
    View(0, 0, 10);
    const double h = 4;
    const double w = 6;
    // Upper-left corner of the cell relative to the base point (full-width).
    const struct {
        int kind;
        double dx, dy;
    } cases[] = {{0, 0, h},      {1, -w / 2, h},     {2, -w, h}, {3, 0, h / 2}, {4, -w / 2, h / 2},
                 {5, -w, h / 2}, {6, 0, 0},          {7, -w / 2, 0}, {8, -w, 0}, {9, 0, h}, {-1, 0, h}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        canvas.Clear();
        ASSERT_EQ(GraDrawMojiChar(&ctx, c.kind, u"あ", 20, 20, h, w, 0), 0);
        const auto cells = Cells();
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_NEAR(cells[0].Corner[0][0], 20 + c.dx, 1e-3);
        EXPECT_NEAR(cells[0].Corner[0][1], 20 + c.dy, 1e-3);
        EXPECT_NEAR(cells[0].Corner[3][0], 20 + c.dx + w, 1e-3);
        EXPECT_NEAR(cells[0].Corner[3][1], 20 + c.dy - h, 1e-3);
    }
    // Turned by 90 degrees, kind 8's corner is the base point moved -w along
    // the angle (down the y axis).
    canvas.Clear();
    ASSERT_EQ(GraDrawMojiChar(&ctx, 8, u"あ", 20, 20, h, w, kPi / 2), 0);
    const auto cells = Cells();
    EXPECT_NEAR(cells[0].Corner[0][0], 20, 1e-3);
    EXPECT_NEAR(cells[0].Corner[0][1], 20 - w, 1e-3);
}

TEST_F(TextTest, CellsAreSkippedOnlyWhenWhollyBeyondOneEdge) {
    View(0, 0, 1, 100);
    // Larger than the window: every corner outside, the window covered.
    EXPECT_EQ(GraDrawMojiChar(&ctx, 4, u"あ", 50, 50, 500, 500, 0), 0);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::Text).size(), 1u);
    canvas.Clear();
    // Straddling a corner of the window.
    EXPECT_EQ(GraDrawMojiChar(&ctx, 4, u"あ", 0, 0, 20, 20, 0.3), 0);
    // Wholly left of the window, and on its left border.
    EXPECT_EQ(GraDrawMojiChar(&ctx, 0, u"あ", -30, 50, 20, 20, 0), 1);
    EXPECT_EQ(GraDrawMojiChar(&ctx, 0, u"あ", -20, 50, 20, 20, 0), 1);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::Text).size(), 1u);
}

TEST_F(TextTest, ValuesThatAreNotFiniteReachNoCanvas) {
    View(0, 0, 10);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double good[6] = {1, 1, 0, 2, 2, 0.5};
    for (int k = 0; k < 6; ++k) {
        for (double bad : {nan, inf, -inf}) {
            double v[6];
            std::copy(std::begin(good), std::end(good), v);
            v[k] = bad;
            EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"x", v[0], v[1], v[2], v[3], v[4], v[5], u"あい"), 1) << k;
            if (k < 5) {
                const double c[5] = {v[0], v[1], v[3], v[4], v[2]};
                EXPECT_EQ(GraDrawMojiChar(&ctx, 0, u"あ", c[0], c[1], c[2], c[3], c[4]), 1) << k;
            }
        }
    }
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_EQ(GraDrawMojiLine(nullptr, 0, u"x", 1, 1, 0, 2, 2, 0, u"あ"), 3);
}

TEST_F(TextTest, SurrogatesPairedOrAlone) {
    View(-10, -10, 10);
    // A pair, a lone low, a letter, and a high at the very end.
    const std::u16string t = u"\U0001F600" + std::u16string(1, char16_t(0xDC00)) + u"A" + std::u16string(1, char16_t(0xD800));
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"x", 0, 0, 0, 10, 10, 0, t), 0);
    const auto texts = canvas.OfKind(TGraCallKind::Text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->Text.size(), 2u);
    EXPECT_EQ(texts[1]->Text, std::u16string(1, char16_t(0xDC00)));
    EXPECT_EQ(texts[3]->Text, std::u16string(1, char16_t(0xD800)));
    // Full-width advances for the pair and the lone surrogate, half for "A".
    const auto cells = Cells();
    EXPECT_NEAR(cells[2].Corner[2][0], 20, 1e-3);
    EXPECT_NEAR(cells[3].Corner[2][0], 25, 1e-3);
}

TEST_F(TextTest, LongLinesCostOnlyTheirVisibleCells) {
    View(0, 0, 10, 100);  // a window 10 units wide
    const std::u16string t(100000, u'あ');
    const double start = ThreadCpuSeconds();
    EXPECT_EQ(GraDrawMojiLine(&ctx, 0, u"x", 0.5, 1, 0, 1, 1, 0, t), 0);
    const double spent = ThreadCpuSeconds() - start;
    // Nine and a half cells lie in the window; the others get no font work.
    EXPECT_EQ(canvas.OfKind(TGraCallKind::Text).size(), 10u);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::SetFont).size(), 10u);
    // Linear work: well under a second even under the sanitizers.
    EXPECT_LT(spent, 3.0);
}

}  // namespace
