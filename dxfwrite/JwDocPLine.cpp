// The last writers of the entities pass: one polyline joined from grouped
// lines and arcs, and the viewport extents of everything the block tree
// places. A tree may hold a million nodes, so each definition's outline is
// measured once and only its convex hull is carried through each node's
// transform: an affine map keeps the hull's vertices the extremes, so the
// box is the same and the time grows with nodes plus entries.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "dxfwrite/JwDocExport.h"
#include "dxfwrite/JwDocPlace.h"
#include "dxfwrite/SaveAttrMap.h"
#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

// A curve is sampled at 33 points, both ends included. For a circle the box can fall short of the
// true extreme by at most r * (1 - cos 5.625°), about 0.5 % of the radius.
constexpr int kExtentSteps = 32;
constexpr double kShapeTol = 1e-10;

struct TPt {
    double x = 0, y = 0;
};

// Outline points of one definition, by the viewport they widen.
using TOutline = std::map<int, std::vector<TPt>>;

// Positive when o, a, b turn left, negative when they turn right, zero when they lie on one line.
double Cross(const TPt& o, const TPt& a, const TPt& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The vertices of the convex hull (monotone chain); all points when fewer
// than three.
std::vector<TPt> ConvexHull(std::vector<TPt> p) {
    // The chain needs ascending x, then y; the order also brings equal points together for the
    // erase below. The comparison is a valid ordering only without NaN, which Add keeps out.
    std::sort(p.begin(), p.end(), [](const TPt& a, const TPt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end(), [](const TPt& a, const TPt& b) { return a.x == b.x && a.y == b.y; }),
            p.end());
    if (p.size() < 3) return p;
    std::vector<TPt> h(2 * p.size());
    std::size_t k = 0;
    // Lower chain, left to right. Points that make no left turn are popped, collinear ones too:
    // (0,0), (1,0), (2,0) leaves (0,0) and (2,0).
    for (const TPt& q : p) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], q) <= 0) --k;
        h[k++] = q;
    }
    // Upper chain, back from the second last point. The limit t = k + 1 keeps this pass from
    // popping the finished lower chain.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        const TPt& q = p[i - 1];
        while (k >= t && Cross(h[k - 2], h[k - 1], q) <= 0) --k;
        h[k++] = q;
    }
    // The upper chain ends by pushing the first point again, so the last slot is dropped.
    h.resize(k - 1);
    return h;
}

// Collects the outline points of one definition's entries, each under the
// viewport of its entity's layer group.
class TOutlineBuilder {
public:
    explicit TOutlineBuilder(const TDXFmodel& m) : m_(m) {}

