#pragma once

// DXF handles. A handle is up to 16 hexadecimal digits (programs built on
// newer libraries write all 16), so the reader keeps it whole as 64 bits:
// two different handles never read as one value.

#include <cstdint>
#include <string>

namespace LoadUnit {

using TDxfHandle = std::int64_t;

// A record's handle field when the file gave none.
inline constexpr TDxfHandle kNoHandle = -1;

// The handle that a cleaned value spells: 1 to 16 hexadecimal digits, taken
// as their 64-bit pattern (sixteen F read as -1, like no handle at all, as
// eight F did in 32 bits). Anything else, a text of more digits included,
// reads as 0: the null handle, which DXF gives no object.
TDxfHandle DxfHandleValue(const std::u16string& clean);

// A handle that can name an object: neither "none" nor the null handle.
inline bool NamesObject(TDxfHandle h) { return h != kNoHandle && h != 0; }

}  // namespace LoadUnit
