// What a layout's sheet takes from the layout: its paper size, by the
// shorter side whichever way the sheet lies, its own view, which is no
// window onto the model, and its entities however wide the drawing's handles
// and whether or not its block record names it; the model layout makes no
// sheet.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

// One VIEWPORT of a plan's sheets: its layer, its id (group 69) when the
// file gives one, and whether it covers the whole sheet at 1:1 (as a
// sheet's own view does) or shows the model at 1:2.
struct PlanView {
    std::u16string layer;
    std::optional<int> id;
    bool whole = false;
};

// A plan of two layouts, each holding the VIEWPORTs given and a frame line
// (layer "FRAME"); the model holds a line and a circle. The sheet "L1" lies
// among the model's entities, "L2" in a block of its own.
Dxf LayoutPlan(const std::vector<PlanView>& views)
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
        for (const PlanView& v : views) {
            start(u"VIEWPORT", v.layer);
            if (v.whole) {
                d.Xy(10, 210, 148.5).R(40, 420).R(41, 297);
            } else {
                d.Xy(10, 200, 150).R(40, 150).R(41, 100);
            }
            if (v.id) d.I(69, *v.id);
            if (v.whole) {
                d.R(12, 210).R(22, 148.5).R(45, 297);
            } else {
                d.R(12, 50).R(22, 50).R(45, 200);
            }
        }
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

// The plan with its own view first (layer "0", the whole sheet) and a view
// of the model (layer "VP"), with the ids given or none.
Dxf TwoLayoutPlan(std::optional<std::pair<int, int>> ids)
{
    return LayoutPlan({{u"0", ids ? std::optional(ids->first) : std::nullopt, true},
                       {u"VP", ids ? std::optional(ids->second) : std::nullopt, false}});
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

// Ids of 2 and more without a 1 name views of the model only, also on
// layer "0" (some writers put everything there), wherever they lie; ids
// absent or -1 leave the first VIEWPORT on layer "0" as the sheet's own
// view, and a view of id 1 is the sheet's wherever it lies.
TEST_F(LayoutSheets, IdsWithoutOneLeaveEveryViewToTheModel)
{
    const std::u16string vp1 = u"ViewPort1", vp2 = u"ViewPort2";
    struct Case {
        std::string tag;
        std::vector<PlanView> views;
        std::set<std::u16string> groups;  // the view groups' names
        std::size_t circles;              // the model's circle, once per view of the model
        int lines;                        // -1: not counted
    };
    const std::vector<Case> cases{
        // The view's frame, the sheet's frame line and the model's line.
        {"two", {{u"0", 2}}, {vp1}, 1, 6},
        {"minus", {{u"0", -1}}, {}, 0, 1},
        {"none", {{u"0", std::nullopt}}, {}, 0, 1},
        {"zero", {{u"0", 0}}, {}, 0, 1},
        {"twoThree", {{u"0", 2, true}, {u"0", 3}}, {vp1, vp2}, 2, -1},
        {"oneTwo", {{u"0", 1, true}, {u"0", 2}}, {vp1}, 1, 6},
        {"twoOne", {{u"0", 2}, {u"0", 1, true}}, {vp1}, 1, 6},
    };
    for (const Case& c : cases) {
        fs::create_directories(dir / c.tag);
        fs::create_directories(out / c.tag);
        WriteBytes(dir / c.tag / "plan.dxf", LayoutPlan(c.views).Cp932());
        form.Proc(dir / c.tag / "plan.dxf", out / c.tag / "plan.jww");
        for (const char* sheet : {"plan_L1.jww", "plan_L2.jww"}) {
            SCOPED_TRACE(c.tag + " " + sheet);
            const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / c.tag / sheet);
            ASSERT_TRUE(w.ok) << w.error;
            std::set<std::u16string> groups;
            for (const auto& g : ViewGroups(w)) groups.insert(g.first);
            EXPECT_EQ(groups, c.groups);
            EXPECT_EQ(convtest::Records<TEntJwwEnko>(w).size(), c.circles);
            if (c.lines >= 0) EXPECT_EQ(convtest::Records<TEntJwwLine>(w).size(), static_cast<std::size_t>(c.lines));
        }
    }
}

