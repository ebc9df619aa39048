#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The blocks that model space uses, each with the sets of attributes it is
// referenced with: BYBLOCK parts inside a block take those attributes, so
// each set gets a JWW block definition of its own.

struct TWorkBlockAttrField {
    std::u16string lay;   // layer name (upper case, as the DXF model holds it)
    std::u16string ltp;   // line-type name
    int col = 0;          // colour index: 0 by block, 256 by layer
    int wid = 0;          // line weight: -1 by layer, -2 by block, -3 default
    bool fcolf = false;   // a true colour is given
    std::uint32_t fcol = 0;
    int bl_no = -1;       // index of the JWW block definition made for the set
};

struct TWorkBlockNameField {
    std::u16string nam;   // the block's name as the DXF model holds it
    int id = 0;           // index in the DXF model's block list
    std::vector<TWorkBlockAttrField> at;

    int n() const { return static_cast<int>(at.size()); }
};

// Every INSERT gets its first cell. The further cells of INSERT arrays are
// made while a budget of this many cells per drawing lasts, counted in the
// order of the conversion (block definitions, then model space) and, within
// an array, row by row: a 100000 x 100000 array would otherwise ask for 10^10
// insertions. A cell that lands on a number that is not finite is left out
// and still counts. The cells past the budget are counted in the note
// (LeftOutNote.h), whichever array spent it: a block's array may leave the
// model's own arrays with their first cells only.
constexpr long long kInsertCellBudget = 1'000'000;

// Two sets are the same set when their six attributes are equal (names
// compared exactly); bl_no takes no part.
struct TWorkBlockAttrHash {
    std::size_t operator()(const TWorkBlockAttrField& a) const
    {
        std::size_t h = std::hash<std::u16string>()(a.lay);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<std::u16string>()(a.ltp));
        mix(std::hash<int>()(a.col));
        mix(std::hash<int>()(a.wid));
        mix(a.fcolf ? 1 : 0);
        mix(std::hash<std::uint32_t>()(a.fcol));
        return h;
    }
};

struct TWorkBlockAttrEqual {
    bool operator()(const TWorkBlockAttrField& a, const TWorkBlockAttrField& b) const
    {
        return a.lay == b.lay && a.ltp == b.ltp && a.col == b.col && a.wid == b.wid && a.fcolf == b.fcolf &&
               a.fcol == b.fcol;
    }
};
