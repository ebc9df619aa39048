#pragma once

#include "draw/GraContext.h"

#include <string>

// Jw_cad text on the canvas, one character per cell: each character is
// scaled to its cell's width, turned to the text angle and placed by the
// cell, so the drawn text keeps the widths and spacings the drawing stores
// rather than the font's own advances. A font name beginning with "@" asks
// for vertical writing.
//
// Angles are radians, anticlockwise; sizes are drawing units. Style bits:
// 1 bold, 2 italic, 4 underline, 8 strike-out. Both operations give 3 when
// there is no context, canvas or usable view, and 1 (nothing drawn) for a
// position, angle or size that is not finite.

// A character more than this many pixels high or wide is not drawn: the
// canvas would render a huge glyph.
inline constexpr double kGraMaxMojiPx = 3000;

// One line of text from its start (the lower-left corner of the first
// cell), characters of height h and width w (half-width ones take half),
// spacing s between them. 0 when a character was drawn; 1 when nothing was
// (too large, or every cell skipped or outside the window); 2 when the text
// is blank or the line 2 pixels or less (a dot at the start).
int GraDrawMojiLine(TGraContext* ctx, int bits, const std::u16string& font, double x, double y, double angle,
                    double h, double w, double s, const std::u16string& text);

// One character placed by its base point: kind 0-2 the cell's bottom
// left, centre, right; 3-5 its middle; 6-8 its top (any other kind as 0).
// A negative h draws the character mirrored (upside down), the cell on the
// other side of the base point. 0 drawn; 1 the cell lies wholly beyond one
// edge of the window (or is too large); 2 a blank or empty character, or a
// cell of 2 pixels or less (a dot at its upper-left corner).
int GraDrawMojiChar(TGraContext* ctx, int kind, const std::u16string& ch, double x, double y, double h, double w,
                    double angle);

// How vertical writing draws a full-width character.
enum class TGraTateClass {
    Upright,   // turned upright: the line angle + pi/2
    Turned,    // brackets and dashes: along the line
    Mirrored,  // "。、ー～≠≒": along the line, upside down
    Shifted,   // upright, moved further across the line
};
TGraTateClass GraTateClass(char16_t c);
