/*
 * Builds small JWW drawings in memory, writes them out and hands the resulting bytes back for
 * checking. A test starts from the defaulted document, adds built entities with Put, passes the
 * document to WriteJww and then looks at the bytes by offset or as hex text. The helpers keep no
 * state between calls.
 */
#pragma once

// Documents and helpers shared by the JWW writer's tests.

#include <cstdint>
#include <string>

#include "jww/JwwData.h"
#include "jww/tests/JwwArchiveWalker.h"
#include "platform/tests/TempFolder.h"

namespace jwwtest {

// A defaulted, empty document.
inline TJwwData DefaultDoc() {
    TJwwData d;
    d.DataDefaultSet();
    return d;
}

inline TEntJwwAttr Attr(uint8_t style, uint16_t color, uint16_t layer = 0, uint16_t group = 0) {
    TEntJwwAttr a;
    a.nPenStyle = style;
    a.nPenColor = color;
    a.nLayer = layer;
    a.nGLayer = group;
    return a;
}

// Appends an entity to a draw order and its kind's list.
template <class T>
void Put(std::vector<TEntJwwNo>& no, std::vector<T>& list, int32_t kind, const T& e) {
    // The index is the list's size before the append, so this line must come first: with two
    // entities already there the entry gets 2, the slot e takes next.
    no.push_back({kind, static_cast<int32_t>(list.size())});
    list.push_back(e);
}

inline TEntJwwLine MakeLine(double x1, double y1, double x2, double y2, TEntJwwAttr a = Attr(1, 1)) {
    TEntJwwLine l;
    l.att = a;
    l.start_x = x1;
    l.start_y = y1;
    l.end_x = x2;
    l.end_y = y2;
    return l;
}

inline TEntJwwMoji MakeMoji(const std::u16string& text, double x = 0, double y = 0) {
    TEntJwwMoji m;
    m.att = Attr(1, 2);
    m.start_x = x;
    m.start_y = y;
    // The end lies a fixed 10 to the right of the start, whatever the text's length.
    m.end_x = x + 10;
    m.end_y = y;
    m.nMojiShu = 3;
    m.dSizeX = 3;
    m.dSizeY = 3;
    m.dKankaku = 0.5;
    m.strFontName = u"ＭＳ ゴシック";
    m.str = text;
    return m;
}

inline TEntJwwBlock MakeInsert(uint32_t number, double x = 0, double y = 0) {
    TEntJwwBlock b;
    b.att = Attr(1, 1);
    b.DPKijunTen_x = x;
    b.DPKijunTen_y = y;
    b.dBairitsuX = 1;
    b.dBairitsuY = 1;
    b.nNumber = number;
    return b;
}

inline TEntJwwBlockDef MakeDef(uint32_t number, const std::u16string& name, bool referenced, int32_t refNo) {
    TEntJwwBlockDef b;
    b.nNumber = number;
    b.strName = name;
    b.ref_flag = referenced;
    b.ref_no = refNo;
    return b;
}

struct Written {
    bool ok = false;
    std::string bytes;
};

// Writes d through FileOut into a fresh folder and reads the file back.
inline Written WriteJww(TJwwData& d, int32_t ver, int32_t opt, const std::string& tag = "jwwwriter") {
    TempFolder dir(tag);
    const std::filesystem::path p = dir / "out.jww";
    d.SetFileOutOption(opt);
    Written w;
    w.ok = d.FileOut(p, ver);
    // After a failed write bytes stays empty, so check ok before reading offsets.
    if (w.ok) w.bytes = ReadFileBytes(p);
    return w;
}

inline uint32_t DWordAt(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    // Goes from the highest byte down, as the value is stored little-endian: 78 56 34 12 gives
    // 0x12345678. Reading past the end throws std::out_of_range.
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(k)));
    return v;
}

inline std::string Hex(std::string_view b) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    // Unsigned, so that bytes from 0x80 up cannot give a negative index into digits; 0x0A 0xFF
    // becomes "0A FF".
    for (unsigned char c : b) {
        if (!s.empty()) s += ' ';
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

}  // namespace jwwtest
