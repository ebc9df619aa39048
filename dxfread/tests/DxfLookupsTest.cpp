#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxfread/tests/DxfTestSupport.h"

using LoadUnit::TDXFHeaderInfoField;
using LoadUnit::TDXFmodel;

TEST(DxfLookups, UnicodeEscapes) {
    struct Case {
        std::u16string in;
        std::u16string all;   // JwwVer 1 and UnicodeToStr
        std::u16string ansi;  // UnicodeToStr1 with JwwVer 0: what CP932 holds
    };
    const Case cases[] = {
        {u"A\\U+00B0B", u"A°B", u"A°B"},
        {u"\\u+2205", u"φ", u"φ"},
        {u"\\U+00B1", u"±", u"±"},
        {u"\\U+0041", u"A", u"A"},
        {u"\\U+4E00", u"\u4E00", u"\u4E00"},
        {u"\\U+5BF8\\U+6CD5-\\U+0175", u"寸法-ŵ", u"寸法-?"},  // CP932 lacks U+0175
        {u"\\U+D800", u"\xD800", u"?"},                        // half a pair
        {u"x\\u+00B0y\\U+00B1", u"x°y±", u"x°y±"},
        {u"a\\U+00zzb", u"ab", u"ab"},      // not hexadecimal: code 0
        {u"a\\U+0000b", u"ab", u"ab"},
        {u"end\\U+00B", u"end\\U+00B", u"end\\U+00B"},  // fewer than four digits left
        {u"\\U+005CU+0041", u"\\U+0041", u"\\U+0041"},  // a decoded "\" starts no new escape
        {u"\\U+0041\\U+0042", u"AB", u"AB"},
        {u"\\X+0041", u"\\X+0041", u"\\X+0041"},
        // CP932 characters, which every drawing can show.
        {u"A\\M+193FA\\M+1967B", u"A日本", u"A日本"},
        {u"\\M+1\\U+0041", u"\\M+1A", u"\\M+1A"},
        {u"\\M+293FAx\\M+19", u"\\M+293FAx\\M+19", u"\\M+293FAx\\M+19"},
        {u"", u"", u""},
    };
    TDXFmodel m;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in.begin(), c.in.end()));
        m.JwwVer = 0;
        EXPECT_EQ(m.UnicodeToStr(c.in), c.all);
        EXPECT_EQ(m.UnicodeToStr1(c.in), c.ansi);
        m.JwwVer = 1;
        EXPECT_EQ(m.UnicodeToStr1(c.in), c.all);
    }
}

namespace {

// A drawing with a model layout and two paper layouts, as the tables and
// OBJECTS of a 2000-format file give them: block records 1F (*Model_Space,
// layout 22), 1B (*Paper_Space, layout 1E) and 23 (*Paper_Space0, layout 26).
void AddLayouts(TDXFmodel& m) {
    auto rec = [&](int hnd, int lhnd, const std::u16string& nam) {
        auto& r = m.TableInfo.BlockRec.emplace_back();
        r.hnd = hnd;
        r.lhnd = lhnd;
        r.nam = nam;
    };
    rec(0x1F, 0x22, u"*Model_Space");
    rec(0x1B, 0x1E, u"*Paper_Space");
    rec(0x23, 0x26, u"*Paper_Space0");
    for (int h : {0x1E, 0x22, 0x26}) m.LayoutInfo.Layout.emplace_back().hnd = h;
    auto block = [&](const std::u16string& nam) { m.BlockInfo.Block.emplace_back().nam = nam; };
    block(u"$KR_Paper_Area_Works");
    block(u"__ARROW");
    block(u"*MODEL_SPACE");
    block(u"*PAPER_SPACE0");
    block(u"*Paper_Space");
}

}  // namespace

