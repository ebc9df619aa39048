// Texts of a drawing or symbol, directly and under a block transform, and a
// dimension's value text drawn with a value of its own. The text variables
// and control codes are GraDrawMoji's; here are the pen, the font and style,
// the sizes and the scale the variables show.
#include "draw/GLDraw.h"

#include "common/RunState.h"
#include "draw/GLDrawParts.h"
#include "draw/GraDrawMoji.h"

using namespace gl_detail;

namespace {

// Moji2 and Moji3: the text's look, its base line and sizes put through the
// transform (for a dimension's value, centred on sm), then drawn.
void DrawMojiPlaced(const TJwDocCore& doc, std::uint32_t dcol, const std::u16string* sm, const TEntJwwMoji& e,
                    bool lf, double sc, const TBlockTrans& t) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    if (lf) CurScale = GroupScale(doc, e.att.nGLayer);
    if (IsImageText(e.str)) return;
    SetThinPen(ctx, e.att, dcol);
    const TMojiLook m = MojiLook(e);
    const double d = NodeDivisor(lf, sc);
    const std::int32_t kind = static_cast<std::int32_t>(e.nMojiShu);
    const TBlockMoji r = sm != nullptr ? BlockTransSunpoMoji(kind, e.start_x, e.start_y, e.end_x, e.end_y, m.W, m.H,
                                                             e.dKankaku, *sm, t, d)
                                       : BlockTransMoji(kind, e.start_x, e.start_y, e.end_x, e.end_y, m.W, m.H,
                                                        e.dKankaku, t, d);
    GraDrawMoji(ctx, m.Style, m.Font, r.x1, r.y1, r.x2, r.y2, r.height, r.width, r.spacing,
                sm != nullptr ? *sm : e.str);
}

}  // namespace

void GLDrawMoji(const TJwDocCore& doc, bool, std::uint32_t dcol, const TEntJwwMoji& e) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    if (IsImageText(e.str)) return;
    CurScale = GroupScale(doc, e.att.nGLayer);
    SetThinPen(ctx, e.att, dcol);
    const TMojiLook m = MojiLook(e);
    // The angle is not passed: the two points give the direction.
    GraDrawMoji(ctx, m.Style, m.Font, e.start_x, e.start_y, e.end_x, e.end_y, m.H, m.W, e.dKankaku, e.str);
}

void GLDrawMoji2(const TJwDocCore& doc, bool, std::uint32_t dcol, const TEntJwwMoji& e, bool lf, double sc,
                 double bx, double by, double b1, double b2, double b3, double b4) {
    DrawMojiPlaced(doc, dcol, nullptr, e, lf, sc, NodeTrans(bx, by, b1, b2, b3, b4));
}

void GLDrawMoji3(const TJwDocCore& doc, bool, std::uint32_t dcol, const std::u16string& sm, const TEntJwwMoji& e,
                 bool lf, double sc, double bx, double by, double b1, double b2, double b3, double b4) {
    DrawMojiPlaced(doc, dcol, &sm, e, lf, sc, NodeTrans(bx, by, b1, b2, b3, b4));
}
