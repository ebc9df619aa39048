// The read-back check: what our own DXF reader finds in a written file, per
// container (the ENTITIES section split into model and paper space, each
// further paper-space block, each block definition), against what the
// output model holds, less the records the writer leaves out. Kinds, layer
// names, texts, block names and first points (1e-9) must agree in order.
#pragma once

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "common/Geometry.h"
#include "common/Strings.h"
#include "common/TextCleaners.h"
#include "dxfread/DxfModel.h"
#include "dxfwrite/SaveModel.h"

namespace SaveTest {

// The common form to which both sides are reduced before they are compared. The member order
// matters, because items are filled by position in braces; leaving out the last member keeps point
// true. A false point means that the entity has no first point, and its coordinates are then not
// compared.
struct DxfItem {
    std::string type;
    std::u16string layer;
    std::u16string text;  // TEXT string, or the block an INSERT or DIMENSION names
    double x = 0, y = 0;
    bool point = true;
};

// std::to_string prints six decimals, while the comparison works to 1e-9, so two items reported as
// different can show the same coordinates: 1 and 1.00000001 both print as 1.000000.
inline std::string ItemText(const DxfItem& i) {
    return i.type + " " + StrToUtf8Bytes(i.layer) + " '" + StrToUtf8Bytes(i.text) + "' " + std::to_string(i.x) +
           "," + std::to_string(i.y);
}

// A control character, above all a line break, cannot stand inside a DXF value, which ends with
// its line. Each one is replaced by one blank, so the length stays the same: "A", tab, "B" becomes
// "A B".
inline std::u16string Blanked(std::u16string s) {
    for (char16_t& u : s)
        if (u < 0x20) u = u' ';
    return s;
}

// What the writer puts out for one container of the output model.
inline std::vector<DxfItem> ExpectedItems(const SaveUnit::TDXFmodel& m, const SaveUnit::TDXF_BlockDef* b, int a,
                                          int wantSpc) {
    using namespace SaveUnit;
    // With b null the entities come from the drawing itself, otherwise from that block definition.
    // The argument a names the container being written: 0 for the ENTITIES section and for block
    // definitions, 2 and up for the block of a further layout. wantSpc then picks one space out of
    // it, and -1 takes what a lets through.
    std::vector<DxfItem> out;
    const bool r12 = m.Ver == 0;
    const auto& no = b ? b->dmNo : m.deNo;
    // Names are raised to upper case on both sides, so a difference in case alone is no mismatch.
    // The index is not checked and must name an existing layer.
    const auto lay = [&](int l) { return UpperStr(Blanked(m.lays[std::size_t(l)].nam)); };
    const auto blk = [&](int n) { return UpperStr(Blanked(m.deBlockDef[std::size_t(n)].nam)); };
    // The list gives the drawing order across kinds: tp selects the array and no the position in
    // it. Walking it, instead of one array after the other, is what lets the comparison check the
    // order too.
    for (const TDXF_EntNo& e : no) {
        const std::size_t k = std::size_t(e.no);
        int spc = 0;
        DxfItem it;
        bool keep = true;
        switch (e.tp) {
            case kEntLine: {
                const auto& r = b ? b->dmLine[k] : m.deLine[k];
                spc = r.spc;
                it = {"LINE", lay(r.lay), u"", r.x1, r.y1};
                break;
            }
            case kEntCircle: {
                const auto& r = b ? b->dmCirc[k] : m.deCirc[k];
                spc = r.spc;
                it = {"CIRCLE", lay(r.lay), u"", r.x, r.y};
                break;
            }
            case kEntArc: {
                const auto& r = b ? b->dmArc[k] : m.deArc[k];
                spc = r.spc;
                it = {"ARC", lay(r.lay), u"", r.x, r.y};
                break;
            }
            case kEntEllipse: {
                const auto& r = b ? b->dmElli[k] : m.deElli[k];
                spc = r.spc;
                // R12 gets a POLYLINE in place of an ELLIPSE, so the expected point lies on the
                // curve and is no longer the centre. If da is zero to within 1e-14, sa is ignored
                // and the curve starts at angle 0: with sa 90, a da of 180 starts at 90, but a da
                // of 0 starts at 0.
                if (r12) {
                    const double t = std::fabs(r.da) <= 1e-14 ? 0 : r.sa;
                    double x, y;
                    EllipsePoint(r.x, r.y, r.r, r.he, r.ka * M_PI / 180, t * M_PI / 180, x, y);
                    it = {"POLYLINE", lay(r.lay), u"", x, y};
                } else {
                    it = {"ELLIPSE", lay(r.lay), u"", r.x, r.y};
                }
                break;
            }
            case kEntTen: {
                const auto& r = b ? b->dmTen[k] : m.deTen[k];
                spc = r.spc;
                const int c = r.cod;
                // The codes 1 to 11, -1, -2 and -4 to -7 are drawn by marker blocks. Others, such
                // as 0 and -3, follow the model's tentyp setting below.
                const bool symbol = (c >= 1 && c <= 11) || c == -1 || c == -2 || (c <= -4 && c >= -7);
                int bn = -1;
                if (symbol) {
                    // A negative code is spelled with an underscore in place of the minus sign: 5
                    // gives _TRANS_TMARKER5 and -5 gives _TRANS_TMARKER_5. If the model has no
                    // block of that name, the point is not expected in the file.
                    std::u16string n = c > 0 ? u"_TRANS_TMARKER" : u"_TRANS_TMARKER_";
                    for (const char ch : std::to_string(std::abs(c))) n.push_back(char16_t(ch));
                    bn = m.GetBlockIdx(n);
                    keep = bn >= 0;
                } else if (m.tentyp == 0) {
                    it = {"POINT", lay(r.lay), u"", r.x, r.y};
                    break;
                } else if (m.tentyp == 1) {
                    it = {"CIRCLE", lay(r.lay), u"", r.x, r.y};
                    break;
                } else {
                    bn = m.tenidx;
                    keep = bn >= 0;
                }
                // The test must come before blk is called, because a bn of -1 would turn into a
                // huge index.
                if (keep) it = {"INSERT", lay(r.lay), blk(bn), r.x, r.y};
                break;
            }
            case kEntSolid3: {
                const auto& r = b ? b->dmSld3[k] : m.deSld3[k];
                spc = r.spc;
                it = {"SOLID", lay(r.lay), u"", r.x1, r.y1};
                break;
            }
            case kEntSolid4: {
                const auto& r = b ? b->dmSld4[k] : m.deSld4[k];
                spc = r.spc;
                it = {"SOLID", lay(r.lay), u"", r.x1, r.y1};
                break;
            }
            case kEntMoji: {
                const auto& r = b ? b->dmMoji[k] : m.deMoji[k];
                spc = r.spc;
                // A text is expected only if something remains after DelBlank and mstn() is above
                // zero. The string keeps its case, unlike layer and block names.
                keep = !DelBlank(r.st).empty() && m.mstn() > 0;
                it = {"TEXT", lay(r.lay), Blanked(r.st), r.x1, r.y1};
                break;
            }
            case kEntImage: {
                const auto& r = b ? b->dmImag[k] : m.deImag[k];
                spc = r.spc;
                // Images are left out of R12, and elsewhere they need a file name that is
                // registered in the model's file list.
                keep = !r12 && !DelBlank(r.fna).empty() && m.GetFList(r.fna) >= 0;
                it = {"IMAGE", lay(r.lay), u"", r.x, r.y};
                break;
            }
            case kEntPLine: {
                const auto& r = b ? b->dmPLin[k] : m.dePLin[k];
                spc = r.spc;
                it = {"POLYLINE", lay(r.lay), u"", 0, 0};
                // A polyline without vertices is still expected as an entity, just without a point
                // to compare.
                if (r.v.empty()) {
                    it.point = false;
                } else {
                    it.x = r.v[0].x;
                    it.y = r.v[0].y;
                }
                break;
            }
            case kEntDim: {
                const auto& r = b ? b->dmDim[k] : m.deDim[k];
                spc = r.spc;
                // Without a block number there is no name to look up; the item stays empty and is
                // dropped after the switch.
                keep = r.bln >= 0;
                if (keep) it = {"DIMENSION", lay(r.lay), blk(r.bln), r.x0, r.y0};
                break;
            }
            case kEntVPort: {
                // Inside a switch, continue goes on with the next entity of the loop. Block
                // definitions have no viewport array to look into, and below, viewports of space 0
                // are not expected either.
                if (b) continue;
                const auto& r = m.deVport[k];
                spc = r.spc;
                keep = spc != 0;
                it = {"VIEWPORT", u"VP", u"", r.cx, r.cy};
                break;
            }
            case kEntBlock: {
                const auto& r = b ? b->dmBlock[k] : m.deBlock[k];
                spc = r.spc;
                keep = r.bln >= 0;
                if (keep) it = {"INSERT", lay(r.lay), blk(r.bln), r.x, r.y};
                break;
            }
            default: continue;
        }
        // Container 0 takes spaces 0 and 1, and a container from 2 up takes only its own space. An
        // entity with spc 3 is thus refused for a = 0 and a = 2 and taken for a = 3.
        const bool taken = (a != 0 || spc <= 1) && (a < 2 || spc == a);
        if (!taken || !keep || (r12 && spc > 1)) continue;
        if (wantSpc >= 0 && spc != wantSpc) continue;
        out.push_back(it);
    }
    return out;
}

// What the reader found in one entity store; paper: -1 all, 0 model space
// only, 1 paper space only.
inline std::vector<DxfItem> ReadItems(const LoadUnit::TDXFmodel& d, const LoadUnit::TDXFEntityInfoField& s,
                                      int paper) {
    std::vector<DxfItem> out;
    // The same upper-casing as on the expected side; without it names that differ only in case
    // would be reported.
    const auto name = [&](const std::u16string& n) { return UpperStr(d.UnicodeToStr(n)); };
    for (const auto& t : s.eNo) {
        if (t.et < 0) continue;  // a paper-space entity, moved to the paper-space block
        const std::size_t k = std::size_t(t.en);
        DxfItem it;
        const LoadUnit::TDXFEntAttributeField* at = nullptr;
        // The numbers are the reader's own entity kinds. The layer is left empty in each item and
        // filled in once after the switch through at.
        switch (t.et) {
            case 0: at = &s.eLine[k].at; it = {"LINE", {}, u"", s.eLine[k].p1.x, s.eLine[k].p1.y}; break;
            case 1: at = &s.ePoint[k].at; it = {"POINT", {}, u"", s.ePoint[k].pt.x, s.ePoint[k].pt.y}; break;
            case 2: at = &s.eCirc[k].at; it = {"CIRCLE", {}, u"", s.eCirc[k].pt.x, s.eCirc[k].pt.y}; break;
            case 3: at = &s.eArc[k].at; it = {"ARC", {}, u"", s.eArc[k].pt.x, s.eArc[k].pt.y}; break;
            case 4: at = &s.eElli[k].at; it = {"ELLIPSE", {}, u"", s.eElli[k].pt.x, s.eElli[k].pt.y}; break;
            case 7: {
                const auto& p = s.ePLine[k];
                at = &p.at;
                it = {"POLYLINE", {}, u"", 0, 0};
                if (p.vp.empty()) {
                    it.point = false;
                } else {
                    it.x = p.vp[0].pv.x;
                    it.y = p.vp[0].pv.y;
                }
                break;
            }
            case 21: at = &s.eSolid[k].at; it = {"SOLID", {}, u"", s.eSolid[k].p1.x, s.eSolid[k].p1.y}; break;
            case 42: at = &s.eImage[k].at; it = {"IMAGE", {}, u"", s.eImage[k].pt.x, s.eImage[k].pt.y}; break;
            case 50:
                at = &s.eDText[k].at;
                it = {"TEXT", {}, d.UnicodeToStr(s.eDText[k].ms), s.eDText[k].p1.x, s.eDText[k].p1.y};
                break;
            case 60: at = &s.eDim[k].at; it = {"DIMENSION", {}, name(s.eDim[k].nam), s.eDim[k].p0.x, s.eDim[k].p0.y}; break;
            case 80: at = &s.eView[k].at; it = {"VIEWPORT", {}, u"", s.eView[k].pc.x, s.eView[k].pc.y}; break;
            case 99: at = &s.eInst[k].at; it = {"INSERT", {}, name(s.eInst[k].nam), s.eInst[k].pt.x, s.eInst[k].pt.y}; break;
            // A kind not listed above becomes an item whose type matches no expected one, so it
            // surfaces as a difference and is not dropped silently. As at stays null, it also
            // passes the space filter.
            default: it = {"OTHER " + std::to_string(t.et), {}, u"", 0, 0}; break;
        }
        if (at) {
            if (paper >= 0 && at->mdl != paper) continue;
            it.layer = name(at->laynam);
        }
        out.push_back(it);
    }
    return out;
}

// A difference in count is reported, but the common part is still compared. One missing entity
// shifts all those after it, so the first index reported is the one to look at. The list is shared
// by the containers, and once it holds more than 30 entries each further call stops after its
// first pair.
inline void CompareItems(const std::string& where, const std::vector<DxfItem>& want,
                         const std::vector<DxfItem>& got, std::vector<std::string>& bad) {
    if (want.size() != got.size()) {
        bad.push_back(where + ": " + std::to_string(want.size()) + " expected, " + std::to_string(got.size()) +
                      " read");
    }
    for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
        const DxfItem& w = want[i];
        const DxfItem& g = got[i];
        // Only the expected side decides whether coordinates count. The tolerance allows for what
        // is lost when numbers are written as decimal text.
        const bool same = w.type == g.type && w.layer == g.layer && w.text == g.text &&
                          (!w.point || (std::fabs(w.x - g.x) <= 1e-9 && std::fabs(w.y - g.y) <= 1e-9));
        if (!same) bad.push_back(where + " #" + std::to_string(i) + ": " + ItemText(w) + " | " + ItemText(g));
        if (bad.size() > 30) return;
    }
}

