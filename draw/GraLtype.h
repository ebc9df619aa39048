#pragma once

#include "draw/GraContext.h"

// Lines and arcs in a Jw_cad line type, cut by the engine into dashes (or a
// zig-zag) in drawing units, the pattern running on from the context's phase
// memory along connected segments. Patterns too fine for the screen (pitch,
// or the longest gap or the amplitude, of 2 pixels or less) and patterns with
// values that are not finite fall back to a continuous line or arc. The
// caller sets the pen first; each dash is a GraDrawLine with it. Results as
// GraDrawLine's; 3 also without GraAtt.

int GraDrawLineLtype(TGraContext* ctx, int layer, int ltype, double x1, double y1, double x2,
                     double y2);
// An arc, or a whole circle or ellipse (sweep 2 pi from 0), in up to 72
// chords whose dashes continue from chord to chord.
int GraDrawEnkoLtype(TGraContext* ctx, int layer, int ltype, double x, double y, double r, double f,
                     double tilt, double start, double sweep);
int GraDrawEnkoLtypeT(TGraContext* ctx, int layer, int ltype, double x, double y, double r, double f,
                      double tilt, double start, double sweep, double bx, double by, double b1,
                      double b2, double b3, double b4, double sc);
