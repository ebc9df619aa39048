// What a layout's sheet takes from the layout: its paper size, by the
// shorter side whichever way the sheet lies, its own view, which is no
// window onto the model, and its entities however wide the drawing's handles.

#include <gtest/gtest.h>

#include <set>

#include "sub/ExitCodes.h"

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

TEST_F(LayoutSheets, TheSheetsOwnViewIsTheOneOfIdOne)
{
    // "Sheet": the sheet's own view (id 1, not on layer "0") and a view of
    // the model at 1:2. "Twice": that view has id 1 too; the first of the
    // two is the sheet's.
    Convert("sheet_views");
    for (const char16_t* name : {u"Sheet", u"Twice"}) {
        SCOPED_TRACE(StrToUtf8Bytes(name));
        const jwwtest::JwwWalk w = Walk("sheet_views", name);
        const auto groups = ViewGroups(w);
        ASSERT_EQ(groups.size(), 15u);  // every group but the sheet's
        for (const auto& [group, scale] : groups) {
            EXPECT_EQ(group, u"ViewPort1");
            EXPECT_DOUBLE_EQ(scale, 2);
        }
        // The model's circle, seen once.
        int circles = 0;
        for (const auto& o : w.entities) {
            if (std::holds_alternative<TEntJwwEnko>(o.record) && o.as<TEntJwwEnko>().bZenEnFlg != 0) ++circles;
        }
        EXPECT_EQ(circles, 1);
    }
}

// The second conversion of a drawing named with 83 kanji gets a result
// whose name fills the 255 bytes ("~1" and ".jww" included). Its three
// sheets (the default "Layout1", "Upright" and "Lying") are still written,
// each with the result's "~1" and its whole layout name, the result's stem
// cut by whole characters to make room; the run is a plain success.
TEST_F(LayoutSheets, AResultNameOf255BytesKeepsItsSheets)
{
    const auto K = [](int n) { return StrToUtf8Bytes(std::u16string(static_cast<std::size_t>(n), u'図')); };
    const fs::path dst = out / (K(83) + "~1.jww");
    ASSERT_EQ(dst.filename().string().size(), 255u);
    EXPECT_EQ(form.FormShow({kCases / "portrait_sheet.dxf", dst}), kExitConverted);
    const std::string first = K(80) + "~1_Layout1.jww";
    const std::string upright = K(80) + "~1_Upright.jww";
    const std::string lying = K(81) + "~1_Lying.jww";
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(out)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{dst.filename().string(), first, upright, lying}));
    for (const std::string& name : {first, upright, lying}) {
        EXPECT_LE(name.size(), 255u);
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / name);
        EXPECT_TRUE(w.ok) << name;
        if (name != first) EXPECT_EQ(w.doc.Enthd.nZumen, 4) << name;  // A4
    }
}

TEST_F(LayoutSheets, SixteenDigitHandlesKeepTheSheetsEntities)
{
    // Every handle in 16 digits: the sheet's layout, block record and block
    // still name one another, so the LINE and the TEXT reach the sheet.
    Convert("wide_handles");
    const jwwtest::JwwWalk w = Walk("wide_handles", u"Sheet");
    EXPECT_EQ(OnLayer<TEntJwwLine>(w, u"PAPER").size(), 1u);
    const auto texts = OnLayer<TEntJwwMoji>(w, u"PAPER");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].str, u"WIDE");
}

}  // namespace
