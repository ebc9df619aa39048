// What a layout's sheet takes from the layout: its paper size, by the
// shorter side whichever way the sheet lies, and its own view, which is no
// window onto the model.

#include <gtest/gtest.h>

#include "sub/tests/CaseConversion.h"

namespace {

using namespace casetest;

class LayoutSheets : public CaseConversion {
protected:
    void SetUp() override
    {
        CaseConversion::SetUp();
        form.cb5 = false;
    }
};

TEST_F(LayoutSheets, PaperSizeByTheShorterSide)
{
    Convert("portrait_sheet");
    // 4 is A4: upright (210 x 297) and lying (297 x 210) alike.
    EXPECT_EQ(Walk("portrait_sheet", u"Upright").doc.Enthd.nZumen, 4);
    EXPECT_EQ(Walk("portrait_sheet", u"Lying").doc.Enthd.nZumen, 4);
}

TEST_F(LayoutSheets, TheSheetsOwnViewIsTheOneOfIdOne)
{
    // "Sheet": the sheet's own view (id 1, not on layer "0") and a view of
    // the model at 1:2. "Twice": that view has id 1 too; the first of the
    // two is the sheet's.
    Convert("sheet_views");
    for (const char16_t* name : {u"Sheet", u"Twice"}) {
        SCOPED_TRACE(StrToUtf8Bytes(name));
        const jwwtest::JwwWalk w = Walk("sheet_views", name);
        const auto groups = ViewGroups(w);
        ASSERT_EQ(groups.size(), 15u);  // every group but the sheet's
        for (const auto& [group, scale] : groups) {
            EXPECT_EQ(group, u"ViewPort1");
            EXPECT_DOUBLE_EQ(scale, 2);
        }
        // The model's circle, seen once.
        int circles = 0;
        for (const auto& o : w.entities) {
            if (std::holds_alternative<TEntJwwEnko>(o.record) && o.as<TEntJwwEnko>().bZenEnFlg != 0) ++circles;
        }
        EXPECT_EQ(circles, 1);
    }
}

}  // namespace
