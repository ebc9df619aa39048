#include "sub/SheetFileName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/Encoding.h"
#include "platform/tests/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Name(const std::optional<fs::path>& p) { return p ? p->filename().string() : std::string("(none)"); }

TEST(SheetFileName, RepeatedNamesAreNumberedInOrder)
{
    TempFolder dir("sheet-repeat");
    std::set<std::string> taken;
    const fs::path dst = dir / "plan.jww";
    EXPECT_EQ(Name(ChooseSheetFileName(dst, u"A", taken)), "plan_A.jww");
    EXPECT_EQ(Name(ChooseSheetFileName(dst, u"A", taken)), "plan_A-1.jww");
    EXPECT_EQ(Name(ChooseSheetFileName(dst, u"B", taken)), "plan_B.jww");
    EXPECT_EQ(Name(ChooseSheetFileName(dst, u"A", taken)), "plan_A-2.jww");
    // Names compare exactly: another letter case is another name.
    EXPECT_EQ(Name(ChooseSheetFileName(dst, u"a", taken)), "plan_a.jww");
    EXPECT_EQ(ChooseSheetFileName(dst, u"A", taken)->parent_path(), dir.path());
}

TEST(SheetFileName, WhatIsOnDiskIsNeverChosen)
{
    TempFolder dir("sheet-disk");
    std::ofstream(dir / "plan_Paper.jww") << "keep";
    fs::create_directory(dir / "plan_Paper-1.jww");
    std::set<std::string> taken;
    EXPECT_EQ(Name(ChooseSheetFileName(dir / "plan.jww", u"Paper", taken)), "plan_Paper-2.jww");
}

TEST(SheetFileName, LongNamesAreCutOnWholeCharactersToFit255Bytes)
{
    TempFolder dir("sheet-long");
    std::set<std::string> taken;
    const std::u16string part(100, u'図');  // 3 bytes each
    const auto first = ChooseSheetFileName(dir / "d.jww", part, taken);
    const auto second = ChooseSheetFileName(dir / "d.jww", part, taken);
    ASSERT_TRUE(first && second);
    const std::string a = first->filename().string();
    const std::string b = second->filename().string();
    EXPECT_EQ(a.size(), 255u);  // "d_" + 83 characters + ".jww"
    EXPECT_EQ(a, "d_" + StrToUtf8Bytes(std::u16string(83, u'図')) + ".jww");
    EXPECT_EQ(b, "d_" + StrToUtf8Bytes(std::u16string(82, u'図')) + "-1.jww");
    // A character outside the basic plane (4 bytes) is never split either.
    std::u16string wide;
    for (int i = 0; i < 70; ++i) wide += u"\U0001F600";
    const auto c = ChooseSheetFileName(dir / "d.jww", wide, taken);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->filename().string(), "d_" + StrToUtf8Bytes(wide.substr(0, 2 * 62)) + ".jww");
    // The names can really be created.
    EXPECT_TRUE(std::ofstream(*first).good());
}

TEST(SheetFileName, NoNameWhenNothingFits)
{
    TempFolder dir("sheet-none");
    std::set<std::string> taken;
    // With 250 bytes of stem the part is cut away whole; one more, and not
    // even "_" and ".jww" fit beside it.
    EXPECT_EQ(Name(ChooseSheetFileName(dir / (std::string(250, 'x') + ".jww"), u"A", taken)),
              std::string(250, 'x') + "_.jww");
    EXPECT_FALSE(ChooseSheetFileName(dir / (std::string(251, 'x') + ".jww"), u"A", taken));
}

}  // namespace
