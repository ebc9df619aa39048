// The drawing of the export benchmarks: lines (every other chain of four in
// a group), arcs, texts, points, solids, circular solids (one in ten of them
// filled) and inserts of two-level nested blocks, spread over the layers.
#pragma once

#include <cstdint>
#include <string>

#include "bench/BenchJwwEntities.h"
#include "jww/JwwData.h"

namespace bench {

constexpr int kExportDefinitions = 200;

// A linear dimension group: the line, its length text and the two
// extension lines.
inline void PutDimension(TJwwData& d, uint32_t grp, double x, double y, int n) {
    const auto put = [&](double x1, double y1, double x2, double y2) {
        TEntJwwLine l;
        l.att = Attr(1, 1, n);
        l.att.lGroup = grp;
        l.start_x = x1, l.start_y = y1, l.end_x = x2, l.end_y = y2;
        Put(d.EntNo, d.EntLine, kJwwLine, std::move(l));
    };
    put(x, y, x + 6, y);
    TEntJwwMoji m = Moji(n);
    m.att.lGroup = grp;
    m.att.sFlg = 0x4010;
    m.start_x = x + 1, m.start_y = y + 1, m.end_x = x + 5, m.end_y = y + 1;
    m.str = u"6";
    Put(d.EntNo, d.EntMoji, kJwwMoji, std::move(m));
    put(x, y - 3, x, y + 1);
    put(x + 6, y - 3, x + 6, y + 1);
}

// With dims, every text of a grouped run of eight is followed by a linear
// dimension group of four more entities.
inline void Build(TJwwData& d, long entities, bool dims = false) {
    d.DataDefaultSet();
    for (auto& g : d.EntLgrp) g.anGLay = 2;
    for (auto& l : d.EntLay) l.aanLay = 2;
    d.EntLgrp[3].adScale = 0.5;
    // Leaf definitions of a few lines, an arc and a text; every tenth a
    // parent holding inserts of the leaves.
    for (int k = 0; k < kExportDefinitions; ++k) {
        TEntJwwBlockDef b;
        b.nNumber = static_cast<uint32_t>(k);
        b.strName = u"部品" + std::u16string(1, static_cast<char16_t>(u'A' + k % 26)) + u"_" +
                    std::u16string(1, static_cast<char16_t>(u'0' + k % 10)) + u"_" +
                    std::u16string(1, static_cast<char16_t>(u'a' + (k / 26) % 26));
        if (k % 10 == 9) {
            for (int j = 1; j <= 5; ++j) {
                TEntJwwBlock in;
                in.att = Attr(1, 1, k);
                in.DPKijunTen_x = j * 20;
                in.dBairitsuX = in.dBairitsuY = 1;
                in.nNumber = static_cast<uint32_t>(k - j);
                Put(b.mNo, b.mBlock, kJwwBlock, std::move(in));
            }
        } else {
            for (int j = 0; j < 4; ++j) {
                TEntJwwLine l;
                l.att = Attr(1, 1, k + j);
                l.start_x = j, l.end_x = j + 10, l.end_y = j;
                Put(b.mNo, b.mLine, kJwwLine, std::move(l));
            }
            TEntJwwEnko a;
            a.att = Attr(1, 2, k);
            a.dHankei = 4, a.radEnkoKaku = 2, a.dHenpeiRitsu = 1;
            Put(b.mNo, b.mEnko, kJwwEnko, std::move(a));
            Put(b.mNo, b.mMoji, kJwwMoji, Moji(k));
        }
        d.EntBlockDef.push_back(std::move(b));
    }
    for (long i = 0; i < entities; ++i) {
        const int n = static_cast<int>(i);
        const double x = static_cast<double>(i % 1000) - 500, y = static_cast<double>(i / 1000) - 250;
        switch (i % 8) {
            case 0:
            case 1: {
                // Chains of four joined pieces in every other run of eight.
                TEntJwwLine l;
                l.att = Attr(1, 1, n);
                if ((i / 8) % 2 == 0) l.att.lGroup = static_cast<uint32_t>(1 + i / 32);
                l.start_x = x, l.start_y = y, l.end_x = x + 1, l.end_y = y + 2;
                Put(d.EntNo, d.EntLine, kJwwLine, std::move(l));
                break;
            }
            case 2: {
                TEntJwwEnko a;
                a.att = Attr(2, 3, n);
                if ((i / 8) % 2 == 0) a.att.lGroup = static_cast<uint32_t>(1 + i / 32);
                a.start_x = x, a.start_y = y, a.dHankei = 5, a.radEnkoKaku = 1.5, a.dHenpeiRitsu = i % 3 ? 1 : 0.5;
                Put(d.EntNo, d.EntEnko, kJwwEnko, std::move(a));
                break;
            }
            case 3: {
                TEntJwwMoji m = Moji(n);
                m.start_x = x, m.start_y = y, m.end_x = x + 30, m.end_y = y;
                if (i % 5 == 0) m.att.sFlg = 0x20;
                Put(d.EntNo, d.EntMoji, kJwwMoji, std::move(m));
                if (dims && (i / 8) % 2 == 0) PutDimension(d, static_cast<uint32_t>(0x40000000 + i), x, y, n);
                break;
            }
            case 4: {
                TEntJwwTen t;
                t.att = Attr(i % 3 == 0 ? 100 : 1, 1, n);
                t.start_x = x, t.start_y = y, t.nCode = 3, t.dBairitsu = 1;
                t.bKariten = i % 7 == 0;
                Put(d.EntNo, d.EntTen, kJwwTen, std::move(t));
                break;
            }
            case 5: {
                TEntJwwSolid s;
                s.att = Attr(1, i % 3 ? 4 : 10, n);
                s.start_x = x, s.start_y = y, s.end_x = x + 1, s.end_y = y, s.DPoint2_x = x + 1, s.DPoint2_y = y + 1;
                s.DPoint3_x = x, s.DPoint3_y = y + 1;
                s.Color = 0x336699;
                Put(d.EntNo, d.EntSolid, kJwwSolid, std::move(s));
                break;
            }
            case 6: {
                TEntJwwSolid s;
                s.att = Attr((i / 8) % 10 == 0 ? 101 : 111, 5, n);
                s.start_x = x, s.start_y = y, s.end_x = 2, s.end_y = 1, s.DPoint3_x = 2, s.DPoint3_y = 3;
                Put(d.EntNo, d.EntSolid, kJwwSolid, std::move(s));
                break;
            }
            default: {
                TEntJwwBlock b;
                b.att = Attr(1, 1, n);
                b.DPKijunTen_x = x, b.DPKijunTen_y = y, b.dBairitsuX = b.dBairitsuY = 1;
                b.radKaitenKaku = (i % 4) * 0.5;
                b.nNumber = static_cast<uint32_t>((i / 8) % kExportDefinitions);
                Put(d.EntNo, d.EntBlock, kJwwBlock, std::move(b));
                break;
            }
        }
    }
    d.MakeBlockTree();
}

}  // namespace bench
