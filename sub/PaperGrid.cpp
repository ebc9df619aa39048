// The grid of the model's entry boxes: filed once, then asked once per
// viewport.

#include "sub/PaperGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/HugePages.h"
#include "sub/PaperSpace.h"

namespace {

struct TSpan {
    double x1, y1, x2, y2;
};

// The box grown by its radius; false when a bound is not finite.
bool SpanOf(const TPaperBox& b, TSpan& s)
{
    s = {b.x1 - b.r, b.y1 - b.r, b.x2 + b.r, b.y2 + b.r};
    return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2) &&
           s.x1 <= s.x2 && s.y1 <= s.y2;
}

}  // namespace

int TPaperGrid::TLevel::CellX(double x, double x0) const { return Cell((x - x0) / cw); }

int TPaperGrid::TLevel::CellY(double y, double y0) const { return Cell((y - y0) / ch); }

int TPaperGrid::TLevel::Cell(double q) const
{
    // Clamped before the cast: a coordinate far outside the grid is no
    // index. Truncation is the floor for what is left, and monotone, so a
    // box and a rectangle that overlap share a cell.
    if (!(q > 0)) return 0;
    if (q >= n) return n - 1;
    return static_cast<int>(q);
}

void TPaperGrid::Build(const std::vector<TPaperBox>& boxes, const std::vector<char>& visit)
{
    *this = TPaperGrid{};
    const std::size_t n = boxes.size();
    // Large lists filled whole at once: backed in one call each rather than
    // a page fault per page.
    ReserveToFill(stamp_, n);
    stamp_.assign(n, 0);
    // Each entry's grid, finest first; kUnfiled when it is in none. The
    // spans are worked out again in each pass rather than kept: on a large
    // model a list of them would be tens of megabytes of fresh memory.
    constexpr unsigned char kUnfiled = 0xFF;
    std::vector<unsigned char> level(n, kUnfiled);
    auto spanOf = [&boxes](std::size_t i) {
        TSpan s;
        SpanOf(boxes[i], s);
        return s;
    };
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        TSpan s;
        // Entries visited by every query are filed too: a later SetVisits
        // may give them to the queries by their boxes.
        if (i < visit.size() && visit[i] == kPaperGridNever) continue;
        if (!SpanOf(boxes[i], s)) continue;
        level[i] = 0;
        ++count;
        x1 = std::min(x1, s.x1);
        y1 = std::min(y1, s.y1);
        x2 = std::max(x2, s.x2);
        y2 = std::max(y2, s.y2);
    }
    const bool usable = count > 0 && std::isfinite(x2 - x1) && std::isfinite(y2 - y1);
    if (!usable) std::fill(level.begin(), level.end(), kUnfiled);
    if (usable) {
        reach_ = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)});
        bx_ = x1;
        by_ = y1;
        xe_ = x2;
        ye_ = y2;
        // The cells cover where most boxes lie: a few strays far away (common
        // in real drawings) would otherwise make every cell as wide as the
        // model. Boxes beyond fall into the edge cells. A large model's
        // centres are taken from an even sample of its boxes.
        const std::size_t every = std::max<std::size_t>(1, count / kPaperGridSample);
        std::vector<double> cx, cy;
        cx.reserve(count / every + 1);
        cy.reserve(count / every + 1);
        std::size_t seen = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (level[i] == kUnfiled || seen++ % every != 0) continue;
            const TSpan s = spanOf(i);
            cx.push_back(s.x1 / 2 + s.x2 / 2);
            cy.push_back(s.y1 / 2 + s.y2 / 2);
        }
        auto range = [&](std::vector<double>& v, double lo, double hi, double& a, double& b) {
            const std::size_t k = v.size() / kPaperGridStrayShare;
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
            a = v[k];
            std::nth_element(v.begin(), v.end() - 1 - static_cast<std::ptrdiff_t>(k), v.end());
            b = v[v.size() - 1 - k];
            if (!(b > a)) {
                a = lo;
                b = hi;
            }
        };
        double gx1 = 0, gx2 = 0, gy1 = 0, gy2 = 0;
        range(cx, x1, x2, gx1, gx2);
        range(cy, y1, y2, gy1, gy2);
        x0_ = gx1;
        y0_ = gy1;
        // About two entries a cell in the finest grid; the coarsest has one
        // cell, which holds whatever the others cannot.
        int side = static_cast<int>(
            std::clamp(std::sqrt(static_cast<double>(count) / 2), 1.0, static_cast<double>(kPaperGridMaxSide)));
        for (;;) {
            TLevel l;
            l.n = side;
            l.cw = (gx2 - gx1) / side;
            l.ch = (gy2 - gy1) / side;
            if (!(l.cw > 0)) l.cw = 1;
            if (!(l.ch > 0)) l.ch = 1;
            levels_.push_back(std::move(l));
            if (side == 1) break;
            side = std::max(1, side / 4);
        }
    }

    // Each entry goes to the finest grid where it spans few cells.
    for (std::size_t i = 0; i < n; ++i) {
        if (level[i] == kUnfiled) continue;
        const TSpan s = spanOf(i);
        std::size_t k = 0;
        for (; k + 1 < levels_.size(); ++k) {
            const TLevel& l = levels_[k];
            const long long w = l.CellX(s.x2, x0_) - l.CellX(s.x1, x0_) + 1;
            const long long h = l.CellY(s.y2, y0_) - l.CellY(s.y1, y0_) + 1;
            if (w * h <= kPaperGridMaxCellsPerEntry) break;
        }
        level[i] = static_cast<unsigned char>(k);
    }
    // Two passes over each grid's entries: count each cell's entries, then
    // file them.
    for (std::size_t k = 0; k < levels_.size(); ++k) {
        TLevel& l = levels_[k];
        const auto cells = static_cast<std::size_t>(l.n) * static_cast<std::size_t>(l.n);
        l.start.assign(cells + 1, 0);
        auto each = [&](auto&& put) {
            for (std::size_t i = 0; i < n; ++i) {
                if (level[i] != k) continue;
                const TSpan s = spanOf(i);
                const int cx1 = l.CellX(s.x1, x0_), cx2 = l.CellX(s.x2, x0_);
                const int cy1 = l.CellY(s.y1, y0_), cy2 = l.CellY(s.y2, y0_);
                for (int cy = cy1; cy <= cy2; ++cy) {
                    for (int cx = cx1; cx <= cx2; ++cx) put(static_cast<std::size_t>(cy) * l.n + cx, i);
                }
            }
        };
        each([&](std::size_t c, std::size_t) { ++l.start[c + 1]; });
        for (std::size_t c = 0; c < cells; ++c) l.start[c + 1] += l.start[c];
        ReserveToFill(l.items, static_cast<std::size_t>(l.start[cells]));
        l.items.resize(static_cast<std::size_t>(l.start[cells]));
        std::vector<int> fill(l.start.begin(), l.start.end() - 1);
        each([&](std::size_t c, std::size_t i) { l.items[static_cast<std::size_t>(fill[c]++)] = static_cast<int>(i); });
    }
    filed_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) filed_[i] = level[i] != kUnfiled;
    SetVisits(visit);
}

