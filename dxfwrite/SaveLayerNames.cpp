// Layer names of the export: the name a naming scheme gives a Jw_cad layer,
// and that name made valid for the output version (characters the version
// refuses dropped, cut to its column limit).
#include <charconv>
#include <cstdint>

#include "common/TextCleaners.h"
#include "common/TextWidth.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

// Upper-case hexadecimal, negative values as their 32-bit pattern.
std::u16string Hex(int v) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint32_t>(v), 16);
    std::u16string s(buf, r.ptr);
    for (char16_t& c : s)
        if (c >= u'a' && c <= u'f') c = static_cast<char16_t>(c - u'a' + u'A');
    return s;
}

std::u16string Decimal(long long v) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::u16string(buf, r.ptr);
}

// Characters R2000 and later refuse in a layer name: ASCII punctuation but
// "$", "-" and "_", and the full-width and typographic forms of the same.
bool IsRefusedR2000(char16_t c) {
    if ((c >= 0x21 && c <= 0x23) || (c >= 0x25 && c <= 0x2C) || c == 0x2E || c == 0x2F ||
        (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x5E) || c == 0x60 || (c >= 0x7B && c <= 0x7E))
        return true;
    switch (c) {
        case 0xFF01: case 0x201D: case 0xFF03: case 0xFF04: case 0xFF05: case 0xFF06: case 0x2019:
        case 0xFF08: case 0xFF09: case 0xFF0A: case 0xFF0B: case 0xFF0C: case 0xFF0E: case 0xFF0F:
        case 0xFF1A: case 0xFF1B: case 0xFF1C: case 0xFF1D: case 0xFF1E: case 0xFF1F: case 0xFF20:
        case 0xFF3B: case 0xFFE5: case 0xFF3D: case 0xFF3E: case 0xFF40:
        case 0xFF5B: case 0xFF5C: case 0xFF5D: case 0xFF5E:
            return true;
        default:
            return false;
    }
}

// The only characters R12 keeps: $ - _ digits and letters, half- and full-width.
bool IsAllowedR12(char16_t c) {
    const auto plain = [](char16_t a) {
        return a == u'$' || a == u'-' || a == u'_' || (a >= u'0' && a <= u'9') || (a >= u'A' && a <= u'Z') ||
               (a >= u'a' && a <= u'z');
    };
    if (plain(c)) return true;
    if (c >= 0xFF01 && c <= 0xFF5E) return plain(static_cast<char16_t>(c - 0xFEE0));
    return false;
}

}  // namespace

std::u16string TDXFmodel::DefautLayerName(int l, const std::u16string& lg, const std::u16string& ly) const {
    if (laynametyp == 1) return ly;
    if (laynametyp == 2) {
        const std::u16string g = DelBlank(lg);
        const std::u16string y = DelBlank(ly);
        if (g.empty()) return y;
        if (!y.empty()) return g + u"-" + y;
        return g + u"-" + Hex(l % 16);
    }
    return Decimal(static_cast<long long>(l) + 1);
}

std::u16string TDXFmodel::AdjustLayerName(int lg, int ly, const std::u16string& s) const {
    const std::u16string in = DelBlank(s);
    std::u16string kept;
    kept.reserve(in.size());
    for (const char16_t c : in) {
        const bool keep = Ver != 0 ? !IsRefusedR2000(c) : IsAllowedR12(c);
        if (keep) kept.push_back(c);
    }
    int next = 0;
    std::u16string out = CopyStrByWidth(kept, 0, Ver != 0 ? 255 : 31, next);
    if (out.empty()) out = Hex(lg) + u"-" + Hex(ly);
    return out;
}

}  // namespace SaveUnit
