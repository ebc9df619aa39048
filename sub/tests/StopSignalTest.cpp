// A sub-program told to stop while it writes its drawing: it ends through its
// cancel path and leaves no file, half or hidden, in the output folder or in
// its own.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "sub/ExitCodes.h"
#include "sub/tests/ConversionTestSupport.h"

extern char** environ;

namespace {

using namespace convtest;
using namespace subtest;

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

bool IsTemporary(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0; }

// Waits until a temporary file is made in the folder watched by fd; false
// when none came within the safety bound.
bool AwaitTemporaryFile(int fd)
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 120000) != 1) return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name = e->len > 0 ? e->name : "";
            if (IsTemporary(name)) return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

TEST(StopSignal, EachStopSignalWhileWritingLeavesNoFile)
{
    TempFolder dir("stopsignal");
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    const fs::path prog = dir / "prog";
    const fs::path out = dir / "out";
    fs::create_directories(prog);
    fs::create_directories(out);
    const fs::path exe = prog / "BrevantonSub";
    std::error_code ec;
    fs::create_hard_link(BREVANTON_SUB_EXE, exe, ec);
    if (ec) fs::copy_file(BREVANTON_SUB_EXE, exe);
    WriteUtf8Lines(prog / "Brevanton.dat", DefaultSettingsLines());
    // Enough lines that writing takes a while after the file is made.
    Dxf d;
    d.Header(u"AC1009").Section(u"ENTITIES");
    for (int i = 0; i < 60000; ++i) d.Line(u"0", i, 0, i, 10);
    d.End().Eof();
    const fs::path src = dir / "in.dxf";
    WriteBytes(src, d.Cp932());

    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, out.c_str(), IN_CREATE), 0);
        std::vector<std::string> args = {exe.string(), src.string(), (out / "drawing.jww").string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        const bool seen = AwaitTemporaryFile(watch);
        kill(pid, sig);
        close(watch);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(seen) << "the drawing was never written";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal";
        EXPECT_EQ(WEXITSTATUS(status), kExitCancelled);
        EXPECT_EQ(Entries(out), std::vector<std::string>{});
        // The progress file and the logs may stay; no work file does.
        for (const std::string& name : Entries(prog)) {
            EXPECT_TRUE(!IsTemporary(name) && name != "TEMP") << name;
        }
    }
}

}  // namespace
