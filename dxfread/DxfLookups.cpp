#include <algorithm>

#include "common/Encoding.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "dxfread/DxfCodePageEscape.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

// Decodes the "\U+XXXX" and "\M+1XXXX" escapes of s. With allChars false
// the result is for an ANSI (CP932) drawing: a character that CP932 cannot
// hold becomes "?", as it does in the drawing's texts.
std::u16string DecodeEscapes(const std::u16string& s, bool allChars) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t from = 0;
    std::size_t at = s.find(u'\\');
    while (at != std::u16string::npos) {
        char16_t cp = 0;
        if (CodePageEscapeAt(s, at, cp)) {
            out.append(s, from, at - from);
            out += cp;
            from = at + kCodePageEscapeLen;
        } else if (s.size() - at >= 7 && (s[at + 1] == u'U' || s[at + 1] == u'u') && s[at + 2] == u'+') {
            out.append(s, from, at - from);
            const int code = StrToIntZ(u"$" + s.substr(at + 3, 4));
            switch (code) {
                case 0x2205: out += u"φ"; break;
                case 0xB0: out += u"°"; break;
                case 0xB1: out += u"±"; break;
                default:
                    if (code != 0) {
                        const char16_t c = static_cast<char16_t>(code);
                        out.push_back(allChars || StrToSjisBytes(std::u16string(1, c)) != "?" ? c : u'?');
                    }
                    break;
            }
            from = at + 7;
        } else {
            at = s.find(u'\\', at + 1);
            continue;
        }
        at = s.find(u'\\', from);
    }
    out.append(s, from, std::u16string::npos);
    return out;
}

bool IsModelSpaceName(const std::u16string& nam) { return UpperStr(DelBlank(nam)) == u"*MODEL_SPACE"; }

// The key of the name lookups: an entry's name, upper-cased.
template <typename T>
std::u16string UpperName(const T& entry) {
    return UpperStr(entry.nam);
}

}  // namespace

// The first layout with handle h, or -1.
int TDXFmodel::LayoutOfHandle(TDxfHandle h) const {
    return layoutHandles_.Find(LayoutInfo.Layout, h, [](const TDXFLayoutField& x, auto emit) { emit(x.hnd); });
}

int TDXFmodel::LayoutNamingRec(TDxfHandle h) const {
    if (!NamesObject(h)) return -1;
    return layoutRecHandles_.Find(LayoutInfo.Layout, h, [](const TDXFLayoutField& x, auto emit) { emit(x.bhnd); });
}

// Some writers of 2000-format files give their block records no 340: the
// record and its layout are then tied only by the layout's 330.
int TDXFmodel::LayoutOfRec(const TDXFTableBlockRecField& r) const {
    return r.lhnd == kNoHandle ? LayoutNamingRec(r.hnd) : LayoutOfHandle(r.lhnd);
}

const TDXFTableBlockRecField* TDXFmodel::BlockRecOfHandle(TDxfHandle h) const {
    const int k = blockRecHandles_.Find(TableInfo.BlockRec, h,
                                        [](const TDXFTableBlockRecField& x, auto emit) { emit(x.hnd); });
    return k < 0 ? nullptr : &TableInfo.BlockRec[k];
}

std::u16string TDXFmodel::UnicodeToStr(const std::u16string& s) { return DecodeEscapes(s, true); }

std::u16string TDXFmodel::UnicodeToStr1(const std::u16string& s) const { return DecodeEscapes(s, JwwVer == 1); }

int TDXFmodel::GetModelLayoutIdx() const {
    const auto& layouts = LayoutInfo.Layout;
    if (layouts.empty()) return -3;
    const auto& recs = TableInfo.BlockRec;
    const auto it = std::find_if(recs.begin(), recs.end(),
                                 [](const TDXFTableBlockRecField& r) { return IsModelSpaceName(r.nam); });
    if (it != recs.end() && it->lhnd != kNoHandle) {
        const int k = LayoutOfHandle(it->lhnd);
        if (k >= 0) return k;
    }
    // Where the block records do not name it, the model layout is known by
    // its own LAYOUT object: its block record is *Model_Space, or, failing
    // that, its name is "Model". It must never become a sheet of its own.
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const TDXFTableBlockRecField* r = NamesObject(layouts[i].bhnd) ? BlockRecOfHandle(layouts[i].bhnd) : nullptr;
        if (r != nullptr && IsModelSpaceName(r->nam)) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (UpperStr(DelBlank(layouts[i].nam)) == u"MODEL") return static_cast<int>(i);
    }
    return it == recs.end() || it->lhnd == kNoHandle ? -2 : -1;
}

int TDXFmodel::GetPaperLayoutIdx() const {
    if (LayoutInfo.Layout.empty()) return -3;
    const auto& blocks = BlockInfo.Block;
    if (blocks.empty() || blocks[0].mem.eNo.empty() || blocks[0].shnd == -1) return -2;
    const TDXFTableBlockRecField* r = BlockRecOfHandle(blocks[0].shnd);
    return r == nullptr ? -1 : LayoutOfRec(*r);
}

int TDXFmodel::GetEntLayoutIdx(TDxfHandle bh) const {
    if (!NamesObject(bh) || LayoutInfo.Layout.empty()) return -1;
    const TDXFTableBlockRecField* r = BlockRecOfHandle(bh);
    if (r == nullptr || IsModelSpaceName(r->nam) || r->lhnd == 0) return -1;
    return LayoutOfRec(*r);
}

