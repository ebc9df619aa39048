// Drawing frames of the export: the candidate and frame lists, their order,
// and the tests that tell which frame (and so which paper-space layout) an
// entity belongs to. The rectangle search is in SaveFrameSearch.cpp.
#include <cmath>
#include <new>
#include <numbers>
#include <utility>

#include "common/Clip.h"
#include "common/Geometry.h"
#include "common/Numeric.h"
#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

void AddWork(std::vector<TJwZumenWakuWork>& list, int no, double x1, double y1, double x2, double y2) {
    if (!AllFinite(x1, y1, x2, y2)) return;
    try {
        list.push_back(TJwZumenWakuWork{no, x1, y1, x2, y2});
    } catch (const std::bad_alloc&) {
        // The line or frame is dropped; the list stays as it was.
    }
}

// Selection sort by key, reproduced exactly (equal keys can change their
// order) in n log n: a tree over the positions answers "the first position
// from a on holding the smallest key" and follows each swap.
class MinTree {
public:
    explicit MinTree(const std::vector<TJwZumenWakuWork>& w) : size_(1) {
        while (size_ < w.size()) size_ *= 2;
        node_.assign(2 * size_, Leaf{kNone, 0});
        for (std::size_t i = 0; i < w.size(); ++i) node_[size_ + i] = Leaf{static_cast<long long>(i), w[i].no};
        for (std::size_t i = size_ - 1; i >= 1; --i) node_[i] = Better(node_[2 * i], node_[2 * i + 1]);
    }
    void Set(std::size_t pos, int key) {
        std::size_t i = size_ + pos;
        node_[i].key = key;
        for (i /= 2; i >= 1; i /= 2) node_[i] = Better(node_[2 * i], node_[2 * i + 1]);
    }
    // The first position of the smallest key in [from, end).
    long long FirstMin(std::size_t from) const { return Query(1, 0, size_, from).pos; }

private:
    static constexpr long long kNone = -1;
    struct Leaf {
        long long pos;
        int key;
    };
    static Leaf Better(const Leaf& a, const Leaf& b) {
        if (a.pos == kNone) return b;
        if (b.pos == kNone) return a;
        return b.key < a.key ? b : a;  // a lies before b: it wins a tie
    }
    Leaf Query(std::size_t i, std::size_t lo, std::size_t hi, std::size_t from) const {
        if (hi <= from) return Leaf{kNone, 0};
        if (lo >= from) return node_[i];
        const std::size_t mid = (lo + hi) / 2;
        return Better(Query(2 * i, lo, mid, from), Query(2 * i + 1, mid, hi, from));
    }
    std::size_t size_;
    std::vector<Leaf> node_;
};

}  // namespace

void TDXFmodel::InitZwhv(bool f) {
    zw_h.clear();
    zw_v.clear();
    if (f) zw_w.clear();
}

void TDXFmodel::Zw_AddH(double x1, double y1, double x2, double y2) { AddWork(zw_h, 0, x1, y1, x2, y2); }
void TDXFmodel::Zw_AddV(double x1, double y1, double x2, double y2) { AddWork(zw_v, 0, x1, y1, x2, y2); }

void TDXFmodel::Zw_AddW(int n, double x1, double x2, double y1, double y2) {
    if (x1 > x2) ExchangeReal(x1, x2);
    if (y1 > y2) ExchangeReal(y1, y2);
    AddWork(zw_w, n, x1, y1, x2, y2);
}

void TDXFmodel::Zw_SortN() {
    if (Ver == 0 && zw_w.size() > 1) zw_w.resize(1);
    if (zw_w.size() < 2) return;
    MinTree tree(zw_w);
    for (std::size_t a = 0; a + 1 < zw_w.size(); ++a) {
        const auto b = static_cast<std::size_t>(tree.FirstMin(a + 1));
        if (zw_w[b].no < zw_w[a].no) {
            std::swap(zw_w[a], zw_w[b]);
            tree.Set(a, zw_w[a].no);
            tree.Set(b, zw_w[b].no);
        }
    }
}

