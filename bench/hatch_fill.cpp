// HATCH fill benchmark: many generated hatches (solid, gradient, continuous
// and dashed patterns, islands, text boxes, bulged paths, arc, ellipse and
// spline edges) run through Pre, Explode and Post as the driver runs them,
// with HatchMaxN 20000 and pitch 0.1. It then runs the same set with every
// straight edge cut into four and with pattern spacings divided by four:
// each should take at most five times the base time (a scan that re-scans
// its own items would take sixteen).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "bench/BenchDxfWriter.h"
#include "dxfread/DxfColorTable.h"
#include "dxfread/DxfModel.h"

using namespace LoadUnit;

namespace {

constexpr int kMaxN = 20000;
constexpr double kPitch = 0.1;

// A polyline path, each straight edge cut into `cuts` pieces.
TDXFEntHatchBoundaryField Poly(const std::vector<T2DPoint>& pts, int cuts, int tp = 2, double bulge = 0) {
    TDXFEntHatchBoundaryField b;
    b.tp = tp;
    for (std::size_t k = 0; k < pts.size(); ++k) {
        const auto& p = pts[k];
        const auto& q = pts[(k + 1) % pts.size()];
        if (bulge != 0 && k % 2 == 1) {
            b.pv.push_back({p, bulge});
            continue;
        }
        for (int c = 0; c < cuts; ++c) {
            const double f = static_cast<double>(c) / cuts;
            b.pv.push_back({T2DPoint{p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f}, 0});
        }
    }
    return b;
}

std::vector<T2DPoint> Rect(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

// A star outline with n points.
std::vector<T2DPoint> Star(double cx, double cy, double r, int n) {
    std::vector<T2DPoint> v;
    for (int k = 0; k < 2 * n; ++k) {
        const double a = k * std::numbers::pi / n;
        const double rr = k % 2 == 0 ? r : r * 0.6;
        v.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    return v;
}

TDXFEntHatchBoundaryField EdgePath(double cx, double cy, double r) {
    TDXFEntHatchBoundaryField b;
    // Lower half an elliptic arc, upper right an arc, upper left a spline.
    b.et = {3, 2, 4, 1};
    b.ee.push_back({T2DPoint{cx, cy}, T2DPoint{r, 0}, 0.5, 180, 360, true});
    b.ea.push_back({T2DPoint{cx, cy}, r, 0, 90, true});
    TDXFEntHatchBoundarySplineField s;
    s.dm = 3;
    s.nt = {0, 0, 0, 0, 1, 1, 1, 1};
    s.nn = 8;
    s.cp = {T2DPoint{cx, cy + r}, T2DPoint{cx - r / 2, cy + r}, T2DPoint{cx - r, cy + r / 2},
            T2DPoint{cx - r, cy}};
    s.wt = {1, 1, 1, 1};
    s.cn = 4;
    b.es.push_back(s);
    b.el.push_back({T2DPoint{cx - r, cy}, T2DPoint{cx - r, cy}});
    return b;
}

TDXFEntHatchPatternField Family(double an, double spacing, std::vector<double> d = {}) {
    TDXFEntHatchPatternField p;
    p.an = an;
    const double a = (an + 90) * std::numbers::pi / 180;
    p.dp = T2DPoint{spacing * std::cos(a), spacing * std::sin(a)};
    p.d = std::move(d);
    return p;
}

// The set: sizes in drawing units, so that a pitch of 0.1 gives a few
// hundred strips each.
std::vector<TDXFEntHatchField> Hatches(int cuts, double spacingDiv) {
    std::vector<TDXFEntHatchField> out;
    bench::Random rnd;
    for (int i = 0; i < 48; ++i) {
        TDXFEntHatchField h;
        h.at.col = 1 + i % 200;
        const double x = rnd.Next(-1000, 1000);
        const double y = rnd.Next(-1000, 1000);
        const double w = rnd.Next(20, 40);
        switch (i % 6) {
            case 0: h.bd = {Poly(Rect(x, y, w, w * 0.7), cuts)}; break;
            case 1:
                h.bd = {Poly(Rect(x, y, w, w), cuts), Poly(Rect(x + w * 0.2, y + w * 0.2, w * 0.2, w * 0.2), cuts),
                        Poly(Rect(x + w * 0.6, y + w * 0.5, w * 0.3, w * 0.1), cuts, 2 | 8)};
                break;
            case 2: h.bd = {Poly(Star(x, y, w / 2, 7), cuts)}; break;
            case 3: h.bd = {Poly(Rect(x, y, w, w), cuts, 2, 0.4)}; break;
            case 4: h.bd = {EdgePath(x, y, w / 2), Poly(Star(x, y, w / 6, 5), cuts)}; break;
            default:
                h.bd = {Poly(Star(x, y, w / 2, 9), cuts), Poly(Rect(x - w / 8, y - w / 8, w / 4, w / 4), cuts)};
                break;
        }
        h.hf2 = i % 3;
        switch ((i / 6) % 4) {
            case 0: h.hf = 1; break;
            case 1:
                h.hf = 1;
                h.hf5 = 1;
                h.gs = i % 2 ? u"LINEAR" : u"CYLINDER";
                h.gf1 = 0xFF0000;
                h.gf2 = 0x0000FF;
                h.ga = 0.3;
                break;
            case 2: h.p = {Family(45, 0.5 / spacingDiv), Family(135, 1.0 / spacingDiv)}; break;
            default:
                h.p = {Family(0, 0.6 / spacingDiv, {1.0, -0.5, 0, -0.5}), Family(90, 1.2 / spacingDiv, {2.0, -1.0})};
                break;
        }
        out.push_back(std::move(h));
    }
    return out;
}

struct Result {
    double seconds = 0;
    long long items = 0;
    double slowest = 0;
    int slowestIndex = -1;
    int n = 0;
};

Result Run(const std::vector<TDXFEntHatchField>& hs) {
    TDXFmodel m;
    Result r;
    for (std::size_t i = 0; i < hs.size(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        m.HatchExplodePre(hs[i], kPitch);
        m.HatchExplode(hs[i], kPitch, kMaxN);
        m.HatchExplodePost();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        r.items += static_cast<long long>(m.wTxLine.size() + m.wTxSld.size());
        m.ClearMTextStr();
        r.seconds += s;
        if (s > r.slowest) {
            r.slowest = s;
            r.slowestIndex = static_cast<int>(i);
        }
        ++r.n;
    }
    return r;
}

void Print(const char* what, const Result& r) {
    std::cout << what << ": " << r.n << " hatches in " << r.seconds << " s, " << r.n / r.seconds << " hatches/s, "
              << r.items / r.seconds << " items/s (" << r.items << " items), slowest hatch #" << r.slowestIndex
              << " " << r.slowest * 1000 << " ms\n";
}

}  // namespace

int main() {
    InitDXFColorTable();
    // Warm-up, then each set timed.
    Run(Hatches(1, 1));
    const Result base = Run(Hatches(1, 1));
    const Result edges = Run(Hatches(4, 1));
    const Result lines = Run(Hatches(1, 4));
    Print("base", base);
    Print("4x edges", edges);
    Print("4x pattern lines", lines);
    const double re = edges.seconds / base.seconds;
    const double rl = lines.seconds / base.seconds;
    std::cout << "time ratio, 4x edges: " << re << " (target <= 5)\n";
    std::cout << "time ratio, 4x pattern lines (pattern hatches only run longer): " << rl << " (target <= 5)\n";
    std::cout << "slowest hatch overall: " << std::max({base.slowest, edges.slowest, lines.slowest}) * 1000
              << " ms (time limit 180 s)\n";
    std::cout << "peak memory: " << bench::PeakKiB() << " KiB\n";
    return re <= 5 && rl <= 5 ? 0 : 1;
}
