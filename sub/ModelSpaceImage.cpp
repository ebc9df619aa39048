// IMAGE of model space and of blocks: one image text naming the copy that
// the conversion lays beside the drawing, with the image's size in drawing
// units.

#include <cmath>
#include <numbers>

#include "common/Numeric.h"
#include "common/NumberText.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"

using namespace LoadUnit;

void TForm1::Proc1a_AddImage(const TDXFEntImageField& e, int blno, int m, const T3DPoint& ip)
{
    std::u16string src;
    std::u16string dst;
    double px = 0;
    double py = 0;
    if (!DXFmodel->GetImageFile(e.hd, src, dst, px, py)) return;
    // Pixels are square: the V vector is not used.
    const double u = std::sqrt(e.ud.x * e.ud.x + e.ud.y * e.ud.y + e.ud.z * e.ud.z);
    const double w = e.sz.x * u;
    const double h = e.sz.y * u;
    // A size that is no number or nothing would give an image nobody sees
    // and a text that no reader can take apart.
    if (!std::isfinite(w) || !std::isfinite(h) || !(w > 0) || !(h > 0)) return;
    const double angle = GetAngle(e.ud.x, e.ud.y) * 180 / std::numbers::pi;
    const std::u16string text = u"^@BM" + dst + u"," + RealToStr(w) + u"," + RealToStr(h);
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    Proc1a_Target(blno, m, ip).Moji(0, a, 1, 0, 0, e.pt.x, e.pt.y, 2, 2, 0, angle, u"ＭＳ ゴシック", text);
}
