// The output model's life, its option setters and the global instance with
// the writer's colour palette.
#include "dxfwrite/SaveModel.h"

#include "dxfread/DxfColorTable.h"

namespace SaveUnit {

std::unique_ptr<TDXFmodel> SaveDXFmodel;
std::array<std::uint32_t, 256> SaveDXFColorTable{};

// The reader's table is filled first, because the assignment copies it: a later change to the
// reader's colours does not reach this palette.
void InitSaveDXFColorTable() {
    LoadUnit::InitDXFColorTable();
    SaveDXFColorTable = LoadUnit::DXFColorTable;
}

void CreateSaveDXFmodel() {
    InitSaveDXFColorTable();
    // The old model is destroyed before the new one is built, so the two never coexist and the
    // pointer stays null if construction throws.
    SaveDXFmodel.reset();
    SaveDXFmodel = std::make_unique<TDXFmodel>();
}

void FreeSaveDXFmodel() { SaveDXFmodel.reset(); }

TDXFmodel::TDXFmodel() { DataInit(); }

void TDXFmodel::DataInit() {
    DXFHnd = 1;
    hn_blk = 0;
    Ver = 0;
    Spa = 0;
    Ltn = 2;
    MinWx = 0;
    MinWy = 0;
    MaxWx = 10;
    MaxWy = 10;
    papx = 297;
    papy = 210;
    pscale = 1;
    tenrad = 0.5;
    laynametyp = 0;
    tentyp = 0;
    // Indexes deBlockDef, which is emptied below, so an old value would point at nothing.
    tenidx = -1;

    ltps.clear();
    lays.clear();
    msts.clear();
    deNo.clear();
    deLine.clear();
    deCirc.clear();
    deArc.clear();
    deElli.clear();
    deTen.clear();
    deSld3.clear();
    deSld4.clear();
    deMoji.clear();
    deImag.clear();
    dePLin.clear();
    deVport.clear();
    deDim.clear();
    deBlock.clear();
    deBlockDef.clear();
    deFList.clear();
    // The name indexes yield positions in the tables, so they are cleared together with them;
    // otherwise a lookup could return an entry that is gone.
    ltpIndex_.Clear();
    layIndex_.Clear();
    mstIndex_.Clear();
    blkIndex_.Clear();
    fsrcIndex_.clear();
    blkIdIndex_.clear();
    blkIdIndexed_ = 0;
    fdstIndex_.clear();

    // The export writes the group scales straight into deLgp, so it keeps
    // its 16 entries, zeroed, rather than being emptied.
    deLgp.fill(TDXF_LGroup{});

    InitZwhv(true);
    Pw_Init();
}

// Layer-name rules read Ver when a name is adjusted, so set it before any name is made: 0 cuts at
// 31 columns, other values at 255.
void TDXFmodel::SetDXFVer(int v, int sp) {
    Ver = v;
    Spa = sp;
}

void TDXFmodel::SetAppName(const std::u16string& s) { AppNam = s; }

void TDXFmodel::SetPap(double Mix, double Miy, double Max, double May, double pax, double pay) {
    MinWx = Mix;
    MinWy = Miy;
    MaxWx = Max;
    MaxWy = May;
    papx = pax;
    papy = pay;
}

void TDXFmodel::SetScale(double scl) { pscale = scl; }
// For l = 18, group name "A" and an empty layer name, 2 gives "A-2" (18 % 16), 1 the empty name,
// and other values "19".
void TDXFmodel::SetLayerNameType(int n) { laynametyp = n; }
void TDXFmodel::SetMojiStyle(int n) { mojistyle = n; }

void TDXFmodel::SetTenTransType(int n, double r) {
    tentyp = n;
    tenrad = r;
}

void TDXFmodel::SetMojiExpInfo(bool fl1, bool fl2, const std::u16string& fname, const std::u16string& mem1,
                               const std::u16string& mem2, double fdate, double ndate, int dtime, double pscl,
                               const std::array<double, 16>& lgscale, const std::array<int, 9>& cl) {
    mexp.flag1 = fl1;
    mexp.flag2 = fl2;
    mexp.filename = fname;
    mexp.filedate = fdate;
    mexp.memo1 = mem1;
    mexp.memo2 = mem2;
    mexp.scale = lgscale;
    mexp.prtscale = pscl;
    mexp.nowdate = ndate;
    mexp.drawtime = dtime;
    mexp.col = cl;
    // DataInit leaves mexp alone, so pieces of an earlier text expansion are dropped here.
    mexp.eLine.clear();
    mexp.eMoji.clear();
}

}  // namespace SaveUnit
