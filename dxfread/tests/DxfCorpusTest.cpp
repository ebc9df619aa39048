#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dxfread/DxfDimensionBlocks.h"
#include "dxfread/DxfEntitiesRead.h"
#include "dxfread/tests/DxfTestSupport.h"

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(BREVANTON_SOURCE_DIR) / ".." / "shared" / "corpus";

// One row of MANIFEST.tsv, by column name.
using Row = std::map<std::string, std::string>;

std::vector<Row> ReadManifest() {
    std::ifstream in(kCorpus / "MANIFEST.tsv");
    std::vector<Row> rows;
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream s(line);
        for (std::string cell; std::getline(s, cell, '\t');) cells.push_back(cell);
        if (names.empty()) {
            names = cells;
            continue;
        }
        Row r;
        for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k) r[names[k]] = cells[k];
        rows.push_back(r);
    }
    return rows;
}

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

namespace {

// The names under which the manifest counts the kinds the model keeps.
const std::map<int, std::string> kKindNames = {
    {0, "LINE"},      {1, "POINT"},      {2, "CIRCLE"},     {3, "ARC"},     {4, "ELLIPSE"},   {5, "XLINE"},
    {6, "RAY"},       {7, "POLYLINE"},   {10, "LWPOLYLINE"}, {11, "SPLINE"}, {12, "MLINE"},    {20, "TRACE"},
    {21, "SOLID"},    {22, "3DFACE"},    {30, "3DSOLID"},   {31, "BODY"},   {40, "HATCH"},    {41, "REGION"},
    {42, "IMAGE"},    {50, "TEXT"},      {51, "MTEXT"},     {52, "ATTDEF"}, {53, "ATTRIB"},   {60, "DIMENSION"},
    {61, "TOLERANCE"}, {62, "LEADER"},   {80, "VIEWPORT"},  {99, "INSERT"}};

using Counts = std::map<std::string, int>;

Counts ParseCounts(const std::string& cell) {
    Counts c;
    if (cell == "-") return c;
    std::istringstream s(cell);
    for (std::string item; std::getline(s, item, ';');) {
        const auto eq = item.find('=');
        c[item.substr(0, eq)] += std::stoi(item.substr(eq + 1));
    }
    return c;
}

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// The kinds of a store's draw order: model-space entries (a kind code of 0
// or above) or those moved to paper space (their complement).
void CountStore(const LoadUnit::TDXFEntityInfoField& e, bool moved, Counts& c) {
    for (const auto& t : e.eNo) {
        if ((t.et < 0) == moved) ++c[kKindNames.at(moved ? -1 - t.et : t.et)];
    }
}

// The records a store keeps out of its draw order as not displayed: those of
// model space (not moved to paper space) with paper false, all with paper true.
void CountHidden(const LoadUnit::TDXFEntityInfoField& e, bool paper, Counts& c) {
    for (int k : LoadUnit::kEntKinds) {
        LoadUnit::VisitKind(k, [&](auto list) {
            for (const auto& r : e.*list) {
                if (LoadUnit::NotDisplayed(r.at) && (paper || r.at.mdl != 1)) ++c[kKindNames.at(k)];
            }
        });
    }
}

void CountElse(const LoadUnit::TDXFEntityInfoField& e, Counts& c) {
    for (const auto& x : e.eElse) c[Narrow(x.nam)] += x.cnt;
}

// The kinds the reader keeps as dimension records though the manifest
// names them apart: each is drawn from the block its file gives.
const char* const kReadAsDimension[] = {"ARC_DIMENSION", "LARGE_RADIAL_DIMENSION", "ACAD_TABLE"};

void FoldDimensionKinds(Counts& c) {
    for (const char* k : kReadAsDimension) {
        auto it = c.find(k);
        if (it == c.end()) continue;
        c["DIMENSION"] += it->second;
        c.erase(it);
    }
}

// What a store lacks of what the manifest counts, kind by kind, as entities
// left out for a value that is no number; a kind it holds more of is no such.
long long LeftOut(const Counts& got, Counts& want) {
    long long n = 0;
    for (auto& [k, v] : want) {
        auto it = got.find(k);
        const int have = it == got.end() ? 0 : it->second;
        if (have < v) {
            n += v - have;
            v = have;
        }
    }
    return n;
}

std::string Show(const Counts& c) {
    std::string s;
    for (const auto& [k, v] : c) {
        if (v != 0) s += k + "=" + std::to_string(v) + ";";
    }
    return s;
}

}  // namespace

TEST(DxfCorpus, TableCountsAndVersionsMatchTheManifest) {
    if (!std::filesystem::exists(kCorpus / "MANIFEST.tsv")) GTEST_SKIP() << "no corpus at " << kCorpus;
    const auto rows = ReadManifest();
    ASSERT_FALSE(rows.empty());
    dxftest::TempDir out;
    for (const auto& r : rows) {
        const std::string& file = r.at("file");
        SCOPED_TRACE(file);
        dxftest::Model m;
        const bool ok = m.LoadDXF(kCorpus / file, out.path() / "out.jww");
        const std::string& binary = r.at("binary");
        if (binary == "yes") {
            EXPECT_FALSE(ok);
            continue;
        }
        if (binary != "no") continue;  // the independent loader could not read it either
        ASSERT_TRUE(ok);
        EXPECT_EQ(m.ACver, r.at("acadver") == "-" ? u"AC1009" : Widen(r.at("acadver")));
        EXPECT_EQ(std::to_string(m.TableInfo.Layer.size()), r.at("layers"));
        EXPECT_EQ(std::to_string(m.TableInfo.Ltype.size()), r.at("ltypes"));
        EXPECT_EQ(std::to_string(m.TableInfo.Style.size()), r.at("styles"));
        // Every layer name found by the lookup, as the entity reader will ask.
        for (const auto& l : m.TableInfo.Layer) EXPECT_GE(m.GetLayerIdx(l.nam), 0);
    }
}

