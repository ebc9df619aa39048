// Recognition of dimensions drawn as groups of plain entities: a diameter or
// radius (a line with a text holding "φ" or "R"), an angle (an arc with a
// text holding a degree sign) or a linear dimension (a line with a text
// flagged as a length, and extension lines across the line's ends). Each
// test leaves the parts it found in the document's work record; a group
// whose parts are not finite numbers is no dimension.
#include <cmath>
#include <numbers>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "dxfwrite/JwDocExport.h"
#include "dxfwrite/SaveChecks.h"

namespace SaveUnit {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kToDeg = 180.0 / std::numbers::pi;
constexpr double kToRad = std::numbers::pi / 180.0;

// Arrowhead codes at a dimension line's end.
constexpr int32_t kArrowStroke = 9;
constexpr int32_t kArrowCircle = 4;
constexpr int32_t kArrowSolid = 6;
constexpr int32_t kArrowDot = 7;

// The text flags that mark a dimension text and its kind.
constexpr uint16_t kKindMask = 0x5710;
constexpr uint16_t kDiaFlags = 0x4210;
constexpr uint16_t kRadFlags = 0x4110;
constexpr uint16_t kAngFlags = 0x4410;
constexpr uint16_t kLinMask = 0x4710;
constexpr uint16_t kLinFlags = 0x4010;

// A line's direction brought into [0, pi).
double LineDir(double x1, double y1, double x2, double y2) {
    double a = GetAngle(x2 - x1, y2 - y1);
    if (a >= kPi) a -= kPi;
    return a;
}

template <class R>
void ResetWork(R& r) {
    r = R{};
    if constexpr (requires { r.idl; }) r.idl = -1;
    if constexpr (requires { r.idc; }) r.idc = -1;
    if constexpr (requires { r.idh1; }) r.idh1 = r.idh2 = -1;
    r.ide1 = r.ide2 = r.ida1 = r.ida2 = r.ida3 = r.ida4 = r.idm = -1;
    r.ar = 1;
    r.ar1c = r.ar2c = 0;
    r.ar1d = r.ar2d = 1;
}

bool MojiFinite(const TEntJwwMoji& m) { return AllFinite(m.start_x, m.start_y, m.end_x, m.end_y); }

// Looks at entry pos as an arrowhead at (x1, y1) (codes into ar1c, entries
// into ida1/ida2) and at (x2, y2) (ar2c, ida3/ida4); a later entity
// overrides an earlier one's code at the same end. Texts and dimension
// entities are no arrowheads.
template <class R>
void ArrowAt(const TJwDimList& l, int32_t pos, R& r) {
    const double x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
    const auto stroke = [&](bool at1, bool at2) {
        if (at1) {
            r.ar1c = kArrowStroke;
            (r.ida1 == -1 ? r.ida1 : r.ida2) = pos;
        }
        if (at2) {
            r.ar2c = kArrowStroke;
            (r.ida3 == -1 ? r.ida3 : r.ida4) = pos;
        }
    };
    const auto single = [&](int32_t code, bool at1, bool at2) {
        if (at1) {
            r.ar1c = code;
            r.ida1 = pos;
        }
        if (at2) {
            r.ar2c = code;
            r.ida3 = pos;
        }
    };
    const auto on = [](double px, double py, double qx, double qy) { return SamePoint(px, py, qx, qy); };
    if (const TEntJwwLine* s = l.Line(pos)) {
        stroke(on(s->start_x, s->start_y, x1, y1) || on(s->end_x, s->end_y, x1, y1),
               on(s->start_x, s->start_y, x2, y2) || on(s->end_x, s->end_y, x2, y2));
    } else if (const TEntJwwEnko* a = l.Arc(pos)) {
        const bool full =
            a->bZenEnFlg != 0 || SameReal(a->radEnkoKaku, 0) || SameReal(std::fabs(a->radEnkoKaku), 2 * kPi);
        if (full) single(kArrowCircle, on(a->start_x, a->start_y, x1, y1), on(a->start_x, a->start_y, x2, y2));
    } else if (const TEntJwwTen* t = l.Ten(pos)) {
        int32_t code = kArrowDot;
        const auto nCode = static_cast<int32_t>(t->nCode);
        if (t->bKariten != 0)
            code = kArrowCircle;
        else if (t->att.nPenStyle == 100 && nCode > 1)
            code = nCode;
        single(code, on(t->start_x, t->start_y, x1, y1), on(t->start_x, t->start_y, x2, y2));
    } else if (const TEntJwwSolid* s = l.Solid(pos)) {
        if (s->att.nPenStyle >= 101) {
            single(kArrowDot, on(s->start_x, s->start_y, x1, y1), on(s->start_x, s->start_y, x2, y2));
            return;
        }
        const double px[4] = {s->start_x, s->end_x, s->DPoint2_x, s->DPoint3_x};
        const double py[4] = {s->start_y, s->end_y, s->DPoint2_y, s->DPoint3_y};
        const auto onEnd = [&](int i, int j) { return on(px[i], py[i], px[j], py[j]); };
        const bool lineLike = (onEnd(2, 0) || onEnd(2, 1)) && (onEnd(3, 0) || onEnd(3, 1));
        if (lineLike) {
            stroke(on(px[0], py[0], x1, y1) || on(px[1], py[1], x1, y1),
                   on(px[0], py[0], x2, y2) || on(px[1], py[1], x2, y2));
            return;
        }
        bool at1 = false, at2 = false;
        for (int i = 0; i < 4; ++i) {
            at1 = at1 || on(px[i], py[i], x1, y1);
            at2 = at2 || on(px[i], py[i], x2, y2);
        }
        single(kArrowSolid, at1, at2);
    }
}

// The two passes that a diameter, radius and linear test share: the first
// plain dimension entity gives line and text, else the first line is the
// dimension line; lines in its direction from its ends continue it; the
// first text is the text. theta is the line's direction. False when an SXF
// dimension is in the group.
template <class R>
bool LineAndText(const TJwDimList& l, const TGroupAttrField& g, R& r, double& theta) {
    const auto setLine = [&](const TEntJwwLine& s, int32_t pos) {
        r.x1 = s.start_x;
        r.y1 = s.start_y;
        r.x2 = s.end_x;
        r.y2 = s.end_y;
        // Without continuing lines the far ends are the line's own.
        r.x3 = r.x1;
        r.y3 = r.y1;
        r.x4 = r.x2;
        r.y4 = r.y2;
        r.idl = pos;
        theta = LineDir(s.start_x, s.start_y, s.end_x, s.end_y);
    };
    for (const int32_t pos : g.id) {
        const TEntJwwSunpo* s = l.Sunpo(pos);
        if (!s) continue;
        if (s->bSxfMode != 0) return false;
        if (r.idl != -1) continue;
        setLine(s->Sen, pos);
        r.mj = s->Moji;
        r.idm = pos;
    }
    for (const int32_t pos : g.id) {
        if (pos == r.idl || pos == r.idm) continue;
        if (const TEntJwwLine* s = l.Line(pos)) {
            if (r.idl == -1) {
                setLine(*s, pos);
                continue;
            }
            if (!SameReal(LineDir(s->start_x, s->start_y, s->end_x, s->end_y), theta)) continue;
            if (SamePoint(s->start_x, s->start_y, r.x1, r.y1)) {
                r.x3 = s->end_x;
                r.y3 = s->end_y;
                r.ide1 = pos;
            } else if (SamePoint(s->end_x, s->end_y, r.x1, r.y1)) {
                r.x3 = s->start_x;
                r.y3 = s->start_y;
                r.ide1 = pos;
            } else if (SamePoint(s->start_x, s->start_y, r.x2, r.y2)) {
                r.x4 = s->end_x;
                r.y4 = s->end_y;
                r.ide2 = pos;
            } else if (SamePoint(s->end_x, s->end_y, r.x2, r.y2)) {
                r.x4 = s->start_x;
                r.y4 = s->start_y;
                r.ide2 = pos;
            }
        } else if (const TEntJwwMoji* m = l.Moji(pos)) {
            if (r.idm == -1) {
                r.mj = *m;
                r.idm = pos;
            }
        }
    }
    return true;
}

}  // namespace

