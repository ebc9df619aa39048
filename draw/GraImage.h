#pragma once

#include "draw/GraContext.h"

#include <string>

// The pictures of Jw_cad image texts: the named file is loaded at every
// drawing (nothing is cached) and stretched into its rectangle, or, when the
// rectangle is 4 pixels or less on the canvas, a blue frame stands in for it.
//
// Results: 0 drawn (also when the picture could not be loaded, even through
// the retry copy, or its crop shows nothing); 1 the rectangle lies wholly
// beyond one edge of the window; 2 under 2 pixels, or over kGraMaxImagePx,
// on the canvas; 3 not an accepted kind of file, no such file, a picture of
// no pixels, a value that is not finite, or no context, canvas or view.

// The largest rectangle side, in canvas pixels, that is drawn.
inline constexpr double kGraMaxImagePx = 1e6;

// The whole picture in the upright rectangle with corners (x1, y1) and
// (x2, y2). mode 1: as high as the width and the picture's proportions ask,
// from y1 (up, or down when y2 < y1); 2: as wide as the height asks, from
// x1 (right, or left when x2 < x1); 3: as large as fits, centred; any
// other: stretched over the rectangle.
int GraDrawImage(TGraContext* ctx, int mode, const std::u16string& file, double x1, double y1, double x2, double y2);

// A part of the picture in the rectangle, turned by angle (degrees,
// anticlockwise) about its lower-left corner: cx the part's left edge and cy
// its bottom (from the picture's bottom) as fractions of the picture's width
// and height (1e-14 or less: 0), z its width as a fraction of the picture's
// (1e-14 or less: 1); its height follows the rectangle's proportions. A part
// reaching beyond the picture is cut to it, the rectangle in proportion.
int GraDrawImageRot(TGraContext* ctx, const std::u16string& file, double x1, double y1, double x2, double y2,
                    double cx, double cy, double z, double angle);
