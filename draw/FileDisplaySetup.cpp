// Pens, line types and layer states of a Jw_cad file just read, copied into
// the drawing attributes.

#include "draw/FileDisplaySetup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/GraAttribute.h"
#include "common/LtypeBits.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "jwother/JwcData.h"
#include "jwother/JwkData.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"

namespace {

// Each public function copies one aspect of a loaded document into the shared GraAtt: pens and
// background, line types, or layers. Pen and dash figures arrive as whole steps, so a millimetre
// unit is worked out from the header first and multiplied in. The mode globals ColorSetMode and
// LtypeSetMode choose between screen and print values, or leave the attributes alone. The layer
// functions do not look at those modes; they reset the layers to their defaults and then overwrite
// those the document describes.
constexpr int kLayerCount = 256;
constexpr int kSxfPenCount = 256;
constexpr int kSxfLtypeCount = 32;
constexpr int kSxfLtypeMaxSegments = 10;
// The first slot of each run of line types in GraAtt.
constexpr int kSlotLtp1 = 1;
constexpr int kSlotLtp2 = 9;
constexpr int kSlotLtp3 = 14;
constexpr int kSlotLtpS = 18;

// Whether the file asks for the printer's own width unit: version 4.20 and
// earlier, or no print resolution recorded, leave it to the settings.
bool UsesSettingsUnit(const TEntJwwHeader& h) { return h.jwVer <= 420 || h.nPrtDpi <= 0; }

// Millimetres per width step of pens 1-8.
double PenWidthUnit(const TEntJwwHeader& h) {
    // A negative nMaxDrawWid gives the steps per millimetre: -10 makes a step 0.1 mm and -100
    // makes it 0.01 mm. Anything below -100 stays at 0.01. These tests come before the resolution
    // tests, so a negative value wins whatever the version.
    if (h.nMaxDrawWid < -100) return 0.01;
    if (h.nMaxDrawWid < 0) return 1.0 / -static_cast<double>(h.nMaxDrawWid);
    if (UsesSettingsUnit(h)) return PenWidthMode == 0 ? 0.042 : 0.085;
    return h.nPrtDpi == 1 ? 0.085 : 0.042;
}

// Millimetres per dot of the dash patterns.
double DashUnit(const TEntJwwHeader& h) {
    // The same header tests as for pen widths, but a negative nMaxDrawWid gives the dot unit from
    // the settings here, not a fraction of a millimetre.
    if (h.nMaxDrawWid < 0) return LtypeDotUnit;
    if (UsesSettingsUnit(h)) return PenWidthMode != 0 ? 0.085 : LtypeDotUnit;
    return h.nPrtDpi == 1 ? 0.085 : 0.042;
}

void SetPens(const TJwwData& d, bool print) {
    const double x = PenWidthUnit(d.Enthd);
    // The index is also the pen number in GraAtt, so entry 0 is passed over here. The size test
    // lets a shorter table fill only the pens it has.
    for (int jn = 1; jn <= 8 && jn < static_cast<int>(d.EntCol.size()); ++jn) {
        const TEntJwwColorNo& c = d.EntCol[static_cast<std::size_t>(jn)];
        GraAtt->SetAttrCol(jn, ColorToAlphaColor(print ? c.aPrtPenColor : c.aPenColor),
                           (print ? c.anPrtPenWidth : c.anPenWidth) * x, c.adPrtTenHankei);
    }
    // SXF widths are in hundredths of a millimetre.
    for (int i = 1; i <= kSxfPenCount && i < static_cast<int>(d.EntColS.size()); ++i) {
        const TEntJwwColorExNo& c = d.EntColS[static_cast<std::size_t>(i)];
        // Entry 1 becomes pen 101 and entry 256 pen 356, clear of pens 1-8. A stored width of 13
        // gives 0.13 mm, whatever unit the header implies.
        GraAtt->SetAttrCol(100 + i, ColorToAlphaColor(print ? c.aPrtPenColor : c.aPenColor),
                           (print ? c.anPrtPenWidth : c.anPenWidth) * 0.01, c.adPrtTenHankei);
    }
}

// Red is the lowest byte. Only a nearly black or nearly white colour decides: 0x141414 (20 in each
// part) sets 1 and 0xFFFFFF sets 0. Anything between, such as pure red 0x0000FF, leaves
// BackColorNo and GraAtt as they were.
void JudgeBackground(int32_t colour) {
    const auto v = static_cast<std::uint32_t>(colour);
    const int r = static_cast<int>(v & 0xFFu);
    const int g = static_cast<int>((v >> 8) & 0xFFu);
    const int b = static_cast<int>((v >> 16) & 0xFFu);
    if (r <= 20 && g <= 20 && b <= 20) {
        BackColorNo = 1;
        GraAtt->SetBackColor(1);
    } else if (r >= 235 && g >= 235 && b >= 235) {
        BackColorNo = 0;
        GraAtt->SetBackColor(0);
    }
}

// One slot from a 32-bit dash pattern, each dot `unit` millimetres long.
void SetBitSlot(int slot, int32_t bits, double unit, double amplitude) {
    std::vector<double> pat;
    // The returned count governs both the segment number and the copy loop, so the two always
    // agree. The pitch call takes nothing but the slot, so it follows once the elements are in
    // place.
    const int n = LtypeBitToPattern(static_cast<std::uint32_t>(bits), pat, unit);
    GraAtt->SetAttrTypamp_(slot, amplitude);
    GraAtt->SetAttrTypseg_(slot, n);
    for (int k = 0; k < n; ++k) GraAtt->SetAttrTyppa1_(slot, k, pat[static_cast<std::size_t>(k)]);
    GraAtt->SetAttrTypPit_(slot);
}

// One slot from an SXF line type: given lengths in millimetres, dash and gap
// alternately, not scaled.
void SetSxfSlot(int slot, const TEntJwwLineTypeExNo& t) {
    // The count comes from the file; clamping it keeps the loop within ten elements, and a
    // negative count gives a slot with no segments.
    const int n = std::clamp(t.anUDLTypeSegment, 0, kSxfLtypeMaxSegments);
    GraAtt->SetAttrTypamp_(slot, 0);
    GraAtt->SetAttrTypseg_(slot, n);
    for (int k = 0; k < n; ++k) {
        const double len = t.aadUDLTypePitch[static_cast<std::size_t>(k)];
        // Gaps are stored as negative lengths: 6, 2, 1, 2 becomes 6, -2, 1, -2.
        GraAtt->SetAttrTyppa1_(slot, k, k % 2 == 0 ? len : -len);
    }
    GraAtt->SetAttrTypPit_(slot);
}

void SetLayer(int n, int st, double scale, const std::u16string& gname, const std::u16string& lname) {
    GraAtt->SetAttrLayer(n, st, DisplayScaleOf(scale), gname, lname);
}

}  // namespace

