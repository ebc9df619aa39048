// The export's work on dimension groups: the index that keeps the group
// table searchable by group number and by list in constant time, the
// entries taken into dimension blocks (so that the export can give them back
// their kinds), and a checked view of one draw-order list with its entities.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "jww/JwDocCore.h"

namespace SaveUnit {

struct TJwDimGroupIndex {
    // Group number to the first record filed under it.
    std::unordered_map<int32_t, int32_t> byNo;
    // List (-1 the main list, else a definition index) to its records, in
    // table order.
    std::unordered_map<int32_t, std::vector<int32_t>> byList;
    // How many records of the table the index holds; a table that no longer
    // has that many was changed behind the index's back and is indexed anew.
    std::size_t indexed = 0;
    // (list, entry) of every draw-order entry whose kind was made negative.
    std::vector<std::pair<int32_t, int32_t>> taken;
    // DXF colour of each pen colour met by the dimensions of this export:
    // the nearest-colour search is the costliest part of a dimension.
    std::unordered_map<uint32_t, int> colour;

    void Clear() {
        colour.clear();
        byNo.clear();
        byList.clear();
        indexed = 0;
    }
};

// The kind of a draw-order entry as the dimension tests read it: taken
// entries count like the others.
inline int32_t DimKindOf(int32_t kind) {
    if (kind == std::numeric_limits<int32_t>::min()) return 0;
    return kind < 0 ? -kind : kind;
}

// One draw-order list with the entity lists its entries point into; every
// look-up is checked, so entries of a broken file read as nothing.
struct TJwDimList {
    std::vector<TEntJwwNo>* no = nullptr;
    const std::vector<TEntJwwLine>* line = nullptr;
    const std::vector<TEntJwwEnko>* arc = nullptr;
    const std::vector<TEntJwwTen>* ten = nullptr;
    const std::vector<TEntJwwMoji>* moji = nullptr;
    const std::vector<TEntJwwSunpo>* sunpo = nullptr;
    const std::vector<TEntJwwSolid>* solid = nullptr;

    // The main list for bn = -1, definition bn's own list for a valid bn;
    // false for any other bn.
    bool Open(TJwDocCore& doc, int32_t bn) {
        if (bn == -1) {
            *this = {&doc.EntNo, &doc.EntLine, &doc.EntEnko, &doc.EntTen, &doc.EntMoji, &doc.EntSunpo,
                     &doc.EntSolid};
            return true;
        }
        if (bn < 0 || bn >= doc.n2()) return false;
        TEntJwwBlockDef& b = doc.EntBlockDef[static_cast<std::size_t>(bn)];
        *this = {&b.mNo, &b.mLine, &b.mEnko, &b.mTen, &b.mMoji, &b.mSunpo, &b.mSolid};
        return true;
    }

    TEntJwwNo* Entry(int32_t pos) const { return At(*no, pos); }
    // The kind of entry pos through its absolute value, 0 for none.
    int32_t Kind(int32_t pos) const {
        const TEntJwwNo* e = Entry(pos);
        return e ? DimKindOf(e->EntType) : 0;
    }
    // The record of entry pos when its kind (through its absolute value) is
    // the one asked for, else null.
    const TEntJwwLine* Line(int32_t pos) const { return Rec(pos, kJwwLine, *line); }
    const TEntJwwEnko* Arc(int32_t pos) const { return Rec(pos, kJwwEnko, *arc); }
    const TEntJwwTen* Ten(int32_t pos) const { return Rec(pos, kJwwTen, *ten); }
    const TEntJwwMoji* Moji(int32_t pos) const { return Rec(pos, kJwwMoji, *moji); }
    const TEntJwwSunpo* Sunpo(int32_t pos) const { return Rec(pos, kJwwSunpo, *sunpo); }
    const TEntJwwSolid* Solid(int32_t pos) const { return Rec(pos, kJwwSolid, *solid); }

private:
    template <class T>
    static T* At(std::vector<T>& v, int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
    }
    template <class T>
    static const T* At(const std::vector<T>& v, int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
    }
    template <class T>
    const T* Rec(int32_t pos, int32_t kind, const std::vector<T>& list) const {
        const TEntJwwNo* e = Entry(pos);
        if (!e || DimKindOf(e->EntType) != kind) return nullptr;
        return At(list, e->EntNo);
    }
};

}  // namespace SaveUnit
