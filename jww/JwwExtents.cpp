#include "jww/JwwExtents.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Geometry.h"
#include "common/ImageText.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "jww/JwwData.h"
#include "jww/PaperSheets.h"
#include "platform/StopSignals.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTol = 1e-12;
// Arcs are measured at 73 points, ends included.
constexpr int kArcSteps = 72;
// A whole circular solid is measured every 5 degrees, whatever its sweep.
constexpr double kWholeSolidStep = kPi / 36;
// Entities measured between two looks at the stop note (a power of two).
constexpr std::size_t kStopLook = 4096;
// Extents of a single point are widened by this on every side.
constexpr double kSinglePointMargin = 10;
// Extents of a drawing with nothing to measure.
constexpr double kEmptyMinX = 0;
constexpr double kEmptyMinY = 0;
constexpr double kEmptyMaxX = 400;
constexpr double kEmptyMaxY = 400;

constexpr uint8_t kFirstCircularStyle = 101;
constexpr uint8_t kCircleStyle = 101;
constexpr uint8_t kSectorStyle = 111;
// Kind values of a style-101 solid that add a point besides the outline.
constexpr double kKindWithCentre = 0;
constexpr double kKindWithTangents = -1;
constexpr double kKindWhole = 100;

constexpr char16_t kImagePrefix[] = u"^@BM";

bool Near(double a, double b) { return std::fabs(a - b) <= kTol; }

struct TBox {
    double x1, y1, x2, y2;
};

// The text that stands in for an empty drawing's content.
bool IsPlaceholder(const TEntJwwMoji& m) {
    return Near(m.start_x, 0) && Near(m.start_y, 0) && Near(m.end_x, 0.01) && Near(m.end_y, 0.01);
}

bool Measurable(const TEntJwwMoji& m) {
    return !SamePoint(m.start_x, m.start_y, m.end_x, m.end_y) && !IsPlaceholder(m);
}

// Feeds every point that measures one entity list to `add`.  `covered(box)`
// answers whether every point of the box, once placed, already lies strictly
// inside the extents, so that adding any of them would change nothing.
template <class Add, class Covered>
class TPointWalker {
public:
    TPointWalker(Add add, Covered covered) : add_(add), covered_(covered) {}

    void Lines(const std::vector<TEntJwwLine>& list) {
        for (const TEntJwwLine& e : list) {
            if (Stopped()) return;
            Line(e);
        }
    }

    void Arcs(const std::vector<TEntJwwEnko>& list) {
        for (const TEntJwwEnko& e : list) {
            if (Stopped()) return;
            if (e.bZenEnFlg != 0) {
                for (int k = 0; k < 4; ++k)
                    Ellipse(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                            k * kPi / 2);
            } else {
                Outline(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                        e.radKaishiKaku, e.radEnkoKaku / kArcSteps);
            }
        }
    }

    void Points(const std::vector<TEntJwwTen>& list) {
        for (const TEntJwwTen& e : list) {
            if (Stopped()) return;
            add_(e.start_x, e.start_y);
        }
    }

    void Texts(const std::vector<TEntJwwMoji>& list) {
        for (const TEntJwwMoji& e : list) {
            if (Stopped()) return;
            if (!Measurable(e)) continue;
            add_(e.start_x, e.start_y);
            add_(e.end_x, e.end_y);
            if (e.str.starts_with(kImagePrefix)) {
                std::u16string name;
                double r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0, r6 = 0;
                int k1 = 0, k2 = 0, k3 = 0;
                GetBmMojiInfo(e.str, name, r1, r2, r3, r4, r5, r6, k1, k2, k3);
                add_(e.start_x + r1, e.start_y + r2);
            }
        }
    }

    void Dimensions(const std::vector<TEntJwwSunpo>& list) {
        for (const TEntJwwSunpo& e : list) {
            if (Stopped()) return;
            Line(e.Sen);
            add_(e.Moji.start_x, e.Moji.start_y);
            add_(e.Moji.end_x, e.Moji.end_y);
            if (e.bSxfMode != 0) {
                Line(e.Ho1);
                Line(e.Ho2);
            }
        }
    }

