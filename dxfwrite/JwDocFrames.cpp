// The sheets of a drawing exported with one layout per drawing frame: the
// frame lines drawn in it (closed into rectangles by the writer), then the
// sheets its print-origin texts announce, else the paper itself.
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/RunState.h"
#include "dxfwrite/JwDocExport.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

constexpr char16_t kPrintOrigin[] = u"【印刷原点】";
constexpr std::size_t kPrintOriginLen = 6;
// A frame line is drawn with the auxiliary pen, line type 16 and width 200.
constexpr uint16_t kFramePen = 9;
constexpr uint8_t kFrameStyle = 16;
constexpr uint16_t kFrameWidth = 200;
// A sheet of a print-origin text without a key sorts after every keyed one.
constexpr int kNoKey = 99999999;

// The reduction factor of the text after the mark: the number before the
// first "%" (else "％") over 100; 1 without a percent sign.
double ReductionOf(const std::u16string& rest) {
    std::size_t at = rest.find(u'%');
    if (at == std::u16string::npos) at = rest.find(u'％');
    if (at == std::u16string::npos) return 1;
    double v = StrToRealZ(rest.substr(0, at));
    if (!(v >= 0.001 && v <= 1000000)) v = 100;
    return v / 100;
}

// The sheet key: the eight characters after the first key mark found, read
// as a whole number.
int KeyOf(const std::u16string& rest) {
    static const char16_t* const marks[] = {u"N=", u"n=", u"N:", u"n:", u"Ｎ＝", u"ｎ＝", u"Ｎ：", u"ｎ："};
    for (const char16_t* mk : marks) {
        const std::size_t at = rest.find(mk);
        if (at != std::u16string::npos) return StrToIntZ(rest.substr(at + 2, 8));
    }
    return kNoKey;
}

}  // namespace

void TJwDocDXFExport::DXFOutZumenWaku() {
    if (DxfSpaceModeUsed() != 2) return;
    TDXFmodel& m = *SaveDXFmodel;
    // Hidden layers and layer groups draw no sheets.
    const auto visible = [this](const TEntJwwAttr& a) {
        return a.nGLayer <= 15 && a.nLayer <= 15 && LayerVisible(a.nGLayer * 16 + a.nLayer);
    };

    m.InitZwhv(true);
    for (const TEntJwwLine& l : doc_.EntLine) {
        const TEntJwwAttr& a = l.att;
        if (a.nPenColor != kFramePen || a.nPenStyle != kFrameStyle || a.nPenWidth != kFrameWidth) continue;
        if (!visible(a)) continue;
        const double ax = std::fabs(l.start_x - l.end_x);
        const double ay = std::fabs(l.start_y - l.end_y);
        if (ax >= 1 && ay <= 1e-8)
            m.Zw_AddH(l.start_x, l.start_y, l.end_x, l.end_y);
        else if (ax <= 1e-8 && ay >= 1)
            m.Zw_AddV(l.start_x, l.start_y, l.end_x, l.end_y);
    }
    m.Zw_SearchBox();
    m.InitZwhv(false);

    // A sheet size that is not a positive finite length gives no sheet.
    const bool sheets = WakuWidth > 0 && WakuHeight > 0 && std::isfinite(WakuWidth) && std::isfinite(WakuHeight);
    const int pos = PrintOriginPosition();
    for (const TEntJwwMoji& t : doc_.EntMoji) {
        if (!sheets) break;
        const TEntJwwAttr& a = t.att;
        if (a.nPenColor != kFramePen || t.nMojiShu % 100 != 0) continue;
        if (!visible(a)) continue;
        if (t.str.rfind(u"^@BM", 0) == 0 || t.str.rfind(kPrintOrigin, 0) != 0) continue;
        const std::u16string rest = t.str.substr(kPrintOriginLen);
        const double f = ReductionOf(rest);
        const int n = KeyOf(rest);
        double w = WakuWidth / f;
        double h = WakuHeight / f;
        if (rest.find(u"回転") != std::u16string::npos || rest.find(u"逆転") != std::u16string::npos) std::swap(w, h);
        const double x = t.start_x;
        const double y = t.start_y;
        double cx = x;
        double cy = y;
        switch (pos) {
            case 0: cx = x + w / 2; cy = y + h / 2; break;
            case 1: cy = y + h / 2; break;
            case 2: cx = x - w / 2; cy = y + h / 2; break;
            case 3: cx = x + w / 2; break;
            case 5: cx = x - w / 2; break;
            case 6: cx = x + w / 2; cy = y - h / 2; break;
            case 7: cy = y - h / 2; break;
            case 8: cx = x - w / 2; cy = y - h / 2; break;
            default: break;
        }
        m.Zw_AddW(n, cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2);
    }

    if (m.zw_wn() == 0) m.Zw_AddW(0, -PaperWidth / 2, PaperWidth / 2, -PaperHeight / 2, PaperHeight / 2);
    m.Zw_SortN();
}

}  // namespace SaveUnit
