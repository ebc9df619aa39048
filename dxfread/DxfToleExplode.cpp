// TOLERANCE explode: the feature control frame string laid out row by row in
// the frame's own coordinates, x to the right from the left edge and the
// first row centred on y = 0, then turned by the frame direction and moved to
// the insertion point. Work arcs hold radians here.

#include "dxfread/DxfToleExplode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/Strings.h"
#include "common/TextCleaners.h"
#include "common/TextWidth.h"
#include "dxfread/DxfTextDecode.h"
#include "dxfread/DxfToleSymbols.h"

namespace LoadUnit {

namespace {

// A text size the layout can use: below this (or not a number at all) a
// size falls back.
bool UsableSize(double v) { return std::isfinite(v) && v >= 1e-8; }

struct TToleSizes {
    double h = 0;   // row height
    double th = 3;  // text height
    double tw = 3;  // character width
    std::u16string font;
};

// Row height and text size from the dimension style, the entity's own
// overrides and the text style they name.
TToleSizes ToleSizes(const TDXFmodel& m, const TDXFEntToleranceField& e) {
    double dimscale = 1;
    double dimtxt = 0;
    TDxfHandle handle = 0;
    const int k = m.GetDimStyleIndex(e.st);
    if (k >= 0) {
        const auto take = [&](const TDXFHeaderInfoField& p) {
            switch (p.grp) {
                case 40: dimscale = StrToRealZ(p.dat); break;
                case 140: dimtxt = StrToRealZ(p.dat); break;
                // Handles are stored as read without blanks.
                case 340: handle = DxfHandleValue(DelBlank(p.dat)); break;
                default: break;
            }
        };
        for (const auto& p : m.TableInfo.DimStyle[k].param) take(p);
        for (const auto& p : e.param) take(p);
    }
    TToleSizes z;
    const auto takeStyle = [&z](const TDXFTableStyleField& s) {
        z.th = s.mh;
        z.tw = s.mwa * s.mh;
    };
    if (NamesObject(handle)) {
        const auto& st = m.TableInfo.Style;
        const auto it = std::find_if(st.begin(), st.end(), [handle](const auto& s) { return s.hnd == handle; });
        if (it != st.end()) {
            z.font = UpperStr(it->nam);
            takeStyle(*it);
        }
    }
    if (z.font.empty()) {
        z.font = u"Standard";
        const auto& st = m.TableInfo.Style;
        const auto it =
            std::find_if(st.begin(), st.end(), [](const auto& s) { return UpperStr(s.nam) == u"STANDARD"; });
        if (it != st.end()) takeStyle(*it);
    }
    // A style without a fixed height takes the dimension text height, so that
    // the text fits the rows that height makes.
    const double dimHeight = dimtxt * dimscale;
    if (!UsableSize(z.th) || !UsableSize(z.tw)) {
        z.th = z.tw = UsableSize(dimHeight) ? dimHeight : 3.0;
    }
    z.h = 2 * dimHeight;
    if (!std::isfinite(z.h) || z.h <= 1e-12) z.h = 2 * z.th;
    return z;
}

// The frame laid out in its own coordinates.
class TToleLayout {
public:
    TToleLayout(TDXFmodel& m, const TToleSizes& z, std::size_t maxItems)
        : m_(m), h_(z.h), th_(z.th), tw_(z.tw), g_(z.h / 5), maxItems_(maxItems), x_(g_) {}

