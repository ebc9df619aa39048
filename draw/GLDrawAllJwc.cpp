// The older drawing (JWC) and symbol (JWK) on the canvas: kind by kind, all
// lines, arcs, texts and points (and the drawing's virtual points), each
// record drawn by one of five operations. One implementation serves both:
// the symbol divides its coordinates by its scale, has no groups (texts show
// scale 1) and no virtual points, and its base point is the origin.
#include "draw/GLDrawAll.h"

#include "common/RunState.h"
#include "draw/GLDrawPasses.h"
#include "draw/GraDrawMoji.h"
#include "draw/GraFigures.h"
#include "draw/GraLtype.h"
#include "draw/GraTen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <type_traits>

using namespace gl_detail;

namespace {

// A whole-document call first has StartDrawing fill the switches, then walks the record lists once
// for each layer pass. Walk filters records by layer and auxiliary type and hands the rest to the
// public per-record overloads, which reduce the document to a TOldLook and call the common drawing
// code. Output goes to the global GraDrawCtx with pen widths from GraAtt, and drawing a text also
// sets the global CurScale. A symbol's base point is added after its last pass.
constexpr std::uint8_t kAuxiliaryType = 9;
constexpr std::uint8_t kVerticalText = 0x20;
constexpr double kRadPerDeg = std::numbers::pi / 180;
constexpr double kFullTol = 1e-14;
constexpr double kTenthMm = 0.1;
constexpr int kVtenPen = 2;
constexpr double kMinScale = 1e-14;

// How the two documents differ for drawing.
struct TOldLook {
    double Div = 1;                                      // coordinates divided by this
    const std::vector<TEntJwcLayerGroup>* Groups = nullptr;  // the drawing's groups
    const std::vector<TEntJwcMojiType>* Kinds = nullptr;
};

TOldLook Look(const TJwcData& d) { return {1.0, &d.EntLgrp, &d.EntMjtp}; }

TOldLook Look(const TJwkData& d) {
    const double s = d.Enthd.scale;
    // Guards the later divisions: a zero, negative, tiny or non-finite scale falls back to 1 and
    // leaves the coordinates as held.
    return {std::isfinite(s) && s > kMinScale ? s : 1.0, nullptr, &d.EntMjtp};
}

void DrawLine(const TOldLook& k, bool dispmode, std::uint32_t dcol, const TEntJwcLine& e) {
    TGraContext* ctx = GraDrawCtx.get();
    // GraAtt is tested as well as the context because the pen width is read from it below.
    if (ctx == nullptr || !GraAtt) return;
    if (dispmode) GraResetCtx(ctx);
    GraSetPenJw(ctx, e.lay, e.col, e.typ, GraAtt->GetAttrColwid(e.col), dcol);
    const double x1 = e.x1 / k.Div, y1 = e.y1 / k.Div, x2 = e.x2 / k.Div, y2 = e.y2 / k.Div;
    if (dispmode)
        GraDrawLineLtype(ctx, e.lay, e.typ, x1, y1, x2, y2);
    else
        GraDrawLine(ctx, x1, y1, x2, y2);
}

void DrawArc(const TOldLook& k, bool dispmode, std::uint32_t dcol, const TEntJwcArc2& e) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr || !GraAtt) return;
    // An infinite angle would turn the sweep into NaN, which none of the later comparisons would
    // catch.
    if (!std::isfinite(e.st) || !std::isfinite(e.et) || !std::isfinite(e.tt)) return;
    if (dispmode) GraResetCtx(ctx);
    GraSetPenJw(ctx, e.lay, e.col, e.typ, GraAtt->GetAttrColwid(e.col), dcol);
    // Into 0-360 as repeated steps of 360 would bring it, in one step: a
    // single-precision angle of 1e30 minus 360 is itself again.
    double sweep = std::fmod(static_cast<double>(e.et) - e.st, 360.0);
    // fmod keeps the sign of the dividend, so an arc from 350 to 10 gives -340 and becomes 20. A
    // full turn from 0 to 360 gives 0, and a minute negative remainder can round to exactly 360;
    // both ends are therefore tested as a whole figure.
    if (sweep < 0) sweep += 360;
    const bool whole = std::fabs(sweep) <= kFullTol || std::fabs(sweep - 360) <= kFullTol;
    // The centre and radius are divided by the scale; e.h is passed on as it stands.
    const double x = e.x / k.Div, y = e.y / k.Div, r = e.r / k.Div;
    const double st = e.st * kRadPerDeg, tt = e.tt * kRadPerDeg, sw = sweep * kRadPerDeg;
    if (dispmode)
        GraDrawEnkoLtype(ctx, e.lay, e.typ, x, y, r, e.h, tt, whole ? 0.0 : st, whole ? 2 * std::numbers::pi : sw);
    else if (whole)
        GraDrawEllipse(ctx, x, y, r, e.h, tt);
    else
        GraDrawArc(ctx, x, y, r, e.h, tt, st, sw);
}

