#pragma once

// The characters a text drawing left on the recording canvas, found back
// from the canvas calls alone: each text call's glyph box (one em high, one
// em or half an em wide, its middle on the rectangle's middle line) mapped
// through the matrix in force and then from screen to drawing coordinates.
// The tests so check where each character went, how large, in which style,
// font and colour, without asking the engine.

#include "common/RunState.h"
#include "common/TextWidth.h"
#include "draw/RecordingCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

struct TDrawnChar {
    std::u16string Text;
    double X = 0, Y = 0; // the cell's lower-left corner (drawing units)
    double H = 0;        // cell height
    double W = 0;        // cell width along the baseline
    double DirX = 0, DirY = 0; // the baseline's direction
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::u16string Family;
    std::uint32_t Colour = 0;
};

inline void MojiToWorld(double sx, double sy, double& x, double& y) {
    x = sx / ViewScale + ViewOrgX;
    y = (ScreenHeight - sy) / ViewScale + ViewOrgY;
}

inline std::vector<TDrawnChar> DrawnChars(const TRecordingCanvas& canvas) {
    std::vector<TDrawnChar> out;
    for (const TGraCall* c : canvas.OfKind(TGraCallKind::Text)) {
        const double hp = c->Font.Size;
        const double sx = c->Rect.Left;
        const double sy = (c->Rect.Top + c->Rect.Bottom) / 2;
        const bool half = c->Text.size() == 1 && IsHankaku(c->Text[0]);
        const double gw = half ? hp / 2 : hp;
        double ll[2], lr[2], ul[2];
        double mx = 0, my = 0;
        c->Matrix.Map(sx, sy + hp, mx, my);
        MojiToWorld(mx, my, ll[0], ll[1]);
        c->Matrix.Map(sx + gw, sy + hp, mx, my);
        MojiToWorld(mx, my, lr[0], lr[1]);
        c->Matrix.Map(sx, sy, mx, my);
        MojiToWorld(mx, my, ul[0], ul[1]);
        TDrawnChar d;
        d.Text = c->Text;
        d.X = ll[0];
        d.Y = ll[1];
        d.W = std::hypot(lr[0] - ll[0], lr[1] - ll[1]);
        d.H = std::hypot(ul[0] - ll[0], ul[1] - ll[1]);
        d.DirX = d.W > 0 ? (lr[0] - ll[0]) / d.W : 0;
        d.DirY = d.W > 0 ? (lr[1] - ll[1]) / d.W : 0;
        d.Bold = c->Font.Bold;
        d.Italic = c->Font.Italic;
        d.Underline = c->Font.Underline;
        d.Family = c->Font.Family;
        d.Colour = c->Fill.Color;
        out.push_back(d);
    }
    return out;
}

// The drawn characters of a horizontal text as one string, read by their
// positions from x0 in half cells of halfCell: a gap becomes blanks, so the
// fills of numbers show (blanks at the end cannot).
inline std::u16string DrawnString(const TRecordingCanvas& canvas, double x0, double halfCell) {
    const std::vector<TDrawnChar> cs = DrawnChars(canvas);
    // Sorted by position, then by drawing order.
    std::vector<std::size_t> order(cs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return cs[a].X < cs[b].X || (cs[a].X == cs[b].X && a < b); });
    std::u16string s;
    long col = 0;
    for (const std::size_t i : order) {
        const TDrawnChar& c = cs[i];
        const long at = std::lround((c.X - x0) / halfCell);
        for (; col < at; ++col) s += u' ';
        s += c.Text;
        col += c.Text.size() == 1 && IsHankaku(c.Text[0]) ? 1 : 2;
    }
    return s;
}
