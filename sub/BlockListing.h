#pragma once

#include <string>
#include <vector>

// The order in which model space makes its block definitions: every block
// after the blocks it refers to. The order is that of repeated passes over
// the candidates in block-list order, each pass listing every candidate whose
// references are all met by then (a candidate listed in a pass counts for
// those after it in the same pass); the first pass lists the candidates that
// insert nothing. It is found here in one sweep instead of pass by pass.

struct TListingCandidate {
    std::u16string nam;                // the block's name, case kept
    bool holdsInsertOrDim = false;     // holds an INSERT or a DIMENSION
    std::vector<std::u16string> refs;  // upper-cased names it refers to, in draw order
};

// Indices into c in listing order. When the passes list no more and
// candidates still wait (a cycle of references, or a name no candidate
// bears), the first of them in list order is listed in a further pass with
// the references it waits for left out, and the passes go on. A candidate
// whose exact name was already listed when a later pass reaches it is left
// out.
std::vector<int> ListBlockOrder(const std::vector<TListingCandidate>& c);
