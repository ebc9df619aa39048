// The DXF drawing held in memory while a Jw_cad document is exported: header
// values, tables, entities of model space, paper spaces and blocks in their
// drawing order, paper-space viewports, image files to copy, and the work
// lists of frame detection and polyline joining. The export fills one model
// (SaveDXFmodel) and the file writer puts it out.
//
// Every index a record holds (layer, line type, block, drawing-order entry)
// is checked where it is stored, because the file writer reads the tables
// through them unchecked. Adds refuse negative spaces and non-finite values.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dxfwrite/SaveNameTable.h"
#include "platform/LocaleDateNames.h"
#include "dxfwrite/SaveRecords.h"

namespace SaveUnit {

class TDXFmodel {
public:
    TDXFmodel();
    ~TDXFmodel() = default;
    TDXFmodel(const TDXFmodel&) = delete;
    TDXFmodel& operator=(const TDXFmodel&) = delete;

    // ---- Header ----
    int DXFHnd = 1;   // next handle; the file writer resets and counts it
    int hn_blk = 0;   // handle of the BLOCK_RECORD table
    int Ver = 0;      // 0 R12, 1 R2000, 2 R2007
    int Spa = 0;      // 0 model space, 1 one viewport per scale, 2 one layout per frame
    int Ltn = 2;      // paper-space layouts
    std::u16string AppNam;
    std::u16string srcName;
    double MinWx = 0, MinWy = 0, MaxWx = 10, MaxWy = 10;
    double papx = 297, papy = 210;
    double pscale = 1;
    double tenrad = 0.5;
    int laynametyp = 0;
    int tentyp = 0;
    int tenidx = -1;  // "_TRANS_TEN" in deBlockDef
    int mojistyle = 0;

    // ---- Tables ----
    std::vector<TDXF_Ltype> ltps;  // referred to by 1-based position
    std::vector<TDXF_Layer> lays;
    std::vector<TDXF_Style> msts;
    TDXF_Moji_Exp_Info mexp;

    // ---- Joining work ----
    std::vector<TDXF_PolyWorkMain> dpw1;
    std::vector<TDXF_PolyWorkSub> dpw2;

    // ---- Entities outside the blocks ----
    std::vector<TDXF_EntNo> deNo;
    std::vector<TDXF_Line> deLine;
    std::vector<TDXF_Circle> deCirc;
    std::vector<TDXF_Arc> deArc;
    std::vector<TDXF_Ellipse> deElli;
    std::vector<TDXF_Ten> deTen;
    std::vector<TDXF_Solid3> deSld3;
    std::vector<TDXF_Solid4> deSld4;
    std::vector<TDXF_Moji> deMoji;
    std::vector<TDXF_Image> deImag;
    std::vector<TDXF_PLine> dePLin;
    std::vector<TDXF_ViewPort> deVport;
    std::vector<TDXF_Dimension> deDim;
    std::vector<TDXF_Block> deBlock;
    std::vector<TDXF_BlockDef> deBlockDef;
    std::vector<TDXF_FileNameList> deFList;

    // One entry per Jw_cad layer group. A fixed array: re-initialising the
    // model zeroes the entries instead of leaving nothing to write into.
    std::array<TDXF_LGroup, 16> deLgp{};

    // ---- Frame detection work ----
    std::vector<TJwZumenWakuWork> zw_h;
    std::vector<TJwZumenWakuWork> zw_v;
    std::vector<TJwZumenWakuWork> zw_w;

    int ltpn() const { return ListCount(ltps); }
    int layn() const { return ListCount(lays); }
    int mstn() const { return ListCount(msts); }
    int dpw1n() const { return ListCount(dpw1); }
    int dpw2n() const { return ListCount(dpw2); }
    int deNoN() const { return ListCount(deNo); }
    int deLineN() const { return ListCount(deLine); }
    int deCircN() const { return ListCount(deCirc); }
    int deArcN() const { return ListCount(deArc); }
    int deElliN() const { return ListCount(deElli); }
    int deTenN() const { return ListCount(deTen); }
    int deSld3N() const { return ListCount(deSld3); }
    int deSld4N() const { return ListCount(deSld4); }
    int deMojiN() const { return ListCount(deMoji); }
    int deImagN() const { return ListCount(deImag); }
    int dePLinN() const { return ListCount(dePLin); }
    int deVportN() const { return ListCount(deVport); }
    int deDimN() const { return ListCount(deDim); }
    int deBlockN() const { return ListCount(deBlock); }
    int deBlockDefN() const { return ListCount(deBlockDef); }
    int deFListN() const { return ListCount(deFList); }
    int zw_hn() const { return ListCount(zw_h); }
    int zw_vn() const { return ListCount(zw_v); }
    int zw_wn() const { return ListCount(zw_w); }

