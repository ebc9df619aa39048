#pragma once

#include <cstdint>
#include <string>

#include "common/NumberText.h"
#include "dxfread/DxfHandle.h"

namespace LoadUnit {

// What was wrong with a value where a number belongs, as bits: it spells no
// number (letters, a comma, nothing, a blank between digits), or a number
// that is not finite ("nan", "inf", one past the range of a double).
inline constexpr std::uint8_t kNoNumber = 1;
inline constexpr std::uint8_t kNotFinite = 2;

// Whether a blank (U+0020 or U+3000) stands between two other characters of s.
bool BlankInside(const std::u16string& s);
// The fault of a value (raw as read, clean without blanks) that did not
// read as a finite number.
std::uint8_t NumberFault(const std::u16string& raw, const std::u16string& clean);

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
    // marks the pair (notNumber, with what was wrong), so that the entity it
    // shapes is left out rather than drawn through the origin.
    mutable std::uint8_t notNumber = 0;

    // The clean value lost its blanks: one between digits ("5 0") would make
    // another number of it, in an integer group as in a real one. Only a
    // value with blanks is looked at. Other integers that are none read as 0,
    // as they always have: flags and counts some writers leave empty.
    int Int() const {
        if (BlanksInside()) {
            notNumber |= kNoNumber;
            return 0;
        }
        return StrToIntZ(clean);
    }
    double Real() const {
        double v = 0;
        if (StrToRealFinite(clean, v) && !BlanksInside()) return v;
        notNumber |= NumberFault(raw, clean);
        return 0;
    }
    bool BlanksInside() const { return raw.size() != clean.size() && BlankInside(raw); }
    TDxfHandle Handle() const { return DxfHandleValue(clean); }
    // A true colour (group 420 and its like): read as a 64-bit integer, of
    // which the low 32 bits are kept.
    std::uint32_t Color() const { return static_cast<std::uint32_t>(StrToInt64Z(clean)); }
};

}  // namespace LoadUnit
