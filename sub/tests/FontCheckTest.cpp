/*
 * Checks how a form looks up a font name among the installed families: the result is an index into
 * a sorted list, or -1. A fake put in the global PlatformExtensions supplies the families and
 * counts the requests, so the tests can tell a cached list from a new one. Each test installs its
 * fake before the first lookup.
 */
#include "sub/Form1.h"

#include "common/InstalledFonts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Installed fonts as a test wants them; fails the first `failures` calls.
class FakeFonts : public TPlatformExtensions {
public:
    FakeFonts(std::vector<std::u16string> names, int failures) : names_(std::move(names)), failures_(failures) {}
    void GetSystemFonts(std::vector<std::u16string>& list) override
    {
        // Counted before the throw, so a failed request shows in the total too.
        ++calls;
        if (failures_ > 0) {
            --failures_;
            throw std::runtime_error("no font configuration");
        }
        list.insert(list.end(), names_.begin(), names_.end());
    }
    void GetRunningAplications(std::vector<std::u16string>&) override {}
    void GetTextMetrics(const std::u16string&, const TFontDesc&, TRectF&, float&, float&, float&, float&) override {}
    void ShellOpen(const std::u16string&) override {}

    int calls = 0;

private:
    std::vector<std::u16string> names_;
    int failures_;
};

class FontCheck : public ::testing::Test {
protected:
    FakeFonts& Install(std::vector<std::u16string> names, int failures = 0)
    {
        auto fake = std::make_unique<FakeFonts>(std::move(names), failures);
        // Taken before the move empties the pointer; valid until PlatformExtensions is replaced,
        // at the latest in TearDown.
        FakeFonts& ref = *fake;
        PlatformExtensions = std::move(fake);
        return ref;
    }
    void TearDown() override { PlatformExtensions = std::move(saved_); }

    TForm1 form;

private:
    std::unique_ptr<TPlatformExtensions> saved_ = std::move(PlatformExtensions);
};

TEST_F(FontCheck, InstalledFamiliesAreFoundInAnyCase) {
    FakeFonts& fake = Install({u"MS Gothic", u"IPAexMincho", u"arial", u"ＭＳ 明朝"});
    EXPECT_EQ(form.CheckFontName(u"Arial"), 0);  // sorted without regard to case
    ASSERT_TRUE(form.FontList);
    // By plain code units "arial" would follow "MS Gothic"; here it comes first, which gives the
    // indexes 0, 2 and 3 checked around this line.
    EXPECT_EQ(*form.FontList, (std::vector<std::u16string>{u"arial", u"IPAexMincho", u"MS Gothic", u"ＭＳ 明朝"}));
    EXPECT_EQ(form.CheckFontName(u"ms gothic"), 2);
    EXPECT_EQ(form.CheckFontName(u"ｍｓ 明朝"), 3);
    EXPECT_EQ(form.CheckFontName(u"Helvetica"), -1);
    EXPECT_EQ(form.CheckFontName(u""), -1);
    EXPECT_EQ(fake.calls, 1);  // the list is made once
}

TEST_F(FontCheck, ShapeFontsAreNeverInstalled) {
    FakeFonts& fake = Install({u"txt", u"romans.shx", u"Bigfont"});
    for (const char16_t* name : {u"romans.shx", u"ROMANS.SHX", u"txt", u"TXT", u"BigFont", u"extfont", u"EXTFONT2"}) {
        EXPECT_EQ(form.CheckFontName(name), -1);
    }
    // Zero requests shows these names are turned down before the list is made, even "txt", which
    // the fake does offer.
    EXPECT_EQ(fake.calls, 0);
    EXPECT_EQ(form.CheckFontName(u"txt2"), -1);
    EXPECT_EQ(fake.calls, 1);
}

TEST_F(FontCheck, AListThatCannotBeMadeIsTriedAgain) {
    FakeFonts& fake = Install({u"IPAGothic"}, 1);
    EXPECT_EQ(form.CheckFontName(u"IPAGothic"), -1);
    // The failed attempt leaves no list behind, so the next lookup asks again and finds index 0.
    EXPECT_FALSE(form.FontList);
    EXPECT_EQ(form.CheckFontName(u"IPAGothic"), 0);
    EXPECT_EQ(fake.calls, 2);
}

}  // namespace
