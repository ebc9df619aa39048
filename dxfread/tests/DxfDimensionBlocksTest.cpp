// The blocks given to dimensions written without one: the value text as the
// style and the entity's overrides write it, the lines of a rotated
// dimension in closed form, which dimensions get a block, and the bound on
// how many do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "common/Encoding.h"
#include "dxfread/DxfDimensionBlocks.h"
#include "dxfread/tests/DxfTestSupport.h"

namespace {

using dxftest::Model;
using dxftest::Pairs;
using dxftest::Section;
using dxftest::TempDir;
using Pair = std::pair<std::string, std::string>;

// A horizontal dimension from (0, 0) to (x, 0) with its line through
// (0, y), of style S, with the extra pairs given.
std::string Dimension(const std::vector<Pair>& extra, const std::string& block = "", const std::string& x = "12.5",
                      const std::string& y = "5") {
    std::string s = Pairs({{"0", "DIMENSION"}, {"8", "0"}});
    if (!block.empty()) s += Pairs({{"2", block}});
    s += Pairs({{"3", "S"}, {"70", "0"}, {"10", "0"}, {"20", y}, {"30", "0"}, {"13", "0"}, {"23", "0"}, {"33", "0"},
                {"14", x}, {"24", "0"}, {"34", "0"}});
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
// 0.18, DIMGAP 0.09, DIMTAD 0): extension lines from the points up past the
// line, the line between the arrows' bases broken around the text, the
// default arrow at each end pointing out, the text centred on the line's
// middle. "12.5000" is seven half-width characters of 0.09: the line stops
// DIMGAP short of its 0.63.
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
    ASSERT_EQ(l.size(), 4u);
    auto expectLine = [](const LoadUnit::TDXFEntLineField& e, double x1, double y1, double x2, double y2) {
        EXPECT_NEAR(e.p1.x, x1, 1e-12);
        EXPECT_NEAR(e.p1.y, y1, 1e-12);
        EXPECT_NEAR(e.p2.x, x2, 1e-12);
        EXPECT_NEAR(e.p2.y, y2, 1e-12);
    };
    expectLine(l[0], 0, 0.0625, 0, 5.18);
    expectLine(l[1], 12.5, 0.0625, 12.5, 5.18);
    expectLine(l[2], 0.18, 5, 6.25 - 0.315 - 0.09, 5);
    expectLine(l[3], 6.25 + 0.315 + 0.09, 5, 12.32, 5);
    ASSERT_EQ(b->mem.eInst.size(), 2u);
    EXPECT_EQ(b->mem.eInst[0].nam, u"__ARROW");
    EXPECT_NEAR(b->mem.eInst[0].ia, 180, 1e-12);
    EXPECT_NEAR(b->mem.eInst[1].ia, 0, 1e-12);
    EXPECT_NEAR(b->mem.eInst[1].sc.x, 0.18, 1e-12);
    ASSERT_EQ(b->mem.eMText.size(), 1u);
    EXPECT_NEAR(b->mem.eMText[0].pt.x, 6.25, 1e-12);
    EXPECT_NEAR(b->mem.eMText[0].pt.y, 5, 1e-12);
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
        EXPECT_EQ(b->mem.eLine.size(), 4u) << i;  // the dimension line broken around its text
    }
    // The names are new ones, "*D1" and "*D2" being taken.
    EXPECT_NE(d[1].nam, u"*D2");
    EXPECT_NE(d[1].nam, d[2].nam);
    EXPECT_TRUE(d[4].nam.empty());
    EXPECT_TRUE(d[5].nam.empty());
    EXPECT_TRUE(d[6].nam.empty());  // measures past every number
    EXPECT_EQ(m.DimensionsNotBuilt, 3);
    for (std::size_t i = 0; i < d.size(); ++i)
        EXPECT_EQ(d[i].unbuilt, i < 4 ? LoadUnit::kDimBuilt : LoadUnit::kDimNoPoints) << i;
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
    // Each past the bound is known as such where a drawing meets it.
    const auto& d = m.EntityInfo.eDim;
    for (std::size_t i = 0; i < d.size(); ++i)
        EXPECT_EQ(d[i].unbuilt, i < 2 ? LoadUnit::kDimBuilt : LoadUnit::kDimPastBound) << i;
}

