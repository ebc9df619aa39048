#include "common/EarClip.h"

#include "common/Geometry.h"
#include "common/Polygon.h"

#include <cmath>

namespace {

// Steps that cut nothing before the triangulation gives up; a step on an
// unchanged list cuts nothing again, so this only bounds the loop.
constexpr int kMaxFruitlessSteps = 5;

T3pField Triangle(const T1paField& a, const T1paField& b, const T1paField& c) {
    return {a.x, a.y, b.x, b.y, c.x, c.y};
}

// The vertices that still belong to the polygon, each with its input index
// as `mode`, closed by a copy of the first.
std::vector<T1paField> WorkingList(std::span<const T1paField> pts) {
    std::vector<T1paField> work;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        if (pts[i].mode != 1) continue;
        T1paField v = pts[i];
        v.a = 0;
        v.mode = static_cast<int>(i);
        work.push_back(v);
    }
    if (!work.empty()) work.push_back(work.front());
    return work;
}

// The triangle p, v, q lies inside the polygon exactly when cutting it off
// leaves the rest of the area. The tolerance grows with the area so that
// rounding in the shoelace sums of large coordinates does not reject every
// ear.
bool EarInside(double triArea, double restArea, double area) {
    const double tol = 1e-10 * std::fmax(1.0, area);
    return std::fabs(triArea + restArea - area) <= tol;
}

}  // namespace

bool EarClipStep(std::vector<T1paField>& work, std::span<T1paField> pts,
                 std::vector<T2pField>& diags, std::vector<T3pField>& tris) {
    const std::size_t c = work.size();
    if (c < 4) return false;
    const double area = PolyAreaPa(work);
    std::vector<T1paField> rest;
    rest.reserve(c);
    int ear = -1;
    for (std::size_t i = 0; i + 1 < c; ++i) {
        const T1paField& p = work[i == 0 ? c - 2 : i - 1];
        const T1paField& q = work[i + 1];
        T1paField& v = work[i];
        double a = 0;
        VecAngleDeg(p.x - v.x, p.y - v.y, q.x - v.x, q.y - v.y, a);
        if (a > 1e-12 && SegCrossFreePa(work, p.x, p.y, q.x, q.y)) {
            rest.clear();
            for (std::size_t j = 0; j + 1 < c; ++j) {
                if (j != i) rest.push_back(work[j]);
            }
            rest.push_back(rest.front());
            if (!EarInside(TriArea(p.x, p.y, v.x, v.y, q.x, q.y), PolyAreaPa(rest), area)) a = 0;
        } else {
            a = 0;
        }
        v.a = a;
        if (a > 1e-12 && (ear < 0 || a < work[static_cast<std::size_t>(ear)].a)) ear = static_cast<int>(i);
    }
    if (ear < 0) return false;

    const std::size_t h = static_cast<std::size_t>(ear);
    const T1paField& p = work[h == 0 ? c - 2 : h - 1];
    const T1paField& v = work[h];
    const T1paField& q = work[h + 1];
    const std::size_t idx = static_cast<std::size_t>(v.mode);
    const std::size_t n = pts.size();
    if (idx < n) pts[idx].mode = 0;
    // The closing copy and the first vertex are the same corner.
    if (idx == 0) pts[n - 1].mode = 0;
    if (idx == n - 1) pts[0].mode = 0;
    diags.push_back({p.x, p.y, q.x, q.y, 0});
    tris.push_back(Triangle(p, v, q));
    return true;
}

void EarClip(std::span<T1paField> pts, std::vector<T2pField>& diags, std::vector<T3pField>& tris) {
    diags.clear();
    tris.clear();
    const std::size_t n = pts.size();
    if (n <= 3) return;
    if (n == 4) {
        tris.push_back(Triangle(pts[0], pts[1], pts[2]));
        return;
    }
    for (T1paField& v : pts) v.mode = 1;
    std::vector<T1paField> work;
    int fruitless = 0;
    for (;;) {
        work = WorkingList(pts);
        if (work.size() <= 4) break;
        if (!EarClipStep(work, pts, diags, tris) && ++fruitless >= kMaxFruitlessSteps) break;
    }
    if (work.size() == 4) tris.push_back(Triangle(work[0], work[1], work[2]));
}
