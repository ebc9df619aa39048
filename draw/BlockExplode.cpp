// Exploding every block insert of a drawing or symbol into plain entities.
// The copies are counted and their room reserved before the first one is
// made, so a drawing too large for the limits is refused untouched, and a
// copy that still fails (memory) takes every list back to where it was.

#include "draw/BlockExplode.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <vector>

#include "draw/BlockArcMemo.h"
#include "platform/HugePages.h"

namespace {

constexpr uint8_t kOwnLayers = 0x40;

// Entries of one kind: index into the counts below.
constexpr std::size_t kKinds = 6;

// The list of kind k (1-6) of a definition, its size.
std::size_t DefListSize(const TEntJwwBlockDef& d, int32_t kind) {
    switch (kind) {
    case kJwwLine: return d.mLine.size();
    case kJwwEnko: return d.mEnko.size();
    case kJwwTen: return d.mTen.size();
    case kJwwMoji: return d.mMoji.size();
    case kJwwSunpo: return d.mSunpo.size();
    case kJwwSolid: return d.mSolid.size();
    default: return 0;
    }
}

// An entry that names an existing entity of kinds 1-6 of its definition.
bool Copyable(const TEntJwwBlockDef& d, const TEntJwwNo& n) {
    return n.EntType >= kJwwLine && n.EntType <= kJwwSolid && n.EntNo >= 0 &&
           static_cast<std::size_t>(n.EntNo) < DefListSize(d, n.EntType);
}

const TEntJwwBlockDef* NodeDef(const TJwDocCore& doc, const TEntJwwBlockTree& node) {
    if (node.defno < 0 || static_cast<std::size_t>(node.defno) >= doc.EntBlockDef.size())
        return nullptr;
    return &doc.EntBlockDef[static_cast<std::size_t>(node.defno)];
}

using TKindCounts = std::array<std::int64_t, kKinds>;

// The copies each kind list would receive.  Per definition first, so the
// count costs the nodes plus the definitions' entries, not their product.
TKindCounts CountCopies(const TJwDocCore& doc) {
    std::vector<TKindCounts> perDef(doc.EntBlockDef.size(), TKindCounts{});
    for (std::size_t i = 0; i < doc.EntBlockDef.size(); ++i) {
        const TEntJwwBlockDef& d = doc.EntBlockDef[i];
        for (const TEntJwwNo& n : d.mNo)
            if (Copyable(d, n)) ++perDef[i][static_cast<std::size_t>(n.EntType - 1)];
    }
    TKindCounts total{};
    for (const TEntJwwBlockTree& node : doc.EntBlockTree) {
        if (!NodeDef(doc, node)) continue;
        // A list holds below 2^31 entries and the tree is capped far below
        // 2^32 nodes, so the sums stay well inside 64 bits.
        const TKindCounts& c = perDef[static_cast<std::size_t>(node.defno)];
        for (std::size_t k = 0; k < kKinds; ++k) total[k] += c[k];
    }
    return total;
}

template <class T>
bool FitsList(const std::vector<T>& v, std::int64_t add, const TBlockExplodeLimits& lim) {
    return static_cast<std::int64_t>(v.size()) + add <= lim.maxList;
}

// Room for the copies, backed at once: every entry of it is written.
template <class T>
void Reserve(std::vector<T>& v, std::int64_t add) {
    ReserveToFill(v, v.size() + static_cast<std::size_t>(add));
}

// Room for the copies in every list, the largest block first: each list
// leaves its old block behind as it moves, and a smaller list's new block
// can then be carved from it instead of from memory the system has yet to
// hand over.
void ReserveLargestFirst(TJwDocCore& doc, std::int64_t copies, const TKindCounts& add) {
    struct TStep {
        std::size_t bytes;
        void (*reserve)(TJwDocCore&, std::int64_t);
        std::int64_t add;
    };
    auto bytes = [](const auto& v, std::int64_t n) {
        return (v.size() + static_cast<std::size_t>(n)) * sizeof(v[0]);
    };
    std::array<TStep, kKinds + 1> steps{{
        {bytes(doc.EntNo, copies), [](TJwDocCore& d, std::int64_t n) { Reserve(d.EntNo, n); }, copies},
        {bytes(doc.EntLine, add[0]), [](TJwDocCore& d, std::int64_t n) { Reserve(d.EntLine, n); }, add[0]},
        {bytes(doc.EntEnko, add[1]), [](TJwDocCore& d, std::int64_t n) { Reserve(d.EntEnko, n); }, add[1]},
        {bytes(doc.EntTen, add[2]), [](TJwDocCore& d, std::int64_t n) { Reserve(d.EntTen, n); }, add[2]},
        {bytes(doc.EntMoji, add[3]), [](TJwDocCore& d, std::int64_t n) { Reserve(d.EntMoji, n); }, add[3]},
        {bytes(doc.EntSunpo, add[4]), [](TJwDocCore& d, std::int64_t n) { Reserve(d.EntSunpo, n); }, add[4]},
        {bytes(doc.EntSolid, add[5]), [](TJwDocCore& d, std::int64_t n) { Reserve(d.EntSolid, n); }, add[5]},
    }};
    std::sort(steps.begin(), steps.end(), [](const TStep& a, const TStep& b) { return a.bytes > b.bytes; });
    for (const TStep& step : steps) step.reserve(doc, step.add);
}

template <class T>
void TrimTo(std::vector<T>& v, std::size_t n) {
    if (v.size() > n) v.erase(v.begin() + static_cast<std::ptrdiff_t>(n), v.end());
}

struct TListSizes {
    std::size_t no, line, enko, ten, moji, sunpo, solid;

