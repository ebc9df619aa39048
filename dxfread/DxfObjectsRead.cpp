/*
 * Walks the OBJECTS section of a drawing as pairs of lines, a group code and its value, and fills
 * the model's lists of layouts, multiline styles and image definitions. A pair with code 0 starts
 * a record: it appends an entry to the matching list and selects the setter that takes the pairs
 * up to the next code 0. Pairs of other object types are skipped. Layouts also depend on the
 * subclass marker last read, and multiline styles on a running element count, so pairs must be
 * handled in file order.
 */
#include <algorithm>
#include <new>
#include <stdexcept>

#include "common/NumberText.h"
#include "common/Strings.h"
#include "dxfread/DxfEntitiesRead.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

// One value of an OBJECTS pair, read the ways the object fields need it.
struct ObjPair {
    int code;
    // Has passed through DelBlank and UpperStr, for numbers, handles and subclass markers; raw
    // keeps the spelling for names and paths.
    std::u16string clean;
    std::u16string raw;

    int Int() const { return StrToIntZ(clean); }
    double Real() const { return StrToRealZ(clean); }
    TDxfHandle Handle() const { return DxfHandleValue(clean); }
    // Read as 64 bits and then narrowed, so an unsigned value above the int range keeps its bits:
    // 4294967295 gives 0xFFFFFFFF.
    std::uint32_t Color() const { return static_cast<std::uint32_t>(StrToInt64Z(clean)); }
};

// Groups base, base + 10 and base + 20 set x, y and z.
bool SetCoord(T3DPoint& p, const ObjPair& v, int base) {
    // With base 12, code 12 sets x, 22 sets y and 32 sets z.
    if (v.code == base) {
        p.x = v.Real();
    } else if (v.code == base + 10) {
        p.y = v.Real();
    } else if (v.code == base + 20) {
        p.z = v.Real();
    } else {
        return false;
    }
    // True tells the caller that the pair is used up, which ends its chain of || calls.
    return true;
}

bool SetCoord(T2DPoint& p, const ObjPair& v, int xCode, int yCode) {
    if (v.code == xCode) {
        p.x = v.Real();
    } else if (v.code == yCode) {
        p.y = v.Real();
    } else {
        return false;
    }
    return true;
}

void SetPlotSettings(TDXFLayoutField& l, const ObjPair& v) {
    switch (v.code) {
        case 1: l.pag = v.raw; break;
        case 2: l.prn = v.raw; break;
        case 4: l.pap = v.raw; break;
        case 6: l.pvw = v.raw; break;
        case 7: l.pst = v.raw; break;
        case 40: l.mgl = v.Real(); break;
        case 41: l.mgb = v.Real(); break;
        case 42: l.mgr = v.Real(); break;
        case 43: l.mgt = v.Real(); break;
        case 44: l.pax = v.Real(); break;
        case 45: l.pay = v.Real(); break;
        case 142: l.ps1 = v.Real(); break;
        case 143: l.ps2 = v.Real(); break;
        case 147: l.psl = v.Real(); break;
        case 70: l.plf = v.Int(); break;
        case 72: l.pun = v.Int(); break;
        case 73: l.pro = v.Int(); break;
        case 74: l.ptp = v.Int(); break;
        case 75: l.psc = v.Int(); break;
        default:
            // The first SetCoord that knows the code stores the value and stops the chain; a code
            // that none of them knows is dropped.
            SetCoord(l.org, v, 46, 47) || SetCoord(l.pw1, v, 48, 49) || SetCoord(l.pw2, v, 140, 141) ||
                SetCoord(l.pio, v, 148, 149);
            break;
    }
}

void SetLayout(TDXFLayoutField& l, const ObjPair& v) {
    switch (v.code) {
        case 5: l.hnd = v.Handle(); break;
        // The owner comes before the name, the layout's block record after it.
        case 330: (l.nam.empty() ? l.shnd : l.bhnd) = v.Handle(); break;
        case 360: l.hhnd = v.Handle(); break;
        case 331: l.vhnd = v.Handle(); break;
        case 345: l.uhnd1 = v.Handle(); break;
        case 346: l.uhnd2 = v.Handle(); break;
        // Once this is a non-empty name, later 330 pairs go to bhnd instead of shnd, so the order
        // of the pairs matters.
        case 1: l.nam = v.raw; break;
        case 70: l.cfl = v.Int(); break;
        case 71: l.tab = v.Int(); break;
        default:
            // The three-value bases 12 to 17 reach codes 22 to 27 and 32 to 37, so they never
            // overlap each other or the 10/20 and 11/21 points.
            SetCoord(l.lmn, v, 10, 20) || SetCoord(l.lmx, v, 11, 21) || SetCoord(l.ip, v, 12) ||
                SetCoord(l.emn, v, 14) || SetCoord(l.emx, v, 15) || SetCoord(l.uo, v, 13) ||
                SetCoord(l.ux, v, 16) || SetCoord(l.uy, v, 17);
            break;
    }
}

void SetImageDef(TDXFImageDefField& d, const ObjPair& v) {
    switch (v.code) {
        case 1: d.nam = v.raw; break;
        case 5: d.hnd = v.Handle(); break;
        case 330: d.shnd = v.Handle(); break;
        case 90: d.ver = v.Int(); break;
        case 280: d.fl = v.Int(); break;
        case 281: d.un = v.Int(); break;
        default: SetCoord(d.sz, v, 10, 20) || SetCoord(d.ra, v, 11, 21); break;
    }
}

