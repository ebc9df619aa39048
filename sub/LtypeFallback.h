#pragma once

#include <string>
#include <vector>

#include "dxfread/DxfTableRecords.h"

// A line type of the DXF being converted, classed by its dash pattern so that
// a name no mapping rule knows still gets a Jw_cad line type of like look.
struct TLtypeTable2 {
    std::u16string transL; // the name, upper-cased
    int transA = 1;        // basic Jw_cad line type
    int transS = 31;       // SXF line type
};

// The pattern code of each line type: one digit per dash or dot, 1 short,
// 2 middle, 3 long, measured against the shortest dash of the whole table.
std::vector<std::u16string> LtypePatternCodes(const std::vector<LoadUnit::TDXFTableLtypeField>& ltypes);

// The basic and the SXF line type for a pattern code.
int LtypeCodeToBasic(const std::u16string& code);
int LtypeCodeToSxf(const std::u16string& code);

// One entry per LTYPE record, in table order.
std::vector<TLtypeTable2> MakeLtpTable2(const std::vector<LoadUnit::TDXFTableLtypeField>& ltypes);
