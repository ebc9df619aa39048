// The export driver shared by the Jw_cad document kinds, and its table steps
// that read only the shared core: layers by their prevailing colour and line
// type, text styles, and the test for points.
#include "dxfwrite/JwDocExport.h"

#include <array>
#include <cmath>
#include <string>

#include "common/Files.h"
#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "dxfwrite/JwExportDriver.h"
#include "dxfwrite/SaveAttrMap.h"
#include "dxfwrite/SaveDefaultTables.h"
#include "dxfwrite/SaveLayerCount.h"
#include "dxfwrite/SaveModel.h"
#include "platform/LocalTime.h"

namespace SaveUnit {

namespace {

// Returns null for a negative index or one past the end, so a list entry pointing at no record is
// passed over by the callers below.
template <class T>
const T* At(const std::vector<T>& v, int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

// Entities with this pen add nothing to the layer counts, so they have no say in a layer's colour
// or line type.
constexpr uint16_t kPenNotPrinted = 9;
// A solid with this pen takes its colour from its own Color field instead of the pen table.
constexpr uint16_t kPenOwnColour = 10;

}  // namespace

// Any setting outside 0 to 2 counts as 0.
int DxfSpaceModeUsed() { return DxfSpaceMode >= 0 && DxfSpaceMode <= 2 ? DxfSpaceMode : 0; }

// Cuts the memo once, at its first line break, and drops that break; later breaks stay in mem2.
// "a\r\nb\r\nc" gives "a" and "b\r\nc". A pair is looked for through the whole memo before a lone
// '\r' or '\n', so "a\nb\r\nc" gives "a\nb" and "c".
void SplitMemo(const std::u16string& memo, std::u16string& mem1, std::u16string& mem2) {
    std::size_t at = memo.find(u"\r\n");
    std::size_t len = 2;
    if (at == std::u16string::npos) {
        len = 1;
        at = memo.find(u'\r');
        if (at == std::u16string::npos) at = memo.find(u'\n');
    }
    if (at == std::u16string::npos) {
        mem1 = memo;
        mem2.clear();
        return;
    }
    mem1 = memo.substr(0, at);
    mem2 = memo.substr(at + len);
}

const TEntJwwLayerGroup& TJwDocDXFExport::Group(int g) const {
    static const TEntJwwLayerGroup none = [] {
        TEntJwwLayerGroup g;
        g.adScale = 1.0;
        return g;
    }();
    const TEntJwwLayerGroup* p = At(doc_.EntLgrp, g);
    return p ? *p : none;
}

// Refuses to start unless Ver is 0 to 2, the base group is 0 to 15 and GraAtt exists; the steps
// use GraAtt without testing it again.
bool TJwDocDXFExport::FileOutDXF(const std::filesystem::path& FName, int Ver) {
    if (Ver < 0 || Ver > 2 || DxfBaseGroup < 0 || DxfBaseGroup > 15 || !GraAtt) return false;
    // Dimension groups of an earlier export are not this one's, and this
    // one's are given back however it ends: the document leaves the export
    // as it came.
    ReleaseDimGroups();
    // Its destructor runs after RunWithSaveModel has returned or thrown, when the entities pass no
    // longer needs the groups.
    struct TDimGroupsGuard {
        TJwDocDXFExport& ex;
        ~TDimGroupsGuard() { ex.ReleaseDimGroups(); }
    } dimGuard{*this};
    return RunWithSaveModel([&] { return RunSteps(FName, Ver); });
}

bool TJwDocDXFExport::RunSteps(const std::filesystem::path& FName, int Ver) {
    Step(1);
    CreateSaveDXFmodel();
    TDXFmodel& m = *SaveDXFmodel;

    // The extents move by half the paper size, the same shift DXFOutEntities gives the main list.
    // On a width of 420, a minimum x of -210 becomes 0.
    TJwExportHead h;
    h.spaceMode = DxfSpaceModeUsed();
    const double dx = PaperWidth / 2;
    const double dy = PaperHeight / 2;
    h.minX = ZahyoMinX + dx;
    h.minY = ZahyoMinY + dy;
    h.maxX = ZahyoMaxX + dx;
    h.maxY = ZahyoMaxY + dy;
    h.scale = Group(DxfBaseGroup).adScale;
    MojiExpValues(h.mem1, h.mem2, h.dtime, h.pscl);
    // Pens count from 1 and the array from 0: pen 1 fills slot 0, pen 9 slot 8.
    for (int pen = 1; pen <= 9; ++pen)
        h.colours[static_cast<std::size_t>(pen - 1)] = RGBtoDXFColor(GraAtt->GetAttrColcol(pen));
    for (int g = 0; g < 16; ++g) h.scales[static_cast<std::size_t>(g)] = Group(g).adScale;
    SetUpSaveModel(Ver, h, Now ? Now() : LocalDateTimeNow(), [this](int n) { Step(n); });

    Step(11);
    AddDefaultLtype();
    AddSXFLtype();
    DXFOutLtype();
    Step(12);
    // Must come before DXFOutEntities, which hands the DxfMaxGroup set here to the model.
    DXFOutLayer();
    Step(13);
    AddDefaultStyle();
    DXFOutStyle();
    Step(14);
    // Asked before the entities pass, while the entries that dimension groups will take out still
    // have their own kinds.
    if (ExistTen()) {
        AddTenBlock();
        AddTMarkerBlock();
    }
    Step(15);
    DXFOutZumenWaku();
    Step(16);
    DXFOutEntities(FName);
    Step(17);
    return m.SaveDXF(JwFileName, FName);
}

// Tallies colours and pen styles per layer over the main list, then adds all 256 layers, used or
// not. Entities inside block definitions are not counted.
void TJwDocDXFExport::DXFOutLayer() {
    TDXFmodel& m = *SaveDXFmodel;
    TJwLayerCount cnt;
    cnt.JWW_Init();
    const auto colour = [](uint16_t pen) { return GraAtt->GetAttrColcol(pen); };
    const auto countLine = [&](const TEntJwwAttr& a) {
        if (a.nPenColor == kPenNotPrinted || a.nPenStyle == 9) return;
        cnt.JWW_CountUp(a.nGLayer, a.nLayer, colour(a.nPenColor), a.nPenStyle);
    };
    // Points, texts and solids have no line type to vote with, so -1 goes in the place of the pen
    // style.
    const auto countPlain = [&](const TEntJwwAttr& a) {
        if (a.nPenColor == kPenNotPrinted) return;
        cnt.JWW_CountUp(a.nGLayer, a.nLayer, colour(a.nPenColor), -1);
    };
    for (const TEntJwwNo& e : doc_.EntNo) {
        switch (e.EntType) {
            case kJwwLine:
                if (const auto* r = At(doc_.EntLine, e.EntNo)) countLine(r->att);
                break;
            case kJwwEnko:
                if (const auto* r = At(doc_.EntEnko, e.EntNo)) countLine(r->att);
                break;
            case kJwwTen:
                if (const auto* r = At(doc_.EntTen, e.EntNo)) countPlain(r->att);
                break;
            case kJwwMoji:
                if (const auto* r = At(doc_.EntMoji, e.EntNo)) countPlain(r->att);
                break;
            case kJwwSunpo:
                if (const auto* r = At(doc_.EntSunpo, e.EntNo)) {
                    // The line and the text are counted apart, since each has its own layer and
                    // pen.
                    countLine(r->Sen.att);
                    countPlain(r->Moji.att);
                }
                break;
            case kJwwSolid:
                if (const auto* r = At(doc_.EntSolid, e.EntNo)) {
                    const TEntJwwAttr& a = r->att;
                    if (a.nPenColor == kPenNotPrinted) break;
                    const uint32_t c = a.nPenColor == kPenOwnColour
                                           ? ColorToAlphaColor(static_cast<int>(r->Color))
                                           : colour(a.nPenColor);
                    cnt.JWW_CountUp(a.nGLayer, a.nLayer, c, -1);
                }
                break;
            default:
                break;
        }
    }
    // The base group goes in before CaluMax, and the results are read only after it.
    cnt.gnmaxr = DxfBaseGroup;
    cnt.CaluMax();
    DxfMaxGroup = cnt.gnmax;

    AddDefaultLayer();
    // Sixteen groups of sixteen layers: group 2, layer 3 is index 35.
    for (int i = 0; i < 256; ++i) {
        const TJwLayerCount_Work& w = cnt.cn[static_cast<std::size_t>(i)];
        // The winners count from 0 and the DXF colour from 1, so a winner of 0 becomes 1. A
        // negative winner means none, and the layer falls back to colour 7 and line type 1.
        const int co = w.colman >= 0 ? w.colman + 1 : 7;
        const int lt = w.ltpman >= 0 ? w.ltpman + 1 : 1;
        m.AddLayer(LayerName(i), co, lt, 0, LayerVisible(i), true);
    }
}

void TJwDocDXFExport::DXFOutStyle() {
    TDXFmodel& m = *SaveDXFmodel;
    if (DxfMojiStyle == 1) {
        AddShxStylePair(u"MOJI1", 1, 2.0);
    } else if (DxfMojiStyle == 2) {
        // The names must be gathered before FontNameN is read. Each font gives two styles, the
        // second with the "@" prefix by which Windows names a font's vertical form.
        doc_.GetFontNames();
        for (int i = 1; i <= doc_.FontNameN(); ++i) {
            const std::u16string& f = doc_.FontNames[static_cast<std::size_t>(i - 1)];
            m.AddStyle(u"MOJI" + IntToStrZ(i), f + u".ttf", u"", 0, 1, 0, 2.0, false);
            m.AddStyle(u"MOJI" + IntToStrZ(i) + u"T", u"@" + f + u".ttf", u"", 0, 1, 0, 2.0, false);
        }
    } else {
        AddShxStylePair(u"MOJI0", 1, 2.0);
        // Width and the last factor start from the MOJI0 values before MojiKindStyle sets them for
        // the kind.
        for (int k = 1; k <= 10; ++k) {
            double w = 1;
            double hl = 2.0;
            MojiKindStyle(k, w, hl);
            AddShxStylePair(u"MOJI" + IntToStrZ(k), w, hl);
        }
    }
}

// Stops at the first point found, in the main list or in a definition that inserts reach.
bool TJwDocDXFExport::ExistTen() const {
    // An SXF dimension is written with its two end markers, which are points.
    const auto holds = [](const std::vector<TEntJwwNo>& no, const std::vector<TEntJwwSunpo>& sunpo) {
        for (const TEntJwwNo& e : no) {
            if (e.EntType == kJwwTen) return true;
            if (e.EntType == kJwwSunpo) {
                const TEntJwwSunpo* s = At(sunpo, e.EntNo);
                if (s && s->bSxfMode != 0) return true;
            }
        }
        return false;
    };
    if (holds(doc_.EntNo, doc_.EntSunpo)) return true;
    // Definitions without ref_flag are left out because the entities pass does not write them
    // either.
    for (const TEntJwwBlockDef& b : doc_.EntBlockDef)
        if (b.ref_flag && holds(b.mNo, b.mSunpo)) return true;
    return false;
}

}  // namespace SaveUnit