TEST(DxfLookups, LayoutsAndTheirBlocks) {
    TDXFmodel m;
    AddLayouts(m);
    EXPECT_EQ(m.GetModelLayoutIdx(), 1);
    // Block records and blocks are matched by name in any case.
    EXPECT_EQ(m.GetLayoutBlockIdx(0), 4);
    EXPECT_EQ(m.GetLayoutBlockIdx(1), 2);
    EXPECT_EQ(m.GetLayoutBlockIdx(2), 3);
    EXPECT_EQ(m.GetLayoutBlockIdx(3), -1);
    EXPECT_EQ(m.GetLayoutBlockIdx(-1), -1);
    EXPECT_EQ(m.GetEntLayoutIdx(0x1F), -1);  // model space has no layout of its own here
    EXPECT_EQ(m.GetEntLayoutIdx(0x1B), 0);
    EXPECT_EQ(m.GetEntLayoutIdx(0x23), 2);
    EXPECT_EQ(m.GetEntLayoutIdx(0x99), -1);
    EXPECT_EQ(m.GetEntLayoutIdx(0), -1);

    // Paper space is the layout whose block record owns block 0's entities.
    EXPECT_EQ(m.GetPaperLayoutIdx(), -2);  // block 0 is empty
    auto& b0 = m.BlockInfo.Block[0];
    b0.mem.eNo.push_back({0, 0});
    EXPECT_EQ(m.GetPaperLayoutIdx(), -2);  // no owner handle was met
    b0.shnd = 0x23;
    EXPECT_EQ(m.GetPaperLayoutIdx(), 2);
    b0.shnd = 0x77;
    EXPECT_EQ(m.GetPaperLayoutIdx(), -1);

    // Block 0 is never a layout's block, even when its name is the one asked
    // for; a later block of that name is.
    m.TableInfo.BlockRec[1].nam = u"$kr_paper_area_works";
    EXPECT_EQ(m.GetLayoutBlockIdx(0), -1);
    m.BlockInfo.Block.emplace_back().nam = u"$KR_Paper_Area_Works";
    EXPECT_EQ(m.GetLayoutBlockIdx(0), 5);
    m.BlockInfo.Block.pop_back();
    m.TableInfo.BlockRec[1].nam = u"*Paper_Space";

    // A layout without a handle is not the one of a block record without a
    // layout handle.
    m.TableInfo.BlockRec.emplace_back().nam = u"*Paper_Space";
    m.LayoutInfo.Layout.emplace_back();
    EXPECT_EQ(m.GetLayoutBlockIdx(3), -1);
    m.LayoutInfo.Layout.pop_back();

    // A block record without a layout handle.
    m.TableInfo.BlockRec[0].lhnd = -1;
    EXPECT_EQ(m.GetModelLayoutIdx(), -2);
    m.TableInfo.BlockRec[0].lhnd = 0x55;
    EXPECT_EQ(m.GetModelLayoutIdx(), -1);

    // Without layouts nothing is a layout, and no answer is an index.
    m.LayoutInfo.Layout.clear();
    EXPECT_EQ(m.GetModelLayoutIdx(), -3);
    EXPECT_EQ(m.GetPaperLayoutIdx(), -3);
    EXPECT_EQ(m.GetLayoutBlockIdx(0), -1);
    EXPECT_EQ(m.GetEntLayoutIdx(0x1B), -1);
}

