// MLINE explode: the element lines with their breaks, the fill between the
// two outermost elements, the miters and the start and end caps, coloured by
// the entity's multiline style. Only what arrived is read: the first `vc`
// vertices, the elements each vertex holds and the parameters each element
// holds. An element drawn at a vertex needs its first parameter there, and
// an element beyond the style draws as in a style-less MLINE.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>
#include <utility>

#include "common/Numeric.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

constexpr double kPi = std::numbers::pi;
// A cap's half disc is filled with this many triangles of 5 degrees.
constexpr int kCapTriangles = 36;
constexpr double kCapStep = 5 * kPi / 180;
const std::u16string kByLayer = u"ByLayer";

struct TColour {
    int co = 256;
    bool fcolf = false;
    std::uint32_t fcol = 0;
};

// The first parameter of element j at vertex v: its offset along the miter.
bool Offset(const TDXFEntMVertexField& v, int j, double& ofs) {
    if (j < 0 || static_cast<std::size_t>(j) >= v.e.size() || v.e[j].e.empty()) return false;
    ofs = v.e[j].e[0];
    return true;
}

// The point of element j at vertex v.
bool ElementPoint(const TDXFEntMVertexField& v, int j, T2DPoint& p) {
    double ofs = 0;
    if (!Offset(v, j, ofs)) return false;
    p = T2DPoint{v.pv.x + ofs * v.pc.x, v.pv.y + ofs * v.pc.y};
    return true;
}

