#pragma once

// Checks shared by the explode tests: solid areas, points on circles and the
// finiteness of every work item a model holds.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dxfread/DxfModel.h"

namespace explodetest {

// The area a work solid covers: its three or four corners in outline order.
inline double SolidArea(const LoadUnit::TDXFSolidField& s) {
    const int n = s.tp == 1 ? 4 : 3;
    double a = 0;
    for (int i = 0; i < n; ++i) {
        const auto& p = s.pa[i];
        const auto& q = s.pa[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2;
}

inline double TotalSolidArea(const LoadUnit::TDXFmodel& m) {
    double a = 0;
    for (const auto& s : m.wTxSld) a += SolidArea(s);
    return a;
}

inline double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

inline double Rad(double deg) { return deg * std::numbers::pi / 180; }

// Every number of every work line, arc and solid is finite.
inline bool AllItemsFinite(const LoadUnit::TDXFmodel& m) {
    const auto ok = [](double v) { return std::isfinite(v); };
    for (const auto& l : m.wTxLine) {
        if (!ok(l.p1.x) || !ok(l.p1.y) || !ok(l.p2.x) || !ok(l.p2.y)) return false;
    }
    for (const auto& a : m.wTxArc) {
        if (!ok(a.pt.x) || !ok(a.pt.y) || !ok(a.ra) || !ok(a.sa) || !ok(a.da)) return false;
    }
    for (const auto& s : m.wTxSld) {
        for (const auto& p : s.pa) {
            if (!ok(p.x) || !ok(p.y)) return false;
        }
    }
    return true;
}

}  // namespace explodetest