bool TJwDocDXFExport::IsGroupDimDia(int row) { return IsGroupDimDiaRad(row, false); }
bool TJwDocDXFExport::IsGroupDimRad(int row) { return IsGroupDimDiaRad(row, true); }

namespace {

// The frame every test shares: the record must exist, hold an entry and
// belong to a list that exists.
bool OpenGroup(TJwDocCore& doc, int row, TJwDimList& l, const TGroupAttrField*& g) {
    if (row < 0 || row >= doc.gaN()) return false;
    g = &doc.ga[static_cast<std::size_t>(row)];
    if (g->id.empty()) return false;
    return l.Open(doc, g->bn);
}

}  // namespace

bool TJwDocDXFExport::IsGroupDimDiaRad(int row, bool radius) {
    TJwDimList l;
    const TGroupAttrField* g = nullptr;
    if (!OpenGroup(doc_, row, l, g)) return false;
    TGroupAttrDimDia& d = doc_.dd;
    ResetWork(d);
    double theta = 0;
    if (!LineAndText(l, *g, d, theta)) return false;
    if (d.idl == -1 || d.idm == -1) return false;
    const uint16_t flags = d.mj.att.sFlg & kKindMask;
    if (radius) {
        if (d.mj.str.find(u'R') == std::u16string::npos && d.mj.str.find(u'Ｒ') == std::u16string::npos &&
            flags != kRadFlags)
            return false;
        // The continuing line of a radius always lies at the second end.
        if (d.ide1 != -1 && d.ide2 == -1) {
            std::swap(d.x1, d.x2);
            std::swap(d.y1, d.y2);
            std::swap(d.ide1, d.ide2);
            std::swap(d.x3, d.x4);
            std::swap(d.y3, d.y4);
        }
    } else if (d.mj.str.find(u'φ') == std::u16string::npos && flags != kDiaFlags) {
        return false;
    }
    for (const int32_t pos : g->id) {
        if (pos == d.idl || pos == d.ide1 || pos == d.ide2 || pos == d.idm) continue;
        ArrowAt(l, pos, d);
    }
    return AllFinite(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, d.x4, d.y4) && MojiFinite(d.mj);
}

