// The pictures of a drawing, as the real program copies them beside it: a
// copy the disk refuses (here under a file-size limit, as when the disk
// fills during the copy) ends the run with code 12 and a line naming it; a
// picture past its size bound is named in the note of what the drawing
// lacks and the run ends 14. The pictures that could be copied stay, and no
// temporary file is left. Large pictures are sparse files: the repository
// and the disk hold next to nothing of them.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ImageSourceFile.h"
#include "platform/tests/RunProgram.h"
#include "sub/ExitCodes.h"
#include "sub/tests/SubTestSupport.h"

namespace {

using namespace subtest;

// What a PNG file begins with; the rest of a picture is not read.
const std::string kPngHead("\x89PNG\r\n\x1a\n", 8);

class PictureCopyProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prog);
        fs::create_directories(in);
        fs::create_directories(out);
        std::error_code ec;
        fs::create_hard_link(BREVANTON_SUB_EXE, exe, ec);
        if (ec) fs::copy_file(BREVANTON_SUB_EXE, exe);
        WriteUtf8Lines(prog / "Brevanton.dat", DefaultSettingsLines());
    }

    // A drawing with a line and one IMAGE for each picture name.
    fs::path Drawing(const std::vector<std::string>& pictures)
    {
        std::string s = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n100\n";
        for (std::size_t i = 0; i < pictures.size(); ++i)
            s += "0\nIMAGE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n10\n23\n10\n340\nA" +
                 std::to_string(i) + "\n";
        s += "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n";
        for (std::size_t i = 0; i < pictures.size(); ++i)
            s += "0\nIMAGEDEF\n5\nA" + std::to_string(i) + "\n1\n" + pictures[i] + "\n";
        s += "0\nENDSEC\n0\nEOF\n";
        const fs::path src = in / "pics.dxf";
        WriteBytes(src, s);
        return src;
    }

    // A picture of the given size whose bytes past its head are a hole.
    void Picture(const std::string& name, std::uintmax_t bytes)
    {
        WriteBytes(in / name, kPngHead);
        fs::resize_file(in / name, bytes);
    }

    // The program run on src with at most fileLimit bytes per file it
    // writes (none: no limit), set in the child as a shell's "ulimit -f"
    // would, SIGXFSZ as a shell leaves it.
    testprog::TProgramOutput Run(const fs::path& src, rlim_t fileLimit = RLIM_INFINITY)
    {
        const fs::path errFile = dir / "stderr.txt";
        testprog::TArgv argv(exe, {src.string(), dst.string()});
        testprog::TProgramOutput r;
        const pid_t pid = fork();
        if (pid == 0) {
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err < 0 || dup2(err, 2) < 0) _exit(127);
            signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{fileLimit, fileLimit};
            if (fileLimit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
            execve(exe.c_str(), argv.data(), environ);
            _exit(127);
        }
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
        r.err = testprog::TakeOutput(errFile);
        return r;
    }

    std::set<std::string> OutNames() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(out)) names.insert(e.path().filename().string());
        return names;
    }

    TempFolder dir{"picturecopy"};
    fs::path prog = dir / "prog";
    fs::path exe = prog / "BrevantonSub";
    fs::path in = dir / "in";
    fs::path out = dir / "out";
    fs::path dst = out / "pics.jww";
    // Keeps the program away from any Jw_cad of the user running the tests.
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
};

// Under "ulimit -f 1000" the drawing and a small picture fit and a 3 MB
// picture does not: said with code 12, naming each copy refused; what was
// copied stays.
TEST_F(PictureCopyProcess, ACopyTheDiskRefusesIsACannotWrite)
{
    constexpr rlim_t kLimit = 1000 * 1024;
    Picture("small.png", 73);
    Picture("big.png", 3 << 20);
    Picture("big2.png", 2 << 20);
    const std::string why = "(no room, no permission or a file-size limit)";
    struct Case {
        std::vector<std::string> pictures;
        std::string err;
        std::set<std::string> written;
    };
    const Case cases[] = {
        {{"big.png", "small.png"},
         "BrevantonSub: cannot write the picture " + why + ": " + (out / "big.png").string() + "\n",
         {"pics.jww", "small.png"}},
        {{"small.png", "big2.png", "big.png"},
         "BrevantonSub: cannot write the picture " + why + ": " + (out / "big2.png").string() + "\n" +
             "BrevantonSub: cannot write the picture " + why + ": " + (out / "big.png").string() + "\n",
         {"pics.jww", "small.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures.size());
        fs::remove_all(out);
        fs::create_directories(out);
        const fs::path src = Drawing(c.pictures);
        const testprog::TProgramOutput r = Run(src, kLimit);
        EXPECT_EQ(r.code, kExitCannotWrite);
        std::string err = c.err;
        for (std::size_t at = 0; (at = err.find('\n', at)) != std::string::npos; at += src.string().size() + 3)
            err.insert(at, ": " + src.string());
        EXPECT_EQ(r.err, err);
        EXPECT_EQ(OutNames(), c.written);  // no temporary file either
    }
}

// A picture past the bound per file is not copied: the note names it among
// what the drawing lacks, and the run ends 14, not 0.
TEST_F(PictureCopyProcess, APicturePastItsBoundIsNamedInTheNote)
{
    Picture("small.png", 73);
    Picture("huge.png", kMaxImageFileBytes + (44 << 20));  // 300 MiB
    const fs::path src = Drawing({"missing.png", "huge.png", "small.png"});
    const testprog::TProgramOutput r = Run(src);
    EXPECT_EQ(r.code, kExitSheetsLeftOut);
    EXPECT_EQ(r.err,
              "BrevantonSub: pictures not found: missing.png: " + src.string() + "\n"
              "BrevantonSub: pictures not copied, over 256 MiB each or 1 GiB in all: huge.png: " + src.string() + "\n");
    EXPECT_EQ(OutNames(), (std::set<std::string>{"pics.jww", "small.png"}));
}

}  // namespace
