// Gradient HATCH fill: strips across the gradient's direction, one pitch
// apart from one side of the boundary extents to the other, each in the
// colour that the gradient's kind gives at its distance from that side.
// Like the solid fill's, its lines go on to the far side of the extents.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Clip.h"
#include "common/Numeric.h"
#include "common/Strings.h"
#include "dxfread/DxfHatchFill.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

struct TRgb {
    int c[3];  // red, green, blue
};

TRgb RgbOf(std::uint32_t rrggbb) {
    return {{static_cast<int>((rrggbb >> 16) & 255), static_cast<int>((rrggbb >> 8) & 255),
             static_cast<int>(rrggbb & 255)}};
}

// from + [(to - from) * f], the bracket the nearest integer (ties to even),
// kept within a colour byte.
int Channel(int from, int to, double f) {
    const double v = from + std::nearbyint((to - from) * f);
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

// 1 LINEAR, 2 CYLINDER, 3 INVCYLINDER, 0 any other name: one colour.
int GradientKind(const std::u16string& name) {
    const std::u16string n = UpperStr(name);
    if (n == u"LINEAR") return 1;
    if (n == u"CYLINDER") return 2;
    if (n == u"INVCYLINDER") return 3;
    return 0;
}

TRgb ColourAt(int kind, const TRgb& c1, const TRgb& c2, double s, double w) {
    // Without a width there is nothing to spread the colours across.
    if (kind == 0 || !(w > 1e-12)) return c1;
    TRgb r{};
    for (int k = 0; k < 3; ++k) {
        const int a = c1.c[k];
        const int b = c2.c[k];
        switch (kind) {
            case 1: r.c[k] = Channel(a, b, s / w); break;
            case 2: r.c[k] = s < w / 2 ? Channel(a, b, 2 * s / w) : Channel(b, a, 2 * (s - w / 2) / w); break;
            default: r.c[k] = s < w / 2 ? Channel(b, a, 2 * s / w) : Channel(a, b, 2 * (s - w / 2) / w); break;
        }
    }
    return r;
}

}  // namespace

void TDXFmodel::HatchExplode3(const TDXFEntHatchField& e, double pHatch, int maxn) {
    if (!hatchfill::HasEdges(*this)) return;
    const hatchfill::TTimer timer(*this);
    const TRgb c1 = RgbOf(e.gf1);
    const TRgb c2 = RgbOf(e.gf2);
    const int kind = GradientKind(e.gs);
    const double ga = e.ga;

    const double cx = wBrdcx;
    const double cy = wBrdcy;
    double lo = 0;
    double hi = 0;
    bool first = true;
    for (const double x : {wBrdx1, wBrdx2}) {
        for (const double y : {wBrdy1, wBrdy2}) {
            const double rx = RotateX(x, y, cx, cy, -ga);
            lo = first ? rx : std::min(lo, rx);
            hi = first ? rx : std::max(hi, rx);
            first = false;
        }
    }
    const double w = hi - lo;
    const double d = (std::fabs(wBrdx2 - wBrdx1) + std::fabs(wBrdy2 - wBrdy1)) * 10;
    double sx = 0;
    double sy = 0;
    RotatePoint(lo + pHatch / 2, cy, cx, cy, ga, sx, sy);
    constexpr double pi = std::numbers::pi;
    const double ux = std::cos(ga);
    const double uy = std::sin(ga);
    const double ax = d * std::cos(ga + pi / 2);
    const double ay = d * std::sin(ga + pi / 2);
    const double bx = d * std::cos(ga + 3 * pi / 2);
    const double by = d * std::sin(ga + 3 * pi / 2);

    TDXFEntAttributeField a = e.at;
    hatchfill::TItemLimit limit(*this, maxn);
    for (long long k = 0;; ++k) {
        // Each line from the first rather than from the one before.
        const double s = static_cast<double>(k) * pHatch;
        const double px = sx + s * ux;
        const double py = sy + s * uy;
        const double x1 = px + ax;
        const double y1 = py + ay;
        const double x2 = px + bx;
        const double y2 = py + by;
        if (k > 0 && ClipLineTest(x1, y1, x2, y2, wBrdx1, wBrdy1, wBrdx2, wBrdy2) == 2) break;
        const TRgb c = ColourAt(kind, c1, c2, s, w);
        a.col = ~RGBColor(c.c[0], c.c[1], c.c[2]);
        if (!limit.Lay([&] { HatchExplodeSub2(a, e.hf2, 1, x1, y1, x2, y2); })) return;
        if (timer.Up()) return;
    }
}

}  // namespace LoadUnit
