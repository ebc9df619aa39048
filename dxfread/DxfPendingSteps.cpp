#include "dxfread/DxfModel.h"

namespace LoadUnit {

// Reading steps that LoadDXF already runs in their place but whose readers
// are not written yet: each leaves the model as it is.

void TDXFmodel::AddWorkBlocks() {}
void TDXFmodel::ReadBlockInfo() {}
void TDXFmodel::ReadEntityInfo() {}
void TDXFmodel::MakeBlockTree() {}

}  // namespace LoadUnit
