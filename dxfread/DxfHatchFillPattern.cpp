// Pattern HATCH fill: each pattern definition line is a family of parallel
// lines one offset apart. The family line nearest the centre of the
// boundary extents is found first; from it the family steps outwards in both
// directions until its lines leave the extents. A dashed family lays its
// dashes along each line by walking forwards and backwards from a point of
// the dash rhythm next to the centre.
//
// Only the pieces laid inside the boundary count against the item limit;
// the walks are bounded by the extents (a dash beyond them lays nothing)
// and by the work, each dash charged whether it is clipped or passed over.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/Clip.h"
#include "common/Geometry.h"
#include "common/Numeric.h"
#include "dxfread/DxfHatchFill.h"
#include "dxfread/DxfModel.h"
#include "dxfread/DxfStandardPatterns.h"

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

// Work charged, in scan looks, for a dash a walk passes over without
// clipping it (the scan line charges the segments it is handed).
constexpr long long kLooksPerDash = 1;

// A walk passes over the dashes before the extents one by one, so that each
// dash keeps the position the walk from its start point gives it; past this
// many passes it leaps to the pass next to the extents instead. More than
// the largest item limit the window lets the user set (20000).
constexpr long long kPassesWalked = 65536;

// The part [t1, t2] of the line p + t * u (u of length 1) that lies within
// the extents widened by margin; t1 > t2 when none does.
struct TSpan {
    double t1 = 1;
    double t2 = 0;
    bool Empty() const { return !(t1 <= t2); }
};

