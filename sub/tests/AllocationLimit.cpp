// The global operator new and delete of this test program, counting the
// bytes held and refusing those past the limit that stands (see
// AllocationLimit.h). Every form goes through the same pair, so that memory
// one form takes is given back by whichever form frees it.

#include "sub/tests/AllocationLimit.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

std::atomic<std::size_t> gHeld{0};
std::atomic<std::size_t> gPeak{0};
std::atomic<std::size_t> gLimit{kNoLimit};
std::atomic<std::size_t> gRefusals{0};

void* Take(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t size = malloc_usable_size(p);
    const std::size_t held = gHeld.fetch_add(size) + size;
    if (held > gLimit.load()) {
        gHeld.fetch_sub(size);
        std::free(p);
        gRefusals.fetch_add(1);
        throw std::bad_alloc();
    }
    std::size_t peak = gPeak.load();
    while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
    }
    return p;
}

void Give(void* p) noexcept {
    if (p == nullptr) return;
    gHeld.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return Take(n); }
void* operator new[](std::size_t n) { return Take(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Take(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }

namespace testmem {

std::size_t HeldBytes() { return gHeld.load(); }
std::size_t PeakBytes() { return gPeak.load(); }
void ResetPeak() { gPeak.store(gHeld.load()); }
std::size_t Refusals() { return gRefusals.load(); }

AllocationLimit::AllocationLimit(std::size_t bytes) { gLimit.store(bytes); }
AllocationLimit::~AllocationLimit() { gLimit.store(kNoLimit); }

}  // namespace testmem
