#include "dxfread/DxfModel.h"

namespace LoadUnit {

// A reading step that LoadDXF already runs in its place but that is not
// written yet: it leaves the model as it is.

void TDXFmodel::MakeBlockTree() {}

}  // namespace LoadUnit
