#pragma once

#include "draw/GraContext.h"

#include <string>

// One text entity of a drawing on the canvas: the end-character spacing
// marks, the text variables (with the values of the opened file and the
// clock), and the "^" control codes laid out into pieces, before each line
// or piece goes to GraDrawMojiLine. The text runs from (sx, sy) towards
// (ex, ey); h, w and sp are height, full-width character width and spacing
// in drawing units; style and font as GraDrawMojiLine takes them.
// 0 when something was drawn as text; 1 when nothing was (too large, or
// every piece outside the window); 2 when the text was empty or shown as a
// line or a dot; 3 without a usable context.
int GraDrawMoji(TGraContext* ctx, int style, const std::u16string& font, double sx, double sy, double ex, double ey,
                double h, double w, double sp, const std::u16string& text);
