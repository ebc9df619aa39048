// The sub-program's outputs for the README's sample at 600 and 700 stay
// byte for byte those recorded before the symbol document was wired into
// start-up and clearing: the run only creates, clears and frees it.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "sub/ExitCodes.h"
#include "sub/tests/SubTestSupport.h"
#include "platform/tests/RunProgram.h"

extern char** environ;

namespace {

using namespace subtest;

int RunSub(const fs::path& exe, const fs::path& src, const fs::path& dst)
{
    return testprog::RunProgram(exe, {src.string(), dst.string()});
}

TEST(JwsWiringOutput, SampleOutputsAreTheRecordedBytes)
{
    const fs::path fixtures = fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures";
    for (const auto& [version, fixture] : {std::pair{u"0", "sample-600.jww"}, std::pair{u"1", "sample-700.jww"}}) {
        SCOPED_TRACE(fixture);
        TempFolder dir{"jws-wiring"};
        const fs::path prog = dir / "prog";
        fs::create_directories(prog);
        fs::create_directories(dir / "out");
        const fs::path exe = prog / "BrevantonSub";
        std::error_code ec;
        fs::create_hard_link(BREVANTON_SUB_EXE, exe, ec);
        if (ec) fs::copy_file(BREVANTON_SUB_EXE, exe);
        std::vector<std::u16string> settings = DefaultSettingsLines();
        settings.at(48) = version;  // output version: 0 for 600, 1 for 700
        WriteUtf8Lines(prog / "Brevanton.dat", settings);
        ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};

        const fs::path dst = dir / "out" / "sample.jww";
        ASSERT_EQ(RunSub(exe, fs::path(BREVANTON_EXAMPLES_DIR) / "sample.dxf", dst), kExitConverted);
        const std::string expected = ReadBytes(fixtures / fixture);
        ASSERT_FALSE(expected.empty());
        const std::string got = ReadBytes(dst);
        EXPECT_EQ(got.size(), expected.size());
        EXPECT_TRUE(got == expected);
    }
}

}  // namespace
