#include "dxfread/DxfCountClaim.h"

#include <algorithm>

namespace LoadUnit {

int TDXFCountClaim::Take(std::int64_t want, int line, int end) {
    if (want <= 0) return 0;
    // Pairs are numbered from the start of the file; the section's last pair
    // is the one before its closing pair.
    const std::int64_t pos = line / 2;
    const std::int64_t lastPair = end / 2 - 1;
    const std::int64_t from = std::max(claimed_, pos);
    const std::int64_t n = std::clamp<std::int64_t>(lastPair - from, 0, want);
    claimed_ = from + n;
    return static_cast<int>(n);
}

}  // namespace LoadUnit