    void Solids(const std::vector<TEntJwwSolid>& list) {
        for (const TEntJwwSolid& e : list) {
            if (Stopped()) return;
            const uint8_t style = e.att.nPenStyle;
            if (style < kFirstCircularStyle) {
                add_(e.start_x, e.start_y);
                add_(e.end_x, e.end_y);
                add_(e.DPoint2_x, e.DPoint2_y);
                add_(e.DPoint3_x, e.DPoint3_y);
                continue;
            }
            const double r = e.end_x;
            const double f = e.end_y;
            const double tilt = e.DPoint2_x;
            const double start = e.DPoint2_y;
            const double sweep = e.DPoint3_x;
            const double kind = e.DPoint3_y;
            if (style == kCircleStyle && Near(kind, kKindWithCentre)) add_(e.start_x, e.start_y);
            if (style == kCircleStyle && Near(kind, kKindWithTangents)) {
                double xa = 0, ya = 0, xb = 0, yb = 0, xc = 0, yc = 0;
                EllipseArcTangent(e.start_x, e.start_y, r, f, start, sweep, tilt, xa, ya, xb, yb,
                                  xc, yc);
                add_(xc, yc);
            }
            double step = sweep / kArcSteps;
            if ((style == kCircleStyle || style == kSectorStyle) && Near(kind, kKindWhole))
                step = kWholeSolidStep;
            Outline(e.start_x, e.start_y, r, f, tilt, start, step);
        }
    }

    // Everything but the inserts, which are measured through the tree.
    void Contents(const std::vector<TEntJwwLine>& lines, const std::vector<TEntJwwEnko>& arcs,
                  const std::vector<TEntJwwTen>& points, const std::vector<TEntJwwMoji>& texts,
                  const std::vector<TEntJwwSunpo>& dims, const std::vector<TEntJwwSolid>& solids) {
        Lines(lines);
        Arcs(arcs);
        Points(points);
        Texts(texts);
        Dimensions(dims);
        Solids(solids);
    }

    // Whether a stop signal came: a drawing's main list may hold millions of
    // arcs, each measured at 73 points, and a stopped drawing is thrown away.
    bool Stopped() {
        if ((++seen_ & (kStopLook - 1)) == 0) stopped_ = StopSignalled();
        return stopped_;
    }

private:
    void Line(const TEntJwwLine& e) {
        add_(e.start_x, e.start_y);
        add_(e.end_x, e.end_y);
    }

    void Ellipse(double cx, double cy, double r, double f, double tilt, double t) {
        double x = 0, y = 0;
        EllipsePoint(cx, cy, r, f, tilt, t, x, y);
        add_(x, y);
    }

    // Most arcs of a drawing lie well inside what was measured before them:
    // their many outline points are then skipped as a whole.  The box is the
    // circle round the centre that holds the whole ellipse, widened for the
    // rounding of the points' sines and cosines.
    void Outline(double cx, double cy, double r, double f, double tilt, double start,
                 double step) {
        const double reach = std::fabs(r) * std::max(1.0, std::fabs(f));
        const double margin = (reach + std::fabs(cx) + std::fabs(cy)) * 1e-9;
        const TBox box{cx - reach - margin, cy - reach - margin, cx + reach + margin,
                       cy + reach + margin};
        if (covered_(box)) return;
        for (int k = 0; k <= kArcSteps; ++k) Ellipse(cx, cy, r, f, tilt, start + k * step);
    }

    Add add_;
    Covered covered_;
    std::size_t seen_ = 0;
    bool stopped_ = false;
};

template <class Add, class Covered>
TPointWalker<Add, Covered> Walker(Add add, Covered covered) {
    return TPointWalker<Add, Covered>(add, covered);
}

// Strictly inside, so that a point on the border, which the helpers would
// keep, still goes through them; false for anything not finite.
bool StrictlyInside(const TBox& b, const TJwExtents& e) {
    return e.x1 < b.x1 && e.y1 < b.y1 && e.x2 > b.x2 && e.y2 > b.y2;
}

// The box of the four corners of b placed by the node, widened for the
// rounding of the placement.
TBox Placed(const TBox& b, const TEntJwwBlockTree& n) {
    TBox out{kInf, kInf, -kInf, -kInf};
    for (const auto& [x, y] : {std::pair{b.x1, b.y1}, {b.x2, b.y1}, {b.x1, b.y2}, {b.x2, b.y2}}) {
        const double px = n.r1 * x + n.r2 * y + n.x;
        const double py = n.r3 * x + n.r4 * y + n.y;
        out.x1 = std::min(out.x1, px);
        out.y1 = std::min(out.y1, py);
        out.x2 = std::max(out.x2, px);
        out.y2 = std::max(out.y2, py);
    }
    const double margin = (std::fabs(out.x1) + std::fabs(out.y1) + std::fabs(out.x2) + std::fabs(out.y2)) * 1e-9;
    return {out.x1 - margin, out.y1 - margin, out.x2 + margin, out.y2 + margin};
}

}  // namespace

TJwExtents::TJwExtents() : x1(kInf), y1(kInf), x2(-kInf), y2(-kInf) {}

// The helpers only ever store finite values.
bool TJwExtents::IsSet() const { return std::isfinite(x1); }

void TJwExtents::Set(double x, double y) { MinMaxSet(x1, y1, x2, y2, x, y, 1.0); }

