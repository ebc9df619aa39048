/*
 * Moves the run-wide values through start-up, the end of the run and a full reset, and offers
 * small operations that work on them. The start-up steps build on each other: the drawing values
 * come before CreateGraAtt, which reads BackColorNo, and the file values before the view values,
 * which set some of them again. GraAtt exists only between CreateGraAtt and a release or reset, so
 * the default setters test it first.
 */
#include "common/RunState.h"

#include "platform/LocalTime.h"
#include "platform/ProgramFolder.h"

void GraInit()
{
    DefPenNo = 1;
    DefPenLtype = 1;
    UserMojiSw = 0;
    UserMojiList.clear();
}

void UserMojiReplace(std::u16string& s)
{
    if (UserMojiSw != 1 || !s.starts_with(u"%%")) {
        return;
    }
    // The search ends at the first match, so a replacement that is itself a key is not replaced
    // again.
    for (const TStr2List& entry : UserMojiList) {
        if (entry.s1 == s) {
            s = entry.s2;
            return;
        }
    }
}

namespace {

void DefaultColorSet(int flag)
{
    // Any non-zero flag counts as on. ResetRunState leaves the flags 0, so these setters do
    // nothing until SetStartupDrawingValues has run again.
    if (flag != 0 && GraAtt) {
        GraAtt->SetBackColor(GraAtt->GetBackColorNo());
        GraAtt->SetDefaultColor();
        GraAtt->SetDefaultWidth();
        GraAtt->SetDefaultTenR();
    }
}

void DefaultLtypeSet(int flag)
{
    if (flag != 0 && GraAtt) {
        GraAtt->SetDefaultLtype();
    }
}

} // namespace

void JwcDefaultColorSet() { DefaultColorSet(JwcColorDef); }
void JwsDefaultColorSet() { DefaultColorSet(JwsColorDef); }
void JwcDefaultLtypeSet() { DefaultLtypeSet(JwcLtypeDef); }
void JwsDefaultLtypeSet() { DefaultLtypeSet(JwsLtypeDef); }

void SetStartupProgramValues()
{
    AppTitle = kAppTitle;
    ExeFolder = ProgramFolder();
}

void SetStartupDrawingValues()
{
    BackColorNo = 0;
    ColorSetMode = 2;
    LtypeSetMode = 2;
    LtypeDotUnit = 0.035;
    PenWidthMode = 0;
    JwcColorDef = 1;
    JwsColorDef = 1;
    JwcLtypeDef = 1;
    JwsLtypeDef = 1;
}

void CreateGraAtt()
{
    // A second call destroys the earlier object, so no pointer to it may be kept across this.
    GraAtt = std::make_unique<TgraAttribute>();
    GraAtt->SetDisplayMode(true);
    GraAtt->SetBackColor(BackColorNo);
    GraAtt->SetDefaultColor();
    GraAtt->SetDefaultLayer();
    GraAtt->SetDefaultWidth();
    GraAtt->SetDefaultTenR();
    GraAtt->SetDefaultLtype();
    GraAtt->SetDispHojo(1);
    GraAtt->SetDispKijun(1);
    GraAtt->SetGrayColor(0xFF808080);
    GraAtt->SetAll1Color(false);
}

// JwMemo is not emptied here but in SetStartupViewValues.
void SetStartupFileValues()
{
    JwFileName.clear();
    JwDrawTime.clear();
    JwMemo1.clear();
    JwMemo2.clear();
    CurScale = 1.0;
    PrtScale = 1.0;
    JwFileDate = LocalDateTimeNow();
    RefFileName.clear();
}

void SetStartupViewValues()
{
    ScreenWidth = 100;
    ScreenHeight = 100;
    ViewScale = 1;
    ViewOrgX = 0;
    ViewOrgY = 0;
    // Needs ViewScale assigned above: after a reset it is 0. Here 100 / 1 gives 100.
    ViewWidth = ScreenWidth / ViewScale;
    ViewHeight = ScreenHeight / ViewScale;
    ZahyoMinX = 0;
    ZahyoMinY = 0;
    ZahyoMaxX = 400;
    ZahyoMaxY = 400;
    PaperWidth = 400;
    PaperHeight = 400;
    // RefFileName, JwMemo1, JwMemo2 and JwDrawTime are left as they are, so a reference file name
    // set since SetStartupFileValues survives.
    JwFileName.clear();
    JwMemo.clear();
    JwFileDate = LocalDateTimeNow();
    CurScale = 1.0;
    PrtScale = 1.0;
}

void ReleaseRunState()
{
    UserMojiList.clear();
    GraAtt.reset();
}

// A value added to RunState.h needs its line here too, or it carries over from one test to the
// next.
void ResetRunState()
{
    ExeFolder.clear();
    AppTitle.clear();
    WorkFolder.clear();
    JwFileName.clear();
    JwMemo.clear();
    JwMemo1.clear();
    JwMemo2.clear();
    JwDrawTime.clear();
    RefFileName.clear();
    DatFileName.clear();
    CurScale = PrtScale = JwFileDate = 0;
    ViewOrgX = ViewOrgY = ViewScale = 0;
    ScreenWidth = ScreenHeight = ViewWidth = ViewHeight = 0;
    ZahyoMinX = ZahyoMinY = ZahyoMaxX = ZahyoMaxY = 0;
    PaperWidth = PaperHeight = WakuWidth = WakuHeight = 0;
    DxfLayerNameType = DxfSpaceMode = DxfBaseGroup = DxfMaxGroup = DxfTenType = DxfMojiStyle = 0;
    DxfTenRadius = 0;
    DxfMojiExp1 = DxfMojiExp2 = DxfPolyJoin = DxfDimGroup = false;
    BackColorNo = ColorSetMode = LtypeSetMode = PenWidthMode = 0;
    LtypeDotUnit = 0;
    JwcColorDef = JwsColorDef = JwcLtypeDef = JwsLtypeDef = 0;
    GraAtt.reset();
    UserMojiList.clear();
    PolyLineBuf.clear();
    PolygonBuf.clear();
    DefPenNo = 1;
    DefPenLtype = 1;
    UserMojiSw = 0;
}