    void Run(const std::u16string& s) {
        const std::size_t n = s.size();
        std::size_t i = 0;
        while (i < n && !Full()) {
            const char16_t c = s[i];
            if (c == u'{') {
                Flush();
                const std::size_t close = std::min(s.find(u'}', i + 1), n);
                const auto first = s.begin() + static_cast<std::ptrdiff_t>(i + 1);
                const auto last = s.begin() + static_cast<std::ptrdiff_t>(close);
                const auto semi = std::find(first, last, u';');
                if (semi != last) Symbols(semi + 1, last);
                i = close + 1;
            } else if (c == u'^' && i + 1 < n && (s[i + 1] == u'j' || s[i + 1] == u'J')) {
                CloseRow();
                NextRow();
                i += 2;
            } else if (c == u'%' && i + 2 < n && s[i + 1] == u'%' && (s[i + 2] == u'v' || s[i + 2] == u'V')) {
                Separator();
                i += 3;
            } else {
                buf_.push_back(c);
                closed_ = false;
                ++i;
            }
        }
        CloseRow();
    }

private:
    bool Full() const { return m_.wText.size() + m_.wTxLine.size() + m_.wTxArc.size() >= maxItems_; }

    void Flush() {
        if (buf_.empty()) return;
        double w = 0;
        m_.ToleExplodeSub1(x_, y_, th_, tw_, buf_, w);
        x_ += w;
        buf_.clear();
        filled_ = true;
    }

    // The symbols of a braced group: the letters after its font code.
    void Symbols(std::u16string::const_iterator first, std::u16string::const_iterator last) {
        for (auto it = first; it != last && !Full(); ++it) {
            if (*it < u'a' || *it > u'z') continue;
            double w = 0;
            m_.ToleExplodeSub2(*it - u'a' + 1, x_, y_, th_, w);
            x_ += w;
            filled_ = true;
            // A drawn symbol fills the cell a separator opened: the next
            // separator must draw its line and the row must close after it.
            closed_ = false;
        }
    }

    void Separator() {
        Flush();
        if (closed_) return;
        if (filled_) {
            x_ += g_;
            m_.ToleExplodeSubL(x_, y_ + h_ / 2, x_, y_ - h_ / 2);
            x_ += g_;
        }
        closed_ = true;
    }

    void CloseRow() {
        Flush();
        if (closed_) {
            x_ -= g_;
        } else if (filled_) {
            x_ += g_;
            m_.ToleExplodeSubL(x_, y_ + h_ / 2, x_, y_ - h_ / 2);
        }
        if (filled_) {
            m_.ToleExplodeSubL(0, y_ + h_ / 2, 0, y_ - h_ / 2);
            m_.ToleExplodeSubL(0, y_ + h_ / 2, x_, y_ + h_ / 2);
            m_.ToleExplodeSubL(0, y_ - h_ / 2, x_, y_ - h_ / 2);
        }
    }

    void NextRow() {
        x_ = g_;
        y_ -= h_;
        closed_ = false;
        filled_ = false;
    }

