// What a layout's sheet takes from the layout: its paper size, by the
// shorter side whichever way the sheet lies, its own view, which is no
// window onto the model, and its entities however wide the drawing's handles.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "sub/ExitCodes.h"

#include "sub/tests/CaseConversion.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

using namespace casetest;
using convtest::Dxf;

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

// A plan of two layouts, each with its own view first (layer "0", the whole
// sheet at 1:1), a view of the model at 1:2 (layer "VP") and a frame line;
// the VIEWPORTs carry the ids given (group 69), or none. The sheet "L1"
// lies among the model's entities, "L2" in a block of its own.
Dxf TwoLayoutPlan(std::optional<std::pair<int, int>> ids)
{
    const std::u16string rec[] = {u"100", u"110", u"120"};
    const std::u16string blk[] = {u"101", u"111", u"121"};
    const std::u16string lay[] = {u"102", u"112", u"122"};
    const std::u16string name[] = {u"*Model_Space", u"*Paper_Space", u"*Paper_Space0"};
    int handle = 0x1000;
    auto sheet = [&](Dxf& d, int k, bool amongModel) {
        auto start = [&](const std::u16string& kind, const std::u16string& layer) {
            d.P(0, kind).I(5, handle++);
            if (amongModel) d.P(330, rec[k]);
            d.P(100, u"AcDbEntity");
            if (amongModel) d.I(67, 1);
            d.P(8, layer);
        };
        auto id = [&](int v) {
            if (ids) d.I(69, v);
        };
        start(u"VIEWPORT", u"0");
        d.Xy(10, 210, 148.5).R(40, 420).R(41, 297);
        id(ids ? ids->first : 0);
        d.R(12, 210).R(22, 148.5).R(45, 297);
        start(u"VIEWPORT", u"VP");
        d.Xy(10, 200, 150).R(40, 150).R(41, 100);
        id(ids ? ids->second : 0);
        d.R(12, 50).R(22, 50).R(45, 200);
        start(u"LINE", u"FRAME");
        d.Xy(10, 20, 20).Xy(11, 40, 20);
    };
    Dxf d;
    d.Header(u"AC1032");
    d.Section(u"TABLES").Table(u"BLOCK_RECORD");
    for (int k = 0; k < 3; ++k) d.P(0, u"BLOCK_RECORD").P(5, rec[k]).P(2, name[k]).P(340, lay[k]);
    d.EndTable().End();
    d.Section(u"BLOCKS");
    for (int k = 0; k < 3; ++k) {
        d.P(0, u"BLOCK").P(5, blk[k]).P(330, rec[k]).P(8, u"0").P(2, name[k]).I(70, 0).Xy(10, 0, 0).P(3, name[k]);
        if (k == 2) sheet(d, k, false);
        d.P(0, u"ENDBLK").P(8, u"0");
    }
    d.End();
    d.Section(u"ENTITIES");
    d.Line(u"M", 0, 0, 100, 100).Circle(u"M", 50, 50, 20);
    sheet(d, 1, true);
    d.End();
    d.Section(u"OBJECTS");
    for (int k = 0; k < 3; ++k) {
        d.P(0, u"LAYOUT").P(5, lay[k]).P(100, u"AcDbPlotSettings").P(1, u"").P(100, u"AcDbLayout");
        d.P(1, k == 0 ? std::u16string(u"Model") : u"L" + std::u16string(1, static_cast<char16_t>(u'0' + k)));
        d.I(70, 1).P(330, rec[k]);
    }
    d.End().Eof();
    return d;
}

// Ids that name no view (-1 on every VIEWPORT, as AutoCAD 2018 saved a
// plan), or none at all, leave the rule of the first VIEWPORT on layer "0":
// each sheet comes out as it does with ids 1 and 2, byte for byte.
TEST_F(LayoutSheets, TheFirstViewOnLayerZeroIsTheSheetsWhereNoIdIsOne)
{
    const std::vector<std::pair<std::string, std::optional<std::pair<int, int>>>> plans{
        {"ids", std::pair{1, 2}}, {"minus", std::pair{-1, -1}}, {"none", std::nullopt}};
    for (const auto& [tag, ids] : plans) {
        fs::create_directories(dir / tag);
        fs::create_directories(out / tag);
        WriteBytes(dir / tag / "plan.dxf", TwoLayoutPlan(ids).Cp932());
        form.Proc(dir / tag / "plan.dxf", out / tag / "plan.jww");
    }
    for (const char* sheet : {"plan_L1.jww", "plan_L2.jww"}) {
        SCOPED_TRACE(sheet);
        // As the ids say: one view of the model at 1:2, whose frame, the
        // sheet's frame line and the model's line make six lines.
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / "ids" / sheet);
        ASSERT_TRUE(w.ok) << w.error;
        const auto groups = ViewGroups(w);
        ASSERT_EQ(groups.size(), 15u);
        for (const auto& [group, scale] : groups) {
            EXPECT_EQ(group, u"ViewPort1");
            EXPECT_DOUBLE_EQ(scale, 2);
        }
        EXPECT_EQ(convtest::Records<TEntJwwLine>(w).size(), 6u);
        EXPECT_EQ(convtest::Records<TEntJwwEnko>(w).size(), 1u);
        const std::string expected = ReadBytes(out / "ids" / sheet);
        for (const char* tag : {"minus", "none"}) EXPECT_EQ(ReadBytes(out / tag / sheet), expected) << tag;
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
