#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "jww/JwwTypes.h"

// A hash index over the block definitions of a document: names as they are
// compared (cut before their "@@SFIG" tail), the numbers in use and the next
// free "~n" per name.  Creating n definitions under unique names and numbers
// then costs n look-ups instead of n scans of the whole list.
//
// The index follows the list it is given: definitions appended since the
// last call are taken in, a list that got shorter is indexed anew, and a hit
// whose definition no longer carries the name is indexed anew.  A name or
// number changed in place on a definition already indexed is not seen
// otherwise: who does that calls Reset.

// Where a name's "@@SFIG" tail (any letter case) begins, or npos.
std::size_t BlockNameTailPos(const std::u16string& name);
// The part of a name that name comparisons look at.
std::u16string BlockNameCut(const std::u16string& name);

class TBlockDefIndex {
public:
    void Reset();

    // Index of the first definition whose cut name is cut, else -1.
    int32_t Find(const std::vector<TEntJwwBlockDef>& defs, const std::u16string& cut);
    // The smallest n >= 1 for which base + "~" + n is no definition's cut
    // name; base is a cut name.
    std::u16string FreeTildeName(const std::vector<TEntJwwBlockDef>& defs, const std::u16string& base);
    // The largest number in use plus one, 0 for the first definition; when
    // the largest is the top of the range, the smallest number not in use.
    uint32_t NextNumber(const std::vector<TEntJwwBlockDef>& defs);

private:
    void Sync(const std::vector<TEntJwwBlockDef>& defs);
    void Add(std::size_t i, const TEntJwwBlockDef& d);

    uint64_t generation_ = 0;                           // resets so far
    std::size_t count_ = 0;                             // definitions taken in
    std::unordered_map<std::u16string, int32_t> first_; // cut name -> first index
    uint32_t largest_ = 0;
    // Numbers in use, kept only once the largest reached the top of the
    // range; below every number from freeFrom_ down is in use.
    bool trackUsed_ = false;
    std::unordered_set<uint32_t> used_;
    uint32_t freeFrom_ = 0;
    // Per base name, the smallest n whose "~n" may still be free: names are
    // only ever added between resets, so it never moves down.
    std::unordered_map<std::u16string, int> tildeFrom_;
};
