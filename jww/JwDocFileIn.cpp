// The reading side both documents share: after each document has read its
// own header, the entity list and the block definitions follow alike.

#include <exception>

#include "jww/JwDocCore.h"
#include "jww/JwwArchiveReader.h"
#include "jww/JwwReaderEntities.h"

bool TJwDocCore::ReadArchiveLists(TJwwArchiveReader& ar, int32_t ver, int32_t previewMax,
                                  const std::function<void(TJwwArchiveReader&)>& tailIn) {
    bool ok = true;
    blkIndex_.Reset();
    try {
        if (previewMax >= 0) {
            TJwwPreviewLimit limit{previewMax, 0};
            JwwEntitiesIn(ar, *this, ver, &limit);
        } else {
            JwwEntitiesIn(ar, *this, ver);
        }
        if (tailIn) tailIn(ar);
    } catch (const std::exception&) {
        // The format's failures and a lack of memory alike: what was read
        // stays, and the tree is built over it.
        ok = false;
    }
    MojiEncode = ar.Utf16Seen();
    MakeBlockTree();
    return ok;
}
