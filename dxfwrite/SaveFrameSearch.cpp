// Closing rectangles from the frame-line candidates. For each free
// horizontal line H in order, the frame is the first (V, H', V', in list
// order) of free vertical, horizontal and vertical lines that walk from H's
// second point back to its first. End points are found through a grid of
// cells, and each step's answer is remembered by the exact points it was
// asked for, so that candidates sharing corners by the thousand are walked
// once, not once for every line that reaches them. Taking candidates out of
// the free set can only remove answers, so a remembered "none" stays true
// and a remembered answer stays the first one while its lines are free.
#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dxfwrite/SaveMeetIndex.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

using Work = TJwZumenWakuWork;

// The lines of one list by the cells of their end points. Each cell keeps
// its lines in list order, with "next free" links (path-compressed) so that
// lines used in a frame are skipped at once.
class LineIndex {
public:
    explicit LineIndex(const std::vector<Work>& list) : list_(list), at_(list.size()) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Work& w = list[i];
            const MeetCellKey k1{0, MeetCell(w.x1), MeetCell(w.y1)};
            const MeetCellKey k2{0, MeetCell(w.x2), MeetCell(w.y2)};
            at_[i][0] = File(k1, static_cast<int>(i));
            if (!(k2 == k1)) at_[i][1] = File(k2, static_cast<int>(i));
        }
        for (Cell& c : cells_) {
            c.next.resize(c.line.size() + 1);
            std::iota(c.next.begin(), c.next.end(), 0);
        }
    }

    void Remove(int i) {
        for (const Slot& s : at_[static_cast<std::size_t>(i)])
            if (s.cell >= 0) cells_[static_cast<std::size_t>(s.cell)].next[static_cast<std::size_t>(s.pos)] = s.pos + 1;
    }

    // Calls f(i) for the free lines with an end meeting (x, y), in list
    // order, until f returns true.
    template <class F>
    void ForNear(double x, double y, F&& f) {
        struct Cursor {
            Cell* c;
            int j;
        };
        Cursor cur[9];
        int n = 0;
        ForMeetCells(0, x, y, [&](const MeetCellKey& k) {
            const auto it = cellOf_.find(k);
            if (it != cellOf_.end()) cur[n++] = Cursor{&cells_[static_cast<std::size_t>(it->second)], 0};
        });
        int last = -1;
        for (;;) {
            int best = -1;
            int bestLine = 0;
            for (int k = 0; k < n; ++k) {
                cur[k].j = Find(*cur[k].c, cur[k].j);
                if (cur[k].j >= static_cast<int>(cur[k].c->line.size())) continue;
                const int l = cur[k].c->line[static_cast<std::size_t>(cur[k].j)];
                if (best < 0 || l < bestLine) best = k, bestLine = l;
            }
            if (best < 0) return;
            ++cur[best].j;
            if (bestLine == last) continue;  // both of its ends lie near (x, y)
            last = bestLine;
            const Work& w = list_[static_cast<std::size_t>(bestLine)];
            if ((PointsMeet(w.x1, w.y1, x, y) || PointsMeet(w.x2, w.y2, x, y)) && f(bestLine)) return;
        }
    }

private:
    struct Cell {
        std::vector<int> line;  // ascending
        std::vector<int> next;  // links to the next free position
    };
    struct Slot {
        int cell = -1, pos = -1;
    };

    Slot File(const MeetCellKey& k, int i) {
        const auto [it, fresh] = cellOf_.try_emplace(k, static_cast<int>(cells_.size()));
        if (fresh) cells_.emplace_back();
        Cell& c = cells_[static_cast<std::size_t>(it->second)];
        c.line.push_back(i);
        return Slot{it->second, static_cast<int>(c.line.size()) - 1};
    }

    // The first free position from j on; line.size() when none.
    static int Find(Cell& c, int j) {
        std::vector<int>& next = c.next;
        while (next[static_cast<std::size_t>(j)] != j) {
            next[static_cast<std::size_t>(j)] = next[static_cast<std::size_t>(next[static_cast<std::size_t>(j)])];
            j = next[static_cast<std::size_t>(j)];
        }
        return j;
    }

    const std::vector<Work>& list_;
    std::vector<std::array<Slot, 2>> at_;
    std::vector<Cell> cells_;
    std::unordered_map<MeetCellKey, int, MeetCellHash> cellOf_;
};

