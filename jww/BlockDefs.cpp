#include <algorithm>
#include <cstdint>
#include <exception>
#include <unordered_set>

#include "common/NumberText.h"
#include "common/Strings.h"
#include "jww/AddRules.h"
#include "jww/JwDocCore.h"

// Block definitions: creation under unique names and numbers, look-ups, and
// the reserving and trimming of the lists around a building pass.

using namespace JwAdd;

namespace {

const std::u16string kSfigTail = u"@@SFIG";
const std::u16string kOrgFlagTail = u"@@SfigorgFlag@@";

// Where a name's "@@SFIG" tail (any letter case) begins, or npos.
std::size_t SfigTailPos(const std::u16string& name) {
    const std::size_t pos = UpperStr(name).find(kSfigTail);
    return pos == std::u16string::npos ? pos : std::min(pos, name.size());
}

// The part of a name that comparisons look at.
std::u16string CutName(const std::u16string& name) {
    const std::size_t pos = SfigTailPos(name);
    return pos == std::u16string::npos ? name : name.substr(0, pos);
}

// The largest number in use plus one, 0 for the first definition.  Numbers
// read from a file may reach the top of the range; the next number would then
// wrap onto one in use, so the smallest free number is taken instead.
uint32_t NextBlockNumber(const std::vector<TEntJwwBlockDef>& defs) {
    if (defs.empty()) return 0;
    uint32_t largest = 0;
    for (const TEntJwwBlockDef& e : defs) largest = std::max(largest, e.nNumber);
    if (largest != UINT32_MAX) return largest + 1;
    std::unordered_set<uint32_t> used;
    for (const TEntJwwBlockDef& e : defs) used.insert(e.nNumber);
    uint32_t n = 0;
    while (used.contains(n)) ++n;
    return n;
}

template <class F>
void ForEachList(TEntJwwBlockDef& d, F f) {
    f(d.mNo);
    f(d.mLine);
    f(d.mEnko);
    f(d.mTen);
    f(d.mMoji);
    f(d.mSunpo);
    f(d.mSolid);
    f(d.mBlock);
}

}  // namespace

bool TJwDocCore::AddEntPre() {
    try {
        auto reserveMain = [](auto& v) { v.reserve(v.size() + kMainListStep); };
        reserveMain(EntNo);
        reserveMain(EntLine);
        reserveMain(EntEnko);
        reserveMain(EntTen);
        reserveMain(EntMoji);
        reserveMain(EntSunpo);
        reserveMain(EntSolid);
        reserveMain(EntBlock);
        for (TEntJwwBlockDef& d : EntBlockDef)
            ForEachList(d, [](auto& v) { v.reserve(v.size() + kBlockListStep); });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool TJwDocCore::AddEntPost() {
    bool ok = true;
    try {
        Trim(EntNo);
        Trim(EntLine);
        Trim(EntEnko);
        Trim(EntTen);
        Trim(EntMoji);
        Trim(EntSunpo);
        Trim(EntSolid);
        Trim(EntBlock);
        Trim(EntBlockDef);
        for (TEntJwwBlockDef& d : EntBlockDef) ForEachList(d, [](auto& v) { Trim(v); });
    } catch (const std::exception&) {
        ok = false;
    }
    MakeBlockTree();
    return ok;
}

const std::u16string& TJwDocCore::BlkCutName(std::size_t i) const {
    if (blkCutNames_.size() != EntBlockDef.size()) blkCutNames_.resize(EntBlockDef.size());
    TBlkCutName& e = blkCutNames_[i];
    const std::u16string& name = EntBlockDef[i].strName;
    if (e.full != name) {
        e.cut = CutName(name);
        e.full = name;
    }
    return e.cut;
}

int32_t TJwDocCore::GetBlkNo(const std::u16string& ps) const {
    const std::u16string key = CutName(ps);
    for (std::size_t i = 0; i < EntBlockDef.size(); ++i)
        if (BlkCutName(i) == key) return static_cast<int32_t>(i);
    return -1;
}

int32_t TJwDocCore::GetBlkNumber(int32_t bdn) const {
    if (!IsBlockDefIndex(bdn)) return -1;
    return static_cast<int32_t>(EntBlockDef[static_cast<std::size_t>(bdn)].nNumber);
}

std::u16string TJwDocCore::GetBlkName(const std::u16string& ps) const {
    if (GetBlkNo(ps) == -1) return ps;
    const std::size_t pos = SfigTailPos(ps);
    const std::u16string base = pos == std::u16string::npos ? ps : ps.substr(0, pos);
    const std::u16string tail = pos == std::u16string::npos ? u"" : ps.substr(pos);
    std::unordered_set<std::u16string> taken;
    for (std::size_t i = 0; i < EntBlockDef.size(); ++i) taken.insert(BlkCutName(i));
    // At most one candidate per definition is taken, so this ends.
    for (int n = 1;; ++n) {
        std::u16string candidate = base + u"~" + IntToStrZ(n);
        if (!taken.contains(candidate)) return candidate + tail;
    }
}

bool TJwDocCore::AddBlkDef(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                           int32_t fl, int32_t bf, const std::u16string& ps) {
    if (bf < 1 || bf > 4) bf = 4;
    std::u16string name = ps;
    if (SfigTailPos(name) == std::u16string::npos) name += kOrgFlagTail + IntToStrZ(bf);

    TEntJwwBlockDef d;
    d.att = PenLtypeAttr(cn, lg, ly, co, tp, wd);
    d.att.sFlg = SolidFlags(fl);
    try {
        d.nNumber = NextBlockNumber(EntBlockDef);
        d.strName = GetBlkName(name);
        EntBlockDef.push_back(std::move(d));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TJwDocCore::AddBlkDefPost(int32_t bdn) {
    if (!IsBlockDefIndex(bdn)) return;
    try {
        ForEachList(EntBlockDef[static_cast<std::size_t>(bdn)], [](auto& v) { Trim(v); });
    } catch (const std::exception&) {
        // The lists keep their spare room; nothing is lost.
    }
}
