// The export of a Jw_cad document held in memory as one DXF file: the driver
// and its table steps, written once over the document core that drawings and
// symbols share, with a small per-kind part for what the two kinds hold
// differently (memo and print values, user line types, layer names and
// states, the heights of the text-kind styles).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dxfwrite/JwDimGroupWork.h"
#include "dxfwrite/SaveRecords.h"
#include "jww/JwDocCore.h"

namespace SaveUnit {

struct TJwEntityLists;
struct TJwPlace;

class TJwDocDXFExport {
public:
    explicit TJwDocDXFExport(TJwDocCore& doc) : doc_(doc) {}
    virtual ~TJwDocDXFExport() = default;
    TJwDocDXFExport(const TJwDocDXFExport&) = delete;
    TJwDocDXFExport& operator=(const TJwDocDXFExport&) = delete;

    // Writes the document as the DXF file FName of version Ver (0 R12,
    // 1 R2000, 2 R2007) from the run-wide options, extents, paper and
    // drawing attributes as they stand. False, with no file written and an
    // earlier FName left as it was, when Ver or DxfBaseGroup is out of
    // range, there are no drawing attributes, a step fails by an exception
    // or the file cannot be written. The output model is freed on every path.
    bool FileOutDXF(const std::filesystem::path& FName, int Ver);

    // The current local date-time handed to the text variables.
    std::function<double()> Now;
    // Called with the step's number (1-17) before each step of FileOutDXF
    // up to the writing of the file; lets a test make a step fail. The
    // model is freed (the last step) however the export ends.
    std::function<void(int)> OnStep;

protected:
    // ---- The per-kind part ----

    // The two memo lines, the drawing time and the print scale for the text
    // variables.
    virtual void MojiExpValues(std::u16string& mem1, std::u16string& mem2, int& dtime,
                               double& pscl) const = 0;
    // Registers the 16 user-defined SXF line types after the fixed ones.
    virtual void DXFOutLtype() = 0;
    // DXF name of Jw_cad layer i (group i / 16, layer i % 16), and whether it
    // is shown.
    virtual std::u16string LayerName(int i) const = 0;
    virtual bool LayerVisible(int i) const = 0;
    // Width factor and last height of the style of text kind k (1-10) under
    // scheme 0.
    virtual void MojiKindStyle(int k, double& width, double& lastHeight) const = 0;

    // ---- Shared steps ----

    // Gives each of the 256 layers the colour and line type most used on it
    // and sets DxfMaxGroup.
    void DXFOutLayer();
    // The text styles of the scheme DxfMojiStyle.
    void DXFOutStyle();
    // True when the main list, or a definition some insert reaches, holds a
    // point or an SXF dimension (whose end markers are points).
    bool ExistTen() const;

    // ---- The entities pass and its writers ----
    //
    // A target is -1 for the drawing or the index of a block definition of
    // the output model; (dx, dy) is added to every point first. The writers
    // leave out what cannot be written whole: entries outside their lists,
    // values that are not finite, curves without a positive size.

    // Every entity of the main list and of each definition an insert
    // reaches; FName is the DXF file being written (beside it go the images).
    void DXFOutEntities(const std::filesystem::path& FName);
    void DXFOutLine(const TEntJwwLine& r, int target, double dx, double dy);
    void DXFOutArc(const TEntJwwEnko& r, int target, double dx, double dy);
    void DXFOutTen(const TEntJwwTen& r, int target, double dx, double dy);
    void DXFOutMoji(const TEntJwwMoji& r, int target, double dx, double dy);
    void DXFOutImage(const TEntJwwMoji& r, int target, double dx, double dy, const std::filesystem::path& FName);
    void DXFOutSolid(const TEntJwwSolid& r, int target, double dx, double dy);
    void DXFOutBlock(const TEntJwwBlock& r, int target, double dx, double dy);
    // One draw-order entry of L by its kind's writer; a dimension as its
    // parts. Taken (negative) and unknown kinds write nothing.
    void DXFOutEntry(const TJwEntityLists& L, const TEntJwwNo& e, int target, double dx, double dy);
    // One joined polyline; its vertices are shifted and scaled in place.
    void DXFOutPLine(TDXF_PolyWorkSub& pl, int target, double dx, double dy);
    // Widens the viewport extents by every entity the block tree places.
    void DXFVPortBlockTree();
    // The DXF colour of a pen as the drawing attributes show it, and of a
    // solid's own RGB colour: the nearest palette entry, found once per
    // colour in an entities pass rather than once per entity.
    int PenDXFColour(int pen);
    int OwnDXFColour(uint32_t rgb);
    std::vector<int> penColours_;
    std::unordered_map<uint32_t, int> ownColours_;

