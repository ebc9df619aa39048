// Image drawing: checks on the drawing's values first (kind, file, size on
// the canvas, the window), so a picture is opened only when it will show.
#include "draw/GraImage.h"

#include "common/Numeric.h"
#include "common/RunState.h"
#include "draw/GraFigures.h"
#include "draw/GraImageFile.h"
#include "draw/GraWindow.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// Places a picture in a rectangle of the drawing, either upright with a choice of fitting, or as a
// cropped part turned about a corner. Both routes work out the rectangle in drawing units, convert
// two opposite corners to canvas pixels and hand a source and a destination rectangle to the
// canvas. The picture's own size is needed for the fitting and the crop, so those steps follow the
// load. A result too small to be worth a picture takes the frame colour below, which changes the
// stroke held by both the context and its canvas.
constexpr std::uint32_t kFrameColour = 0xFF0000FF;

bool AllFinite(std::initializer_list<double> v) {
    for (double d : v) {
        if (!std::isfinite(d)) return false;
    }
    return true;
}

// Under 2 pixels or over the limit on the canvas.
bool BadSize(double w, double h) {
    const double pw = std::fabs(w) * ViewScale;
    const double ph = std::fabs(h) * ViewScale;
    return pw < 2 || ph < 2 || pw > kGraMaxImagePx || ph > kGraMaxImagePx;
}

// Starts with all four edge bits set and keeps those that every corner shares. A non-zero result
// proves the figure is out of sight; zero does not prove it visible, since corners may lie beyond
// different edges.
int AndCode(std::initializer_list<std::pair<double, double>> pts) {
    int code = 15;
    for (const auto& [x, y] : pts) code &= gra_detail::WinCode(x, y);
    return code;
}

// Only the colour changes, the other stroke settings carry over. The canvas and ctx->Stroke are
// set together so that the record matches what the canvas uses.
void BlueStroke(TGraContext* ctx) {
    TGraStroke s = ctx->Stroke;
    s.Color = kFrameColour;
    ctx->Canvas->SetStroke(s);
    ctx->Stroke = s;
}

TRectF F(double l, double t, double r, double b) {
    return {static_cast<float>(l), static_cast<float>(t), static_cast<float>(r), static_cast<float>(b)};
}

// Cuts the source rectangle to the picture (0, 0)-(pw, ph) and the
// destination in proportion; false when nothing of the source is left.
bool CutToPicture(double& sl, double& st, double& sr, double& sb, double& dl, double& dt, double& dr, double& db,
                  double pw, double ph) {
    const double sw = sr - sl;
    const double sh = sb - st;
    // Written as negated comparisons so that NaN is refused too; past this point the divisions by
    // sw and sh cannot be by zero.
    if (!(sw > 0) || !(sh > 0)) return false;
    const double nl = std::max(sl, 0.0);
    const double nr = std::min(sr, pw);
    const double nt = std::max(st, 0.0);
    const double nb = std::min(sb, ph);
    if (!(nl < nr) || !(nt < nb)) return false;
    const double dw = dr - dl;
    const double dh = db - dt;
    // Each cut edge moves by the same fraction in both rectangles. With pw 100, a source of -50 to
    // 150 and a destination of 0 to 200, the source becomes 0 to 100 and the destination 50 to
    // 150. All four results are taken before any argument is overwritten, because the formulas
    // need the old edges.
    const double ndl = dl + (nl - sl) / sw * dw;
    const double ndr = dl + (nr - sl) / sw * dw;
    const double ndt = dt + (nt - st) / sh * dh;
    const double ndb = dt + (nb - st) / sh * dh;
    sl = nl, sr = nr, st = nt, sb = nb;
    dl = ndl, dr = ndr, dt = ndt, db = ndb;
    return true;
}

}  // namespace