T2DPoint Mid(const T2DPoint& a, const T2DPoint& b) { return T2DPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

T2DPoint OnCircle(const T2DPoint& c, double r, double t) {
    return T2DPoint{c.x + r * std::cos(t), c.y + r * std::sin(t)};
}

class TMLineExplode {
public:
    TMLineExplode(TDXFmodel& m, const TDXFEntMultiLineField& e)
        : m_(m), e_(e), vn_(static_cast<int>(std::clamp<std::ptrdiff_t>(e.vc, 0, std::ssize(e.vp)))) {
        const int si = m.GetMLineStyleIndex(e.st);
        if (si >= 0) style_ = &m.MLinesInfo.MLineStl[si];
        n_ = std::max(e.en, 0);
        FindOuterElements();
    }

    void Run() {
        const bool closed = (e_.mf & 2) != 0;
        const bool decorate = std::fabs(e_.sc) > 1e-12 && style_ != nullptr && n_ > 1 && f_ >= 0;
        const int fl = style_ != nullptr ? style_->fl : 0;
        const bool startCaps = decorate && !closed && (e_.mf & 4) == 0 && vn_ >= 1;
        const bool endCaps = decorate && !closed && (e_.mf & 8) == 0 && vn_ >= 1;
        if (decorate && (fl & 1) != 0) {
            Fill(closed);
            if (startCaps) CapFill(0, fl & 64, fl & 32, 1);
            if (endCaps) CapFill(vn_ - 1, fl & 1024, fl & 512, -1);
        }
        ElementLines(closed, std::fabs(e_.sc) > 1e-12 ? n_ : 1);
        if (decorate && (fl & 2) != 0) Miters(closed);
        if (startCaps) Caps(0, fl & 16, fl & 64, fl & 32, 1);
        if (endCaps) Caps(vn_ - 1, fl & 256, fl & 1024, fl & 512, -1);
    }

private:
    // The outer elements f (largest offset) and g (smallest) among those
    // that both the entity and its style hold; the first wins a tie.
    void FindOuterElements() {
        if (style_ == nullptr) return;
        const int m = static_cast<int>(std::min<std::ptrdiff_t>(n_, std::ssize(style_->e)));
        if (m <= 1) return;
        int f = 0, g = 0;
        for (int j = 1; j < m; ++j) {
            if (style_->e[j].ofs > style_->e[f].ofs) f = j;
            if (style_->e[j].ofs < style_->e[g].ofs) g = j;
        }
        if (f == g) return;
        f_ = f;
        g_ = g;
        const auto& ef = style_->e[f];
        const auto& eg = style_->e[g];
        shared_ = ef.fcolf == eg.fcolf && (ef.fcolf ? ef.fcol == eg.fcol : ef.col == eg.col);
    }

    // Element j's own colour; style-less beyond the style.
    TColour Colour(int j) const {
        if (style_ == nullptr || j < 0 || static_cast<std::size_t>(j) >= style_->e.size()) return TColour{};
        const auto& s = style_->e[j];
        return TColour{s.col, s.fcolf, s.fcol};
    }

    void Line(const TColour& c, const std::u16string& lt, const T2DPoint& a, const T2DPoint& b) {
        m_.ExplodeSubL(c.co, 0, c.fcolf, c.fcol, lt, a.x, a.y, b.x, b.y);
    }

    void Arc(int j, const T2DPoint& c, double r, double startRad, double sweepDeg) {
        const TColour col = Colour(j);
        m_.ExplodeSubA(col.co, 0, col.fcolf, col.fcol, e_.at.ltpnam, c.x, c.y, r, startRad * 180 / kPi, sweepDeg);
    }

    void Triangle(const T2DPoint& a, const T2DPoint& b, const T2DPoint& c) {
        m_.ExplodeSubS(style_->col, 0, 0, style_->fcolf, style_->fcol, a.x, a.y, b.x, b.y, c.x, c.y, c.x, c.y);
    }

    // The points of the outer elements at vertex i and their midpoint.
    bool Outer(int i, T2DPoint& a, T2DPoint& b, T2DPoint& mid) const {
        const auto& v = e_.vp[i];
        if (!ElementPoint(v, f_, a) || !ElementPoint(v, g_, b)) return false;
        mid = Mid(a, b);
        return true;
    }

    // The cap geometry at vertex i: the angles from the midpoint to the outer
    // elements, the smaller first and each paired with its element.
    struct TCap {
        T2DPoint a, b, mid;
        double r = 0;
        double angA = 0, angB = 0;
        int F = -1, G = -1;
    };

    bool CapAt(int i, TCap& cap) const {
        if (!Outer(i, cap.a, cap.b, cap.mid)) return false;
        const auto& v = e_.vp[i];
        cap.r = GetDistance(cap.a.x, cap.a.y, cap.mid.x, cap.mid.y);
        const double c = GetAngle(v.pd.x, v.pd.y);
        const auto relative = [c](double ang) {
            double d = ang - c;
            if (std::fabs(d) <= 1e-12) d = 0;
            if (d < 0) d += 2 * kPi;
            return d;
        };
        double a = relative(GetAngle(cap.a.x - cap.mid.x, cap.a.y - cap.mid.y));
        double b = relative(GetAngle(cap.b.x - cap.mid.x, cap.b.y - cap.mid.y));
        cap.F = f_;
        cap.G = g_;
        if (a > b) {
            std::swap(a, b);
            std::swap(cap.F, cap.G);
        }
        const auto absolute = [c](double d) {
            d += c;
            if (d >= 2 * kPi) d -= 2 * kPi;
            return d;
        };
        cap.angA = absolute(a);
        cap.angB = absolute(b);
        return true;
    }

    // Inner arcs run between element pairs counted in from F and G, which
    // are put in index order first; dir is then -1 when they were swapped.
    static int InnerOrder(TCap& cap) {
        if (cap.G >= cap.F) return 1;
        std::swap(cap.F, cap.G);
        std::swap(cap.angA, cap.angB);
        return -1;
    }

    // The points of elements F and G at vertex i as a centre and radius.
    bool PairCircle(int i, int F, int G, T2DPoint& c, double& r) const {
        T2DPoint p, q;
        if (!ElementPoint(e_.vp[i], F, p) || !ElementPoint(e_.vp[i], G, q)) return false;
        c = Mid(p, q);
        r = GetDistance(p.x, p.y, q.x, q.y) / 2;
        return true;
    }

    // A band of no width at its cap has no disc to fill, as an arc of no
    // radius is no arc.
    void HalfDisc(const T2DPoint& c, double r, double t, double step) {
        if (!(r > 1e-12)) return;
        for (int k = 0; k < kCapTriangles; ++k) {
            Triangle(c, OnCircle(c, r, t + k * step), OnCircle(c, r, t + (k + 1) * step));
        }
    }

    // Segments 0 ... vn-2, and the one back to vertex 0 when closed.
    template <typename F>
    void ForEachSegment(bool closed, F f) const {
        for (int i = 0; i + 1 < vn_; ++i) f(i, i + 1);
        if (closed && vn_ >= 1) f(vn_ - 1, 0);
    }

    void Fill(bool closed) {
        ForEachSegment(closed, [&](int i, int k) {
            T2DPoint a0, b0, m0, a1, b1, m1;
            if (!Outer(i, a0, b0, m0) || !Outer(k, a1, b1, m1)) return;
            m_.ExplodeSubS(style_->col, 0, 1, style_->fcolf, style_->fcol, a0.x, a0.y, b0.x, b0.y, b1.x, b1.y, a1.x,
                           a1.y);
        });
    }

    // sense is 1 at the start and -1 at the end, where the fill turns the
    // other way round.
    void CapFill(int i, int outerArcs, int innerArcs, int sense) {
        TCap cap;
        if (!CapAt(i, cap)) return;
        if (outerArcs != 0) {
            HalfDisc(cap.mid, cap.r, cap.angA, sense * kCapStep);
        } else if (innerArcs != 0) {
            const int dir = InnerOrder(cap);
            T2DPoint c;
            double r = 0;
            if (cap.F + 1 < cap.G - 1 && PairCircle(i, cap.F + 1, cap.G - 1, c, r)) {
                HalfDisc(c, r, cap.angA, sense * dir * kCapStep);
            }
        }
    }

    void ElementLines(bool closed, int n) {
        ForEachSegment(closed, [&](int i, int k) {
            const auto& v = e_.vp[i];
            // Elements that either vertex lacks draw nothing, so a count
            // claiming more costs no time.
            const std::size_t held = std::min(v.e.size(), e_.vp[k].e.size());
            const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(n), held));
            for (int j = 0; j < count; ++j) {
                T2DPoint p, q;
                if (!ElementPoint(v, j, p) || !ElementPoint(e_.vp[k], j, q)) continue;
                const TColour c = Colour(j);
                const bool styled = style_ != nullptr && static_cast<std::size_t>(j) < style_->e.size();
                const std::u16string& lt = styled ? style_->e[j].ltpnam : kByLayer;
                const std::vector<double>& prm = v.e[j].e;
                const std::size_t cnt = prm.size();
                for (std::size_t b = 1; b < cnt; b += 2) {
                    const T2DPoint from{p.x + prm[b] * v.pd.x, p.y + prm[b] * v.pd.y};
                    const T2DPoint to =
                        b + 1 < cnt ? T2DPoint{p.x + prm[b + 1] * v.pd.x, p.y + prm[b + 1] * v.pd.y} : q;
                    Line(c, lt, from, to);
                }
            }
        });
    }

    // The line across the band at vertex i: whole in a shared colour, or
    // half in each outer element's colour, element g's half running toward
    // the midpoint (square caps) or away from it (miters).
    void Across(int i, bool towardMid) {
        T2DPoint a, b, mid;
        if (!Outer(i, a, b, mid)) return;
        const std::u16string& lt = e_.at.ltpnam;
        if (shared_) {
            Line(Colour(f_), lt, a, b);
            return;
        }
        Line(Colour(f_), lt, a, mid);
        if (towardMid) {
            Line(Colour(g_), lt, b, mid);
        } else {
            Line(Colour(g_), lt, mid, b);
        }
    }

    void Miters(bool closed) {
        const int from = closed ? 0 : 1;
        const int to = closed ? vn_ - 1 : vn_ - 2;
        for (int i = from; i <= to; ++i) Across(i, false);
    }

    void Caps(int i, int square, int outerArcs, int innerArcs, int sense) {
        if (square != 0) Across(i, true);
        TCap cap;
        if (!CapAt(i, cap)) return;
        if (outerArcs != 0) {
            if (shared_) {
                Arc(cap.F, cap.mid, cap.r, cap.angA, sense * 180.0);
            } else {
                Arc(cap.F, cap.mid, cap.r, cap.angA, sense * 90.0);
                Arc(cap.G, cap.mid, cap.r, cap.angB, -sense * 90.0);
            }
        }
        if (innerArcs != 0) {
            const int dir = sense * InnerOrder(cap);
            for (int F = cap.F + 1, G = cap.G - 1; F < G; ++F, --G) {
                T2DPoint c;
                double r = 0;
                if (!PairCircle(i, F, G, c, r)) continue;
                if (shared_) {
                    Arc(F, c, r, cap.angA, dir * 180.0);
                } else {
                    Arc(F, c, r, cap.angA, dir * 90.0);
                    Arc(G, c, r, cap.angB, -dir * 90.0);
                }
            }
        }
    }

    TDXFmodel& m_;
    const TDXFEntMultiLineField& e_;
    const int vn_;
    const TDXFMLineStyleField* style_ = nullptr;
    int n_ = 0;
    int f_ = -1;
    int g_ = -1;
    bool shared_ = false;  // the outer elements have one colour
};

}  // namespace

void TDXFmodel::MLineExplode(const TDXFEntMultiLineField& e) {
    wTxLine.clear();
    wTxArc.clear();
    wTxSld.clear();
    TMLineExplode(*this, e).Run();
    wTxLine.shrink_to_fit();
    wTxArc.shrink_to_fit();
    wTxSld.shrink_to_fit();
}

}  // namespace LoadUnit