// The multiline style being read: e counts the element offsets (group 49)
// met so far; the colour, true colour and line type that follow one belong to
// that element, those before the first to the style's fill. en is the
// element count (group 71), which the list reaches as its offsets arrive.
struct MLineStyleRead {
    TDXFMLineStyleField* s = nullptr;
    int e = 0;
    int en = 0;
};

// line and end place the pair in its section, for the element count.
void SetMLineStyle(MLineStyleRead& r, const ObjPair& v, TDXFCountClaim& claim, int line, int end) {
    TDXFMLineStyleField& s = *r.s;
    int& e = r.e;
    const int n = static_cast<int>(s.e.size());
    // Null before the first offset and for an element beyond the list. Cases 71 and 49 may move
    // the list's storage, so they must not use el after doing so.
    TDXFMLineStyleEntityField* el = e >= 1 && e <= n ? &s.e[e - 1] : nullptr;
    switch (v.code) {
        case 2: s.nam = v.raw; break;
        case 3: s.ex = v.raw; break;
        case 5: s.hnd = v.Handle(); break;
        case 330: s.shnd = v.Handle(); break;
        case 51: s.an1 = v.Real(); break;
        case 52: s.an2 = v.Real(); break;
        case 70: s.fl = v.Int(); break;
        case 71:
            // A negative count is taken as 0, which makes the offsets that follow store nothing.
            r.en = std::max(0, v.Int());
            // The list starts at the size claim.Take returns, which may differ from en; case 49
            // adds elements that are still lacking.
            s.e.assign(static_cast<std::size_t>(claim.Take(r.en, line, end)), TDXFMLineStyleEntityField{});
            break;
        case 49:
            ++e;
            // An offset beyond en is counted but not stored. With en = 2, a third offset makes e =
            // 3 while the list stays at 2, so el is null for the colours after it and they are
            // dropped instead of changing element 2.
            if (e >= 1 && e <= r.en) {
                if (e > n) s.e.resize(static_cast<std::size_t>(e));
                s.e[e - 1].ofs = v.Real();
            }
            break;
        case 62:
            if (e == 0) {
                s.col = v.Int();
            } else if (el) {
                el->col = v.Int();
            }
            break;
        case 420:
            if (e == 0) {
                // The flag tells a given colour of 0 from the default 0.
                s.fcolf = true;
                s.fcol = v.Color();
            } else if (el) {
                el->fcolf = true;
                el->fcol = v.Color();
            }
            break;
        case 6:
            // The fill has no line type, so a group 6 before the first offset is ignored.
            if (el) el->ltpnam = UpperStr(v.raw);
            break;
        default: break;
    }
}

// Memory running out ends the reading (std::bad_alloc goes on): a layout
// or picture left out for it would go unsaid.
template <typename T>
T* Append(std::vector<T>& list) {
    try {
        return &list.emplace_back();
    } catch (const std::length_error&) {
        // The caller then leaves kind at None, and the pairs of this record are skipped.
        return nullptr;
    }
}

}  // namespace

void TDXFmodel::ReadObjectInfo() {
    if (ObjectInfoStart < 0 || ObjectInfoEnd < 0) return;
    for (const auto& r : SectionRanges(u"OBJECTS", ObjectInfoStart, ObjectInfoEnd)) {
        enum { None, Layout, MLineStyle, ImageDef } kind = None;
        TDXFLayoutField* layout = nullptr;
        MLineStyleRead style;
        TDXFImageDefField* image = nullptr;
        TDXFCountClaim claim;
        std::u16string m;  // the subclass being read; it carries over from one LAYOUT to the next
        // A last code without a value line is left out: a range from 100 to 105 gives pairs at 100
        // and 102, not at 104.
        for (int i = r.start; i + 1 < r.end; i += 2) {
            StopCheck(i);
            const int code = GroupCode(i);
            if (code == 0) {
                const std::u16string name = CleanValue(i + 1);
                // Reset first, so that an object of another type doesn't write into the previous
                // record.
                kind = None;
                if (name == u"LAYOUT") {
                    // The pointer goes stale when the list grows, but growth happens only here,
                    // where the pointer is replaced at once. The same holds for the other two
                    // lists.
                    if ((layout = Append(LayoutInfo.Layout))) kind = Layout;
                } else if (name == u"MLINESTYLE") {
                    // Both counts restart at 0, so colours before this style's first offset go to
                    // its own fill.
                    style = {Append(MLinesInfo.MLineStl), 0, 0};
                    if (style.s) kind = MLineStyle;
                } else if (name == u"IMAGEDEF") {
                    if ((image = Append(ImgDefInfo.ImgDef))) kind = ImageDef;
                }
                continue;
            }
            if (kind == None) continue;
            const std::u16string raw = RawValue(i + 1);
            const ObjPair v{code, UpperStr(DelBlank(raw)), raw};
            switch (kind) {
                case Layout:
                    // The same code means different fields in the two parts of a layout: group 1
                    // sets pag under ACDBPLOTSETTINGS and nam elsewhere. The marker must therefore
                    // be stored before the pairs after it are passed on.
                    if (code == 100) {
                        m = v.clean;
                    } else if (m == u"ACDBPLOTSETTINGS") {
                        SetPlotSettings(*layout, v);
                    } else {
                        SetLayout(*layout, v);
                    }
                    break;
                case MLineStyle: SetMLineStyle(style, v, claim, i, r.end); break;
                case ImageDef: SetImageDef(*image, v); break;
                case None: break;
            }
        }
    }
    // Shrinking may move the records, so it waits until no pointer into the lists is in use.
    LayoutInfo.Layout.shrink_to_fit();
    MLinesInfo.MLineStl.shrink_to_fit();
    ImgDefInfo.ImgDef.shrink_to_fit();
}

}  // namespace LoadUnit
