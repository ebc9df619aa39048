#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/CutTexts.h"
#include "dxfread/DxfCountClaim.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfEntityRecords.h"
#include "dxfread/DxfHeaderRecord.h"
#include "dxfread/DxfHandleIndex.h"
#include "dxfread/DxfLineBuffer.h"
#include "dxfread/DxfNameIntern.h"
#include "dxfread/DxfNameIndex.h"
#include "dxfread/DxfObjectRecords.h"
#include "dxfread/DxfTableRecords.h"
#include "dxfread/DxfWorkRecords.h"

namespace LoadUnit {

class TDXFNameCache;  // DxfEntitiesRead.h

// One DXF drawing read into memory. The conversion driver creates it, sets
// crvlin and JwwVer, calls LoadDXF once and then reads the fields directly.
// A list's count is its vector's size.
class TDXFmodel {
public:
    TDXFmodel();
    ~TDXFmodel();
    TDXFmodel(const TDXFmodel&) = delete;
    TDXFmodel& operator=(const TDXFmodel&) = delete;

    std::filesystem::path srcfile;
    std::filesystem::path dstfile;  // image copies go beside it

    // The file's lines while it is read: line 2k is a group code, line 2k+1
    // its value. LoadDXF empties it when reading is done; every section bound
    // below indexes into it.
    TDXFLineBuffer buffer;

    std::u16string CRcode;         // the line terminator found; empty when none
    std::u16string ACver;          // upper-cased $ACADVER; "AC1009" without one
    int CRcodeN = 0;
    std::int64_t FSize = 0;
    // Why the last LoadDXF gave no model, for the conversion's caller.
    // Stopped: a stop signal came while the file was read. NotRegular: a
    // folder, a pipe or a device is there, which is never read.
    enum class TLoadFault { None, Unreadable, NotRegular, Binary, NotText, NoMemory, Stopped };
    TLoadFault LoadFault = TLoadFault::None;
    int crvlin = 8;                // points per span when curves are divided
    int JwwVer = 0;                // 1: the output holds UTF-16 text, 0: ANSI
    std::string CRcodeB;           // CRcode as bytes
    int InsertNo = -1;             // the INSERT that ATTRIB entities attach to
    // The file read last ends inside a section (no ENDSEC or EOF after its
    // last SECTION): it was cut short, and what came before the cut was read.
    // A file whose last section is closed is whole, with or without its EOF.
    bool CutShort = false;
    // The file read last holds no EOF pair (a last "EOF" line without its
    // line end counts as one): where it was cut between two sections, or
    // before its first, this alone shows the cut.
    bool EndsUnmarked = false;
    // Entities left out because the end of the file cut them before their
    // end: one at most, in the section the file ends in.
    long long EntitiesCut = 0;
    // Pieces the explode operations dropped for a number that is not finite
    // (a curve none of which is finite counts as one).
    long long NonFinitePieces = 0;
    // Entities the reader left out, whole, for a number where one belongs
    // that is none or not finite ("nan", "1e999", letters, nothing), in model
    // space, paper space and the blocks alike.
    long long NonFiniteEntitiesRead = 0;
    // Lines of the file that held CP932 bytes or pairs without a character,
    // read as "・" as Windows reads them.
    long long DefaultCharLines = 0;
    // Lines of a UTF-8 file that were no UTF-8, read in the code page named
    // (as glibc's converter knows it, "CP932").
    long long CodePageLines = 0;
    std::string CodePageLinesName;

    std::vector<TDXFHeaderInfoField> HeaderInfo;
    int HeaderInfoStart = -1;
    int HeaderInfoEnd = -1;
    int ClassInfoStart = -1;
    int ClassInfoEnd = -1;

    TDXFTableInfoField TableInfo;
    TDXFBlockInfoField BlockInfo;
    TDXFEntityInfoField EntityInfo;
    TDXFLayoutInfoField LayoutInfo;
    TDXFMLinesInfoField MLinesInfo;
    TDXFImageDefInfoField ImgDefInfo;

    int TableInfoStart = -1;
    int TableInfoEnd = -1;
    int BlockInfoStart = -1;
    int BlockInfoEnd = -1;
    int EntityInfoStart = -1;
    int EntityInfoEnd = -1;
    int ObjectInfoStart = -1;
    int ObjectInfoEnd = -1;