void DrawMoji(const TOldLook& k, std::uint32_t dcol, const TEntJwcMoji2& e) {
    TGraContext* ctx = GraDrawCtx.get();
    // e.no indexes the text kinds directly, so this test must come before the lookup below. It
    // also comes before CurScale is touched, so a text of an unknown kind leaves that global
    // alone.
    if (ctx == nullptr || k.Kinds == nullptr || e.no >= k.Kinds->size()) return;
    if (k.Groups == nullptr) {
        CurScale = 1.0;
    } else {
        // Layer 35 takes the scale of group 2. CurScale is set before the text is drawn and is not
        // restored, so each text must set its own value.
        const std::size_t g = e.lay / 16u;
        CurScale = g < k.Groups->size() && std::isfinite((*k.Groups)[g].scale) ? (*k.Groups)[g].scale : 1.0;
    }
    const TEntJwcMojiType& t = (*k.Kinds)[e.no];
    GraSetPenJw(ctx, e.lay, t.penNo, 1, 0, dcol);
    // Sizes are in tenths of a millimetre, so a height of 30 is 3 mm. They are not divided by the
    // symbol's scale; only the two end points are.
    double h = t.height * kTenthMm;
    double w = t.width * kTenthMm;
    std::u16string font = u"ＭＳ ゴシック";
    if ((e.flg1 & kVerticalText) != 0) {
        std::swap(h, w);
        // On Windows a face name starting with @ selects the glyphs turned for vertical writing;
        // height and width change places to match.
        font.insert(font.begin(), u'@');
    }
    GraDrawMoji(ctx, 0, font, e.x1 / k.Div, e.y1 / k.Div, e.x2 / k.Div, e.y2 / k.Div, h, w, t.dist * kTenthMm, e.s);
}

void DrawTen(const TOldLook& k, std::uint32_t dcol, const TEntJwcTen& e) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    GraDrawTen(ctx, 0, 0, e.x / k.Div, e.y / k.Div, 0, 1, e.lay, e.col, 0, dcol);
}

// The records a header count claims, never more than the list holds.
template <class T>
std::span<const T> Held(const std::vector<T>& v, int count) {
    // A negative count becomes 0 before the cast; as an unsigned number it would be huge and
    // select the whole list. A count of 500 over 320 records gives 320. The span only views the
    // document's vector.
    return std::span<const T>(v).first(std::min<std::size_t>(v.size(), static_cast<std::size_t>(std::max(count, 0))));
}

// The virtual points in use: 1 to vtenCount of the slots held.
std::span<const TEntJwcVten> Vtens(const TJwcData& d) {
    // Slot 0 is not drawn: with 101 slots and a count of 100, slots 1 to 100 are used. The size
    // test keeps an empty vector from wrapping round when 1 is subtracted.
    const std::size_t n = std::min<std::size_t>(d.EntVten.size() > 0 ? d.EntVten.size() - 1 : 0,
                                                 static_cast<std::size_t>(std::max(d.Enthd.vtenCount, 0)));
    return n == 0 ? std::span<const TEntJwcVten>() : std::span<const TEntJwcVten>(d.EntVten).subspan(1, n);
}
// Gives Walk something to loop over for a symbol, so the same template compiles for both
// documents.
std::span<const TEntJwcVten> Vtens(const TJwkData&) { return {}; }