    // One builder serves many definitions: out_ is cleared first because the previous call left
    // moved-from vectors in it. A definition without usable points gives an empty map.
    TOutline Build(const TEntJwwBlockDef& b) {
        out_.clear();
        const TJwEntityLists L = DefLists(b);
        for (const TEntJwwNo& e : L.no) {
            switch (e.EntType) {
                case kJwwLine:
                    if (const auto* r = EntryAt(L.line, e.EntNo)) Line(*r);
                    break;
                case kJwwEnko:
                    if (const auto* r = EntryAt(L.enko, e.EntNo)) Arc(*r);
                    break;
                case kJwwTen:
                    if (const auto* r = EntryAt(L.ten, e.EntNo)) Add(r->att, r->start_x, r->start_y);
                    break;
                case kJwwMoji:
                    if (const auto* r = EntryAt(L.moji, e.EntNo)) Text(*r);
                    break;
                case kJwwSunpo:
                    if (const auto* r = EntryAt(L.sunpo, e.EntNo)) {
                        Line(r->Sen);
                        // The two extra lines count only in SXF mode; the dimension line and the
                        // text always do.
                        if (r->bSxfMode != 0) {
                            Line(r->Ho1);
                            Line(r->Ho2);
                        }
                        Text(r->Moji);
                    }
                    break;
                case kJwwSolid:
                    if (const auto* r = EntryAt(L.solid, e.EntNo)) Solid(*r);
                    break;
                default:
                    // Nested inserts have tree nodes of their own; negative
                    // kinds were taken by the dimension groups.
                    break;
            }
        }
        TOutline hulls;
        for (auto& [vp, pts] : out_) hulls.emplace(vp, ConvexHull(std::move(pts)));
        return hulls;
    }

private:
    // Dropping points that are not finite here protects both the sort in ConvexHull and the
    // extents. GroupOf keeps the index into deLgp within 0-15.
    void Add(const TEntJwwAttr& a, double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        out_[m_.deLgp[static_cast<std::size_t>(GroupOf(a))].n].push_back({x, y});
    }
    void Line(const TEntJwwLine& r) {
        Add(r.att, r.start_x, r.start_y);
        Add(r.att, r.end_x, r.end_y);
    }
    // Steps from the start angle through the sweep, counter-clockwise: a sweep of 90 gives steps
    // of 2.8125 degrees, and a sweep of 0 is taken as a whole turn by StepSweep.
    void Curve(const TEntJwwAttr& at, double cx, double cy, double r, const TArcAngles& a) {
        const double step = StepSweep(a.d) / kExtentSteps;
        for (int i = 0; i <= kExtentSteps; ++i) {
            TPt q;
            CurvePoint(cx, cy, r, a, a.s + i * step, q.x, q.y);
            Add(at, q.x, q.y);
        }
    }
    void Arc(const TEntJwwEnko& r) {
        if (!CurveSizeOk(r.dHankei, r.dHenpeiRitsu)) return;
        Curve(r.att, r.start_x, r.start_y, r.dHankei,
              PrepArcAngles(r.radKaishiKaku, r.radEnkoKaku, r.radKatamukiKaku, r.dHenpeiRitsu));
    }
    // The four corners of the text box: the base line and the same line moved by dSizeY at a right
    // angle to it. A base line from (0,0) to (10,0) with dSizeY 3 adds (0,3) and (10,3). Image
    // texts add nothing.
    void Text(const TEntJwwMoji& r) {
        if (IsImageText(r.str)) return;
        const double a = GetAngle(r.end_x - r.start_x, r.end_y - r.start_y) + std::numbers::pi / 2;
        const double hx = r.dSizeY * std::cos(a), hy = r.dSizeY * std::sin(a);
        Add(r.att, r.start_x, r.start_y);
        Add(r.att, r.end_x, r.end_y);
        Add(r.att, r.start_x + hx, r.start_y + hy);
        Add(r.att, r.end_x + hx, r.end_y + hy);
    }
    // Below style 101 the fields are four corner points. From 101 on they are reused: start is the
    // centre, end_x the radius, end_y the flatness, DPoint2_x the tilt, DPoint2_y the start angle,
    // DPoint3_x the sweep and DPoint3_y a shape value.
    void Solid(const TEntJwwSolid& r) {
        const int style = r.att.nPenStyle;
        if (style < 101) {
            const auto same = [](double x1, double y1, double x2, double y2) { return SamePoint(x1, y1, x2, y2); };
            const bool p3on12 = same(r.DPoint2_x, r.DPoint2_y, r.start_x, r.start_y) ||
                                same(r.DPoint2_x, r.DPoint2_y, r.end_x, r.end_y);
            const bool p4on12 = same(r.DPoint3_x, r.DPoint3_y, r.start_x, r.start_y) ||
                                same(r.DPoint3_x, r.DPoint3_y, r.end_x, r.end_y);
            Add(r.att, r.start_x, r.start_y);
            Add(r.att, r.end_x, r.end_y);
            // With both further corners on the first two, the solid is just a line; with only the
            // fourth repeated, it is a triangle.
            if (p3on12 && p4on12) return;
            Add(r.att, r.DPoint2_x, r.DPoint2_y);
            if (p4on12 || same(r.DPoint3_x, r.DPoint3_y, r.DPoint2_x, r.DPoint2_y)) return;
            Add(r.att, r.DPoint3_x, r.DPoint3_y);
            return;
        }
        if (!CurveSizeOk(r.end_x, r.end_y)) return;
        TArcAngles a = PrepArcAngles(r.DPoint2_y, r.DPoint3_x, r.DPoint2_x, r.end_y);
        const double v = r.DPoint3_y;
        const auto near = [](double x, double to) { return std::fabs(x - to) <= kShapeTol; };
        // Sweep 0 makes Curve go round the whole turn, whatever sweep the record holds.
        if (style == 111 || (style == 101 && near(v, 100))) a.d = 0;
        if (style == 101) {
            // Points off the curve that belong to the outline: the centre for shape values 100 and
            // 0, the point (xc, yc) from EllipseArcTangent for others, and none for 5.
            if (near(v, 100) || near(v, 0)) {
                Add(r.att, r.start_x, r.start_y);
            } else if (!near(v, 5)) {
                double xa = 0, ya = 0, xb = 0, yb = 0, xc = 0, yc = 0;
                EllipseArcTangent(r.start_x, r.start_y, r.end_x, a.f, a.s * kDegToRadExact, a.d * kDegToRadExact,
                                  a.k * kDegToRadExact, xa, ya, xb, yb, xc, yc);
                Add(r.att, xc, yc);
            }
        }
        Curve(r.att, r.start_x, r.start_y, r.end_x, a);
    }

