/*
 * Checks that the paper number in a document's header gives the expected width and height, long
 * side first, and that numbers outside the table give the A0 size.
 */
#include <gtest/gtest.h>

#include "jww/JwwData.h"

namespace {

TEST(JwwPaperSize, EveryNumber) {
    struct Case {
        int32_t no;
        double px, py;
    };
    const Case cases[] = {
        {0, 1189, 841},      {1, 841, 594},        {2, 594, 420},        {3, 420, 297},
        {4, 297, 210},       {8, 1682, 1189},      {9, 2378, 1682},      {10, 3364, 2378},
        {11, 4756, 3364},    {12, 10000, 7073},    {13, 50000, 35366},   {14, 100000, 70732},
        // Unknown numbers fall back to A0.
        {5, 1189, 841},      {6, 1189, 841},       {7, 1189, 841},       {15, 1189, 841},
        {-1, 1189, 841},     {INT32_MIN, 1189, 841}, {INT32_MAX, 1189, 841},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        TJwwData d;
        d.Enthd.nZumen = c.no;
        // Starting from -1, which no row expects, makes a call that leaves an output unset fail.
        double px = -1, py = -1;
        d.GetPaperSize(px, py);
        EXPECT_EQ(px, c.px);
        EXPECT_EQ(py, c.py);
    }
}

}  // namespace
