// A text added to the output model with its Jw_cad codes expanded, in model
// space and in block definitions alike: a text variable is replaced by its
// value with the text line stretched to the value's length, and a "^"-coded
// text is laid out into plain pieces and lines. Only when the model's
// switches (mexp.flag1, mexp.flag2) ask for it; the variables come first.
#include <cmath>

#include "common/Numeric.h"
#include "common/TextWidth.h"
#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveEntityTarget.h"

namespace SaveUnit {

namespace {

constexpr int kTextColumns = 255;

}  // namespace

bool PutMoji(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1,
             double px2, double py2, double pw, double ph, double pd, double pa, const std::u16string& pf,
             const std::u16string& ps) {
    if (!m.mexp.flag1 && !m.mexp.flag2)
        return PutMojiA(m, t, sp, ly, co, tp, bs, fl, px1, py1, px2, py2, pw, ph, pd, pa, pf, ps);
    // What the plain add would refuse is refused before any piece is made,
    // so that an expansion never reports a text it could not store.
    if (sp < 0 || ly < 0 || ly >= m.layn() || !AllFinite(px1, py1, px2, py2, pw, ph, pd, pa)) return false;
    pw = ClampTextSize(pw);
    ph = ClampTextSize(ph);
    int next = 0;
    const std::u16string cut = CopyStrByWidth(ps, 0, kTextColumns, next);
    const bool vertical = (fl & 1) != 0;

    if (m.mexp.flag1 && m.CheckMojiExp1(cut)) {
        std::u16string s = m.GetMojiExp1(ly, cut);
        const double L = vertical ? GetMojiLenFix(s, pw, pd) : GetMojiLen(s, pw, pd);
        // The dots of "&j" + n widen the line but are not written.
        const std::size_t dot = s.find(u'･');
        if (dot != std::u16string::npos && dot > 0) s.resize(dot);
        const double ex = px1 + L * std::cos(pa * kDegToRad);
        const double ey = py1 + L * std::sin(pa * kDegToRad);
        return PutMojiA(m, t, sp, ly, co, tp, bs, fl, px1, py1, ex, ey, pw, ph, pd, pa, pf, s);
    }

    if (m.mexp.flag2 && m.CheckMojiExp2(cut)) {
        const std::u16string s = TDXFmodel::GetMojiExp2Str(fl, cut);
        if (!s.empty()) {
            const double pitch = TDXFmodel::GetMojiExp2Len(fl, pw, pd, cut) / static_cast<double>(s.size());
            m.GetMojiExp2exp(co, fl, px1, py1, pitch, ph, pa, cut);
            // A piece that cannot be stored (a value out of range) is left
            // out; the text still counts as stored.
            for (const TDXF_Line& e : m.mexp.eLine) PutLine(m, t, sp, ly, e.col, 0, 0, e.x1, e.y1, e.x2, e.y2);
            for (const TDXF_Moji& e : m.mexp.eMoji) {
                const int f = (e.tate ? 1 : 0) + (e.syat ? 2 : 0);
                PutMojiA(m, t, sp, ly, e.col, tp, bs, f, e.x1, e.y1, e.x2, e.y2, e.w, e.h, 0, e.a, pf, e.st);
            }
            m.mexp.eLine.clear();
            m.mexp.eMoji.clear();
            return true;
        }
    }
    return PutMojiA(m, t, sp, ly, co, tp, bs, fl, px1, py1, px2, py2, pw, ph, pd, pa, pf, cut);
}

}  // namespace SaveUnit
