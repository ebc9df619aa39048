#pragma once

// A limit on the memory this test program may hold, as an address-space
// limit (ulimit -v) sets one for a process: while a limit stands, an
// operator new that would take the bytes held through operator new past it
// throws std::bad_alloc. A limit set in this process reaches the code under
// test where a real one cannot: AddressSanitizer reserves far more address
// space than any limit a test could set. Allocations that bypass operator new
// (the C library's own) are neither counted nor refused.

#include <cstddef>

namespace testmem {

// The bytes held through operator new now.
std::size_t HeldBytes();
// The most held since the last ResetPeak.
std::size_t PeakBytes();
void ResetPeak();
// The allocations refused for the limit so far.
std::size_t Refusals();

// While it lives, the bytes held may not pass `bytes`.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace testmem
