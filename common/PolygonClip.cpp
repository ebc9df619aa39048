#include "common/PolygonClip.h"

#include "common/EarClip.h"
#include "common/Geometry.h"
#include "common/Numeric.h"
#include "common/Polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

std::vector<T1paField> ClipPoly;
std::vector<TZukeiLineArc> ClipSegs;
std::vector<TZukeiLineArc> ClipResult;
std::vector<TZukeiLineArc> ClipFinal;
std::vector<TZukeiLineArc> ClipArcs;
std::vector<T2pField> ClipDiag;
std::vector<T3pField> ClipTri;

namespace {

constexpr double kTol = 1e-12;
// Chords per arc when a chain of pieces becomes polygon vertices.
constexpr int kArcChords = 72;
// Upper bound of the sub-arc search of ClipArcDivision, and its answer when
// no count passes (a lone full circle never does): as fine as the chords of
// kArcChords. Each count tried costs a pass over the outline, and the
// triangulation of the result grows with the cube of its vertices.
constexpr int kMaxArcDivision = kArcChords;

struct Pt {
    double x, y;
};

Pt PieceStart(const TZukeiLineArc& z) {
    if (!z.typ) return {z.p1, z.p2};
    return {z.p1 + z.p3 * std::cos(z.p4), z.p2 + z.p3 * std::sin(z.p4)};
}

Pt PieceEnd(const TZukeiLineArc& z) {
    if (!z.typ) return {z.p3, z.p4};
    return {z.p1 + z.p3 * std::cos(z.p4 + z.p5), z.p2 + z.p3 * std::sin(z.p4 + z.p5)};
}

bool Same(Pt a, Pt b) { return SamePoint(a.x, a.y, b.x, b.y); }

struct Frame {
    double xmin, ymin, xmax, ymax;
    double W() const { return xmax - xmin; }
    double H() const { return ymax - ymin; }
    double Perimeter() const { return 2 * W() + 2 * H(); }
    Pt Centre() const { return {(xmin + xmax) / 2, (ymin + ymax) / 2}; }
    // Corners 0-3 counter-clockwise from (xmin, ymin).
    Pt Corner(int k) const {
        switch (k & 3) {
            case 0: return {xmin, ymin};
            case 1: return {xmax, ymin};
            case 2: return {xmax, ymax};
            default: return {xmin, ymax};
        }
    }
    double CornerLen(int k) const {
        switch (k & 3) {
            case 0: return 0;
            case 1: return W();
            case 2: return W() + H();
            default: return 2 * W() + H();
        }
    }
    // Cut points made by ClipLine lie exactly on the frame lines; those of
    // arcs come from sines and cosines, so the test allows for their rounding.
    double OnTol() const {
        const double s = std::max({1.0, std::fabs(xmin), std::fabs(ymin), std::fabs(xmax), std::fabs(ymax)});
        return 1e-9 * s;
    }
    // The position of a point on the frame, counter-clockwise from
    // (xmin, ymin); nothing when the point is on no frame edge.
    std::optional<TZukeiLinearDist> Position(Pt p) const {
        const double t = OnTol();
        const bool inX = p.x >= xmin - t && p.x <= xmax + t;
        const bool inY = p.y >= ymin - t && p.y <= ymax + t;
        if (std::fabs(p.y - ymin) <= t && inX) return TZukeiLinearDist{0, 0, 0, std::fabs(p.x - xmin)};
        if (std::fabs(p.x - xmax) <= t && inY) return TZukeiLinearDist{1, 0, 0, W() + std::fabs(p.y - ymin)};
        if (std::fabs(p.y - ymax) <= t && inX)
            return TZukeiLinearDist{2, 0, 0, W() + H() + std::fabs(p.x - xmax)};
        if (std::fabs(p.x - xmin) <= t && inY)
            return TZukeiLinearDist{3, 0, 0, 2 * W() + H() + std::fabs(p.y - ymax)};
        return std::nullopt;
    }
};

// Twice the signed area of the closed vertex list: positive when it runs
// counter-clockwise.
double SignedArea2(const std::vector<T1paField>& pts) {
    double s = 0;
    for (std::size_t k = 1; k < pts.size(); ++k) s += pts[k - 1].x * pts[k].y - pts[k].x * pts[k - 1].y;
    return s;
}

void AddLine(Pt a, Pt b) { ClipAddResult(false, a.x, a.y, b.x, b.y, 0); }

// The signed angle from p to q as seen from c, within half a turn.
double TurnAbout(Pt c, Pt p, Pt q) {
    const double px = p.x - c.x, py = p.y - c.y, qx = q.x - c.x, qy = q.y - c.y;
    return std::atan2(px * qy - py * qx, px * qx + py * qy);
}

// A place on the figure's path ClipPoly: segment seg (vertex seg to seg + 1)
// at parameter t.
struct PathPos {
    std::size_t seg = 0;
    double t = 0;
};

std::size_t PathSegments() { return ClipPoly.size() < 2 ? 0 : ClipPoly.size() - 1; }

// The number of vertices the path passes going forward from a to b: a whole
// round when b lies behind a on a's own segment.
std::size_t StepsBetween(const PathPos& a, const PathPos& b) {
    const std::size_t n = PathSegments();
    const std::size_t d = (b.seg + n - a.seg) % n;
    return d == 0 && b.t + 1e-12 < a.t ? n : d;
}

// The first place at or after `from`, once round the path at most, where the
// path passes within tol of p.
std::optional<PathPos> LocateOnPath(Pt p, const PathPos& from, double tol) {
    const std::size_t n = PathSegments();
    for (std::size_t step = 0; n > 0 && step <= n; ++step) {
        const std::size_t s = (from.seg + step) % n;
        const T1paField& u = ClipPoly[s];
        const T1paField& v = ClipPoly[s + 1];
        const double dx = v.x - u.x;
        const double dy = v.y - u.y;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - u.x) * dx + (p.y - u.y) * dy) / len2, 0.0, 1.0) : 0.0;
        if (!(std::hypot(u.x + t * dx - p.x, u.y + t * dy - p.y) <= tol)) continue;
        if (step == 0 && t + 1e-12 < from.t) continue;
        return PathPos{s, t};
    }
    return std::nullopt;
}

