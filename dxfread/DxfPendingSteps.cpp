#include "dxfread/DxfModel.h"

namespace LoadUnit {

// Steps that callers already reach but that are not written yet: each leaves
// the model as it is and makes nothing.

void TDXFmodel::ToleExplode(const TDXFEntToleranceField&) {}
void TDXFmodel::ToleExplodeSubA(double, double, double, double, double) {}
void TDXFmodel::ToleExplodeSubM(double, double, double, double, double, const std::u16string&) {}
void TDXFmodel::ToleExplodeSub1(double, double, double, double, const std::u16string&, double&) {}
void TDXFmodel::ToleExplodeSub2(int, double, double, double, double&) {}

void TDXFmodel::SplineExplode(const TDXFEntSplineField&) {}
void TDXFmodel::LeaderExplode(const TDXFEntLeaderField&) {}
void TDXFmodel::LeaderExplode1() {}
bool TDXFmodel::LeaderArrowPoint(const TDXFEntLeaderField&, T2DPoint& vp0, T2DPoint& vp1) {
    vp0 = vp1 = T2DPoint{};
    return false;
}

}  // namespace LoadUnit