    // ---- Life and options ----

    // Header defaults, every table and list emptied, deLgp zeroed. AppNam,
    // srcName, mojistyle and mexp keep their values.
    void DataInit();
    void SetDXFVer(int v, int sp);
    void SetAppName(const std::u16string& s);
    void SetPap(double Mix, double Miy, double Max, double May, double pax, double pay);
    void SetScale(double scl);
    void SetLayerNameType(int n);
    void SetMojiStyle(int n);
    void SetTenTransType(int n, double r);
    void SetMojiExpInfo(bool fl1, bool fl2, const std::u16string& fname, const std::u16string& mem1,
                        const std::u16string& mem2, double fdate, double ndate, int dtime, double pscl,
                        const std::array<double, 16>& lgscale, const std::array<int, 9>& cl);

    // ---- Layer groups and viewports ----

    // base and nmax outside 0..15 count as group 0.
    void SetLgp(int base, int nmax);
    bool AddVPort(int sp, double psc, double pdx, double pdy, double px, double py, double pw, double ph,
                  double pvx, double pvy, double pvh);
    void SetVPortMinMax(int i, double x, double y);
    void SetVPortArea();
    void SetLayout(int nmax);

    // ---- Tables ----

    bool AddLtype(const std::u16string& na, const std::u16string& ex, int pn, std::span<const double> pa);
    std::u16string DefautLayerName(int l, const std::u16string& lg, const std::u16string& ly) const;
    std::u16string AdjustLayerName(int lg, int ly, const std::u16string& s) const;
    bool AddLayer(const std::u16string& na, int co, int lt, int wd, bool dp, bool pr);
    bool AddStyle(const std::u16string& na, const std::u16string& f1, const std::u16string& f2, double h, double w,
                  double a, double hl, bool fl);
    bool AddFList(const std::u16string& srcfile, const std::u16string& dstpath, double pix, double piy, double psx,
                  double psy, int phnd);
    int GetFList(const std::u16string& srcfile) const;
    int AddBlockDef(const std::u16string& na, int id);
    int GetBlockIdx(const std::u16string& s) const;
    int GetBlockIdx(int id) const;

    // ---- Entities (bn: the target block definition) ----

    bool AddLine(int sp, int ly, int co, int tp, int wd, double px1, double py1, double px2, double py2);
    bool AddArc(int sp, int ly, int co, int tp, int wd, double px, double py, double pr, double ph, double ps,
                double pd, double pk);
    bool AddTen(int sp, int ly, int co, int wd, int cd, double px, double py, double pa, double pb);
    bool AddSolid3(int sp, int ly, int co, double px1, double py1, double px2, double py2, double px3, double py3);
    bool AddSolid4(int sp, int ly, int co, double px1, double py1, double px2, double py2, double px3, double py3,
                   double px4, double py4);
    // fl: 1 vertical, 2 slanted.
    bool AddMoji(int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1, double px2, double py2,
                 double pw, double ph, double pd, double pa, const std::u16string& pf, const std::u16string& ps);
    bool AddMojiA(int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1, double px2, double py2,
                  double pw, double ph, double pd, double pa, const std::u16string& pf, const std::u16string& ps);
    bool AddImage(int sp, int ly, double px, double py, double pix, double piy, double psx, double psy, double pa,
                  const std::u16string& pf);
    // n vertices of pv (a negative n counts by its absolute value).
    bool AddPLine(int sp, int ly, int co, int tp, int wd, double w1, double w2, bool cf, int n,
                  std::span<const TDXF_PLinePoint> pv);
    bool AddDim(int sp, int ly, int co, int tp, int wd, int n, int st, int ba, bool f3, bool f4, bool f5, bool f6,
                double px0, double py0, double px1, double py1, double px3, double py3, double px4, double py4,
                double px5, double py5, double px6, double py6, double pl, double pa, double pha, double psa,
                const std::u16string& pd, const std::u16string& ps);
    bool AddBlock(int sp, int ly, int co, int tp, int wd, int n, double px, double py, double pa, double pbx,
                  double pby);

