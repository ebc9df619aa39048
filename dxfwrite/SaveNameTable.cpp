// Unique and valid table names for the DXF output model; see SaveNameTable.h.
#include "dxfwrite/SaveNameTable.h"

#include <charconv>

#include "common/Strings.h"
#include "common/TextCleaners.h"
#include "common/TextWidth.h"

namespace SaveUnit {

namespace {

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
    const auto it = first_.find(UpperStr(na));
    return it == first_.end() ? -1 : it->second;
}

std::u16string TDXFNameTable::Unique(const std::u16string& na, int cut) {
    if (Find(na) < 0) return na;
    std::u16string key = na;
    key.push_back(u'\0');
    key += Decimal(cut);
    long long& from = resume_.try_emplace(key, 1).first->second;
    for (long long i = from;; ++i) {
        const std::u16string suffix = u"_" + Decimal(i);
        std::u16string cand;
        if (cut < 0) {
            cand = na + suffix;
        } else {
            const int w = cut - static_cast<int>(suffix.size() - 1);
            int next = 0;
            cand = CopyStrByWidth(na, 0, w < 0 ? 0 : w, next) + suffix;
        }
        if (Find(cand) < 0) {
            from = i;
            return cand;
        }
    }
}

void TDXFNameTable::Add(const std::u16string& na, int pos) {
    first_.try_emplace(UpperStr(na), pos);
    ++count_;
}

void TDXFNameTable::Clear() {
    first_.clear();
    resume_.clear();
    count_ = 0;
}

}  // namespace SaveUnit
