/*
 * Saves a model in which many entity kinds are mixed, once for each pairing of three version
 * numbers with three space modes, and passes each result through a tag check of the raw bytes, a
 * read-back by the project's own reader and a validation by ezdxf. The tag checker gets a test of
 * its own, with small hand-built files that each hold one known fault, because a checker that
 * finds nothing would let the first test pass for no reason.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "dxfwrite/tests/SaveDXFFileCheck.h"
#include "dxfwrite/tests/SaveDXFReadBack.h"
#include "dxfwrite/tests/SaveMixedModel.h"

using namespace SaveTest;

namespace {

// The process id keeps parallel runs apart, and the removal clears what an earlier run with the
// same id left behind.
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

// The tag checker itself must see the faults it is there for.
TEST(SaveDXFTagChecker, FindsBrokenFiles) {
    // The seed is hex 20, so handles up to 1F are allowed. That is why a second LINE with handle
    // 20 must be reported, while an owner of 1F fails only because no record carries it.
    const std::string head = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$HANDSEED\r\n  5\r\n20\r\n  0\r\nENDSEC\r\n";
    const std::string eof = "  0\r\nEOF\r\n";
    const auto ents = [&](const std::string& body) {
        return head + "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + body + "  0\r\nENDSEC\r\n" + eof;
    };
    const std::string line = "  0\r\nLINE\r\n  5\r\nA\r\n330\r\n0\r\n  8\r\n0\r\n";
    // The unbroken file must give no finding, so whatever the cases below report comes from the
    // fault they add.
    EXPECT_EQ(JoinLines(CheckDxfTags(ents(line), 1)), "");
    const struct {
        std::string file;
        int ver;
        const char* finding;
    } cases[] = {
        {ents(line + "  0\r\nLINE\r\n  5\r\nA\r\n"), 1, "handle used twice"},
        {ents(line + "  0\r\nLINE\r\n  5\r\n20\r\n"), 1, "at or above the seed"},
        {ents(line + "  0\r\nLINE\r\n  5\r\nB\r\n330\r\n1F\r\n"), 1, "names no handle"},
        {ents(line + "  8\nX\r\n"), 1, "lone CR or LF"},
        {ents(line + "  8\r\n\x95\r\n"), 1, "not strict CP932"},
        {ents(line + "  8\r\n\xC3\r\n"), 2, "not valid UTF-8"},
        {ents(line + "  8\r\n\\U+00E9\r\n"), 2, "R2007"},
        {ents(line + " 8\r\nX\r\n"), 1, "bad code line"},
        {ents(line).substr(0, ents(line).size() - eof.size()), 1, "no EOF"},
    };
    for (const auto& c : cases) {
        const std::string found = JoinLines(CheckDxfTags(c.file, c.ver));
        EXPECT_NE(found.find(c.finding), std::string::npos) << c.finding << "\n" << found;
    }
}
