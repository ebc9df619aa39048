// The JWW entities the reading and exploding benchmarks fill their drawings
// with: attributes spread over the 256 layers and a Japanese text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "jww/JwwTypes.h"

namespace bench {

inline TEntJwwAttr Attr(uint8_t style, uint16_t color, int i) {
    TEntJwwAttr a;
    a.nPenStyle = style;
    a.nPenColor = color;
    a.nLayer = static_cast<uint16_t>(i % 16);
    a.nGLayer = static_cast<uint16_t>((i / 16) % 16);
    return a;
}

inline TEntJwwMoji Moji(int i) {
    TEntJwwMoji m;
    m.att = Attr(1, 2, i);
    m.start_x = i;
    m.end_x = i + 30;
    m.nMojiShu = 3;
    m.dSizeX = m.dSizeY = 3.5;
    m.dKankaku = 0.5;
    m.strFontName = u"ＭＳ ゴシック";
    m.str = u"日本語の文字列 第" + std::u16string(1, static_cast<char16_t>(u'０' + i % 10)) + u"号室";
    return m;
}

template <class T>
void Put(std::vector<TEntJwwNo>& no, std::vector<T>& list, int32_t kind, T&& e) {
    no.push_back({kind, static_cast<int32_t>(list.size())});
    list.push_back(std::move(e));
}

}  // namespace bench
