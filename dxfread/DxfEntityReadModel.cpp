#include "common/Strings.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

TDXFEntityReader TDXFmodel::EntityReader() {
    return TDXFEntityReader(InsertNo, [this](const std::u16string& laynam) {
        const int i = GetLayerIdx(laynam);
        if (i >= 0) ++TableInfo.Layer[i].rct;
    });
}

TDXFPair TDXFmodel::EntityPair(int i, int end) const {
    TDXFPair p;
    p.code = GroupCode(i);
    p.raw = RawValue(i + 1);
    p.clean = UpperStr(DelBlank(p.raw));
    p.line = i;
    p.end = end;
    return p;
}

}  // namespace LoadUnit