std::uint64_t Bits(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A step's question: the point it starts from and the corner it must reach.
struct StepKey {
    std::uint64_t ax, ay, sx, sy;
    bool operator==(const StepKey&) const = default;
};

struct StepKeyHash {
    std::size_t operator()(const StepKey& k) const noexcept {
        return MeetCellHash{}(MeetCellKey{static_cast<std::int64_t>(k.ax ^ (k.sx * 31)),
                                          static_cast<std::int64_t>(k.ay), static_cast<std::int64_t>(k.sy)});
    }
};

bool Free(const Work& w) { return w.no == 0; }

// Entering a line at (x, y): its first point gives the second as the far
// end, else its second point gives the first. False when neither meets.
bool FarEnd(const Work& w, double x, double y, double& fx, double& fy) {
    if (PointsMeet(w.x1, w.y1, x, y)) {
        fx = w.x2;
        fy = w.y2;
        return true;
    }
    if (PointsMeet(w.x2, w.y2, x, y)) {
        fx = w.x1;
        fy = w.y1;
        return true;
    }
    return false;
}

struct Walk {
    int v = -1, h2 = -1, v2 = -1;
};

class FrameSearch {
public:
    FrameSearch(const std::vector<Work>& h, const std::vector<Work>& v) : h_(h), v_(v), hIdx_(h), vIdx_(v) {}

    // Lines used in a frame leave the search.
    void Used(const Walk& w, int h) {
        hIdx_.Remove(h);
        hIdx_.Remove(w.h2);
        vIdx_.Remove(w.v);
        vIdx_.Remove(w.v2);
    }

    // The walk that closes free horizontal line h into a rectangle.
    Walk ForH(int h) {
        const Work& w = h_[static_cast<std::size_t>(h)];
        sx_ = w.x1;
        sy_ = w.y1;
        return First(w.x2, w.y2, h);
    }

private:
    StepKey Key(double x, double y) const { return StepKey{Bits(x), Bits(y), Bits(sx_), Bits(sy_)}; }

    // Last step: the first free vertical line other than exV that leads from
    // (qx, qy) to the start corner.
    int ScanThird(double qx, double qy, int exV) {
        int found = -1;
        vIdx_.ForNear(qx, qy, [&](int v) {
            double rx = 0, ry = 0;
            if (v != exV && FarEnd(v_[static_cast<std::size_t>(v)], qx, qy, rx, ry) && PointsMeet(rx, ry, sx_, sy_))
                found = v;
            return found >= 0;
        });
        return found;
    }

    int Third(double qx, double qy, int exV) {
        const StepKey k = Key(qx, qy);
        auto it = third_.find(k);
        if (it == third_.end() || (it->second >= 0 && !Free(v_[static_cast<std::size_t>(it->second)])))
            it = third_.insert_or_assign(k, ScanThird(qx, qy, -1)).first;
        const int r = it->second;
        return r != exV || r < 0 ? r : ScanThird(qx, qy, exV);
    }

    std::pair<int, int> ScanSecond(double px, double py, int exH, int exV) {
        std::pair<int, int> found{-1, -1};
        hIdx_.ForNear(px, py, [&](int h) {
            double qx = 0, qy = 0;
            if (h == exH || !FarEnd(h_[static_cast<std::size_t>(h)], px, py, qx, qy)) return false;
            const int v = Third(qx, qy, exV);
            if (v >= 0) found = {h, v};
            return v >= 0;
        });
        return found;
    }

    // Middle steps: the first free horizontal line other than exH from
    // (px, py), with its closing vertical line other than exV.
    std::pair<int, int> Second(double px, double py, int exH, int exV) {
        const StepKey k = Key(px, py);
        auto it = second_.find(k);
        if (it == second_.end() ||
            (it->second.first >= 0 && (!Free(h_[static_cast<std::size_t>(it->second.first)]) ||
                                       !Free(v_[static_cast<std::size_t>(it->second.second)]))))
            it = second_.insert_or_assign(k, ScanSecond(px, py, -1, -1)).first;
        const std::pair<int, int> r = it->second;
        if (r.first < 0 || (r.first != exH && r.second != exV)) return r;
        return ScanSecond(px, py, exH, exV);
    }

    Walk ScanFirst(double ex, double ey, int exH) {
        Walk found;
        vIdx_.ForNear(ex, ey, [&](int v) {
            double px = 0, py = 0;
            if (!FarEnd(v_[static_cast<std::size_t>(v)], ex, ey, px, py)) return false;
            const std::pair<int, int> r = Second(px, py, exH, v);
            if (r.first >= 0) found = Walk{v, r.first, r.second};
            return r.first >= 0;
        });
        return found;
    }

    bool StillFree(const Walk& w) const {
        return w.v < 0 || (Free(v_[static_cast<std::size_t>(w.v)]) && Free(h_[static_cast<std::size_t>(w.h2)]) &&
                           Free(v_[static_cast<std::size_t>(w.v2)]));
    }

    Walk First(double ex, double ey, int exH) {
        const StepKey k = Key(ex, ey);
        auto it = first_.find(k);
        if (it == first_.end() || !StillFree(it->second))
            it = first_.insert_or_assign(k, ScanFirst(ex, ey, -1)).first;
        const Walk r = it->second;
        if (r.v < 0 || r.h2 != exH) return r;
        return ScanFirst(ex, ey, exH);
    }

    const std::vector<Work>& h_;
    const std::vector<Work>& v_;
    LineIndex hIdx_, vIdx_;
    double sx_ = 0, sy_ = 0;
    std::unordered_map<StepKey, int, StepKeyHash> third_;
    std::unordered_map<StepKey, std::pair<int, int>, StepKeyHash> second_;
    std::unordered_map<StepKey, Walk, StepKeyHash> first_;
};

}  // namespace

void TDXFmodel::Zw_SearchBox() {
    FrameSearch search(zw_h, zw_v);
    for (int h = 0; h < zw_hn(); ++h) {
        if (!Free(zw_h[static_cast<std::size_t>(h)])) continue;
        const Walk w = search.ForH(h);
        if (w.v < 0) continue;
        const TJwZumenWakuWork& hl = zw_h[static_cast<std::size_t>(h)];
        const TJwZumenWakuWork& vl = zw_v[static_cast<std::size_t>(w.v)];
        const int before = zw_wn();
        Zw_AddW(0, hl.x1, hl.x2, vl.y1, vl.y2);
        if (zw_wn() == before) continue;  // no room for the frame: its lines stay free
        const int k = zw_wn();
        zw_h[static_cast<std::size_t>(h)].no = k;
        zw_v[static_cast<std::size_t>(w.v)].no = k;
        zw_h[static_cast<std::size_t>(w.h2)].no = k;
        zw_v[static_cast<std::size_t>(w.v2)].no = k;
        search.Used(w, h);
    }
}

}  // namespace SaveUnit
