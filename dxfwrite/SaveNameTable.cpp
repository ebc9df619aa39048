// Unique and valid table names for the DXF output model; see SaveNameTable.h.
#include "dxfwrite/SaveNameTable.h"

#include <charconv>

#include "common/Strings.h"
#include "common/TextCleaners.h"
#include "common/TextWidth.h"

namespace SaveUnit {

namespace {

// Finds table names without regard to case and makes new ones valid and free. Cleaning has to come
// before Unique, because it can make two names equal: A/B and A:B both become A_B. Unique records
// nothing itself, so the caller must Add the result; two calls with no Add between them return the
// same name. Each slot holds a hash and an entry number, and that number indexes the start offsets
// and positions.
bool IsForbiddenNameChar(char16_t c) {
    if (c < 0x20) return true;
    switch (c) {
        case u'<': case u'>': case u'/': case u'\\': case u'"': case u':':
        case u';': case u'?': case u'*': case u'|': case u'=': case u'`':
            return true;
        default:
            return false;
    }
}

std::u16string Decimal(long long i) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, i);
    return std::u16string(buf, r.ptr);
}

}  // namespace

std::u16string CleanTableName(const std::u16string& na) {
    if (DelBlank(na).empty()) return u"NONAME";
    std::u16string s = na;
    for (char16_t& c : s)
        if (IsForbiddenNameChar(c)) c = u'_';
    return s;
}

int TDXFNameTable::Find(const std::u16string& na) const {
    const std::u16string up = UpperStr(na);
    return FindUpper(up, std::hash<std::u16string_view>{}(up));
}

std::u16string_view TDXFNameTable::UpperOf(int entry) const {
    const std::size_t k = static_cast<std::size_t>(entry);
    const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : upper_.size();
    return std::u16string_view(upper_).substr(starts_[k], end - starts_[k]);
}

int TDXFNameTable::FindUpper(std::u16string_view up, std::uint64_t hash) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        // An empty slot ends the probe, and a table at most half full has one to reach.
        if (s.entry < 0) return -1;
        if (s.hash == hash && UpperOf(s.entry) == up) return positions_[static_cast<std::size_t>(s.entry)];
    }
}

void TDXFNameTable::Grow() {
    std::vector<Slot> grown(slots_.empty() ? 16 : slots_.size() * 2);
    const std::size_t mask = grown.size() - 1;
    // Entries are already distinct, so the stored hashes refile them without comparing texts. The
    // swap comes last, so a failed allocation leaves the old table whole.
    for (const Slot& s : slots_) {
        if (s.entry < 0) continue;
        std::size_t i = s.hash & mask;
        while (grown[i].entry >= 0) i = (i + 1) & mask;
        grown[i] = s;
    }
    slots_.swap(grown);
}

std::u16string TDXFNameTable::Unique(const std::u16string& na, int cut) {
    std::u16string key = na;
    // The separator keeps name and cut apart: without it, "A" with cut 12 and "A1" with cut 2
    // would share the key "A12".
    key.push_back(u'\0');
    key += Decimal(cut);
    auto it = resume_.find(key);
    if (it == resume_.end()) {
        if (Find(na) < 0) return na;
        it = resume_.emplace(std::move(key), 1).first;
    }
    for (long long i = it->second;; ++i) {
        const std::u16string suffix = u"_" + Decimal(i);
        std::u16string cand;
        if (cut < 0) {
            cand = na + suffix;
        } else {
            // The underscore is not counted: cut 8 and suffix "_12" leave 6 columns for na.
            const int w = cut - static_cast<int>(suffix.size() - 1);
            int next = 0;
            cand = CopyStrByWidth(na, 0, w < 0 ? 0 : w, next) + suffix;
        }
        if (Find(cand) < 0) {
            // Stores i, not i + 1, because the caller may never add this candidate.
            it->second = i;
            return cand;
        }
    }
}

void TDXFNameTable::Add(const std::u16string& na, int pos) {
    const std::u16string up = UpperStr(na);
    const std::uint64_t hash = std::hash<std::u16string_view>{}(up);
    if (FindUpper(up, hash) >= 0) return;
    // With 16 slots the ninth name doubles the table, as 18 > 16. Growing before the lists change
    // means a failure here alters no entry.
    if ((starts_.size() + 1) * 2 > slots_.size()) Grow();
    const int entry = static_cast<int>(starts_.size());
    const std::size_t textSize = upper_.size();
    try {
        starts_.push_back(textSize);
        upper_ += up;
        positions_.push_back(pos);
    } catch (...) {
        // The three lists must stay in step, so a failed append undoes them all; the slot is
        // filled only afterwards.
        starts_.resize(static_cast<std::size_t>(entry));
        upper_.resize(textSize);
        positions_.resize(static_cast<std::size_t>(entry));
        throw;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].entry >= 0) i = (i + 1) & mask;
    slots_[i] = {hash, entry};
}

void TDXFNameTable::Clear() {
    slots_.clear();
    upper_.clear();
    starts_.clear();
    positions_.clear();
    // A remembered name counts as taken, so a leftover here would make Unique add a suffix to a
    // name that is free again.
    resume_.clear();
}

}  // namespace SaveUnit
