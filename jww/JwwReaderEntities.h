#pragma once

#include <cstddef>
#include <cstdint>

#include "jww/JwDocCore.h"
#include "jww/JwwArchiveReader.h"

// The entity list and the block definitions of a JWW file, read into the
// lists of a document core (so that the symbol document can share them).
//
// Every count the file gives is checked against the bytes left before a
// list is sized by it: no list is made longer than those bytes could hold,
// each entry taking at least the smallest object (or definition) of the
// format.  A record cut short is dropped and leaves its draw-order entry
// empty; once the end of the file is reached the walk stops.  An unknown
// class name, a tag of no class read so far, a missing count or a block
// definition whose head cannot be read end the walk with TJwwReadError; what
// was read so far stays.

// The smallest object: a class reference and a point of a version below
// 351 without its marker fields.
inline constexpr std::uint64_t kJwwMinObjectBytes = 2 + 33;
// The smallest block definition: a class reference, the head of a version
// below 351, an empty name and a COUNT.
inline constexpr std::uint64_t kJwwMinBlockDefBytes = 2 + 25 + 1 + 2;
// The longest class name the reader takes; every known name is far shorter.
inline constexpr std::size_t kJwwMaxClassNameBytes = 2047;

// The count n cut to what left bytes could hold at minBytes an entry.
inline uint32_t JwwBoundedCount(uint32_t n, std::uint64_t left, std::uint64_t minBytes) {
    const std::uint64_t most = left / minBytes;
    return n < most ? n : static_cast<uint32_t>(most);
}

// The preview's limit: objects whose tags may be read in all, counted over
// the entity list and the definitions' contents.
struct TJwwPreviewLimit {
    int64_t max = 0;
    int64_t taken = 0;
    bool Reached() const { return taken >= max; }
};

// Reads the entity list and then the block definitions at document version
// ver.  With a limit it reads as the preview does.
void JwwEntitiesIn(TJwwArchiveReader& ar, TJwDocCore& d, int32_t ver, TJwwPreviewLimit* limit = nullptr);
