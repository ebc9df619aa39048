// The driver of the JWC and JWK exports and their table steps: layers by the
// prevailing colour and line type of their entities, and the text styles of
// the ten text kinds.
#include "dxfwrite/JwOldExport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "dxfwrite/JwDocExport.h"
#include "dxfwrite/JwExportDriver.h"
#include "dxfwrite/SaveAttrMap.h"
#include "dxfwrite/SaveDefaultTables.h"
#include "dxfwrite/SaveLayerCount.h"
#include "dxfwrite/SaveModel.h"
#include "jwother/JwcData.h"
#include "jwother/JwkData.h"
#include "platform/LocalTime.h"

namespace SaveUnit {

namespace {

// The line type of auxiliary lines, which go to "HOJO" and count for no layer.
constexpr int kAuxLtype = 9;
// The bit tested in the display flags of both a layer group and a layer.
constexpr int kLayerBits = 0x01;

// A header count may claim more records than the vector holds, so the smaller of the two wins: a
// count of 12 over 10 records gives 10, and zero or a negative count gives an empty span. The span
// only points into the vector, so the document must outlive it and must not be resized meanwhile.
template <class T>
std::span<const T> Held(const std::vector<T>& v, int count) {
    const std::size_t n = count <= 0 ? 0 : std::min(v.size(), static_cast<std::size_t>(count));
    return std::span<const T>(v.data(), n);
}

double Rounded(double scale) { return RoundKeta(6, 2, scale); }

}  // namespace

// Both public constructors delegate here with exactly one of jwc and jwk set, and every later
// choice between drawing and symbol tests those pointers. No records are copied; the exporter
// refers to the document it was given.
template <class Doc>
TJwOldDXFExport::TJwOldDXFExport(Doc& d, TJwcData* jwc, TJwkData* jwk)
    : jwc_(jwc),
      jwk_(jwk),
      lines_(Held(d.EntLine, d.Enthd.lineCount)),
      arcs_(Held(d.EntArc, d.Enthd.arcCount)),
      mojis_(Held(d.EntMoji, d.Enthd.mojiCount)),
      tens_(Held(d.EntTen, d.Enthd.tenCount)),
      vtens_(d.OldVtens()),
      kinds_(&d.EntMjtp) {}

TJwOldDXFExport::TJwOldDXFExport(TJwcData& d) : TJwOldDXFExport(d, &d, nullptr) {}

// The member keeps its default of 1 for a drawing, whose sizes take the scale from their place
// instead.
TJwOldDXFExport::TJwOldDXFExport(TJwkData& d) : TJwOldDXFExport(d, nullptr, &d) {
    symbolScale_ = Rounded(UsableScale(d.Enthd.scale));
}

// A symbol has one scale whatever g is. A drawing's group that is not held counts as 1.0.
double TJwOldDXFExport::GroupScale(int g) const {
    if (jwk_) return UsableScale(jwk_->Enthd.scale);
    const auto& groups = jwc_->EntLgrp;
    return g >= 0 && static_cast<std::size_t>(g) < groups.size() ? UsableScale(groups[static_cast<std::size_t>(g)].scale)
                                                                   : 1.0;
}

// The kind number is used directly as the index, so kind 10 needs eleven entries. When the table
// is too short, the zeroed static record is returned, whose height of 0 DXFOutStyle handles.
const TEntJwcMojiType& TJwOldDXFExport::Kind(int no) const {
    static const TEntJwcMojiType none{};
    const std::size_t k = no >= 1 && no <= 10 ? static_cast<std::size_t>(no) : 1;
    return k < kinds_->size() ? (*kinds_)[k] : none;
}

// The high part of the layer byte is the group: 37 / 16 gives group 2. The scale is read from the
// model, so for a drawing the model must already exist.
TJwPlace TJwOldDXFExport::Place(int lay) const {
    if (jwk_) return TJwPlace{};
    const int g = lay / 16;
    const TDXF_LGroup& lg = SaveDXFmodel->deLgp[static_cast<std::size_t>(g >= 0 && g < 16 ? g : 0)];
    // No drawing frames: the frame test finds none, and the scale under one
    // layout per frame stays the group's.
    return PlaceEntity(g, -1, 0, 0, lg.sc, [] { return -1; });
}

// Both ranges are checked before a model is created, so a refused call leaves the run-wide state
// alone.
bool TJwOldDXFExport::FileOutDXF(const std::filesystem::path& FName, int Ver) {
    if (Ver < 0 || Ver > 2 || DxfBaseGroup < 0 || DxfBaseGroup > 15) return false;
    return RunWithSaveModel([&] { return RunSteps(FName, Ver); });
}

// The steps share the one model behind SaveDXFmodel, and each fills in a part of it. SaveDXF comes
// last because it writes what the others have gathered.
bool TJwOldDXFExport::RunSteps(const std::filesystem::path& FName, int Ver) {
    Step(1);
    // This must come before the reference below, which binds to the model created here.
    CreateSaveDXFmodel();
    TDXFmodel& m = *SaveDXFmodel;

    Step(2);
    TJwExportHead h;
    h.spaceMode = jwk_ ? 0 : DxfSpaceModeUsed();
    h.minX = ZahyoMinX;
    h.minY = ZahyoMinY;
    h.maxX = ZahyoMaxX;
    h.maxY = ZahyoMaxY;
    // Only the base group's own scale is rounded; the sixteen in the next line go in as they are.
    h.scale = Rounded(GroupScale(DxfBaseGroup));
    for (int g = 0; g < 16; ++g) h.scales[static_cast<std::size_t>(g)] = GroupScale(g);
    // Pens 1 to 6 become 4, 7, 3, 2, 6 and 5; pens 7 to 9 fall outside the map and become 7.
    for (int pen = 1; pen <= 9; ++pen) h.colours[static_cast<std::size_t>(pen - 1)] = JwcColtoDXFColor(pen);
    h.mem1 = jwc_ ? jwc_->Enthd.comment1 : jwk_->Enthd.comment1;
    h.mem2 = jwc_ ? jwc_->Enthd.comment2 : jwk_->Enthd.comment2;
    h.dtime = jwc_ ? jwc_->Enthd.drawtime : 0;
    h.pscl = 1;
    SetUpSaveModel(Ver, h, Now ? Now() : LocalDateTimeNow(), [](int) {});

    Step(3);
    AddDefaultLtype();
    Step(4);
    DXFOutLayer();
    Step(5);
    AddDefaultStyle();
    DXFOutStyle();
    Step(6);
    if (!tens_.empty()) AddTenBlock();
    Step(7);
    DXFOutEntities(FName);
    Step(8);
    return m.SaveDXF(JwFileName, FName);
}

// Works in two passes: the first counts the entities of each layer, the second adds all 256
// layers, empty ones included, with the colour and line type that CaluMax picked.
void TJwOldDXFExport::DXFOutLayer() {
    TDXFmodel& m = *SaveDXFmodel;
    TJwLayerCount cnt;
    cnt.JWC_Init();
    for (const TEntJwcLine& l : lines_)
        if (l.typ != kAuxLtype) cnt.JWC_CountUp(l.lay, l.col, l.typ);
    for (const TEntJwcArc2& a : arcs_)
        if (a.typ != kAuxLtype) cnt.JWC_CountUp(a.lay, a.col, a.typ);
    // A text takes its colour from its kind and passes -1 for the line type. The range test is
    // needed because Kind would turn any other number into kind 1 and count it there.
    for (const TEntJwcMoji2& t : mojis_)
        if (t.no >= 1 && t.no <= 10) cnt.JWC_CountUp(t.lay, Kind(t.no).penNo, -1);
    for (const TEntJwcTen& t : tens_) cnt.JWC_CountUp(t.lay, t.col, -1);
    // The counts and the base group must both be in place before CaluMax, whose results are read
    // below.
    cnt.gnmaxr = DxfBaseGroup;
    cnt.CaluMax();
    DxfMaxGroup = cnt.gnmax;

    AddDefaultLayer();
    // The index splits into group and layer: 37 is layer 5 of group 2.
    for (int i = 0; i < 256; ++i) {
        const int g = i / 16, l = i % 16;
        std::u16string name;
        bool visible = true;
        // A symbol skips this block and keeps the empty name and the visible state.
        if (jwc_) {
            const auto* grp = static_cast<std::size_t>(g) < jwc_->EntLgrp.size()
                                  ? &jwc_->EntLgrp[static_cast<std::size_t>(g)]
                                  : nullptr;
            const auto* lay =
                static_cast<std::size_t>(i) < jwc_->EntLay.size() ? &jwc_->EntLay[static_cast<std::size_t>(i)] : nullptr;
            name = m.DefautLayerName(i, grp ? grp->name : u"", lay ? lay->name : u"");
            // A layer shows only when it and its group are both held and both have the bit set.
            visible = grp && lay && (grp->dispF & kLayerBits) && (lay->dispF & kLayerBits);
        }
        const TJwLayerCount_Work& w = cnt.cn[static_cast<std::size_t>(i)];
        // The picked values count from zero, and a negative one means none: 0 becomes 1, while
        // none becomes colour 7 and line type 1.
        m.AddLayer(m.AdjustLayerName(g, l, name), w.colman >= 0 ? w.colman + 1 : 7, w.ltpman >= 0 ? w.ltpman + 1 : 1,
                   0, visible, true);
    }
}

// Schemes 1 and 2 define a single pair of styles, and any other value defines one pair for each of
// the ten kinds.
void TJwOldDXFExport::DXFOutStyle() {
    TDXFmodel& m = *SaveDXFmodel;
    if (DxfMojiStyle == 1) {
        AddShxStylePair(u"MOJI1", 1, 2.0);
    } else if (DxfMojiStyle == 2) {
        m.AddStyle(u"MOJI1", u"ＭＳ ゴシック.ttf", u"", 0, 1, 0, 2.0, false);
        // The leading "@" is the Windows way to ask for a font's glyphs turned for vertical
        // writing.
        m.AddStyle(u"MOJI1T", u"@ＭＳ ゴシック.ttf", u"", 0, 1, 0, 2.0, false);
    } else {
        for (int k = 1; k <= 10; ++k) {
            const TEntJwcMojiType& t = Kind(k);
            // A kind without a height has no width factor: the plain one.
            AddShxStylePair(u"MOJI" + IntToStrZ(k), t.height != 0 ? t.width * 0.1 / (t.height * 0.1) : 1.0,
                            t.height * 0.1);
        }
    }
}

}  // namespace SaveUnit

// The exporter lives only for this call, so its views cannot outlast doc.
bool FileOutDXF(TJwcData& doc, const std::filesystem::path& FName, int Ver) {
    SaveUnit::TJwOldDXFExport ex(doc);
    return ex.FileOutDXF(FName, Ver);
}

bool FileOutDXF(TJwkData& doc, const std::filesystem::path& FName, int Ver) {
    SaveUnit::TJwOldDXFExport ex(doc);
    return ex.FileOutDXF(FName, Ver);
}
