// Pattern HATCH fill: each pattern definition line is a family of parallel
// lines one offset apart. The family line nearest the centre of the
// boundary extents is found first; from it the family steps outwards in both
// directions until its lines leave the extents. A dashed family lays its
// dashes along each line by walking forwards and backwards from a point of
// the dash rhythm next to the centre.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Clip.h"
#include "common/Geometry.h"
#include "common/Numeric.h"
#include "dxfread/DxfHatchFill.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

constexpr double kPi = std::numbers::pi;

// A dot is laid as a dash of this length, the walk not advancing for it.
constexpr double kDotLength = 0.00001;

struct TPt {
    double x = 0;
    double y = 0;
};

// Where the line through a in direction da meets the line through b in
// direction db (both taken 100 long, as the drawing's helpers expect); the
// foot of the perpendicular from b on the first line when they are parallel.
TPt Meet(TPt a, TPt da, TPt b, TPt db) {
    TPt r;
    if (CrossLineLine(a.x, a.y, a.x + da.x, a.y + da.y, b.x, b.y, b.x + db.x, b.y + db.y, r.x, r.y) == 0) {
        PerpFoot(a.x, a.y, a.x + da.x, a.y + da.y, b.x, b.y, r.x, r.y);
    }
    return r;
}

// from + n * step * (unit direction from `from` to `to`), n the whole steps
// that fit into the distance. Kept in doubles: n may be far beyond any
// integer for a step that is tiny against the distance.
TPt StepsToward(TPt from, TPt to, double step) {
    const double dist = std::hypot(to.x - from.x, to.y - from.y);
    if (!(dist > 0)) return from;
    const double n = std::trunc(dist / step);
    const double f = n * step / dist;
    return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
}

// Counts the passes (or dashes) of the walks of one family line or of one
// stepping direction.
struct TCounter {
    long long n = 0;
};

enum class TStep { Go, WalkEnds, FillEnds };

class TPatternFill {
public:
    TPatternFill(TDXFmodel& m, const TDXFEntHatchField& e, const TDXFEntHatchPatternField& pl, int maxn,
                 const hatchfill::TTimer& timer)
        : m_(m), e_(e), pl_(pl), maxn_(maxn), timer_(timer) {
        r_ = (std::fabs(m.wBrdx2 - m.wBrdx1) + std::fabs(m.wBrdy2 - m.wBrdy1)) * 200;
        const double an = pl.an * kPi / 180;
        dir_ = {std::cos(an), std::sin(an)};
    }

    // False when the fill as a whole has ended.
    bool Run();

private:
    bool LineOutside(TPt q) const {
        return ClipLineTest(q.x + r_ * dir_.x, q.y + r_ * dir_.y, q.x - r_ * dir_.x, q.y - r_ * dir_.y, m_.wBrdx1,
                            m_.wBrdy1, m_.wBrdx2, m_.wBrdy2) == 2;
    }
    void Clip(double x1, double y1, double x2, double y2) { m_.HatchExplodeSub2(e_.at, e_.hf2, 0, x1, y1, x2, y2); }
    bool Continuous(TPt q, bool stepping);
    // One walk along the line through q, forwards (sign 1) or backwards
    // (-1, dashes from the last). perDash: the counter and the clock are
    // taken after every dash instead of after every pass.
    TStep Walk(TPt q, int sign, TCounter& c, bool perDash);
    bool Dashed(TPt q, bool stepping);

    TDXFmodel& m_;
    const TDXFEntHatchField& e_;
    const TDXFEntHatchPatternField& pl_;
    int maxn_;
    const hatchfill::TTimer& timer_;
    double r_ = 0;
    TPt dir_;
};

bool TPatternFill::Continuous(TPt q, bool stepping) {
    Clip(q.x + r_ * dir_.x, q.y + r_ * dir_.y, q.x - r_ * dir_.x, q.y - r_ * dir_.y);
    if (hatchfill::ItemsReached(m_, maxn_)) return false;
    if (!stepping) return true;
    for (const int sign : {1, -1}) {
        for (long long k = 1;; ++k) {
            const double f = sign * static_cast<double>(k);
            const TPt qk{q.x + f * pl_.dp.x, q.y + f * pl_.dp.y};
            if (LineOutside(qk)) break;
            Clip(qk.x + r_ * dir_.x, qk.y + r_ * dir_.y, qk.x - r_ * dir_.x, qk.y - r_ * dir_.y);
            if (hatchfill::ItemsReached(m_, maxn_)) return false;
            if (k >= maxn_) break;
            if (timer_.Up()) return false;
        }
    }
    return true;
}

