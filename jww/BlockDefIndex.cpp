// The hash index over block definition names and numbers (see the header).

#include "jww/BlockDefIndex.h"

#include <algorithm>

#include "common/NumberText.h"
#include "common/Strings.h"

namespace {

const std::u16string kSfigTail = u"@@SFIG";

}  // namespace

std::size_t BlockNameTailPos(const std::u16string& name) {
    const std::size_t pos = UpperStr(name).find(kSfigTail);
    // The position was found in the uppercased copy; the minimum keeps it within name, as substr
    // throws when it starts past the end.
    return pos == std::u16string::npos ? pos : std::min(pos, name.size());
}

std::u16string BlockNameCut(const std::u16string& name) {
    const std::size_t pos = BlockNameTailPos(name);
    return pos == std::u16string::npos ? name : name.substr(0, pos);
}

void TBlockDefIndex::Reset() {
    // Counts up and is not cleared with the rest, which is how FreeTildeName notices a reset made
    // inside Find.
    ++generation_;
    count_ = 0;
    first_.clear();
    largest_ = 0;
    trackUsed_ = false;
    used_.clear();
    freeFrom_ = 0;
    tildeFrom_.clear();
}

void TBlockDefIndex::Add(std::size_t i, const TEntJwwBlockDef& d) {
    // emplace leaves an existing key alone, so of several definitions with one cut name the lowest
    // index stays.
    first_.emplace(BlockNameCut(d.strName), static_cast<int32_t>(i));
    largest_ = std::max(largest_, d.nNumber);
    if (trackUsed_) used_.insert(d.nNumber);
}

void TBlockDefIndex::Sync(const std::vector<TEntJwwBlockDef>& defs) {
    if (defs.size() < count_) Reset();
    for (; count_ < defs.size(); ++count_) Add(count_, defs[count_]);
}

int32_t TBlockDefIndex::Find(const std::vector<TEntJwwBlockDef>& defs, const std::u16string& cut) {
    Sync(defs);
    const auto it = first_.find(cut);
    if (it == first_.end()) return -1;
    const auto i = static_cast<std::size_t>(it->second);
    if (BlockNameCut(defs[i].strName) == cut) return it->second;
    // Renamed in place since it was taken in: index the list anew.
    Reset();
    Sync(defs);
    const auto again = first_.find(cut);
    return again == first_.end() ? -1 : again->second;
}

std::u16string TBlockDefIndex::FreeTildeName(const std::vector<TEntJwwBlockDef>& defs,
                                             const std::u16string& base) {
    Sync(defs);
    // Read after Sync, whose own reset must not count as a change during the search.
    const uint64_t generation = generation_;
    int n = tildeFrom_.try_emplace(base, 1).first->second;
    // At most one candidate per definition is taken, so this ends.
    for (;; ++n) {
        std::u16string candidate = base + u"~" + IntToStrZ(n);
        const bool taken = Find(defs, candidate) >= 0;
        if (generation_ != generation) return FreeTildeName(defs, base);  // indexed anew: the hint is gone
        if (!taken) {
            // The hint stays at n, not n + 1, since the name is not in the list yet: with A and
            // A~1 present, A~2 is returned each time until it is added.
            tildeFrom_[base] = n;
            return candidate;
        }
    }
}

uint32_t TBlockDefIndex::NextNumber(const std::vector<TEntJwwBlockDef>& defs) {
    Sync(defs);
    if (defs.empty()) return 0;
    // Gaps are not filled here: numbers 3 and 7 give 8.
    if (largest_ != UINT32_MAX) return largest_ + 1;
    // The set is filled once from the whole list, after which Add keeps it current. With 0, 1 and
    // UINT32_MAX in use, freeFrom_ stops at 2.
    if (!trackUsed_) {
        trackUsed_ = true;
        for (const TEntJwwBlockDef& d : defs) used_.insert(d.nNumber);
    }
    while (used_.contains(freeFrom_)) ++freeFrom_;
    return freeFrom_;
}
