// Placements through block-tree nodes, and the boxes that let a viewport
// pass over the entities and block uses it cannot show: the model is walked
// once per viewport, and most of it usually lies outside a small window.

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>

#include "dxfread/DxfEntityRead.h"
#include "sub/PaperSpace.h"

using namespace LoadUnit;

void Proc1_GetBlkPnt(double x1, double y1, double z1, double bx, double by, double /*bz*/, double b1, double b2,
                     double b3, double b4, double b5, double b6, double /*b7*/, double /*b8*/, double /*b9*/,
                     double& px1, double& py1)
{
    px1 = b1 * x1 + b2 * y1 + b3 * z1 + bx;
    py1 = b4 * x1 + b5 * y1 + b6 * z1 + by;
}

T2DPoint TPaperPlace::Map(double x, double y, double z) const
{
    T2DPoint r;
    Proc1_GetBlkPnt(x - ipx, y - ipy, z - ipz, bx, by, bz, b1, b2, b3, b4, b5, b6, b7, b8, b9, r.x, r.y);
    return r;
}

T2DPoint TPaperPlace::Map(const T3DPoint& p) const { return Map(p.x, p.y, p.z); }

std::size_t TPaperWork::TKeyHash::operator()(const TKeyView& k) const
{
    std::size_t h = std::hash<std::u16string_view>()(k.lay);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::u16string_view>()(k.ltp));
    mix(static_cast<std::size_t>(k.col) * 31 + static_cast<std::size_t>(k.wid));
    mix(static_cast<std::size_t>(k.fcol) * 2 + (k.fcolf ? 1 : 0));
    return h;
}

int TPaperWork::Id(const TDXFEntAttributeField& a)
{
    // An entity on no layer is drawn on layer "0", as in model space.
    const std::u16string_view lay = a.laynam.empty() ? std::u16string_view(u"0") : std::u16string_view(a.laynam.str());
    const TKeyView v{lay, a.ltpnam.str(), a.col, a.wid, a.fcolf, a.fcol};
    if (const auto it = ids.find(v); it != ids.end()) return it->second;
    TKey k{std::u16string(lay), a.ltpnam, a.col, a.wid, a.fcolf, a.fcol};
    const int id = static_cast<int>(keys.size());
    ids.emplace(k, id);
    keys.push_back(std::move(k));
    return id;
}

namespace {

TPaperBox Around(const T3DPoint& c, double rx, double ry)
{
    return {c.x - rx, c.y - ry, c.z, c.x + rx, c.y + ry, c.z};
}

TPaperBox Corners(const std::initializer_list<const T3DPoint*> ps)
{
    const double inf = std::numeric_limits<double>::infinity();
    TPaperBox b{inf, inf, inf, -inf, -inf, -inf};
    for (const T3DPoint* p : ps) {
        // NaN stays NaN: the box is then unknown and never outside.
        auto lo = [](double& a, double v) { a = std::isnan(a) || std::isnan(v) ? std::nan("") : std::min(a, v); };
        auto hi = [](double& a, double v) { a = std::isnan(a) || std::isnan(v) ? std::nan("") : std::max(a, v); };
        lo(b.x1, p->x);
        lo(b.y1, p->y);
        lo(b.z1, p->z);
        hi(b.x2, p->x);
        hi(b.y2, p->y);
        hi(b.z2, p->z);
    }
    return b;
}

}  // namespace

