// What of a dimension's text and arrowheads goes outside its extension
// lines, by DIMATFIT and DIMTIX, for a text on the line and one above it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "dxfread/DxfDimensionFit.h"

namespace {

using LoadUnit::DimensionFit;
using LoadUnit::TDimFitNeeds;

// Each row is a room between the extension lines, the widths of text and arrowheads, and what must
// go outside. On the line, text and arrowheads add up; above it, each is held against the room
// alone, so 4 and 5 both stay in a room of 5.
TEST(DxfDimensionFit, ByDimatfitAndDimtix) {
    struct Case {
        const char* what;
        double room, text, arrows;
        bool onLine;
        int atfit;
        bool tix;
        bool textOut, arrowsOut;
    };
    // With room 8, text 4 and arrowheads 5, the sum of 9 is too wide while each fits alone, so
    // atfit by itself decides the outcome. The rows with room 3, 4.5 or 1 take away one or both of
    // those single fits.
    const std::vector<Case> cases = {
        {"both fit", 10, 4, 5, true, 3, false, false, false},
        {"above the line the text shares no room", 5, 4, 5, false, 3, false, false, false},
        {"above the line, too wide itself", 3, 4, 2, false, 3, false, true, false},
        {"0: both out", 8, 4, 5, true, 0, false, true, true},
        {"1: the arrowheads out, the text fits alone", 8, 4, 5, true, 1, false, false, true},
        {"1: the text out too where it fits not alone", 3, 4, 2, true, 1, false, true, true},
        {"2: the text out, the arrowheads fit alone", 8, 4, 5, true, 2, false, true, false},
        {"2: the arrowheads out too", 3, 4, 5, true, 2, false, true, true},
        {"3: the text kept, the arrowheads out", 8, 4, 5, true, 3, false, false, true},
        {"3: the text out, the arrowheads fit", 4.5, 6, 4, true, 3, false, true, false},
        {"3: neither fits", 1, 4, 5, true, 3, false, true, true},
        {"DIMTIX keeps the text in", 1, 4, 5, true, 3, true, false, true},
        {"a room past every number", std::numeric_limits<double>::infinity(), 4, 5, true, 0, false, false, false},
        {"a text not measured", 1, std::nan(""), 5, true, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDimFitNeeds n;
        n.room = c.room;
        n.text = c.text;
        n.arrows = c.arrows;
        n.textOnLine = c.onLine;
        n.atfit = c.atfit;
        n.forceInside = c.tix;
        // A NaN text width must move nothing, even with room 1, arrowheads 5 and atfit 0, which
        // would otherwise put both outside.
        const auto f = DimensionFit(n);
        EXPECT_EQ(f.textOutside, c.textOut);
        EXPECT_EQ(f.arrowsOutside, c.arrowsOut);
    }
}

}  // namespace
