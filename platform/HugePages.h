#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

// Large lists that are about to be filled record by record: the kernel is
// asked to back them with huge pages, as filling hundreds of megabytes
// would otherwise cost one page fault per 4 KiB page.  Only advice: where
// the system offers no huge pages nothing changes.

// The smallest block worth the advice.
inline constexpr std::size_t kHugePageAdviceBytes = std::size_t{4} << 20;

// Advises for the whole pages inside [p, p + bytes) when bytes reaches
// kHugePageAdviceBytes.
void AdviseHugePages(const void* p, std::size_t bytes);

// The smallest block worth backing at once: below it the call costs about
// what the faults it saves would.
inline constexpr std::size_t kPrefaultBytes = std::size_t{64} << 10;

// Asks the kernel to back the whole pages inside [p, p + bytes) now, ready
// to be written, when bytes reaches kPrefaultBytes: a block that is about
// to be filled whole then costs one call instead of a fault on every page
// (dear on a virtual machine).  Only a request: where the kernel declines,
// the pages are faulted in as they are written.
void PrefaultForWrite(const void* p, std::size_t bytes);

// v.reserve(n), with the advice given to the whole new block before the
// elements already there are moved into it: advised only after the move,
// the moved part would be filled in small pages.
template <class T>
void ReserveInHugePages(std::vector<T>& v, std::size_t n) {
    if (n <= v.capacity()) return;
    if (v.empty() || n * sizeof(T) < kHugePageAdviceBytes) {
        v.reserve(n);
        AdviseHugePages(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(T));
        return;
    }
    std::vector<T> bigger;
    bigger.reserve(n);
    AdviseHugePages(bigger.data(), bigger.capacity() * sizeof(T));
    bigger.insert(bigger.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    v.swap(bigger);
}

// Room for exactly n entries, every one of which is about to be written:
// as ReserveInHugePages, and the new block is backed at once.
template <class T>
void ReserveToFill(std::vector<T>& v, std::size_t n) {
    if (n <= v.capacity()) return;
    std::vector<T> bigger;
    bigger.reserve(n);
    const std::size_t bytes = bigger.capacity() * sizeof(T);
    AdviseHugePages(bigger.data(), bytes);
    PrefaultForWrite(bigger.data(), bytes);
    bigger.insert(bigger.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    v.swap(bigger);
}