int GraDrawImage(TGraContext* ctx, int mode, const std::u16string& file, double x1, double y1, double x2,
                 double y2) {
    if (!GraReady(ctx) || !AllFinite({x1, y1, x2, y2})) return 3;
    if (!GraImageExtOk(file)) return 3;
    const std::optional<std::filesystem::path> path = GraFindImageFile(file);
    if (!path) return 3;
    double dx = x2 - x1;
    double dy = y2 - y1;
    if (BadSize(dx, dy)) return 2;
    if (AndCode({{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}}) != 0) return 1;

    // The load owns the bitmap and any retry copy, so bmp is valid only while this object lives,
    // which is until the function returns.
    const TGraImageLoad load(*ctx->Canvas, *path);
    const TGraBitmap* bmp = load.Bitmap();
    if (bmp == nullptr) return 0;
    const int pw = bmp->Width();
    const int ph = bmp->Height();
    if (pw <= 0 || ph <= 0) return 3;
    const double ratio = static_cast<double>(pw) / ph;

    double left = x1;
    double right = x2;
    // The edge at x1 stays fixed and the other one moves. For a 400 by 200 picture the ratio is 2,
    // so in mode 2 a height of 30 gives a width of 60. dy may still be negative here, hence the
    // fabs.
    if (dx > 0) {
        if (mode == 2) right = x1 + std::fabs(dy) * ratio;
    } else {
        left = x2;
        right = x1;
        dx = std::fabs(dx);
        if (mode == 2) left = x1 - std::fabs(dy) * ratio;
    }
    double bottom = y1;
    double top = y2;
    // The same for the vertical side, with y1 fixed; dx is positive by now. In mode 1 a width of
    // 100 at ratio 2 gives a height of 50.
    if (dy > 0) {
        if (mode == 1) top = y1 + std::fabs(dx) / ratio;
    } else {
        bottom = y2;
        top = y1;
        dy = std::fabs(dy);
        if (mode == 1) bottom = y1 - std::fabs(dx) / ratio;
    }
    // Relies on dx and dy having been made positive above. In a 100 by 100 rectangle at ratio 2,
    // the full height would need a width of 200, so the width decides: the height is 50 and bottom
    // rises by 25.
    if (mode == 3) {
        if (std::fabs(dy) * ratio <= dx) {
            const double w = std::fabs(dy) * ratio;
            left += (dx - w) / 2;
            right = left + w;
        } else {
            const double h = dx / ratio;
            bottom += (dy - h) / 2;
            top = bottom + h;
        }
    }

    double sl = 0, sb = 0, sr = 0, st = 0;
    GraWorldToScreen(ctx, left, bottom, sl, sb);
    GraWorldToScreen(ctx, right, top, sr, st);
    // Modes 1 and 2 follow the picture's proportions, which can carry a side
    // far beyond the rectangle that passed the size test.
    if (!(std::fabs(sr - sl) <= kGraMaxImagePx) || !(std::fabs(sb - st) <= kGraMaxImagePx)) return 2;
    if (std::fabs(sr - sl) > 4 && std::fabs(sb - st) > 4) {
        ctx->Canvas->DrawBitmap(*bmp, F(0, 0, pw, ph), F(sl, st, sr, sb));
    } else {
        BlueStroke(ctx);
        GraDrawRectScr(ctx, sl, st, sr, sb);
    }
    return 0;
}

