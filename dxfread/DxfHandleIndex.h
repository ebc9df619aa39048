#pragma once

#include <cstddef>
#include <unordered_map>

#include "dxfread/DxfHandle.h"

namespace LoadUnit {

// Finds the first entry of a list that carries a handle, through a hash map,
// with the answer a search from the start of the list would give. Like
// TDXFNameIndex, the map is made on the first search and again whenever the
// list has changed its length or its place.
class TDXFHandleIndex {
public:
    // The index of the first entry for which handles(entry, emit) emits h,
    // or -1. An entry may emit several handles.
    template <typename List, typename Handles>
    int Find(const List& list, TDxfHandle h, Handles handles) const {
        if (list.size() != size_ || static_cast<const void*>(list.data()) != data_) {
            map_.clear();
            map_.reserve(list.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                // emplace keeps the first entry of a handle.
                handles(list[i], [&](TDxfHandle k) { map_.emplace(k, static_cast<int>(i)); });
            }
            size_ = list.size();
            data_ = list.data();
        }
        const auto it = map_.find(h);
        return it == map_.end() ? -1 : it->second;
    }

    void Clear() {
        map_.clear();
        size_ = kNone;
        data_ = nullptr;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    mutable std::unordered_map<TDxfHandle, int> map_;
    mutable std::size_t size_ = kNone;
    mutable const void* data_ = nullptr;
};

}  // namespace LoadUnit
