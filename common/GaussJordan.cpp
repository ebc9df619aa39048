/*
 * Reduces a matrix in place, one pivot column per step: the largest entry at or below the diagonal
 * is swapped up, its row divided by it, and multiples of that row subtracted from all the others.
 * Rows above are cleared too, so no back substitution is needed.
 */
#include "common/GaussJordan.h"

#include <cmath>
#include <cstddef>
#include <utility>

bool GaussJordan(int ncol, int nrow, std::span<double> m) {
    if (ncol < 0 || nrow < 0) return false;
    const std::size_t nc = static_cast<std::size_t>(ncol);
    const std::size_t nr = static_cast<std::size_t>(nrow);
    if (m.size() < nc * nr) return false;
    const auto at = [&](std::size_t j, std::size_t k) -> double& { return m[j * nc + k]; };
    // Row i pivots on column i; rows beyond the last column have no pivot.
    const std::size_t pivots = nr < nc ? nr : nc;
    for (std::size_t i = 0; i < pivots; ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < nr; ++j) {
            if (std::fabs(at(j, i)) > std::fabs(at(best, i))) best = j;
        }
        if (best != i) {
            for (std::size_t k = 0; k < nc; ++k) std::swap(at(i, k), at(best, k));
        }
        if (std::fabs(at(i, i)) <= 1e-10) {
            at(i, i) = 0;
            continue;
        }
        // Copied first, because the loop turns at(i, i) into 1; f below is copied for the same
        // reason.
        const double pivot = at(i, i);
        for (std::size_t k = i; k < nc; ++k) at(i, k) /= pivot;
        for (std::size_t j = 0; j < nr; ++j) {
            if (j == i) continue;
            const double f = at(j, i);
            for (std::size_t k = i; k < nc; ++k) at(j, k) -= f * at(i, k);
        }
    }
    return true;
}
