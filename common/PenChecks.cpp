/*
 * Replaces pen and line-type numbers outside the accepted ranges with DefPenNo and DefPenLtype, in
 * place.
 */
#include "common/RunState.h"

namespace {

bool ValidPen(std::uint16_t pen) { return (pen >= 1 && pen <= 10) || (pen >= 101 && pen <= 356); }

bool ValidLtype(std::uint8_t lt) { return (lt >= 1 && lt <= 9) || (lt >= 11 && lt <= 19) || (lt >= 31 && lt <= 62); }

} // namespace

void CheckPenNo(std::uint16_t& pen)
{
    if (!ValidPen(pen)) {
        pen = static_cast<std::uint16_t>(DefPenNo);
    }
}

void CheckPenLtype(std::uint16_t& pen, std::uint8_t& ltype)
{
    // Each number is judged alone: a replaced pen keeps its valid ltype.
    CheckPenNo(pen);
    if (!ValidLtype(ltype)) {
        ltype = static_cast<std::uint8_t>(DefPenLtype);
    }
}