    const TDXFmodel& m_;
    TOutline out_;
};

}  // namespace

void TJwDocDXFExport::DXFOutPLine(TDXF_PolyWorkSub& pl, int target, double dx, double dy) {
    TDXFmodel& m = *SaveDXFmodel;
    if (pl.v.empty()) return;
    // The box is taken before the shift because the frame test works on unshifted coordinates. One
    // vertex that is not finite drops the whole polyline before pl is changed.
    double x1 = pl.v[0].x, y1 = pl.v[0].y, x2 = x1, y2 = y1;
    for (const TDXF_PLinePoint& p : pl.v) {
        if (!AllFinite(p.x, p.y, p.a)) return;
        x1 = std::min(x1, p.x);
        y1 = std::min(y1, p.y);
        x2 = std::max(x2, p.x);
        y2 = std::max(y2, p.y);
    }
    // The shift comes before placing, since Extent and the offsets expect shifted points. For a
    // sheet the offset cancels it: x = 150, dx = 210 and a frame starting at x1 = 100 give 360 -
    // 310 = 50.
    for (TDXF_PLinePoint& p : pl.v) {
        p.x += dx;
        p.y += dy;
    }
    // A layer outside 0-255 counts as layer 0 of group 0. Layer 37 belongs to group 2 and becomes
    // output layer 41, after the four default ones.
    const bool layerOk = pl.lay >= 0 && pl.lay < 256;
    const int g = layerOk ? pl.lay / 16 : 0;
    const TJwPlace place = PlaceEntity(g, target, dx, dy, Group(DxfMaxGroup).adScale,
                                       [&] { return m.Zw_ClipSquare(x1, y1, x2, y1, x2, y2, x1, y2); });
    // Must run before the loop that scales the vertices in place, because the extents take
    // unscaled points.
    for (const TDXF_PLinePoint& p : pl.v) place.Extent(p.x, p.y);
    // Either the auxiliary line type or the auxiliary colour is enough to move the polyline to
    // "HOJO".
    const int ly = pl.ltp == kPenAux || pl.col == kPenAux ? kHojoLayer : (layerOk ? pl.lay : 0) + kFirstJwLayer;
    const int co = PenDXFColour(pl.col);
    const int tp = JwwLtypetoDXFLtype(pl.ltp), wd = GetDXFLineWeight(pl.wid);
    for (TDXF_PLinePoint& p : pl.v) {
        p.x = place.X(p.x);
        p.y = place.Y(p.y);
    }
    const int n = pl.n();
    if (target < 0)
        m.AddPLine(place.sp, ly, co, tp, wd, 0, 0, pl.clf, n, pl.v);
    else
        m.AddBlockPLine(target, place.sp, ly, co, tp, wd, 0, 0, pl.clf, n, pl.v);
}

void TJwDocDXFExport::DXFVPortBlockTree() {
    TDXFmodel& m = *SaveDXFmodel;
    TOutlineBuilder builder(m);
    // An empty optional means not measured yet, so a definition that turns out to have no points
    // is still measured only once.
    std::vector<std::optional<TOutline>> outlines(doc_.EntBlockDef.size());
    // Moves the origin from the middle of the paper to its lower left corner: on paper 420 wide, x
    // = -210 becomes 0.
    const double ox = PaperWidth / 2, oy = PaperHeight / 2;
    for (const TEntJwwBlockTree& t : doc_.EntBlockTree) {
        if (t.defno < 0 || static_cast<std::size_t>(t.defno) >= outlines.size()) continue;
        std::optional<TOutline>& o = outlines[static_cast<std::size_t>(t.defno)];
        if (!o) o = builder.Build(doc_.EntBlockDef[static_cast<std::size_t>(t.defno)]);
        for (const auto& [vp, hull] : *o) {
            for (const TPt& p : hull) {
                const double X = t.x + t.r1 * p.x + t.r2 * p.y + ox;
                const double Y = t.y + t.r3 * p.x + t.r4 * p.y + oy;
                // Finite hull points can still overflow under a node's transform, so the result is
                // tested again. The viewport is that of the entity's own layer group, not of the
                // insert.
                if (std::isfinite(X) && std::isfinite(Y)) m.SetVPortMinMax(vp, X, Y);
            }
        }
    }
}

}  // namespace SaveUnit
