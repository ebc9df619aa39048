#pragma once

// The run-wide defaults of the older Jw_cad documents and the checks that put
// them in place of colour and line-type numbers those documents do not accept
// (colours 1-6, line types 1-9 and 11-18).
//
// The defaults hold the table's values from program start, so a symbol made
// before JwcDefaultSet still gets its text kinds; JwcDefaultSet puts them
// back (tests use it to undo their changes).

#include <array>
#include <cstdint>

struct TJwcDefMojiType {
    int pen = 0;
    double width = 0;   // millimetres
    double height = 0;
    double spacing = 0;
};

inline constexpr std::array<TJwcDefMojiType, 10> kJwcDefMojiTypeTable{{
    {1, 2.0, 2.0, 0.0},
    {1, 2.5, 2.5, 0.5},
    {2, 3.0, 3.0, 0.5},
    {2, 4.0, 4.0, 0.5},
    {3, 5.0, 5.0, 1.0},
    {3, 6.0, 6.0, 1.0},
    {4, 7.0, 7.0, 1.0},
    {4, 8.0, 8.0, 1.0},
    {5, 9.0, 9.0, 1.0},
    {5, 10.0, 10.0, 1.0},
}};

inline int JwcDefColor = 1; // replaces an invalid colour (its low bits)
inline int JwcDefLtype = 1; // replaces an invalid line type (its low byte)
// Kinds 1-10 at indexes 0-9.
inline std::array<TJwcDefMojiType, 10> JwcDefMojiType = kJwcDefMojiTypeTable;

void JwcDefaultSet();

// A colour outside 1-6 becomes the low byte of JwcDefColor.
void JwcColorCheck(std::uint8_t& colour);
// A colour outside 1-6 (the whole word is tested) becomes the low 16 bits of JwcDefColor.
void JwcColorCheckW(std::uint16_t& colour);
// The colour as JwcColorCheck; independently, a line type outside 1-9 and
// 11-18 becomes the low byte of JwcDefLtype.
void JwcColorLtypeCheck(std::uint8_t& colour, std::uint8_t& ltype);
