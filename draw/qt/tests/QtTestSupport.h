#pragma once

// What the QPainter canvas tests share: a canvas that passes every call on
// to two others (the QPainter one and a recording one), and masks of the
// pixels a recorded figure may ink.

#include "draw/GraCanvas.h"
#include "draw/RecordingCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Passes every call on to two canvases; pictures are loaded and drawn by the
// first alone.
class TeeCanvas : public TGraCanvas {
public:
    TeeCanvas(TGraCanvas& a, TGraCanvas& b) : a_(a), b_(b) {}
    void SetStroke(const TGraStroke& s) override { a_.SetStroke(s), b_.SetStroke(s); }
    void SetFill(const TGraFill& f) override { a_.SetFill(f), b_.SetFill(f); }
    void DrawLine(TPointF p, TPointF q) override { a_.DrawLine(p, q), b_.DrawLine(p, q); }
    void DrawLine(TPointF p, TPointF q, const TGraStroke& s) override {
        a_.DrawLine(p, q, s), b_.DrawLine(p, q, s);
    }
    void DrawRect(const TRectF& r) override { a_.DrawRect(r), b_.DrawRect(r); }
    void StrokePath(std::span<const TGraPathStep> p) override { a_.StrokePath(p), b_.StrokePath(p); }
    void FillPolygon(std::span<const TPointF> p) override { a_.FillPolygon(p), b_.FillPolygon(p); }
    void SetFont(const TGraFont& f) override { a_.SetFont(f), b_.SetFont(f); }
    TGraMatrix GetMatrix() const override { return a_.GetMatrix(); }
    void SetMatrix(const TGraMatrix& m) override { a_.SetMatrix(m), b_.SetMatrix(m); }
    void MultiplyMatrix(const TGraMatrix& m) override { a_.MultiplyMatrix(m), b_.MultiplyMatrix(m); }
    void FillText(const TRectF& r, const std::u16string& t) override { a_.FillText(r, t), b_.FillText(r, t); }
    std::unique_ptr<TGraBitmap> LoadBitmap(const std::filesystem::path& f) override { return a_.LoadBitmap(f); }
    void DrawBitmap(const TGraBitmap& b, const TRectF& s, const TRectF& d) override { a_.DrawBitmap(b, s, d); }

private:
    TGraCanvas& a_;
    TGraCanvas& b_;
};

// Pixels (of a w x h image) whose centre lies within tol of the segment.
inline void MarkSegment(std::vector<char>& mask, int w, int h, TPointF a, TPointF b, double tol) {
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.X, b.X) - tol - 1)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(a.X, b.X) + tol + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.Y, b.Y) - tol - 1)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(a.Y, b.Y) + tol + 1)));
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double l2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5 - a.X, py = y + 0.5 - a.Y;
            const double t = l2 > 0 ? std::clamp((px * dx + py * dy) / l2, 0.0, 1.0) : 0.0;
            if (std::hypot(px - t * dx, py - t * dy) <= tol) mask[y * w + x] = 1;
        }
    }
}

// Pixels whose centre lies inside the polygon (odd-even), row by row.
inline void MarkInside(std::vector<char>& mask, int w, int h, const std::vector<TPointF>& p) {
    for (int y = 0; y < h; ++y) {
        const double cy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const TPointF a = p[i], b = p[(i + 1) % p.size()];
            if ((a.Y <= cy) != (b.Y <= cy)) xs.push_back(a.X + (cy - a.Y) * (b.X - a.X) / (b.Y - a.Y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            for (int x = std::max(0, static_cast<int>(xs[k]) - 1); x < std::min(w, static_cast<int>(xs[k + 1]) + 2); ++x) {
                mask[y * w + x] = 1;
            }
        }
    }
}

// Pixels (of a w x h image) that the recorded lines, rectangles, paths and
// polygons may ink: within 2 pixels and half the pen of a stroke (two pens
// at a path's joins), inside or within 2 pixels of a fill.
inline std::vector<char> InkAllowed(const TRecordingCanvas& rec, int w, int h) {
    std::vector<char> mask(static_cast<std::size_t>(w) * h, 0);
    for (const TGraCall& c : rec.Calls) {
        const double tol = 2 + c.Stroke.Thickness / 2;
        switch (c.Kind) {
        case TGraCallKind::Line:
        case TGraCallKind::BrushLine: MarkSegment(mask, w, h, c.Pts[0], c.Pts[1], tol); break;
        case TGraCallKind::Path:
            for (std::size_t i = 1; i < c.Pts.size(); ++i) MarkSegment(mask, w, h, c.Pts[i - 1], c.Pts[i], tol);
            // Mitred joins reach out up to Qt's miter limit, two pen widths.
            for (std::size_t i = 1; i + 1 < c.Pts.size(); ++i) {
                MarkSegment(mask, w, h, c.Pts[i], c.Pts[i], 2 + 2 * c.Stroke.Thickness);
            }
            break;
        case TGraCallKind::Polygon:
            MarkInside(mask, w, h, c.Pts);
            for (std::size_t i = 0; i < c.Pts.size(); ++i) {
                MarkSegment(mask, w, h, c.Pts[i], c.Pts[(i + 1) % c.Pts.size()], 2);
            }
            break;
        case TGraCallKind::Rect:
            MarkSegment(mask, w, h, {c.Rect.Left, c.Rect.Top}, {c.Rect.Right, c.Rect.Top}, tol);
            MarkSegment(mask, w, h, {c.Rect.Right, c.Rect.Top}, {c.Rect.Right, c.Rect.Bottom}, tol);
            MarkSegment(mask, w, h, {c.Rect.Right, c.Rect.Bottom}, {c.Rect.Left, c.Rect.Bottom}, tol);
            MarkSegment(mask, w, h, {c.Rect.Left, c.Rect.Bottom}, {c.Rect.Left, c.Rect.Top}, tol);
            break;
        default: break;
        }
    }
    return mask;
}