    TDXFmodel& m_;
    const double h_;
    const double th_;
    const double tw_;
    const double g_;  // the gap beside a cell border
    const std::size_t maxItems_;
    double x_;
    double y_ = 0;
    std::u16string buf_;
    bool closed_ = false;  // a separator was the last thing drawn
    bool filled_ = false;  // the row holds a text or a symbol
};

// Adds the frame angle to an angle in [0, 2pi).
double TurnBy(double a, double ang) {
    a += ang;
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
}

void Place(T3DPoint& p, double bx, double by, double ang) {
    double x = 0;
    double y = 0;
    RotatePoint(p.x, p.y, 0, 0, ang, x, y);
    p = T3DPoint{x + bx, y + by, 0};
}

bool Finite(const T3DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void ToleExplodeWithin(TDXFmodel& m, const TDXFEntToleranceField& e, std::size_t maxItems) {
    m.wText.clear();
    m.wTxLine.clear();
    m.wTxArc.clear();
    const TToleSizes z = ToleSizes(m, e);
    const double bx = e.pt.x;
    const double by = e.pt.y;
    const double ang = GetAngle(e.pd.x, e.pd.y);
    if (std::isfinite(bx) && std::isfinite(by) && std::isfinite(ang)) {
        TToleLayout(m, z, maxItems).Run(e.sv);
        for (auto& l : m.wTxLine) {
            Place(l.p1, bx, by, ang);
            Place(l.p2, bx, by, ang);
        }
        for (auto& a : m.wTxArc) {
            Place(a.pt, bx, by, ang);
            const bool whole = std::fabs(a.da) <= 1e-12 || std::fabs(a.da - kTwoPi) <= 1e-12;
            if (!whole) a.sa = TurnBy(a.sa, ang);
        }
        for (auto& t : m.wText) {
            Place(t.pt, bx, by, ang);
            t.md = TurnBy(t.md, ang);
            t.fo = z.font;
        }
        // Far-out frames can overflow on the way into the drawing.
        std::erase_if(m.wTxLine, [](const auto& l) { return !Finite(l.p1) || !Finite(l.p2); });
        std::erase_if(m.wTxArc, [](const auto& a) { return !Finite(a.pt) || !std::isfinite(a.sa); });
        std::erase_if(m.wText, [](const auto& t) { return !Finite(t.pt); });
    }
    m.wText.shrink_to_fit();
    m.wTxLine.shrink_to_fit();
    m.wTxArc.shrink_to_fit();
}

void TDXFmodel::ToleExplode(const TDXFEntToleranceField& e) { ToleExplodeWithin(*this, e, kToleMaxItems); }

void TDXFmodel::ToleExplodeSubA(double x, double y, double r, double s, double d) {
    ExplodeSubA(0, 0, false, 0, std::u16string(), x, y, r, s, d);
}

void TDXFmodel::ToleExplodeSubM(double x, double y, double h, double w, double a, const std::u16string& s) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(h) || !std::isfinite(w) || !std::isfinite(a)) return;
    if (DelBlank(s).empty()) return;
    TDXFMTextWorkField t;
    t.pt = T3DPoint{x, y, 0};
    t.mh = h;
    t.mw = w;
    t.md = a;
    t.ms = s;
    wText.push_back(std::move(t));
}

void TDXFmodel::ToleExplodeSub1(double x, double y, double th, double tw, const std::u16string& s, double& w) {
    const std::u16string u = UnicodeToStr(s);
    std::u16string t;
    t.reserve(u.size());
    for (std::size_t i = 0; i < u.size();) {
        if (u[i] == u'%' && i + 2 < u.size() && u[i + 1] == u'%') {
            const char16_t* r = nullptr;
            switch (u[i + 2]) {
                case u'c': case u'C': r = u"φ"; break;
                case u'd': case u'D': r = u"°"; break;
                case u'p': case u'P': r = u"±"; break;
                case u'%': r = u"%"; break;
                default: break;
            }
            if (r != nullptr) {
                t += r;
                i += 3;
                continue;
            }
        }
        t.push_back(u[i]);
        ++i;
    }
    DiameterSignsToPhi(t, JwwVer == 0);
    w = GetMojiLen(t, tw, 0);
    ToleExplodeSubM(x, y - th / 2, th, tw, 0, t);
}

void TDXFmodel::ToleExplodeSub2(int no, double x, double y, double th, double& w) {
    const TToleSymbol sym = ToleSymbol(no);
    if (sym.parts.empty()) return;
    const double b = 2 * th;  // the symbol height
    const double e = 0.03 * b;
    const double x0 = x + e;
    for (const auto& p : sym.parts) {
        const auto& v = p.v;
        switch (p.kind) {
            case TToleSymbolPart::Line:
                ToleExplodeSubL(x0 + v[0] * b, y + v[1] * b, x0 + v[2] * b, y + v[3] * b);
                break;
            case TToleSymbolPart::Arc: ToleExplodeSubA(x0 + v[0] * b, y + v[1] * b, v[2] * b, v[3], v[4]); break;
            case TToleSymbolPart::Letter:
                ToleExplodeSubM(x0 + v[0] * b, y + v[1] * b, v[2] * b, v[3] * b, 0, std::u16string(p.text));
                break;
        }
    }
    w = 2 * e + sym.advance * b;
}

}  // namespace LoadUnit
