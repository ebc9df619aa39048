// Drawing of one text entity: the guards against texts too small or too
// large to draw, the spacing marks at the text's end, the text variables,
// and then either one line of text or the pieces of a text with "^" codes.
#include "draw/GraDrawMoji.h"

#include "common/Numeric.h"
#include "common/RunState.h"
#include "common/TextCleaners.h"
#include "common/TextWidth.h"
#include "draw/GraFigures.h"
#include "draw/GraMojiSteps.h"
#include "draw/GraText.h"

#include <cmath>
#include <numbers>
#include <utility>

int GraDrawMoji(TGraContext* ctx, int style, const std::u16string& font, double sx, double sy, double ex, double ey,
                double h, double w, double sp, const std::u16string& text)
{
    if (!GraReady(ctx)) return 3;
    if (DelBlank(text).empty()) return 2;
    if (std::fabs(h) * ViewScale <= 2 || std::fabs(GetMojiLenSJ(text, w, sp) * ViewScale) <= 2) {
        GraDrawLine(ctx, sx, sy, ex, ey);
        return 2;
    }
    if (std::fabs(h) * ViewScale > kGraMaxMojiPx || std::fabs(w) * ViewScale > kGraMaxMojiPx) return 1;

    // The engine keeps the fill brush in the colour of the stroke brush.
    const std::uint32_t fillColour = ctx->Stroke.Color;
    double a = GetAngle(ex - sx, ey - sy);
    if (w < 0) {
        w = -w;
        sp = -sp;
        a += std::numbers::pi;
        std::swap(sx, ex);
        std::swap(sy, ey);
    }

    std::u16string t = text;
    GraMojiEndMarks(t, w, sp);
    const int widen = GraMojiWidenedDate(t);
    std::u16string value;
    const TGraMojiCode code = GraMojiVariable(*ctx, t, value);
    if (code == TGraMojiCode::Value) {
        t = std::move(value);
        if (widen > 0) GraMojiWiden(t, widen, w, sp);
    }
    if (code != TGraMojiCode::None || t.find(u'^') == std::u16string::npos)
        return GraDrawMojiLine(ctx, style, font, sx, sy, a, h, w, sp, t);
    return GraDrawMojiPieces(ctx, style, font, sx, sy, a, h, w, sp, t, fillColour);
}
