// The pictures of image texts ("^@BM" file name "," width, height, crop and
// turn): as pictures in display mode, as their turned frames otherwise,
// directly and under a block transform. The file is only ever read.
#include "draw/GLDraw.h"

#include "common/Files.h"
#include "common/ImageText.h"
#include "common/Numeric.h"
#include "draw/GLDrawParts.h"
#include "draw/GraFigures.h"
#include "draw/GraImage.h"

#include <cmath>
#include <numbers>
#include <string_view>

using namespace gl_detail;

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180;
constexpr std::u16string_view kBoundImage = u"%temp%";
constexpr int kFitWidth = 1;  // GraDrawImage: the height follows the picture

struct TImageText {
    std::u16string File;
    double W = 0;
    double H = 0;
    double Cx = 0;
    double Cy = 0;
    double Z = 1;
    double Angle = 0;  // degrees
    bool Simple = true;
};

// False when the text names no picture. "%temp%" at the start stands for
// the bound-image folder; with none set, the name is left as the rest.
bool ReadImageText(const TJwDocCore& doc, const std::u16string& s, TImageText& out) {
    if (!s.starts_with(u"^@BM")) return false;
    int k1 = 0, k2 = 0, k3 = 0;
    out.Simple = GetBmMojiInfo(s, out.File, out.W, out.H, out.Cx, out.Cy, out.Z, out.Angle, k1, k2, k3);
    if (out.File.empty()) return false;
    if (out.File.starts_with(kBoundImage)) {
        std::u16string rest = out.File.substr(kBoundImage.size());
        out.File = doc.BindImageFolder.empty() ? std::move(rest)
                                               : AddPathDelim(PathText(doc.BindImageFolder)) + rest;
    }
    return true;
}

void DrawPicture(bool dispmode, std::uint32_t dcol, const TEntJwwAttr& a, const TImageText& m, bool rotated,
                 double x, double y, double w, double h, double angleDeg) {
    TGraContext* ctx = GraDrawCtx.get();
    if (ctx == nullptr) return;
    if (dispmode) {
        if (rotated)
            GraDrawImageRot(ctx, m.File, x, y, x + w, y + h, m.Cx, m.Cy, m.Z, angleDeg);
        else
            GraDrawImage(ctx, kFitWidth, m.File, x, y, x + w, y + h);
        return;
    }
    SetThinPen(ctx, a, dcol);
    GraDrawBox(ctx, x, y, x + w, y + h, angleDeg * kRadPerDeg);
}

}  // namespace

void GLDrawImage(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e) {
    TImageText m;
    if (!ReadImageText(doc, e.str, m)) return;
    DrawPicture(dispmode, dcol, e.att, m, !m.Simple, e.start_x, e.start_y, m.W, m.H, m.Angle);
}

void GLDrawImage2(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e, bool lf,
                  double sc, double bx, double by, double b1, double b2, double b3, double b4) {
    TImageText m;
    if (!ReadImageText(doc, e.str, m)) return;
    const double d = NodeDivisor(lf, sc);
    const TBlockTrans t = NodeTrans(bx, by, b1, b2, b3, b4);
    // The linear part of the transform applied to a vector.
    const auto mapped = [&](double vx, double vy, double& ox, double& oy) {
        ox = (b1 * vx + b2 * vy) / d;
        oy = (b3 * vx + b4 * vy) / d;
    };
    const T2DPoint p = BlockTransPoint(e.start_x, e.start_y, t, d);
    const double dir = GetAngle(e.end_x - e.start_x, e.end_y - e.start_y);
    double ux = 0, uy = 0, vx = 0, vy = 0, ax = 0, ay = 0;
    mapped(m.W * std::cos(dir), m.W * std::sin(dir), ux, uy);
    mapped(-m.H * std::sin(dir), m.H * std::cos(dir), vx, vy);
    mapped(m.W * std::cos(m.Angle * kRadPerDeg), m.W * std::sin(m.Angle * kRadPerDeg), ax, ay);
    const double angle = NormalizeDeg(GetAngle(ax, ay) / kRadPerDeg);
    DrawPicture(dispmode, dcol, e.att, m, true, p.x, p.y, std::hypot(ux, uy), std::hypot(vx, vy), angle);
}
