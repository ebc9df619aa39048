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

// A result whose own name fills the 255 bytes (83 kanji, "~1" and ".jww"
// after two conversions of one drawing) still gets its sheets: the result's
// name gives way by whole characters, as the part does.
TEST(SheetFileName, AResultNameThatFillsTheBytesIsCutForItsSheets)
{
    TempFolder dir("sheet-full");
    const std::string kanji = StrToUtf8Bytes(std::u16string(83, u'図'));
    struct Case {
        std::string stem;      // of the result
        std::string first;     // the first sheet's name, "-1" the second's
        std::string second;
    };
    const Case cases[] = {
        // Room for "_" and ".jww" only: the part is cut away whole.
        {std::string(250, 'x'), std::string(250, 'x') + "_.jww", std::string(248, 'x') + "_-1.jww"},
        // The longest a result can be; "-1" takes a whole character more.
        {kanji + "~1", kanji + "~_.jww", StrToUtf8Bytes(std::u16string(82, u'図')) + "_-1.jww"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem.size());
        std::set<std::string> taken;
        const fs::path dst = dir / (c.stem + ".jww");
        ASSERT_TRUE(std::ofstream(dst).good());
        const auto first = ChooseSheetFileName(dst, u"平面", taken);
        const auto second = ChooseSheetFileName(dst, u"平面", taken);
        EXPECT_EQ(Name(first), c.first);
        EXPECT_EQ(Name(second), c.second);
        // The names can really be created, beside the result.
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(std::ofstream(*first).good());
        EXPECT_TRUE(std::ofstream(*second).good());
        EXPECT_EQ(first->parent_path(), dir.path());
    }
}

// "/" keeps the meaning of a scale in its full-width twin; the other
// characters that file names on Windows cannot hold, and control
// characters, are left out.
TEST(SheetFileName, TheLayoutNameAsAFileNamePart)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"1/100 平面", u"1／100 平面"},
        {u"A//B/", u"A／／B／"},
        {u"a\\b:c*d?e\"f<g>h|i", u"abcdefghi"},
        {u"a\tb\r\n", u"ab"},
        {u"", u""},
    };
    for (const auto& [name, part] : cases) EXPECT_EQ(SheetNamePart(name), part) << StrToUtf8Bytes(name);
}

}  // namespace
