#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <vector>

#include "jww/JwwTypes.h"
#include "platform/HugePages.h"
#include "platform/StopSignals.h"

// The rules the add operations share: attribute clamps and checks, the
// mapping of the flags argument onto sFlg, angles, text kinds, and the growth
// and trimming of the lists.

namespace JwAdd {

// Growth steps of the lists: the main list's, and a block definition's.
inline constexpr std::size_t kMainListStep = 1000;
inline constexpr std::size_t kBlockListStep = 500;

// Layer groups and layers outside 0-15 become 0.
inline int32_t ClampLayer(int32_t v) { return v < 0 || v > 15 ? 0 : v; }

// Degrees to radians as the document stores angles.
double DegToRad(double deg);

// A colour that is not a valid pen number - one that does not even fit the
// 16-bit field included - becomes the run-wide default pen.
uint16_t CheckedPen(int32_t co);
// The same for a colour and a line type together; a line type that does not
// fit its 8-bit field becomes the default line type.
void CheckedPenLtype(int32_t co, int32_t tp, uint16_t& pen, uint8_t& ltype);

// Attribute block with colour and line type checked; sFlg 0.
TEntJwwAttr PenLtypeAttr(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd);
// Attribute block with the colour checked and nPenStyle 0; sFlg 0.
TEntJwwAttr PenAttr(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd);

// sFlg bits selected by the flags argument, by kind.
uint16_t LineFlags(int32_t fl);   // lines, dimension and extension lines
uint16_t ArcTenFlags(int32_t fl); // arcs and points
uint16_t MojiFlags(int32_t fl);   // texts and dimension texts
uint16_t SolidFlags(int32_t fl);  // solids, block inserts, block definitions
uint16_t SxfTenFlags(int32_t fl); // the points of SXF dimensions

// Text kind: when ms mod 10000 (sign of ms) is 1-10, the sizes, spacing and
// colour come from that kind and ms stays; otherwise only the ten-thousands
// part of ms survives.  A kind beyond the end of the table (a document that
// was never defaulted) keeps the given values.
void ApplyMojiKind(const std::vector<TEntJwwMojiType>& kinds, int32_t& ms, double& pw, double& ph,
                   double& pd, int32_t& co);

// Makes room for one more element: a full list grows by `step` elements
// at first, then by its own size, so that building a large drawing copies
// each element a bounded number of times instead of once per step.
// A sheet seen through many viewports fills lists of hundreds of megabytes:
// their blocks are asked for huge pages, one fault per 2 MiB instead of one
// per 4 KiB. Moving such a list takes seconds, so a stop is looked for
// between its pieces and throws TListMoveStopped: a stopped document is
// never written.
template <class T>
void GrowFor(std::vector<T>& v, std::size_t step) {
    if (v.size() == v.capacity()) ReserveInHugePages(v, v.size() + std::max(step, v.size()), &StopSignalled);
}

// Capacity exactly the size; throws std::bad_alloc and leaves v as it was
// when the smaller block cannot be had. With stopped given, a stop is looked
// for between the pieces of the move as GrowFor does, and throws
// TListMoveStopped.
template <class T>
void Trim(std::vector<T>& v, TStopQuery stopped = nullptr) {
    if (v.capacity() == v.size()) return;
    std::vector<T> t;
    t.reserve(v.size());
    // The new block is filled whole right away: each piece is backed as the
    // move reaches it, since backing the whole of a block of hundreds of
    // megabytes at once takes seconds.
    AdviseHugePages(t.data(), t.capacity() * sizeof(T));
    MoveAllInto(v, t, stopped, true);
    v.swap(t);
}

}  // namespace JwAdd