// Arc-length and jogged-radius dimensions and tables are read as dimensions
// that name their block, from the part every entity shares and their block
// reference only: a table's block goes to its group 10, and the pairs of
// their own part (group 2, 10 and 12 again) are not theirs. Without their
// block they are counted as kinds not converted and build nothing.
TEST(DxfDimensionBlocks, KindsDrawnFromTheirOwnBlockAreReadForIt) {
    TempDir dir;
    Model m;
    const std::string blocks =
        Section("BLOCKS", Pairs({{"0", "BLOCK"}, {"2", "*D5"}, {"70", "1"}, {"10", "0"}, {"20", "0"}, {"0", "LINE"},
                                 {"8", "0"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}, {"0", "ENDBLK"},
                                 {"0", "BLOCK"}, {"2", "*T1"}, {"70", "1"}, {"10", "0"}, {"20", "0"}, {"0", "LINE"},
                                 {"8", "0"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}, {"0", "ENDBLK"}}));
    auto own = [](const std::string& kind, const std::string& sub, const std::string& block) {
        std::vector<Pair> p = {{"0", kind}, {"100", "AcDbEntity"}, {"8", "L"}, {"62", "3"}, {"100", "AcDbDimension"}};
        if (!block.empty()) p.push_back({"2", block});
        for (const Pair& q : std::vector<Pair>{{"10", "1"}, {"20", "2"}, {"70", "37"}, {"100", sub}, {"13", "1"},
                                               {"14", "nan"}, {"70", "0"}, {"2", "*T1"}, {"12", "9"}, {"62", "5"}})
            p.push_back(q);
        std::string s;
        for (const auto& [c, v] : p) s += c + "\r\n" + v + "\r\n";
        return s;
    };
    auto table = [](const std::string& block) {
        std::vector<Pair> p = {{"0", "ACAD_TABLE"}, {"100", "AcDbEntity"}, {"8", "L"}, {"100", "AcDbBlockReference"}};
        if (!block.empty()) p.push_back({"2", block});
        for (const Pair& q : std::vector<Pair>{{"10", "30"}, {"20", "40"}, {"100", "AcDbTable"}, {"2", "*D5"},
                                               {"10", "-1"}, {"20", "-1"}, {"1", "cell"}})
            p.push_back(q);
        std::string s;
        for (const auto& [c, v] : p) s += c + "\r\n" + v + "\r\n";
        return s;
    };
    Load(m, dir,
         blocks + Section("ENTITIES", own("ARC_DIMENSION", "AcDbArcDimension", "*D5") +
                                          own("LARGE_RADIAL_DIMENSION", "AcDbRadialDimensionLarge", "*D404") +
                                          own("ARC_DIMENSION", "AcDbArcDimension", "") + table("*T1") + table("")));
    // None is built from points.
    for (const auto& b : m.BlockInfo.Block) EXPECT_NE(b.ex, LoadUnit::kMadeDimensionBlock) << StrToUtf8Bytes(b.nam);
    const auto& d = m.EntityInfo.eDim;
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].src, LoadUnit::kDimFromArcDimension);
    EXPECT_EQ(d[0].nam, u"*D5");
    EXPECT_EQ(d[0].unbuilt, LoadUnit::kDimBuilt);
    EXPECT_EQ(d[0].at.col, 3);
    EXPECT_EQ(d[0].p2.x, 0.0);
    EXPECT_EQ(d[3].src, LoadUnit::kDimFromTable);
    EXPECT_EQ(d[3].nam, u"*T1");
    EXPECT_EQ(d[3].p2.x, 30.0);
    EXPECT_EQ(d[3].p2.y, 40.0);
    for (const std::size_t i : {1u, 2u, 4u}) {
        EXPECT_EQ(d[i].unbuilt, LoadUnit::kDimKindLeftOut) << i;
        EXPECT_TRUE(d[i].nam.empty()) << i;
    }
    EXPECT_EQ(m.DimensionsNotBuilt, 0);
    std::vector<std::pair<std::u16string, int>> counted;
    for (const auto& e : m.EntityInfo.eElse) counted.emplace_back(e.nam, e.cnt);
    EXPECT_EQ(counted, (std::vector<std::pair<std::u16string, int>>{
                           {u"LARGE_RADIAL_DIMENSION", 1}, {u"ARC_DIMENSION", 1}, {u"ACAD_TABLE", 1}}));
}

struct Seg {
    double x1, y1, x2, y2;
};

// The block's lines are those expected, in any order and either way round.
void ExpectLines(const LoadUnit::TDXFBlockField& b, const std::vector<Seg>& want) {
    std::vector<Seg> have;
    for (const auto& l : b.mem.eLine) have.push_back({l.p1.x, l.p1.y, l.p2.x, l.p2.y});
    auto same = [](const Seg& a, const Seg& w) {
        auto near = [](double p, double q) { return std::abs(p - q) <= 1e-9; };
        return (near(a.x1, w.x1) && near(a.y1, w.y1) && near(a.x2, w.x2) && near(a.y2, w.y2)) ||
               (near(a.x1, w.x2) && near(a.y1, w.y2) && near(a.x2, w.x1) && near(a.y2, w.y1));
    };
    EXPECT_EQ(have.size(), want.size());
    for (const Seg& w : want) {
        EXPECT_TRUE(std::any_of(have.begin(), have.end(), [&](const Seg& h) { return same(h, w); }))
            << "(" << w.x1 << "," << w.y1 << ")-(" << w.x2 << "," << w.y2 << ")";
    }
}

