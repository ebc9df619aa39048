#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
