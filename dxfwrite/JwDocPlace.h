// Where one Jw_cad entity goes in the output model and how its coordinates
// get there: model space, paper space or the layout of a drawing frame, the
// layer group's scale and offset, and the viewport whose extents it widens.
// Shared by the entity, polyline and dimension writers of the export, with
// the angle and curve rules that arcs and circular solids have in common.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "dxfwrite/JwDocExport.h"
#include "dxfwrite/SaveModel.h"
#include "jww/JwDocCore.h"
#include "jww/JwwTypes.h"

namespace SaveUnit {

inline constexpr double kRadToDeg = 180.0 / std::numbers::pi;
inline constexpr double kDegToRadExact = std::numbers::pi / 180.0;

// The output model's layer of an auxiliary entity: "HOJO".
inline constexpr int kHojoLayer = 2;
// The four default layers come before the 256 of the drawing.
inline constexpr int kFirstJwLayer = 4;
inline constexpr int kPenAux = 9;
inline constexpr int kPenOwnColour = 10;

// A layer group or layer outside 0-15 counts as 0, as everywhere else.
inline int GroupOf(const TEntJwwAttr& a) { return a.nGLayer < 16 ? a.nGLayer : 0; }
inline int LayerOf(const TEntJwwAttr& a) { return a.nLayer < 16 ? a.nLayer : 0; }
// The output model's layer of the entity's Jw_cad layer.
inline int LayerIndex(const TEntJwwAttr& a) { return GroupOf(a) * 16 + LayerOf(a) + kFirstJwLayer; }

struct TJwPlace {
    int sp = 0;           // 0 model space, 1 paper space, k + 1 layout of frame k
    double sc = 1;        // scale of coordinates and sizes
    double ox = 0, oy = 0;
    bool inBlock = false;  // written into a block definition: no offset
    int vp = -1;          // viewport whose extents the outline widens, -1 none

