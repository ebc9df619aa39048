/*
 * Classes DXF line types by their dash lengths and picks a basic and an SXF line type number for
 * each. MakeLtpTable2 first has LtypePatternCodes turn the whole table into digit codes, then
 * looks each code up in two independent lists. A code in neither list gets the defaults 1 and 31,
 * as does the empty code of a type without dashes.
 */
#include "sub/LtypeFallback.h"

#include "common/Strings.h"
#include "sub/LtypeName.h"

#include <initializer_list>

namespace {

bool CodeIn(const std::u16string& code, std::initializer_list<const char16_t*> codes)
{
    for (const char16_t* c : codes) {
        if (code == c) return true;
    }
    return false;
}

}  // namespace

std::vector<std::u16string> LtypePatternCodes(const std::vector<LoadUnit::TDXFTableLtypeField>& ltypes)
{
    // One unit for the whole table: a line type's class depends on the other
    // line types of the same file.
    double a = 1000000;
    for (const auto& lt : ltypes) {
        for (const auto& e : lt.param) {
            // Zero-length dots are kept out of the unit: with a at 0, every real dash would class
            // as long.
            if (e.tp == 0 && e.l >= 1e-6 && e.l < a) a = e.l;
        }
    }
    std::vector<std::u16string> codes;
    codes.reserve(ltypes.size());
    for (const auto& lt : ltypes) {
        std::u16string code;
        for (const auto& e : lt.param) {
            if (e.tp != 0 || e.l < -1e-6) continue;  // gaps and shapes do not count
            // With a shortest dash of 2, lengths below 3 give 1, 3 to 6 give 2 and longer ones 3;
            // a dot gives 1.
            if (e.l < 1.5 * a) {
                code += u'1';
            } else if (e.l <= 3 * a + 1e-6) {
                code += u'2';
            } else {
                code += u'3';
            }
        }
        // An empty code is stored too, since MakeLtpTable2 pairs codes with records by index.
        codes.push_back(code);
    }
    return codes;
}

int LtypeCodeToBasic(const std::u16string& code)
{
    // A pattern repeats along the line, so its rotations stand together: 112, 121 and 211 differ
    // only in the starting dash.
    if (CodeIn(code, {u"1", u"11"})) return 2;
    if (CodeIn(code, {u"2", u"22", u"3", u"33"})) return 3;
    if (CodeIn(code, {u"12", u"21"})) return 5;
    if (CodeIn(code, {u"13", u"31", u"23", u"32"})) return 6;
    if (CodeIn(code, {u"112", u"121", u"211"})) return 7;
    if (CodeIn(code, {u"113", u"131", u"311", u"223", u"232", u"322"})) return 8;
    return 1;
}

int LtypeCodeToSxf(const std::u16string& code)
{
    if (CodeIn(code, {u"1", u"11"})) return 37;
    if (CodeIn(code, {u"2", u"22", u"3", u"33"})) return 32;
    if (CodeIn(code, {u"23", u"32"})) return 34;
    if (CodeIn(code, {u"223", u"232", u"322"})) return 35;
    if (CodeIn(code, {u"2223", u"2232", u"2322", u"3222"})) return 36;
    if (CodeIn(code, {u"13", u"31"})) return 38;
    if (CodeIn(code, {u"113", u"131", u"311"})) return 39;
    if (CodeIn(code, {u"122", u"212", u"221", u"133", u"313", u"331"})) return 41;
    // Four and five digits are told apart only here; LtypeCodeToBasic answers 1 for them.
    if (CodeIn(code, {u"1122", u"2112", u"2211", u"1221", u"1133", u"3113", u"3311", u"1331"})) return 43;
    if (CodeIn(code, {u"1113", u"1131", u"1311", u"3111"})) return 44;
    if (CodeIn(code, {u"11122", u"21112", u"22111", u"12211", u"11221", u"11133", u"31113", u"33111", u"13311",
                      u"11331"})) {
        return 45;
    }
    return 31;
}

std::vector<TLtypeTable2> MakeLtpTable2(const std::vector<LoadUnit::TDXFTableLtypeField>& ltypes)
{
    const std::vector<std::u16string> codes = LtypePatternCodes(ltypes);
    std::vector<TLtypeTable2> table;
    table.reserve(ltypes.size());
    for (std::size_t i = 0; i < ltypes.size(); ++i) {
        table.push_back({LtypeName(ltypes[i].nam), LtypeCodeToBasic(codes[i]), LtypeCodeToSxf(codes[i])});
    }
    return table;
}