// A header of the dimension variables given.
std::string Header(const std::vector<Pair>& vars) {
    if (vars.empty()) return {};
    std::string s;
    for (const auto& [name, value] : vars) s += Pairs({{"9", name}, {"70", value}});
    return Section("HEADER", s);
}

std::vector<Pair> Dstyle(const std::vector<Pair>& vars) {
    std::vector<Pair> r = {{"1001", "ACAD"}, {"1000", "DSTYLE"}, {"1002", "{"}};
    for (const auto& [g, v] : vars) {
        r.push_back({"1070", g});
        r.push_back({"1070", v});
    }
    r.push_back({"1002", "}"});
    return r;
}

// The lines left out (DIMSE1, DIMSE2: extension lines; DIMSD1, DIMSD2: the
// dimension line's half and arrowhead on that side) from the header, the
// style and the entity's override, each over the one before; and the text's
// place by DIMTAD, the line broken where the text lies across it. AutoCAD's
// defaults; "12.5" is four half-width characters of 0.09, 0.36 wide, so a
// text across the line breaks it 0.18 + DIMGAP 0.09 to each side.
TEST(DxfDimensionBlocks, SuppressedLinesAndTheTextsPlace) {
    const Seg e1{0, 0.0625, 0, 5.18}, e2{12.5, 0.0625, 12.5, 5.18}, whole{0.18, 5, 12.32, 5};
    const Seg half1{0.18, 5, 6.25, 5}, half2{6.25, 5, 12.32, 5};
    const std::vector<Pair> above = {{"78", "8"}, {"77", "1"}};
    const std::vector<Pair> zin8 = {{"78", "8"}};
    auto with = [](std::vector<Pair> a, const std::vector<Pair>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        std::vector<Pair> header, style, entity;
        std::vector<Seg> lines;
        std::vector<double> arrows;  // their angles
        double tx, ty;                // the text's middle
        std::string lineY = "5";
    };
    const std::vector<Case> cases = {
        {"nothing left out", {}, above, {}, {e1, e2, whole}, {180, 0}, 6.25, 5.18},
        {"DIMSE1 from the header", {{"$DIMSE1", "1"}}, above, {}, {e2, whole}, {180, 0}, 6.25, 5.18},
        {"DIMSE2 from the style", {}, with(above, {{"76", "1"}}), {}, {e1, whole}, {180, 0}, 6.25, 5.18},
        {"the style's DIMSE1 0 over the header's 1", {{"$DIMSE1", "1"}}, with(above, {{"75", "0"}}), {},
         {e1, e2, whole}, {180, 0}, 6.25, 5.18},
        {"DIMSD1 by the entity's override", {}, above, Dstyle({{"281", "1"}}), {e1, e2, half2}, {0}, 6.25, 5.18},
        {"DIMSD2 from the header", {{"$DIMSD2", "1"}}, above, {}, {e1, e2, half1}, {180}, 6.25, 5.18},
        {"the override's DIMSD1 0 over the style's 1", {}, with(above, {{"281", "1"}}), Dstyle({{"281", "0"}}),
         {e1, e2, whole}, {180, 0}, 6.25, 5.18},
        {"all four from the style: the text alone", {},
         with(above, {{"75", "1"}, {"76", "1"}, {"281", "1"}, {"282", "1"}}), {}, {}, {}, 6.25, 5.18},
        {"DIMTAD 0, AutoCAD's default: on the line, which breaks around it", {}, zin8, {},
         {e1, e2, {0.18, 5, 5.98, 5}, {6.52, 5, 12.32, 5}}, {180, 0}, 6.25, 5},
        {"DIMTAD 0 with the text moved along the line (group 11)", {}, zin8, {{"11", "3"}, {"21", "5"}},
         {e1, e2, {0.18, 5, 2.73, 5}, {3.27, 5, 12.32, 5}}, {180, 0}, 3, 5},
        {"DIMTAD 0 with the text moved off the line", {}, zin8, {{"11", "3"}, {"21", "7"}}, {e1, e2, whole},
         {180, 0}, 3, 7},
        {"DIMTAD 0 from the header under a style of 1", {{"$DIMTAD", "0"}}, above, {}, {e1, e2, whole}, {180, 0},
         6.25, 5.18},
        {"DIMTAD 1 from the header", {{"$DIMTAD", "1"}}, zin8, {}, {e1, e2, whole}, {180, 0}, 6.25, 5.18},
        {"DIMTAD 1 with the text where AutoCAD puts it (group 11)", {}, above, {{"11", "3"}, {"21", "5.18"}},
         {e1, e2, whole}, {180, 0}, 3, 5.18},
        {"DIMTAD 0 by the override of a style of 1, DIMSD1 beside: the half from the text on, broken", {}, above,
         Dstyle({{"77", "0"}, {"281", "1"}}), {e1, e2, {6.52, 5, 12.32, 5}}, {0}, 6.25, 5},
        {"DIMTAD 4: below", {}, with(zin8, {{"77", "4"}}), {}, {e1, e2, whole}, {180, 0}, 6.25, 4.82},
        {"DIMTAD 2: on the side away from the points", {}, with(zin8, {{"77", "2"}}), {},
         {{0, -0.0625, 0, -5.18}, {12.5, -0.0625, 12.5, -5.18}, {0.18, -5, 12.32, -5}}, {180, 0}, 6.25, -5.18,
         "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Model m;
        Load(m, dir, Header(c.header) + Tables(c.style) + Section("ENTITIES", Dimension(c.entity, "", "12.5", c.lineY)));
        ASSERT_EQ(m.EntityInfo.eDim.size(), 1u);
        const auto* b = BlockOf(m, m.EntityInfo.eDim[0].nam);
        ASSERT_NE(b, nullptr);
        ExpectLines(*b, c.lines);
        ASSERT_EQ(b->mem.eInst.size(), c.arrows.size());
        for (std::size_t i = 0; i < c.arrows.size(); ++i) EXPECT_NEAR(b->mem.eInst[i].ia, c.arrows[i], 1e-9);
        ASSERT_EQ(b->mem.eMText.size(), 1u);
        EXPECT_EQ(b->mem.eMText[0].ms, u"12.5");
        EXPECT_NEAR(b->mem.eMText[0].pt.x, c.tx, 1e-12);
        EXPECT_NEAR(b->mem.eMText[0].pt.y, c.ty, 1e-12);
    }
}

// AutoCAD centres a text turned level (DIMTIH, on by default) on a line
// that is not, whatever DIMTAD: the line breaks by the text's height.
TEST(DxfDimensionBlocks, ALevelTextOnAnUprightLineIsCentredAndBreaksIt) {
    TempDir dir;
    Model m;
    const std::string dim = Pairs({{"0", "DIMENSION"}, {"8", "0"}, {"3", "S"}, {"70", "0"}, {"10", "5"}, {"20", "0"},
                                   {"13", "0"}, {"23", "0"}, {"14", "0"}, {"24", "12.5"}, {"50", "90"}});
    Load(m, dir, Tables({{"78", "8"}, {"77", "1"}}) + Section("ENTITIES", dim));
    const auto* b = BlockOf(m, m.EntityInfo.eDim[0].nam);
    ASSERT_NE(b, nullptr);
    ExpectLines(*b, {{0.0625, 0, 5.18, 0},
                     {0.0625, 12.5, 5.18, 12.5},
                     {5, 0.18, 5, 6.25 - 0.09 - 0.09},
                     {5, 6.25 + 0.09 + 0.09, 5, 12.32}});
    ASSERT_EQ(b->mem.eMText.size(), 1u);
    EXPECT_NEAR(b->mem.eMText[0].pt.x, 5, 1e-12);
    EXPECT_NEAR(b->mem.eMText[0].pt.y, 6.25, 1e-12);
    EXPECT_NEAR(b->mem.eMText[0].ma, 0, 1e-12);
}

// An angle's arc as its line: about (0, 0) through radius 10 from 0 to 90
// degrees, short of each end by the arrow (0.18). "90°" is 0.36 wide (the
// degree sign is full-width) and, DIMTIH off, turned along the arc: with
// DIMTAD 0 the arc breaks asin(0.27 / 10) to each side of 45 degrees; DIMSD1 leaves out the half and arrow at the
// first extension line (group 13).
TEST(DxfDimensionBlocks, AnAnglesArcIsBrokenAndHalvedAsALine) {
    constexpr double kDeg = 180 / 3.14159265358979323846;
    const double trim = 0.018 * kDeg, cut = std::asin(0.027) * kDeg;
    struct Case {
        const char* what;
        std::vector<Pair> entity;
        std::vector<std::pair<double, double>> arcs;
        int arrows;
    };
    const std::vector<Case> cases = {
        {"DIMTAD 0", Dstyle({{"73", "0"}}), {{trim, 45 - cut}, {45 + cut, 90 - trim}}, 2},
        {"DIMTAD 1, DIMSD1", Dstyle({{"73", "0"}, {"77", "1"}, {"281", "1"}}), {{45, 90 - trim}}, 1},
        {"DIMTAD 1, DIMSD2", Dstyle({{"73", "0"}, {"77", "1"}, {"282", "1"}}), {{trim, 45}}, 1},
    };
    // Given from p2 to p1 the sweep is the same: the halves follow the points.
    for (const bool reversed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (reversed ? ", points the other way" : ""));
            TempDir dir;
            Model m;
            std::string dim = Pairs({{"0", "DIMENSION"}, {"8", "0"}, {"70", "5"}, {"10", "7.0710678118654755"},
                                     {"20", "7.0710678118654755"}, {"15", "0"}, {"25", "0"}});
            dim += reversed ? Pairs({{"13", "0"}, {"23", "10"}, {"14", "10"}, {"24", "0"}})
                            : Pairs({{"13", "10"}, {"23", "0"}, {"14", "0"}, {"24", "10"}});
            for (const auto& [g, v] : c.entity) dim += Pairs({{g, v}});
            Load(m, dir, Section("ENTITIES", dim));
            const auto* b = BlockOf(m, m.EntityInfo.eDim[0].nam);
            ASSERT_NE(b, nullptr);
            std::vector<std::pair<double, double>> want = c.arcs;
            if (reversed) {
                for (auto& [s, e] : want) s = 90 - s, e = 90 - e, std::swap(s, e);
                std::sort(want.begin(), want.end());
            }
            ASSERT_EQ(b->mem.eArc.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) {
                EXPECT_NEAR(b->mem.eArc[i].sa, want[i].first, 1e-9);
                EXPECT_NEAR(b->mem.eArc[i].ea, want[i].second, 1e-9);
            }
            EXPECT_EQ(static_cast<int>(b->mem.eInst.size()), c.arrows);
            EXPECT_TRUE(b->mem.eLine.empty());  // the points lie on the arc
        }
    }
}

