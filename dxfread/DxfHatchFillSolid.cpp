// Solid HATCH fill: horizontal strips one pitch apart, from the line through
// the centre of the boundary extents upwards and then downwards, in the
// entity's colour carried as a true colour. The lines go on to the extents
// however many of them lie between pieces of the boundary: only the item
// limit, the work and the stop flag end them sooner, each said.

#include <cmath>

#include "common/Clip.h"
#include "common/Numeric.h"
#include "dxfread/DxfColorTable.h"
#include "dxfread/DxfHatchFill.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

// The complement of r + g*256 + b*65536 for a 0xRRGGBB colour.
int ComplementOfRGB(std::uint32_t rrggbb) {
    return ~RGBColor(static_cast<int>((rrggbb >> 16) & 255), static_cast<int>((rrggbb >> 8) & 255),
                     static_cast<int>(rrggbb & 255));
}

}  // namespace

void TDXFmodel::HatchExplode2(const TDXFEntHatchField& e, double pHatch, int maxn) {
    if (!hatchfill::HasEdges(*this)) return;
    const hatchfill::TTimer timer(*this);
    TDXFEntAttributeField a = e.at;
    if (a.col >= 1 && a.col <= 255) a.col = ComplementOfRGB(DXFColorTable[a.col] & 0xFFFFFF);
    if (a.fcolf) {
        a.fcolf = false;
        a.col = ComplementOfRGB(a.fcol);
    }
    const double d = (std::fabs(wBrdx2 - wBrdx1) + std::fabs(wBrdy2 - wBrdy1)) * 10;
    const double x1 = wBrdcx + d;
    const double x2 = wBrdcx - d;

    hatchfill::TItemLimit limit(*this, maxn);
    if (!limit.Lay([&] { HatchExplodeSub2(a, e.hf2, 1, x1, wBrdcy, x2, wBrdcy); })) return;
    for (const int dir : {1, -1}) {
        for (long long k = 1;; ++k) {
            // Each line from the centre line rather than from the one before,
            // so that far from the origin the pitch cannot round away.
            const double y = wBrdcy + dir * static_cast<double>(k) * pHatch;
            if (dir > 0 ? y > wBrdy2 : y < wBrdy1) break;
            if (ClipLineTest(x1, y, x2, y, wBrdx1, wBrdy1, wBrdx2, wBrdy2) == 2) break;
            if (!limit.Lay([&] { HatchExplodeSub2(a, e.hf2, 1, x1, y, x2, y); })) return;
            if (timer.Up()) return;
        }
    }
}

}  // namespace LoadUnit
