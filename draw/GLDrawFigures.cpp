// Lines, arcs, points and solids of a drawing or symbol, directly and under
// a block transform.
#include "draw/GLDraw.h"

#include "common/Numeric.h"
#include "common/RunState.h"
#include "draw/GLDrawParts.h"
#include "draw/GraFigures.h"
#include "draw/GraLtype.h"
#include "draw/GraTen.h"

#include <numbers>

using namespace gl_detail;

namespace {

constexpr double kFullSweep = 2 * std::numbers::pi;
constexpr std::uint16_t kOwnColourPen = 10;
constexpr int kFirstArcSolid = 101;

// Shared end of GLDrawLine and GLDrawLine2, so the coordinates arrive final and the null-context
// check here serves both. Display mode resets the context before the pen is set and draws with the
// record's layer and line style; otherwise a plain line is drawn.
void DrawLineAt(bool dispmode, std::uint32_t dcol, const TEntJwwAttr& a, double x1, double y1, double x2,
                double y2) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    if (dispmode) GraResetCtx(ctx);
    SetFigurePen(ctx, a, dcol);
    if (dispmode)
        GraDrawLineLtype(ctx, LayerNo(a), a.nPenStyle, x1, y1, x2, y2);
    else
        GraDrawLine(ctx, x1, y1, x2, y2);
}

// A solid's pen: its own colour for pen colour 10 (grey or background by
// layer state), then the override, then single-colour mode over both.
void SetSolidPen(TGraContext* ctx, const TEntJwwSolid& e, std::uint32_t dcol) {
    // Only pen colour 10 reads e.Color. For any other number SetThinPen does the whole job and the
    // layer, override and single-colour steps below are skipped.
    if (e.att.nPenColor != kOwnColourPen) {
        SetThinPen(ctx, e.att, dcol);
        return;
    }
    if (!GraAtt) return;
    std::uint32_t colour = 0;
    // A pass that does not filter hidden layers can still bring a solid of state 3 here. It is
    // then painted in the background colour, not left out.
    switch (GraAtt->GetAttrLayerState(LayerNo(e.att))) {
    case 2: colour = GraAtt->GetGrayColor(); break;
    case 3: colour = GraAtt->GetBackColor(); break;
    // Only r + g * 256 + b * 65536 is a colour; a top byte from a damaged
    // file means nothing.
    default: colour = ColorToAlphaColor(static_cast<int>(e.Color & 0xFFFFFFu)); break;
    }
    // The last assignment wins: a grey-layer solid with a non-zero dcol takes dcol, and
    // single-colour mode replaces either. Zero means no override, so dcol cannot ask for colour 0.
    if (dcol != 0) colour = dcol;
    if (GraAtt->GetAll1ColorState()) colour = GraAtt->GetAll1Color();
    GraSetPen(ctx, colour, 0, 1);
}

// True when both extra corners coincide with the end point, which leaves only the segment from
// start to end. With start (0, 0) and the other three at (5, 0) it is a line; if DPoint3 alone
// lies elsewhere, it is still filled, as a triangle.
bool Degenerate(const TEntJwwSolid& e) {
    return SamePoint(e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y) &&
           SamePoint(e.end_x, e.end_y, e.DPoint3_x, e.DPoint3_y);
}

void FillQuad(TGraContext* ctx, const double (&x)[4], const double (&y)[4]) {
    // PolyLineBuf is shared, so it is emptied first to keep leftover points out of this outline,
    // and again afterwards so that these corners do not join the next one.
    GraEmptyPolyLineBuf();
    for (int k = 0; k < 4; ++k) PolyLineBuf.push_back({x[k], y[k]});
    GraDrawSolid(ctx);
    GraEmptyPolyLineBuf();
}

}  // namespace

void GLDrawLine(const TJwDocCore&, bool dispmode, std::uint32_t dcol, const TEntJwwLine& e) {
    DrawLineAt(dispmode, dcol, e.att, e.start_x, e.start_y, e.end_x, e.end_y);
}

void GLDrawLine2(const TJwDocCore&, bool dispmode, std::uint32_t dcol, const TEntJwwLine& e, bool lf, double sc,
                 double bx, double by, double b1, double b2, double b3, double b4) {
    // Both ends are transformed in one call. The divisor is sc only while lf is clear; GLDrawLine2
    // needs no context check of its own because DrawLineAt makes it.
    const TBlockSeg s = BlockTrans2Point(e.start_x, e.start_y, e.end_x, e.end_y, NodeTrans(bx, by, b1, b2, b3, b4),
                                         NodeDivisor(lf, sc));
    DrawLineAt(dispmode, dcol, e.att, s.x1, s.y1, s.x2, s.y2);
}

void GLDrawEnko(const TJwDocCore&, bool dispmode, std::uint32_t dcol, const TEntJwwEnko& e) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    if (dispmode) GraResetCtx(ctx);
    SetFigurePen(ctx, e.att, dcol);
    // A full circle ignores the record's stored start angle and sweep. The line-style call has no
    // separate ellipse form, so there it is passed as an arc from 0 through 2 pi.
    const bool whole = e.bZenEnFlg != 0;
    if (dispmode) {
        GraDrawEnkoLtype(ctx, LayerNo(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu,
                         e.radKatamukiKaku, whole ? 0.0 : e.radKaishiKaku, whole ? kFullSweep : e.radEnkoKaku);
    } else if (whole) {
        GraDrawEllipse(ctx, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku);
    } else {
        GraDrawArc(ctx, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, e.radKaishiKaku,
                   e.radEnkoKaku);
    }
}

