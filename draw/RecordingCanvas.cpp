// The recording canvas: each call appended with the brushes in force.
#include "draw/RecordingCanvas.h"

void TRecordingCanvas::SetStroke(const TGraStroke& s) {
    stroke_ = s;
    Calls.push_back({TGraCallKind::SetStroke, s, fill_, {}, {}, {}});
}

void TRecordingCanvas::SetFill(const TGraFill& f) {
    fill_ = f;
    Calls.push_back({TGraCallKind::SetFill, stroke_, f, {}, {}, {}});
}

void TRecordingCanvas::DrawLine(TPointF a, TPointF b) {
    Calls.push_back({TGraCallKind::Line, stroke_, fill_, {a, b}, {}, {}});
}

void TRecordingCanvas::DrawLine(TPointF a, TPointF b, const TGraStroke& s) {
    Calls.push_back({TGraCallKind::BrushLine, s, fill_, {a, b}, {}, {}});
}

void TRecordingCanvas::DrawRect(const TRectF& r) {
    Calls.push_back({TGraCallKind::Rect, stroke_, fill_, {}, {}, r});
}

void TRecordingCanvas::StrokePath(std::span<const TGraPathStep> path) {
    TGraCall c{TGraCallKind::Path, stroke_, fill_, {}, {}, {}};
    c.Pts.reserve(path.size());
    c.MoveTo.reserve(path.size());
    for (const TGraPathStep& s : path) {
        c.Pts.push_back(s.P);
        c.MoveTo.push_back(s.MoveTo);
    }
    Calls.push_back(std::move(c));
}

void TRecordingCanvas::FillPolygon(std::span<const TPointF> pts) {
    Calls.push_back({TGraCallKind::Polygon, stroke_, fill_, {pts.begin(), pts.end()}, {}, {}});
}

std::vector<const TGraCall*> TRecordingCanvas::Painted() const {
    std::vector<const TGraCall*> out;
    for (const TGraCall& c : Calls) {
        if (c.Kind != TGraCallKind::SetStroke && c.Kind != TGraCallKind::SetFill) out.push_back(&c);
    }
    return out;
}

void TRecordingCanvas::ReplayOnto(TGraCanvas& canvas) const {
    std::vector<TGraPathStep> path;
    for (const TGraCall& c : Calls) {
        switch (c.Kind) {
        case TGraCallKind::SetStroke: canvas.SetStroke(c.Stroke); break;
        case TGraCallKind::SetFill: canvas.SetFill(c.Fill); break;
        case TGraCallKind::Line: canvas.DrawLine(c.Pts[0], c.Pts[1]); break;
        case TGraCallKind::BrushLine: canvas.DrawLine(c.Pts[0], c.Pts[1], c.Stroke); break;
        case TGraCallKind::Rect: canvas.DrawRect(c.Rect); break;
        case TGraCallKind::Path:
            path.clear();
            for (std::size_t i = 0; i < c.Pts.size(); ++i) path.push_back({c.MoveTo[i], c.Pts[i]});
            canvas.StrokePath(path);
            break;
        case TGraCallKind::Polygon: canvas.FillPolygon(c.Pts); break;
        }
    }
}
