#pragma once

// The records that the paper-space and layout conversion shares between its
// passes: the viewports of the sheet being converted, the placement of an
// entity reached through a block-tree node, and the bounded work of one
// drawing.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/SharedRecords.h"
#include "dxfread/DxfEntityRecords.h"
#include "jww/JwwWriterEntities.h"
#include "sub/PaperGrid.h"
#include "sub/PaperTextCache.h"

// A sheet shows at most this many viewports; later VIEWPORT records are
// passed over.
constexpr int kMaxViewPorts = 15;

// The work one conversion's drawings may do together: every entity that
// reaches a handler, once per pass, every piece of an exploded entity, and
// every record a drawing receives (a line, arc, point, text, solid or
// insertion, model space counting those of its definitions too). A sheet
// that needs more is not written: a paper block that draws a huge block
// through a large array would otherwise run for days, and many layouts that
// each show such an array would multiply it.
constexpr long long kPaperWorkBudget = 200'000'000;
// A record's strings count one further unit of that work for each this many
// bytes they write: a line's record is about as large and as costly.
constexpr std::uint64_t kStringBytesPerWork = 64;

// One viewport of the current sheet.
struct TWorkViewPortField {
    T3DPoint org;                // centre on the sheet
    double w = 0;                // width and height of the record
    double h = 0;
    T2DPoint vpt;                // model point shown at the centre
    double vh = 0;               // model height shown
    double vx1 = 0, vy1 = 0;     // the window on the sheet
    double vx2 = 0, vy2 = 0;
    double sc = 0;               // sheet length per model length
    int lg1 = 0, lg2 = 0;        // its layer groups
    // A window without a finite scale above 0, width and height shows
    // nothing; its groups keep the scale 1.
    bool usable = false;
};

// Where a B handler's points land: point p of the block that holds the
// entity goes to R * (p - ip) + b, R the node's matrix b1 ... b9.
struct TPaperPlace {
    int bt = -1;                 // the block-tree node
    double ipx = 0, ipy = 0, ipz = 0;
    double bx = 0, by = 0, bz = 0;
    double b1 = 1, b2 = 0, b3 = 0, b4 = 0, b5 = 1, b6 = 0, b7 = 0, b8 = 0, b9 = 1;

    T2DPoint Map(const T3DPoint& p) const;
    T2DPoint Map(double x, double y, double z) const;
    // The image of the vector (x, y, 0): the linear part alone.
    T2DPoint MapVector(double x, double y) const { return {b1 * x + b2 * y, b4 * x + b5 * y}; }
    bool Mirrors() const { return b1 * b5 - b2 * b4 < 0; }
};

// An axis-parallel box; an empty or unknown extent never lies outside
// anything (every comparison with NaN is false).
struct TPaperBox {
    double x1 = -std::numeric_limits<double>::infinity();
    double y1 = -std::numeric_limits<double>::infinity();
    double z1 = -std::numeric_limits<double>::infinity();
    double x2 = std::numeric_limits<double>::infinity();
    double y2 = std::numeric_limits<double>::infinity();
    double z2 = std::numeric_limits<double>::infinity();
    // How far the figure may reach beyond the box in any direction: a text
    // or image is placed from a point, its frame turned any way.
    double r = 0;
};

// The JWW attributes that one resolved DXF attribute block takes in the
// sheet or in one viewport.
struct TPaperAttr {
    int lg = 0, ly = 0, co = 0, tp = 0, wd = 0;
};

// Work of the drawing being converted: the attribute blocks met so far
// (each distinct one numbered once), what each of them became in the sheet
// and in each viewport, and the boxes of the model's entities and blocks.
struct TPaperWork {
    struct TKey {
        std::u16string lay, ltp;
        int col = 0, wid = 0;
        bool fcolf = false;
        std::uint32_t fcol = 0;
        bool operator==(const TKey&) const = default;
    };
    // A key to look up without copying its names.
    struct TKeyView {
        std::u16string_view lay, ltp;
        int col = 0, wid = 0;
        bool fcolf = false;
        std::uint32_t fcol = 0;
    };
    struct TKeyHash {
        using is_transparent = void;
        std::size_t operator()(const TKeyView& k) const;
        std::size_t operator()(const TKey& k) const { return (*this)(View(k)); }
    };
    struct TKeyEqual {
        using is_transparent = void;
        bool operator()(const TKeyView& a, const TKeyView& b) const
        {
            return a.col == b.col && a.wid == b.wid && a.fcolf == b.fcolf && a.fcol == b.fcol && a.lay == b.lay &&
                   a.ltp == b.ltp;
        }
        bool operator()(const TKey& a, const TKey& b) const { return (*this)(View(a), View(b)); }
        bool operator()(const TKeyView& a, const TKey& b) const { return (*this)(a, View(b)); }
        bool operator()(const TKey& a, const TKeyView& b) const { return (*this)(View(a), b); }
    };
    static TKeyView View(const TKey& k) { return {k.lay, k.ltp, k.col, k.wid, k.fcolf, k.fcol}; }
    std::unordered_map<TKey, int, TKeyHash, TKeyEqual> ids;
    std::vector<TKey> keys;
    // done[v + 1][id]: the attributes of id are known for the sheet (v -1)
    // or viewport v; attr holds them.
    std::array<std::vector<char>, kMaxViewPorts + 1> done;
    std::array<std::vector<TPaperAttr>, kMaxViewPorts + 1> attr;

