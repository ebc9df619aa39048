// Writing the symbol document: its header, then the lists exactly as the
// drawing document writes them; a JWS file ends there.

#include <filesystem>

#include "jwother/JwsData.h"
#include "jwother/JwsHeaderCodec.h"
#include "jww/JwwArchive.h"

bool TJwsData::FileOut(const std::filesystem::path& FName, int32_t Ver) {
    if (Ver <= 230) Ver = 230;
    if (Ver == 300) Ver = 351;
    Enthd.jwID = u"JwsData";
    // A version above what any reader takes would make a file that this
    // document's own FileCheck refuses.
    if (Ver > kJwsMaxVersion || EntLgrp.size() < static_cast<std::size_t>(kJwsLayerGroups)) return false;
    return WriteArchiveFile(FName, Ver, Enthd.jwVer, [&](TJwwArchiveWriter& ar) { JwsHeaderOut(ar, *this, Ver); });
}
