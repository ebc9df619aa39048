#pragma once

#include <cstdint>
#include <string>

// The header of a Jw_cad symbol, fields in the order of the file header.
//
// The symbol's two counts (entries of the main draw order, block
// definitions) are not stored here: as in the drawing document they are the
// sizes of the lists, read through TJwDocCore::n1() and n2().
//
// The member initialisers give the emptied state: everything 0 or "".
struct TEntJwsHeader {
    std::u16string jwID;  // "JwsData"
    int32_t jwVer = 0;    // 600 for a new symbol; a file's version once read
    double BasePoint_x = 0;  // insertion point, drawing units
    double BasePoint_y = 0;
    // Reserved values, kept as read and written back unchanged.
    int32_t dmy01 = 0;
    int32_t dmy02 = 0;
    int32_t dmy03 = 0;
    int32_t dmy04 = 0;
    int32_t dmy05 = 0;
    int32_t dmy06 = 0;
    double dmy11 = 0;
    double dmy12 = 0;
    double dmy13 = 0;
    double dmy14 = 0;
    double dmy15 = 0;
    double dmy16 = 0;
    // The symbol's extents: lower left, upper right.
    double Mx1 = 0;
    double My1 = 0;
    double Mx2 = 0;
    double My2 = 0;
};
