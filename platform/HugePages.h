#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <iterator>
#include <type_traits>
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

// Gives the whole pages inside [p, p + bytes) back to the system; they read
// as zeros afterwards.  Only for memory whose contents nobody reads again.
void ReleasePages(const void* p, std::size_t bytes);

// A large list of plain entries that moves into a bigger block moves in
// pieces of this size, and each piece's pages of the old block are given
// back as soon as it has moved: the list never holds two whole copies, which
// for the largest list of a drawing was the peak of the whole conversion.
inline constexpr std::size_t kMovePieceBytes = std::size_t{2} << 20;

// A move of a large list takes seconds, and the program must still stop
// within one when told to: a move that may be stopped asks stopped() before
// each piece and, once it answers true, throws this.
struct TListMoveStopped : std::exception {
    const char* what() const noexcept override { return "stopped while a list moved"; }
};
using TStopQuery = bool (*)();

// Appends every element of from to to.  Room is made first, so that a
// failure to get it leaves from whole.  With stopped given, a stop seen
// before the first piece leaves from whole too; one seen later leaves it its
// size with the part already moved read as zeros: only for a list whose
// holder is thrown away once stopped.  With backed, each piece's new pages
// are backed at once before it moves in (PrefaultForWrite), piece by piece,
// so that the backing of a large block too waits for no stop.
template <class T>
void MoveAllInto(std::vector<T>& from, std::vector<T>& to, TStopQuery stopped = nullptr, bool backed = false) {
    to.reserve(to.size() + from.size());
    if constexpr (std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>) {
        // Nothing reads a moved plain entry again, not even its destructor.
        const std::size_t piece = std::max<std::size_t>(1, kMovePieceBytes / sizeof(T));
        for (std::size_t i = 0; i < from.size(); i += piece) {
            if (stopped != nullptr && stopped()) throw TListMoveStopped{};
            const std::size_t n = std::min(piece, from.size() - i);
            if (backed) PrefaultForWrite(to.data() + to.size(), n * sizeof(T));
            to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(i),
                      from.begin() + static_cast<std::ptrdiff_t>(i + n));
            ReleasePages(from.data() + i, n * sizeof(T));
        }
    } else {
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }
}

// v.reserve(n), with the advice given to the whole new block before the
// elements already there are moved into it: advised only after the move,
// the moved part would be filled in small pages.  stopped as for
// MoveAllInto.
template <class T>
void ReserveInHugePages(std::vector<T>& v, std::size_t n, TStopQuery stopped = nullptr) {
    if (n <= v.capacity()) return;
    if (v.empty() || n * sizeof(T) < kHugePageAdviceBytes) {
        v.reserve(n);
        AdviseHugePages(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(T));
        return;
    }
    std::vector<T> bigger;
    bigger.reserve(n);
    AdviseHugePages(bigger.data(), bigger.capacity() * sizeof(T));
    MoveAllInto(v, bigger, stopped);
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
    MoveAllInto(v, bigger);
    v.swap(bigger);
}