// Where each piece of ClipFinal starts and ends on the figure's path.
struct PiecePlace {
    PathPos start, end;
};

// A polygon gives one piece per segment that shows, in order, so its pieces
// are placed exactly. The pieces of lines and arcs are searched for along the
// chords that stand for them, each after the one before it; a point where
// the figure touches itself may then be taken at the wrong pass.
std::vector<PiecePlace> PlacePieces(bool pieces, const Frame& f, double tol) {
    std::vector<PiecePlace> places;
    if (!pieces) {
        for (std::size_t s = 0; s < PathSegments(); ++s) {
            const T1paField& u = ClipPoly[s];
            const T1paField& v = ClipPoly[s + 1];
            if (ClipLineTest(u.x, u.y, v.x, v.y, f.xmin, f.ymin, f.xmax, f.ymax) < 2)
                places.push_back({{s, 0}, {s, 1}});
        }
    } else {
        PathPos at;
        for (const TZukeiLineArc& z : ClipFinal) {
            const auto start = LocateOnPath(PieceStart(z), at, tol);
            const auto end = start ? LocateOnPath(PieceEnd(z), *start, tol) : std::nullopt;
            if (!end) break;
            places.push_back({*start, *end});
            at = *end;
        }
    }
    if (places.size() != ClipFinal.size()) places.clear();
    return places;
}

// The angle, seen from c, that the path sweeps going forward from a (at
// place pa) to b (at place pb).
double PathTurn(Pt c, Pt a, const PathPos& pa, Pt b, const PathPos& pb) {
    const std::size_t n = PathSegments();
    const std::size_t steps = StepsBetween(pa, pb);
    double sum = 0;
    Pt cur = a;
    for (std::size_t i = 1; i <= steps; ++i) {
        const T1paField& v = ClipPoly[(pa.seg + i) % n];
        const Pt next{v.x, v.y};
        sum += TurnAbout(c, cur, next);
        cur = next;
    }
    return sum + TurnAbout(c, cur, b);
}

