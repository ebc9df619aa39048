// The entities pass of the export: the layer groups' scales and viewports,
// the block definitions that inserts reach, then the main list and each of
// those definitions, image texts of a list before its other entities, with
// grouped lines and arcs joined into polylines on request.
#include <cmath>
#include <numbers>
#include <string>

#include "common/Geometry.h"
#include "common/RunState.h"
#include "dxfwrite/JwDocExport.h"
#include "dxfwrite/JwDocPlace.h"
#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

constexpr uint16_t kNoJoinLine = 0x20 | 0x2000;
constexpr uint16_t kNoJoinArc = 0x20 | 0x40;
constexpr double kJoinTol = 1e-12;

// The name a definition is registered under: the part before the first
// "@@SfigorgFlag@@", which marks the symbol's origin.
std::u16string BlockDefName(const std::u16string& s) {
    const std::size_t at = s.find(u"@@SfigorgFlag@@");
    return at == std::u16string::npos ? s : s.substr(0, at);
}

int JwLayerNumber(const TEntJwwAttr& a) { return GroupOf(a) * 16 + LayerOf(a); }

// A circular arc of a real sweep, which a polyline can take as a bulge.
bool ArcJoinable(const TEntJwwEnko& r) {
    if ((r.att.sFlg & kNoJoinArc) != 0 || r.att.lGroup == 0) return false;
    if (!CurveSizeOk(r.dHankei, r.dHenpeiRitsu) || !AllFinite(r.start_x, r.start_y, r.radKaishiKaku, r.radKatamukiKaku))
        return false;
    const double sweep = r.radEnkoKaku;
    return std::fabs(r.dHenpeiRitsu - 1) <= kJoinTol && r.bZenEnFlg == 0 && std::fabs(sweep) > kJoinTol &&
           std::fabs(std::fabs(sweep) - 2 * std::numbers::pi) > kJoinTol;
}

}  // namespace