// A made block never takes a name the file uses: three dimensions naming a
// missing "*D1" (as one writer leaves them), one naming "*D3" and an INSERT
// naming a missing "*D2" each keep to themselves; each dimension draws its
// own measure.
TEST(DxfDimensionBlocks, MadeBlocksTakeNoNameTheFileUses) {
    TempDir dir;
    Model m;
    const std::string insert = Pairs({{"0", "INSERT"}, {"8", "0"}, {"2", "*D2"}, {"10", "0"}, {"20", "0"}});
    Load(m, dir,
         Tables({{"78", "8"}}) +
             Section("ENTITIES", Dimension({}, "*D1", "10") + Dimension({}, "*D1", "20") + insert +
                                     Dimension({}, "*d1", "30") + Dimension({}, "*D3", "40") + Dimension({}, "", "50")));
    const auto& d = m.EntityInfo.eDim;
    ASSERT_EQ(d.size(), 5u);
    std::vector<std::u16string> seen;
    const std::u16string texts[] = {u"10", u"20", u"30", u"40", u"50"};
    for (std::size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE(i);
        for (const std::u16string taken : {u"*D1", u"*D2", u"*D3"}) EXPECT_NE(d[i].nam, taken);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), d[i].nam), 0);
        seen.push_back(d[i].nam);
        const auto* b = BlockOf(m, d[i].nam);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->mem.eMText.size(), 1u);
        EXPECT_EQ(b->mem.eMText[0].ms, texts[i]);
    }
    EXPECT_EQ(BlockOf(m, u"*D2"), nullptr);  // the insert still names no block
    EXPECT_EQ(m.DimensionsNotBuilt, 0);
}

}  // namespace

