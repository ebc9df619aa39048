#pragma once

// Drawings shared by the writer's and the reader's tests.

#include <cstdint>

#include "jww/tests/JwwWriterTestSupport.h"

namespace jwwtest {

inline constexpr double kPi = 3.14159265358979323846;

inline TEntJwwSolid CircularSolid(uint8_t kind, double x, double y, double r) {
    TEntJwwSolid s;
    s.att = Attr(kind, 10, 2, 1);
    s.start_x = x;
    s.start_y = y;
    s.end_x = r;
    s.end_y = 1;
    s.DPoint2_x = 0;
    s.DPoint2_y = 0;
    s.DPoint3_x = 2 * kPi;
    s.DPoint3_y = 0;
    s.Color = 0x4080C0;
    return s;
}

// Every entity kind, Japanese texts and names, nested blocks, an SXF
// dimension and circular solids.
inline TJwwData MixedDoc() {
    TJwwData d = DefaultDoc();
    d.Enthd.strMemo = u"設計メモ\r\n二行目";
    d.EntLay[1].aStrLayName = u"壁";
    d.EntLgrp[1].aStrGLayName = u"一階";
    d.EntColS[20].astrUDColorName = u"薄緑";

    Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(0, 0, 100, 50, Attr(2, 3, 1, 1)));
    TEntJwwEnko circle;
    circle.att = Attr(1, 5);
    circle.start_x = 10;
    circle.start_y = 20;
    circle.dHankei = 5;
    circle.radEnkoKaku = 2 * kPi;
    circle.dHenpeiRitsu = 1;
    circle.bZenEnFlg = 1;
    Put(d.EntNo, d.EntEnko, kJwwEnko, circle);
    TEntJwwEnko ellipse = circle;
    ellipse.radKaishiKaku = 0.25;
    ellipse.radEnkoKaku = 1.5;
    ellipse.radKatamukiKaku = 0.3;
    ellipse.dHenpeiRitsu = 0.5;
    ellipse.bZenEnFlg = 0;
    ellipse.att = Attr(31, 101);  // SXF line type and colour
    Put(d.EntNo, d.EntEnko, kJwwEnko, ellipse);
    TEntJwwTen point;
    point.att = Attr(1, 1);
    point.start_x = 3;
    Put(d.EntNo, d.EntTen, kJwwTen, point);
    TEntJwwTen marker = point;
    marker.att.nPenStyle = 100;
    marker.nCode = static_cast<uint32_t>(-7);
    marker.radKaitenKaku = kPi / 4;
    marker.dBairitsu = 1.5;
    Put(d.EntNo, d.EntTen, kJwwTen, marker);
    Put(d.EntNo, d.EntMoji, kJwwMoji, MakeMoji(u"日本語の文字列　ｶﾅ", 5, 5));
    Put(d.EntNo, d.EntMoji, kJwwMoji, MakeMoji(u"\U00020BB7野家", 5, 15));

    TEntJwwSunpo dim;
    dim.att = Attr(1, 1);
    dim.Sen = MakeLine(0, -10, 100, -10);
    dim.Moji = MakeMoji(u"１００", 45, -9);
    dim.bSxfMode = 1;
    dim.Ho1 = MakeLine(0, -12, 0, 0);
    dim.Ho2 = MakeLine(100, -12, 100, 0);
    dim.Te1.att = Attr(100, 1);
    dim.Te1.nCode = 3;
    dim.Te2.att = Attr(100, 1);
    dim.Te2.nCode = 3;
    dim.Kt1.att = Attr(1, 1);
    dim.Kt2.att = Attr(1, 1);
    Put(d.EntNo, d.EntSunpo, kJwwSunpo, dim);

    TEntJwwSolid quad;
    quad.att = Attr(1, 4);
    quad.end_x = 10;
    quad.DPoint2_x = 10;
    quad.DPoint2_y = 10;
    quad.DPoint3_y = 10;
    Put(d.EntNo, d.EntSolid, kJwwSolid, quad);
    Put(d.EntNo, d.EntSolid, kJwwSolid, CircularSolid(101, 50, 50, 8));
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0, 200, 0));
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(2, 300, 0));

    // 扉 (0) holds a line, a text and an insert of 取手 (2); 未使用 (1) is
    // reached by nothing; 取手 (2) holds an arc and a ring solid.
    TEntJwwBlockDef door = MakeDef(0, u"扉", true, 0);
    Put(door.mNo, door.mLine, kJwwLine, MakeLine(0, 0, 0, 20));
    Put(door.mNo, door.mMoji, kJwwMoji, MakeMoji(u"ブロック内の文字"));
    Put(door.mNo, door.mBlock, kJwwBlock, MakeInsert(2, 1, 10));
    TEntJwwBlockDef unused = MakeDef(1, u"未使用", false, -1);
    Put(unused.mNo, unused.mLine, kJwwLine, MakeLine(0, 0, 1, 1));
    TEntJwwBlockDef handle = MakeDef(2, u"取手", true, 1);
    Put(handle.mNo, handle.mEnko, kJwwEnko, circle);
    Put(handle.mNo, handle.mSolid, kJwwSolid, CircularSolid(105, 0, 0, 1));
    d.EntBlockDef = {door, unused, handle};
    d.EntBlockNum = 2;
    return d;
}

// One line with every attribute field set.
inline TJwwData OneLineDoc() {
    TJwwData d = DefaultDoc();
    TEntJwwLine l = MakeLine(1.5, -2, 3, 0);
    l.att.lGroup = 0x01020304;
    l.att.nPenStyle = 1;
    l.att.nPenColor = 2;
    l.att.nPenWidth = 3;
    l.att.nLayer = 4;
    l.att.nGLayer = 5;
    l.att.sFlg = 6;
    Put(d.EntNo, d.EntLine, kJwwLine, l);
    return d;
}

// An SXF dimension of the given mode: two extension lines, a marker end
// point, a temporary end point and two reference points.
inline TEntJwwSunpo SxfDimension(uint16_t mode) {
    TEntJwwSunpo p;
    p.att = Attr(1, 1);
    p.Sen = MakeLine(0, 0, 100, 0);
    p.Moji = MakeMoji(u"１００", 40, 2);
    p.bSxfMode = mode;
    p.Ho1 = MakeLine(0, -5, 0, 0);
    p.Ho2 = MakeLine(100, -5, 100, 0);
    p.Te1.att = Attr(100, 1);
    p.Te1.nCode = 3;
    p.Te1.dBairitsu = 1;
    p.Te2.att = Attr(1, 1);
    p.Te2.start_x = 100;
    p.Te2.bKariten = 1;
    p.Kt1.att = Attr(1, 1);
    p.Kt1.start_y = -5;
    p.Kt2.att = Attr(1, 1);
    p.Kt2.start_x = 100;
    p.Kt2.start_y = -5;
    return p;
}

// SXF dimensions in the main list and in a block definition.
inline TJwwData SxfDimensionDoc() {
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntSunpo, kJwwSunpo, SxfDimension(1));
    Put(d.EntNo, d.EntSunpo, kJwwSunpo, SxfDimension(0));
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0, 5, 5));
    TEntJwwBlockDef def = MakeDef(0, u"寸法", true, 0);
    Put(def.mNo, def.mSunpo, kJwwSunpo, SxfDimension(2));
    d.EntBlockDef = {def};
    d.EntBlockNum = 1;
    return d;
}

}  // namespace jwwtest