TEST(DxfCorpus, EveryFileLoadsOrIsRefusedCleanly) {
    if (!std::filesystem::exists(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
    dxftest::TempDir out;
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(kCorpus)) {
        if (e.path().extension() != ".dxf") continue;
        SCOPED_TRACE(e.path().filename().string());
        LoadUnit::TDXFmodel m;
        const bool ok = m.LoadDXF(e.path(), out.path() / "out.jww");
        ++files;
        if (!ok) continue;
        // What the sections hold lies inside the file.
        for (auto [s, t] : {std::pair{m.HeaderInfoStart, m.HeaderInfoEnd}, {m.TableInfoStart, m.TableInfoEnd},
                            {m.BlockInfoStart, m.BlockInfoEnd}, {m.EntityInfoStart, m.EntityInfoEnd},
                            {m.ObjectInfoStart, m.ObjectInfoEnd}}) {
            EXPECT_LE(s, t);
        }
        EXPECT_EQ(m.buffer.size(), 0);  // the lines are freed after reading
    }
    EXPECT_GT(files, 0);
}

// Every entity of ENTITIES and BLOCKS is in the model, in the store and kind
// the manifest counts it under: model space in EntityInfo, paper space (group
// 67 = 1) copied to block 0 and marked as moved in EntityInfo, the blocks of
// BLOCKS from index 2 (those marked as not displayed in their kinds' records
// only, out of the draw order). Names the model only counts (eElse) are counted once
// per store, without telling model from paper space, so they are compared
// with the manifest's sum of both.
TEST(DxfCorpus, EntityCountsPerKindMatchTheManifest) {
    if (!std::filesystem::exists(kCorpus / "MANIFEST.tsv")) GTEST_SKIP() << "no corpus at " << kCorpus;
    dxftest::TempDir out;
    int files = 0;
    for (const auto& r : ReadManifest()) {
        if (r.at("binary") != "no") continue;
        const std::string& file = r.at("file");
        SCOPED_TRACE(file);
        dxftest::Model m;
        ASSERT_TRUE(m.LoadDXF(kCorpus / file, out.path() / "out.jww"));
        ++files;
        ASSERT_GE(m.BlockInfo.Block.size(), 2u);
        Counts model, paper, moved, other, blocks;
        CountStore(m.EntityInfo, false, model);
        CountHidden(m.EntityInfo, false, model);
        CountStore(m.EntityInfo, true, moved);
        CountStore(m.BlockInfo.Block[0].mem, false, paper);
        CountHidden(m.BlockInfo.Block[0].mem, true, paper);
        CountElse(m.EntityInfo, other);
        // The blocks the reader made for dimensions stored without one are
        // not the file's.
        std::size_t made = 0;
        for (std::size_t b = 2; b < m.BlockInfo.Block.size(); ++b) {
            if (m.BlockInfo.Block[b].ex == LoadUnit::kMadeDimensionBlock) {
                ++made;
                continue;
            }
            CountStore(m.BlockInfo.Block[b].mem, false, blocks);
            CountHidden(m.BlockInfo.Block[b].mem, true, blocks);
            CountElse(m.BlockInfo.Block[b].mem, blocks);
        }
        EXPECT_EQ(Show(moved), Show(paper));
        EXPECT_TRUE(m.BlockInfo.Block[0].mem.eElse.empty());

        Counts wantModel = ParseCounts(r.at("entities"));
        Counts wantPaper = ParseCounts(r.at("paper_entities"));
        Counts wantBlocks = ParseCounts(r.at("block_entities"));
        for (auto* want : {&wantModel, &wantPaper, &wantBlocks}) FoldDimensionKinds(*want);
        Counts wantOther;
        for (auto* want : {&wantModel, &wantPaper}) {
            for (auto it = want->begin(); it != want->end();) {
                if (other.count(it->first) != 0) {
                    wantOther[it->first] += it->second;
                    it = want->erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Entities left out for a number that is none are counted, and are
        // exactly what the stores lack; with none left out nothing may lack.
        if (m.NonFiniteEntitiesRead != 0) {
            const long long lacking = LeftOut(model, wantModel) + LeftOut(paper, wantPaper) + LeftOut(blocks, wantBlocks);
            EXPECT_EQ(lacking, m.NonFiniteEntitiesRead);
        }
        if (file == "ezdxf__recover01.dxf") {
            // 397 ENTITIES sections one after the other, every LINE in a later one.
            EXPECT_EQ(model["LINE"], 1441);
            EXPECT_EQ(model["TEXT"], 63);
        }
        EXPECT_EQ(Show(model), Show(wantModel));
        EXPECT_EQ(Show(paper), Show(wantPaper));
        EXPECT_EQ(Show(other), Show(wantOther));
        EXPECT_EQ(std::to_string(m.BlockInfo.Block.size() - 2 - made), r.at("blocks"));
        // Only the one file whose dimensions all come without their block.
        EXPECT_EQ(made, file == "deb__dim-all.dxf" ? 8u : 0u);
        EXPECT_EQ(Show(blocks), Show(wantBlocks));
        if (file == "deb__nothing-decimal-comma-separated.dxf") EXPECT_EQ(m.NonFiniteEntitiesRead, 4);
        EXPECT_EQ(std::to_string(m.LayoutInfo.Layout.size()), r.at("layouts"));
        EXPECT_EQ(std::to_string(m.ImgDefInfo.ImgDef.size()), r.at("imagedefs"));
        EXPECT_EQ(std::to_string(m.MLinesInfo.MLineStl.size()), r.at("mlinestyles"));
    }
    EXPECT_GT(files, 0);
}
