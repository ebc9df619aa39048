#pragma once

#include <string>

namespace LoadUnit {

// One raw group-code/value pair: a HEADER variable's value, a dimension-style
// parameter, or a dimension-style override carried by an entity.
struct TDXFHeaderInfoField {
    int grp = 0;
    std::u16string dat;  // the value line as read
};

}  // namespace LoadUnit
