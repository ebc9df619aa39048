// The recording canvas: each call appended with the brushes, font and matrix
// in force.
#include "draw/RecordingCanvas.h"

namespace {

// A picture of the recording canvas: its size and the file it came from.
class TRecordedBitmap : public TGraBitmap {
public:
    TRecordedBitmap(std::filesystem::path file, TGraPictureSize size) : file_(std::move(file)), size_(size) {}
    int Width() const override { return size_.Width; }
    int Height() const override { return size_.Height; }
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    TGraPictureSize size_;
};

}  // namespace

// Copies the current brushes, font and matrix into the record, so a later setter cannot alter a
// call already kept. Callers then overwrite only the fields that their own arguments supply.
TGraCall TRecordingCanvas::Base(TGraCallKind k) const {
    TGraCall c;
    c.Kind = k;
    c.Stroke = stroke_;
    c.Fill = fill_;
    c.Font = font_;
    c.Matrix = matrix_;
    return c;
}

void TRecordingCanvas::SetStroke(const TGraStroke& s) {
    // The member must change before Base runs, because the record takes its stroke from there and
    // ReplayOnto passes that stroke on. SetFill, SetFont and SetMatrix depend on the same order.
    stroke_ = s;
    Calls.push_back(Base(TGraCallKind::SetStroke));
}

void TRecordingCanvas::SetFill(const TGraFill& f) {
    fill_ = f;
    Calls.push_back(Base(TGraCallKind::SetFill));
}

void TRecordingCanvas::DrawLine(TPointF a, TPointF b) {
    TGraCall c = Base(TGraCallKind::Line);
    c.Pts = {a, b};
    Calls.push_back(std::move(c));
}

void TRecordingCanvas::DrawLine(TPointF a, TPointF b, const TGraStroke& s) {
    TGraCall c = Base(TGraCallKind::BrushLine);
    // Only the record gets this brush. stroke_ stays as it was, so the next two-point DrawLine
    // records the earlier stroke again.
    c.Stroke = s;
    c.Pts = {a, b};
    Calls.push_back(std::move(c));
}

void TRecordingCanvas::DrawRect(const TRectF& r) {
    TGraCall c = Base(TGraCallKind::Rect);
    c.Rect = r;
    Calls.push_back(std::move(c));
}

void TRecordingCanvas::StrokePath(std::span<const TGraPathStep> path) {
    TGraCall c = Base(TGraCallKind::Path);
    // Pts and MoveTo run in parallel, one entry in each per step, and ReplayOnto pairs them by
    // index. An empty path is still recorded, with both empty.
    c.Pts.reserve(path.size());
    c.MoveTo.reserve(path.size());
    for (const TGraPathStep& s : path) {
        c.Pts.push_back(s.P);
        c.MoveTo.push_back(s.MoveTo);
    }
    Calls.push_back(std::move(c));
}

void TRecordingCanvas::FillPolygon(std::span<const TPointF> pts) {
    TGraCall c = Base(TGraCallKind::Polygon);
    c.Pts.assign(pts.begin(), pts.end());
    Calls.push_back(std::move(c));
}

void TRecordingCanvas::SetFont(const TGraFont& f) {
    font_ = f;
    Calls.push_back(Base(TGraCallKind::SetFont));
}

void TRecordingCanvas::SetMatrix(const TGraMatrix& m) {
    matrix_ = m;
    Calls.push_back(Base(TGraCallKind::SetMatrix));
}

void TRecordingCanvas::MultiplyMatrix(const TGraMatrix& m) {
    // matrix_ keeps the whole product, so GetMatrix and the records that follow carry the combined
    // matrix.
    matrix_ = m * matrix_;
    TGraCall c = Base(TGraCallKind::MultiplyMatrix);
    // The record holds the factor alone, not the product. ReplayOnto hands it to MultiplyMatrix,
    // and a product there would apply the earlier matrix twice.
    c.Matrix = m;
    Calls.push_back(std::move(c));
}

