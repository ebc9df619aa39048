#include "dxfread/DxfModel.h"

namespace LoadUnit {

// Steps that callers already reach but that are not written yet: each leaves
// the model as it is and makes nothing.

void TDXFmodel::MakeBlockTree() {}

}  // namespace LoadUnit
