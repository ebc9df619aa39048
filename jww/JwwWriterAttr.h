#pragma once

#include <cstdint>

#include "jww/JwwArchive.h"
#include "jww/JwwTypes.h"

// The attribute block of an object as the writer puts it out at file version
// ver; kind is the entity kind 1-7 or 8 for a block definition.  Below 420
// SXF line types and colours become basic ones (lines and arcs: line types;
// kinds 1-6: colours); then line types and colours that the kind cannot hold
// become the run-wide defaults (points: 1 unless 100; texts: 1 unless 1-9),
// and layers, layer groups above 15 and widths above 30000 become 0.
TEntJwwAttr JwwAttrClamp(int32_t ver, int kind, const TEntJwwAttr& a);

// The clamped block: 15 bytes, or 13 without nPenWidth below version 351.
void AttrOut(TJwwArchiveWriter& ar, int32_t ver, int kind, const TEntJwwAttr& a);