double DisplayScaleOf(double scale) {
    if (!std::isfinite(scale) || scale <= 0) return 1.0;
    // A group scale of 50 gives 0.02. A tiny positive scale such as 1e-310 passes the first test
    // but its inverse overflows to infinity, hence the second test.
    const double inv = 1.0 / scale;
    return std::isfinite(inv) && inv > 0 ? inv : 1.0;
}

void FileColorSet(const TJwwData& d) {
    if (!GraAtt || d.EntCol.empty()) return;
    if (ColorSetMode == 1 || ColorSetMode == 2) SetPens(d, ColorSetMode == 2);
    // Modes above 2 leave the pens alone yet still judge the background, from the print colour of
    // pen 0. The emptiness test above is what makes front() valid.
    if (ColorSetMode > 0) {
        const TEntJwwColorNo& pen0 = d.EntCol.front();
        JudgeBackground(ColorSetMode == 1 ? pen0.aPenColor : pen0.aPrtPenColor);
    }
}

void FileLtypeSet(const TJwwData& d) {
    if (!GraAtt || d.EntLtp1.empty()) return;
    if (LtypeSetMode != 1 && LtypeSetMode != 2) return;
    const bool print = LtypeSetMode == 2;
    const double u = DashUnit(d.Enthd);

    // Slot 0 is emptied: no amplitude and no segments.
    GraAtt->SetAttrTypamp_(0, 0);
    GraAtt->SetAttrTypseg_(0, 0);
    GraAtt->SetAttrTypPit_(0);
    for (std::size_t k = 0; k < 8 && k < d.EntLtp1.size(); ++k) {
        const TEntJwwLineTypeNo& t = d.EntLtp1[k];
        // The pitch counts dots, so 2 at a unit of 0.042 makes each dot 0.084 mm long. Amplitude 0
        // is given here; only the EntLtp2 slots below receive one from the file.
        SetBitSlot(kSlotLtp1 + static_cast<int>(k), t.alLType,
                   (print ? t.anPrtTokushuSenPich : t.anTokushuSenPich) * u, 0);
    }
    for (std::size_t k = 0; k < 5 && k < d.EntLtp2.size(); ++k) {
        const TEntJwwRandomLineNo& t = d.EntLtp2[k];
        SetBitSlot(kSlotLtp2 + static_cast<int>(k), t.alLType,
                   (print ? t.anPrtTokushuSenPich : t.anTokushuSenPich) * u,
                   (print ? t.anPrtRandSenWide : t.anRandSenWide) * u);
    }
    for (std::size_t k = 0; k < 4 && k < d.EntLtp3.size(); ++k) {
        const TEntJwwLineTypeNo& t = d.EntLtp3[k];
        SetBitSlot(kSlotLtp3 + static_cast<int>(k), t.alLType,
                   (print ? t.anPrtTokushuSenPich : t.anTokushuSenPich) * u, 0);
    }
    for (int i = 1; i <= kSxfLtypeCount && i < static_cast<int>(d.EntLtpS.size()); ++i) {
        // Entry 0 is unused, so entry 1 lands in slot 18 and entry 32 in slot 49.
        SetSxfSlot(kSlotLtpS + i - 1, d.EntLtpS[static_cast<std::size_t>(i)]);
    }
}