int TDXFmodel::GetLayoutBlockIdx(int l) const {
    const auto& layouts = LayoutInfo.Layout;
    if (l < 0 || l >= static_cast<int>(layouts.size())) return -1;
    const TDXFLayoutField& layout = layouts[static_cast<std::size_t>(l)];
    const auto& recs = TableInfo.BlockRec;
    // A layout without a handle names no block record; it would otherwise
    // match the first record that names no layout.
    const TDxfHandle h = layout.hnd;
    auto it = h == kNoHandle ? recs.end()
                             : std::find_if(recs.begin(), recs.end(),
                                            [h](const TDXFTableBlockRecField& r) { return r.lhnd == h; });
    if (it == recs.end()) {
        // No record names the layout: the record the layout names, when that
        // one names no layout of its own.
        const TDXFTableBlockRecField* r = NamesObject(layout.bhnd) ? BlockRecOfHandle(layout.bhnd) : nullptr;
        if (r == nullptr || r->lhnd != kNoHandle) return -1;
        it = recs.begin() + (r - recs.data());
    }
    if (it->nam.empty()) return -1;
    const std::u16string name = UpperStr(it->nam);
    // Block 0 is the paper-space work block, reached through GetPaperLayoutIdx.
    const auto& blocks = BlockInfo.Block;
    const int k = blockIndex_.Find(blocks, name, UpperName<TDXFBlockField>);
    if (k != 0) return k;
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        if (UpperStr(blocks[i].nam) == name) return static_cast<int>(i);
    }
    return -1;
}

bool TDXFmodel::HoldsBlockNamed(const std::u16string& name) const {
    return !name.empty() && blockIndex_.Find(BlockInfo.Block, UpperStr(name), UpperName<TDXFBlockField>) >= 0;
}

int TDXFmodel::GetTextStyleIndex(const std::u16string& s) const {
    return styleIndex_.Find(TableInfo.Style, UpperStr(s), UpperName<TDXFTableStyleField>);
}

int TDXFmodel::GetDimStyleIndex(const std::u16string& s) const {
    return dimStyleIndex_.Find(TableInfo.DimStyle, UpperStr(s), UpperName<TDXFTableDimStyleField>);
}

int TDXFmodel::GetMLineStyleIndex(const std::u16string& s) const {
    return mlineStyleIndex_.Find(MLinesInfo.MLineStl, UpperStr(s), UpperName<TDXFMLineStyleField>);
}

namespace {

// The style's parameters, then the first pn overrides: f is called for each
// in that order, so the last call for a group is the value that holds.
template <typename F>
void ForEachDimParam(const TDXFTableDimStyleField& style, int pn, const std::vector<TDXFHeaderInfoField>& pa,
                     F f) {
    for (const auto& p : style.param) f(p);
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(pn, 0)), pa.size());
    for (std::size_t i = 0; i < n; ++i) f(pa[i]);
}

}  // namespace

void TDXFmodel::GetDimArrow(const std::u16string& s, int pn, const std::vector<TDXFHeaderInfoField>& pa,
                            std::u16string& b, double& sz) const {
    GetDimArrowOf(s, pn, pa, 5, 341, b, sz);
}

void TDXFmodel::GetDimArrowOf(const std::u16string& s, int pn, const std::vector<TDXFHeaderInfoField>& pa,
                              int nameGroup, int handleGroup, std::u16string& b, double& sz) const {
    sz = 1.0;
    b.clear();
    double f = 1.0;
    TDxfHandle h = kNoHandle;
    const int k = GetDimStyleIndex(s);
    if (k < 0) {
        b = u"__ARROW";
        return;
    }
    ForEachDimParam(TableInfo.DimStyle[k], pn, pa, [&](const TDXFHeaderInfoField& p) {
        if (p.grp == 40) {
            f = StrToRealZ(p.dat);  // DIMSCALE
        } else if (p.grp == 41) {
            sz = StrToRealZ(p.dat);  // DIMASZ
        } else if (p.grp == handleGroup) {
            h = DxfHandleValue(UpperStr(DelBlank(p.dat)));
        } else if (p.grp == nameGroup) {
            b = UpperStr(p.dat);
        }
    });
    if (f <= 1e-12) f = 1.0;
    sz *= f;
    if (b.empty() && h != kNoHandle) {
        if (const TDXFTableBlockRecField* r = BlockRecOfHandle(h)) {
            b = UpperStr(r->nam);
        } else {
            const int k = blockHandles_.Find(BlockInfo.Block, h, [](const TDXFBlockField& x, auto emit) {
                emit(x.hnd);
                emit(x.shnd);
            });
            if (k >= 0) b = UpperStr(BlockInfo.Block[k].blknam);
        }
    }
    if (b.empty()) {
        b = u"__ARROW";
        return;
    }
    // The built-in arrowheads are stored as blocks named "_" + their name.
    const std::u16string under = u"_" + b;
    auto blockName = [](const TDXFBlockField& x) { return UpperStr(x.blknam); };
    if (blockRecIndex_.Find(TableInfo.BlockRec, under, UpperName<TDXFTableBlockRecField>) >= 0 ||
        blockNameIndex_.Find(BlockInfo.Block, under, blockName) >= 0) {
        b = under;
    }
}

std::u16string TDXFmodel::GetDimVal(const std::u16string& s, int gr, int pn,
                                    const std::vector<TDXFHeaderInfoField>& pa) const {
    std::u16string v;
    const int k = GetDimStyleIndex(s);
    if (k < 0) return v;
    ForEachDimParam(TableInfo.DimStyle[k], pn, pa, [&](const TDXFHeaderInfoField& p) {
        if (p.grp == gr) v = p.dat;
    });
    return v;
}

}  // namespace LoadUnit