// Block records without 340, as some writers of 2000-format files leave
// them: each layout is still tied to its record by its own 330, and the
// model layout is known by its record or, without one, by its name.
TEST(DxfLookups, LayoutsThatNameTheirBlockRecords) {
    TDXFmodel m;
    AddLayouts(m);
    for (auto& r : m.TableInfo.BlockRec) r.lhnd = -1;
    const LoadUnit::TDxfHandle recOf[] = {0x1B, 0x1F, 0x23};
    for (std::size_t i = 0; i < 3; ++i) m.LayoutInfo.Layout[i].bhnd = recOf[i];
    EXPECT_EQ(m.GetModelLayoutIdx(), 1);
    EXPECT_EQ(m.GetLayoutBlockIdx(0), 4);
    EXPECT_EQ(m.GetLayoutBlockIdx(2), 3);
    EXPECT_EQ(m.GetEntLayoutIdx(0x1F), -1);
    EXPECT_EQ(m.GetEntLayoutIdx(0x1B), 0);
    EXPECT_EQ(m.GetEntLayoutIdx(0x23), 2);
    auto& b0 = m.BlockInfo.Block[0];
    b0.mem.eNo.push_back({0, 0});
    b0.shnd = 0x23;
    EXPECT_EQ(m.GetPaperLayoutIdx(), 2);

    // A record's own 340 is not overruled by a layout that names it: record
    // 1B names layout 26, and layout 1E gets no record of its own.
    TDXFmodel n;
    AddLayouts(n);
    n.TableInfo.BlockRec[2].lhnd = -1;
    n.TableInfo.BlockRec[1].lhnd = 0x26;
    n.LayoutInfo.Layout[0].bhnd = 0x1B;
    EXPECT_EQ(n.GetLayoutBlockIdx(0), -1);
    EXPECT_EQ(n.GetLayoutBlockIdx(2), 4);
    EXPECT_EQ(n.GetEntLayoutIdx(0x1B), 2);
    EXPECT_EQ(n.GetEntLayoutIdx(0x23), -1);  // no layout names it

    // Neither side ties the model layout to its record: its name does, in
    // any case and spacing; without it there is none.
    TDXFmodel o;
    AddLayouts(o);
    for (auto& r : o.TableInfo.BlockRec) r.lhnd = -1;
    o.LayoutInfo.Layout[0].nam = u"Layout1";
    o.LayoutInfo.Layout[2].nam = u" model";
    EXPECT_EQ(o.GetModelLayoutIdx(), 2);
    o.LayoutInfo.Layout[2].nam = u"Models";
    EXPECT_EQ(o.GetModelLayoutIdx(), -2);
    // A 340 that names no layout falls back the same way.
    o.TableInfo.BlockRec[0].lhnd = 0x55;
    EXPECT_EQ(o.GetModelLayoutIdx(), -1);
    o.LayoutInfo.Layout[1].nam = u"Model";
    EXPECT_EQ(o.GetModelLayoutIdx(), 1);
}

TEST(DxfLookups, StyleIndexesByNameInAnyCase) {
    TDXFmodel m;
    for (auto n : {u"Standard", u"Annotative", u"standard"}) m.TableInfo.Style.emplace_back().nam = n;
    for (auto n : {u"ISO-25", u"Arch"}) m.TableInfo.DimStyle.emplace_back().nam = n;
    m.MLinesInfo.MLineStl.emplace_back().nam = u"STANDARD";
    EXPECT_EQ(m.GetTextStyleIndex(u"STANDARD"), 0);
    EXPECT_EQ(m.GetTextStyleIndex(u"annotative"), 1);
    EXPECT_EQ(m.GetTextStyleIndex(u"Other"), -1);
    EXPECT_EQ(m.GetTextStyleIndex(u""), -1);
    EXPECT_EQ(m.GetDimStyleIndex(u"arch"), 1);
    EXPECT_EQ(m.GetDimStyleIndex(u"ISO"), -1);
    EXPECT_EQ(m.GetMLineStyleIndex(u"Standard"), 0);
    EXPECT_EQ(m.GetMLineStyleIndex(u"X"), -1);
    TDXFmodel empty;
    EXPECT_EQ(empty.GetMLineStyleIndex(u"STANDARD"), -1);
    // A style added after a search is found by the next one.
    m.TableInfo.Style.emplace_back().nam = u"Late";
    EXPECT_EQ(m.GetTextStyleIndex(u"LATE"), 3);
    EXPECT_EQ(m.GetTextStyleIndex(u"standard"), 0);
}

