// Boxes of images and texts taken before any decoding or layout, so that a
// viewport whose window they miss never decodes them. A box holds the
// points a figure is placed from and a radius that its frame, turned any
// way, stays within around them: a block's placement may stretch one axis
// and turn the frame, and the radius then grows by the placement's norm.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/NumberText.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfModel.h"
#include "sub/PaperSpace.h"

using namespace LoadUnit;

namespace {

TPaperBox Unknown() { return {}; }

// The box of the points a and b with radius r; unknown when a value is no
// number or without bound.
TPaperBox Around(const T3DPoint& a, const T3DPoint& b, double r)
{
    TPaperBox x{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z),
                std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    x.r = r;
    for (double v : {x.x1, x.y1, x.z1, x.x2, x.y2, x.z2, x.r}) {
        if (!std::isfinite(v)) return Unknown();
    }
    return x;
}

// TEXT, ATTDEF and ATTRIB: the decoded string has at most as many units as
// the raw one, and each unit is drawn at most max(height, 3) times the
// larger of the width factor and its inverse; the base point is one of the
// two alignment points. A left-aligned text (both justifications 0) is
// placed and sized from its first point alone: its second is then often
// left at the origin, and would stretch the box across the whole model.
TPaperBox TextBox(const T3DPoint& p1, const T3DPoint& second, double mh, double xs, const std::u16string& ms, int f2,
                  int f3)
{
    const T3DPoint& p2 = f2 == 0 && f3 == 0 ? p1 : second;
    const double n = static_cast<double>(ms.size());
    const double a = std::max(std::fabs(mh), 3.0);
    const double f = std::max({1.0, std::fabs(xs), 1 / std::fabs(xs)});
    const double L = std::max(std::hypot(p2.x - p1.x, p2.y - p1.y), n * a * f);
    const double H = std::max(a, L) * f;
    return Around(p1, p2, L + H);
}

// The product of the size factors above 1 that the format codes of an
// MTEXT string may apply (heights, widths, tracking), each height taken
// against h; 1 without codes.
double GrowthOf(const std::u16string& s, double h)
{
    double g = 1;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != u'\\') continue;
        const char16_t c = s[i + 1];
        if (c == u'\\') {
            ++i;
            continue;
        }
        if (c != u'H' && c != u'W' && c != u'T' && c != u'h' && c != u'w' && c != u't') continue;
        const std::size_t semi = s.find(u';', i + 2);
        std::u16string arg = s.substr(i + 2, (semi == std::u16string::npos ? s.size() : semi) - (i + 2));
        const bool relative = !arg.empty() && (arg.back() == u'x' || arg.back() == u'X');
        if (relative) arg.pop_back();
        double v = std::fabs(StrToRealZ(arg));
        if ((c == u'H' || c == u'h') && !relative) v /= h;
        g *= std::max(1.0, v);
    }
    return g;
}

TPaperBox MTextBox(const TDXFEntMultiTextField& e)
{
    // A colour code gives lines pens of their own, which the drawing takes
    // in the order met: such an MTEXT is always laid out.
    if (PaperMTextPensLaidOut(e)) return Unknown();
    return PaperMTextFrameBox(e);
}

TPaperBox ImageBox(const TDXFEntImageField& e)
{
    const double u = std::hypot(e.ud.x, e.ud.y);
    return Around(e.pt, e.pt, (std::fabs(e.sz.x) + std::fabs(e.sz.y)) * u);
}

}  // namespace

bool PaperMTextPensLaidOut(const TDXFEntMultiTextField& e)
{
    return e.ms.find(u"\\C") != std::u16string::npos || e.ms.find(u"\\c") != std::u16string::npos;
}

TPaperBox PaperMTextFrameBox(const TDXFEntMultiTextField& e)
{
    double h = e.mh;
    if (h <= 1e-10 && DXFmodel) {
        const int si = DXFmodel->GetTextStyleIndex(e.st);
        if (si >= 0 && si < static_cast<int>(DXFmodel->TableInfo.Style.size())) {
            h = DXFmodel->TableInfo.Style[static_cast<std::size_t>(si)].mh;
        }
    }
    if (h <= 1e-10) h = 1.0;
    const double g = GrowthOf(e.ms, h);
    // Stacks and codes make at most three laid-out units of one raw unit.
    const double len = 3 * static_cast<double>(e.ms.size()) * h * g;
    const double rw = std::max(std::fabs(e.mw), len);
    const double rh = (3 * static_cast<double>(e.ms.size()) + 1) * h * g * std::max(1.0, std::fabs(e.yd)) * 2 + h * g;
    return Around(e.pt, e.pt, 2 * (rw + rh + len) + 2 * h * g);
}

TPaperBox PaperAnnotationBox(const TDXFEntityInfoField& e, const TDXFEntTypeField& t)
{
    const auto i = static_cast<std::size_t>(t.en);
    switch (t.et) {
    case ekImage:
        if (i < e.eImage.size()) return ImageBox(e.eImage[i]);
        break;
    case ekText:
        if (i < e.eDText.size()) {
            const TDXFEntTextField& x = e.eDText[i];
            return TextBox(x.p1, x.p2, x.mh, x.xs, x.ms, x.f2, x.f3);
        }
        break;
    case ekAttDef:
    case ekAttrib: {
        const auto& list = t.et == ekAttDef ? e.eAtdef : e.eAText;
        if (i < list.size()) {
            const TDXFEntAttTextField& x = list[i];
            return TextBox(x.p1, x.p2, x.mh, x.xs, x.ms, x.f2, x.f3);
        }
        break;
    }
    case ekMText:
        if (i < e.eMText.size()) return MTextBox(e.eMText[i]);
        break;
    default:
        break;
    }
    return Unknown();
}

const TDXFEntAttributeField* PaperAnnotationAttr(const TDXFEntityInfoField& e, const TDXFEntTypeField& t)
{
    const auto i = static_cast<std::size_t>(t.en);
    switch (t.et) {
    case ekImage:
        return i < e.eImage.size() ? &e.eImage[i].at : nullptr;
    case ekText:
        return i < e.eDText.size() ? &e.eDText[i].at : nullptr;
    case ekMText:
        return i < e.eMText.size() ? &e.eMText[i].at : nullptr;
    case ekAttDef:
        // Only a visible constant definition reaches the TEXT handler.
        if (i < e.eAtdef.size() && (e.eAtdef[i].f0 & 1) == 0 && (e.eAtdef[i].f0 & 2) != 0) return &e.eAtdef[i].at;
        return nullptr;
    case ekAttrib:
        if (i < e.eAText.size() && (e.eAText[i].f0 & 1) == 0) return &e.eAText[i].at;
        return nullptr;
    default:
        // Tolerances and leaders take their pens only for the pieces their
        // explode gives; they have no box and are never passed over.
        return nullptr;
    }
}
