#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace LoadUnit {

// Allocates a large array for the line store: in whole 2 MiB pages that the
// kernel may back with huge pages (first touches of a 100 MB file then cost a
// few dozen page faults instead of tens of thousands), and without
// initialising the elements, which are about to be overwritten by the file.
void* LargeAllocate(std::size_t bytes);
void LargeFree(void* p) noexcept;

template <typename T>
struct TLargeAllocator {
    using value_type = T;

    TLargeAllocator() = default;
    template <typename U>
    TLargeAllocator(const TLargeAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(LargeAllocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { LargeFree(p); }

    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            ::new (static_cast<void*>(p)) U;
        } else {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    }

    template <typename U>
    bool operator==(const TLargeAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace LoadUnit
