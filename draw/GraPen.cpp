// Pens: the colour an entity is drawn in (layer state, pen, single colour,
// override) and its width in pixels.
#include "draw/GraContext.h"

#include "common/RunState.h"

#include <cmath>

void GraSetPen(TGraContext* ctx, std::uint32_t colour, int dash, int width) {
    if (ctx == nullptr || ctx->Canvas == nullptr) return;
    TGraStroke s;
    s.Color = colour;
    // A canvas pen outside the engine's own range of widths would only come
    // from a caller's mistake; keep it drawable.
    s.Thickness = static_cast<float>(width < 1 ? 1 : (width > 400 ? 400 : width));
    s.Cap = TGraCap::Round;
    s.Join = TGraJoin::Miter;
    switch (dash) {
    case 1: s.Dash = TGraDash::Dash; break;
    case 2: s.Dash = TGraDash::Dot; break;
    case 3: s.Dash = TGraDash::DashDot; break;
    case 4: s.Dash = TGraDash::DashDotDot; break;
    default: s.Dash = TGraDash::Solid; break;
    }
    ctx->Canvas->SetStroke(s);
    ctx->Stroke = s;
    ctx->Canvas->SetFill({colour});
    ctx->DotBrush.Color = colour;
}

namespace {

// The colour and pixel width GraSetPenLayer gives an entity.
void LayerPen(int layer, int pen, double width, std::uint32_t& colour, int& px) {
    const TgraAttribute& a = *GraAtt;
    switch (a.GetAttrLayerState(layer)) {
    case 2: colour = a.GetGrayColor(); break;
    case 3: colour = a.GetBackColor(); break;
    default: colour = a.GetAttrColcol(pen); break;
    }
    if (a.GetAll1ColorState()) colour = a.GetAll1Color();
    px = 1;
    if (a.GetDisplayMode()) {
        double w = width * ViewScale;
        // Written so that a width that is not a number ends at 1 pixel.
        if (!(w > 1)) w = 1;
        if (w > 400) w = 400;
        px = static_cast<int>(std::nearbyint(w));
    }
}

}  // namespace

void GraSetPenLayer(TGraContext* ctx, int layer, int pen, int /*ltype*/, double width) {
    if (ctx == nullptr || ctx->Canvas == nullptr || !GraAtt) return;
    std::uint32_t colour = 0;
    int px = 1;
    LayerPen(layer, pen, width, colour, px);
    GraSetPen(ctx, colour, 0, px);
}

void GraSetPenJw(TGraContext* ctx, int layer, int pen, int /*ltype*/, double width, std::uint32_t dcol) {
    if (ctx == nullptr || ctx->Canvas == nullptr || !GraAtt) return;
    std::uint32_t colour = 0;
    int px = 1;
    LayerPen(layer, pen, width, colour, px);
    // One pen set with the override in place of the layer's colour; the dot
    // brush keeps the layer's.
    GraSetPen(ctx, dcol != 0 ? dcol : colour, 0, px);
    ctx->DotBrush.Color = colour;
}
