/*
 * Numbers layers by name, works out the scale that fits a drawing onto its paper, and brings image
 * boxes, text sizes and pen widths to a given scale. ScaleListRatio takes a factor such as
 * FitFactor returns and looks for a listed ratio small enough for it. RescaleAfterFit changes the
 * document in place, using RewriteImageText and RescaledPenWidth. The layer names live in the
 * document itself; TLayerMap only remembers where it found them.
 */
#include "sub/LayerFit.h"

#include <cmath>
#include <cstddef>

#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/Strings.h"
#include "sub/PenWidth.h"

namespace {

constexpr int kLayerCount = 256;
const std::u16string kImagePrefix = u"^@BM";

}  // namespace

int TLayerMap::Find(TJwwData& doc, const std::u16string& s)
{
    // Grows a shorter layer list, so that the indexes below, remembered ones included, stay in
    // range.
    if (doc.EntLay.size() < kLayerCount) doc.EntLay.resize(kLayerCount);
    // A remembered answer counts only while the document still agrees with
    // it: emptying the document or renaming its layers must not leave stale
    // answers behind.
    if (const auto it = known_.find(s); it != known_.end()) {
        if (doc.EntLay[static_cast<std::size_t>(it->second)].aStrLayName == s) return it->second;
        known_.erase(it);
    }
    for (int i = 0; i < kLayerCount; ++i) {
        std::u16string& name = doc.EntLay[static_cast<std::size_t>(i)].aStrLayName;
        if (name == s) {
            known_[s] = i;
            return i;
        }
        if (name.empty()) {
            name = s;
            known_[s] = i;
            return i;
        }
    }
    // This answer is not remembered: layer 255 carries another name, so the check above would
    // reject it.
    return kLayerCount - 1;
}

double FitFactor(double w, double h, double pw, double ph)
{
    const double fx = std::fabs(w) / pw;
    const double fy = std::fabs(h) / ph;
    // The tighter direction decides: 1000 x 500 on 420 x 297 gives 2.38095 and 1.68350, so
    // 2.38095, returned as 2.381.
    double f = fx > fy ? fx : fy;
    // Written so that a paper of no size (a NaN factor) ends at the lower
    // limit too.
    if (!(f >= 1e-8)) f = 1e-8;
    if (f > 1e8) f = 1e8;
    if (f >= 1) return std::floor(f * 1000 + 0.5) / 1000;
    // Rounds the inverse instead, as three decimals of a tiny factor would lose it: 130 on 420 has
    // the inverse 3.230769, so 1 / 3.231 is returned.
    return 1 / (std::floor((1 / f) * 1000 + 0.5) / 1000);
}

double ScaleListRatio(double f, const std::u16string& scalelist)
{
    const double fit = 1 / f;
    std::size_t from = 0;
    // The last item ends at the string's end, which puts from one past the size and stops the
    // loop.
    while (from <= scalelist.size()) {
        std::size_t to = scalelist.find(u',', from);
        if (to == std::u16string::npos) to = scalelist.size();
        const std::u16string item = scalelist.substr(from, to - from);
        from = to + 1;
        const int slash = IndexOfStr(u"/", item);
        if (slash < 0) continue;
        const double a = StrToRealZ(MidStr(item, 0, slash));
        const double b = StrToRealZ(MidStrFrom(item, slash + 1));
        if (a < 1e-10 || b < 1e-10) continue;
        // A ratio whose inverse overflows would make the drawing scale
        // infinite: such an item is no usable scale.
        if (!IsRealValid(a / b) || !IsRealValid(b / a)) continue;
        // The first match wins, not the largest, so list order matters: for f = 2.381 (1/f about
        // 0.42), "1/1,1/2,1/5" gives 0.2.
        if (a / b - 1e-12 <= fit) return a / b;
    }
    return fit;
}

std::u16string RewriteImageText(const std::u16string& str, double s)
{
    if (str.compare(0, kImagePrefix.size(), kImagePrefix) != 0) return str;
    const std::size_t nameEnd = str.find(u',', kImagePrefix.size());
    if (nameEnd == std::u16string::npos) return str;
    const std::size_t widthEnd = str.find(u',', nameEnd + 1);
    if (widthEnd == std::u16string::npos) return str;
    std::size_t heightEnd = str.find(u',', widthEnd + 1);
    if (heightEnd == std::u16string::npos) heightEnd = str.size();
    const double w = StrToRealZ(str.substr(nameEnd + 1, widthEnd - nameEnd - 1));
    const double h = StrToRealZ(str.substr(widthEnd + 1, heightEnd - widthEnd - 1));
    // The rest keeps its leading comma: with s = 2, "^@BMa,100,50,0" becomes
    // "^@BMa,50.0000,25.0000,0".
    return str.substr(0, nameEnd + 1) + RealToStrF(4, w / s) + u"," + RealToStrF(4, h / s) + str.substr(heightEnd);
}

std::uint16_t RescaledPenWidth(std::uint16_t width, double s)
{
    double w = width / s;
    if (!(w >= 1)) w = 1;  // also a NaN from a scale of no size
    if (w > kMaxPenWidth) w = kMaxPenWidth;
    // The default rounding mode rounds halves to even.
    return static_cast<std::uint16_t>(std::nearbyint(w));
}

namespace {

template <class T>
void RescaleWidthInUnits(std::vector<T>& list, double s)
{
    for (T& e : list) {
        if (e.att.lGroup != 1) continue;
        // Width 0 is left alone, since RescaledPenWidth would raise it to 1.
        if (e.att.nPenWidth != 0) e.att.nPenWidth = RescaledPenWidth(e.att.nPenWidth, s);
        // Clearing the flag keeps a second pass from dividing the width again.
        e.att.lGroup = 0;
    }
}

}  // namespace

// Text sizes and image boxes carry no such flag, so each call divides them again; s must not be
// zero.
void RescaleAfterFit(TJwwData& doc, double s)
{
    for (TEntJwwMoji& m : doc.EntMoji) {
        m.str = RewriteImageText(m.str, s);
        m.dSizeX /= s;
        m.dSizeY /= s;
        m.dKankaku /= s;
    }
    for (TEntJwwBlockDef& d : doc.EntBlockDef) {
        for (TEntJwwMoji& m : d.mMoji) m.str = RewriteImageText(m.str, s);
    }
    RescaleWidthInUnits(doc.EntLine, s);
    RescaleWidthInUnits(doc.EntEnko, s);
    RescaleWidthInUnits(doc.EntSolid, s);
    for (TEntJwwBlockDef& d : doc.EntBlockDef) {
        RescaleWidthInUnits(d.mLine, s);
        RescaleWidthInUnits(d.mEnko, s);
        RescaleWidthInUnits(d.mSolid, s);
    }
}