void SetGAttLayer(const TJwwData& d) {
    if (!GraAtt) return;
    GraAtt->SetDefaultLayer();
    for (int n = 0; n < kLayerCount; ++n) {
        const auto g = static_cast<std::size_t>(n / 16);
        // Sixteen layers share a group, so layer 35 belongs to group 2. A layer lacking either
        // record keeps the default set above.
        if (g >= d.EntLgrp.size() || static_cast<std::size_t>(n) >= d.EntLay.size()) continue;
        const TEntJwwLayerGroup& grp = d.EntLgrp[g];
        const TEntJwwLayer& lay = d.EntLay[static_cast<std::size_t>(n)];
        // The more restrictive of group and layer wins: a 0 in either hides the layer (3),
        // otherwise a 1 in either gives 2, and the rest are 1. Group 1 with layer 0 is therefore
        // 3, so the test for 0 must come first.
        int st = 1;
        if (grp.anGLay == 0 || lay.aanLay == 0) {
            st = 3;
        } else if (grp.anGLay == 1 || lay.aanLay == 1) {
            st = 2;
        }
        SetLayer(n, st, grp.adScale, grp.aStrGLayName, lay.aStrLayName);
    }
}

void SetGAttLayer(const TJwcData& d) {
    if (!GraAtt) return;
    GraAtt->SetDefaultLayer();
    for (int n = 0; n < kLayerCount; ++n) {
        const auto g = static_cast<std::size_t>(n / 16);
        if (g >= d.EntLgrp.size() || static_cast<std::size_t>(n) >= d.EntLay.size()) continue;
        const TEntJwcLayerGroup& grp = d.EntLgrp[g];
        const TEntJwcLayer& lay = d.EntLay[static_cast<std::size_t>(n)];
        const bool groupShown = (grp.dispF & 1) != 0;
        const bool groupSearched = (grp.srchF & 1) != 0;
        const bool layerShown = (lay.dispF & 1) != 0;
        const bool layerSearched = (lay.srchF & 1) != 0;
        // Only bit 0 of each flag counts. A layer is visible when it and its group are both shown;
        // it then gets 1 if both are also searched, else 2. Search flags cannot bring back a
        // hidden layer.
        int st = 3;
        if (groupShown && layerShown) st = groupSearched && layerSearched ? 1 : 2;
        SetLayer(n, st, grp.scale, grp.name, lay.name);
    }
}

void SetGAttLayer(const TJwsData& d) {
    if (!GraAtt) return;
    GraAtt->SetDefaultLayer();
    for (int n = 0; n < kLayerCount; ++n) {
        const auto g = static_cast<std::size_t>(n / 16);
        if (g >= d.EntLgrp.size()) continue;
        // Only the scale is taken from the group; the state is 1 for each layer that has a group
        // record.
        GraAtt->SetAttrLayer(n, 1, DisplayScaleOf(d.EntLgrp[g].adScale));
    }
}

void SetGAttLayer(const TJwkData& d) {
    if (!GraAtt) return;
    GraAtt->SetDefaultLayer();
    // One scale from the header serves all 256 layers, so it is inverted once, outside the loop.
    const double sc = DisplayScaleOf(d.Enthd.scale);
    for (int n = 0; n < kLayerCount; ++n) GraAtt->SetAttrLayer(n, 1, sc);
}
