#pragma once

#include <span>

// Gauss-Jordan elimination with partial pivoting, in place. m holds nrow rows
// of ncol values (element (j, k) at j * ncol + k). For an augmented system
// (ncol = nrow + 1) the last column then holds the solution. A pivot of at
// most 1e-10 is set to 0 and its column skipped, leaving its variable
// undetermined.
// Returns false, leaving m untouched, when the sizes are negative or m is
// shorter than nrow * ncol.
bool GaussJordan(int ncol, int nrow, std::span<double> m);