    bool AddBlockLine(int bn, int sp, int ly, int co, int tp, int wd, double px1, double py1, double px2,
                      double py2);
    bool AddBlockArc(int bn, int sp, int ly, int co, int tp, int wd, double px, double py, double pr, double ph,
                     double ps, double pd, double pk);
    bool AddBlockTen(int bn, int sp, int ly, int co, int wd, int cd, double px, double py, double pa, double pb);
    bool AddBlockSolid3(int bn, int sp, int ly, int co, double px1, double py1, double px2, double py2, double px3,
                        double py3);
    bool AddBlockSolid4(int bn, int sp, int ly, int co, double px1, double py1, double px2, double py2, double px3,
                        double py3, double px4, double py4);
    bool AddBlockMoji(int bn, int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1, double px2,
                      double py2, double pw, double ph, double pd, double pa, const std::u16string& pf,
                      const std::u16string& ps);
    bool AddBlockMojiA(int bn, int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1, double px2,
                       double py2, double pw, double ph, double pd, double pa, const std::u16string& pf,
                       const std::u16string& ps);
    bool AddBlockImage(int bn, int sp, int ly, double px, double py, double pix, double piy, double psx, double psy,
                       double pa, const std::u16string& pf);
    bool AddBlockPLine(int bn, int sp, int ly, int co, int tp, int wd, double w1, double w2, bool cf, int n,
                       std::span<const TDXF_PLinePoint> pv);
    bool AddBlockDim(int bn, int sp, int ly, int co, int tp, int wd, int n, int st, int ba, bool f3, bool f4, bool f5,
                     bool f6, double px0, double py0, double px1, double py1, double px3, double py3, double px4,
                     double py4, double px5, double py5, double px6, double py6, double pl, double pa, double pha,
                     double psa, const std::u16string& pd, const std::u16string& ps);
    bool AddBlockBlock(int bn, int sp, int ly, int co, int tp, int wd, int n, double px, double py, double pa,
                       double pbx, double pby);

    // ---- Jw_cad text codes, expanded by AddMoji and AddBlockMoji ----

    // Text variables: a whole text naming a value of the drawing, its file
    // or the clock (ly: the text's layer index, for the layer-group scale).
    bool CheckMojiExp1(const std::u16string& s) const;
    std::u16string GetMojiExp1(int ly, const std::u16string& s) const;
    // The n-th word of f between single blanks (the last word past the end).
    static std::u16string GetStrNSpace(const std::u16string& f, int n);
    // "^" control codes: a text laid out into plain pieces and lines, which
    // GetMojiExp2exp leaves in mexp.eLine and mexp.eMoji (fl: 1 vertical,
    // 2 slanted; pw the pitch of one character).
    static bool CheckMojiExp2(const std::u16string& s);
    static std::u16string GetMojiExp2Str(int fl, const std::u16string& s);
    static double GetMojiExp2Len(int fl, double pw, double pd, const std::u16string& s);
    void GetMojiExp2exp(int co, int fl, double px1, double py1, double pw, double ph, double pa,
                        const std::u16string& s);
    // Weekday names and separators of the date variables: the environment's
    // locale unless a caller (a test) sets others.
    TLocaleDateNames dateNames = EnvironmentDateNames();

    // ---- Drawing frames ----

