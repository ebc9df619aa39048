// Huge-page advice for large blocks through madvise.

#include "platform/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace {

// The whole pages inside [p, p + bytes) as (start, length); length 0 when
// there are none.
std::pair<void*, std::size_t> WholePages(const void* p, std::size_t bytes) {
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (p == nullptr || pageSize <= 0) return {nullptr, 0};
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto begin = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + bytes) & ~(page - 1);
    if (last <= first) return {nullptr, 0};
    return {reinterpret_cast<void*>(first), last - first};
}

}  // namespace

void AdviseHugePages(const void* p, std::size_t bytes) {
    if (bytes < kHugePageAdviceBytes) return;
    const auto [first, length] = WholePages(p, bytes);
    // Advice that fails leaves the block as it was.
    if (length > 0) (void)madvise(first, length, MADV_HUGEPAGE);
}

void PrefaultForWrite(const void* p, std::size_t bytes) {
    if (bytes < kPrefaultBytes) return;
#ifdef MADV_POPULATE_WRITE
    const auto [first, length] = WholePages(p, bytes);
    // A kernel without the request, or short of memory now, leaves the
    // pages to be faulted in one by one as they are written.
    if (length > 0) (void)madvise(first, length, MADV_POPULATE_WRITE);
#endif
}

void ReleasePages(const void* p, std::size_t bytes) {
    const auto [first, length] = WholePages(p, bytes);
    // Private anonymous pages come back as zeros when touched again; a
    // refusal only keeps them.
    if (length > 0) (void)madvise(first, length, MADV_DONTNEED);
}
