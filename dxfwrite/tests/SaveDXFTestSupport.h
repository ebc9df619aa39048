// A test base for the file writer: a fresh folder per test, small models
// with the default tables, a save that checks every file it writes three
// ways (tag checker and read-back at once, the ezdxf check of all of a
// test's files at its end), and lookups of code/value pairs and records.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dxfwrite/SaveDXFText.h"
#include "dxfwrite/SaveDefaultTables.h"
#include "dxfwrite/SaveModel.h"
#include "dxfwrite/tests/SaveDXFFileCheck.h"
#include "dxfwrite/tests/SaveDXFReadBack.h"

namespace SaveTest {

using namespace SaveUnit;

// One record: its name (the value of its code-0 line) and the pairs after it.
struct DxfRecord {
    std::string name;
    std::vector<DxfLinePair> pairs;
    // The value of the n-th pair with code, or "<none>".
    std::string Get(int code, int n = 0) const {
        for (const DxfLinePair& p : pairs)
            if (p.code == code && n-- == 0) return p.value;
        return "<none>";
    }
    int Count(int code) const {
        int c = 0;
        for (const DxfLinePair& p : pairs) c += p.code == code;
        return c;
    }
};

inline std::vector<DxfLinePair> PairsOf(const std::string& bytes) {
    std::vector<std::string> bad;
    const std::vector<std::string> lines = SplitCrLf(bytes, bad);
    std::vector<DxfLinePair> pairs;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) pairs.push_back({std::stoi(lines[i]), lines[i + 1]});
    return pairs;
}

// The records of one section, in order (the section's own lines excluded).
inline std::vector<DxfRecord> SectionRecords(const std::vector<DxfLinePair>& pairs, const std::string& section) {
    std::vector<DxfRecord> out;
    bool in = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const DxfLinePair& p = pairs[i];
        if (p.code == 0 && p.value == "SECTION") {
            in = i + 1 < pairs.size() && pairs[i + 1].value == section;
            ++i;
            continue;
        }
        if (!in) continue;
        if (p.code == 0) {
            if (p.value == "ENDSEC") break;
            out.push_back({p.value, {}});
        } else if (!out.empty()) {
            out.back().pairs.push_back(p);
        }
    }
    return out;
}

inline std::vector<DxfRecord> RecordsNamed(const std::vector<DxfRecord>& r, const std::string& name) {
    std::vector<DxfRecord> out;
    for (const DxfRecord& x : r)
        if (x.name == name) out.push_back(x);
    return out;
}

// The header variables in order, each with its value pairs.
inline std::vector<DxfRecord> HeaderVars(const std::vector<DxfLinePair>& pairs) {
    std::vector<DxfRecord> out;
    bool in = false;
    for (const DxfLinePair& p : pairs) {
        if (p.code == 2 && p.value == "HEADER") {
            in = true;
            continue;
        }
        if (!in) continue;
        if (p.code == 0) break;
        if (p.code == 9) {
            out.push_back({p.value, {}});
        } else if (!out.empty()) {
            out.back().pairs.push_back(p);
        }
    }
    return out;
}

// A fresh SaveDXFmodel with the default line types, layers and styles.
inline TDXFmodel& NewModel(int ver, int spa = 0) {
    CreateSaveDXFmodel();
    TDXFmodel& m = *SaveDXFmodel;
    m.SetDXFVer(ver, spa);
    m.SetAppName(u"Brevanton test");
    AddDefaultLtype();
    AddDefaultLayer();
    AddDefaultStyle();
    return m;
}

class DxfFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("brevanton_dxfw_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        bool skipped = false;
        if (!files_.empty()) {
            EXPECT_EQ(ValidateWithEzdxf(files_, skipped), "");
        }
        std::filesystem::remove_all(dir_);
    }

    // Saves SaveDXFmodel as name in the test's folder and checks the file.
    std::filesystem::path Save(const std::string& name) {
        const std::filesystem::path f = dir_ / name;
        EXPECT_TRUE(SaveDXFmodel->SaveDXF(dir_ / "source.jww", f)) << name;
        Check(f);
        return f;
    }
    void Check(const std::filesystem::path& f) {
        EXPECT_EQ(JoinLines(CheckDxfTags(ReadFileBytes(f), SaveDXFmodel->Ver)), "") << f;
        EXPECT_EQ(JoinLines(ReadBackProblems(*SaveDXFmodel, f)), "") << f;
        files_.push_back(f);
    }
    std::vector<DxfLinePair> SavePairs(const std::string& name) { return PairsOf(ReadFileBytes(Save(name))); }

    std::filesystem::path dir_;
    std::vector<std::filesystem::path> files_;
};

}  // namespace SaveTest
