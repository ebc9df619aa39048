#pragma once

#include "jww/JwwArchiveReader.h"
#include "jww/JwwData.h"

// The header walk of the JWW reader: identifier, version, memo, layer and
// group tables, settings, pens, line types, the SXF tables from version 420
// and the text settings, with the version gates of versions 220 to 700 and
// the substitutions made while reading (line-width mode, print resolution,
// text sizes that are not numbers).  The tables are sized and zero-filled
// first; what a version does not carry keeps the document's emptied value.
// Throws TJwwReadError: "JWW-Header Error", "JWW-Version Error" or, for a
// header cut short, "File I/O Error".
void JwwHeaderIn(TJwwArchiveReader& ar, TJwwData& d);