// One pass over an older document.
template <class Doc>
void Walk(const Doc& doc, const TDrawSwitches& sw, const TLayerPass& pass) {
    // Auxiliary records drop out only while sw.Hide is set. Texts and points pass false, so for
    // them the layer alone decides.
    const auto shown = [&](std::uint8_t lay, bool aux) { return !(sw.Hide && aux) && pass.Selects(lay); };
    for (const TEntJwcLine& e : Held(doc.EntLine, doc.Enthd.lineCount))
        if (shown(e.lay, e.typ == kAuxiliaryType)) GLDrawLine(doc, sw.DispMode, 0, e);
    for (const TEntJwcArc2& e : Held(doc.EntArc, doc.Enthd.arcCount))
        if (shown(e.lay, e.typ == kAuxiliaryType)) GLDrawArc(doc, sw.DispMode, 0, e);
    for (const TEntJwcMoji2& e : Held(doc.EntMoji, doc.Enthd.mojiCount))
        if (shown(e.lay, false)) GLDrawMoji(doc, sw.DispMode, 0, e);
    for (const TEntJwcTen& e : Held(doc.EntTen, doc.Enthd.tenCount))
        if (shown(e.lay, false)) GLDrawTen(doc, sw.DispMode, 0, e);
    // This whole sequence runs once per pass, so with one pass per layer the points of an earlier
    // layer are drawn before the lines of a later one.
    if (!sw.Kariten) return;
    for (const TEntJwcVten& e : Vtens(doc)) {
        if (!shown(e.lay, false)) continue;
        // There is no GLDrawVten for a symbol, so the call must be discarded at compile time; an
        // ordinary if would not compile.
        if constexpr (std::is_same_v<Doc, TJwcData>) GLDrawVten(doc, sw.DispMode, 0, e);
    }
}

template <class Doc>
void DrawAll(const Doc& doc) {
    TDrawSwitches sw;
    if (!StartDrawing(true, true, true, sw)) return;
    Walk(doc, sw, VisiblePass());
}

template <class Doc>
void DrawAll1(const Doc& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3) {
    TDrawSwitches sw;
    // The switches are settled once and shared by all the passes; if StartDrawing refuses, no pass
    // runs.
    if (!StartDrawing(false, flg2, flg3, sw)) return;
    ForEachLayerPass(dsporder, lay1, lay2, flg1, [&](const TLayerPass& p) { Walk(doc, sw, p); });
}

}  // namespace

void GLDrawALL(const TJwcData& doc) { DrawAll(doc); }

void GLDrawALL1(const TJwcData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3) {
    DrawAll1(doc, dsporder, lay1, lay2, flg1, flg2, flg3);
}

void GLDrawALL(const TJwkData& doc) {
    // DrawAll does not report whether it drew, so the context and attributes are tested here
    // before the base point is added.
    if (GraDrawCtx == nullptr || !GraAtt) return;
    DrawAll(doc);
    DrawBasePoint(0, 0);
}

void GLDrawALL1(const TJwkData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3) {
    if (GraDrawCtx == nullptr || !GraAtt) return;
    DrawAll1(doc, dsporder, lay1, lay2, flg1, flg2, flg3);
    // Placed outside the passes, so the base point is drawn once and after the entities, however
    // many layers were walked.
    DrawBasePoint(0, 0);
}

// The per-record overloads build their own look, so one record can be drawn without walking the
// document. The text and point overloads further down ignore dispmode.
void GLDrawLine(const TJwcData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcLine& e) {
    DrawLine(Look(doc), dispmode, dcol, e);
}
void GLDrawLine(const TJwkData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcLine& e) {
    DrawLine(Look(doc), dispmode, dcol, e);
}
void GLDrawArc(const TJwcData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcArc2& e) {
    DrawArc(Look(doc), dispmode, dcol, e);
}
void GLDrawArc(const TJwkData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcArc2& e) {
    DrawArc(Look(doc), dispmode, dcol, e);
}
void GLDrawMoji(const TJwcData& doc, bool, std::uint32_t dcol, const TEntJwcMoji2& e) { DrawMoji(Look(doc), dcol, e); }
void GLDrawMoji(const TJwkData& doc, bool, std::uint32_t dcol, const TEntJwcMoji2& e) { DrawMoji(Look(doc), dcol, e); }
void GLDrawTen(const TJwcData& doc, bool, std::uint32_t dcol, const TEntJwcTen& e) { DrawTen(Look(doc), dcol, e); }
void GLDrawTen(const TJwkData& doc, bool, std::uint32_t dcol, const TEntJwcTen& e) { DrawTen(Look(doc), dcol, e); }

void GLDrawVten(const TJwcData&, bool, std::uint32_t dcol, const TEntJwcVten& e) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    // The position goes in undivided, as only the drawing has these points and its divisor is 1.
    // The layer is given as -1 rather than e.lay, which serves only for the selection in Walk.
    GraDrawTen(ctx, 1, 0, e.x, e.y, 0, 1, -1, kVtenPen, 0, dcol);
}
