#include <algorithm>
#include <cstdint>
#include <exception>

#include "common/NumberText.h"
#include "common/Strings.h"
#include "jww/AddRules.h"
#include "jww/BlockDefIndex.h"
#include "jww/JwDocCore.h"
#include "platform/HugePages.h"
#include "platform/StopSignals.h"

// Block definitions: creation under unique names and numbers, look-ups, and
// the reserving and trimming of the lists around a building pass.

using namespace JwAdd;

namespace {

const std::u16string kOrgFlagTail = u"@@SfigorgFlag@@";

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
        auto reserveMain = [](auto& v) { ReserveInHugePages(v, v.size() + kMainListStep); };
        reserveMain(EntNo);
        reserveMain(EntLine);
        reserveMain(EntEnko);
        reserveMain(EntTen);
        reserveMain(EntMoji);
        reserveMain(EntSunpo);
        reserveMain(EntSolid);
        reserveMain(EntBlock);
        // A definition's lists get their room when an add finds them full
        // (GrowFor): reserving 500 records in each of the eight lists of
        // every definition here cost gigabytes on drawings of many small
        // definitions, nearly all of which receive nothing more.
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool TJwDocCore::AddEntPost() {
    bool ok = true;
    // The lists of a finished sheet may hold hundreds of megabytes: a stop
    // is looked for between the pieces of every move, and a stopped
    // document, never to be written, is left as it stands.
    const auto trim = [](auto& v) { Trim(v, &StopSignalled); };
    try {
        trim(EntNo);
        trim(EntLine);
        trim(EntEnko);
        trim(EntTen);
        trim(EntMoji);
        trim(EntSunpo);
        trim(EntSolid);
        trim(EntBlock);
        trim(EntBlockDef);
        for (TEntJwwBlockDef& d : EntBlockDef) ForEachList(d, trim);
    } catch (const TListMoveStopped&) {
        return false;
    } catch (const std::exception&) {
        ok = false;
    }
    MakeBlockTree();
    return ok;
}

void TJwDocCore::ReindexBlockDefs() { blkIndex_.Reset(); }

int32_t TJwDocCore::GetBlkNo(const std::u16string& ps) const {
    return blkIndex_.Find(EntBlockDef, BlockNameCut(ps));
}

int32_t TJwDocCore::GetBlkNumber(int32_t bdn) const {
    if (!IsBlockDefIndex(bdn)) return -1;
    return static_cast<int32_t>(EntBlockDef[static_cast<std::size_t>(bdn)].nNumber);
}

std::u16string TJwDocCore::GetBlkName(const std::u16string& ps) const {
    const std::size_t pos = BlockNameTailPos(ps);
    const std::u16string base = pos == std::u16string::npos ? ps : ps.substr(0, pos);
    if (blkIndex_.Find(EntBlockDef, base) < 0) return ps;
    const std::u16string tail = pos == std::u16string::npos ? u"" : ps.substr(pos);
    return blkIndex_.FreeTildeName(EntBlockDef, base) + tail;
}

bool TJwDocCore::AddBlkDef(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                           int32_t fl, int32_t bf, const std::u16string& ps) {
    if (bf < 1 || bf > 4) bf = 4;
    std::u16string name = ps;
    if (BlockNameTailPos(name) == std::u16string::npos) name += kOrgFlagTail + IntToStrZ(bf);

    TEntJwwBlockDef d;
    d.att = PenLtypeAttr(cn, lg, ly, co, tp, wd);
    d.att.sFlg = SolidFlags(fl);
    try {
        d.nNumber = blkIndex_.NextNumber(EntBlockDef);
        d.strName = GetBlkName(name);
        EntBlockDef.push_back(std::move(d));
    } catch (const std::exception&) {
        AddRefused = true;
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