    // The model-space draw-order list: each entry's attribute number and box
    // (unknown for kinds that are not drawn).
    std::vector<int> modelIds;
    std::vector<TPaperBox> modelBoxes;
    // Entries that are MTEXTs whose colour codes give their lines pens of
    // their own (1); those further pens, once worked out, are kept in
    // modelMTexts in the order the handler takes them (the same in every
    // viewport).
    std::vector<char> modelPensLaidOut;
    // The box of what an MTEXT's handler draws, from its layout with pen
    // colour co (nothing: it draws nothing).
    struct TMTextBox {
        int co = 0;
        bool nothing = false;
        TPaperBox box;
    };
    // What is known of one model MTEXT; kept in the order first asked,
    // found through modelMTextSlot (entry number to index, -1: nothing yet)
    // rather than a hash, as every window asks again.
    struct TMTextWork {
        bool boxKnown = false;
        TMTextBox box;
        bool pensKnown = false;
        std::vector<int> pens;
    };
    std::vector<int> modelMTextSlot;
    std::vector<TMTextWork> modelMTexts;
    TMTextWork& ModelMText(int i)
    {
        int& slot = modelMTextSlot[static_cast<std::size_t>(i)];
        if (slot < 0) {
            slot = static_cast<int>(modelMTexts.size());
            modelMTexts.emplace_back();
        }
        return modelMTexts[static_cast<std::size_t>(slot)];
    }
    // The model's entries filed by their boxes, and how many of them carry
    // an attribute number (each counts one handler call when passed over).
    TPaperGrid grid;
    long long modelPassable = 0;
    // Whether the grid knows the further pens of every MTEXT whose lines
    // take pens of their own (after the first window that visited them all).
    bool pensFiled = false;
    // The model's top-level block uses filed the same way, and what passing
    // over every one of them counts.
    TPaperGrid nodeGrid;
    bool nodeGridMade = false;
    long long nodesHandled = 0;
    // Per block: its drawn entries' attribute numbers, the distinct ones in
    // the order first met, their box (relative to nothing: block
    // coordinates), and how many entries reach a handler.
    struct TBlockInfo {
        bool made = false;
        std::vector<int> ids;
        std::vector<int> distinct;
        TPaperBox box;
        long long handled = 0;
    };
    std::vector<TBlockInfo> blocks;
    // Per model-space block-tree node: its block's box through the node's
    // placement and, once a window passes over it, its block's distinct
    // attribute numbers resolved through the node. Neither depends on the
    // viewport.
    struct TNodeInfo {
        bool made = false;
        bool resolved = false;
        TPaperBox box;
        std::vector<int> ids;
    };
    std::vector<TNodeInfo> nodes;

    long long workLeft = 0;
    // What the drawing may write, and the records it held when its work was
    // last counted: what the handlers draw counts too, each record once.
    std::uint64_t bytesLeft = 0;
    std::size_t recordsCounted = 0;
    // The fewest bytes the drawing's records take, and the work their
    // strings were counted for so far.
    TJwwBytesTally bytes;
    long long stringWorkCounted = 0;
    bool exhausted = false;
    // The sheet's tree, or the model's that its windows show, was cut at
    // its cap: this sheet alone would be drawn in part and is left out; the
    // budget it did not spend stays for the next sheets.
    bool tooManyUses = false;
    // The sheet's tree, or the model's that its windows show, left out
    // uses nested past its depth: the drawing lacks them.
    bool tooDeep = false;
    // The sheet's own view: its index among the VIEWPORT records of the
    // sheet's list, -1 for none.
    int sheetView = -1;

    // The texts laid out so far.
    TPaperTextCache texts;

    // The number of the attribute block a (added when new); no layer name
    // is layer "0".
    int Id(const LoadUnit::TDXFEntAttributeField& a);
};

// p transformed by a block-tree node: b1 x + b2 y + b3 z + bx, b4 x + b5 y +
// b6 z + by. bz and b7 ... b9 are taken and not used.
void Proc1_GetBlkPnt(double x1, double y1, double z1, double bx, double by, double bz, double b1, double b2,
                     double b3, double b4, double b5, double b6, double b7, double b8, double b9, double& px1,
                     double& py1);

// The box of a drawn entity of kind et at index en of list e, in the
// list's own coordinates; unknown (never outside) for kinds without one.
TPaperBox PaperEntityBox(const LoadUnit::TDXFEntityInfoField& e, const LoadUnit::TDXFEntTypeField& t);
// The box of an image or text, taken before decoding; unknown for other
// kinds.
TPaperBox PaperAnnotationBox(const LoadUnit::TDXFEntityInfoField& e, const LoadUnit::TDXFEntTypeField& t);
// Whether an MTEXT's colour codes give its lines pens of their own (its box
// is then unknown to PaperAnnotationBox), and the box of its frame and
// lines all the same.
bool PaperMTextPensLaidOut(const LoadUnit::TDXFEntMultiTextField& e);
TPaperBox PaperMTextFrameBox(const LoadUnit::TDXFEntMultiTextField& e);
// The attribute block that the handler of an image, text or attribute text
// takes whatever it draws; null when it may take none (a hidden attribute)
// or more than one.
const LoadUnit::TDXFEntAttributeField* PaperAnnotationAttr(const LoadUnit::TDXFEntityInfoField& e,
                                                          const LoadUnit::TDXFEntTypeField& t);
// The box b through a placement (p - ip mapped by the node).
TPaperBox PaperPlaceBox(const TPaperBox& b, const TPaperPlace& pl);
// Whether box b (model coordinates) projected through viewport v lies
// clearly outside its window: nothing of it can be drawn there.
bool PaperBoxOutside(const TPaperBox& b, const TWorkViewPortField& v);