void TRecordingCanvas::FillText(const TRectF& r, const std::u16string& text) {
    TGraCall c = Base(TGraCallKind::Text);
    c.Rect = r;
    c.Text = text;
    Calls.push_back(std::move(c));
}

std::unique_ptr<TGraBitmap> TRecordingCanvas::LoadBitmap(const std::filesystem::path& file) {
    std::optional<TGraPictureSize> size;
    // A Loader that is set decides alone: when it returns nothing, the table is not tried.
    if (Loader) {
        size = Loader(file);
    } else if (const auto it = Pictures.find(file); it != Pictures.end()) {
        size = it->second;
    }
    // The load is recorded before the failure return below, so a picture that cannot be loaded
    // still leaves a Load call, with size 0 by 0.
    TGraCall c = Base(TGraCallKind::Load);
    c.File = file;
    if (size) {
        c.PicWidth = size->Width;
        c.PicHeight = size->Height;
    }
    Calls.push_back(std::move(c));
    if (!size) return nullptr;
    return std::make_unique<TRecordedBitmap>(file, *size);
}

void TRecordingCanvas::DrawBitmap(const TGraBitmap& b, const TRectF& src, const TRectF& dst) {
    TGraCall c = Base(TGraCallKind::Image);
    c.Src = src;
    c.Rect = dst;
    c.PicWidth = b.Width();
    c.PicHeight = b.Height();
    // Only pictures made by this class's LoadBitmap know their file. For another canvas's bitmap
    // File stays empty, while the size is still recorded.
    if (const auto* r = dynamic_cast<const TRecordedBitmap*>(&b)) c.File = r->File();
    Calls.push_back(std::move(c));
}

// The pointers lead into Calls itself, so they last only until Calls grows or is cleared. OfKind
// has the same limit.
std::vector<const TGraCall*> TRecordingCanvas::Painted() const {
    std::vector<const TGraCall*> out;
    for (const TGraCall& c : Calls) {
        switch (c.Kind) {
        case TGraCallKind::SetStroke:
        case TGraCallKind::SetFill:
        case TGraCallKind::SetFont:
        case TGraCallKind::SetMatrix:
        case TGraCallKind::MultiplyMatrix:
        case TGraCallKind::Load: break;
        // A kind not listed above counts as painting, so a new setting kind must be added to the
        // cases.
        default: out.push_back(&c);
        }
    }
    return out;
}

std::vector<const TGraCall*> TRecordingCanvas::OfKind(TGraCallKind k) const {
    std::vector<const TGraCall*> out;
    for (const TGraCall& c : Calls) {
        if (c.Kind == k) out.push_back(&c);
    }
    return out;
}

// Calls are repeated from their arguments alone; the brushes, font and matrix snapshotted in a
// painting call are not reapplied. Clear drops the calls but keeps the current settings, so a
// recording begun after it replays with whatever the target already has until a setter is
// recorded. The target must not be this canvas, since recording would grow Calls during the loop.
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
        case TGraCallKind::SetFont: canvas.SetFont(c.Font); break;
        case TGraCallKind::SetMatrix: canvas.SetMatrix(c.Matrix); break;
        case TGraCallKind::MultiplyMatrix: canvas.MultiplyMatrix(c.Matrix); break;
        case TGraCallKind::Text: canvas.FillText(c.Rect, c.Text); break;
        // Loads are skipped because each Image call loads its own picture below.
        case TGraCallKind::Load: break;
        case TGraCallKind::Image:
            // The bitmap lives for this one draw, so a picture drawn three times is loaded three
            // times. One that the target cannot load is left out.
            if (const std::unique_ptr<TGraBitmap> b = canvas.LoadBitmap(c.File)) canvas.DrawBitmap(*b, c.Src, c.Rect);
            break;
        }
    }
}