namespace {

// The text's place by bit 128 of group 70 and group 11, and the line broken
// only where the text sits on it. A 12.5 dimension with its line at y 5 and
// AutoCAD's defaults: "12.5" is 0.36 wide and 0.18 high, DIMGAP 0.09, the
// line runs between the arrowheads from 0.18 to 12.32. Group 11 gives no
// place at (0, 0) or at group 10 (a point of the line) unless bit 128 says
// the text was moved there; elsewhere it is where the writer drew it.
TEST(DxfDimensionBlocks, TheTextsPlaceByItsFlagAndGroup11) {
    const Seg whole{0.18, 5, 12.32, 5};
    const Seg e1{0, 0.0625, 0, 5.18}, e2{12.5, 0.0625, 12.5, 5.18};
    const std::vector<Pair> tad1 = {{"78", "8"}, {"77", "1"}}, tad0 = {{"78", "8"}, {"77", "0"}};
    struct Case {
        const char* what;
        std::vector<Pair> style, entity;
        double tx, ty;
        std::vector<Seg> lines;
        double angle = 0;
    };
    const std::vector<Case> cases = {
        {"DIMTAD 1, no group 11: above the middle", tad1, {}, 6.25, 5.18, {e1, e2, whole}},
        {"DIMTAD 1, group 11 at (0, 0)", tad1, {{"11", "0"}, {"21", "0"}}, 6.25, 5.18, {e1, e2, whole}},
        {"DIMTAD 1, group 11 at group 10", tad1, {{"11", "0"}, {"21", "5"}}, 6.25, 5.18, {e1, e2, whole}},
        {"DIMTAD 1, group 10 and 11 at the line's middle", tad1,
         {{"10", "6.25"}, {"11", "6.25"}, {"21", "5"}}, 6.25, 5.18, {e1, e2, whole}},
        {"DIMTAD 1, bit 128 without group 11", tad1, {{"70", "128"}}, 6.25, 5.18, {e1, e2, whole}},
        {"DIMTAD 1, bit 128: on the line where moved, which breaks", tad1,
         {{"70", "128"}, {"11", "3"}, {"21", "5"}}, 3, 5, {e1, e2, {0.18, 5, 2.73, 5}, {3.27, 5, 12.32, 5}}},
        {"DIMTAD 1, the writer's own place", tad1, {{"11", "3"}, {"21", "5.18"}}, 3, 5.18, {e1, e2, whole}},
        {"DIMTAD 0, group 11 at group 10: centred, broken", tad0, {{"11", "0"}, {"21", "5"}}, 6.25, 5,
         {e1, e2, {0.18, 5, 5.98, 5}, {6.52, 5, 12.32, 5}}},
        {"DIMTAD 0, group 11 at (0, 0)", tad0, {{"11", "0"}, {"21", "0"}}, 6.25, 5,
         {e1, e2, {0.18, 5, 5.98, 5}, {6.52, 5, 12.32, 5}}},
        {"DIMTAD 0, bit 128 off the line", tad0, {{"70", "128"}, {"11", "3"}, {"21", "7"}}, 3, 7, {e1, e2, whole}},
        // DIMJUST 1 and 2: past the arrowhead and DIMGAP from its extension
        // line; 3: above and along the first extension line, which runs on
        // by the text's width.
        {"DIMJUST 1", {{"78", "8"}, {"77", "1"}, {"280", "1"}}, {}, 0.45, 5.18, {e1, e2, whole}},
        {"DIMJUST 2", {{"78", "8"}, {"77", "1"}, {"280", "2"}}, {}, 12.05, 5.18, {e1, e2, whole}},
        {"DIMJUST 3", {{"78", "8"}, {"77", "1"}, {"280", "3"}}, {{"11", "0"}, {"21", "5"}}, -0.18, 5.36,
         {{0, 0.0625, 0, 5.54}, e2, whole}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Model m;
        Load(m, dir, Tables(c.style) + Section("ENTITIES", Dimension(c.entity)));
        ASSERT_EQ(m.EntityInfo.eDim.size(), 1u);
        const auto* b = BlockOf(m, m.EntityInfo.eDim[0].nam);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->mem.eMText.size(), 1u);
        EXPECT_NEAR(b->mem.eMText[0].pt.x, c.tx, 1e-12);
        EXPECT_NEAR(b->mem.eMText[0].pt.y, c.ty, 1e-12);
        EXPECT_NEAR(b->mem.eMText[0].ma, c.angle, 1e-9);
        ExpectLines(*b, c.lines);
    }
}

// The other kinds with a group 11 that gives no place: an angle's text on
// its arc at mid-angle (here centred on it, DIMTAD 0, the arc broken), a
// radius's outside the circle past its arrowhead, which points in (DIMTIX
// 0; with DIMTIX 1 on the line's middle). "90°" is 0.36 wide, "R10" 0.27.
TEST(DxfDimensionBlocks, EveryKindsTextAtItsDefaultPlace) {
    const double h = 7.0710678118654755;
    auto load = [](Model& m, const TempDir& dir, const std::string& dim, const std::vector<Pair>& style) {
        Load(m, dir, Tables(style) + Section("ENTITIES", dim));
        EXPECT_EQ(m.EntityInfo.eDim.size(), 1u);
        return BlockOf(m, m.EntityInfo.eDim[0].nam);
    };
    {
        SCOPED_TRACE("angle of three points, group 11 at (0, 0)");
        TempDir dir;
        Model m;
        const auto* b = load(m, dir,
                             Pairs({{"0", "DIMENSION"}, {"8", "0"}, {"3", "S"}, {"70", "5"}, {"10", std::to_string(h)},
                                    {"20", std::to_string(h)}, {"11", "0"}, {"21", "0"}, {"15", "0"}, {"25", "0"},
                                    {"13", "10"}, {"23", "0"}, {"14", "0"}, {"24", "10"}}),
                             {{"73", "0"}});
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->mem.eMText.size(), 1u);
        EXPECT_NEAR(b->mem.eMText[0].pt.x, h, 1e-5);
        EXPECT_NEAR(b->mem.eMText[0].pt.y, h, 1e-5);
        EXPECT_EQ(b->mem.eArc.size(), 2u);
    }
    for (const int tix : {0, 1}) {
        SCOPED_TRACE(tix == 0 ? "radius, group 11 at its centre: outside" : "radius, DIMTIX 1: inside");
        TempDir dir;
        Model m;
        const auto* b = load(m, dir,
                             Pairs({{"0", "DIMENSION"}, {"8", "0"}, {"3", "S"}, {"70", "4"}, {"10", "0"}, {"20", "0"},
                                    {"11", "0"}, {"21", "0"}, {"15", "10"}, {"25", "0"}}),
                             {{"78", "8"}, {"174", std::to_string(tix)}});
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->mem.eMText.size(), 1u);
        EXPECT_EQ(b->mem.eMText[0].ms, u"R10");
        ASSERT_EQ(b->mem.eInst.size(), 1u);
        if (tix == 0) {
            EXPECT_NEAR(b->mem.eMText[0].pt.x, 10 + 0.36 + 0.09 + 0.135, 1e-12);
            EXPECT_NEAR(b->mem.eMText[0].pt.y, 0, 1e-12);
            ExpectLines(*b, {{10.18, 0, 10.36, 0}});
            EXPECT_NEAR(b->mem.eInst[0].ia, 180, 1e-9);
        } else {
            EXPECT_NEAR(b->mem.eMText[0].pt.x, 5, 1e-12);
            ExpectLines(*b, {{0, 0, 5 - 0.135 - 0.09, 0}, {5 + 0.135 + 0.09, 0, 9.82, 0}});
            EXPECT_NEAR(b->mem.eInst[0].ia, 0, 1e-9);
        }
    }
}

