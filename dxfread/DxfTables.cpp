/*
 * Turns the pairs of the TABLES section into the typed entry lists of TableInfo. ReadTableInfo
 * scans the section's ranges for a pair that names a known table and hands over to TableReadFrom,
 * which reads the table's own handles, appends an entry at each group 0 bearing the table's name,
 * and passes the pairs that follow to the setter for that kind of entry. Linetypes are handled
 * inside TableReadFrom instead, since their dash elements need a position kept from pair to pair.
 * Control returns with the line where scanning goes on. GetLayerIdx later finds a layer in the
 * finished list by name.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "common/NumberText.h"
#include "common/Strings.h"
#include "dxfread/DxfEntitiesRead.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

// The order must match kTableNames, because TableKindOf returns an index into that array as the
// kind. kTableKinds stays last: it is the number of kinds and sizes the array.
enum TableKind { kAppid, kBlockRec, kDimStyle, kLayer, kLtype, kStyle, kUcs, kView, kVport, kTableKinds };

const std::array<std::u16string, kTableKinds> kTableNames = {
    u"APPID", u"BLOCK_RECORD", u"DIMSTYLE", u"LAYER", u"LTYPE",
    u"STYLE", u"UCS", u"VIEW", u"VPORT"};

// The match is exact, so the caller passes a value already stripped of blanks and upper-cased. The
// result is -1 for a name that is no table, which ReadTableInfo filters out before the kind is
// used.
int TableKindOf(const std::u16string& clean) {
    for (int k = 0; k < kTableKinds; ++k) {
        if (kTableNames[k] == clean) return k;
    }
    return -1;
}

// One value of a table pair, read the ways the entry fields need it.
struct Pair {
    int code;
    std::u16string clean;  // blanks removed, upper-cased
    std::u16string raw;    // as read

    int Int() const { return StrToIntZ(clean); }
    double Real() const { return StrToRealZ(clean); }
    TDxfHandle Handle() const { return DxfHandleValue(clean); }
    // Read through 64 bits because an unsigned colour can exceed the range of int: 4294967295
    // still fits and keeps all its 32 bits in the cast.
    std::uint32_t Color() const { return static_cast<std::uint32_t>(StrToInt64Z(clean)); }
};

// Any axis but 0 goes to y here, so SetCoord has to turn axis 2 away before calling this.
void SetPoint(T2DPoint& p, int axis, double v) {
    (axis == 0 ? p.x : p.y) = v;
}

void SetPoint(T3DPoint& p, int axis, double v) {
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
}

// Group codes 10-39 and 110-139 address point coordinates: the last digit
// picks the point, the tens the axis.
template <typename P>
bool SetCoord(P& p, int base, const Pair& v) {
    // With base 11 the codes 11, 21 and 31 set x, y and z. The result tells whether the pair
    // belonged to this point, which lets the setters chain calls with || until one takes it.
    for (int axis = 0; axis < 3; ++axis) {
        if (v.code == base + 10 * axis) {
            if constexpr (std::is_same_v<P, T2DPoint>) {
                // A flat point has no third axis: code 30 against base 10 is refused, where
                // SetPoint would otherwise overwrite y.
                if (axis == 2) return false;
            }
            SetPoint(p, axis, v.Real());
            return true;
        }
    }
    return false;
}

void SetAppid(TDXFTableAppidField& r, const Pair& v) {
    switch (v.code) {
        case 5: r.hnd = v.Handle(); break;
        case 330: r.shnd = v.Handle(); break;
        case 2: r.nam = v.raw; break;
        case 70: r.flag = v.Int(); break;
        default: break;
    }
}

void SetBlockRec(TDXFTableBlockRecField& r, const Pair& v) {
    switch (v.code) {
        case 5: r.hnd = v.Handle(); break;
        case 330: r.shnd = v.Handle(); break;
        case 340: r.lhnd = v.Handle(); break;
        case 2: r.nam = v.raw; break;
        case 70: r.c70 = v.Int(); break;
        case 280: r.c280 = v.Int(); break;
        case 281: r.c281 = v.Int(); break;
        default: break;
    }
}

// Pairs without a field of their own are kept rather than dropped, unlike in the other setters. A
// group 5 pair therefore lands in param too, as only group 105 is taken for the handle.
void SetDimStyle(TDXFTableDimStyleField& r, const Pair& v) {
    switch (v.code) {
        case 105: r.hnd = v.Handle(); break;
        case 330: r.shnd = v.Handle(); break;
        case 2: r.nam = v.raw; break;
        case 70: r.flag = v.Int(); break;
        default: r.param.push_back({v.code, v.raw}); break;
    }
}

void SetLayer(TDXFTableLayerField& r, const Pair& v) {
    switch (v.code) {
        case 5: r.hnd = v.Handle(); break;
        case 330: r.shnd = v.Handle(); break;
        case 390: r.phnd = v.Handle(); break;
        // Only layer names are upper-cased on storing; the other tables keep the name as read.
        case 2: r.nam = UpperStr(v.raw); break;
        case 6: r.ltn = v.raw; break;
        case 70: r.flag = v.Int(); break;
        case 62: r.col = v.Int(); break;
        case 290: r.prn = v.Int(); break;
        case 370: r.wid = v.Int(); break;
        case 420:
            // The flag tells a colour of 0 given by the file from the field's default of 0.
            r.fcolf = true;
            r.fcol = v.Color();
            break;
        default: break;
    }
}

void SetStyle(TDXFTableStyleField& r, const Pair& v) {
    switch (v.code) {
        case 5: r.hnd = v.Handle(); break;
        case 330: r.shnd = v.Handle(); break;
        case 2: r.nam = v.raw; break;
        case 3: r.fo1 = v.raw; break;
        case 4: r.fo2 = v.raw; break;
        case 70: r.flag = v.Int(); break;
        case 71: r.flam = v.Int(); break;
        case 40: r.mh = v.Real(); break;
        case 41: r.mwa = v.Real(); break;
        case 50: r.msl = v.Real(); break;
        case 42: r.mhl = v.Real(); break;
        default: break;
    }
}

void SetUcs(TDXFTableUcsField& r, const Pair& v) {
    switch (v.code) {
        case 5: r.hnd = v.Handle(); break;
        case 330: r.shnd = v.Handle(); break;
        case 2: r.nam = v.raw; break;
        case 70: r.flag = v.Int(); break;
        case 71: r.tp = v.Int(); break;
        case 146: r.h = v.Real(); break;
        default:
            // The bases differ in their last digit, so at most one point claims a pair and the
            // order of the calls does not matter. Code 22, for example, fails for bases 10 and 11
            // and sets the y of yax.
            SetCoord(r.org, 10, v) || SetCoord(r.xax, 11, v) || SetCoord(r.yax, 12, v) ||
                SetCoord(r.tpo, 13, v);
            break;
    }
}

void SetView(TDXFTableViewField& r, const Pair& v) {
    switch (v.code) {
        case 5: r.hnd = v.Handle(); break;
        case 330: r.shnd = v.Handle(); break;
        case 345: r.uhnd1 = v.Handle(); break;
        case 346: r.uhnd2 = v.Handle(); break;
        case 2: r.nam = v.raw; break;
        case 70: r.flag = v.Int(); break;
        case 71: r.flav = v.Int(); break;
        case 281: r.flal = v.Int(); break;
        case 72: r.flau = v.Int(); break;
        case 79: r.flat = v.Int(); break;
        case 40: r.dh = v.Real(); break;
        case 41: r.dw = v.Real(); break;
        case 42: r.ll = v.Real(); break;
        case 43: r.d1 = v.Real(); break;
        case 44: r.d2 = v.Real(); break;
        case 50: r.an = v.Real(); break;
        case 146: r.uh = v.Real(); break;
        default:
            // dp is a flat point, so a group 30 pair is dropped, while 31 and 32 give the z of td
            // and tp.
            SetCoord(r.dp, 10, v) || SetCoord(r.td, 11, v) || SetCoord(r.tp, 12, v) ||
                SetCoord(r.uo, 110, v) || SetCoord(r.ux, 111, v) || SetCoord(r.uy, 112, v);
            break;
    }
}

// Several codes mean something else here than in SetView, so the two can't share their cases: 41
// goes to va instead of dw, 50 to sa instead of an (which comes from 51), and 72 to cs, with flau
// read from 65.
void SetVport(TDXFTableVportField& r, const Pair& v) {
    switch (v.code) {
        case 5: r.hnd = v.Handle(); break;
        case 330: r.shnd = v.Handle(); break;
        case 345: r.uhnd1 = v.Handle(); break;
        case 346: r.uhnd2 = v.Handle(); break;
        case 2: r.nam = v.raw; break;
        case 70: r.flag = v.Int(); break;
        case 71: r.flav = v.Int(); break;
        case 281: r.flal = v.Int(); break;
        case 65: r.flau = v.Int(); break;
        case 79: r.flat = v.Int(); break;
        case 40: r.dh = v.Real(); break;
        case 41: r.va = v.Real(); break;
        case 42: r.ll = v.Real(); break;
        case 43: r.d1 = v.Real(); break;
        case 44: r.d2 = v.Real(); break;
        case 50: r.sa = v.Real(); break;
        case 51: r.an = v.Real(); break;
        case 146: r.uh = v.Real(); break;
        case 72: r.cs = v.Int(); break;
        case 73: r.hz = v.Int(); break;
        case 74: r.ui = v.Int(); break;
        case 75: r.so = v.Int(); break;
        case 76: r.go = v.Int(); break;
        case 77: r.st = v.Int(); break;
        case 78: r.sz = v.Int(); break;
        default:
            // The first six points are flat, so groups 30 to 35 are dropped; the rest take a z.
            SetCoord(r.v1, 10, v) || SetCoord(r.v2, 11, v) || SetCoord(r.dp, 12, v) ||
                SetCoord(r.sp, 13, v) || SetCoord(r.sd, 14, v) || SetCoord(r.gd, 15, v) ||
                SetCoord(r.td, 16, v) || SetCoord(r.tp, 17, v) || SetCoord(r.uo, 110, v) ||
                SetCoord(r.ux, 111, v) || SetCoord(r.uy, 112, v);
            break;
    }
}

// The handle fields of each TABLE header.
struct TableHandles {
    // These point into the TDXFTableInfoField given to HandlesOf and are good only as long as it
    // lives.
    TDxfHandle* hnd;
    TDxfHandle* shnd;
};

TableHandles HandlesOf(TDXFTableInfoField& t, int kind) {
    switch (kind) {
        case kAppid: return {&t.Appid_hnd, &t.Appid_shnd};
        case kBlockRec: return {&t.BlockRec_hnd, &t.BlockRec_shnd};
        case kDimStyle: return {&t.DimStyle_hnd, &t.DimStyle_shnd};
        case kLayer: return {&t.Layer_hnd, &t.Layer_shnd};
        case kLtype: return {&t.Ltype_hnd, &t.Ltype_shnd};
        case kStyle: return {&t.Style_hnd, &t.Style_shnd};
        case kUcs: return {&t.Ucs_hnd, &t.Ucs_shnd};
        case kView: return {&t.View_hnd, &t.View_shnd};
        // The default stands for kVport, so a kind outside the enum would write to the VPORT
        // handles. TableReadFrom's switch for new entries falls back the same way.
        default: return {&t.Vport_hnd, &t.Vport_shnd};
    }
}

}  // namespace

void TDXFmodel::ReadTableInfo() {
    // A negative bound leaves TableInfo untouched.
    if (TableInfoStart < 0 || TableInfoEnd < 0) return;
    for (const auto& r : SectionRanges(u"TABLES", TableInfoStart, TableInfoEnd)) {
        // One claim serves all tables of a range, so the linetypes in it draw on the same claim
        // for their announced element counts.
        TDXFCountClaim claim;
        int i = r.start;
        // A pair takes two lines, the code at i and the value at i + 1, so the value line must lie
        // in the buffer as well.
        while (i < r.end && i + 1 < buffer.size()) {
            // The table's name alone starts it; the group 0 pair before it is not looked at.
            if (GroupCode(i) == 2) {
                const std::u16string name = CleanValue(i + 1);
                const int kind = TableKindOf(name);
                if (kind >= 0) {
                    // The returned line is already past the pair that closed the table, so the
                    // step of 2 below must be skipped or a pair would be lost.
                    i = TableReadFrom(kind, name, i + 2, r.end, claim);
                    continue;
                }
            }
            i += 2;
        }
    }

    // The lists grew entry by entry, so spare capacity is given back once, after the last range.
    auto& t = TableInfo;
    t.Appid.shrink_to_fit();
    t.BlockRec.shrink_to_fit();
    t.DimStyle.shrink_to_fit();
    for (auto& d : t.DimStyle) d.param.shrink_to_fit();
    t.Layer.shrink_to_fit();
    t.Ltype.shrink_to_fit();
    t.Style.shrink_to_fit();
    t.Ucs.shrink_to_fit();
    t.View.shrink_to_fit();
    t.Vport.shrink_to_fit();
}

// Reads one table whose name pair ends just before line i: its header, then
// its entries up to the group-0 pair that is not one of them. Returns the
// line after that pair.
int TDXFmodel::TableReadFrom(int kind, const std::u16string& name, int i, int end, TDXFCountClaim& claim) {
    auto& t = TableInfo;
    // A table met a second time has its handles reset and read anew, while its entries are added
    // to those already held.
    const TableHandles h = HandlesOf(t, kind);
    *h.hnd = -1;
    *h.shnd = -1;
    for (; i < end; i += 2) {
        const int code = GroupCode(i);
        // The group 0 pair is left unread, because the entry loop below needs it to open the first
        // entry or to close an empty table.
        if (code == 0) break;
        if (code == 5) *h.hnd = HandleValue(CleanValue(i + 1));
        if (code == 330) *h.shnd = HandleValue(CleanValue(i + 1));
    }

    bool hasEntry = false;
    int element = -1;   // the LTYPE dash element being read
    int announced = 0;  // the LTYPE's element count (group 73)
    for (; i < end; i += 2) {
        StopCheck(i);
        // The raw text stays empty until the pair is known to belong to an entry; a group 0 pair
        // is judged by its clean value alone.
        Pair v{GroupCode(i), CleanValue(i + 1), {}};
        if (v.code == 0) {
            if (v.clean != name) return i + 2;
            switch (kind) {
                case kAppid: t.Appid.emplace_back(); break;
                case kBlockRec: t.BlockRec.emplace_back(); break;
                case kDimStyle: t.DimStyle.emplace_back(); break;
                case kLayer: t.Layer.emplace_back(); break;
                case kLtype: t.Ltype.emplace_back(); break;
                case kStyle: t.Style.emplace_back(); break;
                case kUcs: t.Ucs.emplace_back(); break;
                case kView: t.View.emplace_back(); break;
                default: t.Vport.emplace_back(); break;
            }
            hasEntry = true;
            // Without this reset the dashes of a new linetype would be counted on from those of
            // the one before.
            element = -1;
            announced = 0;
            continue;
        }
        if (!hasEntry) continue;
        v.raw = RawValue(i + 1);
        switch (kind) {
            case kAppid: SetAppid(t.Appid.back(), v); break;
            case kBlockRec: SetBlockRec(t.BlockRec.back(), v); break;
            case kDimStyle: SetDimStyle(t.DimStyle.back(), v); break;
            case kLayer: SetLayer(t.Layer.back(), v); break;
            case kStyle: SetStyle(t.Style.back(), v); break;
            case kUcs: SetUcs(t.Ucs.back(), v); break;
            case kView: SetView(t.View.back(), v); break;
            case kVport: SetVport(t.Vport.back(), v); break;
            case kLtype: {
                auto& r = t.Ltype.back();
                // False before the first group 49 and for elements past the announced count, so
                // the detail codes below are dropped then instead of reaching outside the list.
                const bool inRange = element >= 0 && element < static_cast<int>(r.param.size());
                switch (v.code) {
                    case 5: r.hnd = v.Handle(); break;
                    case 330: r.shnd = v.Handle(); break;
                    case 2: r.nam = v.raw; break;
                    case 3: r.ex = v.raw; break;
                    case 70: r.flag = v.Int(); break;
                    case 40: r.pit = v.Real(); break;
                    case 73:
                        // The announced count sizes the list only as far as
                        // the rest of the section could fill it.
                        announced = std::max(0, v.Int());
                        // The list is built afresh, so a repeated group 73 discards the elements
                        // read before it, and counting restarts at the next group 49.
                        r.param.assign(claim.Take(announced, i, end), TDXFTableLtypePatField{});
                        element = -1;
                        break;
                    case 49:
                        // Elements beyond the announced count are counted too. With 73 giving 2, a
                        // third group 49 moves element to 2, which is out of range, so its details
                        // can't overwrite those of the second.
                        ++element;
                        if (element >= 0 && element < announced) {
                            // The list may have been sized below the announced count and then
                            // grows as elements really arrive: with 3 announced and room for 1,
                            // the second group 49 resizes it to 2.
                            if (element >= static_cast<int>(r.param.size())) r.param.resize(element + 1);
                            auto& p = r.param[element];
                            p = TDXFTableLtypePatField{};
                            p.l = v.Real();
                            p.sh = -1;
                            p.sc = 1.0;
                        }
                        break;
                    // This and the codes below describe the dash opened by the latest group 49, so
                    // they count only after it.
                    case 74: if (inRange) r.param[element].tp = v.Int(); break;
                    case 340: if (inRange) r.param[element].sh = v.Handle(); break;
                    case 46: if (inRange) r.param[element].sc = v.Real(); break;
                    case 50: if (inRange) r.param[element].an = v.Real(); break;
                    case 44: if (inRange) r.param[element].org.x = v.Real(); break;
                    case 45: if (inRange) r.param[element].org.y = v.Real(); break;
                    case 9: if (inRange) r.param[element].ps = v.raw; break;
                    default: break;
                }
                break;
            }
            default: break;
        }
    }
    // Reached when the range ends without a closing pair; the line is then at or past end, which
    // also stops the caller's loop.
    return i;
}

int TDXFmodel::GetLayerIdx(const std::u16string& s) const {
    // The lambda's return type is spelled out so that it yields a reference; a deduced type would
    // copy the name at each call.
    return layerIndex_.Find(TableInfo.Layer, s, [](const TDXFTableLayerField& l) -> const std::u16string& {
        return l.nam;
    });
}

}  // namespace LoadUnit