int TDXFmodel::Zw_ClipTen(double px, double py) const {
    if (!AllFinite(px, py)) return -1;
    for (int i = 0; i < zw_wn(); ++i) {
        const TJwZumenWakuWork& w = zw_w[static_cast<std::size_t>(i)];
        if (ClipTenCheck(px, py, w.x1, w.y1, w.x2, w.y2) == 0) return i;
    }
    return -1;
}

int TDXFmodel::Zw_ClipLine(double px1, double py1, double px2, double py2) const {
    if (!AllFinite(px1, py1, px2, py2)) return -1;
    for (int i = 0; i < zw_wn(); ++i) {
        const TJwZumenWakuWork& w = zw_w[static_cast<std::size_t>(i)];
        if (ClipLineTest(px1, py1, px2, py2, w.x1, w.y1, w.x2, w.y2) < 2) return i;
    }
    return -1;
}

int TDXFmodel::Zw_ClipTriangle(double px1, double py1, double px2, double py2, double px3, double py3) const {
    if (!AllFinite(px1, py1, px2, py2, px3, py3)) return -1;
    for (int i = 0; i < zw_wn(); ++i) {
        const TJwZumenWakuWork& w = zw_w[static_cast<std::size_t>(i)];
        if (ClipLineTest(px1, py1, px2, py2, w.x1, w.y1, w.x2, w.y2) < 2 ||
            ClipLineTest(px2, py2, px3, py3, w.x1, w.y1, w.x2, w.y2) < 2 ||
            ClipLineTest(px3, py3, px1, py1, w.x1, w.y1, w.x2, w.y2) < 2)
            return i;
    }
    return -1;
}

int TDXFmodel::Zw_ClipSquare(double px1, double py1, double px2, double py2, double px3, double py3, double px4,
                             double py4) const {
    if (!AllFinite(px1, py1, px2, py2, px3, py3, px4, py4)) return -1;
    for (int i = 0; i < zw_wn(); ++i) {
        const TJwZumenWakuWork& w = zw_w[static_cast<std::size_t>(i)];
        if (ClipLineTest(px1, py1, px2, py2, w.x1, w.y1, w.x2, w.y2) < 2 ||
            ClipLineTest(px2, py2, px3, py3, w.x1, w.y1, w.x2, w.y2) < 2 ||
            ClipLineTest(px3, py3, px4, py4, w.x1, w.y1, w.x2, w.y2) < 2 ||
            ClipLineTest(px4, py4, px1, py1, w.x1, w.y1, w.x2, w.y2) < 2)
            return i;
    }
    return -1;
}

int TDXFmodel::Zw_ClipArc(double px, double py, double pr, double ph, double ps, double pd, double pk) const {
    if (!AllFinite(px, py, pr, ph, ps, pd, pk)) return -1;
    constexpr double kDeg = std::numbers::pi / 180.0;
    // A sweep of -360 is not a whole curve here.
    const bool whole = std::fabs(pd) <= 1e-10 || std::fabs(pd - 360) <= 1e-10;
    double xs[5];
    double ys[5];
    for (int k = 0; k < 5; ++k) {
        const double t = whole ? 90.0 * k : ps + pd * k / 4;
        EllipsePoint(px, py, pr, ph, pk * kDeg, t * kDeg, xs[k], ys[k]);
    }
    for (int i = 0; i < zw_wn(); ++i) {
        const TJwZumenWakuWork& w = zw_w[static_cast<std::size_t>(i)];
        if (whole && ClipTenCheck(px, py, w.x1, w.y1, w.x2, w.y2) == 0) return i;
        for (int k = 0; k < 4; ++k)
            if (ClipLineTest(xs[k], ys[k], xs[k + 1], ys[k + 1], w.x1, w.y1, w.x2, w.y2) < 2) return i;
    }
    return -1;
}

}  // namespace SaveUnit
