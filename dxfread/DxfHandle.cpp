/*
 * Folds a handle's hexadecimal digits, in either case, into one 64-bit value, giving up at the
 * first other character.
 */
#include "dxfread/DxfHandle.h"

namespace LoadUnit {

TDxfHandle DxfHandleValue(const std::u16string& clean) {
    if (clean.empty() || clean.size() > 16) return 0;
    std::uint64_t v = 0;
    for (const char16_t c : clean) {
        int d = -1;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
        if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
        if (d < 0) return 0;
        // The length check above keeps this from shifting digits out; "1F" gives 1, then 16 + 15 =
        // 31.
        v = (v << 4) | static_cast<std::uint64_t>(d);
    }
    return static_cast<TDxfHandle>(v);
}

}  // namespace LoadUnit
