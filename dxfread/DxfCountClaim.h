#pragma once

#include <cstdint>

namespace LoadUnit {

// Counts announced in a section (a line type's dash elements, a multiline
// style's elements) pre-size their lists. Every announced entry needs a pair
// of its own after its count, and the entries of different lists need
// different pairs, so the counts of one section are granted together at most
// as many entries as the section has pairs left: a false or hostile count
// cannot make memory grow faster than the file. A valid file never meets the
// bound. What a false count claims in vain is missing from the lists after
// it, so those lists still grow up to their counts as their entries arrive.
class TDXFCountClaim {
public:
    // How many entries a count `want` announced by the pair whose group code
    // is line `line` may pre-size, in a section whose closing pair is at line
    // `end`; they are claimed from the pairs that follow. A negative count is 0.
    int Take(std::int64_t want, int line, int end);

private:
    std::int64_t claimed_ = -1;  // the pairs up to this pair number are claimed
};

}  // namespace LoadUnit
