#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <utility>

#include "dxfread/DxfModel.h"

namespace dxftest {

// Opens the reading steps to the tests.
struct Model : LoadUnit::TDXFmodel {
    using TDXFmodel::CheckACver;
    using TDXFmodel::CheckCRcode;
    using TDXFmodel::FindBlockSection;
    using TDXFmodel::FindClassSection;
    using TDXFmodel::FindEntitySection;
    using TDXFmodel::FindObjectSection;
    using TDXFmodel::FindTableSection;
    using TDXFmodel::GetHeaderInfo;
    using TDXFmodel::GroupCode;
    using TDXFmodel::GroupCodeOf;
    using TDXFmodel::ReadDXFFile;
    using TDXFmodel::ReadTableInfo;
};

// A folder of its own per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> serial{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name holds "/": one folder, not two, so
        // that removing it leaves nothing behind.
        std::string name = info ? info->name() : "x";
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() /
                ("brevanton_dxfread_" + std::to_string(::getpid()) + "_" + std::to_string(serial++) + "_" + name);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        const auto p = path_ / name;
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

private:
    std::filesystem::path path_;
};

// Lines joined by a terminator, the last one terminated too.
inline std::string Lines(std::initializer_list<std::string> lines, const std::string& term = "\r\n") {
    std::string out;
    for (const auto& l : lines) out += l + term;
    return out;
}

// Group-code/value pairs as DXF lines.
inline std::string Pairs(std::initializer_list<std::pair<std::string, std::string>> pairs,
                         const std::string& term = "\r\n") {
    std::string out;
    for (const auto& [code, value] : pairs) out += code + term + value + term;
    return out;
}

// A section named name holding body.
inline std::string Section(const std::string& name, const std::string& body) {
    return Pairs({{"0", "SECTION"}, {"2", name}}) + body + Pairs({{"0", "ENDSEC"}});
}

}  // namespace dxftest
