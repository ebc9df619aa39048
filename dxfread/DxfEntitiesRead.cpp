#include "dxfread/DxfEntitiesRead.h"

#include <algorithm>
#include <new>

#include "common/Strings.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

void TDXFEntitySectionReader::Start(int kind, const std::u16string& rawName, TDXFEntityInfoField& e) {
    const bool inPolyline = state == ekPLine || state == ekVertex;
    switch (kind) {
        case ekVertex:
            // A VERTEX or SEQEND that no POLYLINE (or ATTRIB) is waiting for
            // is ignored with its pairs, which would otherwise land in the
            // entity or block header read before it.
            state = inPolyline && rd_.NewEntVertex(e) ? ekVertex : kSkip;
            break;
        case ekSeqEnd:
            if (inPolyline) {
                state = TDXFEntityReader::EndEntVertex(e) ? ekSeqEnd : kSkip;
            } else {
                if (state == ekAttrib) insertNo_ = -1;
                state = kSkip;
            }
            break;
        default:
            if (kind >= 0) {
                state = rd_.NewEnt(kind, e) ? kind : offState_;
            } else {
                TDXFEntityReader::NewEntElse(rawName, e);
                state = offState_;
            }
            break;
    }
}

int TDXFEntitySectionReader::Set(const TDXFPair& p, TDXFEntityInfoField& e) {
    if (!Reading()) return 0;
    return std::max(0, rd_.SetEnt(state, p, e));
}

void ShrinkEntityStore(TDXFEntityInfoField& e) {
    e.eNo.shrink_to_fit();
    for (int k : kEntKinds) VisitKind(k, [&](auto list) { (e.*list).shrink_to_fit(); });
    e.eElse.shrink_to_fit();
}

void TDXFmodel::ReadEntityInfo() {
    if (EntityInfoStart < 0 || EntityInfoEnd < 0) return;
    const int end = EntityInfoEnd;
    TDXFEntityReader rd = EntityReader();
    TDXFEntitySectionReader sr(rd, InsertNo, TDXFEntitySectionReader::kIdle);
    // An entity is finished at the next group-0 pair; a POLYLINE only once
    // its vertices are, or when another entity begins without its SEQEND.
    auto finished = [&](int kind) {
        if (sr.state < 0) return false;
        if (sr.state == ekPLine || sr.state == ekVertex) return kind != ekVertex && kind != ekSeqEnd;
        return true;
    };
    int skip = 0;
    for (int i = EntityInfoStart; i + 1 < end; i += 2) {
        const int code = GroupCode(i);
        if (code == 0) {
            skip = 0;
            const std::u16string raw = RawValue(i + 1);
            const int kind = EntKindOfName(UpperStr(DelBlank(raw)));
            if (finished(kind)) {
                const int before = sr.state;
                MovePaperEntity(rd);
                // A SEQEND still ends the ATTRIB entities it follows.
                sr.state = kind == ekSeqEnd && before == ekAttrib ? before : TDXFEntitySectionReader::kIdle;
            }
            sr.Start(kind, raw, EntityInfo);
        } else if (skip > 0) {
            --skip;
        } else if (sr.Reading()) {
            skip = sr.Set(EntityPair(i, end), EntityInfo);
        }
    }
    if (sr.state >= 0) MovePaperEntity(rd);
    ShrinkEntityStore(EntityInfo);
    LinkLeaderAnnotations(EntityInfo);
    if (!BlockInfo.Block.empty()) {
        ShrinkEntityStore(BlockInfo.Block[0].mem);
        LinkLeaderAnnotations(BlockInfo.Block[0].mem);
    }
}

void TDXFmodel::MovePaperEntity(TDXFEntityReader& rd) {
    if (BlockInfo.Block.empty() || EntityInfo.eNo.empty()) return;
    TDXFEntTypeField& t = EntityInfo.eNo.back();
    const int k = t.et;
    const int n = t.en;
    TDXFBlockField& paper = BlockInfo.Block[0];
    bool moved = false;
    int owner = -1;
    VisitKind(k, [&](auto list) {
        const auto& rec = (EntityInfo.*list)[n];
        if (rec.at.mdl != 1 || !rd.NewEnt(k, paper.mem)) return;
        auto& copy = (paper.mem.*list).back();
        int appendedId = -1;
        if constexpr (requires { copy.id; }) appendedId = copy.id;
        try {
            copy = rec;
        } catch (const std::bad_alloc&) {
            (paper.mem.*list).pop_back();
            paper.mem.eNo.pop_back();
            return;
        }
        moved = true;
        owner = rec.at.bhnd != -1 ? rec.at.bhnd : rec.at.shnd;
        if constexpr (requires { copy.id; }) {
            // An ATTRIB belongs to the INSERT current in block 0, which is
            // the copy of its INSERT; an ATTDEF names none.
            copy.id = appendedId;
            owner = -1;
        }
    });
    if (!moved) return;
    if (owner >= 0 && paper.shnd == -1) paper.shnd = owner;
    t.et = -1 - k;
}

}  // namespace LoadUnit
