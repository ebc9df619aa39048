/*
 * Checks the program's own folder, the list of running programs and the start of a program without
 * a shell. The tests expect their executable to be called platform_tests.
 */
#include "platform/Processes.h"
#include "platform/ProgramFolder.h"

#include "TempFolder.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

TEST(ProgramFolder, IsTheFolderOfThisExecutableWithATrailingSeparator)
{
    fs::path folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    // A path that ends in a separator has an empty filename.
    EXPECT_TRUE(folder.filename().empty());
    EXPECT_EQ(folder.native().back(), '/');
    EXPECT_TRUE(fs::exists(folder / "platform_tests"));
}

TEST(Processes, ListsThisProgram)
{
    std::vector<std::string> names = RunningProgramNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "platform_tests"), names.end());
}

TEST(Processes, StartsAProgramWithoutAShellAndDoesNotWait)
{
    TempFolder tmp("spawn");
    // A name with shell characters stays one argument.
    fs::path target = tmp / "a b;$(x)";
    ASSERT_TRUE(StartDetached("touch", {target.string()}));
    // The started program runs on its own, so its file is waited for, at most 500 times 10 ms, or
    // 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(target); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(fs::exists(target));
    // A shell would have split the name at the space and made this file.
    EXPECT_FALSE(fs::exists(tmp / "a"));

    EXPECT_FALSE(StartDetached("brevanton-no-such-program", {}));
    EXPECT_FALSE(StartDetached("", {}));
}
