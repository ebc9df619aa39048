#include "dxfread/DxfModel.h"

namespace LoadUnit {

// Steps that callers already reach but that are not written yet: each leaves
// the model as it is and makes nothing.

void TDXFmodel::MakeBlockTree() {}

void TDXFmodel::SplineExplode(const TDXFEntSplineField&) {}
void TDXFmodel::LeaderExplode(const TDXFEntLeaderField&) {}
void TDXFmodel::LeaderExplode1() {}
bool TDXFmodel::LeaderArrowPoint(const TDXFEntLeaderField&, T2DPoint& vp0, T2DPoint& vp1) {
    vp0 = vp1 = T2DPoint{};
    return false;
}

}  // namespace LoadUnit
