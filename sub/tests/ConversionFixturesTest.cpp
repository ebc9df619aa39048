// The real program's output for a few drawings, byte for byte as recorded in
// sub/tests/fixtures: work around the conversion (start-up, clearing of the
// documents) must leave the drawings it writes exactly as they were.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include "sub/tests/SubTestSupport.h"
#include "platform/tests/RunProgram.h"

// Runs the real program on a few DXF drawings and compares each JWW file it writes with a recorded
// one, byte for byte. Each case gets a temporary program folder with the executable and default
// settings, so no state passes between cases.
extern char** environ;

namespace {

using namespace subtest;

const fs::path kFixtures = fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures";

class ConversionFixtures : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        fs::create_directories(prog);
        std::error_code ec;
        // With an error code, a failed link, as across file systems, doesn't throw and the copy
        // takes over.
        fs::create_hard_link(BREVANTON_SUB_EXE, exe, ec);
        if (ec) fs::copy_file(BREVANTON_SUB_EXE, exe);
        WriteUtf8Lines(prog / "Brevanton.dat", DefaultSettingsLines());
    }

    int Run(const fs::path& src, const fs::path& dst)
    {
        return testprog::RunProgram(exe, {src.string(), dst.string()});
    }

    // Must stay first: members initialise in declaration order, and the paths below are built from
    // it.
    TempFolder dir{"fixtures"};
    fs::path prog = dir / "prog";
    fs::path exe = prog / "BrevantonSub";
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
};

TEST_P(ConversionFixtures, OutputMatchesTheRecordedBytes) {
    // A std::string, so the comparison with "sample" is by content, not by pointer.
    const std::string name = GetParam();
    const fs::path src = name == "sample" ? fs::path(BREVANTON_EXAMPLES_DIR) / "sample.dxf" : kFixtures / (name + ".dxf");
    const fs::path dst = dir / "out" / (name + ".jww");
    fs::create_directories(dst.parent_path());
    Run(src, dst);
    ASSERT_TRUE(fs::exists(dst));
    const std::string expected = ReadBytes(kFixtures / (name + ".expected.jww"));
    // Without this, an empty recording would match an empty output.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(ReadBytes(dst) == expected) << name << ": the drawing differs from the recorded one";
}

INSTANTIATE_TEST_SUITE_P(Drawings, ConversionFixtures,
                         ::testing::Values("sample", "ezdxf__AC1003_LINE_Example", "gen__jp_R12_ansi932",
                                           "ezdxf__text_alignments"));

}  // namespace
