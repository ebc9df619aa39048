#pragma once

#include <cstddef>

// Large lists that are about to be filled record by record: the kernel is
// asked to back them with huge pages, as filling hundreds of megabytes
// would otherwise cost one page fault per 4 KiB page.  Only advice: where
// the system offers no huge pages nothing changes.

// The smallest block worth the advice.
inline constexpr std::size_t kHugePageAdviceBytes = std::size_t{4} << 20;

// Advises for the whole pages inside [p, p + bytes) when bytes reaches
// kHugePageAdviceBytes.
void AdviseHugePages(const void* p, std::size_t bytes);
