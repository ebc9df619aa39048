// The drawing's part of the DXF export: its memo and print values, its user
// SXF line types, its layer names and states, and its text kinds.
#include "dxfwrite/JwwExport.h"

#include <array>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/TextCleaners.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

// The shortest dash a user line type gets.
constexpr double kMinDash = 0.01;

}  // namespace

void TJwwDXFExport::MojiExpValues(std::u16string& mem1, std::u16string& mem2, int& dtime, double& pscl) const {
    SplitMemo(jww_.Enthd.strMemo, mem1, mem2);
    dtime = jww_.Enthd.lnDrawTime;
    pscl = jww_.Enthd.dPrtBairitsu;
}

void TJwwDXFExport::DXFOutLtype() {
    TDXFmodel& m = *SaveDXFmodel;
    for (int n = 17; n <= 32; ++n) {
        static const TEntJwwLineTypeExNo none;
        const TEntJwwLineTypeExNo& e =
            static_cast<std::size_t>(n) < jww_.EntLtpS.size() ? jww_.EntLtpS[static_cast<std::size_t>(n)] : none;
        std::u16string name = DelCrLfMark(e.astrUDLTypeName);
        if (DelBlank(name).empty()) name = u"LType_" + IntToStrZ(n);
        name = kLtypePrefix + name;
        const std::u16string desc = IntToStrZ(n) + u" SXF-Extended";
        const int seg = e.anUDLTypeSegment;
        const int count = seg == 2 || seg == 4 || seg == 6 || seg == 8 ? seg : 2;
        std::array<double, 10> dash{};
        for (int k = 0; k < count; ++k) {
            double d = std::fabs(e.aadUDLTypePitch[static_cast<std::size_t>(k)]);
            // A pitch that is not a number would cost the line type its
            // place, and every later line type its number.
            if (!(d > kMinDash) || !std::isfinite(d)) d = kMinDash;
            dash[static_cast<std::size_t>(k)] = k % 2 == 1 ? -d : d;
        }
        if (!m.AddLtype(name, desc, count, dash)) {
            // Pitches too long to add up: the plain pattern keeps the place.
            const std::array<double, 2> plain{1.0, -1.0};
            m.AddLtype(name, desc, 2, plain);
        }
    }
}

std::u16string TJwwDXFExport::LayerName(int i) const {
    const int g = i / 16;
    const int l = i % 16;
    const std::u16string& ly =
        static_cast<std::size_t>(i) < jww_.EntLay.size() ? jww_.EntLay[static_cast<std::size_t>(i)].aStrLayName : u"";
    const TDXFmodel& m = *SaveDXFmodel;
    return m.AdjustLayerName(g, l, m.DefautLayerName(i, Group(g).aStrGLayName, ly));
}

bool TJwwDXFExport::LayerVisible(int i) const {
    const bool layer =
        static_cast<std::size_t>(i) < jww_.EntLay.size() && jww_.EntLay[static_cast<std::size_t>(i)].aanLay != 0;
    return layer && Group(i / 16).anGLay != 0;
}

void TJwwDXFExport::MojiKindStyle(int k, double& width, double& lastHeight) const {
    width = 1;
    lastHeight = 2.0;
    if (k < 1 || static_cast<std::size_t>(k) > jww_.EntMoj.size()) return;
    const TEntJwwMojiType& t = jww_.EntMoj[static_cast<std::size_t>(k - 1)];
    if (std::isfinite(t.adMojiY)) lastHeight = t.adMojiY;
    // A kind without a height has no width factor: the plain one.
    if (t.adMojiY != 0 && std::isfinite(t.adMojiY)) {
        const double w = t.adMojiX / t.adMojiY;
        if (std::isfinite(w)) width = w;
    }
}

int TJwwDXFExport::PrintOriginPosition() const {
    // Drawings older than 3.00 kept no reference position: the centre.
    if (jww_.Enthd.jwVer < 300 || jww_.Enthd.nPrtSet < 0) return 4;
    return jww_.Enthd.nPrtSet / 10 % 10;
}

}  // namespace SaveUnit

bool FileOutDXF(TJwwData& doc, const std::filesystem::path& FName, int Ver) {
    SaveUnit::TJwwDXFExport ex(doc);
    return ex.FileOutDXF(FName, Ver);
}
