#pragma once

// Symbols and helpers shared by the symbol document's tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "jwother/JwsData.h"
#include "jww/tests/JwwTestDrawings.h"

namespace jwstest {

using jwwtest::Written;

inline TJwsData DefaultSymbol() {
    TJwsData d;
    d.DataDefaultSet();
    return d;
}

// The drawing test's mixed content (every entity kind, Japanese texts,
// nested blocks, an SXF dimension, circular solids) as a symbol with a base
// point, scales of its own, reserved values and extents.
inline TJwsData MixedSymbol() {
    TJwsData d;
    static_cast<TJwDocCore&>(d) = static_cast<const TJwDocCore&>(jwwtest::MixedDoc());
    d.DataDefaultSet();
    d.Enthd.BasePoint_x = 12.5;
    d.Enthd.BasePoint_y = -3.25;
    for (std::size_t g = 0; g < d.EntLgrp.size(); ++g) d.EntLgrp[g].adScale = 1.0 / static_cast<double>(g + 1);
    d.Enthd.Mx1 = -1;
    d.Enthd.My1 = -2;
    d.Enthd.Mx2 = 300;
    d.Enthd.My2 = 60;
    d.Enthd.dmy03 = -77;
    d.Enthd.dmy15 = 1e300;
    return d;
}

// Writes d through FileOut into a fresh folder and reads the file back.
inline Written WriteJws(TJwsData& d, int32_t ver, int32_t opt) {
    TempFolder dir("jwswriter");
    const std::filesystem::path p = dir / "out.jws";
    d.SetFileOutOption(opt);
    Written w;
    w.ok = d.FileOut(p, ver);
    if (w.ok) w.bytes = jwwtest::ReadFileBytes(p);
    return w;
}

// Reads a symbol file's bytes back through FileIn; ok is its answer.
inline TJwsData ReadJws(const std::string& bytes, bool& ok) {
    TempFolder dir("jwsreadback");
    std::ofstream(dir / "a.jws", std::ios::binary) << bytes;
    TJwsData r;
    ok = r.FileIn(dir / "a.jws");
    return r;
}

// The writes the conversion makes: version 600, 700, and 700 in UTF-16.
struct WriteRow {
    int32_t ver;
    int32_t opt;
};
inline constexpr WriteRow kConversionWrites[] = {{600, 0}, {700, 0}, {700, 0x20}};
inline std::string RowName(const WriteRow& r) {
    return std::to_string(r.ver) + " option " + std::to_string(r.opt);
}

inline std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string Le32(uint32_t v) {
    return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16));
}

}  // namespace jwstest
