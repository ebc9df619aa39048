// The BLOCKS and ENTITIES sections: the model- and paper-space blocks, one
// block per further layout holding that layout's entities, the block
// definitions, and the entities of model space and the first paper space.
#include "dxfwrite/SaveDXFWriter.h"

namespace SaveUnit {

namespace {

std::u16string WithNumber(const char16_t* base, int n) {
    std::u16string s = base;
    for (const char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
    return s;
}

template <class T>
T& At(std::vector<T>& v, int i) {
    return v[static_cast<std::size_t>(i)];
}

}  // namespace

void TDXFFileWriter::OutBlockBegin(const std::u16string& name, bool nameRule, int owner, bool paper) {
    Pair(0, "BLOCK");
    OutHandle();
    if (!R12()) {
        PairHex(330, owner);
        Pair(100, "AcDbEntity");
    }
    if (paper) PairInt(67, 1);
    Pair(8, "0");
    if (!R12()) Pair(100, "AcDbBlockBegin");
    if (nameRule) {
        PairName(2, name);
    } else {
        PairStr(2, name);
    }
    PairInt(70, 0);
    OutPointN(0, 0, 0, 0);
    if (nameRule) {
        PairName(3, name);
    } else {
        PairStr(3, name);
    }
    Pair(1, "");
}

void TDXFFileWriter::OutBlockEnd(int owner, bool paper) {
    Pair(0, "ENDBLK");
    OutHandle();
    if (!R12()) {
        PairHex(330, owner);
        Pair(100, "AcDbEntity");
    }
    if (paper) PairInt(67, 1);
    Pair(8, "0");
    if (!R12()) Pair(100, "AcDbBlockEnd");
}

void TDXFFileWriter::OutEnt(const TDXF_EntNo& e, int a, int o, TDXF_BlockDef* blk) {
    // Inside a block definition the records come from the block's own lists.
    switch (e.tp) {
        case kEntLine: OutEntLine(a, o, blk ? At(blk->dmLine, e.no) : At(m_.deLine, e.no)); break;
        case kEntCircle: OutEntCircle(a, o, blk ? At(blk->dmCirc, e.no) : At(m_.deCirc, e.no)); break;
        case kEntArc: OutEntArc(a, o, blk ? At(blk->dmArc, e.no) : At(m_.deArc, e.no)); break;
        case kEntEllipse: OutEntEllipse(a, o, blk ? At(blk->dmElli, e.no) : At(m_.deElli, e.no)); break;
        case kEntTen: OutEntTen(a, o, blk ? At(blk->dmTen, e.no) : At(m_.deTen, e.no)); break;
        case kEntSolid3: OutEntSolid3(a, o, blk ? At(blk->dmSld3, e.no) : At(m_.deSld3, e.no)); break;
        case kEntSolid4: OutEntSolid4(a, o, blk ? At(blk->dmSld4, e.no) : At(m_.deSld4, e.no)); break;
        case kEntMoji: OutEntMoji(a, o, blk ? At(blk->dmMoji, e.no) : At(m_.deMoji, e.no)); break;
        case kEntImage: OutEntImage(a, o, blk ? At(blk->dmImag, e.no) : At(m_.deImag, e.no)); break;
        case kEntPLine: OutEntPLine(a, o, blk ? At(blk->dmPLin, e.no) : At(m_.dePLin, e.no)); break;
        case kEntDim: OutEntDim(a, o, blk ? At(blk->dmDim, e.no) : At(m_.deDim, e.no)); break;
        case kEntVPort:
            // A viewport inside a block is neither written nor numbered.
            if (!blk) OutEntVPort(a, o, At(m_.deVport, e.no));
            break;
        case kEntBlock: OutEntBlock(a, o, blk ? At(blk->dmBlock, e.no) : At(m_.deBlock, e.no)); break;
        default: break;
    }
}

void TDXFFileWriter::OutDrawOrder(int a, int o) {
    for (const TDXF_EntNo& e : m_.deNo) OutEnt(e, a, o, nullptr);
}

void TDXFFileWriter::OutBlocks() {
    Pair(0, "SECTION");
    Pair(2, "BLOCKS");
    const int hb = m_.hn_blk;
    OutBlockBegin(u"*Model_Space", false, hb + 1, false);
    OutBlockEnd(hb + 1, false);
    OutBlockBegin(u"*Paper_Space", false, hb + 2, true);
    OutBlockEnd(hb + 2, true);
    // R12 has one paper space: no block of a further layout, which a reader
    // would find without its layout (and the entities of those layouts are
    // not written in R12 either).
    for (int u = 2; u <= m_.Ltn && !R12(); ++u) {
        OutBlockBegin(WithNumber(u"*Paper_Space", u - 2), false, hb + u + 1, false);
        OutDrawOrder(u, hb + u + 1);
        OutBlockEnd(hb + u + 1, false);
    }
    for (int j = 0; j < m_.deBlockDefN(); ++j) {
        TDXF_BlockDef& b = m_.deBlockDef[static_cast<std::size_t>(j)];
        const int owner = hb + m_.Ltn + 2 + j;
        OutBlockBegin(b.nam, true, owner, false);
        for (const TDXF_EntNo& e : b.dmNo) OutEnt(e, 0, owner, &b);
        OutBlockEnd(owner, false);
    }
    Pair(0, "ENDSEC");
}

void TDXFFileWriter::OutEntities() {
    Pair(0, "SECTION");
    Pair(2, "ENTITIES");
    OutDrawOrder(0, 0);
    Pair(0, "ENDSEC");
}

}  // namespace SaveUnit
