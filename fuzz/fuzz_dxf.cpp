// libFuzzer target for the DXF reader: each input is read as the conversion
// driver reads a source file, then every text is decoded and laid out, every
// complex entity exploded and every block reference tree built, so that
// whatever a hostile file leaves in the model is walked too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dxfread/DxfModel.h"
#include "fuzz/FuzzScratch.h"

namespace {

using LoadUnit::TDXFEntityInfoField;
using LoadUnit::TDXFEntLVertexField;
using LoadUnit::TDXFmodel;

// Smaller than the conversion's cap, so that an input whose tree would fill
// it costs milliseconds: the cap itself is what such an input exercises.
constexpr std::size_t kFuzzNodeCap = 20000;
constexpr int kFuzzHatchMaxN = 200;

const std::filesystem::path& InputPath() {
    static const std::filesystem::path p = fuzzscratch::Folder("fuzz_dxf") / "in.dxf";
    return p;
}

void Texts(TDXFmodel& m, const TDXFEntityInfoField& e) {
    for (const auto& t : e.eDText) {
        m.SetDTextStr(t.ms);
        m.ClearDTextStr();
    }
    for (const auto* list : {&e.eAtdef, &e.eAText}) {
        for (const auto& t : *list) {
            m.SetDTextStr(t.ms);
            m.ClearDTextStr();
        }
    }
    for (const auto& t : e.eMText) {
        double rw = 0;
        double rh = 0;
        const double h = t.mh > 1e-10 ? t.mh : 1.0;
        m.SetMTextStr(t.ms);
        m.MTextToDText1(t.mw > h / 10 ? t.mw : 256 * h, h, t.yd, 7, u"ＭＳ ゴシック", rw, rh);
        m.ClearMTextStr();
        m.SetMTextStr(t.ms);
        m.MTextToDText2(t.mw, h, t.yd, t.f3, (std::clamp(t.f1, 1, 9) - 1) % 3, 7, u"ＭＳ ゴシック", rw, rh);
        m.ClearMTextStr();
    }
}

void Explodes(TDXFmodel& m, const TDXFEntityInfoField& e) {
    for (const auto& p : e.ePLine) {
        std::vector<TDXFEntLVertexField> lv;
        int n = 0;
        TDXFmodel::PolylineToLWPolyline(static_cast<int>(p.vp.size()), p.vp, n, lv);
        TDXFmodel::SetDefaultWidth_LWPolyline(p.ws, p.we, n, lv);
        for (const int mode : {0, 1, 3}) {
            m.PolylineExplode((p.pf & 1) != 0, mode, n, lv);
            m.ClearMTextStr();
        }
    }
    for (const auto& p : e.eLPoly) {
        std::vector<TDXFEntLVertexField> lv;
        int n = 0;
        TDXFmodel::LWPolylineToLWPolyline(p.vc, p.vp, n, lv);
        TDXFmodel::SetDefaultWidth_LWPolyline(p.wd, p.wd, n, lv);
        for (const int mode : {0, 1, 3}) {
            m.PolylineExplode((p.pf & 1) != 0, mode, n, lv);
            m.ClearMTextStr();
        }
    }
    for (const auto& x : e.eMLine) {
        m.MLineExplode(x);
        m.ClearMTextStr();
    }
    for (const auto& x : e.eSLine) {
        m.SplineExplode(x);
        m.ClearMTextStr();
    }
    for (const auto& x : e.eLead) {
        m.LeaderExplode(x);
        m.ClearMTextStr();
    }
    for (const auto& x : e.eTole) {
        m.ToleExplode(x);
        m.ClearMTextStr();
    }
    // Small limits: an input that would fill a large hatch exercises the
    // counters just the same, in a fraction of the time.
    for (const auto& x : e.eHatch) {
        m.HatchExplodePre(x, 1.0);
        m.HatchExplode(x, 1.0, kFuzzHatchMaxN);
        m.HatchExplodePost();
        m.ClearMTextStr();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzzscratch::WriteBytes(InputPath(), data, size)) return 0;
    TDXFmodel m;
    m.crvlin = 8;
    m.HatchClock = TDXFmodel::SteadySeconds;
    m.HatchTimeLimit = 2;
    m.JwwVer = static_cast<int>(size & 1);
    if (!m.LoadDXF(InputPath(), InputPath().parent_path() / "fuzz_dxf_out.jww")) return 0;

    Texts(m, m.EntityInfo);
    Explodes(m, m.EntityInfo);
    for (const auto& b : m.BlockInfo.Block) {
        Texts(m, b.mem);
        Explodes(m, b.mem);
    }

    m.MakeBlockTree(kFuzzNodeCap);
    m.MakeBlockTreeP(kFuzzNodeCap);
    for (int l = 0; l < static_cast<int>(m.LayoutInfo.Layout.size()); ++l) m.MakeBlockTreeL(l, kFuzzNodeCap);
    return 0;
}
