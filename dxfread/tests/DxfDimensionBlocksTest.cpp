// The blocks given to dimensions written without one: the value text as the
// style and the entity's overrides write it, the lines of a rotated
// dimension in closed form, which dimensions get a block, and the bound on
// how many do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxfread/DxfDimensionBlocks.h"
#include "dxfread/tests/DxfTestSupport.h"

namespace {

using dxftest::Model;
using dxftest::Pairs;
using dxftest::Section;
using dxftest::TempDir;
using Pair = std::pair<std::string, std::string>;

// A horizontal dimension from (0, 0) to (12.5, 0) with its line through
// (0, 5), of style S, with the extra pairs given.
std::string Dimension(const std::vector<Pair>& extra, const std::string& block = "") {
    std::string s = Pairs({{"0", "DIMENSION"}, {"8", "0"}});
    if (!block.empty()) s += Pairs({{"2", block}});
    s += Pairs({{"3", "S"}, {"70", "0"}, {"10", "0"}, {"20", "5"}, {"30", "0"}, {"13", "0"}, {"23", "0"}, {"33", "0"},
                {"14", "12.5"}, {"24", "0"}, {"34", "0"}});
    for (const auto& [c, v] : extra) s += c + "\r\n" + v + "\r\n";
    return s;
}

// A table of dimension style S with the pairs given (none: no table).
std::string Tables(const std::vector<Pair>& style) {
    if (style.empty()) return {};
    std::string s = Pairs({{"0", "TABLE"}, {"2", "DIMSTYLE"}, {"0", "DIMSTYLE"}, {"2", "S"}, {"70", "0"}});
    for (const auto& [c, v] : style) s += c + "\r\n" + v + "\r\n";
    return Section("TABLES", s + Pairs({{"0", "ENDTAB"}}));
}

void Load(Model& m, const TempDir& dir, const std::string& body) {
    ASSERT_TRUE(m.LoadDXF(dir.Write("d.dxf", body + Pairs({{"0", "EOF"}})), dir.path() / "d.jww"));
}

const LoadUnit::TDXFBlockField* BlockOf(const Model& m, const std::u16string& name) {
    for (const auto& b : m.BlockInfo.Block)
        if (b.nam == name) return &b;
    return nullptr;
}

TEST(DxfDimensionBlocks, TheValueTextAsTheStyleAndTheEntityWriteIt) {
    struct Case {
        const char* what;
        std::vector<Pair> style;
        std::vector<Pair> entity;
        const char16_t* text;  // null: no text
    };
    const std::vector<Pair> zin8 = {{"78", "8"}};
    const std::vector<Case> cases = {
        {"no style: four decimals", {}, {}, u"12.5000"},
        {"trailing zeros suppressed", zin8, {}, u"12.5"},
        {"scaled, one decimal", {{"144", "2"}, {"271", "1"}}, {}, u"25.0"},
        {"rounded to 5", {{"45", "5"}, {"78", "8"}}, {}, u"15"},
        {"suffix by DIMPOST", {{"78", "8"}, {"3", "<> mm"}}, {}, u"12.5 mm"},
        {"DIMPOST without <> follows", {{"78", "8"}, {"3", "m"}}, {}, u"12.5m"},
        {"comma separator", {{"78", "8"}, {"278", "44"}}, {}, u"12,5"},
        {"leading zero suppressed", {{"78", "12"}, {"144", "0.01"}}, {}, u".125"},
        {"the text around <>", zin8, {{"1", "<> long"}}, u"12.5 long"},
        {"a text of its own", zin8, {{"1", "ABC"}}, u"ABC"},
        {"a single blank hides it", zin8, {{"1", " "}}, nullptr},
        {"the points measure, not group 42", zin8, {{"42", "7.25"}}, u"12.5"},
        {"a negative 42 is measured again", zin8, {{"42", "-1"}}, u"12.5"},
        {"the entity's DSTYLE override",
         zin8,
         {{"1001", "ACAD"}, {"1000", "DSTYLE"}, {"1002", "{"}, {"1070", "144"}, {"1040", "3"}, {"1002", "}"}},
         u"37.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Model m;
        Load(m, dir, Tables(c.style) + Section("ENTITIES", Dimension(c.entity)));
        ASSERT_EQ(m.EntityInfo.eDim.size(), 1u);
        const auto* b = BlockOf(m, m.EntityInfo.eDim[0].nam);
        ASSERT_NE(b, nullptr);
        if (c.text == nullptr) {
            EXPECT_TRUE(b->mem.eMText.empty());
        } else {
            ASSERT_EQ(b->mem.eMText.size(), 1u);
            EXPECT_EQ(b->mem.eMText[0].ms, c.text);
        }
        EXPECT_EQ(m.DimensionsNotBuilt, 0);
    }
}

// With AutoCAD's defaults (DIMEXO 0.0625, DIMEXE 0.18, DIMASZ 0.18, DIMTXT
// 0.18, DIMGAP 0.09): extension lines from the points up past the line, the
// line between the arrows' bases, the default arrow at each end pointing
// out, the text centred above the line's middle.
TEST(DxfDimensionBlocks, ARotatedDimensionInClosedForm) {
    TempDir dir;
    Model m;
    Load(m, dir, Section("ENTITIES", Dimension({{"12", "3"}, {"22", "4"}, {"32", "0"}})));
    const auto* b = BlockOf(m, m.EntityInfo.eDim[0].nam);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->nam.substr(0, 2), u"*D");
    // Inserted at group 12, its base is there too.
    EXPECT_EQ(b->ip.x, 3);
    EXPECT_EQ(b->ip.y, 4);
    const auto& l = b->mem.eLine;
    ASSERT_EQ(l.size(), 3u);
    auto expectLine = [](const LoadUnit::TDXFEntLineField& e, double x1, double y1, double x2, double y2) {
        EXPECT_NEAR(e.p1.x, x1, 1e-12);
        EXPECT_NEAR(e.p1.y, y1, 1e-12);
        EXPECT_NEAR(e.p2.x, x2, 1e-12);
        EXPECT_NEAR(e.p2.y, y2, 1e-12);
    };
    expectLine(l[0], 0, 0.0625, 0, 5.18);
    expectLine(l[1], 12.5, 0.0625, 12.5, 5.18);
    expectLine(l[2], 0.18, 5, 12.32, 5);
    ASSERT_EQ(b->mem.eInst.size(), 2u);
    EXPECT_EQ(b->mem.eInst[0].nam, u"__ARROW");
    EXPECT_NEAR(b->mem.eInst[0].ia, 180, 1e-12);
    EXPECT_NEAR(b->mem.eInst[1].ia, 0, 1e-12);
    EXPECT_NEAR(b->mem.eInst[1].sc.x, 0.18, 1e-12);
    ASSERT_EQ(b->mem.eMText.size(), 1u);
    EXPECT_NEAR(b->mem.eMText[0].pt.x, 6.25, 1e-12);
    EXPECT_NEAR(b->mem.eMText[0].pt.y, 5 + 0.09 + 0.09, 1e-12);
    EXPECT_NEAR(b->mem.eMText[0].mh, 0.18, 1e-12);
    EXPECT_EQ(b->mem.eMText[0].f1, 5);
}

// A block with contents is kept; a missing one, an empty one and no name at
// all get one each; an unknown kind, a point that is no number ("nan") and
// points whose measure is past every number get none, and are counted.
TEST(DxfDimensionBlocks, WhichDimensionsGetABlock) {
    TempDir dir;
    Model m;
    const std::string blocks = Section(
        "BLOCKS", Pairs({{"0", "BLOCK"}, {"2", "*D1"}, {"70", "1"}, {"10", "0"}, {"20", "0"}, {"0", "LINE"},
                         {"8", "0"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}, {"0", "ENDBLK"},
                         {"0", "BLOCK"}, {"2", "*D2"}, {"70", "1"}, {"10", "0"}, {"20", "0"}, {"0", "ENDBLK"}}));
    Load(m, dir,
         blocks + Section("ENTITIES", Dimension({}, "*D1") + Dimension({}, "*D2") + Dimension({}, "GONE") +
                                          Dimension({}) + Dimension({{"70", "7"}}) +
                                          Dimension({{"24", "nan"}}) +
                                          Dimension({{"13", "1e308"}, {"14", "-1e308"}})));
    const auto& d = m.EntityInfo.eDim;
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(d[0].nam, u"*D1");
    for (std::size_t i = 1; i < 4; ++i) {
        const auto* b = BlockOf(m, d[i].nam);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->mem.eLine.size(), 3u) << i;
    }
    // The names are new ones, "*D1" and "*D2" being taken.
    EXPECT_NE(d[1].nam, u"*D2");
    EXPECT_NE(d[1].nam, d[2].nam);
    EXPECT_TRUE(d[4].nam.empty());
    EXPECT_TRUE(d[5].nam.empty());
    EXPECT_TRUE(d[6].nam.empty());  // measures past every number
    EXPECT_EQ(m.DimensionsNotBuilt, 3);
}

// Past the bound, no more blocks are made and the rest are counted.
TEST(DxfDimensionBlocks, TheBlocksMadeAreBounded) {
    TempDir dir;
    Model m;
    std::string dims;
    for (int i = 0; i < 5; ++i) dims += Dimension({});
    Load(m, dir, Section("ENTITIES", dims));
    for (auto& d : m.EntityInfo.eDim) d.nam.clear();
    m.DimensionsNotBuilt = 0;
    const std::size_t blocks = m.BlockInfo.Block.size();
    LoadUnit::AddDimensionBlocks(m, 2);
    EXPECT_EQ(m.BlockInfo.Block.size(), blocks + 2);
    EXPECT_EQ(m.DimensionsNotBuilt, 3);
}

}  // namespace
