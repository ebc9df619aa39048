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

// Results of 250 to 255 bytes: a sheet's name keeps the result's "~N" and
// the "_"; the result's stem gives way first, down to half the room, then
// the layout's name; a sheet with a layout name of which nothing fits
// is left out (no name). Run 2 and run 3 of one drawing keep their numbers.
TEST(SheetFileName, SheetsOfAResultAtTheByteLimitKeepItsNumberAndTheirLayout)
{
    TempFolder dir("sheet-full");
    const auto K = [](int n) { return StrToUtf8Bytes(std::u16string(static_cast<std::size_t>(n), u'図')); };
    const std::string digits247(247, '7');
    struct Case {
        std::string stem;        // of the result
        std::u16string part;
        std::string first;       // the first sheet's name, none when empty
        std::string second;      // the next one's, with "-1"
    };
    const Case cases[] = {
        {K(82), u"平面", K(81) + "_平面.jww", K(80) + "_平面-1.jww"},                        // 250 bytes
        {K(82) + "~1", u"平面", K(80) + "~1_平面.jww", K(80) + "~1_平面-1.jww"},             // 252
        {K(83), u"Layout1", K(81) + "_Layout1.jww", K(80) + "_Layout1-1.jww"},               // 253: run 1
        {K(83) + "a", u"Layout1", K(81) + "_Layout1.jww", K(80) + "_Layout1-1.jww"},         // 254
        {K(83) + "~1", u"Layout1", K(80) + "~1_Layout1.jww", K(79) + "~1_Layout1-1.jww"},    // 255: run 2
        {K(83) + "~2", u"Layout1", K(80) + "~2_Layout1.jww", K(79) + "~2_Layout1-1.jww"},    // run 3
        // A layout name longer than the room: the stem keeps half of it.
        {K(83) + "~1", std::u16string(100, u'図'), K(41) + "~1_" + K(41) + ".jww", K(41) + "~1_" + K(41) + "-1.jww"},
        // A number that leaves room for one byte of the layout name: "L"
        // fits, the "-1" after it does not, and nothing of "平面" fits.
        {"a~" + digits247, u"L", "a~" + digits247 + "_L.jww", ""},
        {"a~" + digits247, u"平面", "", ""},
        // A layout name without characters (all of them unfit for a file
        // name) is no name that does not fit.
        {K(83) + "~1", u"", K(82) + "~1_.jww", K(82) + "~1_-1.jww"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem.size());
        SCOPED_TRACE(StrToUtf8Bytes(c.part));
        TempFolder sub("sheet-full-case");
        std::set<std::string> taken;
        const fs::path dst = sub / (c.stem + ".jww");
        ASSERT_TRUE(std::ofstream(dst).good());
        const auto first = ChooseSheetFileName(dst, c.part, taken);
        const auto second = ChooseSheetFileName(dst, c.part, taken);
        EXPECT_EQ(Name(first), c.first.empty() ? "(none)" : c.first);
        EXPECT_EQ(Name(second), c.second.empty() ? "(none)" : c.second);
        // The names can really be created, beside the result.
        for (const auto& p : {first, second}) {
            if (!p) continue;
            EXPECT_LE(p->filename().string().size(), 255u);
            EXPECT_TRUE(std::ofstream(*p).good());
            EXPECT_EQ(p->parent_path(), sub.path());
        }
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
