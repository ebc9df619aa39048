#pragma once

// Texts laid out once per paper drawing. A TEXT or MTEXT that many viewports
// (or many uses of its block) show is decoded, measured and broken into
// lines only the first time; every later call places the same layout. The
// layouts are keyed by everything they are made from, so equal texts share
// one and a changed record never meets a stale one.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dxfread/DxfWorkRecords.h"
#include "sub/ModelTarget.h"

// A text longer than this (in UTF-16 units) is laid out afresh each time
// instead of being kept: the cache never holds more than a bounded copy per
// distinct text.
constexpr std::size_t kPaperTextCacheMaxUnits = 4096;

// A TEXT's layout, the ranges of its over- and underlines and their
// measured ends in the order of the range pairs.
struct TPaperDTextLayout {
    bool ok = false;
    TDTextLayout r;
    LoadUnit::TDxfDTextStrField ranges;
    std::vector<double> at;
};

// An MTEXT's lines (and, formatted, its over-, under- and strike-through
// lines) with the block's width and height.
struct TPaperMTextLayout {
    bool formatted = false;
    double rw = 0, rh = 0;
    std::vector<LoadUnit::TDXFMTextWorkField> text;
    std::vector<LoadUnit::TDXFMTextLineField> lines;
};

// What a layout is made from: the strings and the numbers (compared by
// their bits, so that a NaN meets itself and the cache cannot fill with
// entries that never match).
struct TPaperTextKey {
    std::u16string ms;
    std::u16string st;
    std::vector<std::uint64_t> nums;
    bool operator==(const TPaperTextKey&) const = default;

    void Add(double v) { nums.push_back(std::bit_cast<std::uint64_t>(v)); }
    void Add(long long v) { nums.push_back(static_cast<std::uint64_t>(v)); }
};

struct TPaperTextKeyHash {
    // Every bit of a value reaches every bit of the result: coordinates on
    // a grid differ in their high bits alone, and texts of one string must
    // not share a bucket.
    static std::uint64_t Mix(std::uint64_t z)
    {
        z += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t operator()(const TPaperTextKey& k) const
    {
        std::uint64_t h = Mix(std::hash<std::u16string>()(k.ms)) ^ std::hash<std::u16string>()(k.st);
        for (std::uint64_t v : k.nums) h = Mix(h ^ v);
        return static_cast<std::size_t>(h);
    }
};

struct TPaperTextCache {
    std::unordered_map<TPaperTextKey, TPaperDTextLayout, TPaperTextKeyHash> dtext;
    std::unordered_map<TPaperTextKey, TPaperMTextLayout, TPaperTextKeyHash> mtext;
};
