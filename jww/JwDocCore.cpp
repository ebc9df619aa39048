/*
 * Empties a document's shared lists, giving back their storage, and resets the values kept beside
 * them.
 */
#include "jww/JwDocCore.h"

void TJwDocCore::ClearCore() {
    FileOutOpt = 0;
    AddRefused = false;
    ReleaseList(EntLgrp);
    ReleaseList(EntMoj);
    ReleaseList(EntNo);
    ReleaseList(EntLine);
    ReleaseList(EntEnko);
    ReleaseList(EntTen);
    ReleaseList(EntMoji);
    ReleaseList(EntSunpo);
    ReleaseList(EntSolid);
    ReleaseList(EntBlock);
    ReleaseList(EntBlockDef);
    ReleaseList(EntBlockTree);
    // Unlike the list counts this one is stored, so releasing the tree does not zero it.
    EntBlockNum = 0;
    ReleaseList(BindImage);
    ReleaseList(FontNames);
    MojiEncode = false;
    ReleaseList(ga);
    // The index describes the definitions released above, so it must not outlive them.
    blkIndex_.Reset();
}
