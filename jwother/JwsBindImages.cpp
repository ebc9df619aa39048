// The symbol's own pack step: it only renames entries whose packed file is
// already there, since a symbol never compresses anything.

#include "common/Files.h"
#include "jwother/JwsData.h"
#include "jww/BindImageFiles.h"

void TJwsData::BindImagePack() {
    if (BindImageFolder.empty()) return;
    for (TBindImageType& b : BindImage) {
        TBindImageNames n;
        if (!BindImageNamesOf(b, n) || n.packed) continue;
        if (FileExistsB(BindImagePath(BindImageFolder, n.name)) &&
            FileExistsB(BindImagePath(BindImageFolder, n.twin)))
            b.Fname = n.twin;
    }
}