// Follows the frame from where the outline leaves it (piece end a) to where
// it comes back (next piece start b), adding every corner passed. The frame
// path goes round the frame's centre as the figure's own path outside the
// frame does (`turn`); the two then enclose nothing of the frame, so where
// the visible region falls into parts, the path between them runs along the
// frame out and back and adds no area. Without the figure's path the frame
// is followed the way the figure turns (ccwFigure).
void WalkFrame(const Frame& f, Pt a, Pt b, std::optional<double> turn, bool ccwFigure) {
    Pt cur = a;
    const auto pa = f.Position(a);
    const auto pb = f.Position(b);
    const double per = f.Perimeter();
    const double tol = f.OnTol();
    if (pa && pb && per > 0) {
        const Pt c = f.Centre();
        const auto wrap = [per](double v) {
            double w = std::fmod(v, per);
            if (w < 0) w += per;
            return w >= per ? 0.0 : w;
        };
        const bool same = Same(a, b);
        // Counter-clockwise along the frame from a to b: the distance and the
        // angle swept about the centre, less than a whole round.
        const double ccwLen = same ? 0.0 : wrap(pb->len - pa->len);
        double theta = same ? 0.0 : TurnAbout(c, a, b);
        if (theta < 0) theta += kTwoPi;
        if (!turn) turn = ccwFigure ? theta : theta - kTwoPi;
        // Whole rounds the path must add to sweep the figure's angle; the
        // figure is a polygon, so a few at most.
        const double rounds = std::clamp(std::round((*turn - theta) / kTwoPi), -4.0, 4.0);
        const int m = std::isfinite(rounds) ? static_cast<int>(rounds) : 0;
        const bool ccw = m >= 0;
        const int loops = ccw ? m : -m - 1;
        const double d = (ccw ? ccwLen : per - ccwLen) + loops * per;
        std::vector<std::pair<double, int>> passed;
        for (int j = 0; j <= loops; ++j) {
            for (int k = 0; k < 4; ++k) {
                const double cl = f.CornerLen(k);
                const double off = (ccw ? wrap(cl - pa->len) : wrap(pa->len - cl)) + j * per;
                if (off > tol && off < d - tol) passed.emplace_back(off, k);
            }
        }
        std::sort(passed.begin(), passed.end());
        for (const auto& [off, k] : passed) {
            const Pt corner = f.Corner(k);
            if (!Same(cur, corner)) AddLine(cur, corner);
            cur = corner;
        }
    }
    if (!Same(cur, b)) AddLine(cur, b);
}

// The rebuild of ClipPolygon for a figure that is partly visible: the pieces
// in the figure's order, each gap between them closed along the frame.
void RebuildOutline(const Frame& f, bool pieces) {
    // Cut points of arcs lie on the arcs, off the chords of ClipPoly by up to
    // a chord's sagitta (ClipSegsToPoly's chords span at most 5 degrees).
    double tol = f.OnTol();
    for (const TZukeiLineArc& z : ClipResult) {
        if (z.typ) tol = std::max(tol, f.OnTol() + 2 * std::fabs(z.p3) * (1 - std::cos(kTwoPi / (2 * kArcChords))));
    }
    const bool ccwFigure = SignedArea2(ClipPoly) >= 0;
    const Pt c = f.Centre();
    ClipCopyFinal();
    ClipResult.clear();
    const std::vector<PiecePlace> places = PlacePieces(pieces, f, tol);
    const std::size_t n = ClipFinal.size();
    for (std::size_t k = 0; k < n; ++k) {
        const TZukeiLineArc& piece = ClipFinal[k];
        ClipResult.push_back(piece);
        const std::size_t next = (k + 1) % n;
        const Pt end = PieceEnd(piece);
        const Pt start = PieceStart(ClipFinal[next]);
        std::optional<double> turn;
        if (!places.empty()) turn = PathTurn(c, end, places[k].end, start, places[next].start);
        // Pieces that meet need nothing between them, unless the figure went
        // once round the frame on the way.
        const bool roundTheFrame = turn && std::fabs(*turn) > std::numbers::pi;
        if (!Same(end, start) || roundTheFrame) WalkFrame(f, end, start, turn, ccwFigure);
    }
    ClipFinal.clear();
}

