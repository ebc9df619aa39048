#pragma once

// Where a text or an image text of paper space lands: on the sheet as it
// is, or projected into a viewport when its whole frame lies inside the
// window (a text is never cut).

#include <cmath>
#include <initializer_list>

#include "common/Clip.h"
#include "sub/PaperSpace.h"

// The base point (x, y) of a text whose frame is frameW x frameH from its
// base point of kind kijun (0-8) at deg degrees, moved into viewport v (the
// sheet when v is null); scale receives the factor of its sizes. False when
// the frame does not lie wholly inside the window, or a value is no number.
inline bool PaperMojiPlace(const TWorkViewPortField* v, int kijun, double& x, double& y, double frameW, double frameH,
                           double deg, double& scale)
{
    scale = 1;
    if (v) {
        x = (x - v->vpt.x) * v->sc + v->org.x;
        y = (y - v->vpt.y) * v->sc + v->org.y;
        scale = v->sc;
        if (ClipMojiFrame(kijun, x, y, frameW * scale, frameH * scale, deg, v->vx1, v->vy1, v->vx2, v->vy2) != 0) {
            return false;
        }
    }
    for (double d : {x, y, deg, scale}) {
        if (!std::isfinite(d)) return false;
    }
    return true;
}

// Sizes a text can be drawn with: finite and above zero.
inline bool PaperDrawableSize(double w, double h) { return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0; }

// A character width held within the limit of the width setting against the
// height (0: no limit).
inline double PaperLimitWidth(double w, double h, int txtwid)
{
    double f = 0;
    switch (txtwid) {
    case 1: f = 1.0; break;
    case 2: f = 1.2; break;
    case 3: f = 1.5; break;
    case 4: f = 2.0; break;
    default: return w;
    }
    return w > f * h ? f * h : w;
}