    // Empties the line candidates, and the frames too when f is true.
    void InitZwhv(bool f);
    // A horizontal or vertical frame-line candidate; not finite: dropped.
    void Zw_AddH(double x1, double y1, double x2, double y2);
    void Zw_AddV(double x1, double y1, double x2, double y2);
    // A frame with key n, stored with x1 <= x2 and y1 <= y2; not finite: dropped.
    void Zw_AddW(int n, double x1, double x2, double y1, double y2);
    // Closes rectangles from the free candidates and adds each as a frame
    // with key 0; its four lines get the frame's 1-based number.
    void Zw_SearchBox();
    // Orders the frames by key as a selection sort does; R12 keeps only the
    // frame added first.
    void Zw_SortN();
    // The first frame in zw_w that the figure lies in or crosses, -1 when
    // none or when a value is not finite. Arc angles are degrees.
    int Zw_ClipTen(double px, double py) const;
    int Zw_ClipLine(double px1, double py1, double px2, double py2) const;
    int Zw_ClipArc(double px, double py, double pr, double ph, double ps, double pd, double pk) const;
    int Zw_ClipTriangle(double px1, double py1, double px2, double py2, double px3, double py3) const;
    int Zw_ClipSquare(double px1, double py1, double px2, double py2, double px3, double py3, double px4,
                      double py4) const;

    // ---- Polyline joining ----

    void Pw_Init();
    // Position in dpw1 of curve group n, -1 when there is none.
    int Pw_GetIdx(int n) const;
    // Files a piece of curve group n: entity number no, kind tp (1 line,
    // 2 arc), attributes, first point (pa1, pa2), second point (pa3, pa4),
    // signed sweep pa5 in radians (brought into one turn). A piece with a
    // value that is not finite is dropped.
    void Pw_AddEnt(int n, int no, int tp, int la, int co, int lt, int wd, double pa1, double pa2, double pa3,
                   double pa4, double pa5);
    // Chains the pieces of each group end to end into dpw2.
    void Pw_Sort();

    // ---- File ----

    // Writes the model as a DXF file of version Ver to dst, then (R2000 and
    // R2007, whose IMAGEs name them) copies the registered image files beside
    // it. src is the drawing the model came
    // from; only its file times are used. False, with no file written and an
    // earlier dst left as it was, when the file cannot be created or written
    // or a value to write is not finite. A failed image copy does not count.
    bool SaveDXF(const std::filesystem::path& src, const std::filesystem::path& dst);

private:
    friend class TDXFFileWriter;
    // Each deFList entry that is a picture copied from src to dst with its
    // permissions and times (CopyImageFile); a failed copy leaves its
    // destination as it was and the next one is tried.
    void CopyImageFiles();
    std::filesystem::path srcPath_;

    int FindLtype(const std::u16string& na) const { return ltpIndex_.Find(na); }
    int FindLayer(const std::u16string& na) const { return layIndex_.Find(na); }
    int FindStyle(const std::u16string& na) const { return mstIndex_.Find(na); }
    int FindBlockDef(const std::u16string& na) const { return blkIndex_.Find(na); }
    // The columns a suffixed name may take: 30 for R12, 254 otherwise.
    int NameCut() const { return Ver == 0 ? 30 : 254; }

    TDXFNameTable ltpIndex_;
    TDXFNameTable layIndex_;
    TDXFNameTable mstIndex_;
    TDXFNameTable blkIndex_;
    // deFList's sources and destinations, upper-cased.
    std::unordered_map<std::u16string, int> fsrcIndex_;
    std::unordered_set<std::u16string> fdstIndex_;
    // Curve-group number to position in dpw1.
    std::unordered_map<int, int> pwIndex_;
    // Source block number to the first definition made for it: an export
    // asks once per insert, among as many "*D" blocks as dimension groups.
    std::unordered_map<int, int> blkIdIndex_;
    std::size_t blkIdIndexed_ = 0;
};

// The one output model of an export; null when none.
extern std::unique_ptr<TDXFmodel> SaveDXFmodel;
// The AutoCAD colour palette as opaque ARGB values, the reader's colours.
extern std::array<std::uint32_t, 256> SaveDXFColorTable;

void InitSaveDXFColorTable();
// Fills the palette and replaces SaveDXFmodel with a fresh model.
void CreateSaveDXFmodel();
void FreeSaveDXFmodel();

}  // namespace SaveUnit