int CountAndReturn(int n, int outside, int inside) {
    if (outside == n) return 2;
    if (inside == n) return 0;
    return 1;
}

}  // namespace

void ClipPolyInit() {
    ClipPoly.clear();
    ClipSegs.clear();
    ClipResult.clear();
    ClipFinal.clear();
    ClipArcs.clear();
    ClipDiag.clear();
    ClipTri.clear();
}

void ClipPolyAddPoint(double x, double y) {
    if (!ClipPoly.empty() && SamePoint(ClipPoly.back().x, ClipPoly.back().y, x, y)) return;
    T1paField v;
    v.x = x;
    v.y = y;
    ClipPoly.push_back(v);
}

void ClipAddSeg(double x1, double y1, double x2, double y2) {
    if (SamePoint(x1, y1, x2, y2)) return;
    ClipSegs.push_back({false, x1, y1, x2, y2, 0});
}

void ClipAddResult(bool typ, double p1, double p2, double p3, double p4, double p5) {
    ClipResult.push_back({typ, p1, p2, p3, p4, p5});
}

void ClipAddArc(bool typ, double cx, double cy, double r, double start, double sweep) {
    if (sweep < 0) {
        start += sweep;
        sweep = -sweep;
    }
    ClipArcs.push_back({typ, cx, cy, r, start, sweep});
}

void ClipCopyFinal() { ClipFinal = ClipResult; }