bool TJwDocDXFExport::IsGroupDimAng(int row) {
    TJwDimList l;
    const TGroupAttrField* g = nullptr;
    if (!OpenGroup(doc_, row, l, g)) return false;
    TGroupAttrDimCrv& c = doc_.dc;
    ResetWork(c);
    for (const int32_t pos : g->id) {
        if (const TEntJwwEnko* a = l.Arc(pos)) {
            if (!SameReal(a->dHenpeiRitsu, 1)) continue;
            double a1 = NormalizeDeg((a->radKaishiKaku + a->radKatamukiKaku) * kToDeg);
            double a2 = NormalizeDeg(a->radEnkoKaku * kToDeg + a1);
            if (a->radEnkoKaku < 0) std::swap(a1, a2);
            if (c.idc == -1) {
                c.x = a->start_x;
                c.y = a->start_y;
                c.r = a->dHankei;
                c.sa = a1;
                c.ea = a2;
                EllipsePoint(c.x, c.y, c.r, 1, 0, c.sa * kToRad, c.x1, c.y1);
                EllipsePoint(c.x, c.y, c.r, 1, 0, c.ea * kToRad, c.x2, c.y2);
                c.idc = pos;
                continue;
            }
            // The rest of the circle does not continue the arc.
            if (SameReal(a2, c.sa) && SameReal(a1, c.ea)) continue;
            if (SameReal(a2, c.sa)) {
                c.ae1 = a1;
                c.ide1 = pos;
            }
            if (SameReal(a1, c.ea)) {
                c.ae2 = a2;
                c.ide2 = pos;
            }
        } else if (const TEntJwwMoji* m = l.Moji(pos)) {
            if (c.idm == -1) {
                c.mj = *m;
                c.idm = pos;
            }
        }
    }
    if (c.idc == -1 || c.idm == -1) return false;
    if (c.mj.str.find(u'ﾟ') == std::u16string::npos && c.mj.str.find(u'°') == std::u16string::npos &&
        (c.mj.att.sFlg & kKindMask) != kAngFlags)
        return false;
    for (const int32_t pos : g->id) {
        if (pos == c.idc || pos == c.ide1 || pos == c.ide2 || pos == c.idm) continue;
        if (const TEntJwwLine* s = l.Line(pos)) {
            const double t1 = GetAngle(s->start_x - c.x, s->start_y - c.y) * kToDeg;
            const double t2 = GetAngle(s->end_x - c.x, s->end_y - c.y) * kToDeg;
            const double d1 = GetDistance(c.x, c.y, s->start_x, s->start_y);
            const double d2 = GetDistance(c.x, c.y, s->end_x, s->end_y);
            // The point nearer the centre first.
            const auto put = [&](double& ax, double& ay, double& bx, double& by) {
                if (d1 < d2) {
                    ax = s->start_x, ay = s->start_y, bx = s->end_x, by = s->end_y;
                } else {
                    ax = s->end_x, ay = s->end_y, bx = s->start_x, by = s->start_y;
                }
            };
            if (SameReal(t1, c.sa) && SameReal(t2, c.sa) && c.idh1 == -1) {
                put(c.h1x1, c.h1y1, c.h1x2, c.h1y2);
                c.idh1 = pos;
                continue;
            }
            if (SameReal(t1, c.ea) && SameReal(t2, c.ea) && c.idh2 == -1) {
                put(c.h2x1, c.h2y1, c.h2x2, c.h2y2);
                c.idh2 = pos;
                continue;
            }
        }
        ArrowAt(l, pos, c);
    }
    // Without an extension line the arc's own end stands for it.
    if (c.idh1 == -1) c.h1x1 = c.h1x2 = c.x1, c.h1y1 = c.h1y2 = c.y1;
    if (c.idh2 == -1) c.h2x1 = c.h2x2 = c.x2, c.h2y1 = c.h2y2 = c.y2;
    return AllFinite(c.x, c.y, c.r, c.sa, c.ea, c.x1, c.y1, c.x2, c.y2) &&
           AllFinite(c.h1x1, c.h1y1, c.h1x2, c.h1y2, c.h2x1, c.h2y1, c.h2x2, c.h2y2) && MojiFinite(c.mj);
}

