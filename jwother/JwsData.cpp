// The symbol document's life: emptying and its defaults.

#include "jwother/JwsData.h"

#include "jww/MojiKindDefaults.h"

void TJwsData::DataInit() {
    ClearCore();
    Enthd = TEntJwsHeader{};
}

// The nested lists belong to the block definitions and export groups they
// sit in, so releasing the outer lists releases them too.
void TJwsData::DataFree() { DataInit(); }

void TJwsData::DataDefaultSet() {
    Enthd.jwID = u"JwsData";
    Enthd.jwVer = 600;
    Enthd.BasePoint_x = 0;
    Enthd.BasePoint_y = 0;
    Enthd.dmy01 = 1;
    Enthd.dmy02 = 2;
    Enthd.dmy03 = 3;
    Enthd.dmy04 = 4;
    Enthd.dmy05 = 5;
    Enthd.dmy06 = 6;
    Enthd.dmy11 = 1.0;
    Enthd.dmy12 = 2.0;
    Enthd.dmy13 = 3.0;
    Enthd.dmy14 = 4.0;
    Enthd.dmy15 = 5.0;
    Enthd.dmy16 = 6.0;

    TEntJwwLayerGroup group;
    group.anGLay = 2;
    group.adScale = 1.0;
    EntLgrp.assign(16, group);
    EntMoj.assign(kJwDefaultMojiKinds.begin(), kJwDefaultMojiKinds.end());
}
