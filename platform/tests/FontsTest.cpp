/*
 * Checks the list of installed font families and the measuring of text in a named font. Both rely
 * on IPAGothic being installed.
 */
#include "platform/FontFamilies.h"
#include "platform/FontMeasure.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

TEST(FontFamilies, ListsEachInstalledFamilyOnce)
{
    std::vector<std::string> families = InstalledFontFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), "IPAGothic"), families.end());
    // Names in other languages are families of their own.
    EXPECT_NE(std::find(families.begin(), families.end(), "IPAゴシック"), families.end());
    // Only ASCII A to Z are folded, so two names that differ just in such letters collide and the
    // insert fails; the bytes of Japanese names stay as they are.
    std::set<std::string> folded;
    for (std::string name : families) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
        EXPECT_TRUE(folded.insert(name).second) << name;
    }
}

TEST(FontMeasure, FixedPitchFontAdvancesByHalfAndWholeEms)
{
    // IPAGothic sets half-width characters at half an em and the rest at one.
    auto m = MeasureTextInFont("IPAGothic", false, false, 20.0, U"Ab\u3042\u3044");
    ASSERT_TRUE(m.has_value());
    // At size 20 two half-width letters take 10 each and two kana 20 each: 60 in all.
    EXPECT_NEAR(m->advance, 2 * 10.0 + 2 * 20.0, 1e-6);
    EXPECT_GT(m->emHeight, 0);
    EXPECT_GT(m->cellAscent, 0);
    EXPECT_GT(m->cellDescent, 0);
    EXPECT_GT(m->lineSpacing, 0);

    // Empty text is still measured, with advance 0, unlike an unusable size, which gives no value.
    auto empty = MeasureTextInFont("IPAGothic", false, false, 20.0, U"");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->advance, 0);
}

TEST(FontMeasure, UnusableSizesMeasureNothing)
{
    EXPECT_FALSE(MeasureTextInFont("IPAGothic", false, false, 0.0, U"A").has_value());
    EXPECT_FALSE(MeasureTextInFont("IPAGothic", false, false, -3.0, U"A").has_value());
    // 1.0 / 0.0 is positive infinity, which a test for a size above zero alone would let through.
    EXPECT_FALSE(MeasureTextInFont("IPAGothic", false, false, 1.0 / 0.0, U"A").has_value());
}
