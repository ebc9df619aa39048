#pragma once

#include "common/FloatShapes.h"

#include <cstdint>
#include <span>

// The small canvas the drawing engine paints on: brushes, lines, rectangle
// outlines, open paths and filled polygons in single-precision pixels (x to
// the right, y downwards), all at full opacity. A toolkit back end and the
// recording back end of the tests stand behind it.

enum class TGraDash : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot };
enum class TGraCap : std::uint8_t { Round, Flat };
enum class TGraJoin : std::uint8_t { Miter };

// A solid stroke brush.
struct TGraStroke {
    std::uint32_t Color = 0xFF000000; // ARGB
    float Thickness = 1;
    TGraCap Cap = TGraCap::Round;
    TGraJoin Join = TGraJoin::Miter;
    TGraDash Dash = TGraDash::Solid;
    bool operator==(const TGraStroke&) const = default;
};

// A solid fill brush.
struct TGraFill {
    std::uint32_t Color = 0xFF000000; // ARGB
    bool operator==(const TGraFill&) const = default;
};

// One step of an open path.
struct TGraPathStep {
    bool MoveTo = false; // else a line from the previous point
    TPointF P;
};

class TGraCanvas {
public:
    virtual ~TGraCanvas() = default;
    virtual void SetStroke(const TGraStroke& s) = 0;
    virtual void SetFill(const TGraFill& f) = 0;
    // With the canvas's stroke brush.
    virtual void DrawLine(TPointF a, TPointF b) = 0;
    // With a brush of the caller's, leaving the canvas's own as it was.
    virtual void DrawLine(TPointF a, TPointF b, const TGraStroke& s) = 0;
    // Outline with square corners, with the stroke brush.
    virtual void DrawRect(const TRectF& r) = 0;
    virtual void StrokePath(std::span<const TGraPathStep> path) = 0;
    // With the fill brush and no outline.
    virtual void FillPolygon(std::span<const TPointF> pts) = 0;
};
