#pragma once

#include <cstdint>
#include <string>

#include "common/NumberText.h"
#include "dxfread/DxfHandle.h"

namespace LoadUnit {

// One group-code/value pair of an entity, as the section readers hand it to
// the entity pair readers.
struct TDXFPair {
    int code = 0;
    std::u16string raw;    // the value line as read
    std::u16string clean;  // the value without blanks, upper-cased
    // Where the pair lies: the line of its group code and the line of the pair
    // that closes its section. A count announced by the pair sizes a list only
    // as far as the pairs between the two could fill it.
    int line = 0;
    int end = 0;

    // A value that is no finite number where one belongs reads as 0 and
    // marks the pair (notNumber), so that the entity it shapes is left out
    // rather than drawn through the origin.
    mutable bool notNumber = false;

    int Int() const { return StrToIntZ(clean); }
    double Real() const {
        double v = 0;
        if (!StrToRealFinite(clean, v)) notNumber = true;
        return v;
    }
    TDxfHandle Handle() const { return DxfHandleValue(clean); }
    // A true colour (group 420 and its like): read as a 64-bit integer, of
    // which the low 32 bits are kept.
    std::uint32_t Color() const { return static_cast<std::uint32_t>(StrToInt64Z(clean)); }
};

}  // namespace LoadUnit
