// The sheets of a conversion with the layouts on, and the block each draws.

#include "sub/SheetPlan.h"

#include "dxfread/DxfModel.h"

std::vector<TPlannedSheet> SheetPlan(const LoadUnit::TDXFmodel& m)
{
    std::vector<TPlannedSheet> plan;
    const auto& layouts = m.LayoutInfo.Layout;
    if (layouts.empty()) {
        const auto& blocks = m.BlockInfo.Block;
        if (!blocks.empty() && !blocks[0].mem.eNo.empty()) plan.push_back({1, -1});
        return plan;
    }
    const int model = m.GetModelLayoutIdx();
    const int paper = m.GetPaperLayoutIdx();
    plan.reserve(layouts.size());
    // The paper layout becomes {1, k} and each other one {2, k}: with layouts 0 model, 1 paper and
    // 2 another, the plan is {1, 1}, {2, 2}.
    for (int k = 0; k < static_cast<int>(layouts.size()); ++k)
        if (k != model) plan.push_back({k == paper ? 1 : 2, k});
    return plan;
}

int SheetBlock(const LoadUnit::TDXFmodel& m, const TPlannedSheet& sheet)
{
    if (m.BlockInfo.Block.empty()) return -1;
    // Block 0 is answered before ln is looked at, since ln is -1 in a plan made without layouts.
    return sheet.ft == 1 ? 0 : m.GetLayoutBlockIdx(sheet.ln);
}