    std::vector<TDxfBlockTreeField> BlockTree;
    int BlockNum = 0;
    // The last tree built lacks uses of blocks that its source draws: it
    // stopped at its node cap (one that memory runs out for throws).
    bool BlockTreeCut = false;
    // The last tree built lacks uses nested deeper than kBlockTreeMaxLevel;
    // the uses within that depth are all there.
    bool BlockTreeTooDeep = false;
    // The names the tree's nodes refer to; DataInit empties it with the tree.
    TDXFNameIntern BlockTreeNames;

    // DIMENSIONs that name no block with contents and for which none could be
    // built (AddDimensionBlocks): their kind is unknown, their points are
    // missing or not finite, or they came past the bound of blocks built.
    long long DimensionsNotBuilt = 0;
    // The file's $MEASUREMENT is 0: hatches that name a standard pattern
    // without giving its lines take the imperial set (DxfStandardPatterns.h).
    bool PatternsImperial = false;
    // Texts of the blocks made for dimensions cut to what a JWW text holds,
    // and the keys of those texts as cut: the JWW 6.00 form cuts them again
    // to its bytes, a loss already said.
    long long DimensionTextsCut = 0;
    TCutTextKeys DimensionTextsCutKeys;

    TDxfDTextStrField DTextStr;
    TDxfMTextStrField MTextStr;

    std::vector<TDXFMTextWorkField> wText;
    std::vector<TDXFMTextLineField> wTxLine;
    std::vector<TDXFToleArcField> wTxArc;
    std::vector<TDXFSolidField> wTxSld;
    std::vector<TDXFBorderField> wBrd;
    TDXFHatchScanWork wScan;  // HatchExplodeSub2's own
    double wBrdx1 = 0;
    double wBrdy1 = 0;
    double wBrdx2 = 0;
    double wBrdy2 = 0;
    double wBrdcx = 0;
    double wBrdcy = 0;
    // Some edge path of the last hatch has edges that, chained as they
    // meet, come back to no start; kept after HatchExplodePost, so that the
    // driver can say why a hatch gave nothing.
    bool wBrdOpen = false;
    // The nesting of the last hatch's polygons went past the work it had.
    bool wBrdCut = false;

    // Empties the model and sets every scalar to its initial value; the
    // source and destination paths, BlockNum and the hatch boundaries stay.
    // The flag is kept for its callers: every list here is always valid.
    void DataInit(bool flag);
    // Empties one entity store and forgets the current INSERT.
    void EntDataInit(bool flag, TDXFEntityInfoField& e);
    // Gives back the entity records of model space and of every block; the
    // blocks themselves (names, flags, base points) and every other list stay.
    void FreeEntityRecords();

    // Reads src into the model. False when the file cannot be opened or read,
    // is a binary DXF, shows no line terminator in its first 2048 bytes or
    // holds no section (LoadFault says which); the readers then do not run. A section that comes
    // again later in the file is read again, into the same lists.
    bool LoadDXF(const std::filesystem::path& src, const std::filesystem::path& dst);

    // The index of the first layer named exactly s (layer names are stored
    // upper-cased), or -1.
    int GetLayerIdx(const std::u16string& s) const;

    void ClearDTextStr();
    void ClearMTextStr();

    // Text decoding and MTEXT layout (DxfTextDecode.h, DxfMTextLayout.h):
    // decode into DTextStr or MTextStr; lay MTextStr out into wText (and
    // wTxLine for the formatted layout).
    void SetDTextStr(const std::u16string& s);
    void SetMTextStr(const std::u16string& s);
    static double MojiLen2(double w, double d, const std::u16string& s);
    void MTextToDText1(double w, double h, double l, int co, const std::u16string& fo, double& rw, double& rh);
    double CheckMTextWordrap(int ni, int nj, double h);
    void MTextToDText2(double w, double h, double l, int ls, int al, int co, const std::u16string& fo, double& rw,
                       double& rh);

    // Chooses the file of each image definition and the name of its copy.
    // Each costs a few looks at the disk and may cost a copy: only the first
    // kMaxImageDefsResolved definitions are resolved, the rest name no file.
    static constexpr std::size_t kMaxImageDefsResolved = 10'000;
    void SetImageFileName();

