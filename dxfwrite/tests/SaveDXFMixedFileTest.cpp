#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "dxfwrite/tests/SaveDXFFileCheck.h"
#include "dxfwrite/tests/SaveDXFReadBack.h"
#include "dxfwrite/tests/SaveMixedModel.h"

using namespace SaveTest;

namespace {

std::filesystem::path FreshDir(const std::string& name) {
    const auto d = std::filesystem::temp_directory_path() / ("brevanton_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace

TEST(SaveDXFMixed, EveryVersionAndSpaceModePassesAllChecks) {
    const auto dir = FreshDir("mixed");
    std::vector<std::filesystem::path> files;
    for (int ver = 0; ver <= 2; ++ver) {
        for (int spa = 0; spa <= 2; ++spa) {
            BuildMixedModel(ver, spa, PathText(dir) + u"/");
            const auto f = dir / ("mixed_" + std::to_string(ver) + "_" + std::to_string(spa) + ".dxf");
            ASSERT_TRUE(SaveDXFmodel->SaveDXF(dir / "none.jww", f)) << ver << " " << spa;
            EXPECT_EQ(JoinLines(CheckDxfTags(ReadFileBytes(f), ver)), "") << f;
            EXPECT_EQ(JoinLines(ReadBackProblems(*SaveDXFmodel, f)), "") << f;
            files.push_back(f);
        }
    }
    bool skipped = false;
    EXPECT_EQ(ValidateWithEzdxf(files, skipped), "");
    if (skipped) GTEST_SKIP() << "no shared folder: the ezdxf check did not run";
    std::filesystem::remove_all(dir);
}