// A text at its default place wider than the room between the extension
// lines goes outside, beside the second one, as DIMATFIT and DIMTMOVE say;
// the dimension line is kept. A 0.3 dimension: "0.3" is 0.27 wide, with
// DIMGAP to each side 0.45; the arrowheads need 0.36.
TEST(DxfDimensionBlocks, ATextTooWideForItsRoomGoesOutside) {
    struct Case {
        const char* what;
        std::vector<Pair> style;
        double tx, ty;
        std::vector<Seg> lines;
        std::vector<double> arrows;
    };
    const Seg e1{0, 0.0625, 0, 5.18}, e2{0.3, 0.0625, 0.3, 5.18};
    const std::vector<Case> cases = {
        // Both out: the line whole between the extension lines, run on past
        // each arrowhead, past the second up to under the text's far end.
        {"DIMTAD 1", {{"78", "8"}, {"77", "1"}}, 0.3 + 0.36 + 0.09 + 0.135, 5.18,
         {e1, e2, {0, 5, 0.3, 5}, {-0.18, 5, -0.36, 5}, {0.48, 5, 1.11, 5}}, {0, 180}},
        {"DIMTAD 0: on the line run on to it", {{"78", "8"}}, 0.885, 5,
         {e1, e2, {0, 5, 0.3, 5}, {-0.18, 5, -0.36, 5}, {0.48, 5, 0.66, 5}}, {0, 180}},
        {"DIMTMOVE 2: over the line, no leader", {{"78", "8"}, {"77", "1"}, {"279", "2"}}, 0.885, 5 + 0.09 + 0.09 + 0.18,
         {e1, e2, {0, 5, 0.3, 5}, {-0.18, 5, -0.36, 5}, {0.48, 5, 0.66, 5}}, {0, 180}},
        {"DIMTMOVE 1: over the line, a leader from its middle", {{"78", "8"}, {"77", "1"}, {"279", "1"}}, 0.885,
         5.36,
         {e1, e2, {0, 5, 0.3, 5}, {-0.18, 5, -0.36, 5}, {0.48, 5, 0.66, 5}, {0.15, 5, 0.66, 5.27}},
         {0, 180}},
        {"DIMTIX 1 keeps it inside", {{"78", "8"}, {"77", "1"}, {"174", "1"}}, 0.15, 5.18,
         {e1, e2, {0, 5, 0.3, 5}, {-0.18, 5, -0.36, 5}, {0.48, 5, 0.66, 5}}, {0, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Model m;
        Load(m, dir, Tables(c.style) + Section("ENTITIES", Dimension({}, "", "0.3")));
        const auto* b = BlockOf(m, m.EntityInfo.eDim[0].nam);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->mem.eMText.size(), 1u);
        EXPECT_EQ(b->mem.eMText[0].ms, u"0.3");
        EXPECT_NEAR(b->mem.eMText[0].pt.x, c.tx, 1e-12);
        EXPECT_NEAR(b->mem.eMText[0].pt.y, c.ty, 1e-12);
        ExpectLines(*b, c.lines);
        ASSERT_EQ(b->mem.eInst.size(), c.arrows.size());
        for (std::size_t i = 0; i < c.arrows.size(); ++i) EXPECT_NEAR(b->mem.eInst[i].ia, c.arrows[i], 1e-9);
    }
    // Outside too, DIMTAD 2 puts the text on the side away from the points
    // measured: under a line drawn below them, over one above.
    for (const auto& [tad, y, ty] : {std::tuple{"2", "-5", -5.18}, {"2", "5", 5.18}, {"1", "-5", -4.82}}) {
        SCOPED_TRACE(std::string("DIMTAD ") + tad + ", line at y " + y);
        TempDir dir;
        Model m;
        Load(m, dir, Tables({{"78", "8"}, {"77", tad}}) + Section("ENTITIES", Dimension({}, "", "0.3", y)));
        const auto* b = BlockOf(m, m.EntityInfo.eDim[0].nam);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->mem.eMText.size(), 1u);
        EXPECT_NEAR(b->mem.eMText[0].pt.x, 0.885, 1e-12);
        EXPECT_NEAR(b->mem.eMText[0].pt.y, ty, 1e-12);
    }
}

