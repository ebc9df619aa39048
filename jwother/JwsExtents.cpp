// The symbol's extents: measured like the drawing's on the shared walker,
// but seeded with the base point, and stored in the header at the end of a
// building pass.

#include <cstddef>

#include "common/RunState.h"
#include "jwother/JwsData.h"
#include "jww/JwwExtents.h"

void TJwsData::GetMinMaxZahyo() {
    TJwExtents ext;
    ext.Set(Enthd.BasePoint_x, Enthd.BasePoint_y);
    // A read file may give a node any layer group up to 65535.
    AddDocExtents(*this, ext, [this](const TEntJwwBlockTree& node) {
        const std::size_t group = node.att.nGLayer;
        if (group < EntLgrp.size()) CurScale = EntLgrp[group].adScale;
    });
    StoreDocExtents(*this, ext);
}

bool TJwsData::AddEntPost() {
    const bool ok = TJwDocCore::AddEntPost();
    if (n1() > 0 || n2() > 0) {
        GetMinMaxZahyo();
        Enthd.Mx1 = ZahyoMinX;
        Enthd.My1 = ZahyoMinY;
        Enthd.Mx2 = ZahyoMaxX;
        Enthd.My2 = ZahyoMaxY;
    }
    return ok;
}
