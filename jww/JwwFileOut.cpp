// Writing the drawing document: the JWW header, the shared lists, and from
// version 700 the bound images.

#include <filesystem>

#include "jww/JwwArchive.h"
#include "jww/JwwData.h"
#include "jww/JwwWriterHeader.h"
#include "jww/JwwWriterImages.h"

bool TJwwData::FileOut(const std::filesystem::path& FName, int32_t Ver) {
    Enthd.jwID = u"JwwData.";
    // Versions the format's readers know; tables the header cannot do
    // without.
    if (Ver < 222 || Ver > 700 || !JwwHeaderTablesComplete(*this)) return false;
    return WriteArchiveFile(
        FName, Ver, Enthd.jwVer, [&](TJwwArchiveWriter& ar) { JwwHeaderOut(ar, *this, Ver); },
        [&](TJwwArchiveWriter& ar) { return Ver < 700 || JwwImagesOut(ar, *this); });
}