// The same for an angle: a 2 degree angle of radius 10 leaves 0.35 of arc
// between its extension lines, short of "2°" (0.27 wide with DIMGAP to each
// side, 0.45) and the arrowheads. The text goes out beside the second
// extension line along the arc's tangent there, level by DIMTOH, the arc
// between the lines is kept whole and the arrowheads point in.
TEST(DxfDimensionBlocks, AnAnglesTextTooLongForItsArcGoesOutside) {
    constexpr double kPi = 3.14159265358979323846, kDeg = 180 / kPi;
    const double a = 2 / kDeg;
    const double step = 0.18 / 10 * kDeg;  // an arrowhead's length of arc, in degrees
    const double sx = 10 * std::cos(a), sy = 10 * std::sin(a);  // the second line's end on the arc
    const double ox = -std::sin(a), oy = std::cos(a);            // out along the tangent there
    // Half the level text's extent along the tangent, and out to its middle:
    // past the arrowhead, its run-on and DIMGAP.
    const double half = 0.135 * std::abs(ox) + 0.09 * oy, reach = 0.36 + 0.09 + half;
    struct Case {
        const char* what;
        std::vector<Pair> style;
        double tx, ty;
        std::vector<std::pair<double, double>> arcs;
        std::vector<Seg> lines;  // besides the two extension lines' stubs
    };
    const Seg toText{sx + 0.18 * ox, sy + 0.18 * oy, sx + (reach - half - 0.09) * ox, sy + (reach - half - 0.09) * oy};
    const std::vector<Case> cases = {
        {"DIMTAD 1: level, so on its line run on to it", {{"77", "1"}}, sx + reach * ox, sy + reach * oy,
         {{0, 2}, {-2 * step, -step}}, {toText}},
        {"DIMTAD 0", {{"77", "0"}}, sx + reach * ox, sy + reach * oy, {{0, 2}, {-2 * step, -step}}, {toText}},
        {"DIMTIX 1 keeps it inside", {{"77", "1"}, {"174", "1"}}, -1, -1,
         {{0, 2}, {-2 * step, -step}, {2 + step, 2 + 2 * step}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Model m;
        Load(m, dir,
             Tables(c.style) +
                 Section("ENTITIES", Pairs({{"0", "DIMENSION"}, {"8", "0"}, {"3", "S"}, {"70", "5"},
                                            {"10", std::to_string(10 * std::cos(a / 2))},
                                            {"20", std::to_string(10 * std::sin(a / 2))}, {"15", "0"}, {"25", "0"},
                                            {"13", "10"}, {"23", "0"}, {"14", std::to_string(sx)},
                                            {"24", std::to_string(sy)}})));
        const auto* b = BlockOf(m, m.EntityInfo.eDim[0].nam);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->mem.eMText.size(), 1u);
        EXPECT_NEAR(b->mem.eMText[0].ma, 0, 1e-9);
        if (c.tx >= 0) {
            EXPECT_NEAR(b->mem.eMText[0].pt.x, c.tx, 1e-5);
            EXPECT_NEAR(b->mem.eMText[0].pt.y, c.ty, 1e-5);
        } else {
            const double at = std::atan2(b->mem.eMText[0].pt.y, b->mem.eMText[0].pt.x) * kDeg;
            EXPECT_GT(at, 0);
            EXPECT_LT(at, 2);
        }
        ASSERT_EQ(b->mem.eArc.size(), c.arcs.size());
        for (std::size_t i = 0; i < c.arcs.size(); ++i) {
            EXPECT_NEAR(b->mem.eArc[i].sa, c.arcs[i].first, 1e-4);
            EXPECT_NEAR(b->mem.eArc[i].ea, c.arcs[i].second, 1e-4);
        }
        std::vector<Seg> lines = {{10.0625, 0, 10.18, 0},
                                  {sx + 0.0625 * std::cos(a), sy + 0.0625 * std::sin(a), sx + 0.18 * std::cos(a),
                                   sy + 0.18 * std::sin(a)}};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        std::vector<Seg> have;
        for (const auto& l : b->mem.eLine) have.push_back({l.p1.x, l.p1.y, l.p2.x, l.p2.y});
        ASSERT_EQ(have.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(have[i].x1, lines[i].x1, 1e-5);
            EXPECT_NEAR(have[i].y1, lines[i].y1, 1e-5);
            EXPECT_NEAR(have[i].x2, lines[i].x2, 1e-5);
            EXPECT_NEAR(have[i].y2, lines[i].y2, 1e-5);
        }
        // Outside, pointing in.
        ASSERT_EQ(b->mem.eInst.size(), 2u);
        EXPECT_NEAR(b->mem.eInst[0].ia, 90, 1e-6);
        EXPECT_NEAR(b->mem.eInst[1].ia, 272, 1e-6);
    }
}

}  // namespace
