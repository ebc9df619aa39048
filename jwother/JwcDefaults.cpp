// The run-wide defaults of the older Jw_cad documents and their checks.

#include "jwother/JwcDefaults.h"

void JwcDefaultSet()
{
    JwcDefColor = 1;
    JwcDefLtype = 1;
    JwcDefMojiType = kJwcDefMojiTypeTable;
}

void JwcColorCheck(std::uint8_t& colour)
{
    // JwcDefColor goes in untested, so it must itself stay within 1-6 for the result to be a valid
    // colour.
    if (colour < 1 || colour > 6) colour = static_cast<std::uint8_t>(JwcDefColor & 0xFF);
}

void JwcColorCheckW(std::uint16_t& colour)
{
    // 0x0101 is replaced too, although its low byte alone would pass as colour 1.
    if (colour < 1 || colour > 6) colour = static_cast<std::uint16_t>(JwcDefColor & 0xFFFF);
}

void JwcColorLtypeCheck(std::uint8_t& colour, std::uint8_t& ltype)
{
    JwcColorCheck(colour);
    // 10 lies between the two ranges and is replaced just like 0 or 19.
    const bool valid = (ltype >= 1 && ltype <= 9) || (ltype >= 11 && ltype <= 18);
    if (!valid) ltype = static_cast<std::uint8_t>(JwcDefLtype & 0xFF);
}
