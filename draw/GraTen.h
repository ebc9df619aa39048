#pragma once

#include "draw/GraContext.h"

#include <cstdint>

// Jw_cad points: a plain point is a small disk sized by the pen, a temporary
// point a circle of 3 pixels, a shaped point one of the Jw_cad point shapes
// (crosses, squares, triangles, circles, arrowheads, an S-curve, a slash)
// scaled and turned by the point's own scale and angle (radians).

// kari 1: a temporary point. code: the shape, -7 to 11 (any other as 7; 0
// the plain point). width: the entity's pen width in hundredths of a
// millimetre, 0 for the pen's own. dcol: an override colour (ARGB), 0 for
// none. A scale of 1e-8 or less, or one that is not finite, draws at scale
// 1; a position, or a shaped point's angle, that is not finite draws nothing
// (3). The result
// is that of the shape's figures: a single figure's own; for two or three
// lines or arcs 1 when none was drawn, else 2 when the first became a dot,
// else 0; for an outline with a fill, the outline's.
int GraDrawTen(TGraContext* ctx, int kari, int code, double x, double y, double angle, double scale, int layer,
               int pen, int width, std::uint32_t dcol);

// What a point entity asks GraDrawTen for: its stored code (kept unsigned in
// the record, a signed value), angle and scale when its line-type byte is
// 100, else the plain point (code 0, angle 0, scale 1).
struct TGraTenShape {
    int Code = 0;
    double Angle = 0;
    double Scale = 1;
};
TGraTenShape GraTenShape(int penStyle, std::uint32_t storedCode, double angle, double scale);
