// Reading and writing the fixed header of a JWS file.

#include "jwother/JwsHeaderCodec.h"

#include <string>

#include "common/Encoding.h"

namespace {
// Compared with the raw bytes on reading and written as it stands, so the converted text in jwID
// never decides whether a file is accepted.
constexpr const char kJwsId[] = "JwsData";
}  // namespace

void JwsHeaderIn(TJwwArchiveReader& ar, TJwsData& d) {
    TEntJwsHeader& h = d.Enthd;
    // Sized before the first read, so even a refused identifier leaves 16 groups; the scale loop
    // below takes one double per group, 128 bytes from 220 to 348.
    d.EntLgrp.resize(kJwsLayerGroups);
    const std::string id = ar.BytesIn(7);
    h.jwID = SjisBytesToStr(id);
    if (id != kJwsId) throw TJwwReadError(kJwsHeaderError);
    ar.Skip(kJwsFillerBytes);
    h.jwVer = ar.IntIn();
    if (h.jwVer < kJwsMinVersion || h.jwVer > kJwsMaxVersion) throw TJwwReadError(kJwsVersionError);
    h.BasePoint_x = ar.DoubleIn();
    h.BasePoint_y = ar.DoubleIn();
    for (TEntJwwLayerGroup& g : d.EntLgrp) {
        g.adScale = ar.DoubleIn();
        // The file holds only the scale; resize keeps groups already present, so their other
        // fields are set here.
        g.anGLay = 2;
        g.anWriteLay = 0;
        g.anGLayProtect = 0;
        g.aStrGLayName.clear();
    }
    // List order is file order: 24 bytes of integers from 348, then 48 of doubles, leaving the
    // extents at 420.
    for (int32_t* v : {&h.dmy01, &h.dmy02, &h.dmy03, &h.dmy04, &h.dmy05, &h.dmy06}) *v = ar.IntIn();
    for (double* v : {&h.dmy11, &h.dmy12, &h.dmy13, &h.dmy14, &h.dmy15, &h.dmy16}) *v = ar.DoubleIn();
    // Every value whole or the header fails: an extent made of the bytes
    // that happen to be there would pass for the symbol's.
    for (double* v : {&h.Mx1, &h.My1, &h.Mx2, &h.My2}) *v = ar.DoubleIn();
}

void JwsHeaderOut(TJwwArchiveWriter& ar, const TJwsData& d, int32_t ver) {
    const TEntJwsHeader& h = d.Enthd;
    ar.RawOut(kJwsId);
    ar.RawOut(std::string(kJwsFillerBytes, '.'));
    ar.IntOut(ver);
    ar.DoubleOut(h.BasePoint_x);
    ar.DoubleOut(h.BasePoint_y);
    // Counts to the constant, not the list's size, so extra groups cannot shift the fields that
    // follow.
    for (int g = 0; g < kJwsLayerGroups; ++g) ar.DoubleOut(d.EntLgrp[static_cast<std::size_t>(g)].adScale);
    for (int32_t v : {h.dmy01, h.dmy02, h.dmy03, h.dmy04, h.dmy05, h.dmy06}) ar.IntOut(v);
    for (double v : {h.dmy11, h.dmy12, h.dmy13, h.dmy14, h.dmy15, h.dmy16}) ar.DoubleOut(v);
    for (double v : {h.Mx1, h.My1, h.Mx2, h.My2}) ar.DoubleOut(v);
}
