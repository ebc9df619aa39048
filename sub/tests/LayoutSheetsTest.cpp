// What a layout's sheet takes from the layout: its paper size, by the
// shorter side whichever way the sheet lies.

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

}  // namespace
