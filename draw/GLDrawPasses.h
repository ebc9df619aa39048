#pragma once

// The pass structure that the whole-document drawing of all four documents
// shares: the start of every drawing, which layers a pass selects, the
// order of the passes, and the symbols' base-point circle.

#include <cstdint>
#include <functional>

namespace gl_detail {

// What one pass draws of a layer number L (group * 16 + layer).
struct TLayerPass {
    enum class TMode : std::uint8_t { Visible, OnePass, OneLayer };
    TMode Mode = TMode::Visible;
    std::int64_t F = 0;  // OneLayer: the layer drawn
    int Lay1 = -1;       // OnePass: the group, negative for all
    int Lay2 = -1;       // OnePass: the layer within it, negative for all
    bool Flg1 = false;   // OnePass: hidden layers left out
    bool Selects(std::int64_t L) const;
};

// The switches every pass of one drawing shares.
struct TDrawSwitches {
    bool DispMode = false;  // line types and widths, pictures
    bool Hide = false;      // auxiliary entities left out
    bool Kariten = true;    // temporary (virtual) points drawn
    bool Whole = true;      // GLDrawALL: entities' own layers tested everywhere
};

// GraAtt's state of a layer number; 1 for one outside 0-255.
int LayerState(std::int64_t L);

// The start of every whole-document drawing: false without a context or
// GraAtt. Otherwise the display mode (which empties the dash phase memory)
// and the auxiliary switch; all: GLDrawALL, else flg2 gates the hiding.
bool StartDrawing(bool all, bool flg2, bool flg3, TDrawSwitches& sw);

// GLDrawALL's single pass.
inline TLayerPass VisiblePass() { return {}; }
// The passes of GLDrawALL1 and GLDrawALL3, in order.
void ForEachLayerPass(int dsporder, int lay1, int lay2, bool flg1, const std::function<void(const TLayerPass&)>& pass);

// The base point: an opaque red circle of 5 pixels, 2 pixels wide, when
// GraAtt shows base points.
void DrawBasePoint(double x, double y);

}  // namespace gl_detail