// The crop is computed in picture pixels and cut to the picture while the rectangle is still
// upright; the turn is left to the canvas matrix, or to GraDrawBox for the frame.
int GraDrawImageRot(TGraContext* ctx, const std::u16string& file, double x1, double y1, double x2, double y2,
                    double cx, double cy, double z, double angle) {
    if (!GraReady(ctx) || !AllFinite({x1, y1, x2, y2, cx, cy, z, angle})) return 3;
    if (!GraImageExtOk(file)) return 3;
    const std::optional<std::filesystem::path> path = GraFindImageFile(file);
    if (!path) return 3;
    const double w = std::fabs(x2 - x1);
    const double h = std::fabs(y2 - y1);
    if (BadSize(w, h)) return 2;
    const double left = std::min(x1, x2);
    const double right = std::max(x1, x2);
    const double bottom = std::min(y1, y2);
    const double top = std::max(y1, y2);
    // The size test has already refused a rectangle without width, so this division is sound.
    const double r = h / w;

    double rbx = 0, rby = 0, rtx = 0, rty = 0, ltx = 0, lty = 0;
    // The lower-left corner is the pivot and does not move, so only the other three are turned for
    // the window test.
    RotatePointDeg(right, bottom, left, bottom, angle, rbx, rby);
    RotatePointDeg(right, top, left, bottom, angle, rtx, rty);
    RotatePointDeg(left, top, left, bottom, angle, ltx, lty);
    if (AndCode({{left, bottom}, {rbx, rby}, {rtx, rty}, {ltx, lty}}) != 0) return 1;

    const TGraImageLoad load(*ctx->Canvas, *path);
    const TGraBitmap* bmp = load.Bitmap();
    if (bmp == nullptr) return 0;
    const double pw = bmp->Width();
    const double ph = bmp->Height();
    if (pw <= 0 || ph <= 0) return 3;
    if (cx <= 1e-14) cx = 0;
    if (cy <= 1e-14) cy = 0;
    if (z <= 1e-14) z = 1;

    // Picture rows count from the top while cy counts from the bottom, hence the subtraction from
    // ph. For a 200 by 100 picture with r 0.5, cx 0.25, cy 0 and z 0.5, the part spans 50 to 150
    // across and 50 to 100 down.
    double sl = pw * cx;
    double sr = sl + std::fabs(pw * z);
    double st = ph - pw * r * z - ph * cy;
    double sb = st + std::fabs(pw * r * z);

    double dl = 0, db = 0, dr = 0, dt = 0;
    GraWorldToScreen(ctx, left, bottom, dl, db);
    GraWorldToScreen(ctx, right, top, dr, dt);
    const double rad = angle * std::numbers::pi / 180;
    if (std::fabs(dr - dl) > 4 && std::fabs(db - dt) > 4) {
        // Saved before CutToPicture, which may move dl and db; the turn must stay about the corner
        // of the whole rectangle, not of the part left after the cut.
        const double pivotX = dl;
        const double pivotY = db;
        if (!AllFinite({sl, sr, st, sb}) || !CutToPicture(sl, st, sr, sb, dl, dt, dr, db, pw, ph)) return 0;
        // A full turn either way counts as upright and skips the matrix work.
        const bool turned = !(std::fabs(angle) <= 1e-12 || std::fabs(std::fabs(angle) - 360) <= 1e-12);
        if (!turned) {
            ctx->Canvas->DrawBitmap(*bmp, F(sl, st, sr, sb), F(dl, dt, dr, db));
        } else {
            // The matrix is put back after the drawing, otherwise later figures on this canvas
            // would be turned as well.
            const TGraMatrix keep = ctx->Canvas->GetMatrix();
            // Read from left to right: the pivot goes to the origin, the turn is made there, and
            // the pivot returns to its place.
            ctx->Canvas->MultiplyMatrix(TGraMatrix::Translation(-pivotX, -pivotY) * TGraMatrix::Rotation(-rad) *
                                        TGraMatrix::Translation(pivotX, pivotY));
            ctx->Canvas->DrawBitmap(*bmp, F(sl, st, sr, sb), F(dl, dt, dr, db));
            ctx->Canvas->SetMatrix(keep);
        }
    } else {
        BlueStroke(ctx);
        // GraDrawBox turns the corners about its first point itself, so it gets the upright
        // rectangle and the angle in radians. It also empties PolyLineBuf, so nothing held there
        // survives this branch.
        GraDrawBox(ctx, left, bottom, right, top, rad);
    }
    return 0;
}
