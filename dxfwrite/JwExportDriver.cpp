// The export steps shared by the four Jw_cad document kinds.
#include "dxfwrite/JwExportDriver.h"

#include <cmath>

#include "common/Files.h"
#include "common/RunState.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

// Frees the output model however the export ends, so that no model of a
// failed export is left for the next one to find.
struct TSaveModelGuard {
    TSaveModelGuard() = default;
    TSaveModelGuard(const TSaveModelGuard&) = delete;
    TSaveModelGuard& operator=(const TSaveModelGuard&) = delete;
    ~TSaveModelGuard() { FreeSaveDXFmodel(); }
};

}  // namespace

bool RunWithSaveModel(const std::function<bool()>& body) {
    try {
        TSaveModelGuard guard;
        return body();
    } catch (...) {
        return false;
    }
}

void SetUpSaveModel(int Ver, const TJwExportHead& h, double now, const std::function<void(int)>& step) {
    TDXFmodel& m = *SaveDXFmodel;
    step(2);
    m.SetDXFVer(Ver, h.spaceMode);
    step(3);
    m.SetAppName(AppTitle);
    step(4);
    m.SetPap(h.minX, h.minY, h.maxX, h.maxY, PaperWidth, PaperHeight);
    step(5);
    m.SetScale(h.scale);
    for (int n = 6; n <= 9; ++n) step(n);
    const double fdate = GetFileWriteTime(JwFileName);
    m.SetMojiExpInfo(DxfMojiExp1, DxfMojiExp2, PathText(JwFileName), h.mem1, h.mem2, fdate, now, h.dtime, h.pscl,
                     h.scales, h.colours);
    step(10);
    m.SetLayerNameType(DxfLayerNameType);
    m.SetTenTransType(DxfTenType, DxfTenRadius);
    m.SetMojiStyle(DxfMojiStyle);
}

void AddShxStylePair(const std::u16string& name, double width, double lastHeight) {
    TDXFmodel& m = *SaveDXFmodel;
    m.AddStyle(name, u"exthalf2.shx", u"extfont2.shx", 0, width, 0, lastHeight, false);
    m.AddStyle(name + u"T", u"exthalf2.shx", u"@extfont2.shx", 0, width, 0, lastHeight, true);
}

double UsableScale(double s) { return s > 0 && std::isfinite(s) ? s : 1; }

}  // namespace SaveUnit