    explicit TListSizes(const TJwDocCore& d)
        : no(d.EntNo.size()), line(d.EntLine.size()), enko(d.EntEnko.size()),
          ten(d.EntTen.size()), moji(d.EntMoji.size()), sunpo(d.EntSunpo.size()),
          solid(d.EntSolid.size()) {}

    void RestoreIn(TJwDocCore& d) const {
        TrimTo(d.EntNo, no);
        TrimTo(d.EntLine, line);
        TrimTo(d.EntEnko, enko);
        TrimTo(d.EntTen, ten);
        TrimTo(d.EntMoji, moji);
        TrimTo(d.EntSunpo, sunpo);
        TrimTo(d.EntSolid, solid);
    }
};

bool CopyEntry(TJwDocCore& doc, const TEntJwwBlockDef& d, const TEntJwwNo& n,
               const TEntJwwBlockTree& node, bool lf, int32_t l1, int32_t l2, TBlockArcMemo& memo) {
    const std::size_t i = static_cast<std::size_t>(n.EntNo);
    const double bx = node.x, by = node.y, b1 = node.r1, b2 = node.r2, b3 = node.r3,
                 b4 = node.r4;
    switch (n.EntType) {
    case kJwwLine: return BlockExplodeLine(doc, bx, by, b1, b2, b3, b4, d.mLine[i], lf, l1, l2);
    case kJwwEnko:
        return BlockExplodeEnko(doc, bx, by, b1, b2, b3, b4, d.mEnko[i], lf, l1, l2, memo);
    case kJwwTen: return BlockExplodeTen(doc, bx, by, b1, b2, b3, b4, d.mTen[i], lf, l1, l2);
    case kJwwMoji: return BlockExplodeMoji(doc, bx, by, b1, b2, b3, b4, d.mMoji[i], lf, l1, l2);
    case kJwwSunpo:
        return BlockExplodeSunpo(doc, bx, by, b1, b2, b3, b4, d.mSunpo[i], lf, l1, l2);
    case kJwwSolid:
        return BlockExplodeSolid(doc, bx, by, b1, b2, b3, b4, d.mSolid[i], lf, l1, l2, memo);
    default: return true;
    }
}

bool CopyAll(TJwDocCore& doc) {
    TBlockArcMemo memo;
    for (const TEntJwwBlockTree& node : doc.EntBlockTree) {
        const TEntJwwBlockDef* d = NodeDef(doc, node);
        if (!d) continue;
        const bool lf = (node.att.nPenStyle & kOwnLayers) != 0;
        const int32_t l1 = node.att.nGLayer;
        const int32_t l2 = node.att.nLayer;
        for (const TEntJwwNo& n : d->mNo)
            if (Copyable(*d, n) && !CopyEntry(doc, *d, n, node, lf, l1, l2, memo)) return false;
    }
    return true;
}

}  // namespace

bool BlockExplode(TJwDocCore& doc, const TBlockExplodeLimits& limits) {
    if (doc.EntBlockTree.empty()) return true;

    TKindCounts add{};
    try {
        add = CountCopies(doc);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::int64_t copies = 0;
    for (std::int64_t c : add) copies += c;
    if (copies > limits.maxCopies) return false;
    if (!FitsList(doc.EntNo, copies, limits) || !FitsList(doc.EntLine, add[0], limits) ||
        !FitsList(doc.EntEnko, add[1], limits) || !FitsList(doc.EntTen, add[2], limits) ||
        !FitsList(doc.EntMoji, add[3], limits) || !FitsList(doc.EntSunpo, add[4], limits) ||
        !FitsList(doc.EntSolid, add[5], limits))
        return false;

    const TListSizes before(doc);
    try {
        ReserveLargestFirst(doc, copies, add);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!CopyAll(doc)) {
        before.RestoreIn(doc);
        return false;
    }

    doc.EntNo.shrink_to_fit();
    doc.EntLine.shrink_to_fit();
    doc.EntEnko.shrink_to_fit();
    doc.EntTen.shrink_to_fit();
    doc.EntMoji.shrink_to_fit();
    doc.EntSunpo.shrink_to_fit();
    doc.EntSolid.shrink_to_fit();

    ReleaseList(doc.EntBlockTree);
    doc.EntBlockNum = 0;
    ReleaseList(doc.EntBlockDef);
    ReleaseList(doc.EntBlock);
    for (TEntJwwNo& n : doc.EntNo)
        if (n.EntType == kJwwBlock) n = {0, 0};
    return true;
}
