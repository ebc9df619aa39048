#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "jww/JwDocCore.h"
#include "jww/JwwArchive.h"

// What the entity list and the block definitions are written for.
struct TJwwWriteSettings {
    int32_t ver = 600;     // the file version being written
    int32_t docVer = 600;  // the document's own version (its jwVer)
    int32_t opt = 0;       // the writer's options (FileOutOpt)
};

// The number under which block number n is written, by the definitions'
// marks: the first definition numbered n gives its ref_no when it is
// referenced, else n itself; 0 when no definition is numbered n.
uint32_t JwwChangeBlockNo(const TJwDocCore& d, uint32_t n);

// The numbers the written file gives its block definitions.  The definitions
// written are those marked as referenced (ref_flag), numbered 0, 1, 2 ... in
// array order; an insert is written only when the first definition with its
// number is one of them, so that no insert of the file can point at a
// definition the file does not hold, or at the wrong one.
class TJwwBlockNumbers {
public:
    explicit TJwwBlockNumbers(const TJwDocCore& d);
    // The written number of block number n; none when its definition is not
    // written (or there is none).
    std::optional<uint32_t> Written(uint32_t n) const;
    // Number of definitions written.
    uint32_t Count() const { return count_; }

private:
    std::unordered_map<uint32_t, uint32_t> written_;
    uint32_t count_ = 0;
};

// The fewest bytes that a file of version 351 or later gives one record of
// kind (kJwwLine ... kJwwSolid): its class tag, attributes and fixed fields,
// its strings empty. A block insertion counts nothing, as it is written only
// when its definition is. Counted over a drawing's lists while it is made,
// they tell early that the drawing will not fit an allowance of bytes; the
// exact count is FileOutBytes'.
uint64_t JwwRecordBytesAtLeast(int kind);
// The fewest bytes one STRING field takes for text s, in either string form
// and whatever the writer's options: its length and one byte for each
// character the writer keeps, up to the longest string. moji: s is a text's
// string, which the options may replace ("%%...") or shorten ("^@BM...").
// A megabyte text is a megabyte written: counted as empty, an array of it
// would fill the memory long before the drawing is found too large.
uint64_t JwwStringBytesAtLeast(const std::u16string& s, bool moji);

// The fewest bytes of one list's records, strings included, counted as they
// are added: each call counts only what came since the last, so that a
// drawing being made may ask after every entity. One tally serves one list;
// a list that lost records is counted afresh.
class TJwwBytesTally {
public:
    // The main list of d, or the records of definition b.
    uint64_t Count(const TJwDocCore& d);
    uint64_t Count(const TEntJwwBlockDef& b);
    // Of what was counted, the part the strings take beyond their lengths.
    uint64_t StringBytes() const { return strings_; }

private:
    template <class Lists>
    uint64_t CountList(const Lists& l);
    // Records counted of each kind, kJwwLine ... kJwwSolid.
    std::array<std::size_t, 6> counted_{};
    uint64_t bytes_ = 0;
    uint64_t strings_ = 0;
};

// The same counted at once over the main list; over one block definition,
// its own object and name included.
uint64_t JwwMainListBytesAtLeast(const TJwDocCore& d);
uint64_t JwwDefBytesAtLeast(const TEntJwwBlockDef& b);

// The entity list (COUNT and objects of the main draw order) and the block
// definitions (COUNT and one "CDataList" object per written definition, each
// followed by its own objects).  Draw-order entries of another kind, or whose
// index lies outside their kind's list, are skipped without trace.
void JwwEntitiesOut(TJwwArchiveWriter& ar, const TJwDocCore& d, const TJwwWriteSettings& s);
