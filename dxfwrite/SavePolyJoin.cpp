// Joining the lines and arcs of each curve group into polylines. A chain
// starts at the first free piece of its group and grows at its head and its
// tail. Pieces are looked at in list order from where the last join was
// made, coming round to the start of the list while a whole round still
// joins something; the head is tried before the tail for each piece. End
// points are found through a grid of cells per attribute set, so a group of
// any size is chained in near-linear time.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <new>
#include <numeric>
#include <optional>
#include <numbers>
#include <tuple>
#include <vector>

#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveMeetIndex.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

using Piece = TDXF_PolyWorkEntity;

// Groups up to this size are joined by plain scans; an index costs more.
constexpr int kPlainJoinLimit = 8;

bool SameAttr(const Piece& a, const Piece& b) {
    return a.lay == b.lay && a.col == b.col && a.ltp == b.ltp && a.wid == b.wid;
}

bool MeetsEnds(const Piece& p, double hx, double hy, double tx, double ty) {
    return PointsMeet(p.x1, p.y1, hx, hy) || PointsMeet(p.x2, p.y2, hx, hy) || PointsMeet(p.x1, p.y1, tx, ty) ||
           PointsMeet(p.x2, p.y2, tx, ty);
}

// "Next free" links over positions: next[j] == j while position j is free;
// a taken position links to the one after it, and one extra position at the
// end of each run of positions stays free to end the walk. Paths are halved
// as they are walked.
int NextFree(std::vector<int>& next, int j) {
    while (next[static_cast<std::size_t>(j)] != j) {
        next[static_cast<std::size_t>(j)] = next[static_cast<std::size_t>(next[static_cast<std::size_t>(j)])];
        j = next[static_cast<std::size_t>(j)];
    }
    return j;
}

// The free pieces of one group: in list order, and by the cells of their
// end points per attribute set, each cell a run of a flat array in list
// order. The cells are made only when the next free piece in list order
// does not continue the chain, so chains filed in order or backwards never
// need them.
class PieceIndex {
public:
    explicit PieceIndex(const std::vector<Piece>& e) : e_(e), order_(e.size() + 1), class_(e.size()) {
        std::iota(order_.begin(), order_.end(), 0);
        std::map<std::tuple<int, int, int, int>, std::int64_t> classes;
        for (std::size_t i = 0; i < e.size(); ++i) {
            const Piece& p = e[i];
            class_[i] =
                classes.try_emplace({p.lay, p.col, p.ltp, p.wid}, static_cast<std::int64_t>(classes.size())).first->second;
            if (p.etp == 0) order_[i] = static_cast<int>(i) + 1;
        }
    }

    void Remove(int i) {
        order_[static_cast<std::size_t>(i)] = i + 1;
        if (cells_) RemoveMeetEntry(slot_, next_, i);
    }

