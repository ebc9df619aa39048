// The blocks of model space: which DXF blocks become JWW definitions and in
// what order, the attribute sets each is referenced with (one definition per
// set, because BYBLOCK parts inside take the set's attributes), and the
// making and filling of those definitions.

#include <deque>
#include <unordered_set>
#include <utility>

#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextCleaners.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfModel.h"
#include "platform/StopSignals.h"
#include "jww/JwwWriterEntities.h"
#include "sub/BlockListing.h"
#include "sub/Form1.h"

using LoadUnit::DXFmodel;

namespace {

// A reference of a draw-order entry: the referencing entity's attributes
// and the upper-cased name of the block it refers to; null when the entry
// refers to no block.
struct TRefView {
    const LoadUnit::TDXFEntAttributeField* at = nullptr;
    std::u16string upper;
};

}  // namespace

std::u16string TForm1::Proc1a_LeaderArrowName(const LoadUnit::TDXFEntLeaderField& e, double& size) const
{
    std::u16string b;
    size = 1.0;
    DXFmodel->GetDimArrow(e.st, static_cast<int>(e.param.size()), e.param, b, size);
    return b;
}

int TForm1::Proc1a_FindEntry(const std::u16string& upper) const
{
    if (upper.empty()) return -1;
    const auto it = blNames_.find(upper);
    return it == blNames_.end() ? -1 : it->second;
}

int TForm1::Proc1a_FindSet(int e, const LoadUnit::TDXFEntAttributeField& a) const
{
    if (e < 0 || e >= bln() || bl[static_cast<std::size_t>(e)].at.empty()) return -1;
    TWorkBlockAttrField key;
    key.lay = a.laynam;
    key.ltp = a.ltpnam;
    key.col = a.col;
    key.wid = a.wid;
    key.fcolf = a.fcolf;
    key.fcol = a.fcol;
    const auto& sets = blSets_[static_cast<std::size_t>(e)];
    const auto it = sets.find(key);
    return it == sets.end() ? 0 : it->second;
}

std::pair<int, bool> TForm1::Proc1a_AddSet(int e, const LoadUnit::TDXFEntAttributeField& a)
{
    TWorkBlockAttrField key;
    key.lay = a.laynam;
    key.ltp = a.ltpnam;
    key.col = a.col;
    key.wid = a.wid;
    key.fcolf = a.fcolf;
    key.fcol = a.fcol;
    TWorkBlockNameField& b = bl[static_cast<std::size_t>(e)];
    const auto [it, added] = blSets_[static_cast<std::size_t>(e)].try_emplace(key, b.n());
    if (added) b.at.push_back(key);
    return {it->second, added};
}

