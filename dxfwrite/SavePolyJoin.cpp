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
#include <numbers>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveMeetIndex.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

using Piece = TDXF_PolyWorkEntity;

// The free pieces of one group by the cells of their end points. Each cell
// keeps its pieces in list order, with "next free" links (path-compressed)
// so that joined pieces are skipped at once.
class PieceIndex {
public:
    explicit PieceIndex(const std::vector<Piece>& e) : e_(e), at_(e.size()) {
        std::map<std::tuple<int, int, int, int>, std::int64_t> classes;
        class_.resize(e.size());
        for (std::size_t i = 0; i < e.size(); ++i) {
            const Piece& p = e[i];
            class_[i] = classes.try_emplace({p.lay, p.col, p.ltp, p.wid}, static_cast<std::int64_t>(classes.size()))
                            .first->second;
            if (p.etp == 0) continue;
            at_[i][0] = File(MeetCellKey{class_[i], MeetCell(p.x1), MeetCell(p.y1)}, static_cast<int>(i));
            const MeetCellKey k2{class_[i], MeetCell(p.x2), MeetCell(p.y2)};
            at_[i][1] = k2 == MeetCellKey{class_[i], MeetCell(p.x1), MeetCell(p.y1)} ? Slot{} : File(k2, static_cast<int>(i));
        }
        // next[j] == j while piece j is free; the extra last entry ends the walk.
        for (Cell& c : cells_) {
            c.next.resize(c.piece.size() + 1);
            std::iota(c.next.begin(), c.next.end(), 0);
        }
    }

    void Remove(int i) {
        for (const Slot& s : at_[static_cast<std::size_t>(i)])
            if (s.cell >= 0) cells_[static_cast<std::size_t>(s.cell)].next[static_cast<std::size_t>(s.pos)] = s.pos + 1;
    }

    // The first free piece from position `from` on, of piece i's attribute
    // set, with an end meeting (hx, hy) or (tx, ty); -1 when none.
    int FirstMeeting(int i, int from, double hx, double hy, double tx, double ty) {
        int best = -1;
        const auto meets = [&](const Piece& p) {
            return PointsMeet(p.x1, p.y1, hx, hy) || PointsMeet(p.x2, p.y2, hx, hy) ||
                   PointsMeet(p.x1, p.y1, tx, ty) || PointsMeet(p.x2, p.y2, tx, ty);
        };
        const auto look = [&](const MeetCellKey& k) {
            const auto it = cellOf_.find(k);
            if (it == cellOf_.end()) return;
            Cell& c = cells_[static_cast<std::size_t>(it->second)];
            const auto lo = std::lower_bound(c.piece.begin(), c.piece.end(), from);
            for (int j = Find(c, static_cast<int>(lo - c.piece.begin())); j < static_cast<int>(c.piece.size());
                 j = Find(c, j + 1)) {
                const int l = c.piece[static_cast<std::size_t>(j)];
                if (best >= 0 && l >= best) return;
                if (meets(e_[static_cast<std::size_t>(l)])) {
                    best = l;
                    return;
                }
            }
        };
        const std::int64_t cls = class_[static_cast<std::size_t>(i)];
        ForMeetCells(cls, hx, hy, look);
        ForMeetCells(cls, tx, ty, look);
        return best;
    }

private:
    struct Cell {
        std::vector<int> piece;  // ascending
        std::vector<int> next;   // links to the next free position
    };
    struct Slot {
        int cell = -1, pos = -1;
    };

    Slot File(const MeetCellKey& k, int i) {
        const auto [it, fresh] = cellOf_.try_emplace(k, static_cast<int>(cells_.size()));
        if (fresh) cells_.emplace_back();
        Cell& c = cells_[static_cast<std::size_t>(it->second)];
        c.piece.push_back(i);
        return Slot{it->second, static_cast<int>(c.piece.size()) - 1};
    }

    // The first free position from j on; piece.size() when none.
    static int Find(Cell& c, int j) {
        std::vector<int>& next = c.next;
        while (next[static_cast<std::size_t>(j)] != j) {
            next[static_cast<std::size_t>(j)] = next[static_cast<std::size_t>(next[static_cast<std::size_t>(j)])];
            j = next[static_cast<std::size_t>(j)];
        }
        return j;
    }

    const std::vector<Piece>& e_;
    std::vector<std::array<Slot, 2>> at_;
    std::vector<std::int64_t> class_;
    std::vector<Cell> cells_;
    std::unordered_map<MeetCellKey, int, MeetCellHash> cellOf_;
};

// One segment of a chain as it runs: the vertex it reaches and its sweep.
struct Step {
    double x, y, a;
};

void JoinGroup(std::vector<Piece>& e, std::vector<TDXF_PolyWorkSub>& out) {
    PieceIndex idx(e);
    const int en = static_cast<int>(e.size());
    std::vector<Step> front, back;
    for (int i = 0; i < en; ++i) {
        Piece& s = e[static_cast<std::size_t>(i)];
        if (s.etp == 0) continue;
        try {
            out.emplace_back();
        } catch (const std::bad_alloc&) {
            continue;  // no room for the chain: the piece stays free
        }
        s.etp = 0;
        idx.Remove(i);
        front.clear();
        back.clear();
        double hx = s.x1, hy = s.y1, tx = s.x2, ty = s.y2;
        int from = 0;
        bool joinedThisRound = false;
        for (;;) {
            const int l = idx.FirstMeeting(i, from, hx, hy, tx, ty);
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
            idx.Remove(l);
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
    for (TDXF_PolyWorkMain& g : dpw1) JoinGroup(g.e, dpw2);
}

}  // namespace SaveUnit
