// Closing rectangles from the frame-line candidates. For each free
// horizontal line H in order, the frame is the first (V, H', V', in list
// order) of free vertical, horizontal and vertical lines that walk from H's
// second point back to its first. End points are found through a grid of
// cells, and the answer of a step that had to look at many lines is
// remembered by the exact points it was asked for, so that candidates
// sharing corners by the thousand are walked once, not once for every line
// that reaches them. Taking candidates out of
// the free set can only remove answers, so a remembered "none" stays true
// and a remembered answer stays the first one while its lines are free.
#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dxfwrite/SaveMeetIndex.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

using Work = TJwZumenWakuWork;

// The lines of one list by the cells of their end points, each cell a run
// of a flat array in list order, with "next free" links (paths halved as
// they are walked) so that lines used in a frame are skipped at once.
class LineIndex {
public:
    explicit LineIndex(const std::vector<Work>& list) : list_(list), cells_(2 * list.size()) {
        FileMeetCellRuns(
            list.size(), cells_,
            [&](std::size_t i, MeetCellKey& a, MeetCellKey& b) {
                const Work& w = list[i];
                a = MeetCellKey{0, MeetCell(w.x1), MeetCell(w.y1)};
                b = MeetCellKey{0, MeetCell(w.x2), MeetCell(w.y2)};
                return true;
            },
            start_, line_, next_, slot_);
    }

    void Remove(int i) { RemoveMeetEntry(slot_, next_, i); }

    // Calls f(i) for the free lines with an end meeting (x, y), in list
    // order, until f returns true.
    template <class F>
    void ForNear(double x, double y, F&& f) {
        int cur[9];
        int n = 0;
        ForMeetCells(0, x, y, [&](const MeetCellKey& k) {
            const int c = cells_.Find(k);
            if (c >= 0) cur[n++] = start_[static_cast<std::size_t>(c)];
        });
        int last = -1;
        for (;;) {
            int best = -1;
            int bestLine = 0;
            for (int k = 0; k < n; ++k) {
                cur[k] = Find(cur[k]);
                const int l = line_[static_cast<std::size_t>(cur[k])];
                if (l >= 0 && (best < 0 || l < bestLine)) best = k, bestLine = l;
            }
            if (best < 0) return;
            ++cur[best];
            if (bestLine == last) continue;  // both of its ends lie near (x, y)
            last = bestLine;
            const Work& w = list_[static_cast<std::size_t>(bestLine)];
            if ((PointsMeet(w.x1, w.y1, x, y) || PointsMeet(w.x2, w.y2, x, y)) && f(bestLine)) return;
        }
    }

private:
    // The first free position from j on; a run's end position stays free.
    int Find(int j) {
        while (next_[static_cast<std::size_t>(j)] != j) {
            next_[static_cast<std::size_t>(j)] = next_[static_cast<std::size_t>(next_[static_cast<std::size_t>(j)])];
            j = next_[static_cast<std::size_t>(j)];
        }
        return j;
    }

    const std::vector<Work>& list_;
    MeetCellMap cells_;
    std::vector<int> start_;
    std::vector<int> line_;
    std::vector<int> next_;
    std::vector<int> slot_;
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

// A step's answer is remembered when its scan looked at more lines than
// this; ordinary drawings never get there and pay nothing for it.
constexpr int kRememberAfter = 8;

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
    // (qx, qy) to the start corner. seen counts the lines looked at.
    int ScanThird(double qx, double qy, int exV, int& seen) {
        int found = -1;
        vIdx_.ForNear(qx, qy, [&](int v) {
            ++seen;
            double rx = 0, ry = 0;
            if (v != exV && FarEnd(v_[static_cast<std::size_t>(v)], qx, qy, rx, ry) && PointsMeet(rx, ry, sx_, sy_))
                found = v;
            return found >= 0;
        });
        return found;
    }

    int Third(double qx, double qy, int exV) {
        const StepKey k = Key(qx, qy);
        int r = -2;
        if (!third_.empty()) {
            const auto it = third_.find(k);
            if (it != third_.end() && (it->second < 0 || Free(v_[static_cast<std::size_t>(it->second)])))
                r = it->second;
        }
        int seen = 0;
        if (r == -2) {
            r = ScanThird(qx, qy, -1, seen);
            if (seen > kRememberAfter) third_.insert_or_assign(k, r);
        }
        return r != exV || r < 0 ? r : ScanThird(qx, qy, exV, seen);
    }

    std::pair<int, int> ScanSecond(double px, double py, int exH, int exV, int& seen) {
        std::pair<int, int> found{-1, -1};
        hIdx_.ForNear(px, py, [&](int h) {
            ++seen;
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
        std::pair<int, int> r{-2, -2};
        if (!second_.empty()) {
            const auto it = second_.find(k);
            if (it != second_.end() &&
                (it->second.first < 0 || (Free(h_[static_cast<std::size_t>(it->second.first)]) &&
                                          Free(v_[static_cast<std::size_t>(it->second.second)]))))
                r = it->second;
        }
        int seen = 0;
        if (r.first == -2) {
            r = ScanSecond(px, py, -1, -1, seen);
            if (seen > kRememberAfter) second_.insert_or_assign(k, r);
        }
        if (r.first < 0 || (r.first != exH && r.second != exV)) return r;
        return ScanSecond(px, py, exH, exV, seen);
    }

    Walk ScanFirst(double ex, double ey, int exH, int& seen) {
        Walk found;
        vIdx_.ForNear(ex, ey, [&](int v) {
            ++seen;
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
        std::optional<Walk> r;
        if (!first_.empty()) {
            const auto it = first_.find(k);
            if (it != first_.end() && StillFree(it->second)) r = it->second;
        }
        int seen = 0;
        if (!r) {
            r = ScanFirst(ex, ey, -1, seen);
            if (seen > kRememberAfter) first_.insert_or_assign(k, *r);
        }
        if (r->v < 0 || r->h2 != exH) return *r;
        return ScanFirst(ex, ey, exH, seen);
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
