/*
 * Passes the pieces made by the model-space handlers on to the JWW document. Each method takes the
 * same path: it shifts the position by the base point, refuses the piece if a number is not
 * finite, then calls the AddEnt function for the drawing or the AddBlk function for definition
 * bdn_. A caller can therefore hand over the same coordinates for either destination. The
 * document's own answer is returned, so false can also come from there.
 */
#include "sub/ModelTarget.h"

#include <cmath>
#include <initializer_list>

#include "sub/PointMath.h"

namespace {

using pointmath::Finite;

}  // namespace

// Pen style and width come from tp and wd, not from a, so a caller can override them: MTEXT
// strokes pass 1 and 0.
bool TModelTarget::Line(int cn, const TModelAttr& a, int tp, int wd, int fl, double x1, double y1, double x2,
                        double y2)
{
    // With a base point of (100, 50), an end at (110, 50) is stored as (10, 0).
    x1 -= ox_;
    y1 -= oy_;
    x2 -= ox_;
    y2 -= oy_;
    // Tested after the subtraction, so a base point that is not finite, or a difference that
    // overflows, is caught too.
    if (!Finite({x1, y1, x2, y2})) return NotFinite();
    if (bdn_ == kToDrawing) return doc_.AddEntLine(cn, a.lg, a.ly, a.co, tp, wd, fl, x1, y1, x2, y2);
    return doc_.AddBlkLine(bdn_, cn, a.lg, a.ly, a.co, tp, wd, fl, x1, y1, x2, y2);
}

// Only the centre is shifted; radius, flatness and angles do not depend on the base point.
bool TModelTarget::Arc(int cn, const TModelAttr& a, int fl, double x, double y, double r, double flat, double start,
                       double sweep, double tilt)
{
    x -= ox_;
    y -= oy_;
    if (!Finite({x, y, r, flat, start, sweep, tilt})) return NotFinite();
    if (bdn_ == kToDrawing) return doc_.AddEntArc(cn, a.lg, a.ly, a.co, a.tp, a.wd, fl, x, y, r, flat, start, sweep, tilt);
    return doc_.AddBlkArc(bdn_, cn, a.lg, a.ly, a.co, a.tp, a.wd, fl, x, y, r, flat, start, sweep, tilt);
}

// The code goes where the other pieces pass their pen style, so a.tp has no effect here.
bool TModelTarget::Ten(int cn, const TModelAttr& a, int code, double x, double y, double angle, double scale)
{
    x -= ox_;
    y -= oy_;
    if (!Finite({x, y, angle, scale})) return NotFinite();
    if (bdn_ == kToDrawing) return doc_.AddEntTen(cn, a.lg, a.ly, a.co, code, a.wd, 0, x, y, angle, scale);
    return doc_.AddBlkTen(bdn_, cn, a.lg, a.ly, a.co, code, a.wd, 0, x, y, angle, scale);
}

// The base-point kind takes the place of the pen style and the width is 0, so a.tp and a.wd are
// ignored. A zero size passes the finite test; the TEXT and MTEXT handlers sort that out
// beforehand.
bool TModelTarget::Moji(int cn, const TModelAttr& a, int kijun, int fl, int kind, double x, double y, double w,
                        double h, double space, double angle, const std::u16string& font, const std::u16string& str)
{
    x -= ox_;
    y -= oy_;
    if (!Finite({x, y, w, h, space, angle})) return NotFinite();
    if (bdn_ == kToDrawing) return doc_.AddEntMoji(cn, a.lg, a.ly, a.co, kijun, 0, fl, kind, x, y, w, h, space, angle, font, str);
    return doc_.AddBlkMoji(bdn_, cn, a.lg, a.ly, a.co, kijun, 0, fl, kind, x, y, w, h, space, angle, font, str);
}

// Corners may repeat: a triangle arrives with its third point given twice, and a widened line with
// its end point given three times.
bool TModelTarget::Solid(int cn, const TModelAttr& a, int tp, int wd, int fl, int fc, const T2DPoint& p1,
                         const T2DPoint& p2, const T2DPoint& p3, const T2DPoint& p4)
{
    const double x1 = p1.x - ox_, y1 = p1.y - oy_, x2 = p2.x - ox_, y2 = p2.y - oy_;
    const double x3 = p3.x - ox_, y3 = p3.y - oy_, x4 = p4.x - ox_, y4 = p4.y - oy_;
    if (!Finite({x1, y1, x2, y2, x3, y3, x4, y4})) return NotFinite();
    if (bdn_ == kToDrawing) return doc_.AddEntSolid(cn, a.lg, a.ly, a.co, tp, wd, fl, fc, x1, y1, x2, y2, x3, y3, x4, y4);
    return doc_.AddBlkSolid(bdn_, cn, a.lg, a.ly, a.co, tp, wd, fl, fc, x1, y1, x2, y2, x3, y3, x4, y4);
}

bool TModelTarget::Solid(int cn, const TModelAttr& a, int tp, int wd, int fl, int fc, const T2DPoint& p1,
                         const T2DPoint& p2, const T2DPoint& p3)
{
    const double x1 = p1.x - ox_, y1 = p1.y - oy_, x2 = p2.x - ox_, y2 = p2.y - oy_;
    const double x3 = p3.x - ox_, y3 = p3.y - oy_;
    if (!Finite({x1, y1, x2, y2, x3, y3})) return NotFinite();
    if (bdn_ == kToDrawing) return doc_.AddEntSolid(cn, a.lg, a.ly, a.co, tp, wd, fl, fc, x1, y1, x2, y2, x3, y3);
    return doc_.AddBlkSolid(bdn_, cn, a.lg, a.ly, a.co, tp, wd, fl, fc, x1, y1, x2, y2, x3, y3);
}

// Tilt comes before start and sweep here but last in Arc. All are doubles, so a mixed-up order
// still compiles.
bool TModelTarget::SolidArc(int cn, const TModelAttr& a, int wd, int fl, int fc, double x, double y, double r,
                            double flat, double tilt, double start, double sweep)
{
    x -= ox_;
    y -= oy_;
    if (!Finite({x, y, r, flat, tilt, start, sweep})) return NotFinite();
    if (bdn_ == kToDrawing) return doc_.AddEntSolidA(cn, a.lg, a.ly, a.co, wd, fl, fc, x, y, r, flat, tilt, start, sweep);
    return doc_.AddBlkSolidA(bdn_, cn, a.lg, a.ly, a.co, wd, fl, fc, x, y, r, flat, tilt, start, sweep);
}

// Two definitions are involved: bn is the one inserted, bdn_ the one that receives the insertion.
bool TModelTarget::Block(int cn, const TModelAttr& a, int fl, int bn, double x, double y, double sx, double sy,
                         double angle)
{
    x -= ox_;
    y -= oy_;
    if (!Finite({x, y, sx, sy, angle})) return NotFinite();
    if (bdn_ == kToDrawing) return doc_.AddEntBlock(cn, a.lg, a.ly, a.co, a.tp, a.wd, fl, bn, x, y, sx, sy, angle);
    // Stops kNowhere (-2) from being passed on as a receiving definition. The refusal is not
    // counted, as the counter is for non-finite numbers.
    if (bdn_ == kNowhere) return false;
    return doc_.AddBlkBlock(bdn_, cn, a.lg, a.ly, a.co, a.tp, a.wd, fl, bn, x, y, sx, sy, angle);
}