namespace {

std::vector<TDXFHeaderInfoField> Params(std::initializer_list<std::pair<int, std::u16string>> ps) {
    std::vector<TDXFHeaderInfoField> out;
    for (const auto& [g, v] : ps) out.push_back({g, v});
    return out;
}

}  // namespace

TEST(DxfLookups, DimensionArrowAndValues) {
    TDXFmodel m;
    auto style = [&](const std::u16string& nam, std::vector<TDXFHeaderInfoField> p) {
        auto& s = m.TableInfo.DimStyle.emplace_back();
        s.nam = nam;
        s.param = std::move(p);
    };
    style(u"ZeroScale", Params({{41, u"2.5"}, {40, u"0"}}));
    style(u"Scaled", Params({{41, u"2.5"}, {40, u"10"}}));
    style(u"Named", Params({{5, u"Dot"}, {41, u"1"}}));
    style(u"Plain", Params({{5, u"Open30"}}));
    style(u"ByHandle", Params({{341, u"2a"}, {41, u"3"}}));
    style(u"ByBlockHandle", Params({{341, u"3C"}}));
    m.TableInfo.BlockRec.emplace_back().nam = u"_DOT";
    auto& rec = m.TableInfo.BlockRec.emplace_back();
    rec.hnd = 0x2A;
    rec.nam = u"MyArrow";
    auto& blk = m.BlockInfo.Block.emplace_back();
    blk.shnd = 0x3C;
    blk.blknam = u"Tick";

    struct Case {
        std::u16string style;
        std::vector<TDXFHeaderInfoField> over;
        int pn;
        std::u16string block;
        double size;
    };
    const std::vector<Case> cases = {
        {u"ZeroScale", {}, 0, u"__ARROW", 2.5},  // a scale of 0 counts as 1
        {u"Scaled", {}, 0, u"__ARROW", 25},
        {u"scaled", Params({{41, u"1"}}), 1, u"__ARROW", 10},  // the override wins
        {u"Scaled", Params({{41, u"1"}}), 0, u"__ARROW", 25},  // pn limits the overrides
        {u"Scaled", Params({{41, u"1"}}), 7, u"__ARROW", 10},  // pn beyond the list
        {u"Missing", Params({{41, u"4"}, {40, u"2"}}), 2, u"__ARROW", 1},
        {u"Named", {}, 0, u"_DOT", 1},     // a built-in arrowhead's block
        {u"Plain", {}, 0, u"OPEN30", 1},   // no such block: the name as given
        {u"ByHandle", {}, 0, u"MYARROW", 3},
        {u"ByBlockHandle", {}, 0, u"TICK", 1},
        {u"Plain", Params({{5, u"dot"}}), 1, u"_DOT", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style.begin(), c.style.end()) + " " + std::to_string(c.pn));
        std::u16string b = u"old";
        double sz = -1;
        m.GetDimArrow(c.style, c.pn, c.over, b, sz);
        EXPECT_EQ(b, c.block);
        EXPECT_DOUBLE_EQ(sz, c.size);
    }

    const auto over = Params({{41, u"7"}, {140, u"x"}, {41, u"8"}});
    EXPECT_EQ(m.GetDimVal(u"Scaled", 41, 0, over), u"2.5");
    EXPECT_EQ(m.GetDimVal(u"Scaled", 41, 1, over), u"7");
    EXPECT_EQ(m.GetDimVal(u"Scaled", 41, 3, over), u"8");
    EXPECT_EQ(m.GetDimVal(u"Scaled", 41, 99, over), u"8");
    EXPECT_EQ(m.GetDimVal(u"Scaled", 140, 3, over), u"x");
    EXPECT_EQ(m.GetDimVal(u"Scaled", 44, 3, over), u"");
    EXPECT_EQ(m.GetDimVal(u"Missing", 41, 3, over), u"");  // the overrides need a style
}
