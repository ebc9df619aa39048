#include "dxfread/DxfEntitiesRead.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

#include "common/NumberText.h"
#include "common/Strings.h"
#include "dxfread/DxfModel.h"
#include "platform/HugePages.h"
#include "platform/StopSignals.h"

namespace LoadUnit {

void StopCheck(int i) {
    if ((i & kStopCheckMask) == 0 && StopSignalled()) throw TDXFReadStopped{};
}

namespace {

template <typename T>
void Reserve(std::vector<T>& v, std::size_t more) {
    if (more == 0) return;
    // A list filled by many sections grows by at least its own size, or
    // each section would copy everything the earlier ones read.
    const std::size_t need = v.size() + more;
    if (need <= v.capacity()) return;
    v.reserve(v.empty() ? need : std::max(need, 2 * v.capacity()));
    // Every record counted is about to be written: the kernel backs the
    // room now, in huge pages where it can, instead of taking a fault on
    // every 4 KiB of records as they arrive.
    const std::size_t bytes = (v.capacity() - v.size()) * sizeof(T);
    ::AdviseHugePages(v.data() + v.size(), bytes);
    PrefaultForWrite(v.data() + v.size(), bytes);
}

}  // namespace

void TDXFEntitySectionReader::Start(int kind, const std::u16string& rawName, TDXFEntityInfoField& e) {
    EndCounted(e);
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
            } else if (const int src = DimSourceOfName(rawName); src != kDimFromDimension) {
                // Drawn through the block the file gives it, as a DIMENSION's.
                state = rd_.NewEnt(ekDimension, e) ? ekDimension : offState_;
                if (state == ekDimension) e.eDim.back().src = src;
            } else {
                counting_ = true;
                countedHidden_ = false;
                countedOwnPart_ = true;
                countedName_ = rawName;
                state = offState_;
            }
            break;
    }
}

void TDXFEntitySectionReader::SetCounted(const TDXFPair& p) {
    // Past the common part, a kind of its own may give group 60 another
    // meaning.
    if (p.code == 100 && p.clean != u"ACDBENTITY") countedOwnPart_ = false;
    if (p.code == 60 && countedOwnPart_) countedHidden_ = p.Int() == 1;
}

void TDXFEntitySectionReader::EndCounted(TDXFEntityInfoField& e) {
    if (!counting_) return;
    counting_ = false;
    // Not displayed, it was never to be drawn: it is no loss to report.
    if (!countedHidden_) TDXFEntityReader::NewEntElse(countedName_, e);
}

bool TDXFEntitySectionReader::LeaveOutCut(TDXFEntityInfoField& e, bool nextStarted) {
    const bool polyline = state == ekPLine || state == ekVertex;
    if (nextStarted && !polyline) return false;
    if (counting_) {
        counting_ = false;
        return true;
    }
    if (!Reading()) return false;
    const int kind = polyline ? ekPLine : state;
    if (e.eNo.empty() || e.eNo.back().et != kind) return false;
    VisitKind(kind, [&](auto list) { (e.*list).pop_back(); });
    e.eNo.pop_back();
    if (kind == ekInsert) insertNo_ = -1;
    state = kSkip;
    return true;
}

int TDXFEntitySectionReader::Set(const TDXFPair& p, TDXFEntityInfoField& e) {
    if (!Reading()) return 0;
    // An embedded object (the columns of an MTEXT, the multi-line text of an
    // attribute) repeats the entity's group codes with meanings of its own:
    // none of its pairs is the entity's, up to the next group 0.
    if (p.code == kEmbeddedObject) return std::numeric_limits<int>::max();
    return std::max(0, rd_.SetEnt(state, p, e));
}

void FillPairValue(const TDXFLineBuffer& buffer, int valueLine, TDXFPair& p) {
    const std::string_view bytes = buffer.Bytes(valueLine);
    // Written through the data pointers: the strings keep their capacity
    // from pair to pair, so a short value costs no allocation.
    p.raw.resize(bytes.size());
    p.clean.resize(bytes.size());
    char16_t* raw = p.raw.data();
    char16_t* clean = p.clean.data();
    std::size_t nr = 0;
    std::size_t nc = 0;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            // Outside ASCII the decoders and the case table decide.
            p.raw = buffer[valueLine];
            p.clean = UpperStr(DelBlank(p.raw));
            return;
        }
        if (u < 0x20) continue;
        raw[nr++] = u;
        if (u > 0x20) clean[nc++] = u >= 'a' && u <= 'z' ? u - 32 : u;
    }
    p.raw.resize(nr);
    p.clean.resize(nc);
}

void ShrinkEntityStore(TDXFEntityInfoField& e) {
    e.eNo.shrink_to_fit();
    for (int k : kEntKinds) VisitKind(k, [&](auto list) { (e.*list).shrink_to_fit(); });
    e.eElse.shrink_to_fit();
}

