// Writing the drawing document: the JWW header, the shared lists, and from
// version 700 the bound images.

#include <filesystem>
#include <functional>
#include <optional>

#include "jww/JwwArchive.h"
#include "jww/JwwData.h"
#include "jww/JwwWriterHeader.h"
#include "jww/JwwWriterImages.h"

namespace {

// Versions the format's readers know; tables the header cannot do without.
bool Writable(const TJwwData& d, int32_t Ver) { return Ver >= 222 && Ver <= 700 && JwwHeaderTablesComplete(d); }

// What a JWW file holds around the shared lists: its header, and from
// version 700 the bound images.
void HeaderOf(TJwwData& d, int32_t Ver, TJwwArchiveWriter& ar) { JwwHeaderOut(ar, d, Ver); }
bool TailOf(TJwwData& d, int32_t Ver, TJwwArchiveWriter& ar) { return Ver < 700 || JwwImagesOut(ar, d); }

}  // namespace

bool TJwwData::FileOut(const std::filesystem::path& FName, int32_t Ver) {
    Enthd.jwID = u"JwwData.";
    if (!Writable(*this, Ver)) return false;
    using namespace std::placeholders;
    return WriteArchiveFile(FName, Ver, Enthd.jwVer, std::bind(HeaderOf, std::ref(*this), Ver, _1),
                            std::bind(TailOf, std::ref(*this), Ver, _1));
}

std::optional<std::uint64_t> TJwwData::FileOutBytes(int32_t Ver) {
    Enthd.jwID = u"JwwData.";
    if (!Writable(*this, Ver)) return std::nullopt;
    using namespace std::placeholders;
    return ArchiveBytes(Ver, Enthd.jwVer, std::bind(HeaderOf, std::ref(*this), Ver, _1),
                        std::bind(TailOf, std::ref(*this), Ver, _1));
}
