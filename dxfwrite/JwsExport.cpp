// The symbol's part of the DXF export: no text-variable values of its own,
// plain user line types, layers named by their numbers and all shown, and
// fixed heights for the styles of the text kinds.
#include "dxfwrite/JwsExport.h"

#include <array>
#include <string>

#include "common/NumberText.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

// The last heights of the styles of text kinds 1 to 10 under the plain
// scheme: a symbol has no text kinds of its own to take them from.
constexpr std::array<double, 10> kKindHeights{2.0, 2.5, 3, 4, 5, 6, 7, 8, 9, 10};

}  // namespace

void TJwsDXFExport::MojiExpValues(std::u16string& mem1, std::u16string& mem2, int& dtime, double& pscl) const {
    mem1.clear();
    mem2.clear();
    dtime = 0;
    pscl = 1;
}

void TJwsDXFExport::DXFOutLtype() {
    TDXFmodel& m = *SaveDXFmodel;
    const std::array<double, 2> plain{1.0, -1.0};
    for (int n = 17; n <= 32; ++n)
        m.AddLtype(kLtypePrefix + IntToStrZ(n), IntToStrZ(n) + u" SXF-Extended", 2, plain);
}

std::u16string TJwsDXFExport::LayerName(int i) const { return SaveDXFmodel->AdjustLayerName(i / 16, i % 16, u""); }

bool TJwsDXFExport::LayerVisible(int) const { return true; }

void TJwsDXFExport::MojiKindStyle(int k, double& width, double& lastHeight) const {
    width = 1;
    lastHeight = k >= 1 && k <= 10 ? kKindHeights[static_cast<std::size_t>(k - 1)] : 2.0;
}

bool TJwsDXFExport::CollectsDefGroups(const TEntJwwBlockDef& b) const {
    // Only a definition the model already holds as a block: none is
    // registered before the groups are filed, so a symbol's definitions
    // keep their entities and write them one by one.
    return SaveDXFmodel->GetBlockIdx(static_cast<int>(b.nNumber)) != -1;
}

}  // namespace SaveUnit

bool FileOutDXF(TJwsData& doc, const std::filesystem::path& FName, int Ver) {
    SaveUnit::TJwsDXFExport ex(doc);
    return ex.FileOutDXF(FName, Ver);
}
