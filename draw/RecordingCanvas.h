#pragma once

#include "draw/GraCanvas.h"

#include <cstdint>
#include <vector>

// A canvas that paints nothing and keeps every call with its arguments and
// the colours in force, for tests to read and benchmarks to replay.

enum class TGraCallKind : std::uint8_t { SetStroke, SetFill, Line, BrushLine, Rect, Path, Polygon };

struct TGraCall {
    TGraCallKind Kind = TGraCallKind::Line;
    // The stroke brush in force, or for SetStroke and BrushLine the brush given.
    TGraStroke Stroke;
    TGraFill Fill;               // the fill brush in force, or the one given
    std::vector<TPointF> Pts;    // line ends, path points or polygon corners
    std::vector<bool> MoveTo;    // for a path: which points begin with a move
    TRectF Rect;
};

class TRecordingCanvas : public TGraCanvas {
public:
    std::vector<TGraCall> Calls;

    void SetStroke(const TGraStroke& s) override;
    void SetFill(const TGraFill& f) override;
    void DrawLine(TPointF a, TPointF b) override;
    void DrawLine(TPointF a, TPointF b, const TGraStroke& s) override;
    void DrawRect(const TRectF& r) override;
    void StrokePath(std::span<const TGraPathStep> path) override;
    void FillPolygon(std::span<const TPointF> pts) override;

    // The calls that paint (everything but the brush settings).
    std::vector<const TGraCall*> Painted() const;
    // Makes the same calls again, in order, on another canvas.
    void ReplayOnto(TGraCanvas& c) const;
    void Clear() { Calls.clear(); }

private:
    TGraStroke stroke_;
    TGraFill fill_;
};

// A canvas that does nothing, to time the engine alone.
class TNullCanvas : public TGraCanvas {
public:
    void SetStroke(const TGraStroke&) override {}
    void SetFill(const TGraFill&) override {}
    void DrawLine(TPointF, TPointF) override {}
    void DrawLine(TPointF, TPointF, const TGraStroke&) override {}
    void DrawRect(const TRectF&) override {}
    void StrokePath(std::span<const TGraPathStep>) override {}
    void FillPolygon(std::span<const TPointF>) override {}
};
