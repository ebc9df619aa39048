#pragma once

// Flattening a Jw_cad drawing or symbol: every block insert, nested ones
// included, is replaced by copies of its definition's entities placed where
// the insert shows them, and the inserts, definitions and tree are removed.
// Written once over the document core that the drawing and the symbol
// document share.

#include <cstdint>

#include "jww/JwDocCore.h"

// Copies one explode may make in all (one entity and one draw-order entry
// each), and the size no list may pass.  Checked before anything changes.
inline constexpr std::int64_t kBlockExplodeMaxCopies = 50'000'000;
inline constexpr std::int64_t kBlockExplodeMaxList = 2'147'483'647;

struct TBlockExplodeLimits {
    std::int64_t maxCopies = kBlockExplodeMaxCopies;
    std::int64_t maxList = kBlockExplodeMaxList;
};

// True when every insert was exploded, also when the document has no block
// tree (nothing changes then).  False when the copies would pass a limit or
// memory ran out: every list is then back at its size before the call and
// the blocks are kept, so nothing is drawn twice.  Tree nodes without a
// definition, draw-order entries of an unknown kind or with an index outside
// their list are skipped.  On success the former insert entries stay in the
// draw order as kind 0 entries and the copies follow everything that was
// there, in tree order and within a node in its definition's draw order.
bool BlockExplode(TJwDocCore& doc, const TBlockExplodeLimits& limits = {});

// One copy of entity e, placed by the transform (x, y) -> (b1*x + b2*y + bx,
// b3*x + b4*y + by), appended to its kind's list and to the draw order.
// lf set keeps e's layer; clear puts the copy (every part of a dimension
// included) on layer group l1, layer l2.  False, with nothing appended, when
// a list is full or memory runs out.  e may be an element of doc's own lists.
bool BlockExplodeLine(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                      double b4, const TEntJwwLine& e, bool lf, int32_t l1, int32_t l2);
bool BlockExplodeEnko(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                      double b4, const TEntJwwEnko& e, bool lf, int32_t l1, int32_t l2);
bool BlockExplodeTen(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                     double b4, const TEntJwwTen& e, bool lf, int32_t l1, int32_t l2);
// An image text ("^@BM" name "," numbers) is rebuilt for its new size and
// turn and laid out horizontally from its new start point.
bool BlockExplodeMoji(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                      double b4, const TEntJwwMoji& e, bool lf, int32_t l1, int32_t l2);
// A dimension whose text shows its value (flag 2) gets its value measured
// again when the transform changes lengths or turns.
bool BlockExplodeSunpo(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                       double b4, const TEntJwwSunpo& e, bool lf, int32_t l1, int32_t l2);
// Circular solids (styles 101, 105, 106, 111) are mapped as arcs; any other
// style, above 100 or not, as four corners.
bool BlockExplodeSolid(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                       double b4, const TEntJwwSolid& e, bool lf, int32_t l1, int32_t l2);
