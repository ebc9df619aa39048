// The shared names of entity records.

#include "dxfread/DxfName.h"

#include <utility>

namespace LoadUnit {

const TDXFName& TDXFName::ByLayer() {
    static const TDXFName byLayer(u"BYLAYER");
    return byLayer;
}

const std::u16string& TDXFName::Empty() {
    static const std::u16string empty;
    return empty;
}

TDXFName TDXFNamePool::Get(std::u16string&& s) {
    // An empty name is already a null pointer, so it gets no map entry.
    if (s.empty()) return {};
    const auto it = names_.find(s);
    if (it != names_.end()) return it->second;
    // Copies s, which is still needed below as the map key.
    TDXFName name(s);
    names_.emplace(std::move(s), name);
    return name;
}

}  // namespace LoadUnit
