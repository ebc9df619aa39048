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
    p.line = i;
    p.end = end;
    // Nearly every value of a drawing is ASCII, where removing blanks and
    // upper-casing need no case table; any other value takes the general way.
    p.clean.reserve(p.raw.size());
    for (const char16_t c : p.raw) {
        if (c >= 0x80) {
            p.clean = UpperStr(DelBlank(p.raw));
            break;
        }
        if (c > u' ') p.clean.push_back(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c);
    }
    return p;
}

}  // namespace LoadUnit