void TForm1::Proc1a_BlockList()
{
    bl.clear();
    blNames_.clear();
    blSets_.clear();
    const auto& blocks = DXFmodel->BlockInfo.Block;
    const int n = static_cast<int>(blocks.size());
    blEntryOfBlock_.assign(blocks.size(), -1);

    // A leader's arrow holds its block back only when a block of the file
    // bears the arrow's name and the arrow is drawn at all: the default
    // arrow has no block in most drawings, and a block that holds a leader
    // would otherwise never be made.
    std::unordered_set<std::u16string> blockNames;
    for (const auto& b : blocks) blockNames.insert(UpperStr(b.nam));

    std::vector<TListingCandidate> cands;
    std::vector<int> candBlock;
    // Block 0 is the paper-space work block, never converted here.
    for (int i = 1; i < n; ++i) {
        const LoadUnit::TDXFBlockField& b = blocks[static_cast<std::size_t>(i)];
        if (!b.ref_flag) continue;
        TListingCandidate c;
        c.nam = b.nam;
        const LoadUnit::TDXFEntityInfoField& mem = b.mem;
        for (const LoadUnit::TDXFEntTypeField& t : mem.eNo) {
            if (t.en < 0) continue;
            const auto k = static_cast<std::size_t>(t.en);
            if (t.et == LoadUnit::ekInsert && k < mem.eInst.size()) {
                c.holdsInsertOrDim = true;
                c.refs.push_back(UpperStr(mem.eInst[k].nam));
            } else if (t.et == LoadUnit::ekDimension && k < mem.eDim.size()) {
                c.holdsInsertOrDim = true;
                c.refs.push_back(UpperStr(mem.eDim[k].nam));
            } else if (t.et == LoadUnit::ekLeader && k < mem.eLead.size()) {
                const LoadUnit::TDXFEntLeaderField& l = mem.eLead[k];
                double size = 1.0;
                std::u16string a = UpperStr(DelBlank(Proc1a_LeaderArrowName(l, size)));
                if (a.empty() || l.f1 == 0 || !(size > 1e-12) || blockNames.count(a) == 0) continue;
                c.refs.push_back(std::move(a));
            }
        }
        cands.push_back(std::move(c));
        candBlock.push_back(i);
    }
    // A reference to a name that no candidate bears can never be met: the
    // block it names is missing (or never drawn here), and only that
    // reference is left out, not the block holding it.
    std::unordered_set<std::u16string> candNames;
    for (const TListingCandidate& c : cands) candNames.insert(UpperStr(c.nam));
    for (TListingCandidate& c : cands)
        std::erase_if(c.refs, [&](const std::u16string& r) { return candNames.count(r) == 0; });

    for (int ci : ListBlockOrder(cands)) {
        const int id = candBlock[static_cast<std::size_t>(ci)];
        TWorkBlockNameField f;
        f.nam = blocks[static_cast<std::size_t>(id)].nam;
        f.id = id;
        const int e = bln();
        blNames_.try_emplace(UpperStr(f.nam), e);
        blEntryOfBlock_[static_cast<std::size_t>(id)] = e;
        bl.push_back(std::move(f));
    }
    blSets_.resize(bl.size());

    auto refOf = [this](const LoadUnit::TDXFEntityInfoField& list, const LoadUnit::TDXFEntTypeField& t) {
        TRefView r;
        if (t.en < 0) return r;
        const auto k = static_cast<std::size_t>(t.en);
        if (t.et == LoadUnit::ekInsert && k < list.eInst.size()) {
            r.at = &list.eInst[k].at;
            r.upper = UpperStr(list.eInst[k].nam);
        } else if (t.et == LoadUnit::ekDimension && k < list.eDim.size()) {
            r.at = &list.eDim[k].at;
            r.upper = UpperStr(list.eDim[k].nam);
        } else if (t.et == LoadUnit::ekLeader && k < list.eLead.size()) {
            double size = 1.0;
            r.at = &list.eLead[k].at;
            r.upper = Proc1a_LeaderArrowName(list.eLead[k], size);
        }
        return r;
    };

    // Sets from model space, with the referencing entities' own attributes.
    std::deque<std::pair<int, int>> pairs;
    for (const LoadUnit::TDXFEntTypeField& t : DXFmodel->EntityInfo.eNo) {
        const TRefView r = refOf(DXFmodel->EntityInfo, t);
        if (!r.at) continue;
        const int e = Proc1a_FindEntry(r.upper);
        if (e < 0) continue;
        const auto [s, added] = Proc1a_AddSet(e, *r.at);
        if (added) pairs.emplace_back(e, s);
    }
    // Nested sets: each (block, set) pair once, breadth first, its inner
    // references resolved with the set as the conversion later resolves
    // them, so that every nested reference finds a set equal to its own.
    while (!pairs.empty()) {
        const auto [e, s] = pairs.front();
        pairs.pop_front();
        const LoadUnit::TDXFEntityInfoField& mem = blocks[static_cast<std::size_t>(bl[static_cast<std::size_t>(e)].id)].mem;
        for (const LoadUnit::TDXFEntTypeField& t : mem.eNo) {
            const TRefView r = refOf(mem, t);
            if (!r.at) continue;
            const int f = Proc1a_FindEntry(r.upper);
            if (f < 0) continue;
            LoadUnit::TDXFEntAttributeField a = *r.at;
            Proc1a_DoByblock(a, e, s);
            const auto [s2, added] = Proc1a_AddSet(f, a);
            if (added) pairs.emplace_back(f, s2);
        }
    }

    int no = 0;
    for (TWorkBlockNameField& b : bl) {
        for (TWorkBlockAttrField& a : b.at) a.bl_no = no++;
    }
}

void TForm1::Proc1a_BlockDefs()
{
    TJwwData& doc = *JWW1;
    for (TWorkBlockNameField& b : bl) {
        for (int i = 0; i < b.n(); ++i) {
            std::u16string name = b.nam;
            if (i > 0) name += u"-" + IntToStrZ(i);
            const int idx = doc.EntBlockDefN();
            TWorkBlockAttrField& a = b.at[static_cast<std::size_t>(i)];
            a.bl_no = doc.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, DXFmodel->UnicodeToStr1(name)) ? idx : -1;
        }
    }
}

void TForm1::Proc1a_FillBlock(int i)
{
    if (i < 0 || i >= static_cast<int>(blEntryOfBlock_.size())) return;
    const int e = blEntryOfBlock_[static_cast<std::size_t>(i)];
    if (e < 0) return;
    const LoadUnit::TDXFBlockField& block = DXFmodel->BlockInfo.Block[static_cast<std::size_t>(i)];
    NoteStoreHeld(block.mem);
    for (int s = 0; s < bl[static_cast<std::size_t>(e)].n(); ++s) {
        const int bdn = bl[static_cast<std::size_t>(e)].at[static_cast<std::size_t>(s)].bl_no;
        // A block may hold as much as model space, drawn again for each of
        // its sets: a stop, or more bytes than the drawing may write, ends
        // it at once (the drawing is not written then).
        for (const LoadUnit::TDXFEntTypeField& t : block.mem.eNo) {
            if (StopSignalled() || Proc1a_OverBytes(bdn)) return;
            Proc1a_AddEntity(block.mem, t, e, s, block.ip);
        }
        if (bdn >= 0) {
            JWW1->AddBlkDefPost(bdn);
            if (bdn < JWW1->EntBlockDefN())
                modelBytes_.defs += JwwDefBytesAtLeast(JWW1->EntBlockDef[static_cast<std::size_t>(bdn)]);
        }
    }
    Proc1a_OverBytes(-1);
}
