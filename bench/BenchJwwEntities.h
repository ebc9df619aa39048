// The JWW entities the reading, exploding and drawing benchmarks fill their
// drawings with: attributes spread over the 256 layers, Japanese texts, every
// kind in turn, and blocks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <algorithm>
#include <tuple>

#include "jww/JwwData.h"
#include "jww/JwwTypes.h"

namespace bench {

// Layer and layer group follow from i alone: 37 gives layer 5 in group 2, and the pattern repeats
// after 256. i must not be negative, as a negative remainder would wrap to a huge unsigned layer
// number.
inline TEntJwwAttr Attr(uint8_t style, uint16_t color, int i) {
    TEntJwwAttr a;
    a.nPenStyle = style;
    a.nPenColor = color;
    a.nLayer = static_cast<uint16_t>(i % 16);
    a.nGLayer = static_cast<uint16_t>((i / 16) % 16);
    return a;
}

// Sets only the x of both ends, from i; a caller that wants the text elsewhere overwrites the
// points afterwards, as it may the string.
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

// Keeps the order list and the list of one kind in step: each entry of no holds a kind and an
// index into that kind's list. T is deduced from list as well as from e, so e must be an rvalue
// and a named entity needs std::move.
template <class T>
void Put(std::vector<TEntJwwNo>& no, std::vector<T>& list, int32_t kind, T&& e) {
    // The index is the list's size before the append, so this line has to come before the
    // push_back.
    no.push_back({kind, static_cast<int32_t>(list.size())});
    list.push_back(std::move(e));
}

inline constexpr int kDefinitions = 20;
inline constexpr int kPerDefinition = 50;
inline constexpr int kInserts = 1000;

// Entity i of every kind in turn into the lists (no, line ... solid).
template <class L>
void PutKind(L&& lists, long i) {
    // The names bind by position to the vectors the caller tied, so the order in each std::tie
    // call must match this one; the entities go straight into the caller's lists.
    auto& [no, line, enko, ten, moji, sunpo, solid] = lists;
    const int n = static_cast<int>(i);
    // Lays the entities out in rows of a thousand: i = 2345 gives x = 345, y = 2.
    const double x = static_cast<double>(i % 1000), y = static_cast<double>(i / 1000);
    switch (i % 6) {
        case 0: {
            TEntJwwLine l;
            l.att = Attr(static_cast<uint8_t>(1 + i % 4), 1, n);
            l.start_x = x, l.start_y = y, l.end_x = x + 1, l.end_y = y + 2;
            Put(no, line, kJwwLine, std::move(l));
            break;
        }
        case 1: {
            TEntJwwEnko a;
            a.att = Attr(2, 3, n);
            a.start_x = x, a.start_y = y, a.dHankei = 5, a.radEnkoKaku = 3, a.dHenpeiRitsu = 0.6;
            Put(no, enko, kJwwEnko, std::move(a));
            break;
        }
        case 2: {
            TEntJwwTen t;
            // Every second point gets style 100: i = 2 does, i = 8 gets style 1.
            t.att = Attr(i % 12 == 2 ? 100 : 1, 1, n);
            t.start_x = x, t.start_y = y, t.nCode = 3, t.dBairitsu = 1;
            Put(no, ten, kJwwTen, std::move(t));
            break;
        }
        case 3: Put(no, moji, kJwwMoji, Moji(n)); break;
        case 4: {
            TEntJwwSunpo s;
            s.att = Attr(1, 1, n);
            s.Sen.att = s.att;
            s.Sen.start_x = x, s.Sen.end_x = x + 100;
            s.Moji = Moji(n);
            s.Moji.str = u"１００";
            s.Moji.att.nPenWidth = 2;
            s.bSxfMode = static_cast<uint16_t>(i % 2);
            Put(no, sunpo, kJwwSunpo, std::move(s));
            break;
        }
        default: {
            TEntJwwSolid s;
            // Solids alternate between two forms: i = 5 gets style 105 with colour 10, i = 11
            // style 1 with colour 4.
            s.att = Attr(i % 12 == 5 ? 105 : 1, i % 12 == 5 ? 10 : 4, n);
            s.start_x = x, s.end_x = x + 1, s.DPoint2_x = x + 1, s.DPoint2_y = y + 1, s.DPoint3_y = y + 1;
            if (s.att.nPenStyle == 105) s.end_y = 1, s.DPoint3_x = 6.3;
            s.Color = 0x336699;
            Put(no, solid, kJwwSolid, std::move(s));
            break;
        }
    }
}

// A drawing of `entities` entities in all: every kind in turn, and 1,000
// inserts, turned, scaled and some mirrored, of 20 definitions of 50
// entities each (their copies count); half of the inserts keep their
// entities' layers. The block tree is built.
inline void BuildBlockDrawing(TJwwData& d, long entities) {
    d.DataDefaultSet();
    for (int k = 0; k < kDefinitions; ++k) {
        TEntJwwBlockDef b;
        b.nNumber = static_cast<uint32_t>(k);
        b.strName = u"部品" + std::u16string(1, static_cast<char16_t>(u'A' + k));
        // Starting at k shifts the cycle, so definition 0 begins with a line and definition 1 with
        // an arc, and their layers shift too.
        for (int i = 0; i < kPerDefinition; ++i)
            PutKind(std::tie(b.mNo, b.mLine, b.mEnko, b.mTen, b.mMoji, b.mSunpo, b.mSolid), k + i);
        d.EntBlockDef.push_back(std::move(b));
    }
    // The copies made by the inserts count towards the total: 100,000 entities leave 50,000 plain
    // ones. At 50,000 or fewer no plain ones are added and the inserts alone still stand for
    // 50,000.
    const long plain = std::max(0L, entities - kInserts * kPerDefinition);
    for (long i = 0; i < plain; ++i)
        PutKind(std::tie(d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid), i);
    for (int i = 0; i < kInserts; ++i) {
        TEntJwwBlock b;
        b.att = Attr(i % 2 ? 0x41 : 1, 1, i);
        // Thirty inserts to a row, 50 apart: i = 65 lands at (250, 100). The integer division has
        // to come before the multiplication.
        b.DPKijunTen_x = i % 30 * 50, b.DPKijunTen_y = i / 30 * 50;
        // Every fifth insert is mirrored by its negative y scale, for instance 3 by -2 at i = 5;
        // the others scale evenly by 1, 2 or 3.
        b.dBairitsuX = 1 + i % 3, b.dBairitsuY = i % 5 == 0 ? -2 : 1 + i % 3;
        b.radKaitenKaku = 0.1 * (i % 7);
        // Must name a number given to a definition above, 0 to 19; each definition is inserted 50
        // times.
        b.nNumber = static_cast<uint32_t>(i % kDefinitions);
        Put(d.EntNo, d.EntBlock, kJwwBlock, std::move(b));
    }
    d.MakeBlockTree();
}

}  // namespace bench