    double X(double x) const { return inBlock ? x * sc : x * sc + ox; }
    double Y(double y) const { return inBlock ? y * sc : y * sc + oy; }
    // Widens the viewport extents by a shifted, unscaled outline point;
    // points that are not finite say nothing about the extents.
    void Extent(double x, double y) const {
        if (vp >= 0 && std::isfinite(x) && std::isfinite(y)) SaveDXFmodel->SetVPortMinMax(vp, x, y);
    }
};

// Placement of an entity of layer group g (0-15) handed to target (-1 the
// drawing, else a block definition of the output model). maxScale is the
// scale of layer group DxfMaxGroup; frame() runs the kind's frame test on
// the unshifted entity and is called only where its answer counts. An
// entity written into a block definition always has space 0: a definition
// holds no paper-space or layout entities, and its inserts carry the space.
template <class FrameTest>
TJwPlace PlaceEntity(int g, int target, double dx, double dy, double maxScale, FrameTest&& frame) {
    const TDXFmodel& m = *SaveDXFmodel;
    const TDXF_LGroup& lg = m.deLgp[static_cast<std::size_t>(g >= 0 && g < 16 ? g : 0)];
    TJwPlace p;
    p.inBlock = target >= 0;
    p.sc = lg.sc;
    p.ox = lg.dx;
    p.oy = lg.dy;
    const int mode = DxfSpaceMode >= 0 && DxfSpaceMode <= 2 ? DxfSpaceMode : 0;
    if (mode == 1) {
        if (!p.inBlock) {
            p.vp = lg.n;
            if (g == DxfBaseGroup) p.sp = 1;
        }
    } else if (mode == 2) {
        p.sc = maxScale;
        p.ox = 0;
        p.oy = 0;
        if (!p.inBlock && g == DxfBaseGroup) {
            const int k = frame();
            if (k >= 0 && k < m.zw_wn()) {
                const TJwZumenWakuWork& w = m.zw_w[static_cast<std::size_t>(k)];
                p.sp = k + 1;
                p.sc = 1;
                p.ox = -(w.x1 + dx);
                p.oy = -(w.y1 + dy);
            }
        }
    }
    return p;
}

template <class FrameTest>
TJwPlace TJwDocDXFExport::Place(int g, int target, double dx, double dy, double maxScale, FrameTest&& frame) const {
    TJwPlace p = PlaceEntity(g, dimTopLevel_ ? -1 : target, dx, dy, maxScale, frame);
    // A definition holds everything in space 0, a "*D" block too: its
    // DIMENSION carries the space (paper space, a sheet's layout).
    if (target >= 0) p.sp = 0;
    return p;
}

// Start, sweep and tilt of an arc in degrees, each in [0, 360), the sweep
// counter-clockwise (a negative one is turned round over the same points),
// and the flatness, exactly 1 within 1e-12 of it. A whole turn is sweep 0.
struct TArcAngles {
    double s = 0, d = 0, k = 0, f = 1;
};
inline TArcAngles PrepArcAngles(double radStart, double radSweep, double radTilt, double flat) {
    TArcAngles a;
    a.s = NormalizeDeg(radStart * kRadToDeg);
    a.d = NormalizeDeg(radSweep * kRadToDeg);
    a.k = NormalizeDeg(radTilt * kRadToDeg);
    a.f = std::fabs(flat - 1) <= 1e-12 ? 1 : flat;
    if (radSweep < 0) {
        a.s = NormalizeDeg((radStart + radSweep) * kRadToDeg);
        a.d = NormalizeDeg(-radSweep * kRadToDeg);
    }
    return a;
}

// The sweep a curve is stepped over: d, or a whole turn for sweep 0.
inline double StepSweep(double d) { return std::fabs(d) <= 1e-10 ? 360.0 : d; }

// A point of the curve at angle t degrees.
inline void CurvePoint(double cx, double cy, double r, const TArcAngles& a, double t, double& x, double& y) {
    EllipsePoint(cx, cy, r, a.f, a.k * kDegToRadExact, t * kDegToRadExact, x, y);
}

// A curve of radius r and flatness f about (x, y), as placed, whose every
// point stays finite: a writer may put it out as chords.
inline bool CurveFits(double x, double y, double r, double f = 1) {
    const double reach = std::fabs(r) * std::max(1.0, std::fabs(f));
    return std::isfinite(std::fabs(x) + reach) && std::isfinite(std::fabs(y) + reach);
}

// Radius and flatness a curve can be written with.
inline bool CurveSizeOk(double r, double f) { return std::isfinite(r) && r > 0 && std::isfinite(f) && f > 0; }

// A temporary point of any document is a whole circle on "HOJO" of radius
// DxfTenRadius at the placement's scale; a radius of 0 (the option's value
// unless a caller sets it) still marks the point. The radius, or false when
// it is negative or the circle cannot be written finite.
inline bool TempPointRadius(const TJwPlace& pl, double x, double y, double& r) {
    r = DxfTenRadius * pl.sc;
    return r >= 0 && CurveFits(x, y, r);
}

// The entity lists of one draw order: the document's main list or the list
// of one block definition.
struct TJwEntityLists {
    const std::vector<TEntJwwNo>& no;
    const std::vector<TEntJwwLine>& line;
    const std::vector<TEntJwwEnko>& enko;
    const std::vector<TEntJwwTen>& ten;
    const std::vector<TEntJwwMoji>& moji;
    const std::vector<TEntJwwSunpo>& sunpo;
    const std::vector<TEntJwwSolid>& solid;
    const std::vector<TEntJwwBlock>& block;
};
inline TJwEntityLists MainLists(const TJwDocCore& d) {
    return {d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid, d.EntBlock};
}
inline TJwEntityLists DefLists(const TEntJwwBlockDef& b) {
    return {b.mNo, b.mLine, b.mEnko, b.mTen, b.mMoji, b.mSunpo, b.mSolid, b.mBlock};
}

// The record a draw-order entry names; null when the index lies outside the
// list, as it may in a hostile file.
template <class T>
const T* EntryAt(const std::vector<T>& v, int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

// An image text: "^@BM" followed by a file name and, after a comma, its
// numbers. A "^@BM" text without a comma is an ordinary text.
inline bool IsImageText(const std::u16string& s) {
    return s.starts_with(u"^@BM") && s.find(u',') != std::u16string::npos;
}

}  // namespace SaveUnit
