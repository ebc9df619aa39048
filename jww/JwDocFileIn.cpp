// The reading side both documents share: each document reads its own
// header, then the entity list and the block definitions follow alike.

#include <exception>

#include "jww/JwDocCore.h"
#include "jww/JwwArchiveReader.h"
#include "jww/JwwReaderEntities.h"
#include "jww/ReadableFile.h"

bool TJwDocCore::ReadArchiveFile(const std::filesystem::path& FName, bool headerOnly, int32_t previewMax,
                                 const TArchiveReadSteps& steps) {
    std::uint64_t size = 0;
    TReadableFile f = OpenReadableFile(FName, size);
    if (!f) return false;
    TJwwArchiveReader ar(f.get(), size);
    int32_t ver = 0;
    try {
        ver = steps.headerIn(ar);
    } catch (const std::exception&) {
        MojiEncode = ar.Utf16Seen();
        return false;
    }
    if (headerOnly) {
        MojiEncode = ar.Utf16Seen();
        return true;
    }
    const bool whole = previewMax < 0;
    if (whole && steps.onWholeFile) steps.onWholeFile();

    bool ok = true;
    blkIndex_.Reset();
    try {
        if (whole) {
            JwwEntitiesIn(ar, *this, ver);
            if (steps.tailIn) steps.tailIn(ar, ver);
        } else {
            TJwwPreviewLimit limit{previewMax, 0};
            JwwEntitiesIn(ar, *this, ver, &limit);
        }
    } catch (const std::exception&) {
        // The format's failures and a lack of memory alike: what was read
        // stays, and the tree is built over it.
        ok = false;
    }
    MojiEncode = ar.Utf16Seen();
    MakeBlockTree();
    return ok;
}