// Reads path back with LoadDXF and compares it with the model; answers the
// differences.
inline std::vector<std::string> ReadBackProblems(const SaveUnit::TDXFmodel& m, const std::filesystem::path& path) {
    std::vector<std::string> bad;
    LoadUnit::TDXFmodel d;
    // A file that cannot be loaded gives this single finding, as there would be nothing to
    // compare.
    if (!d.LoadDXF(path, path.parent_path() / "readback.jww")) return {"LoadDXF failed"};
    CompareItems("model space", ExpectedItems(m, nullptr, 0, 0), ReadItems(d, d.EntityInfo, -1), bad);
    // The map holds pointers into the loaded model, so d must stay alive and its block list
    // unchanged while they are in use.
    std::map<std::u16string, const LoadUnit::TDXFBlockField*> blocks;
    for (const auto& b : d.BlockInfo.Block) blocks[UpperStr(d.UnicodeToStr(b.nam))] = &b;
    // A missing block is recorded here and answered with null, so the callers only have to skip
    // the comparison.
    const auto block = [&](const std::u16string& n) -> const LoadUnit::TDXFBlockField* {
        const auto it = blocks.find(UpperStr(n));
        if (it == blocks.end()) {
            bad.push_back("block missing: " + StrToUtf8Bytes(n));
            return nullptr;
        }
        return it->second;
    };
    // The reader gathers the paper-space entities of the ENTITIES section
    // into a work block of its own, and adds an arrow block.
    if (const auto* b = block(u"$KR_PAPER_AREA_WORKS"))
        CompareItems("paper space", ExpectedItems(m, nullptr, 0, 1), ReadItems(d, b->mem, -1), bad);
    // R12 has one paper space and no blocks of further layouts.
    const int layouts = m.Ver == 0 ? std::min(m.Ltn, 1) : m.Ltn;
    // Starts at 2 because the first layout's entities are in the ENTITIES section and were
    // compared above. Numbering of the further blocks starts at 0: layout 2 is *PAPER_SPACE0 and
    // layout 3 is *PAPER_SPACE1.
    for (int u = 2; u <= layouts; ++u) {
        std::u16string n = u"*PAPER_SPACE";
        for (const char c : std::to_string(u - 2)) n.push_back(char16_t(c));
        if (const auto* b = block(n)) CompareItems(StrToUtf8Bytes(n), ExpectedItems(m, nullptr, u, u), ReadItems(d, b->mem, -1), bad);
    }
    // Each definition is compared as a whole, without a choice of space, hence the -1.
    for (const auto& def : m.deBlockDef)
        if (const auto* b = block(Blanked(def.nam)))
            CompareItems(StrToUtf8Bytes(def.nam), ExpectedItems(m, &def, 0, -1), ReadItems(d, b->mem, -1), bad);
    // The lookups above only find missing blocks; this count also finds surplus ones. The fixed
    // three include the reader's work and arrow blocks, and one paper-space block is expected even
    // without a layout. Three layouts and two definitions make 3 + 3 + 2 = 8.
    if (d.BlockInfo.Block.size() != std::size_t(3 + std::max(layouts, 1) + m.deBlockDefN())) {
        std::string names;
        for (const auto& b : d.BlockInfo.Block) names += " " + StrToUtf8Bytes(b.nam);
        bad.push_back("blocks read: " + std::to_string(d.BlockInfo.Block.size()) + names);
    }
    // Layer names.
    std::vector<std::u16string> layers;
    for (const auto& l : d.TableInfo.Layer) layers.push_back(UpperStr(d.UnicodeToStr(l.nam)));
    // Layers are compared by position, which says little once the counts differ, so then only the
    // number read is reported.
    if (layers.size() != std::size_t(m.layn())) {
        bad.push_back("layers read: " + std::to_string(layers.size()));
    } else {
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (layers[i] != UpperStr(Blanked(m.lays[i].nam)))
                bad.push_back("layer " + std::to_string(i) + ": " + StrToUtf8Bytes(layers[i]));
    }
    return bad;
}

}  // namespace SaveTest