    // The block reference tree of model space, paper space (block 0) or
    // layout lidx (DxfBlockTree.cpp). Against hostile drawings: a nested
    // reference to a block that its node or an ancestor draws makes no node,
    // no node is deeper than kBlockTreeMaxLevel, and once a tree holds
    // nodeCap nodes no more are made. ref_flag, ref_no and BlockNum follow
    // every block the references reach, whatever those limits cut.
    static constexpr std::size_t kBlockTreeNodeCap = 1000000;
    static constexpr int kBlockTreeMaxLevel = 63;
    void MakeBlockTree() { MakeBlockTree(kBlockTreeNodeCap); }
    void MakeBlockTreeP() { MakeBlockTreeP(kBlockTreeNodeCap); }
    void MakeBlockTreeL(int lidx) { MakeBlockTreeL(lidx, kBlockTreeNodeCap); }
    void MakeBlockTree(std::size_t nodeCap);
    void MakeBlockTreeP(std::size_t nodeCap);
    void MakeBlockTreeL(int lidx, std::size_t nodeCap);

    // Lookups once the file is read (DxfLookups*.cpp). Names compare after
    // upper-casing, the first match wins; "not found" is -1 (the layout
    // lookups also answer -2 and -3, never a layout index).
    static std::u16string UnicodeToStr(const std::u16string& s);
    std::u16string UnicodeToStr1(const std::u16string& s) const;
    int GetModelLayoutIdx() const;
    int GetPaperLayoutIdx() const;
    int GetEntLayoutIdx(TDxfHandle bh) const;
    int GetLayoutBlockIdx(int l) const;
    // Whether a block of the file bears the name, case aside: a reference
    // without a name names none.
    bool HoldsBlockNamed(const std::u16string& name) const;
    // Code lines of the file read last that spell no number, blanks passed
    // over (each read as group 0), up to its last EOF: the data a file
    // trails after its end is no part of it. The first such line, counted
    // from 1; 0 when there is none.
    int CodeLinesNotNumbers() const { return badCodeLines_; }
    int FirstCodeLineNotNumber() const { return firstBadCodeLine_; }

    bool GetImageFile(TDxfHandle hd, std::u16string& sf, std::u16string& df, double& x, double& y) const;
    int GetTextStyleIndex(const std::u16string& s) const;
    int GetDimStyleIndex(const std::u16string& s) const;
    int GetMLineStyleIndex(const std::u16string& s) const;
    // pa's first pn entries override the style's parameters.
    void GetDimArrow(const std::u16string& s, int pn, const std::vector<TDXFHeaderInfoField>& pa,
                     std::u16string& b, double& sz) const;
    // The same for the arrow that the style names by name in group nameGroup
    // or by block-record handle in group handleGroup (5 and 341 above: the
    // leader's; 5 and 342, 6 and 343, 7 and 344 a dimension line's).
    void GetDimArrowOf(const std::u16string& s, int pn, const std::vector<TDXFHeaderInfoField>& pa, int nameGroup,
                       int handleGroup, std::u16string& b, double& sz) const;
    std::u16string GetDimVal(const std::u16string& s, int gr, int pn,
                             const std::vector<TDXFHeaderInfoField>& pa) const;

    // TOLERANCE, SPLINE and LEADER explode into wTxLine, wTxArc and wText.
    // Tolerance work arcs hold radians (the POLYLINE and MLINE ones degrees).
    void ToleExplode(const TDXFEntToleranceField& e);
    // Appends the line (x1, y1)-(x2, y2) without attributes; nothing when the
    // ends are the same point or a number is not finite.
    void ToleExplodeSubL(double x1, double y1, double x2, double y2);
    void ToleExplodeSubA(double x, double y, double r, double s, double d);
    void ToleExplodeSubM(double x, double y, double h, double w, double a, const std::u16string& s);
    void ToleExplodeSub1(double x, double y, double th, double tw, const std::u16string& s, double& w);
    void ToleExplodeSub2(int no, double x, double y, double th, double& w);
    void SplineExplode(const TDXFEntSplineField& e);
    // One evaluation window of a SPLINE: kosu control points (x, y) with
    // weights w, 2 kosu knots q, degree jisu, kubun steps. mode 0 a middle
    // window, 1 the first of an open spline, 2 its last; (xs, ys) is where
    // the previous window ended, (xe, ye) receives where this one ends.
    // Entries beyond the windows' sizes read as 0. A weight, or a sum of
    // weight shares, of at most noWeight counts as none.
    void SplineExplodeSub(int mode, int kosu, int jisu, int kubun, const std::vector<double>& q,
                          const std::vector<double>& w, const std::vector<double>& x, const std::vector<double>& y,
                          double xs, double ys, double& xe, double& ye, double noWeight);
    // The B-spline basis of order kai over the window q at t into b: two rows
    // of icox + 1 values, row (kai - 1) mod 2 the result. ks receives the
    // knot interval, -1 when none holds t (the basis then stays 0). Nothing
    // outside q or b is read: a knot beyond q counts as 0.
    static void SplineExplodeSubDC(int kai, int icox, double t, int& ks, const std::vector<double>& q,
                                   std::vector<double>& b);
    void LeaderExplode(const TDXFEntLeaderField& e);
    void LeaderExplode1();
    // The tip vp0 of the leader's arrow and the point vp1 it points away
    // from. False when the leader gives no work line: then both are its first
    // vertex, or (0, 0) without one, and no arrow is drawn.
    bool LeaderArrowPoint(const TDXFEntLeaderField& e, T2DPoint& vp0, T2DPoint& vp1);
    // The most points one SPLINE or LEADER curve is sampled into; beyond it
    // the steps per span drop, to one at least.
    std::size_t CurvePointCap = 1'000'000;