int ClipPolyline(double xmin, double ymin, double xmax, double ymax) {
    ClipResult.clear();
    // Without a segment nothing can be visible.
    if (ClipPoly.size() < 2) return 2;
    const int n = static_cast<int>(ClipPoly.size()) - 1;
    int inside = 0;
    int outside = 0;
    for (std::size_t i = 0; i + 1 < ClipPoly.size(); ++i) {
        double x1 = ClipPoly[i].x, y1 = ClipPoly[i].y;
        double x2 = ClipPoly[i + 1].x, y2 = ClipPoly[i + 1].y;
        const int r = ClipLine(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
        if (r < 2) ClipAddResult(false, x1, y1, x2, y2, 0);
        if (r == 0) ++inside;
        if (r == 2) ++outside;
    }
    ClipResult.shrink_to_fit();
    return CountAndReturn(n, outside, inside);
}

int ClipPieces(double xmin, double ymin, double xmax, double ymax) {
    ClipResult.clear();
    if (ClipSegs.empty()) return 2;
    const int n = static_cast<int>(ClipSegs.size());
    int inside = 0;
    int outside = 0;
    std::vector<double> sa, sw;
    for (const TZukeiLineArc& z : ClipSegs) {
        int r = 2;
        if (!z.typ) {
            double x1 = z.p1, y1 = z.p2, x2 = z.p3, y2 = z.p4;
            r = ClipLine(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
            if (r < 2) ClipAddResult(false, x1, y1, x2, y2, 0);
        } else {
            double start = z.p4;
            double sweep = z.p5;
            const bool reversed = sweep < 0;
            if (reversed) {
                start += sweep;
                if (std::fabs(start) <= kTol) start = 0;
                if (start < 0) start += kTwoPi;
                sweep = -sweep;
            }
            r = ClipArc(sa, sw, z.p1, z.p2, z.p3, start, sweep, xmin, ymin, xmax, ymax);
            if (!reversed) {
                for (std::size_t i = 0; i < sa.size(); ++i) ClipAddResult(true, z.p1, z.p2, z.p3, sa[i], sw[i]);
            } else {
                // Last to first, each from its end backwards, so the pieces keep
                // the figure's direction.
                for (std::size_t i = sa.size(); i-- > 0;) {
                    double e = sa[i] + sw[i];
                    if (std::fabs(e - kTwoPi) <= kTol) {
                        e = 0;
                    } else if (e > kTwoPi) {
                        e -= kTwoPi;
                    }
                    ClipAddResult(true, z.p1, z.p2, z.p3, e, -sw[i]);
                }
            }
        }
        if (r == 0) ++inside;
        if (r == 2) ++outside;
    }
    ClipResult.shrink_to_fit();
    return CountAndReturn(n, outside, inside);
}

void ClipSegsToPoly() {
    for (const TZukeiLineArc& z : ClipSegs) {
        if (!z.typ) {
            ClipPolyAddPoint(z.p1, z.p2);
            ClipPolyAddPoint(z.p3, z.p4);
            continue;
        }
        for (int i = 0; i <= kArcChords; ++i) {
            const double a = z.p4 + z.p5 * i / kArcChords;
            ClipPolyAddPoint(z.p1 + z.p3 * std::cos(a), z.p2 + z.p3 * std::sin(a));
        }
    }
    ClipSegs.clear();
}

int ClipPolygon(bool pieces, double xmin, double ymin, double xmax, double ymax) {
    const Frame f{xmin, ymin, xmax, ymax};
    int r = 0;
    if (pieces) {
        r = ClipPieces(xmin, ymin, xmax, ymax);
        ClipSegsToPoly();
    } else {
        // The figure is closed even when the caller did not repeat the first
        // vertex; otherwise its last edge would be missing from both the cut
        // and the inside tests.
        if (ClipPoly.size() >= 3) ClipPolyAddPoint(ClipPoly.front().x, ClipPoly.front().y);
        r = ClipPolyline(xmin, ymin, xmax, ymax);
    }
    if (r == 0) return 0;
    if (r == 2) {
        ClipResult.clear();
        int inside = 0;
        for (int k = 0; k < 4; ++k) {
            const Pt c = f.Corner(k);
            if (PointInPolygonPa(ClipPoly, c.x, c.y)) ++inside;
        }
        // No side reaches into the frame, so the frame lies wholly inside the
        // figure or wholly outside it. Corners on the figure's outline count
        // as outside, so a figure that is the frame itself is recognised by
        // the frame's centre.
        if (inside < 2 && !PointInPolygonPa(ClipPoly, (xmin + xmax) / 2, (ymin + ymax) / 2)) return 2;
        for (int k = 0; k < 4; ++k) AddLine(f.Corner(k), f.Corner(k + 1));
        return 1;
    }
    RebuildOutline(f, pieces);
    return 1;
}

double ClipOutlineArea(int k) {
    double s = 0;
    const auto cross = [&s](Pt a, Pt b) { s += a.x * b.y - b.x * a.y; };
    for (std::size_t i = 0; i < ClipResult.size(); ++i) {
        const TZukeiLineArc& z = ClipResult[i];
        const Pt a = PieceStart(z);
        const Pt b = PieceEnd(z);
        if (z.typ && static_cast<int>(i) == k) {
            const double mid = z.p4 + z.p5 / 2;
            const Pt m{z.p1 + z.p3 * std::cos(mid), z.p2 + z.p3 * std::sin(mid)};
            cross(a, m);
            cross(m, b);
        } else {
            cross(a, b);
        }
    }
    return std::fabs(s) / 2;
}

bool ClipArcBulges(int k) {
    // A lone arc is a whole circle and its region the disc; both areas below
    // would be 0 for it, which would read as an inward bulge.
    if (ClipResult.size() == 1 && k == 0 && ClipResult[0].typ) return true;
    return ClipOutlineArea(-1) < ClipOutlineArea(k);
}

bool ClipSegCrossesOutline(double x1, double y1, double x2, double y2) {
    if (ClipResult.size() < 2) return false;
    const Pt s1{x1, y1};
    const Pt s2{x2, y2};
    const auto atEnd = [&](Pt p) { return Same(p, s1) || Same(p, s2); };
    for (const TZukeiLineArc& z : ClipResult) {
        if (!z.typ) {
            const Pt e1{z.p1, z.p2};
            const Pt e2{z.p3, z.p4};
            const int shared = (atEnd(e1) ? 1 : 0) + (atEnd(e2) ? 1 : 0);
            double x = 0, y = 0;
            const int r = CrossLineLine(x1, y1, x2, y2, z.p1, z.p2, z.p3, z.p4, x, y);
            // A piece that is not parallel and shares an end with the segment
            // meets it there, wherever the rounded crossing lands.
            if (r == 1 && shared == 0 && !atEnd({x, y})) return false;
            if (r == 0 && shared != 1 && CollinearOverlap(x1, y1, x2, y2, e1.x, e1.y, e2.x, e2.y)) return false;
        } else {
            double xa = 0, ya = 0, xb = 0, yb = 0;
            const int n = CrossSegArc(x1, y1, x2, y2, z.p1, z.p2, z.p3, xa, ya, xb, yb, z.p4, z.p5);
            if (n >= 1 && !atEnd({xa, ya})) return false;
            if (n == 2 && !atEnd({xb, yb})) return false;
        }
    }
    return true;
}

int ClipArcDivision(bool outward, int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= ClipResult.size() || !ClipResult[static_cast<std::size_t>(k)].typ)
        return 1;
    const TZukeiLineArc z = ClipResult[static_cast<std::size_t>(k)];
    // An inward arc starts with one sub-arc per whole quarter turn, so that no
    // tangent pair has to cover half a turn or more; a first count of 0 would
    // leave the arc without segments.
    const double quarters = std::fabs(z.p5) / (std::numbers::pi / 2);
    int m0 = 1;
    if (!outward && quarters >= 1) m0 = quarters >= kMaxArcDivision ? kMaxArcDivision : static_cast<int>(quarters);
    for (int m = m0; m <= kMaxArcDivision; ++m) {
        const double step = z.p5 / m;
        bool ok = true;
        for (int j = 0; j < m && ok; ++j) {
            double sx = 0, sy = 0, ex = 0, ey = 0, tx = 0, ty = 0;
            EllipseArcTangent(z.p1, z.p2, z.p3, 1, z.p4 + j * step, step, 0, sx, sy, ex, ey, tx, ty);
            if (outward) {
                ok = ClipSegCrossesOutline(sx, sy, ex, ey);
            } else {
                ok = ClipSegCrossesOutline(sx, sy, tx, ty) && ClipSegCrossesOutline(tx, ty, ex, ey);
            }
        }
        if (ok) return m;
    }
    return kMaxArcDivision;
}

void ClipPolyToSolid() {
    ClipSegs.clear();
    ClipArcs.clear();
    for (std::size_t k = 0; k < ClipResult.size(); ++k) {
        const TZukeiLineArc z = ClipResult[k];
        if (!z.typ) {
            ClipAddSeg(z.p1, z.p2, z.p3, z.p4);
            continue;
        }
        const int ki = static_cast<int>(k);
        const bool outward = ClipArcBulges(ki);
        const int m = ClipArcDivision(outward, ki);
        const double step = z.p5 / m;
        for (int j = 0; j < m; ++j) {
            const double s = z.p4 + j * step;
            double sx = 0, sy = 0, ex = 0, ey = 0, tx = 0, ty = 0;
            EllipseArcTangent(z.p1, z.p2, z.p3, 1, s, step, 0, sx, sy, ex, ey, tx, ty);
            if (outward) {
                ClipAddSeg(sx, sy, ex, ey);
            } else {
                ClipAddSeg(sx, sy, tx, ty);
                ClipAddSeg(tx, ty, ex, ey);
            }
            ClipAddArc(outward, z.p1, z.p2, z.p3, s, step);
        }
    }
}

void ClipPolyResult() {
    ClipTri.clear();
    ClipDiag.clear();
    if (ClipSegs.empty()) return;
    std::vector<T1paField> verts;
    verts.reserve(ClipSegs.size() + 1);
    for (const TZukeiLineArc& z : ClipSegs) {
        T1paField v;
        v.x = z.p1;
        v.y = z.p2;
        verts.push_back(v);
    }
    verts.push_back(verts.front());
    EarClip(verts, ClipDiag, ClipTri);
    ClipDiag.clear();
    ClipTri.shrink_to_fit();
}
