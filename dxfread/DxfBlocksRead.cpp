#include <algorithm>

#include "common/Strings.h"
#include "dxfread/DxfEntitiesRead.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

void SetBlockHeader(TDXFBlockField& b, const TDXFPair& p) {
    switch (p.code) {
        case 1: b.xref = p.raw; break;
        case 2: b.nam = p.raw; break;
        case 3: b.blknam = p.raw; break;
        case 4: b.ex = p.raw; break;
        case 5: b.hnd = p.Handle(); break;
        case 8: b.laynam = UpperStr(p.raw); break;
        case 10: b.ip.x = p.Real(); break;
        case 20: b.ip.y = p.Real(); break;
        case 30: b.ip.z = p.Real(); break;
        case 70: b.flag = p.Int(); break;
        case 330: b.shnd = p.Handle(); break;
        default: break;
    }
}

// A block's store is complete: cut its lists, link its leaders to their
// annotations and leave out what it does not display.
// Answers the entities left out for numbers that are none.
long long FinishBlock(TDXFBlockField& b) {
    ShrinkEntityStore(b.mem);
    LinkLeaderAnnotations(b.mem);
    DropInvisibleEntities(b.mem);
    return DropNotNumberEntities(b.mem);
}

}  // namespace

// Block 0 receives the paper-space entities of ENTITIES; block 1 is the
// arrow that LEADER entities without an arrow block of their own use: a
// narrow triangle of length 1 pointing along +x with its tip at the origin.
void TDXFmodel::AddWorkBlocks() {
    struct Work {
        const char16_t* nam;
        const char16_t* ex;
    };
    static constexpr Work kWork[] = {
        {u"$KR_Paper_Area_Works", u"作業用ペーパー空間データ領域"},
        {u"__ARROW", u"LEADER用デフォルト矢印データ領域"},
    };
    for (const Work& w : kWork) {
        TDXFBlockField& b = BlockInfo.Block.emplace_back();
        EntDataInit(true, b.mem);
        b.nam = b.blknam = w.nam;
        b.ex = w.ex;
    }
    TDXFBlockField& arrow = BlockInfo.Block[1];
    TDXFEntityReader rd = EntityReader();
    if (rd.NewEntSolid(arrow.mem)) {
        TDXFEntTraceField& s = arrow.mem.eSolid.back();
        s.at.laynam = u"0";
        s.at.ltpnam = u"BYBLOCK";
        s.at.col = 0;
        s.p1 = {-1, 0.166667, 0};
        s.p2 = {0, 0, 0};
        s.p3 = {-1, -0.166667, 0};
        s.p4 = {-1, -0.166667, 0};
        ShrinkEntityStore(arrow.mem);
    }
}

void TDXFmodel::ReadBlockInfo() {
    if (BlockInfoStart < 0 || BlockInfoEnd < 0) return;
    const auto sections = SectionRanges(u"BLOCKS", BlockInfoStart, BlockInfoEnd);
    const auto entities = SectionRanges(u"ENTITIES", EntityInfoStart, EntityInfoEnd);
    const auto objects = SectionRanges(u"OBJECTS", ObjectInfoStart, ObjectInfoEnd);
    const int floor = ReleaseFloor({&entities, &objects});
    TDXFNameCache names;
    auto& blocks = BlockInfo.Block;
    for (const auto& r : sections) {
        const int end = r.end;
        // Each section starts afresh: nothing open in one carries into the next.
        InsertNo = -1;
        TDXFEntityReader rd = EntityReader();
        TDXFEntitySectionReader sr(rd, InsertNo, TDXFEntitySectionReader::kSkip);
        int a = -1;  // the block being read
        int skip = 0;
        TDXFPair p;
        p.end = end;
        for (int i = r.start; i + 1 < end; i += 2) {
            // Nothing reads the lines before BLOCKS or the pairs already read
            // again, unless a later section of another kind lies among them.
            if ((i & kReleaseEvery) == 0) buffer.Release(std::min(i, floor));
            StopCheck(i);
            const int code = GroupCode(i);
            if (code == 0) {
                skip = 0;
                const int kind = names.Kind(buffer.Bytes(i + 1), [&] { return CleanValue(i + 1); });
                if (kind == TDXFNameCache::kBlock || kind == TDXFNameCache::kEndBlk) {
                    // A BLOCK without the ENDBLK of the block before it ends that one too.
                    if (a >= 0) {
                        sr.EndCounted(blocks[a].mem);
                        NonFiniteEntitiesRead += FinishBlock(blocks[a]);
                    }
                    a = -1;
                    sr.state = TDXFEntitySectionReader::kIdle;
                    if (kind == TDXFNameCache::kBlock) {
                        EntDataInit(true, blocks.emplace_back().mem);
                        a = static_cast<int>(blocks.size()) - 1;
                        ReserveEntities(i + 2, end, true, names, blocks[a].mem, nullptr);
                    }
                } else if (a >= 0) {
                    sr.Start(kind, kind < 0 ? RawValue(i + 1) : std::u16string(), blocks[a].mem);
                }
            } else if (skip > 0) {
                --skip;
            } else if (a >= 0 && (sr.state == TDXFEntitySectionReader::kIdle || sr.Reading())) {
                p.code = code;
                p.line = i;
                FillPairValue(buffer, i + 1, p);
                if (sr.state == TDXFEntitySectionReader::kIdle) {
                    SetBlockHeader(blocks[a], p);
                } else {
                    skip = sr.Set(p, blocks[a].mem);
                }
            } else if (a >= 0 && sr.Counting() && (code == 60 || code == 100)) {
                p.code = code;
                p.line = i;
                FillPairValue(buffer, i + 1, p);
                sr.SetCounted(p);
            }
        }
        // A block still open when the section ends keeps what it read, but
        // for an entity the end of the file cut.
        if (a >= 0) {
            if (EndsWithFile(r) && sr.LeaveOutCut(blocks[a].mem, CutAfterGroup0())) ++EntitiesCut;
            sr.EndCounted(blocks[a].mem);
            NonFiniteEntitiesRead += FinishBlock(blocks[a]);
        }
    }
    blocks.shrink_to_fit();
}

}  // namespace LoadUnit
