#pragma once

#include <cstdint>

#include "jww/JwwArchive.h"
#include "jww/JwwData.h"

// True when every table the header writes has its full length: 16 layer
// groups, 256 layers, 10 pens, 8 + 5 + 4 line types, 257 SXF colours, 33 SXF
// line types and 10 text kinds.  A document that was never given its
// defaults fails this, and the writer refuses it.
bool JwwHeaderTablesComplete(const TJwwData& d);

// The file header of version ver, from the identifier to the current text
// settings, with the version gates and the writer's clamps.  The tables must
// be complete (JwwHeaderTablesComplete).
void JwwHeaderOut(TJwwArchiveWriter& ar, const TJwwData& d, int32_t ver);

// Clamps shared by the header's text kinds and the texts of the entity list:
// |v| raised to 1e-10 and lowered to 1e10.
double JwwTextSizeOut(double v);
