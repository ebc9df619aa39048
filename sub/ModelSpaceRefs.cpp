// Block references of model space and of block definitions: INSERT arrays,
// the blocks that draw DIMENSIONs and the arrows of LEADERs, each inserting
// the JWW definition made for the attributes it is referenced with.

#include <cstdint>
#include <numbers>
#include <optional>

#include "common/Numeric.h"
#include "common/Strings.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/ArbitraryAxis.h"
#include "dxfread/DxfModel.h"
#include "dxfread/DxfToWorld.h"
#include "sub/Form1.h"

using LoadUnit::DXFmodel;

int TForm1::Proc1a_RefDef(const LoadUnit::TDXFEntAttributeField& at, const std::u16string& upper, int blno, int m,
                          TModelAttr& attr)
{
    const int e = Proc1a_FindEntry(upper);
    if (e < 0) return -1;
    // A definition inserts only definitions listed before it: a reference
    // that the listing had to leave out to break a cycle stays out, said.
    if (blno >= 0 && e >= blno) {
        NoteCycleCut(at);
        return -1;
    }
    LoadUnit::TDXFEntAttributeField a = at;
    if (blno >= 0) Proc1a_DoByblock(a, blno, m);
    const int s = Proc1a_FindSet(e, a);
    if (s < 0) return -1;
    const int bdn = bl[static_cast<std::size_t>(e)].at[static_cast<std::size_t>(s)].bl_no;
    if (bdn < 0 || bdn >= JWW1->EntBlockDefN()) return -1;
    // Model space inserts only definitions that received something.
    if (blno < 0 && !JWW1->EntBlockDef[static_cast<std::size_t>(bdn)].ref_flag) return -1;
    attr = Proc1a_Attr(at, blno, m);
    return bdn;
}

void TForm1::Proc1a_AddInsert(const LoadUnit::TDXFEntInsertField& given, int blno, int m, const T3DPoint& ip)
{
    // Reading left the insert of a tilted plane in its object coordinates:
    // a JWW block insert holds only an approximation of it.
    std::optional<LoadUnit::TDXFEntInsertField> plan;
    if (!LoadUnit::IsPlanDirection(given.at.pdir)) plan = LoadUnit::InsertInPlan(given);
    const LoadUnit::TDXFEntInsertField& e = plan ? *plan : given;
    const std::int64_t cells = LoadUnit::InsertCellCount(e);
    if (cells == 0) return;
    TModelAttr attr;
    const int bdn = Proc1a_RefDef(e.at, UpperStr(e.nam), blno, m, attr);
    if (bdn < 0) {
        NoteMissingInsert(given);
        return;
    }
    const int fl = cb6 ? 16 : 0;
    TModelTarget target = Proc1a_Target(blno, m, ip);
    for (int r = 0; r < e.yn; ++r) {
        for (int c = 0; c < e.xn; ++c) {
            double x = e.pt.x;
            double y = e.pt.y;
            if (r != 0 || c != 0) {
                if (cellsLeft_ <= 0) {
                    // The rest of the array is missing from the drawing: the
                    // note says how much, whichever array spent the budget.
                    LeftOut.cellBudget = InsertCellBudget;
                    LeftOut.cellsLeftOut += cells - (std::int64_t{r} * e.xn + c);
                    return;
                }
                --cellsLeft_;
                double ox = 0;
                double oy = 0;
                RotatePointDeg(c * e.xd, r * e.yd, 0, 0, e.ia, ox, oy);
                x += ox;
                y += oy;
            }
            target.Block(0, attr, fl, bdn, x, y, e.sc.x, e.sc.y, e.ia);
        }
    }
}

void TForm1::Proc1a_AddDimBlock(const LoadUnit::TDXFEntDimensionField& e, int blno, int m, const T3DPoint& ip)
{
    TModelAttr attr;
    const int bdn = Proc1a_RefDef(e.at, UpperStr(e.nam), blno, m, attr);
    if (bdn < 0) {
        NoteUnbuiltDimension(e);
        return;
    }
    // Group number 1 singles the insertion out for the dimension-block step;
    // a table's block is an ordinary one.
    const int group = e.src == LoadUnit::kDimFromTable ? 0 : 1;
    Proc1a_Target(blno, m, ip).Block(group, attr, cb6 ? 16 : 0, bdn, e.p2.x, e.p2.y, 1, 1, 0);
}

void TForm1::Proc1a_AddLeaderArrow(const LoadUnit::TDXFEntLeaderField& e, int blno, int m, const T3DPoint& ip)
{
    T2DPoint vp0;
    T2DPoint vp1;
    if (!DXFmodel->LeaderArrowPoint(e, vp0, vp1)) return;
    double size = 1.0;
    const std::u16string name = Proc1a_LeaderArrowName(e, size);
    if (!(size > 1e-12) || e.f1 == 0) return;
    TModelAttr attr;
    const int bdn = Proc1a_RefDef(e.at, name, blno, m, attr);
    if (bdn < 0) return;
    const double angle = GetAngle(vp0.x - vp1.x, vp0.y - vp1.y) * 180 / std::numbers::pi;
    Proc1a_Target(blno, m, ip).Block(0, attr, cb6 ? 16 : 0, bdn, vp0.x, vp0.y, size, size, angle);
}
