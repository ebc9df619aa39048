// Layer groups and paper-space viewports of the output model: where each
// Jw_cad layer group is drawn (model space, one viewport per distinct scale,
// or one layout per drawing frame) and how big each viewport ends up.
#include <algorithm>
#include <cmath>
#include <new>

#include "common/Numeric.h"
#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

int GroupOrZero(int g) { return g >= 0 && g < 16 ? g : 0; }

}  // namespace

bool TDXFmodel::AddVPort(int sp, double psc, double pdx, double pdy, double px, double py, double pw, double ph,
                         double pvx, double pvy, double pvh) {
    if (sp < 0 || !AllFinite(psc, pdx, pdy, px, py, pw, ph, pvx, pvy, pvh)) return false;
    TDXF_ViewPort v;
    v.spc = sp;
    v.id = deVportN() + 1;
    v.cx = px;
    v.cy = py;
    v.w = pw;
    v.h = ph;
    v.vx = pvx;
    v.vy = pvy;
    v.vh = pvh;
    v.sc = psc;
    v.dx = pdx;
    v.dy = pdy;
    try {
        deNo.push_back({kEntVPort, deVportN()});
    } catch (const std::bad_alloc&) {
        return false;
    }
    try {
        deVport.push_back(v);
    } catch (const std::bad_alloc&) {
        deNo.pop_back();
        return false;
    }
    return true;
}

void TDXFmodel::SetLgp(int base, int nmax) {
    base = GroupOrZero(base);
    // Emptying the viewports must take their drawing-order entries along, or
    // a second call leaves entries that name viewports no longer there.
    deVport.clear();
    std::erase_if(deNo, [](const TDXF_EntNo& e) { return e.tp == kEntVPort; });

    if (Spa == 0) {
        const double sc = deLgp[static_cast<std::size_t>(base)].sc;
        for (TDXF_LGroup& g : deLgp) g = {0, sc, 0, 0};
        return;
    }
    if (Spa == 2) {
        SetLayout(nmax);
        return;
    }
    AddVPort(1, 1, 0, 0, 0, 0, papx, papy, papx / 2, papy / 2, papy);
    int c = 0;
    double x = 0;
    for (int i = 0; i < 16; ++i) {
        TDXF_LGroup& g = deLgp[static_cast<std::size_t>(i)];
        if (i == base) {
            g = {0, 1, 0, 0};
            continue;
        }
        bool matched = false;
        for (int j = 0; j < i; ++j) {
            if (j == base) continue;
            const TDXF_LGroup& o = deLgp[static_cast<std::size_t>(j)];
            if (SameReal(o.sc, g.sc)) {
                g.n = o.n;
                g.dx = o.dx;
                g.dy = o.dy;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        // A scale the viewport cannot take (not finite, or an offset that
        // overflows) leaves the group without a viewport rather than with
        // the number of one that does not exist.
        if (!AddVPort(1, g.sc, x, 0, 0, 0, 0, 0, 0, 0, 0)) {
            g.n = 0;
            g.dx = 0;
            g.dy = 0;
            continue;
        }
        ++c;
        g.n = c;
        g.dx = x;
        g.dy = 0;
        x += papx * g.sc * 2;
    }
}

void TDXFmodel::SetVPortMinMax(int i, double x, double y) {
    if (i < 0 || i >= deVportN()) return;
    TDXF_ViewPort& v = deVport[static_cast<std::size_t>(i)];
    if (!v.mf) {
        v.x1 = v.x2 = x;
        v.y1 = v.y2 = y;
        v.mf = true;
        return;
    }
    v.x1 = std::min(v.x1, x);
    v.x2 = std::max(v.x2, x);
    v.y1 = std::min(v.y1, y);
    v.y2 = std::max(v.y2, y);
}

void TDXFmodel::SetVPortArea() {
    for (std::size_t i = 1; i < deVport.size(); ++i) {
        TDXF_ViewPort& v = deVport[i];
        v.x1 -= 5;
        v.y1 -= 5;
        v.x2 += 5;
        v.y2 += 5;
        v.cx = (v.x1 + v.x2) / 2;
        v.cy = (v.y1 + v.y2) / 2;
        v.w = std::fabs(v.x2 - v.x1);
        v.h = std::fabs(v.y2 - v.y1);
        v.vx = (v.x1 + v.x2) / 2 * v.sc + v.dx;
        v.vy = (v.y1 + v.y2) / 2 * v.sc + v.dy;
        v.vh = v.h * v.sc;
    }
}

void TDXFmodel::SetLayout(int nmax) {
    if (Spa != 2) return;
    Ltn = std::max(zw_wn(), 2);
    const double psc = deLgp[static_cast<std::size_t>(GroupOrZero(nmax))].sc;
    for (int i = 0; i < zw_wn(); ++i) {
        const TJwZumenWakuWork& f = zw_w[static_cast<std::size_t>(i)];
        AddVPort(i + 1, 1, 0, 0, 0, 0, papx, papy, papx / 2, papy / 2, papy);
        const double w = std::fabs(f.x2 - f.x1);
        const double h = std::fabs(f.y2 - f.y1);
        AddVPort(i + 1, psc, 0, 0, w / 2, h / 2, w, h, ((f.x1 + f.x2) / 2 + papx / 2) * psc,
                 ((f.y1 + f.y2) / 2 + papy / 2) * psc, h * psc);
    }
}

}  // namespace SaveUnit