    // POLYLINE and MLINE explode (DxfExplodeItems.cpp, DxfPolylineExplode.cpp,
    // DxfMLineExplode.cpp) into wTxLine, wTxArc and wTxSld. Work arcs hold
    // degrees; no item holding a number that is not finite is appended.
    // Appends one work line; nothing when the end points are the same point.
    void ExplodeSubL(int co, int wd, bool fcf, std::uint32_t fc, const std::u16string& lt, double x1, double y1,
                     double x2, double y2);
    // Appends one work arc (centre, radius, start and signed sweep in
    // degrees); nothing for a radius of 1e-12 or less.
    void ExplodeSubA(int co, int wd, bool fcf, std::uint32_t fc, const std::u16string& lt, double x, double y,
                     double r, double s, double d);
    // Appends one work solid with the corners (p0, p1) ... (p6, p7).
    void ExplodeSubS(int co, int wd, int tp, bool fcf, std::uint32_t fc, double p0, double p1, double p2, double p3,
                     double p4, double p5, double p6, double p7);
    // The arc of the bulge segment from vp0 to vp1 (|ta| > 1e-12): centre,
    // radius, start in [0, 360) and signed sweep, both in degrees.
    static void PolylineFCurve(double vp0x, double vp0y, double vp1x, double vp1y, double ta, double& arx,
                               double& ary, double& arr, double& ars, double& ard);
    // The vertex copies: only the first pvn (vn) entries that the list holds
    // are read; lvp ends up holding exactly the lvn copied vertices.
    static void PolylineToLWPolyline(int pvn, const std::vector<TDXFEntVertexField>& pvp, int& lvn,
                                     std::vector<TDXFEntLVertexField>& lvp);
    static void LWPolylineToLWPolyline(int vn, const std::vector<TDXFEntLVertexField>& vp, int& lvn,
                                       std::vector<TDXFEntLVertexField>& lvp);
    static void SetDefaultWidth_LWPolyline(double pw1, double pw2, int lvn, std::vector<TDXFEntLVertexField>& lvp);
    void PolylineExplode(bool clf, int wdpoly, int vn, const std::vector<TDXFEntLVertexField>& vp);
    static void PolylineExplodeSub1(bool clf, int idx, int vn, const std::vector<TDXFEntLVertexField>& vp,
                                    T2DPoint& p1, T2DPoint& p2);
    static void PolylineExplodeSub2(bool clf, int idx, int vn, const std::vector<TDXFEntLVertexField>& vp,
                                    T2DPoint& p3, T2DPoint& p4);
    void PolylineExplodeSub3(bool clf, int idx, int vn, const std::vector<TDXFEntLVertexField>& vp);
    void MLineExplode(const TDXFEntMultiLineField& e);

