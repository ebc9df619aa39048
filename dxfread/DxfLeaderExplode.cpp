// LEADER explode: the leader's path and hook line as work lines, the smooth
// curve of a spline path, and the tip and direction of its arrow head. Only
// the vertices that arrived from the file are read.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/NumberText.h"
#include "common/Numeric.h"
#include "dxfread/CurveEval.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

constexpr double kPi = std::numbers::pi;

// The vertices that arrived: group 76 sizes the list, vc counts from -1.
std::vector<T2DPoint> Vertices(const TDXFEntLeaderField& e) {
    // vc is the index of the last vertex read, so -1 gives none; the clamp keeps a vc beyond the
    // list from reading past vp.
    const long long n = std::clamp<long long>(static_cast<long long>(e.vc) + 1, 0,
                                              static_cast<long long>(e.vp.size()));
    std::vector<T2DPoint> v;
    v.reserve(static_cast<std::size_t>(n));
    for (long long i = 0; i < n; ++i) v.push_back(T2DPoint{e.vp[i].x, e.vp[i].y});
    return v;
}

bool Finite(const std::vector<T2DPoint>& v) {
    return std::all_of(v.begin(), v.end(), [](T2DPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Steps per span for a curve through n points within the point cap.
int CurveSteps(int crvlin, std::size_t n, std::size_t cap) {
    // With a cap of 1000 and n = 4, each is 200 and most is 199: a crvlin of 64 is kept, one of
    // 500 drops to 199. The result is at least 1, even for a tiny cap or a crvlin of 0.
    const std::size_t each = cap / (n + 1);
    const std::size_t most = each > 1 ? each - 1 : 1;
    return static_cast<int>(std::clamp<std::size_t>(most, 1, static_cast<std::size_t>(std::max(crvlin, 1))));
}

}  // namespace

// Leaves its result in wTxLine, replacing what was there; one vertex that is not finite leaves it
// empty. LeaderExplode1 and LeaderArrowPoint build on these lines.
void TDXFmodel::LeaderExplode(const TDXFEntLeaderField& e) {
    wTxLine.clear();
    const auto v = Vertices(e);
    if (v.empty() || !Finite(v)) return;
    const std::size_t vn = v.size();
    for (std::size_t i = 0; i + 1 < vn; ++i) ToleExplodeSubL(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y);
    const double g = StrToRealZ(GetDimVal(e.st, 42, static_cast<int>(e.param.size()), e.param));
    double d = GetAngle(e.pd.x, e.pd.y);
    if (e.f2 == 0) {
        // A straight path draws a hook line only when it has one.
        if (vn < 2 || e.f5 == 0) return;
        T2DPoint a = v[vn - 2], b = v[vn - 1];
        const double angle = GetAngle(b.x - a.x, b.y - a.y);
        const double len = GetDistance(a.x, a.y, b.x, b.y) + g + e.mw;
        if (e.f4 != 0) {
            d += kPi;
            if (d >= 2 * kPi) d -= 2 * kPi;
        }
        b = T2DPoint{a.x + len * std::cos(d), a.y + len * std::sin(d)};
        // The hook line runs along d over the last path segment and beyond its end. Where d points
        // against that segment, both ends move back by len, so that the line still covers it. With
        // a = (0,0), b = (10,0), d = pi and len = 12, b becomes (-12,0), delta is pi, and the
        // shift gives (12,0) to (0,0).
        double delta = angle - d;
        if (std::fabs(delta) <= 1e-12) delta = 0;
        if (delta < 0) delta += 2 * kPi;
        if (kPi / 2 <= delta && delta <= 3 * kPi / 2) {
            a.x -= len * std::cos(d), a.y -= len * std::sin(d);
            b.x -= len * std::cos(d), b.y -= len * std::sin(d);
        }
        ToleExplodeSubL(a.x, a.y, b.x, b.y);
    } else {
        if (e.f4 == 1) d += kPi;
        const double len = g + e.mw;
        // On a curved path the hook line starts at the last vertex, so the lines stay one joined
        // chain that can be turned into curve points.
        const T2DPoint b = v[vn - 1];
        ToleExplodeSubL(b.x, b.y, b.x + len * std::cos(d), b.y + len * std::sin(d));
    }
}

// Replaces the lines LeaderExplode left with a curve through their ends. It takes the first start
// and then each line's end, so it relies on lines that meet end to start: three lines give four
// points.
void TDXFmodel::LeaderExplode1() {
    if (wTxLine.empty()) return;
    std::vector<T2DPoint> pts;
    pts.reserve(wTxLine.size() + 1);
    pts.push_back(T2DPoint{wTxLine.front().p1.x, wTxLine.front().p1.y});
    for (const auto& l : wTxLine) pts.push_back(T2DPoint{l.p2.x, l.p2.y});
    wTxLine.clear();
    const auto c = FuncCurve::MakeCurve(2, CurveSteps(crvlin, pts.size(), CurvePointCap), pts, CurvePointCap);
    for (std::size_t i = 1; i < c.size(); ++i) ToleExplodeSubL(c[i - 1].x, c[i - 1].y, c[i].x, c[i].y);
}

bool TDXFmodel::LeaderArrowPoint(const TDXFEntLeaderField& e, T2DPoint& vp0, T2DPoint& vp1) {
    LeaderExplode(e);
    if (e.f2 != 0 && !wTxLine.empty()) {
        // The first curve piece gives the arrow its direction, so at most four points are used:
        // five lines give k = 4, the start and three ends; one line gives k = 2.
        const std::size_t k = std::min<std::size_t>(wTxLine.size() + 1, 4);
        std::vector<T2DPoint> pts{T2DPoint{wTxLine.front().p1.x, wTxLine.front().p1.y}};
        for (std::size_t i = 0; i + 1 < k; ++i) pts.push_back(T2DPoint{wTxLine[i].p2.x, wTxLine[i].p2.y});
        wTxLine.clear();
        const auto c = FuncCurve::MakeCurve(2, CurveSteps(crvlin, k, CurvePointCap), pts, CurvePointCap);
        for (std::size_t i = 1; i < c.size(); ++i) ToleExplodeSubL(c[i - 1].x, c[i - 1].y, c[i].x, c[i].y);
    }
    const bool found = !wTxLine.empty();
    if (found) {
        vp0 = T2DPoint{wTxLine.front().p1.x, wTxLine.front().p1.y};
        vp1 = T2DPoint{wTxLine.front().p2.x, wTxLine.front().p2.y};
    } else {
        // Without a line, as for a straight path of one vertex, both points are the first vertex
        // if it is finite, and the false result tells the caller that they hold no direction.
        const auto v = Vertices(e);
        const bool usable = !v.empty() && std::isfinite(v.front().x) && std::isfinite(v.front().y);
        vp0 = usable ? v.front() : T2DPoint{};
        vp1 = vp0;
    }
    ClearMTextStr();
    return found;
}

}  // namespace LoadUnit
