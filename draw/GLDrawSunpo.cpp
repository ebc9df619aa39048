// Dimensions of a drawing or symbol: in SXF mode first the extension lines
// and end markers, then the dimension line and the value text; under a
// block transform that turns or scales, a text showing the measured value
// shows the value of the transformed line.
#include "draw/GLDraw.h"

#include "common/SunpoStr.h"
#include "draw/GLDrawParts.h"

#include <cmath>

using namespace gl_detail;

namespace {

constexpr std::uint16_t kAuxiliary = 9;          // line type or pen colour of auxiliary parts
constexpr std::uint16_t kShowsMeasuredValue = 0x2;  // in the value text's nPenWidth

bool HiddenLine(bool hojof, const TEntJwwLine& l) {
    return hojof && (l.att.nPenStyle == kAuxiliary || l.att.nPenColor == kAuxiliary);
}
bool HiddenByPen(bool hojof, const TEntJwwAttr& a) { return hojof && a.nPenColor == kAuxiliary; }

// The scale the value text multiplies by: the dimension line's group's, 1
// when that is no usable scale.
double ValueScale(const TJwDocCore& doc, const TEntJwwLine& sen) {
    const double s = GroupScale(doc, sen.att.nGLayer);
    return std::isfinite(s) && s > 0 ? s : 1.0;
}

}  // namespace

void GLDrawSunpo(const TJwDocCore& doc, bool dispmode, bool hojof, std::uint32_t dcol, const TEntJwwSunpo& e) {
    if (e.bSxfMode != 0) {
        if (!HiddenLine(hojof, e.Ho1)) GLDrawLine(doc, dispmode, dcol, e.Ho1);
        if (!HiddenLine(hojof, e.Ho2)) GLDrawLine(doc, dispmode, dcol, e.Ho2);
        if (!HiddenByPen(hojof, e.Te1.att)) GLDrawTen(doc, dispmode, dcol, e.Te1);
        if (!HiddenByPen(hojof, e.Te2.att)) GLDrawTen(doc, dispmode, dcol, e.Te2);
    }
    if (!HiddenLine(hojof, e.Sen)) GLDrawLine(doc, dispmode, dcol, e.Sen);
    if (!HiddenByPen(hojof, e.Moji.att)) GLDrawMoji(doc, dispmode, dcol, e.Moji);
}

void GLDrawSunpo2(const TJwDocCore& doc, bool dispmode, bool hojof, std::uint32_t dcol, const TEntJwwSunpo& e,
                  bool lf, double sc, double bx, double by, double b1, double b2, double b3, double b4) {
    if (e.bSxfMode != 0) {
        if (!HiddenLine(hojof, e.Ho1)) GLDrawLine2(doc, dispmode, dcol, e.Ho1, lf, sc, bx, by, b1, b2, b3, b4);
        if (!HiddenLine(hojof, e.Ho2)) GLDrawLine2(doc, dispmode, dcol, e.Ho2, lf, sc, bx, by, b1, b2, b3, b4);
        if (!HiddenByPen(hojof, e.Te1.att)) GLDrawTen2(doc, dispmode, dcol, e.Te1, lf, sc, bx, by, b1, b2, b3, b4);
        if (!HiddenByPen(hojof, e.Te2.att)) GLDrawTen2(doc, dispmode, dcol, e.Te2, lf, sc, bx, by, b1, b2, b3, b4);
    }
    if (!HiddenLine(hojof, e.Sen)) GLDrawLine2(doc, dispmode, dcol, e.Sen, lf, sc, bx, by, b1, b2, b3, b4);
    if (HiddenByPen(hojof, e.Moji.att)) return;
    const TBlockTrans t = NodeTrans(bx, by, b1, b2, b3, b4);
    if (!BlockTransIsIdentity(t) && (e.Moji.att.nPenWidth & kShowsMeasuredValue) != 0) {
        const std::u16string sm = SunpoStr(e.Moji.att.nPenWidth, e.Moji.att.sFlg, e.Sen.start_x, e.Sen.start_y,
                                           e.Sen.end_x, e.Sen.end_y, ValueScale(doc, e.Sen), t, NodeDivisor(lf, sc));
        GLDrawMoji3(doc, dispmode, dcol, sm, e.Moji, lf, sc, bx, by, b1, b2, b3, b4);
    } else {
        GLDrawMoji2(doc, dispmode, dcol, e.Moji, lf, sc, bx, by, b1, b2, b3, b4);
    }
}
