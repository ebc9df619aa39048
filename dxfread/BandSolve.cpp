// Band elimination for the curve fits (BandSolve.h). The band's widths come
// from the structure actually given, so a system of any shape is solved
// correctly; the curve systems keep them at a handful of columns.

#include "dxfread/BandSolve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace {

struct TOrder {
    std::vector<int> rowAt;  // the row placed at each position
    std::vector<int> colPos; // the position of each column
    int kl = 0;              // non-zeros at most kl left of the diagonal
    int ku = 0;              // and ku right of it
};

// Places the rows by their leftmost column (then their rightmost) under the
// column order given, and measures the band that results.
TOrder Arrange(int k, const std::vector<TSparseRow>& rows, std::vector<int> colPos) {
    TOrder o;
    o.colPos = std::move(colPos);
    std::vector<int> lo(k, 0), hi(k, 0);
    for (int r = 0; r < k; ++r) {
        bool any = false;
        for (const auto& [c, v] : rows[r].a) {
            if (v == 0) continue;
            const int p = o.colPos[c];
            lo[r] = any ? std::min(lo[r], p) : p;
            hi[r] = any ? std::max(hi[r], p) : p;
            any = true;
        }
        if (!any) lo[r] = hi[r] = r;  // an empty row can stand anywhere
    }
    o.rowAt.resize(k);
    std::iota(o.rowAt.begin(), o.rowAt.end(), 0);
    std::stable_sort(o.rowAt.begin(), o.rowAt.end(),
                     [&](int a, int b) { return lo[a] != lo[b] ? lo[a] < lo[b] : hi[a] < hi[b]; });
    for (int i = 0; i < k; ++i) {
        const int r = o.rowAt[i];
        o.kl = std::max(o.kl, i - lo[r]);
        o.ku = std::max(o.ku, hi[r] - i);
    }
    return o;
}

}  // namespace

std::vector<std::vector<double>> SolveSparseBand(int k, int nrhs, const std::vector<TSparseRow>& rows) {
    if (k < 0 || nrhs < 0 || static_cast<int>(rows.size()) != k) return {};
    for (const auto& r : rows) {
        if (static_cast<int>(r.rhs.size()) != nrhs) return {};
        for (const auto& [c, v] : r.a) {
            if (c < 0 || c >= k) return {};
        }
    }
    if (k == 0) return std::vector<std::vector<double>>(nrhs);

    std::vector<int> plain(k), folded(k);
    std::iota(plain.begin(), plain.end(), 0);
    for (int c = 0; c < k; ++c) folded[c] = c < (k + 1) / 2 ? 2 * c : 2 * (k - 1 - c) + 1;
    TOrder o = Arrange(k, rows, plain);
    TOrder f = Arrange(k, rows, folded);
    if (f.kl + f.ku < o.kl + o.ku) o = std::move(f);

    // Position-indexed band: position i holds columns i - kl ... i + kl + ku,
    // the room that row exchanges and fill can need.
    const int kl = o.kl;
    const int ku = o.ku;
    const std::size_t w = static_cast<std::size_t>(2 * kl + ku + 1);
    std::vector<double> band(static_cast<std::size_t>(k) * w, 0.0);
    std::vector<double> b(static_cast<std::size_t>(k) * nrhs, 0.0);
    const auto at = [&](int i, int j) -> double& {
        return band[static_cast<std::size_t>(i) * w + static_cast<std::size_t>(j - i + kl)];
    };
    for (int i = 0; i < k; ++i) {
        const auto& row = rows[o.rowAt[i]];
        for (const auto& [c, v] : row.a) at(i, o.colPos[c]) += v;
        for (int s = 0; s < nrhs; ++s) b[static_cast<std::size_t>(i) * nrhs + s] = row.rhs[s];
    }

    std::vector<char> skipped(k, 0);
    for (int i = 0; i < k; ++i) {
        const int last = std::min(k - 1, i + kl);
        const int right = std::min(k - 1, i + kl + ku);
        int best = i;
        for (int r = i + 1; r <= last; ++r) {
            if (std::fabs(at(r, i)) > std::fabs(at(best, i))) best = r;
        }
        if (best != i) {
            for (int j = i; j <= right; ++j) std::swap(at(i, j), at(best, j));
            for (int s = 0; s < nrhs; ++s) {
                std::swap(b[static_cast<std::size_t>(i) * nrhs + s], b[static_cast<std::size_t>(best) * nrhs + s]);
            }
        }
        if (std::fabs(at(i, i)) <= 1e-10) {
            at(i, i) = 0;
            skipped[i] = 1;
            continue;
        }
        const double pivot = at(i, i);
        for (int r = i + 1; r <= last; ++r) {
            const double m = at(r, i) / pivot;
            if (m == 0) continue;
            at(r, i) = 0;
            for (int j = i + 1; j <= right; ++j) at(r, j) -= m * at(i, j);
            for (int s = 0; s < nrhs; ++s) {
                b[static_cast<std::size_t>(r) * nrhs + s] -= m * b[static_cast<std::size_t>(i) * nrhs + s];
            }
        }
    }

    // Back substitution by position; a skipped unknown counts as 0 for the
    // others and keeps the remainder of its own row.
    std::vector<std::vector<double>> x(nrhs, std::vector<double>(k, 0.0));
    std::vector<double> used(k, 0.0);
    for (int s = 0; s < nrhs; ++s) {
        for (int i = k - 1; i >= 0; --i) {
            double v = b[static_cast<std::size_t>(i) * nrhs + s];
            const int right = std::min(k - 1, i + kl + ku);
            for (int j = i + 1; j <= right; ++j) v -= at(i, j) * used[j];
            used[i] = skipped[i] ? 0 : v / at(i, i);
            x[s][i] = skipped[i] ? v : used[i];
        }
    }
    // Back from positions to the callers' columns.
    std::vector<std::vector<double>> out(nrhs, std::vector<double>(k, 0.0));
    for (int s = 0; s < nrhs; ++s) {
        for (int c = 0; c < k; ++c) out[s][c] = x[s][o.colPos[c]];
    }
    return out;
}