    // HATCH explode (DxfHatch*.cpp). The driver calls HatchExplodePre, then
    // HatchExplode, then HatchExplodePost, and reads wTxLine and wTxSld.
    // Pre turns the boundary paths into closed polygons in wBrd (an edge
    // path one per loop its edges close) with their nesting depth and common
    // extents; Sub2 clips one segment against them
    // under the hatch style hf2 and appends the inside runs, as lines when
    // htp is 0 and as strips otherwise; the fills (1 pattern, 2 solid,
    // 3 gradient) feed it segments across the extents until nmax items,
    // the work or (where a clock is installed) HatchTimeLimit seconds of
    // HatchClock end them (the last two said by HatchWorkCut).
    // The nesting is charged to HatchWorkLeft as the fill is (the boxes and
    // edges its tests look at): past it, or on a stop signal, the hatch
    // keeps its extents but no boundary, draws nothing and HatchWorkCut
    // says so. Without nesting only the extents
    // are made (a box pass).
    void HatchExplodePre(const TDXFEntHatchField& e, double pHatch, bool nesting = true);
    void HatchExplodeSub1(int idx, double x, double y);
    void NestBoundaries();
    void HatchExplodeSub2(const TDXFEntAttributeField& a, int hf2, int htp, double x1, double y1, double x2,
                          double y2);
    void HatchExplodePost();
    void HatchExplode(const TDXFEntHatchField& e, double pHatch, int nmax);
    void HatchExplode1(const TDXFEntHatchField& e, int maxn);
    void HatchExplode2(const TDXFEntHatchField& e, double pHatch, int maxn);
    void HatchExplode3(const TDXFEntHatchField& e, double pHatch, int maxn);
    // Seconds on a monotonic clock. A conversion installs no clock: what it
    // draws depends only on the work it counts, never on how loaded the
    // machine is, and the work share bounds a fill far below the time
    // limit; tests and the fuzzer install one.
    static double SteadySeconds();
    std::function<double()> HatchClock;
    double HatchTimeLimit = 180;
    // The work the fill of the next hatch may do, in the units of the
    // conversion's work budget (each kScanLooksPerWork boxes and edges its
    // scan lines look at), set by the driver; a fill that goes past it
    // stops there, its items so far its result, and HatchWorkCut says so.
    // HatchWorkLeft is what is left after the fill, below 0 once past.
    static constexpr long long kScanLooksPerWork = 64;
    long long HatchWorkLeft = std::numeric_limits<long long>::max();
    // The most of the work budget that one hatch may spend, nesting and
    // fill together: about 10 seconds of processor time, so that no single
    // hatch of a file holds its conversion for minutes; past it the hatch
    // is cut and said as past the budget.
    static constexpr long long kHatchWorkShare = 20'000'000;
    bool HatchWorkCut = false;
    // The fill of the last hatch laid its nmax pieces and would have laid
    // more: its items are the first nmax (and the runs of the segment that
    // reached them), and HatchWorkCut is not set for it.
    bool HatchLimitCut = false;
    // The fill has laid its nmax pieces; it goes on only to learn whether
    // one more would follow.
    bool wItemsReached = false;
    // Takes the scan lines' looks into HatchWorkLeft; true once the fill
    // has gone past it.
    bool HatchOutOfWork();

protected:
    // Reading steps, in the order LoadDXF runs them.
    bool ReadDXFFile(const std::filesystem::path& src);
    // Records why the model could not be read; always false.
    bool Fault(TLoadFault f) {
        LoadFault = f;
        return false;
    }
    void CheckCRcode(const std::string& head);
    // Sets ACver, and gives the value of $DWGCODEPAGE (empty without one).
    void CheckACver(std::u16string& codePage);
    void GetHeaderInfo();
    void FindClassSection();
    void FindTableSection();
    void FindBlockSection();
    void FindEntitySection();
    void FindObjectSection();
    void ReadTableInfo();
    void AddWorkBlocks();
    void ReadBlockInfo();
    void ReadEntityInfo();
    void ReadObjectInfo();
    // Copies the last entity of ENTITIES into the paper-space block 0 when
    // it is flagged as paper space, and marks its draw-order entry as moved.
    void MovePaperEntity(TDXFEntityReader& rd);
    // Makes room in e for the entities of the pairs from line `from` up to
    // `end` (for oneBlock, up to the next BLOCK or ENDBLK), and in `paper`
    // for those flagged as paper space, so that no list grows by copying.
    void ReserveEntities(int from, int end, bool oneBlock, TDXFNameCache& names, TDXFEntityInfoField& e,
                         TDXFEntityInfoField* paper);

    // Pair access for the section readers. GroupCode reads line i as a
    // decimal integer, blanks on either side passed over (anything else is
    // group 0, and GroupCodeOf tells it apart: none; a pair of two blank
    // lines is the comment group 999, kCommentGroup); CleanValue is line i without
    // blanks, upper-cased: keywords are compared with it and numbers read
    // from it; RawValue is line i as read.
    static constexpr int kCommentGroup = 999;
    int GroupCode(int i) const {
        const int code = PlainGroupCode(i);
        return code >= 0 ? code : GroupCodeOf(i).value_or(0);
    }
    std::optional<int> GroupCodeOf(int i) const;
    // Line i's number where it is plain (DxfLineBuffer), else -1.
    int PlainGroupCode(int i) const { return buffer.PlainCode(i); }
    std::u16string CleanValue(int i) const;
    std::u16string RawValue(int i) const { return buffer[i]; }
    // A handle: the cleaned value read as hexadecimal (DxfHandleValue).
    static TDxfHandle HandleValue(const std::u16string& clean);
    // The line just past the last whole pair: where a section that is never
    // closed ends.
    int PairsEnd() const { return buffer.size() & ~1; }

