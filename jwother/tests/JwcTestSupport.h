#pragma once

// JWC drawings for the tests: a drawing holding every kind of content, the
// bytes a document writes, and the places in a written file that the tests
// change by hand.

#include <filesystem>
#include <string>

#include "jwother/JwcData.h"
#include "jwother/tests/JwkTestSupport.h"
#include "platform/tests/TempFolder.h"

namespace jwctest {

using jwktest::ReadBytes;
using jwktest::WriteBytes;

// Where the parts of a file with float group scales begin.
inline constexpr std::size_t kBlock4 = 600;
inline constexpr std::size_t kBody = 800;
inline constexpr std::size_t kFixedEnd = 2421;
inline constexpr std::size_t kFixedEndWordScales = 2389;

// The bytes d writes, or "" when FileOut refuses.
inline std::string Written(TJwcData& d)
{
    TempFolder dir{"jwcw"};
    if (!d.FileOut(dir / "x.jwc")) return {};
    return ReadBytes(dir / "x.jwc");
}

// The identification with the group-scale character set to c.
inline std::u16string IdWithScaleFlag(char16_t c)
{
    std::u16string id = kJwcDefaultId;
    id[kJwcScaleFlagIndex] = c;
    return id;
}

// A default drawing with the scale form given; its content as the caller adds it.
inline TJwcData DefaultDrawing(bool floatScales = true)
{
    TJwcData d;
    d.DataDefaultSet();
    if (!floatScales) {
        d.Enthd.jwID = IdWithScaleFlag(u'i');
        d.Enthd.scaleF = false;
    }
    return d;
}

// Every kind, virtual points, memo lines, Japanese names and image texts.
inline TJwcData FullDrawing(int psize, bool floatScales = true)
{
    TJwcData d = DefaultDrawing(floatScales);
    d.Enthd.psize = psize;
    d.Enthd.dataUnit = JwcDataUnit(psize, d.Enthd.drawWidth);
    d.Enthd.comment1 = u"旧図面メモ";
    d.Enthd.comment2 = u"二行目";
    d.Enthd.drawtime = 754;
    d.Enthd.flgPthin = 3;
    d.Enthd.svScrnScl = 2.5f;
    d.EntVten[0] = {7.0f, 8.0f, 0x12};
    d.AddEntVten(1, 2, 10.5, -20.25);
    d.AddEntVten(15, 15, 1000, 2000);
    d.EntMjtp[0] = {3, 11, 12, 13};
    d.EntLgrp[2].scale = 50.0f;
    d.EntLgrp[2].srchF = 0;
    d.EntLgrp[2].dispF = 2;
    d.EntLgrp[2].w_lay = 0x25;
    d.EntLgrp[2].name = u"平面図";
    d.EntLgrp[15].name = u"GROUP-15-LONGNAM";
    d.EntLay[0x25].name = u"壁芯";
    d.EntLay[0x25].dispF = 0;
    d.EntLay[255].name = u"LAYER255";
    d.AddEntPre();
    d.AddEntLine(2, 5, 3, 12, 0x11, 0.1, 0.2, 123.456, -78.9);
    d.AddEntLine(0, 0, 1, 1, 0, -500, 250, 1e4, 3.3);
    d.AddEntArc(2, 5, 4, 2, 0x13, 50, 60, 25, 1, 350, 10, 0);
    d.AddEntArc(1, 1, 2, 3, 0, -5, -6, 7, 0.5, 0, 360, 33.25);
    d.AddEntMoji(2, 5, 3, 4, 1, 2, 31, 2, u"日本語の文字");
    d.AddEntMoji(0, 1, 10, 0x3FE, 5, 5, 25, 5, u"^@BM%temp%pic.png,10,20");
    d.AddEntMoji(0, 2, 1, 0, 9, 9, 9, 9, u"one%temp%two");
    d.AddEntTen(3, 3, 5, 0x13, 4.75, -4.75);
    d.AddEntTen(0, 0, 9, 0, 1e-3, 2e-3);
    d.AddEntPost();
    return d;
}

}  // namespace jwctest