TSpan SpanWithin(TPt p, TPt u, double x1, double y1, double x2, double y2, double margin) {
    TSpan s{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    const auto slab = [&](double p0, double d, double lo, double hi) {
        if (std::fabs(d) < 1e-300) {
            if (!(p0 >= lo && p0 <= hi)) s = TSpan{};
            return;
        }
        const double a = (lo - p0) / d;
        const double b = (hi - p0) / d;
        s.t1 = std::max(s.t1, std::min(a, b));
        s.t2 = std::min(s.t2, std::max(a, b));
    };
    slab(p.x, u.x, x1 - margin, x2 + margin);
    slab(p.y, u.y, y1 - margin, y2 + margin);
    return s.Empty() ? TSpan{} : s;
}

enum class TStep { Go, WalkEnds, FillEnds };

class TPatternFill {
public:
    TPatternFill(TDXFmodel& m, const TDXFEntHatchField& e, const TDXFEntHatchPatternField& pl,
                 hatchfill::TItemLimit& limit, const hatchfill::TTimer& timer)
        : m_(m), e_(e), pl_(pl), limit_(limit), timer_(timer) {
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
    // False when the fill is to end at its item limit.
    bool Clip(double x1, double y1, double x2, double y2) {
        return limit_.Lay([&] { m_.HatchExplodeSub2(e_.at, e_.hf2, 0, x1, y1, x2, y2); });
    }
    bool ClipLine(TPt q) { return Clip(q.x + r_ * dir_.x, q.y + r_ * dir_.y, q.x - r_ * dir_.x, q.y - r_ * dir_.y); }
    bool Continuous(TPt q, bool stepping);
    // One walk along the line through q, forwards (sign 1) or backwards
    // (-1, dashes from the last).
    TStep Walk(TPt q, int sign);
    bool Dashed(TPt q, bool stepping);

    TDXFmodel& m_;
    const TDXFEntHatchField& e_;
    const TDXFEntHatchPatternField& pl_;
    hatchfill::TItemLimit& limit_;
    const hatchfill::TTimer& timer_;
    double r_ = 0;
    TPt dir_;
};

bool TPatternFill::Continuous(TPt q, bool stepping) {
    if (!ClipLine(q)) return false;
    if (!stepping) return true;
    for (const int sign : {1, -1}) {
        for (long long k = 1;; ++k) {
            const double f = sign * static_cast<double>(k);
            const TPt qk{q.x + f * pl_.dp.x, q.y + f * pl_.dp.y};
            if (LineOutside(qk)) break;
            if (!ClipLine(qk)) return false;
            if (timer_.Up()) return false;
        }
    }
    return true;
}

TStep TPatternFill::Walk(TPt q, int sign) {
    const auto& d = pl_.d;
    const int n = static_cast<int>(d.size());
    const TPt u{sign * dir_.x, sign * dir_.y};
    // The margin keeps every dash that the clip test or the scan line could
    // still find touching the extents, whatever the rounding.
    const double scale = std::max({1.0, std::fabs(q.x), std::fabs(q.y), std::fabs(m_.wBrdx1), std::fabs(m_.wBrdy1),
                                   std::fabs(m_.wBrdx2), std::fabs(m_.wBrdy2)});
    const double margin = 1e-6 * scale;
    const TSpan in = SpanWithin(q, u, m_.wBrdx1, m_.wBrdy1, m_.wBrdx2, m_.wBrdy2, margin);
    // Past the extents no dash can meet the boundary again, nor past R.
    const double end = std::min(r_, in.t2 + margin);
    const double enter = in.t1 - margin;
    if (in.Empty() || !(end >= 0) || !std::isfinite(end)) return TStep::WalkEnds;
    double pattern = 0;
    for (const double v : d) pattern += std::fabs(v);
    double t = 0;
    for (long long pass = 0;; ++pass) {
        if (pass == kPassesWalked && t + pattern < enter) t += std::floor((enter - t) / pattern) * pattern;
        const double before = t;
        for (int k = 0; k < n; ++k) {
            const double len = d[sign > 0 ? k : n - 1 - k];
            const bool dot = std::fabs(len) < 1e-12;
            const double t2 = t + (dot ? kDotLength : std::fabs(len));
            if (len > -1e-12 && t2 >= enter) {
                const double xa = q.x + t * u.x;
                const double ya = q.y + t * u.y;
                const double xb = q.x + t2 * u.x;
                const double yb = q.y + t2 * u.y;
                if (ClipLineCheck(xa, ya, xb, yb, m_.wBrdx1, m_.wBrdy1, m_.wBrdx2, m_.wBrdy2) < 2 &&
                    !Clip(xa, ya, xb, yb)) {
                    return TStep::FillEnds;
                }
            }
            if (!dot) t = t2;
            if (t2 > end) return TStep::WalkEnds;
        }
        m_.wScan.work += kLooksPerDash * n;
        if (timer_.Up()) return TStep::FillEnds;
        // Dashes too short to move the position on lay nothing new.
        if (!(t > before)) return TStep::WalkEnds;
    }
}

bool TPatternFill::Dashed(TPt q, bool stepping) {
    if (Walk(q, 1) == TStep::FillEnds || Walk(q, -1) == TStep::FillEnds) return false;
    if (!stepping) return true;
    for (const int sign : {1, -1}) {
        for (long long k = 1;; ++k) {
            const double f = sign * static_cast<double>(k);
            const TPt qk{q.x + f * pl_.dp.x, q.y + f * pl_.dp.y};
            if (Walk(qk, 1) == TStep::FillEnds) return false;
            if (Walk(qk, -1) == TStep::FillEnds) return false;
            if (LineOutside(qk)) break;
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
    hatchfill::TItemLimit limit(*this, maxn);
    // A hatch that names a standard pattern without giving its lines is
    // filled with the lines AutoCAD stores for that name.
    const std::vector<TDXFEntHatchPatternField> standard = StandardLinesOf(e, PatternsImperial);
    for (const auto& pl : e.p.empty() ? standard : e.p) {
        if (timer.Up()) return;
        TPatternFill fill(*this, e, pl, limit, timer);
        if (!fill.Run()) return;
    }
}

}  // namespace LoadUnit
