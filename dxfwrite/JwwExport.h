// The DXF export of a Jw_cad drawing (TJwwData): the drawing's own part of
// the shared export driver, and the entry callers use.
#pragma once

#include <filesystem>
#include <string>

#include "dxfwrite/JwDocExport.h"
#include "jww/JwwData.h"

namespace SaveUnit {

class TJwwDXFExport : public TJwDocDXFExport {
public:
    explicit TJwwDXFExport(TJwwData& d) : TJwDocDXFExport(d), jww_(d) {}

    // The leading part of every user SXF line type's name.
    static constexpr char16_t kLtypePrefix[] = u"SXF_";

protected:
    void MojiExpValues(std::u16string& mem1, std::u16string& mem2, int& dtime, double& pscl) const override;
    void DXFOutLtype() override;
    std::u16string LayerName(int i) const override;
    bool LayerVisible(int i) const override;
    void MojiKindStyle(int k, double& width, double& lastHeight) const override;
    int PrintOriginPosition() const override;

private:
    TJwwData& jww_;
};

}  // namespace SaveUnit

// Writes the drawing as the DXF file FName, Ver 0 R12, 1 R2000, 2 R2007
// (see TJwDocDXFExport::FileOutDXF).
bool FileOutDXF(TJwwData& doc, const std::filesystem::path& FName, int Ver);
