#pragma once

// Which sheet drawings a conversion with the layouts on makes after its
// model drawing, and what each one draws: the sheets are made from this
// plan, and a file cut short is judged by what they would draw.

#include <vector>

namespace LoadUnit {
class TDXFmodel;
}

struct TPlannedSheet {
    int ft;  // 1 paper space (block 0), 2 a layout of its own
    int ln;  // the layout, -1 for paper space without layouts
};

// In the layouts' order, the model layout left out; paper space alone when
// the file has no layouts and its paper space holds an entity.
std::vector<TPlannedSheet> SheetPlan(const LoadUnit::TDXFmodel& m);

// The block whose entities the sheet draws, or -1 for none.
int SheetBlock(const LoadUnit::TDXFmodel& m, const TPlannedSheet& sheet);
