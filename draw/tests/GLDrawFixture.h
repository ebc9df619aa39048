#pragma once

#include "DrawFixture.h"

#include "draw/GLDraw.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"

#include <cmath>
#include <string>
#include <vector>

// The per-entity drawing of both documents on the recording canvas: a
// drawing and a symbol, each defaulted (16 layer groups of scale 1), with
// GraDrawCtx bound to the recording canvas.
template <class Doc>
class GLDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        doc.DataDefaultSet();
        GraDrawCtx = std::make_unique<TGraContext>();
        GraDrawCtx->Canvas = &canvas;
    }
    void TearDown() override {
        GraDrawCtx.reset();
        DrawTest::TearDown();
    }

    // The calls one drawing makes, from an empty record.
    template <class F>
    std::vector<TGraCall> Record(F&& draw) {
        canvas.Clear();
        draw();
        std::vector<TGraCall> out = canvas.Calls;
        canvas.Clear();
        return out;
    }

    Doc doc;
};

using GLDrawDocs = ::testing::Types<TJwwData, TJwsData>;

// An attribute block: pen colour, line type, width, group and layer.
inline TEntJwwAttr Att(int pen, int style = 1, int width = 0, int group = 0, int layer = 0) {
    TEntJwwAttr a;
    a.nPenColor = static_cast<std::uint16_t>(pen);
    a.nPenStyle = static_cast<std::uint8_t>(style);
    a.nPenWidth = static_cast<std::uint16_t>(width);
    a.nGLayer = static_cast<std::uint16_t>(group);
    a.nLayer = static_cast<std::uint16_t>(layer);
    return a;
}

inline TEntJwwLine Line(double x1, double y1, double x2, double y2, TEntJwwAttr a = Att(1)) {
    TEntJwwLine l;
    l.att = a;
    l.start_x = x1;
    l.start_y = y1;
    l.end_x = x2;
    l.end_y = y2;
    return l;
}

inline TEntJwwMoji Moji(const std::u16string& s, double x1, double y1, double x2, double y2,
                        TEntJwwAttr a = Att(1)) {
    TEntJwwMoji m;
    m.att = a;
    m.start_x = x1;
    m.start_y = y1;
    m.end_x = x2;
    m.end_y = y2;
    m.dSizeX = 4;
    m.dSizeY = 5;
    m.dKankaku = 0.5;
    m.strFontName = u"ＭＳ ゴシック";
    m.str = s;
    return m;
}

// The points, rectangles and matrices of the calls are all finite.
inline bool AllFinite(const std::vector<TGraCall>& calls) {
    const auto f = [](double v) { return std::isfinite(v); };
    for (const TGraCall& c : calls) {
        for (const TPointF& p : c.Pts)
            if (!f(p.X) || !f(p.Y)) return false;
        for (const TRectF& r : {c.Rect, c.Src})
            if (!f(r.Left) || !f(r.Top) || !f(r.Right) || !f(r.Bottom)) return false;
        if (!c.Matrix.Finite() || !f(c.Font.Size) || !f(c.Stroke.Thickness)) return false;
    }
    return true;
}

// The calls that paint, with the brushes, font and matrix in force.
inline std::vector<TGraCall> PaintCalls(const std::vector<TGraCall>& calls) {
    std::vector<TGraCall> out;
    for (const TGraCall& c : calls) {
        switch (c.Kind) {
        case TGraCallKind::SetStroke:
        case TGraCallKind::SetFill:
        case TGraCallKind::SetFont:
        case TGraCallKind::SetMatrix:
        case TGraCallKind::MultiplyMatrix: break;
        default: out.push_back(c);
        }
    }
    return out;
}

// Two recordings alike in what they paint: kinds, colours, fonts, texts and
// files equal, coordinates within tol pixels.
inline ::testing::AssertionResult SameCalls(const std::vector<TGraCall>& all_a, const std::vector<TGraCall>& all_b,
                                            double tol = 1e-3) {
    const std::vector<TGraCall> a = PaintCalls(all_a);
    const std::vector<TGraCall> b = PaintCalls(all_b);
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "call counts " << a.size() << " and " << b.size();
    const auto near = [tol](double x, double y) { return std::fabs(x - y) <= tol; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        const TGraCall& p = a[i];
        const TGraCall& q = b[i];
        // Only what shows: the font and matrix of texts and pictures, the
        // fill of fills and texts, the stroke of the rest.
        const bool text = p.Kind == TGraCallKind::Text || p.Kind == TGraCallKind::Image;
        const bool filled = p.Kind == TGraCallKind::Polygon || p.Kind == TGraCallKind::Text;
        bool ok = p.Kind == q.Kind && p.Text == q.Text && p.File == q.File && p.Pts.size() == q.Pts.size() &&
                  p.MoveTo == q.MoveTo && (filled ? p.Fill == q.Fill : text || p.Stroke == q.Stroke);
        ok = ok && (!text || (p.Font.Family == q.Font.Family && p.Font.Bold == q.Font.Bold &&
                              p.Font.Italic == q.Font.Italic && near(p.Font.Size, q.Font.Size)));
        for (std::size_t k = 0; ok && k < p.Pts.size(); ++k)
            ok = near(p.Pts[k].X, q.Pts[k].X) && near(p.Pts[k].Y, q.Pts[k].Y);
        ok = ok && near(p.Rect.Left, q.Rect.Left) && near(p.Rect.Top, q.Rect.Top) &&
             near(p.Rect.Right, q.Rect.Right) && near(p.Rect.Bottom, q.Rect.Bottom);
        const TGraMatrix& m = p.Matrix;
        const TGraMatrix& n = q.Matrix;
        ok = ok && (!text || (near(m.m11, n.m11) && near(m.m12, n.m12) && near(m.m21, n.m21) &&
                              near(m.m22, n.m22) && near(m.dx, n.dx) && near(m.dy, n.dy)));
        if (!ok) {
            auto f = ::testing::AssertionFailure();
            f << "call " << i << " differs (kind " << int(p.Kind) << ", colours " << std::hex << p.Stroke.Color << "/"
              << q.Stroke.Color << std::dec << ", widths " << p.Stroke.Thickness << "/" << q.Stroke.Thickness << ")";
            for (std::size_t k = 0; k < p.Pts.size() && k < q.Pts.size() && k < 4; ++k)
                f << " (" << p.Pts[k].X << ", " << p.Pts[k].Y << ")/(" << q.Pts[k].X << ", " << q.Pts[k].Y << ")";
            if (p.Text != q.Text) f << " texts differ";
            return f;
        }
    }
    return ::testing::AssertionSuccess();
}
