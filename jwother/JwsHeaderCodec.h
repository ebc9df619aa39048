#pragma once

#include <cstdint>

#include "jwother/JwsData.h"
#include "jww/JwwArchive.h"
#include "jww/JwwArchiveReader.h"

// The fixed 452-byte header of a JWS file: "JwsData", 193 filler bytes,
// the version at offset 200, the base point, the sixteen layer-group
// scales at 220, six reserved integers, six reserved doubles and the
// extents; the entity list follows at 452.

inline constexpr int kJwsHeaderBytes = 452;
inline constexpr int kJwsFillerBytes = 193;
inline constexpr int kJwsLayerGroups = 16;
// The versions a reader takes.
inline constexpr int32_t kJwsMinVersion = 230;
inline constexpr int32_t kJwsMaxVersion = 700;

inline constexpr const char* kJwsHeaderError = "JWS-Header Error";
inline constexpr const char* kJwsVersionError = "JWS-Version Error";

// Reads the header into d.Enthd and the scales of d.EntLgrp (resized to 16
// groups: state 2, write layer 0, no protection, no name).  Every field
// keeps what was read before a failure.  Throws TJwwReadError with
// "JWS-Header Error", "JWS-Version Error" or, for a header cut anywhere
// short of its 452 bytes, "File I/O Error".
void JwsHeaderIn(TJwwArchiveReader& ar, TJwsData& d);

// Writes the header for version ver (jwVer is not looked at); d.EntLgrp
// must hold the 16 layer groups.
void JwsHeaderOut(TJwwArchiveWriter& ar, const TJwsData& d, int32_t ver);