    // The first free piece from position `from` on, of piece i's attribute
    // set, with an end meeting (hx, hy) or (tx, ty); -1 when none.
    int FirstMeeting(int i, int from, double hx, double hy, double tx, double ty) {
        const std::int64_t cls = class_[static_cast<std::size_t>(i)];
        const int j = NextFree(order_, from);
        if (j >= static_cast<int>(e_.size())) return -1;
        if (class_[static_cast<std::size_t>(j)] == cls && MeetsEnds(e_[static_cast<std::size_t>(j)], hx, hy, tx, ty))
            return j;
        if (!cells_ && !noCells_) {
            try {
                MakeCells();
            } catch (const std::bad_alloc&) {
                cells_.reset();
                noCells_ = true;
            }
        }
        if (noCells_) {
            // Without room for the cells, the pieces are scanned one by one.
            for (int l = NextFree(order_, j + 1); l < static_cast<int>(e_.size()); l = NextFree(order_, l + 1))
                if (class_[static_cast<std::size_t>(l)] == cls && MeetsEnds(e_[static_cast<std::size_t>(l)], hx, hy, tx, ty))
                    return l;
            return -1;
        }
        int best = -1;
        const auto look = [&](const MeetCellKey& k) {
            const int c = cells_->Find(k);
            if (c < 0) return;
            const auto first = piece_.begin() + start_[static_cast<std::size_t>(c)];
            const auto last = piece_.begin() + start_[static_cast<std::size_t>(c) + 1] - 1;
            for (int pos = NextFree(next_, static_cast<int>(std::lower_bound(first, last, from) - piece_.begin()));
                 piece_[static_cast<std::size_t>(pos)] >= 0; pos = NextFree(next_, pos + 1)) {
                const int l = piece_[static_cast<std::size_t>(pos)];
                if (best >= 0 && l >= best) return;
                if (MeetsEnds(e_[static_cast<std::size_t>(l)], hx, hy, tx, ty)) {
                    best = l;
                    return;
                }
            }
        };
        ForMeetCells(cls, hx, hy, look);
        ForMeetCells(cls, tx, ty, look);
        return best;
    }

private:
    // Files the ends of the pieces that are free now.
    void MakeCells() {
        const std::size_t n = e_.size();
        cells_.emplace(2 * n);
        FileMeetCellRuns(
            n, *cells_,
            [&](std::size_t i, MeetCellKey& a, MeetCellKey& b) {
                if (order_[i] != static_cast<int>(i)) return false;
                const Piece& p = e_[i];
                a = MeetCellKey{class_[i], MeetCell(p.x1), MeetCell(p.y1)};
                b = MeetCellKey{class_[i], MeetCell(p.x2), MeetCell(p.y2)};
                return true;
            },
            start_, piece_, next_, slot_);
    }

    const std::vector<Piece>& e_;
    std::vector<int> order_;  // next-free links over the group's positions
    std::vector<std::int64_t> class_;
    std::optional<MeetCellMap> cells_;
    bool noCells_ = false;
    std::vector<int> start_;  // cell c: piece_[start_[c] .. start_[c + 1] - 1), its last entry -1
    std::vector<int> piece_;
    std::vector<int> next_;
    std::vector<int> slot_;  // position of each piece's end in piece_, -1 when not filed
};

// The plain scan for small groups: the first free piece from `from` on with
// the chain's attributes and an end meeting the head or the tail.
int FirstMeetingPlain(const std::vector<Piece>& e, int i, int from, double hx, double hy, double tx, double ty) {
    for (int l = from; l < static_cast<int>(e.size()); ++l) {
        const Piece& p = e[static_cast<std::size_t>(l)];
        if (p.etp != 0 && SameAttr(p, e[static_cast<std::size_t>(i)]) && MeetsEnds(p, hx, hy, tx, ty)) return l;
    }
    return -1;
}

// One segment of a chain as it runs: the vertex it reaches and its sweep.
struct Step {
    double x, y, a;
};

