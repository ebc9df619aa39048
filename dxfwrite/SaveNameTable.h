// The name index of one table of the DXF output model, and the rules that
// make a table name valid and unique. Names compare by their upper-case
// forms; a taken name gets the suffix "_1", "_2", ... with no upper bound,
// so a name is never handed out twice.
#pragma once

#include <string>
#include <unordered_map>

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

    // How many names were added since the last Clear.
    int Count() const { return count_; }

    void Clear();

private:
    std::unordered_map<std::u16string, int> first_;  // upper-cased name -> position
    // Where the suffix search for a given name (and cut) stopped: every
    // smaller suffix was taken then and, names never being removed, still is.
    std::unordered_map<std::u16string, long long> resume_;
    int count_ = 0;
};

}  // namespace SaveUnit
