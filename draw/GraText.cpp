// Text drawing: the line walks its characters and gives each a cell; the
// character operation finds the cell's corner on screen and fills the glyph
// under a matrix that squeezes it to the cell's width and turns it.
#include "draw/GraText.h"

#include "common/Clip.h"
#include "common/RunState.h"
#include "common/TextCleaners.h"
#include "common/TextWidth.h"
#include "draw/GraWindow.h"

#include <cmath>
#include <numbers>

namespace {

bool AllFinite(std::initializer_list<double> v) {
    for (double d : v) {
        if (!std::isfinite(d)) return false;
    }
    return true;
}

// Characters beyond U+FFFF take two UTF-16 units, a high one followed by a low one.
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// Family and style come from ctx->MojiFamily and ctx->MojiStyle, which must be set beforehand, as
// GraDrawMojiLine does; the colour is the canvas's current fill.
int GraDrawMojiChar(TGraContext* ctx, int kind, const std::u16string& ch, double x, double y, double h, double w,
                    double angle) {
    if (!GraReady(ctx)) return 3;
    if (ch.empty() || ch == u" " || ch == u"\u3000") return 2;
    if (!AllFinite({x, y, h, w, angle})) return 1;
    const bool mirror = h < 0;
    // From here on h is positive. Swapping bottom and top kinds puts the cell across the base
    // point: h -3 with kind 0 becomes h 3 with kind 6, whose cell hangs below. Kinds 3 to 5 stay,
    // since a centred cell covers the same place either way.
    if (mirror) {
        h = -h;
        if (kind >= 0 && kind <= 2) {
            kind += 6;
        } else if (kind >= 6 && kind <= 8) {
            kind -= 6;
        }
    }
    if (h * ViewScale > kGraMaxMojiPx || std::fabs(w) * ViewScale > kGraMaxMojiPx) return 1;
    const double cw = IsHankaku(ch) ? std::fabs(w) / 2 : std::fabs(w);

    // (dx, dy) leads from the base point to the cell's upper-left corner before turning: kind 4
    // with cw 4 and h 3 gives (-2, 1.5).
    double dx = 0;
    double dy = h;
    switch (kind) {
    case 1: dx = -cw / 2; break;
    case 2: dx = -cw; break;
    case 3: dy = h / 2; break;
    case 4: dx = -cw / 2, dy = h / 2; break;
    case 5: dx = -cw, dy = h / 2; break;
    case 6: dy = 0; break;
    case 7: dx = -cw / 2, dy = 0; break;
    case 8: dx = -cw, dy = 0; break;
    default: break;
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double ox = x + dx * c - dy * s;
    const double oy = y + dx * s + dy * c;
    // Along the angle by cw, and down the cell (the angle - pi/2) by h.
    const double ax = cw * c;
    const double ay = cw * s;
    const double bx = h * s;
    const double by = -h * c;
    // A cell larger than the window has all its corners outside and still
    // covers it: only a cell wholly beyond one edge is skipped.
    const int code = gra_detail::WinCode(ox, oy) & gra_detail::WinCode(ox + ax, oy + ay) &
                     gra_detail::WinCode(ox + bx, oy + by) & gra_detail::WinCode(ox + ax + bx, oy + ay + by);
    if (code != 0) return 1;

    double sx = 0;
    double sy = 0;
    GraWorldToScreen(ctx, ox, oy, sx, sy);
    const double wp = cw * ViewScale;
    const double hp = h * ViewScale;
    // wp is already halved for a half-width character, so that one turns into a dot at twice the w
    // a full-width one does.
    if (!(wp > 2 && hp > 2)) {
        GraDrawDotScr(ctx, sx, sy);
        return 2;
    }

    TGraFont font;
    font.Family = ctx->MojiFamily;
    font.Size = static_cast<float>(hp);
    font.Bold = (ctx->MojiStyle & 1) != 0;
    font.Italic = (ctx->MojiStyle & 2) != 0;
    font.Underline = (ctx->MojiStyle & 4) != 0;
    font.StrikeOut = (ctx->MojiStyle & 8) != 0;
    ctx->Canvas->SetFont(font);

    // The factors apply from left to right: the corner goes to the origin, the glyph is squeezed
    // and flipped there, then turned and moved back. The squeeze uses the full w even for
    // half-width characters, whose glyphs are taken to be half as wide already; cw would narrow
    // them twice. h cannot be zero here, as hp is above 2.
    TGraMatrix m = TGraMatrix::Translation(-sx, -sy) * TGraMatrix::Scaling(std::fabs(w / h), mirror ? -1 : 1);
    // The flip sends the cell from 0..hp to -hp..0; this shift brings it back into place before
    // the turn.
    if (mirror) m = m * TGraMatrix::Translation(0, hp);
    m = m * TGraMatrix::Rotation(-angle) * TGraMatrix::Translation(sx, sy);

    // The text matrix is combined with the one in force, which must be put back, or each further
    // character would be drawn under the sum of all earlier turns.
    const TGraMatrix keep = ctx->Canvas->GetMatrix();
    ctx->Canvas->MultiplyMatrix(m);
    ctx->Canvas->FillText({static_cast<float>(sx), static_cast<float>(sy - hp), static_cast<float>(sx + 2 * wp),
                           static_cast<float>(sy + hp)},
                          ch);
    ctx->Canvas->SetMatrix(keep);
    return 0;
}

int GraDrawMojiLine(TGraContext* ctx, int bits, const std::u16string& font, double x, double y, double angle,
                    double h, double w, double s, const std::u16string& text) {
    if (!GraReady(ctx)) return 3;
    if (DelBlank(text).empty()) return 2;
    if (!AllFinite({x, y, angle, h, w, s})) return 1;
    // Both the height and the length of the whole line are measured, so long text in tiny letters
    // and a short line each shrink to one dot.
    if (std::fabs(h) * ViewScale <= 2 || std::fabs(GetMojiLenSJ(text, w, s)) * ViewScale <= 2) {
        GraDrawDot(ctx, x, y);
        return 2;
    }
    if (std::fabs(h) * ViewScale > kGraMaxMojiPx || std::fabs(w) * ViewScale > kGraMaxMojiPx) return 1;

    constexpr double kTwoPi = 2 * std::numbers::pi;
    std::size_t at = 0;
    double upright = angle;
    bool vertical = false;
    // Up to four "@" are taken off, each adding a quarter turn: "@@Name" gives the family "Name"
    // and upright at angle + pi. A fifth would stay in the name.
    for (int i = 0; i < 4 && at < font.size() && font[at] == u'@'; ++i) {
        ++at;
        upright += std::numbers::pi / 2;
        if (upright >= kTwoPi) upright -= kTwoPi;
        vertical = true;
    }
    // GraDrawMojiChar reads these from the context, so they are set before the loop.
    ctx->MojiFamily = font.substr(at);
    ctx->MojiStyle = bits;

    const double c = std::cos(angle);
    const double sn = std::sin(angle);
    int drawn = 0;
    std::u16string ch;
    for (std::size_t i = 0; i < text.size();) {
        // A surrogate pair is kept together as one character; a half without its partner goes
        // alone.
        const std::size_t n = IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]) ? 2 : 1;
        ch.assign(text, i, n);
        i += n;
        const bool han = n == 1 && IsHankaku(ch[0]);
        // hy and wx are half the cell's height and width. Placing characters by their centre (kind
        // 4) lets one be turned or mirrored without leaving its place in the line.
        double hy = std::fabs(h) / 2;
        double hh = h;
        double a = angle;
        const double wx = han ? std::fabs(w) / 4 : std::fabs(w) / 2;
        if (vertical && !han) {
            a = upright;
            // GraTateClass takes a single UTF-16 unit, so a pair is always drawn upright.
            switch (n == 1 ? GraTateClass(ch[0]) : TGraTateClass::Upright) {
            case TGraTateClass::Turned: a = angle; break;
            case TGraTateClass::Mirrored:
                a = angle;
                hh = -h;
                break;
            // With h 10 the centre moves from 5 to 9 units off the base line.
            case TGraTateClass::Shifted: hy *= 1.8; break;
            case TGraTateClass::Upright: break;
            }
        }
        const double cx = x + wx * c - hy * sn;
        const double cy = y + wx * sn + hy * c;
        // Dots and skipped characters do not count as drawn, yet the position still advances past
        // them, so blanks keep their room.
        if (GraDrawMojiChar(ctx, 4, ch, cx, cy, hh, w, a) == 0) ++drawn;
        // Half-width characters take half the spacing as well: w 4 and s 1 advance 2.5 rather than
        // 5. The step follows the line's angle in vertical writing too.
        const double advance = han ? (w + s) / 2 : w + s;
        x += advance * c;
        y += advance * sn;
    }
    return drawn > 0 ? 0 : 1;
}