TPaperBox PaperEntityBox(const TDXFEntityInfoField& e, const TDXFEntTypeField& t)
{
    const auto i = static_cast<std::size_t>(t.en);
    switch (t.et) {
    case ekLine:
        if (i < e.eLine.size()) {
            const TDXFEntLineField& l = e.eLine[i];
            return {std::min(l.p1.x, l.p2.x), std::min(l.p1.y, l.p2.y), std::min(l.p1.z, l.p2.z),
                    std::max(l.p1.x, l.p2.x), std::max(l.p1.y, l.p2.y), std::max(l.p1.z, l.p2.z)};
        }
        break;
    case ekPoint:
        if (i < e.ePoint.size()) return Around(e.ePoint[i].pt, 0, 0);
        break;
    case ekCircle:
        if (i < e.eCirc.size()) return Around(e.eCirc[i].pt, std::fabs(e.eCirc[i].ra), std::fabs(e.eCirc[i].ra));
        break;
    case ekArc:
        if (i < e.eArc.size()) return Around(e.eArc[i].pt, std::fabs(e.eArc[i].ra), std::fabs(e.eArc[i].ra));
        break;
    case ekEllipse:
        if (i < e.eElli.size()) {
            const TDXFEntEllipseField& l = e.eElli[i];
            const double r = std::sqrt(l.pa.x * l.pa.x + l.pa.y * l.pa.y + l.pa.z * l.pa.z) *
                             std::max(1.0, std::fabs(l.he));
            return Around(l.pt, r, r);
        }
        break;
    case ekTrace:
    case ekSolid:
        if (const auto& l = t.et == ekTrace ? e.eTrace : e.eSolid; i < l.size()) {
            return Corners({&l[i].p1, &l[i].p2, &l[i].p3, &l[i].p4});
        }
        break;
    case ek3DFace:
        if (i < e.e3Face.size()) return Corners({&e.e3Face[i].p1, &e.e3Face[i].p2, &e.e3Face[i].p3, &e.e3Face[i].p4});
        break;
    default:
        return PaperAnnotationBox(e, t);
    }
    return {};
}

TPaperBox PaperPlaceBox(const TPaperBox& b, const TPaperPlace& pl)
{
    // Interval arithmetic on each term of the map: exact bounds of the
    // image of the box, up to rounding, which the window test's margin takes.
    const double xs[2] = {b.x1 - pl.ipx, b.x2 - pl.ipx};
    const double ys[2] = {b.y1 - pl.ipy, b.y2 - pl.ipy};
    const double zs[2] = {b.z1 - pl.ipz, b.z2 - pl.ipz};
    auto range = [&](double cx, double cy, double cz, double o, double& lo, double& hi) {
        auto term = [](double c, const double v[2], double& l, double& h) {
            const double a = c * v[0];
            const double d = c * v[1];
            // 0 times an unbounded side is no bound: NaN, never outside.
            l = std::min(a, d);
            h = std::max(a, d);
            if (std::isnan(a) || std::isnan(d)) l = h = std::nan("");
        };
        double l1, h1, l2, h2, l3, h3;
        term(cx, xs, l1, h1);
        term(cy, ys, l2, h2);
        term(cz, zs, l3, h3);
        lo = l1 + l2 + l3 + o;
        hi = h1 + h2 + h3 + o;
    };
    TPaperBox r;
    range(pl.b1, pl.b2, pl.b3, pl.bx, r.x1, r.x2);
    range(pl.b4, pl.b5, pl.b6, pl.by, r.y1, r.y2);
    // A radius grows by no more than the norm of the placement's plane part.
    r.r = b.r * std::sqrt(pl.b1 * pl.b1 + pl.b2 * pl.b2 + pl.b4 * pl.b4 + pl.b5 * pl.b5);
    if (std::isnan(r.r)) r = TPaperBox{};
    return r;
}

bool PaperBoxOutside(const TPaperBox& b, const TWorkViewPortField& v)
{
    if (!v.usable) return false;
    // The box projected as the handlers project points; the projection is
    // monotone in each coordinate, so the images of the figure's points lie
    // in the image of its box.
    const double x1 = (b.x1 - b.r - v.vpt.x) * v.sc + v.org.x;
    const double x2 = (b.x2 + b.r - v.vpt.x) * v.sc + v.org.x;
    const double y1 = (b.y1 - b.r - v.vpt.y) * v.sc + v.org.y;
    const double y2 = (b.y2 + b.r - v.vpt.y) * v.sc + v.org.y;
    // A margin far above the rounding of the projection and of a block's
    // placement: what comes near the window's edge is clipped as usual.
    const double m = 1e-9 * (1 + std::fabs(v.vx1) + std::fabs(v.vx2) + std::fabs(v.vy1) + std::fabs(v.vy2)) +
                     1e-9 * v.sc *
                         (std::fabs(v.vpt.x) + std::fabs(v.vpt.y) + std::fabs(b.x1) + std::fabs(b.x2) +
                          std::fabs(b.y1) + std::fabs(b.y2));
    return x2 < v.vx1 - m || x1 > v.vx2 + m || y2 < v.vy1 - m || y1 > v.vy2 + m;
}
