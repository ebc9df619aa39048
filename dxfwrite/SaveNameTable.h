// The name index of one table of the DXF output model, and the rules that
// make a table name valid and unique. Names compare by their upper-case
// forms; a taken name gets the suffix "_1", "_2", ... with no upper bound,
// so a name is never handed out twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace SaveUnit {

// An empty name (after DelBlank) becomes "NONAME"; control characters and
// the characters no DXF version takes in a symbol-table name
// (< > / \ " : ; ? * | = `) become "_".
std::u16string CleanTableName(const std::u16string& na);

class TDXFNameTable {
public:
    // The position of the first entry whose name is the same as na, or -1.
    int Find(const std::u16string& na) const;

    // na itself when no entry is named so; otherwise na + "_" + i for the
    // first free i from 1, where cut >= 0 first cuts na to (cut - digits of
    // i) columns and cut < 0 keeps it whole.
    std::u16string Unique(const std::u16string& na, int cut);

    // Records that position pos now holds na; the first of equal names wins.
    void Add(const std::u16string& na, int pos);

    void Clear();

private:
    // Open addressing over the hashes of the upper-cased names, which lie
    // back to back in one text: a table of 100,000 names costs a handful of
    // allocations, and a lookup of a free name touches one slot.
    struct Slot {
        std::uint64_t hash = 0;
        int entry = -1;  // -1: empty
    };
    int FindUpper(std::u16string_view up, std::uint64_t hash) const;
    std::u16string_view UpperOf(int entry) const;
    void Grow();

    std::vector<Slot> slots_;          // size a power of two, at most half full
    std::u16string upper_;             // the upper-cased names, back to back
    std::vector<std::size_t> starts_;  // entry k is upper_[starts_[k], starts_[k + 1])
    std::vector<int> positions_;       // entry k's position in its table
    // Where the suffix search for a given name (and cut) stopped: every
    // smaller suffix was taken then and, names never being removed, still is.
    // A name found here is itself taken.
    std::unordered_map<std::u16string, long long> resume_;
};

}  // namespace SaveUnit