void TJwDocDXFExport::DXFOutEntities(const std::filesystem::path& FName) {
    TDXFmodel& m = *SaveDXFmodel;
    // The drawing attributes may have changed since the last export.
    penColours_.clear();
    ownColours_.clear();
    for (int g = 0; g < 16; ++g) m.deLgp[static_cast<std::size_t>(g)].sc = Group(g).adScale;
    m.SetLgp(DxfBaseGroup, DxfMaxGroup);

    // The dimension groups go into their "*D" blocks, and their entries are
    // taken out of the passes below.
    if (DxfDimGroup) DXFOutDimGroups();

    for (const TEntJwwBlockDef& b : doc_.EntBlockDef)
        if (b.ref_flag) m.AddBlockDef(BlockDefName(b.strName), static_cast<int>(b.nNumber));

    // One draw order: image texts first, then everything else in order;
    // lines and arcs of a group are filed for joining instead when asked.
    const auto writeList = [&](const TJwEntityLists& L, int target, double dx, double dy) {
        for (const TEntJwwNo& e : L.no)
            if (e.EntType == kJwwMoji)
                if (const auto* r = EntryAt(L.moji, e.EntNo)) DXFOutImage(*r, target, dx, dy, FName);
        for (int32_t pos = 0; pos < static_cast<int32_t>(L.no.size()); ++pos) {
            const TEntJwwNo& e = L.no[static_cast<std::size_t>(pos)];
            switch (e.EntType) {
                case kJwwLine:
                    if (const auto* r = EntryAt(L.line, e.EntNo)) {
                        const TEntJwwAttr& a = r->att;
                        if (DxfPolyJoin && a.lGroup != 0 && (a.sFlg & kNoJoinLine) == 0)
                            m.Pw_AddEnt(static_cast<int>(a.lGroup), pos, 1, JwLayerNumber(a), a.nPenColor,
                                        a.nPenStyle, a.nPenWidth, r->start_x, r->start_y, r->end_x, r->end_y, 0);
                        else
                            DXFOutEntry(L, e, target, dx, dy);
                    }
                    break;
                case kJwwEnko:
                    if (const auto* r = EntryAt(L.enko, e.EntNo)) {
                        if (DxfPolyJoin && ArcJoinable(*r)) {
                            const TEntJwwAttr& a = r->att;
                            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                            EllipsePoint(r->start_x, r->start_y, r->dHankei, 1, r->radKatamukiKaku, r->radKaishiKaku,
                                         x1, y1);
                            EllipsePoint(r->start_x, r->start_y, r->dHankei, 1, r->radKatamukiKaku,
                                         r->radKaishiKaku + r->radEnkoKaku, x2, y2);
                            m.Pw_AddEnt(static_cast<int>(a.lGroup), pos, 2, JwLayerNumber(a), a.nPenColor,
                                        a.nPenStyle, a.nPenWidth, x1, y1, x2, y2, r->radEnkoKaku);
                        } else {
                            DXFOutEntry(L, e, target, dx, dy);
                        }
                    }
                    break;
                default:
                    DXFOutEntry(L, e, target, dx, dy);
                    break;
            }
        }
    };
    const auto writeJoined = [&](int target, double dx, double dy) {
        m.Pw_Sort();
        for (TDXF_PolyWorkSub& p : m.dpw2) DXFOutPLine(p, target, dx, dy);
        m.Pw_Init();
    };

    const double dx = PaperWidth / 2, dy = PaperHeight / 2;
    writeList(MainLists(doc_), -1, dx, dy);
    if (DxfDimGroup) DXFOutGroup(-1, -1, dx, dy);
    if (DxfPolyJoin) writeJoined(-1, dx, dy);

    for (int32_t k = 0; k < doc_.n2(); ++k) {
        const TEntJwwBlockDef& b = doc_.EntBlockDef[static_cast<std::size_t>(k)];
        if (!b.ref_flag) continue;
        const int a = m.GetBlockIdx(static_cast<int>(b.nNumber));
        if (a < 0) continue;
        if (DxfPolyJoin) m.Pw_Init();
        writeList(DefLists(b), a, 0, 0);
        if (DxfDimGroup) DXFOutGroup(k, a, 0, 0);
        if (DxfPolyJoin) writeJoined(a, 0, 0);
    }

    if (DxfSpaceModeUsed() == 1) {
        if (doc_.EntBlockTreeN() > 0) DXFVPortBlockTree();
        m.SetVPortArea();
    }
}

void TJwDocDXFExport::DXFOutEntry(const TJwEntityLists& L, const TEntJwwNo& e, int target, double dx, double dy) {
    switch (e.EntType) {
        case kJwwLine:
            if (const auto* r = EntryAt(L.line, e.EntNo)) DXFOutLine(*r, target, dx, dy);
            break;
        case kJwwEnko:
            if (const auto* r = EntryAt(L.enko, e.EntNo)) DXFOutArc(*r, target, dx, dy);
            break;
        case kJwwTen:
            if (const auto* r = EntryAt(L.ten, e.EntNo)) DXFOutTen(*r, target, dx, dy);
            break;
        case kJwwMoji:
            if (const auto* r = EntryAt(L.moji, e.EntNo)) DXFOutMoji(*r, target, dx, dy);
            break;
        case kJwwSunpo:
            if (const auto* r = EntryAt(L.sunpo, e.EntNo)) {
                // The dimension reaches the file as its parts.
                DXFOutLine(r->Sen, target, dx, dy);
                if (r->bSxfMode != 0) {
                    DXFOutLine(r->Ho1, target, dx, dy);
                    DXFOutLine(r->Ho2, target, dx, dy);
                    DXFOutTen(r->Te1, target, dx, dy);
                    DXFOutTen(r->Te2, target, dx, dy);
                }
                DXFOutMoji(r->Moji, target, dx, dy);
            }
            break;
        case kJwwSolid:
            if (const auto* r = EntryAt(L.solid, e.EntNo)) DXFOutSolid(*r, target, dx, dy);
            break;
        case kJwwBlock:
            if (const auto* r = EntryAt(L.block, e.EntNo)) DXFOutBlock(*r, target, dx, dy);
            break;
        default:
            // Kinds made negative by the dimension groups, and unknown ones.
            break;
    }
}

}  // namespace SaveUnit
