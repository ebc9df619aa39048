// The grid of the model's entry boxes: filed once, then asked once per
// viewport.

#include "sub/PaperGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

int TPaperGrid::CellX(double x) const
{
    // Clamped before the cast: a coordinate far outside the grid is no
    // index.
    const double c = std::clamp(std::floor((x - x0_) / cw_), 0.0, static_cast<double>(nx_ - 1));
    return static_cast<int>(c);
}

int TPaperGrid::CellY(double y) const
{
    const double c = std::clamp(std::floor((y - y0_) / ch_), 0.0, static_cast<double>(ny_ - 1));
    return static_cast<int>(c);
}

void TPaperGrid::Build(const std::vector<TPaperBox>& boxes, const std::vector<char>& visit)
{
    *this = TPaperGrid{};
    const std::size_t n = boxes.size();
    stamp_.assign(n, 0);
    std::vector<char> filed(n, 0);
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        TSpan s;
        if (i < visit.size() && visit[i] != kPaperGridByBox) continue;
        if (!SpanOf(boxes[i], s)) continue;
        filed[i] = 1;
        ++count;
        x1 = std::min(x1, s.x1);
        y1 = std::min(y1, s.y1);
        x2 = std::max(x2, s.x2);
        y2 = std::max(y2, s.y2);
    }
    const bool usable = count > 0 && std::isfinite(x2 - x1) && std::isfinite(y2 - y1);
    if (usable) {
        reach_ = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)});
        bx_ = x1;
        by_ = y1;
        xe_ = x2;
        ye_ = y2;
        // The cells cover where most boxes lie: a few strays far away (common
        // in real drawings) would otherwise make every cell as wide as the
        // model. Boxes beyond fall into the edge cells.
        std::vector<double> cx, cy;
        cx.reserve(count);
        cy.reserve(count);
        for (std::size_t i = 0; i < n; ++i) {
            TSpan s;
            if (!filed[i] || !SpanOf(boxes[i], s)) continue;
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
        // About two entries a cell.
        const int side = static_cast<int>(
            std::clamp(std::sqrt(static_cast<double>(count) / 2), 1.0, static_cast<double>(kPaperGridMaxSide)));
        nx_ = side;
        ny_ = side;
        x0_ = gx1;
        y0_ = gy1;
        cw_ = (gx2 - gx1) / nx_;
        ch_ = (gy2 - gy1) / ny_;
        if (!(cw_ > 0)) cw_ = 1;
        if (!(ch_ > 0)) ch_ = 1;
    }

    // Two passes: count each cell's entries, then file them.
    const auto cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_);
    start_.assign(cells + 1, 0);
    auto each = [&](auto&& put) {
        for (std::size_t i = 0; i < n; ++i) {
            TSpan s;
            if (!filed[i] || !usable || !SpanOf(boxes[i], s)) continue;
            const int cx1 = CellX(s.x1), cx2 = CellX(s.x2), cy1 = CellY(s.y1), cy2 = CellY(s.y2);
            if ((cx2 - cx1 + 1) * (cy2 - cy1 + 1) > kPaperGridMaxCellsPerEntry) {
                filed[i] = 0;
                continue;
            }
            for (int cy = cy1; cy <= cy2; ++cy) {
                for (int cx = cx1; cx <= cx2; ++cx) put(static_cast<std::size_t>(cy) * nx_ + cx, i);
            }
        }
    };
    each([&](std::size_t c, std::size_t) { ++start_[c + 1]; });
    for (std::size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    items_.resize(start_[cells]);
    std::vector<int> fill(start_.begin(), start_.end() - (cells > 0 ? 1 : 0));
    // The second pass meets the same entries in the same cells: those too
    // large were unflagged by the first.
    each([&](std::size_t c, std::size_t i) { items_[static_cast<std::size_t>(fill[c]++)] = static_cast<int>(i); });
    for (std::size_t i = 0; i < n; ++i) {
        if (!filed[i] && !(i < visit.size() && visit[i] == kPaperGridNever)) always_.push_back(static_cast<int>(i));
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
    for (int i : always_) {
        stamp_[static_cast<std::size_t>(i)] = tick_;
        out.push_back(i);
    }
    const bool meets = nx_ > 0 && x2 >= bx_ && y2 >= by_ && x1 <= xe_ && y1 <= ye_;
    if (meets) {
        const int cx1 = CellX(x1), cx2 = CellX(x2), cy1 = CellY(y1), cy2 = CellY(y2);
        for (int cy = cy1; cy <= cy2; ++cy) {
            for (int cx = cx1; cx <= cx2; ++cx) {
                const std::size_t c = static_cast<std::size_t>(cy) * nx_ + cx;
                for (int k = start_[c]; k < start_[c + 1]; ++k) {
                    const int i = items_[static_cast<std::size_t>(k)];
                    std::uint32_t& s = stamp_[static_cast<std::size_t>(i)];
                    if (s == tick_) continue;
                    s = tick_;
                    out.push_back(i);
                }
            }
        }
    }
    std::sort(out.begin(), out.end());
    return true;
}