void TPaperGrid::SetVisits(const std::vector<char>& visit)
{
    always_.clear();
    for (std::size_t i = 0; i < filed_.size(); ++i) {
        const char v = i < visit.size() ? visit[i] : kPaperGridByBox;
        if (v == kPaperGridAlways || (v == kPaperGridByBox && !filed_[i])) always_.push_back(static_cast<int>(i));
    }
}

bool TPaperGrid::Query(double x1, double y1, double x2, double y2, std::vector<int>& out) const
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
    out.clear();
    if (++tick_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        tick_ = 1;
    }
    for (int i : always_) stamp_[static_cast<std::size_t>(i)] = tick_;
    const bool meets = !levels_.empty() && x2 >= bx_ && y2 >= by_ && x1 <= xe_ && y1 <= ye_;
    if (meets) {
        for (const TLevel& l : levels_) {
            const int cx1 = l.CellX(x1, x0_), cx2 = l.CellX(x2, x0_), cy1 = l.CellY(y1, y0_), cy2 = l.CellY(y2, y0_);
            for (int cy = cy1; cy <= cy2; ++cy) {
                for (int cx = cx1; cx <= cx2; ++cx) {
                    const std::size_t c = static_cast<std::size_t>(cy) * l.n + cx;
                    for (int k = l.start[c]; k < l.start[c + 1]; ++k) {
                        const int i = l.items[static_cast<std::size_t>(k)];
                        std::uint32_t& s = stamp_[static_cast<std::size_t>(i)];
                        if (s == tick_) continue;
                        s = tick_;
                        out.push_back(i);
                    }
                }
            }
        }
    }
    // The few entries found by their boxes sorted, then merged with those
    // given to every query (kept in order).
    std::sort(out.begin(), out.end());
    const auto found = static_cast<std::ptrdiff_t>(out.size());
    out.insert(out.end(), always_.begin(), always_.end());
    std::inplace_merge(out.begin(), out.begin() + found, out.end());
    return true;
}
