// Layer choice and pass order of the whole-document drawing, written once
// for the four documents.
#include "draw/GLDrawPasses.h"

#include "common/RunState.h"
#include "draw/GraContext.h"
#include "draw/GraFigures.h"

#include <cmath>

namespace gl_detail {

namespace {
constexpr int kHidden = 3;
constexpr int kLayerCount = 256;
constexpr int kGroupSize = 16;
constexpr std::uint32_t kBasePointColour = 0xFFFF0000;
constexpr double kBasePointPx = 5;
constexpr int kBasePointPen = 2;

// Floor division and remainder, so that no layer number lands in a group by
// truncation towards zero.
std::int64_t GroupOf(std::int64_t L) { return L >= 0 ? L / kGroupSize : -((-L + kGroupSize - 1) / kGroupSize); }
std::int64_t LayerOf(std::int64_t L) { return L - GroupOf(L) * kGroupSize; }
}  // namespace

int LayerState(std::int64_t L) {
    if (!GraAtt || L < 0 || L >= kLayerCount) return 1;
    return GraAtt->GetAttrLayerState(static_cast<int>(L));
}

bool TLayerPass::Selects(std::int64_t L) const {
    switch (Mode) {
    case TMode::Visible: return LayerState(L) != kHidden;
    case TMode::OneLayer: return L == F;
    case TMode::OnePass: break;
    }
    return (Lay1 < 0 || GroupOf(L) == Lay1) && (Lay2 < 0 || LayerOf(L) == Lay2) &&
           !(Flg1 && LayerState(L) == kHidden);
}

bool StartDrawing(bool all, bool flg2, bool flg3, TDrawSwitches& sw) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr || !GraAtt) return false;
    sw.DispMode = GraAtt->GetDisplayMode();
    if (sw.DispMode) GraResetCtx(ctx);
    sw.Hide = GraAtt->GetDispHojo() == 0 && (all || flg2);
    sw.Kariten = all || flg3;
    sw.Whole = all;
    return true;
}

void ForEachLayerPass(int dsporder, int lay1, int lay2, bool flg1, const std::function<void(const TLayerPass&)>& pass) {
    if (dsporder == 0) {
        TLayerPass p;
        p.Mode = TLayerPass::TMode::OnePass;
        p.Lay1 = lay1;
        p.Lay2 = lay2;
        p.Flg1 = flg1;
        pass(p);
        return;
    }
    // Layer by layer only -1 opens a range; any other value is taken as it
    // stands, in 64 bits so that g * 16 + l cannot overflow.
    const std::int64_t g0 = lay1 == -1 ? 0 : lay1;
    const std::int64_t g1 = lay1 == -1 ? kGroupSize - 1 : lay1;
    const std::int64_t l0 = lay2 == -1 ? 0 : lay2;
    const std::int64_t l1 = lay2 == -1 ? kGroupSize - 1 : lay2;
    for (std::int64_t g = g0; g <= g1; ++g) {
        for (std::int64_t l = l0; l <= l1; ++l) {
            TLayerPass p;
            p.Mode = TLayerPass::TMode::OneLayer;
            p.F = g * kGroupSize + l;
            if (dsporder == 2) p.F = kLayerCount - 1 - p.F;
            if (flg1 && LayerState(p.F) == kHidden) continue;
            pass(p);
        }
    }
}

void DrawBasePoint(double x, double y) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr || !GraAtt || GraAtt->GetDispKijun() != 1) return;
    if (!(std::isfinite(ViewScale) && ViewScale > 0)) return;
    GraSetPen(ctx, kBasePointColour, 0, kBasePointPen);
    GraDrawEllipse(ctx, x, y, kBasePointPx / ViewScale, 1, 0);
}

}  // namespace gl_detail