void TDXFmodel::ReserveEntities(int from, int end, bool oneBlock, TDXFNameCache& names,
                                TDXFEntityInfoField& e, TDXFEntityInfoField* paper) {
    int count[100] = {};
    int paperCount[100] = {};
    std::size_t total = 0;
    int open = -1;  // the kind of the entity being passed over
    bool openPaper = false;
    auto close = [&] {
        if (open >= 0 && openPaper) ++paperCount[open];
        open = -1;
        openPaper = false;
    };
    for (int i = from; i + 1 < end; i += 2) {
        StopCheck(i);
        const int code = GroupCode(i);
        if (code == 0) {
            const int kind = names.Kind(buffer.Bytes(i + 1), [&] { return CleanValue(i + 1); });
            if (oneBlock && (kind == TDXFNameCache::kBlock || kind == TDXFNameCache::kEndBlk)) break;
            close();
            if (kind >= 0 && kind != ekVertex && kind != ekSeqEnd) {
                ++count[kind];
                ++total;
                open = kind;
            }
        } else if (code == 67 && open >= 0) {
            openPaper = StrToIntZ(CleanValue(i + 1)) == 1;
        }
    }
    close();
    Reserve(e.eNo, total);
    std::size_t paperTotal = 0;
    for (int k : kEntKinds) {
        VisitKind(k, [&](auto list) {
            Reserve(e.*list, count[k]);
            if (paper != nullptr) Reserve(paper->*list, paperCount[k]);
        });
        paperTotal += paperCount[k];
    }
    if (paper != nullptr) Reserve(paper->eNo, paperTotal);
}

void TDXFmodel::ReadEntityInfo() {
    if (EntityInfoStart < 0 || EntityInfoEnd < 0) return;
    const auto sections = SectionRanges(u"ENTITIES", EntityInfoStart, EntityInfoEnd);
    const auto objects = SectionRanges(u"OBJECTS", ObjectInfoStart, ObjectInfoEnd);
    const int floor = ReleaseFloor({&objects});
    TDXFNameCache names;
    for (const auto& r : sections) {
        const int end = r.end;
        ReserveEntities(r.start, end, false, names, EntityInfo,
                        BlockInfo.Block.empty() ? nullptr : &BlockInfo.Block[0].mem);
        // Each section starts afresh: an ATTRIB at its start has no INSERT.
        InsertNo = -1;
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
        TDXFPair p;
        p.end = end;
        for (int i = r.start; i + 1 < end; i += 2) {
            // Nothing reads the lines before ENTITIES or the pairs already
            // read again, unless a later OBJECTS section lies among them.
            if ((i & kReleaseEvery) == 0) buffer.Release(std::min(i, floor));
            StopCheck(i);
            const int code = GroupCode(i);
            if (code == 0) {
                skip = 0;
                int kind = names.Kind(buffer.Bytes(i + 1), [&] { return CleanValue(i + 1); });
                if (kind < -1) kind = -1;  // BLOCK and ENDBLK are no entities here
                if (finished(kind)) {
                    const int before = sr.state;
                    MovePaperEntity(rd);
                    // A SEQEND still ends the ATTRIB entities it follows.
                    sr.state = kind == ekSeqEnd && before == ekAttrib ? before : TDXFEntitySectionReader::kIdle;
                }
                sr.Start(kind, kind < 0 ? RawValue(i + 1) : std::u16string(), EntityInfo);
            } else if (skip > 0) {
                --skip;
            } else if (sr.Reading()) {
                p.code = code;
                p.line = i;
                FillPairValue(buffer, i + 1, p);
                skip = sr.Set(p, EntityInfo);
            } else if (sr.Counting() && (code == 60 || code == 100)) {
                p.code = code;
                p.line = i;
                FillPairValue(buffer, i + 1, p);
                sr.SetCounted(p);
            }
        }
        if (EndsWithFile(r) && sr.LeaveOutCut(EntityInfo, CutAfterGroup0())) ++EntitiesCut;
        sr.EndCounted(EntityInfo);
        if (sr.state >= 0) MovePaperEntity(rd);
    }
    // Leaders name their annotations by handle anywhere in the store, so the
    // links wait for the last section; an annotation not displayed still
    // answers its leader, so the entities not displayed leave after them.
    ShrinkEntityStore(EntityInfo);
    LinkLeaderAnnotations(EntityInfo);
    DropInvisibleEntities(EntityInfo);
    NonFiniteEntitiesRead += DropNotNumberEntities(EntityInfo);
    if (!BlockInfo.Block.empty()) {
        ShrinkEntityStore(BlockInfo.Block[0].mem);
        LinkLeaderAnnotations(BlockInfo.Block[0].mem);
        DropInvisibleEntities(BlockInfo.Block[0].mem);
        NonFiniteEntitiesRead += DropNotNumberEntities(BlockInfo.Block[0].mem);
    }
}

void TDXFmodel::MovePaperEntity(TDXFEntityReader& rd) {
    if (BlockInfo.Block.empty() || EntityInfo.eNo.empty()) return;
    TDXFEntTypeField& t = EntityInfo.eNo.back();
    const int k = t.et;
    const int n = t.en;
    TDXFBlockField& paper = BlockInfo.Block[0];
    bool moved = false;
    TDxfHandle owner = kNoHandle;
    VisitKind(k, [&](auto list) {
        const auto& rec = (EntityInfo.*list)[n];
        if (rec.at.mdl != 1 || !rd.NewEnt(k, paper.mem)) return;
        auto& copy = (paper.mem.*list).back();
        int appendedId = -1;
        if constexpr (requires { copy.id; }) appendedId = copy.id;
        try {
            copy = rec;
        } catch (const std::bad_alloc&) {
            // Not half a copy; and no entity of the sheet left out unsaid.
            (paper.mem.*list).pop_back();
            paper.mem.eNo.pop_back();
            throw;
        }
        moved = true;
        owner = rec.at.bhnd != kNoHandle ? rec.at.bhnd : rec.at.shnd;
        if constexpr (requires { copy.id; }) {
            // An ATTRIB belongs to the INSERT current in block 0, which is
            // the copy of its INSERT; an ATTDEF names none.
            copy.id = appendedId;
            owner = kNoHandle;
        }
    });
    if (!moved) return;
    if (owner != kNoHandle && paper.shnd == kNoHandle) paper.shnd = owner;
    t.et = -1 - k;
}

}  // namespace LoadUnit