void TJwExtents::Add(double x, double y) { MinMaxAdd(x1, y1, x2, y2, x, y, 1.0); }

void TJwExtents::AddTrans(double x, double y, const TEntJwwBlockTree& n) {
    MinMaxAddTrans(x1, y1, x2, y2, x, y, n.x, n.y, n.r1, n.r2, n.r3, n.r4, 1.0);
}

void TJwExtents::AddPlaced(double x, double y) { MinMaxAddPlaced(x1, y1, x2, y2, x, y); }

namespace {

// The nodes that place one definition by one linear part (the same turn,
// scale and mirror, compared bit for bit) share where its points land up to
// the shift.
struct TClassKey {
    std::size_t def;
    std::array<std::uint64_t, 4> m;
    bool operator==(const TClassKey&) const = default;
};

struct TClassKeyHash {
    std::size_t operator()(const TClassKey& k) const {
        std::size_t h = std::hash<std::size_t>()(k.def);
        for (std::uint64_t v : k.m) h ^= std::hash<std::uint64_t>()(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};

TClassKey KeyOf(std::size_t def, const TEntJwwBlockTree& n) {
    return {def, {std::bit_cast<std::uint64_t>(n.r1), std::bit_cast<std::uint64_t>(n.r2),
                  std::bit_cast<std::uint64_t>(n.r3), std::bit_cast<std::uint64_t>(n.r4)}};
}

// The extremes of r1*x + r2*y and r3*x + r4*y over the points of a definition
// that a placement would take: those in range whose sums are finite (a sum
// that is not finite stays so whatever the shift).  Empty when there is none.
TBox ClassSpan(const TEntJwwBlockDef& def, const TEntJwwBlockTree& n) {
    TBox s{kInf, kInf, -kInf, -kInf};
    auto walk = Walker(
        [&s, &n](double x, double y) {
            if (!MinMaxInRange(x, y)) return;
            // The sums as MinMaxAddTrans forms them before it adds the shift.
            const double sx = n.r1 * x + n.r2 * y;
            const double sy = n.r3 * x + n.r4 * y;
            if (!std::isfinite(sx) || !std::isfinite(sy)) return;
            s.x1 = std::min(s.x1, sx);
            s.y1 = std::min(s.y1, sy);
            s.x2 = std::max(s.x2, sx);
            s.y2 = std::max(s.y2, sy);
        },
        [](const TBox&) { return false; });
    walk.Contents(def.mLine, def.mEnko, def.mTen, def.mMoji, def.mSunpo, def.mSolid);
    return s;
}

// What measuring a definition once costs: an arc or a circular solid is
// measured at 73 points.
std::size_t MeasureWork(const TEntJwwBlockDef& def) {
    return def.mLine.size() + def.mTen.size() + def.mMoji.size() + def.mSunpo.size() +
           (def.mEnko.size() + def.mSolid.size()) * (kArcSteps + 1);
}

}  // namespace

void AddDocExtents(const TJwDocCore& doc, TJwExtents& ext,
                   const std::function<void(const TEntJwwBlockTree&)>& onNode, std::size_t treeWork,
                   TTreeMeasure how) {
    auto main = Walker([&ext](double x, double y) { ext.Add(x, y); },
                       [&ext](const TBox& b) { return StrictlyInside(b, ext); });
    main.Contents(doc.EntLine, doc.EntEnko, doc.EntTen, doc.EntMoji, doc.EntSunpo, doc.EntSolid);
    if (main.Stopped()) return;

    // A node's points land at (sum + shift), each sum rounded before the
    // shift is added.  Rounding keeps order, so the extreme points of a node
    // are the shifted extremes of its class: measured once per class, they
    // give every node of it the very extents that placing its points one by
    // one would give.
    std::unordered_map<TClassKey, TBox, TClassKeyHash> spans;
    // Each definition's own box, measured when first needed past the budget.
    std::vector<std::optional<TJwExtents>> boxes;
    std::size_t work = 0;
    for (const TEntJwwBlockTree& node : doc.EntBlockTree) {
        // Told to stop: what was measured is thrown away with the drawing.
        if (StopSignalled()) return;
        if (onNode) onNode(node);
        if (node.defno < 0 || node.defno >= doc.EntBlockDefN()) continue;
        const auto d = static_cast<std::size_t>(node.defno);
        const TEntJwwBlockDef& def = doc.EntBlockDef[d];
        const std::size_t size = MeasureWork(def);

        if (how == TTreeMeasure::ByClass) {
            const TClassKey key = KeyOf(d, node);
            auto it = spans.find(key);
            if (it == spans.end() && spans.size() < kExtentsClasses && work + size <= treeWork) {
                work += size;
                it = spans.emplace(key, ClassSpan(def, node)).first;
            }
            if (it != spans.end()) {
                const TBox& s = it->second;
                // No point of the definition is ever taken.
                if (!(s.x1 <= s.x2)) continue;
                const double ax = s.x1 + node.x;
                const double ay = s.y1 + node.y;
                const double bx = s.x2 + node.x;
                const double by = s.y2 + node.y;
                if (std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by)) {
                    ext.AddPlaced(ax, ay);
                    ext.AddPlaced(bx, by);
                    continue;
                }
                // A shift that is no number takes no point; a huge one may
                // push some points past the finite doubles: placed one by one.
                if (!std::isfinite(node.x) || !std::isfinite(node.y)) continue;
            }
        }
        if (work + size <= treeWork) {
            work += size;
            auto inner = Walker([&ext, &node](double x, double y) { ext.AddTrans(x, y, node); },
                                [&ext, &node](const TBox& b) { return StrictlyInside(Placed(b, node), ext); });
            inner.Contents(def.mLine, def.mEnko, def.mTen, def.mMoji, def.mSunpo, def.mSolid);
            continue;
        }
        if (boxes.empty()) boxes.resize(static_cast<std::size_t>(doc.EntBlockDefN()));
        if (!boxes[d]) {
            TJwExtents box;
            auto own = Walker([&box](double x, double y) { box.Add(x, y); }, [](const TBox&) { return false; });
            own.Contents(def.mLine, def.mEnko, def.mTen, def.mMoji, def.mSunpo, def.mSolid);
            boxes[d] = box;
        }
        const TJwExtents& box = *boxes[d];
        if (!box.IsSet()) continue;
        ext.AddTrans(box.x1, box.y1, node);
        ext.AddTrans(box.x2, box.y1, node);
        ext.AddTrans(box.x1, box.y2, node);
        ext.AddTrans(box.x2, box.y2, node);
    }
}

namespace {

// The point the drawing's extents start from: the first line's start, the
// first arc's centre, the first point, the first text's start, or - when
// there is no text or the first is the placeholder - the first dimension
// line's start, the first solid's first corner or the first insert's base
// point.  A first text whose ends coincide gives none.
std::optional<T2DPoint> Seed(const TJwwData& d) {
    if (!d.EntLine.empty()) return T2DPoint{d.EntLine[0].start_x, d.EntLine[0].start_y};
    if (!d.EntEnko.empty()) return T2DPoint{d.EntEnko[0].start_x, d.EntEnko[0].start_y};
    if (!d.EntTen.empty()) return T2DPoint{d.EntTen[0].start_x, d.EntTen[0].start_y};
    if (!d.EntMoji.empty()) {
        const TEntJwwMoji& m = d.EntMoji[0];
        if (SamePoint(m.start_x, m.start_y, m.end_x, m.end_y)) return std::nullopt;
        if (!IsPlaceholder(m)) return T2DPoint{m.start_x, m.start_y};
    }
    if (!d.EntSunpo.empty()) return T2DPoint{d.EntSunpo[0].Sen.start_x, d.EntSunpo[0].Sen.start_y};
    if (!d.EntSolid.empty()) return T2DPoint{d.EntSolid[0].start_x, d.EntSolid[0].start_y};
    if (!d.EntBlock.empty())
        return T2DPoint{d.EntBlock[0].DPKijunTen_x, d.EntBlock[0].DPKijunTen_y};
    return std::nullopt;
}

}  // namespace

void TJwwData::GetMinMaxZahyo() {
    TJwExtents ext;
    if (const std::optional<T2DPoint> seed = Seed(*this)) ext.Set(seed->x, seed->y);
    AddDocExtents(*this, ext);
    StoreDocExtents(*this, ext);
}

void StoreDocExtents(TJwDocCore& doc, TJwExtents ext) {
    if (!ext.IsSet()) {
        ext.x1 = kEmptyMinX;
        ext.y1 = kEmptyMinY;
        ext.x2 = kEmptyMaxX;
        ext.y2 = kEmptyMaxY;
    }
    if (SamePoint(ext.x1, ext.y1, ext.x2, ext.y2)) {
        ext.x1 -= kSinglePointMargin;
        ext.y1 -= kSinglePointMargin;
        ext.x2 += kSinglePointMargin;
        ext.y2 += kSinglePointMargin;
    }
    ZahyoMinX = doc.myMinWx = ext.x1;
    ZahyoMinY = doc.myMinWy = ext.y1;
    ZahyoMaxX = doc.myMaxWx = ext.x2;
    ZahyoMaxY = doc.myMaxWy = ext.y2;
}

void TJwwData::GetPaperSize(double& px, double& py) const {
    const TJwPaperSheet& s = JwPaperSheetOrA0(Enthd.nZumen);
    px = s.width;
    py = s.height;
}
