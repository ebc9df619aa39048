/*
 * Finds a drawing's code page name in a fixed table by a linear search and gives the converter
 * name beside it.
 */
#include "dxfread/DxfDwgCodePage.h"

#include <array>
#include <string_view>

#include "common/Strings.h"
#include "common/TextCleaners.h"

namespace LoadUnit {

namespace {

struct TKnownCodePage {
    // Held in capitals without blanks, because the lookup compares exactly after cleaning its
    // input: "ansi_1252" is raised to "ANSI_1252" and matches.
    std::u16string_view value;
    // A string literal, so the pointer handed out stays valid throughout the program and nobody
    // frees it.
    const char* converter;
};

// The Windows ANSI code pages AutoCAD writes drawings in, besides 932.
constexpr std::array<TKnownCodePage, 13> kKnown{{
    {u"ANSI_874", "CP874"},
    {u"ANSI_936", "CP936"},
    {u"ANSI_949", "CP949"},
    {u"ANSI_950", "CP950"},
    {u"ANSI_1250", "CP1250"},
    {u"ANSI_1251", "CP1251"},
    {u"ANSI_1252", "CP1252"},
    {u"ANSI_1253", "CP1253"},
    {u"ANSI_1254", "CP1254"},
    {u"ANSI_1255", "CP1255"},
    {u"ANSI_1256", "CP1256"},
    {u"ANSI_1257", "CP1257"},
    {u"ANSI_1258", "CP1258"},
}};

}  // namespace

const char* DwgCodePageConverterName(const std::u16string& value) {
    const std::u16string v = UpperStr(DelBlank(value));
    for (const TKnownCodePage& k : kKnown) {
        if (v == k.value) return k.converter;
    }
    return nullptr;
}

}  // namespace LoadUnit
