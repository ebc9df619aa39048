// IMAGE on a paper sheet and through its viewports: one image text naming
// the copy that the conversion lays beside the drawing, with the image's
// size and angle. An image shows in a viewport only when its whole frame
// lies inside the window.

#include <cmath>
#include <numbers>

#include "common/Numeric.h"
#include "common/NumberText.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/PaperMoji.h"

using namespace LoadUnit;

namespace {

constexpr double kToDeg = 180.0 / std::numbers::pi;

bool AboveZero(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

void TForm1::Proc1b_Image(const TDXFEntImageField& e, int bt, int k, const TPaperPlace* pl)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, bt);
    std::u16string src, dst;
    double px = 0, py = 0;
    if (!DXFmodel->GetImageFile(e.hd, src, dst, px, py)) return;
    // Pixels are square: the V vector is never read.
    const double u = GetDistance(0, 0, e.ud.x, e.ud.y);
    double w = e.sz.x * u;
    double h = e.sz.y * u;
    double deg = GetAngle(e.ud.x, e.ud.y) * kToDeg;
    // An image without a size would be one nobody sees, and a block
    // flattened on one axis leaves none.
    if (!AboveZero(w) || !AboveZero(h)) return;
    double x = e.pt.x, y = e.pt.y;
    if (pl) {
        const double rad = deg / kToDeg;
        const T2DPoint p = pl->Map(e.pt);
        const T2DPoint q = pl->Map(e.pt.x + w * std::cos(rad), e.pt.y + w * std::sin(rad), e.pt.z);
        deg = GetAngle(q.x - p.x, q.y - p.y) * kToDeg;
        w = GetDistance(p.x, p.y, q.x, q.y);
        // The pixel proportions stay, whatever the block does to the other
        // axis.
        h = w * e.sz.y / e.sz.x;
        x = p.x;
        y = p.y;
        if (!AboveZero(w) || !AboveZero(h)) return;
    }
    const TWorkViewPortField* v = k >= 0 ? &wvp[static_cast<std::size_t>(k)] : nullptr;
    double s = 1;
    if (!PaperMojiPlace(v, 0, x, y, w, h, deg, s)) return;
    w *= s;
    h *= s;
    if (!AboveZero(w) || !AboveZero(h) || !AboveZero(2 * s)) return;
    const std::u16string text = u"^@BM" + dst + u"," + RealToStrF(4, w) + u"," + RealToStrF(4, h) + u",0,0,1," +
                                RealToStrF(4, deg);
    JWW1->AddEntMoji(0, a.lg, a.ly, a.co, 1, 0, 0, 0, x, y, 2 * s, 2 * s, 0, deg, u"ＭＳ ゴシック", text);
}

void TForm1::Proc1b_AddImageA(const TDXFEntImageField& e, int k) { Proc1b_Image(e, -1, k, nullptr); }

void TForm1::Proc1b_AddImageB(const TDXFEntImageField& e, int bt, int k, const TPaperPlace& pl)
{
    Proc1b_Image(e, bt, k, &pl);
}
