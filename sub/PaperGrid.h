#pragma once

// A grid over boxes in model coordinates (the model's entries, or its block
// uses), made once per paper drawing, so that a viewport whose window shows
// a small part of a large model visits the entries that may show there and
// not every entry of the model. Boxes
// too large for its cells (texts' boxes are generous) go to coarser grids
// over the same area, each four times coarser a side than the one before.

#include <cstddef>
#include <cstdint>
#include <vector>

struct TPaperBox;

// An entry is filed in the finest grid where its box spans at most this
// many cells.
constexpr int kPaperGridMaxCellsPerEntry = 16;
// The grid has at most this many cells a side.
constexpr int kPaperGridMaxSide = 2048;
// The cells span the boxes' centres but for this share (1 / N) of them at
// each end.
constexpr std::size_t kPaperGridStrayShare = 100;
// The centres that place the cells are taken from at most about this many
// boxes, evenly spread over the list.
constexpr std::size_t kPaperGridSample = 1 << 16;

// How an entry is given to the queries.
constexpr char kPaperGridByBox = 0;
constexpr char kPaperGridAlways = 1;
constexpr char kPaperGridNever = 2;

class TPaperGrid {
public:
    // Files every entry that visit[i] does not leave out by boxes[i]
    // (grown by its radius), and gives the entries to the queries as visit
    // says (see SetVisits); entries whose box has no finite bound are given
    // to every query.
    void Build(const std::vector<TPaperBox>& boxes, const std::vector<char>& visit);

    // Gives the entries to the queries as visit now says, without filing
    // them again: an entry left out at Build (never visited then) goes to
    // every query if it is to be visited now. An entry visited at Build
    // must not become never visited.
    void SetVisits(const std::vector<char>& visit);

    // The entries, ascending, whose boxes may reach the rectangle
    // (x1, y1)-(x2, y2) of model coordinates, with those given to every
    // query. False (out untouched) when the rectangle has no finite bound:
    // the caller then visits every entry.
    bool Query(double x1, double y1, double x2, double y2, std::vector<int>& out) const;

    // The largest magnitude of a coordinate of a filed box.
    double Reach() const { return reach_; }

private:
    // One grid: cell (cx, cy)'s entries are items[start[c] .. start[c + 1]),
    // c = cy * n + cx.
    struct TLevel {
        int n = 1;
        double cw = 1, ch = 1;
        std::vector<int> start;
        std::vector<int> items;
        int CellX(double x, double x0) const;
        int CellY(double y, double y0) const;
        int Cell(double q) const;
    };

    double x0_ = 0, y0_ = 0;
    // The filed boxes' bounds.
    double bx_ = 0, by_ = 0, xe_ = 0, ye_ = 0;
    double reach_ = 0;
    // Finest first; empty when nothing is filed.
    std::vector<TLevel> levels_;
    std::vector<int> always_;
    // Whether each entry is filed in one of the grids.
    std::vector<char> filed_;
    // Marks against an entry filed in several cells being given twice.
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::uint32_t tick_ = 0;
};