    // Entity reading (DxfEntityRead.h). EntityReader reads entity pairs into
    // a store with this model's current INSERT and layer use counts;
    // EntityPair is the pair whose group code is line i, in a section that
    // closes at line `end`.
    TDXFEntityReader EntityReader();
    TDXFPair EntityPair(int i, int end) const;

private:
    // The pairs that open, close or name a section. The locators look only at
    // these, so they cost one walk of the file between them.
    struct TSectionMark {
        enum Kind { Open, Close, Name } kind;
        int line;
        std::u16string name;  // for Name: the section name, cleaned
    };
    const std::vector<TSectionMark>& SectionMarks() const;
    bool EndsInsideSection() const;
    // Whether the file holds an EOF pair, its last line counted.
    bool HoldsEndMarker() const;
    // Locates one section from line `from`.
    void FindSection(const std::u16string& name, int from, int& start, int& end) const;
    // The sections a reader reads: the one located at (start, end), then
    // every later section of the same name, in file order. None when the
    // locator found none.
    struct TSectionRange {
        int start;
        int end;
    };
    std::vector<TSectionRange> SectionRanges(const std::u16string& name, int start, int end) const;
    // The section is never closed: the file ends inside it.
    bool EndsWithFile(const TSectionRange& r) const { return r.end == PairsEnd(); }
    // The file's last line is a group code 0 whose value the cut took.
    bool CutAfterGroup0() const { return buffer.size() > PairsEnd() && GroupCode(PairsEnd()) == 0; }
    // The first line that a reader still to run will read: lines before it
    // may be released.
    int ReleaseFloor(std::initializer_list<const std::vector<TSectionRange>*> later) const;
    int TableReadFrom(int kind, const std::u16string& name, int i, int end, TDXFCountClaim& claim);

    mutable std::vector<TSectionMark> marks_;
    mutable bool marksBuilt_ = false;
    // Found on the walk that finds the marks.
    mutable int badCodeLines_ = 0;
    mutable int firstBadCodeLine_ = 0;
    mutable bool eofSeen_ = false;
    // Name lookups: layers by their stored name; styles, block records and
    // blocks by the upper-cased name.
    TDXFNameIndex layerIndex_;
    TDXFNameIndex styleIndex_;
    TDXFNameIndex dimStyleIndex_;
    TDXFNameIndex mlineStyleIndex_;
    TDXFNameIndex blockRecIndex_;
    TDXFNameIndex blockIndex_;     // by nam
    TDXFNameIndex blockNameIndex_;  // by blknam
    // Handle lookups: block records by hnd, layouts by hnd and by the block
    // record they name (bhnd), blocks by hnd or shnd.
    TDXFHandleIndex blockRecHandles_;
    TDXFHandleIndex layoutHandles_;
    TDXFHandleIndex layoutRecHandles_;
    TDXFHandleIndex blockHandles_;

    const TDXFTableBlockRecField* BlockRecOfHandle(TDxfHandle h) const;
    int LayoutOfHandle(TDxfHandle h) const;
    // The first layout whose block record (its 330 after the name) is the
    // record of handle h, or -1.
    int LayoutNamingRec(TDxfHandle h) const;
    // The layout of block record r: the one its 340 names, or, when it has
    // no 340, the one that names r. -1 for none.
    int LayoutOfRec(const TDXFTableBlockRecField& r) const;
    // The tree of one source; the variants differ in the ways listed in
    // DxfBlockTree.cpp.
    struct TTreeVariant;
    void BuildBlockTree(const TTreeVariant& v, int source, std::size_t nodeCap);
};

// The model of the file being converted, or null.
extern std::unique_ptr<TDXFmodel> DXFmodel;

// Replaces DXFmodel with a fresh model.
void CreateDXFmodel();
// Frees DXFmodel, if there is one.
void FreeDXFmodel();

}  // namespace LoadUnit
