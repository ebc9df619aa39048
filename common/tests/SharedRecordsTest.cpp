/*
 * Checks that newly declared records hold zeros or empty strings without an initialiser.
 */
#include "common/SharedRecords.h"

#include <gtest/gtest.h>

TEST(SharedRecords, StartZeroed) {
    T3pField t;
    EXPECT_EQ(t.x1 + t.y1 + t.x2 + t.y2 + t.x3 + t.y3, 0.0);
    T1paField v;
    EXPECT_EQ(v.mode, 0);
    TStr2List p;
    EXPECT_TRUE(p.s1.empty() && p.s2.empty());
}