void GLDrawEnko2(const TJwDocCore&, bool dispmode, std::uint32_t dcol, const TEntJwwEnko& e, bool lf, double sc,
                 double bx, double by, double b1, double b2, double b3, double b4) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    const double d = NodeDivisor(lf, sc);
    if (dispmode) GraResetCtx(ctx);
    SetFigurePen(ctx, e.att, dcol);
    const bool whole = e.bZenEnFlg != 0;
    if (dispmode) {
        // Unlike a line, the arc is not transformed here: centre, radius, flattening and angles go
        // on as stored, together with the coefficients and divisor. An uneven scale or a shear
        // changes the axes of an ellipse, so moving the centre alone would not be enough.
        GraDrawEnkoLtypeT(ctx, LayerNo(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu,
                          e.radKatamukiKaku, whole ? 0.0 : e.radKaishiKaku, whole ? kFullSweep : e.radEnkoKaku, bx,
                          by, b1, b2, b3, b4, d);
    } else if (whole) {
        GraDrawEllipseT(ctx, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, bx, by, b1, b2, b3,
                        b4, d);
    } else {
        GraDrawArcT(ctx, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, e.radKaishiKaku,
                    e.radEnkoKaku, bx, by, b1, b2, b3, b4, d);
    }
}

void GLDrawTen(const TJwDocCore&, bool, std::uint32_t dcol, const TEntJwwTen& e) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    const TGraTenShape s = GraTenShape(e.att.nPenStyle, e.nCode, e.radKaitenKaku, e.dBairitsu);
    // No pen is set beforehand, since layer, colour, width and override travel with the call. Only
    // a bKariten of exactly 1 marks the point, and any other value is passed as 0.
    GraDrawTen(ctx, e.bKariten == 1 ? 1 : 0, s.Code, e.start_x, e.start_y, s.Angle, s.Scale, LayerNo(e.att),
               e.att.nPenColor, e.att.nPenWidth, dcol);
}

void GLDrawTen2(const TJwDocCore&, bool, std::uint32_t dcol, const TEntJwwTen& e, bool lf, double sc, double bx,
                double by, double b1, double b2, double b3, double b4) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    // Code, position, angle and scale are all transformed together, and the drawing call below
    // must take them from t, not from the record.
    const TBlockTen t = BlockTransTen(e.att.nPenStyle, static_cast<std::int32_t>(e.nCode), e.start_x, e.start_y,
                                      e.radKaitenKaku, e.dBairitsu, NodeTrans(bx, by, b1, b2, b3, b4),
                                      NodeDivisor(lf, sc));
    GraDrawTen(ctx, e.bKariten == 1 ? 1 : 0, t.code, t.x, t.y, t.angle, t.scale, LayerNo(e.att), e.att.nPenColor,
               e.att.nPenWidth, dcol);
}

void GLDrawSolid(const TJwDocCore&, bool, std::uint32_t dcol, const TEntJwwSolid& e) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    SetSolidPen(ctx, e, dcol);
    // Styles from 101 up are tested first because their point fields go on as a set with the style
    // and are not corners. Tested later, such a record with coinciding fields would be drawn as a
    // line.
    if (e.att.nPenStyle >= kFirstArcSolid) {
        GraDrawEnko(ctx, e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y,
                    e.DPoint3_x, e.DPoint3_y);
    } else if (Degenerate(e)) {
        GraDrawLine(ctx, e.start_x, e.start_y, e.end_x, e.end_y);
    } else {
        FillQuad(ctx, {e.start_x, e.end_x, e.DPoint2_x, e.DPoint3_x}, {e.start_y, e.end_y, e.DPoint2_y, e.DPoint3_y});
    }
}

void GLDrawSolid2(const TJwDocCore&, bool, std::uint32_t dcol, const TEntJwwSolid& e, bool lf, double sc, double bx,
                  double by, double b1, double b2, double b3, double b4) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    const double d = NodeDivisor(lf, sc);
    SetSolidPen(ctx, e, dcol);
    if (e.att.nPenStyle >= kFirstArcSolid) {
        // The fields go on as stored, with the transform beside them; they must not be transformed
        // beforehand as well.
        GraDrawEnkoT(ctx, e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y,
                     e.DPoint3_x, e.DPoint3_y, bx, by, b1, b2, b3, b4, d);
        return;
    }
    const TBlockTrans t = NodeTrans(bx, by, b1, b2, b3, b4);
    const TBlockSeg a = BlockTrans2Point(e.start_x, e.start_y, e.end_x, e.end_y, t, d);
    // The test reads the stored corners, not the transformed ones, so a solid takes the same
    // branch here as in GLDrawSolid whatever the scale of the block.
    if (Degenerate(e)) {
        GraDrawLine(ctx, a.x1, a.y1, a.x2, a.y2);
        return;
    }
    const TBlockSeg b = BlockTrans2Point(e.DPoint2_x, e.DPoint2_y, e.DPoint3_x, e.DPoint3_y, t, d);
    // Segment a holds the start and end, b holds DPoint2 and DPoint3. This keeps the corner order
    // of GLDrawSolid; swapping the ends of b would make the outline cross itself.
    FillQuad(ctx, {a.x1, a.x2, b.x1, b.x2}, {a.y1, a.y2, b.y1, b.y2});
}