    // Where the writers put an entity of layer group g handed to target
    // (PlaceEntity), with the "*D" block rule of dimTopLevel_.
    template <class FrameTest>
    TJwPlace Place(int g, int target, double dx, double dy, double maxScale, FrameTest&& frame) const;

    // Layer group g (0-15) of the document; a default one when the document
    // holds fewer.
    const TEntJwwLayerGroup& Group(int g) const;

    // ---- Drawing frames and dimension groups ----

    // Space mode 2: the sheets of the drawing for the writer's layouts, from
    // frame lines and print-origin texts, else the paper.
    void DXFOutZumenWaku();
    // Where a print-origin text's start point lies on its sheet (0 lower
    // left ... 4 centre ... 8 upper right).
    virtual int PrintOriginPosition() const { return 4; }
    // Whether the groups of block definition b (one an insert reaches) are
    // filed for dimension recognition.
    virtual bool CollectsDefGroups(const TEntJwwBlockDef& b) const {
        (void)b;
        return true;
    }

    // The group table: the first record of group number n (-1 none); filing
    // entry `entry` of list bn (-1 the main list) under n; the dimensions of
    // the recognised groups of list `key` into output block `target`.
    int GAttFind(int n);
    void GAttAdd(int n, int bn, int entry);
    void DXFOutGroup(int key, int target, double dx, double dy);
    // Files the groups, numbers the recognised ones densely and writes each
    // into its "*D" block, taking its entries out of the entities pass.
    void DXFOutDimGroups();
    // Whether group record `row` is a diameter, radius, angle or linear
    // dimension; on true dd, dc or dl holds its parts.
    bool IsGroupDimDia(int row);
    bool IsGroupDimRad(int row);
    bool IsGroupDimAng(int row);
    bool IsGroupDimLin(int row);
    // The DIMENSION of group record k, kind 0 (SXF dimension) to 4.
    void DXFOutDim(int kind, int k, int target, double dx, double dy);
    // Gives every taken entry its kind back and empties the group table.
    void ReleaseDimGroups();

    TJwDocCore& doc_;

private:
    bool IsGroupDimDiaRad(int row, bool radius);
    void DXFOutDimBlockEntry(int bn, int entry, int block, double dx, double dy);
    // While a main-list entry goes into its "*D" block, the writers place it
    // as at top level (scale, offsets), so that the block draws where its
    // DIMENSION lies; the block itself holds it in space 0.
    bool dimTopLevel_ = false;
    void IndexGroups();
    TJwDimGroupIndex dimIdx_;
    void Step(int n) const {
        if (OnStep) OnStep(n);
    }
    // Steps 1 to 17; the result of writing the file.
    bool RunSteps(const std::filesystem::path& FName, int Ver);
};

// DxfSpaceMode as the export takes it: values other than 0, 1 and 2 are 0.
int DxfSpaceModeUsed();

// The memo cut at its first line break: "\r\n" when there is one, else the
// first "\r", else the first "\n".
void SplitMemo(const std::u16string& memo, std::u16string& mem1, std::u16string& mem2);

}  // namespace SaveUnit
