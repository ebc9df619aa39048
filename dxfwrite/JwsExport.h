// The DXF export of a Jw_cad symbol (TJwsData): what the symbol does
// differently from a drawing in the shared export driver. A symbol has no
// memo, drawing time or print settings, no layer table and no user line
// types of its own.
#pragma once

#include <filesystem>
#include <string>

#include "dxfwrite/JwDocExport.h"
#include "jwother/JwsData.h"

namespace SaveUnit {

class TJwsDXFExport : public TJwDocDXFExport {
public:
    explicit TJwsDXFExport(TJwsData& d) : TJwDocDXFExport(d) {}

    // The leading part of every user line type's name.
    static constexpr char16_t kLtypePrefix[] = u"SXF_EX_LType_";

protected:
    void MojiExpValues(std::u16string& mem1, std::u16string& mem2, int& dtime, double& pscl) const override;
    void DXFOutLtype() override;
    std::u16string LayerName(int i) const override;
    bool LayerVisible(int i) const override;
    void MojiKindStyle(int k, double& width, double& lastHeight) const override;
    bool CollectsDefGroups(const TEntJwwBlockDef& b) const override;
};

}  // namespace SaveUnit

// Writes the symbol as the DXF file FName, Ver 0 R12, 1 R2000, 2 R2007
// (see TJwDocDXFExport::FileOutDXF).
bool FileOutDXF(TJwsData& doc, const std::filesystem::path& FName, int Ver);
