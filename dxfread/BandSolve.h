#pragma once

// A linear solver for the sparse systems of the curve fits: every row couples
// a few neighbouring unknowns, and a closed curve adds rows that couple the
// first unknowns with the last. Rows and columns are reordered so that the
// matrix becomes a narrow band (a closed curve's columns are folded, first and
// last alternating), which is then eliminated with partial pivoting in time
// and memory linear in the number of unknowns.

#include <utility>
#include <vector>

// One equation: the non-zero coefficients as (column, value) and one
// right-hand side per system solved.
struct TSparseRow {
    std::vector<std::pair<int, double>> a;
    std::vector<double> rhs;
};

// Solves the k x k system of `rows` (k rows, each with `nrhs` right-hand
// sides) and answers the solutions, one vector of k values per right-hand
// side. A pivot of at most 1e-10 is taken as zero and its column skipped, as
// GaussJordan does: the others then count that unknown as 0, and it receives
// what is left of its row. An empty answer when the rows do not match k.
std::vector<std::vector<double>> SolveSparseBand(int k, int nrhs, const std::vector<TSparseRow>& rows);
