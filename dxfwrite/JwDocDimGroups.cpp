// Dimensions drawn as groups of plain entities: the groups are filed (the
// block definitions' first, then the main list's), the recognised ones get
// dense numbers and their own "*D" block, and their entries are taken out of
// the entities pass. The export gives the taken entries back at its end.
#include <new>
#include <string>

#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "dxfwrite/JwDocExport.h"
#include "dxfwrite/JwDocPlace.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

void TJwDocDXFExport::DXFOutDimGroups() {
    TDXFmodel& m = *SaveDXFmodel;

    const auto fileList = [&](int32_t bn) {
        TJwDimList l;
        if (!l.Open(doc_, bn)) return;
        const int32_t count = ::ListCount(*l.no);
        for (int32_t pos = 0; pos < count; ++pos) {
            const TEntJwwAttr* a = nullptr;
            int32_t n = 0;
            switch ((*l.no)[static_cast<std::size_t>(pos)].EntType) {
                case kJwwLine:
                    if (const auto* r = l.Line(pos)) a = &r->att;
                    break;
                case kJwwEnko:
                    if (const auto* r = l.Arc(pos)) a = &r->att;
                    break;
                case kJwwTen:
                    if (const auto* r = l.Ten(pos)) a = &r->att;
                    break;
                case kJwwSolid:
                    if (const auto* r = l.Solid(pos)) a = &r->att;
                    break;
                case kJwwMoji:
                    if (const auto* r = l.Moji(pos))
                        if (!SamePoint(r->start_x, r->start_y, r->end_x, r->end_y) && !IsImageText(r->str))
                            a = &r->att;
                    break;
                case kJwwSunpo:
                    if (const auto* r = l.Sunpo(pos)) {
                        // An SXF dimension is a dimension by itself: a record
                        // of its own under number 0.
                        if (r->bSxfMode != 0) {
                            GAttAdd(0, bn, pos);
                            continue;
                        }
                        a = &r->att;
                    }
                    break;
                default:
                    break;
            }
            if (a) n = static_cast<int32_t>(a->lGroup);
            if (n != 0) GAttAdd(n, bn, pos);
        }
    };
    for (int32_t bn = 0; bn < doc_.n2(); ++bn) {
        const TEntJwwBlockDef& b = doc_.EntBlockDef[static_cast<std::size_t>(bn)];
        if (b.ref_flag && CollectsDefGroups(b)) fileList(bn);
    }
    fileList(-1);

    // Unrecognised groups take no number, so the numbers are dense.
    int32_t n = 0;
    for (int32_t k = 0; k < doc_.gaN(); ++k) {
        TGroupAttrField& g = doc_.ga[static_cast<std::size_t>(k)];
        if (g.no == 0 || IsGroupDimDia(k) || IsGroupDimRad(k) || IsGroupDimAng(k) || IsGroupDimLin(k)) {
            g.dn = n++;
        } else {
            g.dn = -1;
        }
    }

    // One growth of the block list for all the dimension blocks, and of the
    // model's lists for the main list's DIMENSIONs.
    try {
        std::size_t top = 0;
        for (const TGroupAttrField& g : doc_.ga) top += g.dn != -1 && g.bn == -1;
        m.deBlockDef.reserve(m.deBlockDef.size() + static_cast<std::size_t>(n));
        m.deDim.reserve(m.deDim.size() + top);
        m.deNo.reserve(m.deNo.size() + top);
    } catch (const std::bad_alloc&) {
        // Each block is then added on its own, or fails on its own.
    }
    for (int32_t k = 0; k < doc_.gaN(); ++k) {
        TGroupAttrField& g = doc_.ga[static_cast<std::size_t>(k)];
        if (g.dn == -1) continue;
        const std::u16string name = u"*D" + IntToStrZ(g.dn);
        const int b = m.AddBlockDef(name, -1);
        if (b < 0 || m.GetBlockIdx(name) != b) {
            // Without its block the group is no dimension: its entities stay
            // ordinary ones and no DIMENSION refers to a missing block.
            g.dn = -1;
            continue;
        }
        const double dx = g.bn == -1 ? PaperWidth / 2 : 0;
        const double dy = g.bn == -1 ? PaperHeight / 2 : 0;
        TJwDimList l;
        l.Open(doc_, g.bn);
        for (const int32_t entry : g.id) {
            DXFOutDimBlockEntry(g.bn, entry, b, dx, dy);
            TEntJwwNo* e = l.Entry(entry);
            if (e && e->EntType > 0) {
                dimIdx_.taken.emplace_back(g.bn, entry);
                e->EntType = -e->EntType;
            }
        }
    }
}

void TJwDocDXFExport::DXFOutDimBlockEntry(int bn, int entry, int block, double dx, double dy) {
    const TEntJwwNo* e = nullptr;
    if (bn == -1) {
        e = EntryAt(doc_.EntNo, entry);
    } else if (bn >= 0 && bn < doc_.n2()) {
        e = EntryAt(doc_.EntBlockDef[static_cast<std::size_t>(bn)].mNo, entry);
    }
    if (!e) return;
    const TJwEntityLists L = bn == -1 ? MainLists(doc_) : DefLists(doc_.EntBlockDef[static_cast<std::size_t>(bn)]);
    // An entry of a definition keeps the block placement.
    struct TTopLevel {
        bool& flag;
        ~TTopLevel() { flag = false; }
    } topLevel{dimTopLevel_};
    dimTopLevel_ = bn == -1;
    DXFOutEntry(L, *e, block, dx, dy);
}

}  // namespace SaveUnit
