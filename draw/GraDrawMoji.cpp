// Drawing of one text entity. For now the text is drawn as it stands, along
// the direction of its two points; variables and control codes come later.
#include "draw/GraDrawMoji.h"

#include "draw/GraText.h"

#include <cmath>

int GraDrawMoji(TGraContext* ctx, int style, const std::u16string& font, double sx, double sy, double ex, double ey,
                double h, double w, double sp, const std::u16string& text)
{
    const double a = std::atan2(ey - sy, ex - sx);
    return GraDrawMojiLine(ctx, style, font, sx, sy, a, h, w, sp, text);
}