bool TJwDocDXFExport::IsGroupDimLin(int row) {
    TJwDimList l;
    const TGroupAttrField* g = nullptr;
    if (!OpenGroup(doc_, row, l, g)) return false;
    TGroupAttrDimLin& d = doc_.dl;
    ResetWork(d);
    double theta = 0;
    if (!LineAndText(l, *g, d, theta)) return false;
    if (d.idl == -1 || d.idm == -1) return false;
    if ((d.mj.att.sFlg & kLinMask) != kLinFlags) return false;
    for (const int32_t pos : g->id) {
        if (pos == d.idl || pos == d.ide1 || pos == d.ide2 || pos == d.idm) continue;
        if (const TEntJwwLine* s = l.Line(pos)) {
            double rel = LineDir(s->start_x, s->start_y, s->end_x, s->end_y) - theta;
            if (rel < 0) rel += 2 * kPi;
            if (rel >= kPi) rel -= kPi;
            const bool across = rel > kPi / 4 - 1e-10 && rel < 3 * kPi / 4 + 1e-10;
            // Through the end point, the foot of the perpendicular on it.
            const auto through = [&](double px, double py) {
                double dist = 0;
                return PerpOnSegment(s->start_x, s->start_y, s->end_x, s->end_y, px, py, dist) &&
                       SameReal(dist, 0);
            };
            if (across && d.idh1 == -1 && through(d.x1, d.y1)) {
                d.h1x1 = s->start_x, d.h1y1 = s->start_y, d.h1x2 = s->end_x, d.h1y2 = s->end_y;
                d.idh1 = pos;
                continue;
            }
            if (across && d.idh2 == -1 && through(d.x2, d.y2)) {
                d.h2x1 = s->start_x, d.h2y1 = s->start_y, d.h2x2 = s->end_x, d.h2y2 = s->end_y;
                d.idh2 = pos;
                continue;
            }
        }
        ArrowAt(l, pos, d);
    }
    // Without an extension line the dimension line's own end stands for it.
    if (d.idh1 == -1) d.h1x1 = d.h1x2 = d.x1, d.h1y1 = d.h1y2 = d.y1;
    if (d.idh2 == -1) d.h2x1 = d.h2x2 = d.x2, d.h2y1 = d.h2y2 = d.y2;
    return AllFinite(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, d.x4, d.y4) &&
           AllFinite(d.h1x1, d.h1y1, d.h1x2, d.h1y2, d.h2x1, d.h2y1, d.h2x2, d.h2y2) && MojiFinite(d.mj);
}

}  // namespace SaveUnit