// front and back: scratch lists, reused from group to group.
void JoinGroup(std::vector<Piece>& e, std::vector<TDXF_PolyWorkSub>& out, std::vector<Step>& front,
               std::vector<Step>& back) {
    const int en = static_cast<int>(e.size());
    bool plain = en <= kPlainJoinLimit;
    std::optional<PieceIndex> idx;
    try {
        // The scratch lists never grow while a chain is made.
        front.reserve(e.size());
        back.reserve(e.size());
        if (!plain) idx.emplace(e);
    } catch (const std::bad_alloc&) {
        if (front.capacity() < e.size() || back.capacity() < e.size()) return;  // the group stays unjoined
        plain = true;
    }
    for (int i = 0; i < en; ++i) {
        Piece& s = e[static_cast<std::size_t>(i)];
        if (s.etp == 0) continue;
        try {
            out.emplace_back();
        } catch (const std::bad_alloc&) {
            continue;  // no room for the chain: the piece stays free
        }
        s.etp = 0;
        if (!plain) idx->Remove(i);
        front.clear();
        back.clear();
        double hx = s.x1, hy = s.y1, tx = s.x2, ty = s.y2;
        int from = 0;
        bool joinedThisRound = false;
        for (;;) {
            const int l = plain ? FirstMeetingPlain(e, i, from, hx, hy, tx, ty) : idx->FirstMeeting(i, from, hx, hy, tx, ty);
            if (l < 0) {
                // The round is over; a round that joined nothing ends the chain.
                if (!joinedThisRound) break;
                joinedThisRound = false;
                from = 0;
                continue;
            }
            Piece& p = e[static_cast<std::size_t>(l)];
            if (PointsMeet(p.x1, p.y1, hx, hy)) {
                hx = p.x2, hy = p.y2;
                front.push_back(Step{hx, hy, -p.da});
            } else if (PointsMeet(p.x2, p.y2, hx, hy)) {
                hx = p.x1, hy = p.y1;
                front.push_back(Step{hx, hy, p.da});
            } else if (PointsMeet(p.x1, p.y1, tx, ty)) {
                tx = p.x2, ty = p.y2;
                back.push_back(Step{tx, ty, p.da});
            } else {
                tx = p.x1, ty = p.y1;
                back.push_back(Step{tx, ty, -p.da});
            }
            p.etp = 0;
            if (!plain) idx->Remove(l);
            joinedThisRound = true;
            from = l + 1;
        }

        TDXF_PolyWorkSub& c = out.back();
        c.lay = s.lay;
        c.col = s.col;
        c.ltp = s.ltp;
        c.wid = s.wid;
        c.clf = false;
        try {
            c.v.reserve(front.size() + back.size() + 2);
        } catch (const std::bad_alloc&) {
            out.pop_back();
            continue;
        }
        for (auto it = front.rbegin(); it != front.rend(); ++it) c.v.push_back(TDXF_PLinePoint{it->x, it->y, it->a});
        c.v.push_back(TDXF_PLinePoint{s.x1, s.y1, s.da});
        c.v.push_back(TDXF_PLinePoint{s.x2, s.y2, back.empty() ? s.da : back.front().a});
        for (std::size_t k = 0; k < back.size(); ++k)
            c.v.push_back(TDXF_PLinePoint{back[k].x, back[k].y, k + 1 < back.size() ? back[k + 1].a : -back[k].a});
    }
}

}  // namespace

void TDXFmodel::Pw_Init() {
    dpw1.clear();
    dpw2.clear();
    pwIndex_.clear();
}

int TDXFmodel::Pw_GetIdx(int n) const {
    const auto it = pwIndex_.find(n);
    return it == pwIndex_.end() ? -1 : it->second;
}

void TDXFmodel::Pw_AddEnt(int n, int no, int tp, int la, int co, int lt, int wd, double pa1, double pa2, double pa3,
                          double pa4, double pa5) {
    if (!AllFinite(pa1, pa2, pa3, pa4, pa5)) return;
    // One turn at most, keeping the sign; fmod is exact where a truncated
    // quotient would overflow for huge sweeps.
    const double da = std::fmod(pa5, 2 * std::numbers::pi);
    const Piece piece{no, tp, la, co, lt, wd, pa1, pa2, pa3, pa4, da};
    int g = Pw_GetIdx(n);
    try {
        if (g < 0) {
            TDXF_PolyWorkMain m;
            m.no = n;
            m.e.push_back(piece);
            dpw1.push_back(std::move(m));
            g = dpw1n() - 1;
            try {
                pwIndex_.emplace(n, g);
            } catch (const std::bad_alloc&) {
                dpw1.pop_back();
            }
            return;
        }
        dpw1[static_cast<std::size_t>(g)].e.push_back(piece);
    } catch (const std::bad_alloc&) {
        // The piece is dropped; the lists stay as they were.
    }
}

void TDXFmodel::Pw_Sort() {
    dpw2.clear();
    try {
        dpw2.reserve(dpw1.size());  // at least one chain a group
    } catch (const std::bad_alloc&) {
        // The chains are added one by one then.
    }
    std::vector<Step> front, back;
    for (TDXF_PolyWorkMain& g : dpw1) JoinGroup(g.e, dpw2, front, back);
}

}  // namespace SaveUnit
