/*
 * Requests of 4 MiB or more get a block aligned to 2 MiB and rounded up to whole 2 MiB units;
 * smaller ones go to malloc. Both come from the C heap, so LargeFree can release either without
 * its size.
 */
#include "dxfread/DxfLargeAllocator.h"

#include <sys/mman.h>

#include <cstdlib>

namespace LoadUnit {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLarge = std::size_t{4} << 20;
}  // namespace

void* LargeAllocate(std::size_t bytes) {
    void* p = nullptr;
    if (bytes >= kLarge) {
        if (bytes > static_cast<std::size_t>(-1) - kHugePage) throw std::bad_alloc();
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        p = std::aligned_alloc(kHugePage, rounded);
#ifdef MADV_HUGEPAGE
        // Only advice: without huge pages the memory works all the same.
        if (p != nullptr) ::madvise(p, rounded, MADV_HUGEPAGE);
#endif
    } else {
        // malloc(0) may return null, which would be reported below as out of memory.
        p = std::malloc(bytes == 0 ? 1 : bytes);
    }
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void LargeFree(void* p) noexcept { std::free(p); }

}  // namespace LoadUnit
