#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace LoadUnit {

// Finds the first entry of a list by its name through a hash map, with the
// answer a search from the start of the list would give. The map is made on
// the first search and made again whenever the list has changed its length
// or its place: the model's lists are filled by LoadDXF and then only read,
// while the driver looks names up for every entity.
class TDXFNameIndex {
public:
    // The index of the first entry whose key(entry) equals k, or -1.
    template <typename List, typename Key>
    int Find(const List& list, const std::u16string& k, Key key) const {
        if (list.size() != size_ || static_cast<const void*>(list.data()) != data_) Build(list, key);
        const auto it = map_.find(k);
        return it == map_.end() ? -1 : it->second;
    }

    void Clear() {
        map_.clear();
        size_ = kNone;
        data_ = nullptr;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    template <typename List, typename Key>
    void Build(const List& list, Key key) const {
        map_.clear();
        map_.reserve(list.size());
        // emplace keeps the first of equal keys.
        for (std::size_t i = 0; i < list.size(); ++i) map_.emplace(key(list[i]), static_cast<int>(i));
        size_ = list.size();
        data_ = list.data();
    }

    mutable std::unordered_map<std::u16string, int> map_;
    mutable std::size_t size_ = kNone;
    mutable const void* data_ = nullptr;
};

}  // namespace LoadUnit