TStep TPatternFill::Walk(TPt q, int sign, TCounter& c, bool perDash) {
    const auto& d = pl_.d;
    const int n = static_cast<int>(d.size());
    const double ux = sign * dir_.x;
    const double uy = sign * dir_.y;
    // Past the farthest corner of the extents no dash can meet the boundary
    // again, so the walk ends there rather than at R, spending no passes of
    // the counters that the other lines of the family share.
    double reach = 0;
    for (const double x : {m_.wBrdx1, m_.wBrdx2}) {
        for (const double y : {m_.wBrdy1, m_.wBrdy2}) reach = std::max(reach, std::hypot(x - q.x, y - q.y));
    }
    const double end = std::min(r_, reach);
    double t = 0;
    for (;;) {
        for (int k = 0; k < n; ++k) {
            const double len = d[sign > 0 ? k : n - 1 - k];
            const bool dot = std::fabs(len) < 1e-12;
            const double t2 = t + (dot ? kDotLength : std::fabs(len));
            if (len > -1e-12) {
                const double xa = q.x + t * ux;
                const double ya = q.y + t * uy;
                const double xb = q.x + t2 * ux;
                const double yb = q.y + t2 * uy;
                if (ClipLineCheck(xa, ya, xb, yb, m_.wBrdx1, m_.wBrdy1, m_.wBrdx2, m_.wBrdy2) < 2) {
                    Clip(xa, ya, xb, yb);
                    if (hatchfill::ItemsReached(m_, maxn_)) return TStep::FillEnds;
                }
            }
            if (perDash) {
                ++c.n;
                if (timer_.Up()) return TStep::FillEnds;
            }
            if (!dot) t = t2;
            if (t2 > end) return TStep::WalkEnds;
        }
        if (!perDash) {
            ++c.n;
            if (timer_.Up()) return TStep::FillEnds;
        }
        if (c.n >= maxn_) return TStep::WalkEnds;
    }
}

bool TPatternFill::Dashed(TPt q, bool stepping) {
    {
        TCounter own;
        if (Walk(q, 1, own, false) == TStep::FillEnds) return false;
        TCounter own2;
        if (Walk(q, -1, own2, false) == TStep::FillEnds) return false;
    }
    if (!stepping) return true;
    const long long limit = 2LL * maxn_;
    for (const int sign : {1, -1}) {
        TCounter c;
        for (long long k = 1;; ++k) {
            const double f = sign * static_cast<double>(k);
            const TPt qk{q.x + f * pl_.dp.x, q.y + f * pl_.dp.y};
            if (Walk(qk, 1, c, false) == TStep::FillEnds) return false;
            if (Walk(qk, -1, c, sign > 0) == TStep::FillEnds) return false;
            if (LineOutside(qk) || c.n >= limit) break;
        }
    }
    return true;
}

bool TPatternFill::Run() {
    const TPt centre{m_.wBrdcx, m_.wBrdcy};
    const TPt op{pl_.op.x, pl_.op.y};
    const double s = GetAngle(pl_.dp.x, pl_.dp.y);
    double l = std::hypot(pl_.dp.x, pl_.dp.y);
    if (l <= 1e-12) l = 1;
    const TPt along{100 * dir_.x, 100 * dir_.y};
    const TPt across{100 * std::cos(s), 100 * std::sin(s)};

    // G: a family line's base point next to the centre; Q: the point of that
    // line next to the centre, moved back to the start of a dash rhythm.
    const TPt x = Meet(op, TPt{l * std::cos(s), l * std::sin(s)}, centre, along);
    const TPt g = StepsToward(op, x, l);
    TPt x2;
    if (CrossLineLine(g.x, g.y, g.x + along.x, g.y + along.y, centre.x, centre.y, centre.x + across.x,
                      centre.y + across.y, x2.x, x2.y) == 0) {
        PerpFoot(centre.x, centre.y, centre.x + across.x, centre.y + across.y, g.x, g.y, x2.x, x2.y);
    }
    double p = 0;
    for (const double v : pl_.d) p += std::fabs(v);
    // Dashes without length have no rhythm to walk: the family is drawn as
    // continuous lines.
    const bool dashed = !pl_.d.empty() && p > 1e-12;
    const TPt q = dashed ? StepsToward(g, x2, p) : x2;
    // An offset with nothing across the lines would lay the same line again
    // and again.
    const bool stepping = std::fabs(pl_.dp.x * dir_.y - pl_.dp.y * dir_.x) > 1e-12;
    return dashed ? Dashed(q, stepping) : Continuous(q, stepping);
}

}  // namespace

void TDXFmodel::HatchExplode1(const TDXFEntHatchField& e, int maxn) {
    if (!hatchfill::HasEdges(*this)) return;
    const hatchfill::TTimer timer(*this);
    for (const auto& pl : e.p) {
        if (timer.Up()) return;
        TPatternFill fill(*this, e, pl, maxn, timer);
        if (!fill.Run()) return;
    }
}

}  // namespace LoadUnit
