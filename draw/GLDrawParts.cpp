// Pens, style bits, group scales and transforms shared by the per-entity
// drawing operations.
#include "draw/GLDrawParts.h"

#include "common/RunState.h"
#include "draw/GraContext.h"

#include <cmath>
#include <utility>

namespace gl_detail {

namespace {
constexpr std::uint16_t kVerticalText = 0x20;
constexpr std::size_t kLayerGroups = 16;
}  // namespace

// Group 3, layer 5 gives 53. The number is unique only while nLayer stays below 16: group 0, layer
// 16 gives the same 16 as group 1, layer 0.
int LayerNo(const TEntJwwAttr& a) { return a.nGLayer * 16 + a.nLayer; }

void SetFigurePen(TGraContext* ctx, const TEntJwwAttr& a, std::uint32_t dcol) {
    if (!GraAtt) return;
    // A stored width of 25 gives 0.25.
    const double w = a.nPenWidth != 0 ? a.nPenWidth * 0.01 : GraAtt->GetAttrColwid(a.nPenColor);
    GraSetPenJw(ctx, LayerNo(a), a.nPenColor, a.nPenStyle, w, dcol);
}

void SetThinPen(TGraContext* ctx, const TEntJwwAttr& a, std::uint32_t dcol) {
    // The fixed 1 and 0 replace the record's own style and width.
    GraSetPenJw(ctx, LayerNo(a), a.nPenColor, 1, 0, dcol);
}

int MojiStyleBits(std::uint32_t nMojiShu) {
    // The highest limit must be tested first: 25000 gives 1, but would give 2 if 10000 came first.
    if (nMojiShu >= 30000) return 3;
    if (nMojiShu >= 20000) return 1;
    if (nMojiShu >= 10000) return 2;
    return 0;
}

double GroupScale(const TJwDocCore& doc, std::uint16_t g) {
    // The second test covers a document whose group list is shorter than 16.
    if (g >= kLayerGroups || g >= doc.EntLgrp.size()) return 1.0;
    return doc.EntLgrp[g].adScale;
}

bool IsImageText(const std::u16string& s) {
    return s.starts_with(u"^@BM") && s.find(u',') != std::u16string::npos;
}

TBlockTrans NodeTrans(double bx, double by, double b1, double b2, double b3, double b4) {
    // The offsets come first as parameters but last in TBlockTrans. All six are doubles, so a
    // wrong order would still compile.
    return {b1, b2, b3, b4, bx, by};
}

TMojiLook MojiLook(const TEntJwwMoji& e) {
    TMojiLook m;
    m.Font = e.strFontName;
    m.H = std::fabs(e.dSizeY);
    m.W = std::fabs(e.dSizeX);
    if ((e.att.sFlg & kVerticalText) != 0) {
        std::swap(m.H, m.W);
        m.Font.insert(m.Font.begin(), u'@');
    }
    m.Style = MojiStyleBits(e.nMojiShu);
    return m;
}

}  // namespace gl_detail
