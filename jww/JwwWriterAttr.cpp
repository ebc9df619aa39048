/*
 * Brings an entity's attributes into the range its kind and the file version allow, and writes
 * them as a compact byte block. AttrOut clamps through JwwAttrClamp before it forms any bytes, so
 * callers pass the attributes as stored in memory. Replacement line types and pens come from
 * run-wide settings.
 */
#include "jww/JwwWriterAttr.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/RunState.h"

namespace {

// SXF line types 31-45 as basic ones; 46-62 have no counterpart.
constexpr std::array<uint8_t, 15> kSxfLtypeToBasic{1, 4, 3, 6, 8, 8, 2, 5, 7, 6, 6, 8, 8, 17, 17};
// SXF colours 101-116 as basic pens; 117-356 have no counterpart.
constexpr std::array<uint16_t, 16> kSxfColorToBasic{2, 8, 3, 6, 4, 5, 1, 2, 5, 8, 4, 3, 6, 5, 2, 2};

uint8_t DefLtype() { return static_cast<uint8_t>(static_cast<unsigned>(DefPenLtype) & 0xFF); }
uint16_t DefPen() { return static_cast<uint16_t>(static_cast<unsigned>(DefPenNo) & 0xFFFF); }

// The numbers 10 and 20 to 30 are gaps and count as invalid.
bool IsLineLtype(uint8_t t) { return (t >= 1 && t <= 9) || (t >= 11 && t <= 19) || (t >= 31 && t <= 62); }
bool IsSxfColor(uint16_t c) { return c >= 101 && c <= 356; }

}  // namespace

TEntJwwAttr JwwAttrClamp(int32_t ver, int kind, const TEntJwwAttr& a) {
    TEntJwwAttr r = a;
    const bool lineKind = kind == kJwwLine || kind == kJwwEnko;
    // Must come before the range checks, which accept SXF numbers at any version. Below 420, line
    // type 33 becomes entry 2, which is 3, and colour 102 becomes entry 1, which is 8.
    if (ver < 420) {
        if (lineKind && r.nPenStyle >= 31 && r.nPenStyle <= 62)
            r.nPenStyle = r.nPenStyle <= 45 ? kSxfLtypeToBasic[r.nPenStyle - 31] : DefLtype();
        if (kind >= kJwwLine && kind <= kJwwSolid && IsSxfColor(r.nPenColor))
            r.nPenColor = r.nPenColor <= 116 ? kSxfColorToBasic[r.nPenColor - 101] : DefPen();
    }

    if (lineKind) {
        if (!IsLineLtype(r.nPenStyle)) r.nPenStyle = DefLtype();
    } else if (kind == kJwwTen) {
        if (r.nPenStyle != 1 && r.nPenStyle != 100) r.nPenStyle = 1;
    } else if (kind == kJwwMoji) {
        if (r.nPenStyle < 1 || r.nPenStyle > 9) r.nPenStyle = 1;
    }

    if (kind >= kJwwLine && kind <= kJwwSunpo) {
        if (!(r.nPenColor >= 1 && r.nPenColor <= 9) && !IsSxfColor(r.nPenColor)) r.nPenColor = DefPen();
    } else if (kind == kJwwSolid) {
        // Only solids may keep 10, which marks a colour of their own.
        if (!(r.nPenColor >= 1 && r.nPenColor <= 10) && !IsSxfColor(r.nPenColor)) r.nPenColor = DefPen();
    }

    if (r.nLayer > 15) r.nLayer = 0;
    if (r.nGLayer > 15) r.nGLayer = 0;
    if (r.nPenWidth > 30000) r.nPenWidth = 0;
    return r;
}

void AttrOut(TJwwArchiveWriter& ar, int32_t ver, int kind, const TEntJwwAttr& a) {
    const TEntJwwAttr r = JwwAttrClamp(ver, kind, a);
    // DWORD lGroup, BYTE nPenStyle, WORD nPenColor, [WORD nPenWidth,] WORD
    // nLayer, nGLayer and sFlg, little-endian, handed over as one piece:
    // every object of a drawing starts with them.
    char b[15];
    // Counts the bytes placed so far; put appends low byte first, so colour 300 (0x012C) goes out
    // as 2C 01.
    std::size_t n = 0;
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k) b[n++] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    put(static_cast<std::uint32_t>(r.lGroup), 4);
    put(r.nPenStyle, 1);
    put(r.nPenColor, 2);
    if (ver >= 351) put(r.nPenWidth, 2);
    put(r.nLayer, 2);
    put(r.nGLayer, 2);
    put(r.sFlg, 2);
    // The explicit length keeps zero bytes and leaves out the unused end of b when the width is
    // absent.
    ar.RawOut(std::string_view(b, n));
}
