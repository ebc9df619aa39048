// The writer's fixed content, put into SaveDXFmodel at fixed places of an
// export: line types 1 to 32, the default layers and styles, the point
// symbol block "_TRANS_TEN" and the seventeen marker blocks. Each does
// nothing when there is no model.
#pragma once

namespace SaveUnit {

void AddDefaultLtype();
void AddSXFLtype();
void AddDefaultLayer();
void AddDefaultStyle();
// "_TRANS_TEN" in the shape tentyp 2 to 6 chooses; sets tenidx.
void AddTenBlock();
void AddTMarkerBlock();

}  // namespace SaveUnit