// A 2000-format plan of one layout, "Sheet", whose entities lie among the
// model's (a frame line, its own view and a view of the model); the model
// holds a line and a circle. The block records name their layouts (340)
// when records340 is set, the layouts their block records (330 after the
// name) when layouts330 is.
Dxf OneLayoutPlan(bool records340, bool layouts330)
{
    const std::u16string rec[] = {u"1F", u"1B"};
    const std::u16string lay[] = {u"22", u"1E"};
    const std::u16string name[] = {u"*Model_Space", u"*Paper_Space"};
    Dxf d;
    d.Header(u"AC1015");
    d.Section(u"TABLES").Table(u"BLOCK_RECORD");
    for (int k = 0; k < 2; ++k) {
        d.P(0, u"BLOCK_RECORD").P(5, rec[k]).P(100, u"AcDbSymbolTableRecord").P(100, u"AcDbBlockTableRecord");
        d.P(2, name[k]);
        if (records340) d.P(340, lay[k]);
    }
    d.EndTable().End();
    d.Section(u"BLOCKS");
    for (int k = 0; k < 2; ++k) {
        d.P(0, u"BLOCK").P(5, k == 0 ? u"20" : u"1C").P(330, rec[k]).P(8, u"0").P(2, name[k]).I(70, 0);
        d.Xy(10, 0, 0).P(3, name[k]).P(0, u"ENDBLK").P(8, u"0");
    }
    d.End();
    d.Section(u"ENTITIES");
    d.Line(u"M", 0, 0, 100, 100).Circle(u"M", 50, 50, 20);
    int handle = 0x100;
    auto start = [&](const std::u16string& kind, const std::u16string& layer) {
        d.P(0, kind).I(5, handle++).P(330, rec[1]).P(100, u"AcDbEntity").I(67, 1).P(8, layer);
    };
    start(u"VIEWPORT", u"0");
    d.Xy(10, 210, 148.5).R(40, 420).R(41, 297).I(69, 1).R(12, 210).R(22, 148.5).R(45, 297);
    start(u"VIEWPORT", u"VP");
    d.Xy(10, 200, 150).R(40, 150).R(41, 100).I(69, 2).R(12, 50).R(22, 50).R(45, 200);
    start(u"LINE", u"FRAME");
    d.Xy(10, 20, 20).Xy(11, 40, 20);
    d.End();
    d.Section(u"OBJECTS");
    for (int k = 0; k < 2; ++k) {
        d.P(0, u"LAYOUT").P(5, lay[k]).P(330, u"1A").P(100, u"AcDbPlotSettings").P(1, u"");
        d.P(100, u"AcDbLayout").P(1, k == 0 ? u"Model" : u"Sheet").I(70, 1).I(71, k);
        if (layouts330) d.P(330, rec[k]);
    }
    d.End().Eof();
    return d;
}

// Block records without 340 (as a mechanical design program writes them):
// the model layout, known by its LAYOUT's block record or by its name
// "Model", is no sheet of its own; the sheet, tied to its record by its
// LAYOUT's 330, comes out as it does where the records name their layouts.
TEST_F(LayoutSheets, BlockRecordsThatNameNoLayoutMakeNoSheetOfTheModel)
{
    const std::vector<std::tuple<std::string, bool, bool>> plans{
        {"linked", true, true}, {"unlinked", false, true}, {"named", false, false}};
    for (const auto& [tag, records340, layouts330] : plans) {
        SCOPED_TRACE(tag);
        fs::create_directories(dir / tag);
        fs::create_directories(out / tag);
        WriteBytes(dir / tag / "plan.dxf", OneLayoutPlan(records340, layouts330).Cp932());
        EXPECT_EQ(form.FormShow({dir / tag / "plan.dxf", out / tag / "plan.jww"}), kExitConverted);
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(out / tag)) names.insert(e.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"plan.jww", "plan_Sheet.jww"}));
    }
    // The sheet's frame line, the frame of its view of the model and the
    // model's line and circle seen through it.
    const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / "linked" / "plan_Sheet.jww");
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(convtest::Records<TEntJwwLine>(w).size(), 6u);
    EXPECT_EQ(convtest::Records<TEntJwwEnko>(w).size(), 1u);
    for (const char* file : {"plan.jww", "plan_Sheet.jww"}) {
        EXPECT_EQ(ReadBytes(out / "unlinked" / file), ReadBytes(out / "linked" / file)) << file;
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
