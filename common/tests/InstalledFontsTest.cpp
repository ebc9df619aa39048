/*
 * Checks the platform services reached through the global PlatformExtensions pointer: font names,
 * running programs and text metrics. Most tests use the implementation already installed there,
 * and one swaps in a failing one and puts the original back. They depend on the machine having the
 * IPAGothic and IPAMincho fonts.
 */
#include "common/InstalledFonts.h"

#include "platform/FontMeasure.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Stands in for the machine, as a test of a caller's fallback would.
class FailingExtensions : public TPlatformExtensions {
public:
    void GetSystemFonts(std::vector<std::u16string>& FontList) override
    {
        // One name is added before the throw, so the failure comes in the middle of filling the
        // list.
        FontList.push_back(u"half");
        throw std::runtime_error("no fonts");
    }
    void GetRunningAplications(std::vector<std::u16string>&) override {}
    void GetTextMetrics(const std::u16string&, const TFontDesc&, TRectF&, float&, float&, float&, float&) override {}
    void ShellOpen(const std::u16string&) override {}
};

} // namespace

TEST(InstalledFonts, SystemFontsAreAppendedOnceEach)
{
    std::vector<std::u16string> fonts = {u"kept"};
    PlatformExtensions->GetSystemFonts(fonts);
    ASSERT_GT(fonts.size(), 2u);
    EXPECT_EQ(fonts.front(), u"kept");
    EXPECT_EQ(std::count(fonts.begin(), fonts.end(), u"IPAGothic"), 1);
    EXPECT_EQ(std::count(fonts.begin(), fonts.end(), u"IPAゴシック"), 1);
    EXPECT_EQ(std::count(fonts.begin(), fonts.end(), u"IPAMincho"), 1);
    // Sorting a copy brings equal names together, since adjacent_find compares only neighbours.
    std::vector<std::u16string> sorted(fonts.begin(), fonts.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(InstalledFonts, AnInjectedImplementationTakesOverAndItsFailureReachesTheCaller)
{
    std::unique_ptr<TPlatformExtensions> saved = std::move(PlatformExtensions);
    PlatformExtensions = std::make_unique<FailingExtensions>();
    std::vector<std::u16string> fonts;
    EXPECT_THROW(PlatformExtensions->GetSystemFonts(fonts), std::runtime_error);
    PlatformExtensions = std::move(saved);
    ASSERT_TRUE(PlatformExtensions);
}

TEST(InstalledFonts, RunningApplicationsIncludeThisProgram)
{
    std::vector<std::u16string> apps;
    PlatformExtensions->GetRunningAplications(apps);
    // This is the name of the test executable, so renaming that program means changing this string
    // too.
    EXPECT_NE(std::find(apps.begin(), apps.end(), u"common_tests"), apps.end());
}

TEST(InstalledFonts, TextMetricsFollowTheCellAndLineSpacingRatios)
{
    TFontDesc font{u"IPAGothic", 20, false, false};
    auto design = MeasureTextInFont("IPAGothic", false, false, 20, U"");
    ASSERT_TRUE(design.has_value());
    // The box height scales by the em height, but ascent, descent and cap height scale by the line
    // spacing. With a = 900, d = 200, e = 1000 and l = 1100 at size 20, the box is 22 high, the
    // ascent 16.4 and the cap height 800 * 20 / 1100 = 14.5.
    const double a = design->cellAscent, d = design->cellDescent, e = design->emHeight, l = design->lineSpacing;
    const double leading = a + d - e;

    TRectF rect{5, 5, 5, 5};
    float ascent = -1, descent = -1, cap = -1, x = -1;
    PlatformExtensions->GetTextMetrics(u"AB\u3042", font, rect, ascent, descent, cap, x);
    EXPECT_EQ(rect.Left, 0);
    EXPECT_EQ(rect.Top, 0);
    // The two Latin letters are half as wide as the size, and the kana is a full 20.
    EXPECT_FLOAT_EQ(rect.Right, 10 + 10 + 20);
    EXPECT_FLOAT_EQ(rect.Bottom, static_cast<float>(l * 20 / e));
    EXPECT_FLOAT_EQ(ascent, static_cast<float>(a * 20 / l));
    EXPECT_FLOAT_EQ(descent, static_cast<float>(d * 20 / l));
    EXPECT_FLOAT_EQ(cap, static_cast<float>((a - leading) * 20 / l));
    EXPECT_FLOAT_EQ(x, 0.7f * cap);

    // A surrogate pair is one character.
    PlatformExtensions->GetTextMetrics(u"\U00020B9F", font, rect, ascent, descent, cap, x);
    EXPECT_GT(rect.Right, 0);
    EXPECT_LE(rect.Right, 20.0f);
}

TEST(InstalledFonts, EmptyTextsAndUnusableFonts)
{
    TRectF rect{1, 2, 3, 4};
    float ascent = -1, descent = -1, cap = -1, x = -1;
    PlatformExtensions->GetTextMetrics(u"", TFontDesc{u"IPAGothic", 20}, rect, ascent, descent, cap, x);
    EXPECT_EQ(rect.Left + rect.Top + rect.Right + rect.Bottom, 0);
    EXPECT_GT(ascent, 0);

    // A size no font can take writes no metrics.
    rect = TRectF{1, 2, 3, 4};
    // Reset because the call above wrote a real ascent; the -1 must now survive.
    ascent = -1;
    PlatformExtensions->GetTextMetrics(u"A", TFontDesc{u"IPAGothic", 0}, rect, ascent, descent, cap, x);
    EXPECT_EQ(rect.Right, 0);
    EXPECT_EQ(ascent, -1);
}
