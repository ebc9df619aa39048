#pragma once

// Hatch records for the HATCH explode tests: polyline and edge boundary
// paths, pattern lines, and the checks the fills share (strip lengths,
// item extents, finiteness).

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "dxfread/DxfModel.h"

namespace hatchtest {

using LoadUnit::TDXFEntHatchBoundaryField;
using LoadUnit::TDXFEntHatchField;
using LoadUnit::TDXFEntHatchPatternField;
using LoadUnit::TDXFmodel;

struct V {
    double x;
    double y;
    double bulge = 0;
};

// A polyline path through the vertices (closed by the explode).
inline TDXFEntHatchBoundaryField Poly(std::initializer_list<V> vs, int tp = 2) {
    TDXFEntHatchBoundaryField b;
    b.tp = tp;
    for (const auto& v : vs) b.pv.push_back({T2DPoint{v.x, v.y}, v.bulge});
    return b;
}

inline TDXFEntHatchBoundaryField Square(double x1, double y1, double x2, double y2, int tp = 2) {
    return Poly({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, tp);
}

inline TDXFEntHatchField Hatch(std::initializer_list<TDXFEntHatchBoundaryField> paths, int style = 0) {
    TDXFEntHatchField h;
    h.bd = paths;
    h.hf2 = style;
    h.at.col = 1;
    h.at.wid = 5;
    return h;
}

inline TDXFEntHatchField Solid(std::initializer_list<TDXFEntHatchBoundaryField> paths, int style = 0) {
    auto h = Hatch(paths, style);
    h.hf = 1;
    return h;
}

inline TDXFEntHatchPatternField Family(double an, double ox, double oy, double dx, double dy,
                                       std::vector<double> dashes = {}) {
    TDXFEntHatchPatternField p;
    p.an = an;
    p.op = T2DPoint{ox, oy};
    p.dp = T2DPoint{dx, dy};
    p.d = std::move(dashes);
    return p;
}

// A model whose hatch clock never advances, so that only the counters end
// a fill.
struct StillModel {
    TDXFmodel m;
    StillModel() { m.HatchClock = [] { return 0.0; }; }
};

// Pre, the fill and Post, as the driver runs them.
inline void Explode(TDXFmodel& m, const TDXFEntHatchField& h, double pitch, int nmax) {
    m.HatchExplodePre(h, pitch);
    m.HatchExplode(h, pitch, nmax);
    m.HatchExplodePost();
}

inline double Len(const LoadUnit::TDXFMTextLineField& l) { return std::hypot(l.p2.x - l.p1.x, l.p2.y - l.p1.y); }
inline double Len(const LoadUnit::TDXFSolidField& s) {
    return std::hypot(s.pa[1].x - s.pa[0].x, s.pa[1].y - s.pa[0].y);
}

inline double TotalLineLength(const TDXFmodel& m) {
    double t = 0;
    for (const auto& l : m.wTxLine) t += Len(l);
    return t;
}
inline double TotalStripLength(const TDXFmodel& m) {
    double t = 0;
    for (const auto& s : m.wTxSld) t += Len(s);
    return t;
}

// Shoelace area of a closed point list.
inline double Area(const std::vector<T2DPoint>& v) {
    double a = 0;
    for (std::size_t k = 1; k < v.size(); ++k) a += v[k - 1].x * v[k].y - v[k].x * v[k - 1].y;
    return std::fabs(a) / 2;
}

inline double Perimeter(const std::vector<T2DPoint>& v) {
    double p = 0;
    for (std::size_t k = 1; k < v.size(); ++k) p += std::hypot(v[k].x - v[k - 1].x, v[k].y - v[k - 1].y);
    return p;
}

// Every line end and strip corner lies within the extents, up to rounding.
inline bool WithinExtents(const TDXFmodel& m) {
    const double tol = 1e-9 * (1 + std::fabs(m.wBrdx1) + std::fabs(m.wBrdx2) + std::fabs(m.wBrdy1) +
                               std::fabs(m.wBrdy2));
    const auto in = [&](double x, double y) {
        return x >= m.wBrdx1 - tol && x <= m.wBrdx2 + tol && y >= m.wBrdy1 - tol && y <= m.wBrdy2 + tol;
    };
    for (const auto& l : m.wTxLine) {
        if (!in(l.p1.x, l.p1.y) || !in(l.p2.x, l.p2.y)) return false;
    }
    for (const auto& s : m.wTxSld) {
        for (const auto& p : s.pa) {
            if (!in(p.x, p.y)) return false;
        }
    }
    return true;
}

// An edge path of n arc edges, each bulging outwards over the chord between
// two neighbouring points of the circle (centre c, radius r).
inline TDXFEntHatchBoundaryField Scallops(double cx, double cy, double r, int n) {
    constexpr double kPi = std::numbers::pi;
    TDXFEntHatchBoundaryField b;
    b.tp = 1;
    for (int i = 0; i < n; ++i) {
        const double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        const double x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0);
        const double x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
        const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        LoadUnit::TDXFEntHatchBoundaryArcField a;
        a.pt = T2DPoint{mx, my};
        a.ra = std::hypot(x1 - x0, y1 - y0) / 2;
        a.sa = std::fmod(std::atan2(y0 - my, x0 - mx) * 180 / kPi + 360, 360);
        a.ea = std::fmod(std::atan2(y1 - my, x1 - mx) * 180 / kPi + 360, 360);
        a.df = true;
        b.ea.push_back(a);
        b.et.push_back(2);
    }
    return b;
}

// The area a scallop circle encloses: its polygon and n half discs.
inline double ScallopsArea(double r, int n) {
    constexpr double kPi = std::numbers::pi;
    const double chord = 2 * r * std::sin(kPi / n);
    return 0.5 * n * r * r * std::sin(2 * kPi / n) + n * kPi / 2 * (chord / 2) * (chord / 2);
}

}  // namespace hatchtest
