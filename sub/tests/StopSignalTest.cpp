// A sub-program told to stop: while it writes its drawing, it ends through
// its cancel path and leaves no file, half or hidden, in the output folder or
// in its own; after its model drawing is in place, that drawing stays, the
// sheets after it are not made, and the run still says it was stopped; a
// stop that comes while a large list moves is seen within a second.

#include "platform/tests/CpuSeconds.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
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

// Waits until an entry that wanted accepts is made in (or renamed into) the
// folder watched by fd; false when none came within the safety bound.
bool AwaitEntry(int fd, const std::function<bool(const std::string&)>& wanted)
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
            if (wanted(name)) return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

// The program in a folder of its own with the settings given.
fs::path ProgramIn(const fs::path& prog, const std::vector<std::u16string>& settings)
{
    fs::create_directories(prog);
    const fs::path exe = prog / "BrevantonSub";
    std::error_code ec;
    fs::create_hard_link(BREVANTON_SUB_EXE, exe, ec);
    if (ec) fs::copy_file(BREVANTON_SUB_EXE, exe);
    WriteUtf8Lines(prog / "Brevanton.dat", settings);
    return exe;
}

TEST(StopSignal, EachStopSignalWhileWritingLeavesNoFile)
{
    TempFolder dir("stopsignal");
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    const fs::path prog = dir / "prog";
    const fs::path out = dir / "out";
    fs::create_directories(out);
    const fs::path exe = ProgramIn(prog, DefaultSettingsLines());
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
        ASSERT_GE(inotify_add_watch(watch, out.c_str(), IN_CREATE | IN_MOVED_TO), 0);
        std::vector<std::string> args = {exe.string(), src.string(), (out / "drawing.jww").string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        const bool seen = AwaitEntry(watch, IsTemporary);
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


TEST(StopSignal, AStopAfterTheModelDrawingKeepsItAndSaysSo)
{
    TempFolder dir("stopsheets");
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    const fs::path prog = dir / "prog";
    const fs::path out = dir / "out";
    fs::create_directories(out);
    std::vector<std::u16string> settings = DefaultSettingsLines();
    settings[38] = u"0";  // paper space too
    const fs::path exe = ProgramIn(prog, settings);
    // One line in model space; enough in paper space that its drawing is
    // still being made when the signal comes.
    Dxf d;
    d.Header(u"AC1009").Section(u"ENTITIES");
    d.Line(u"0", 0, 0, 10, 10);
    for (int i = 0; i < 200000; ++i) d.Entity(u"LINE", u"0").I(67, 1).Xy(10, i % 400, 0).Xy(11, i % 400, 10);
    d.End().Eof();
    const fs::path src = dir / "in.dxf";
    WriteBytes(src, d.Cp932());
    const fs::path dst = out / "drawing.jww";

    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, out.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    std::vector<std::string> args = {exe.string(), src.string(), dst.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path errFile = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    const bool placed = AwaitEntry(watch, [](const std::string& name) { return name == "drawing.jww"; });
    kill(pid, SIGTERM);
    close(watch);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(placed) << "the model drawing was never put in place";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal";
    EXPECT_EQ(WEXITSTATUS(status), kExitCancelled);
    EXPECT_EQ(ReadBytes(errFile),
              "BrevantonSub: stopped by a signal; the drawings written before it stay: " + dst.string() + ": " +
                  src.string() + "\n");
    // The model drawing stays whole; the paper drawing was never begun or
    // went with its temporary file.
    EXPECT_EQ(Entries(out), std::vector<std::string>{"drawing.jww"});
    const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(KindCounts(w)[1], 1);
    for (const std::string& name : Entries(prog)) {
        EXPECT_TRUE(!IsTemporary(name) && name != "TEMP") << name;
    }
}

// The address space of process pid in bytes (0 once it is gone), and the
// processor time it has spent so far, from /proc.
std::uint64_t AddressSpace(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/statm");
    std::uint64_t pages = 0;
    f >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

double ProcessCpuSeconds(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::size_t after = stat.rfind(')');
    if (after == std::string::npos) return 0;
    std::istringstream fields(stat.substr(after + 1));
    std::string field;
    double ticks = 0;
    // State is the first field after the name; utime and stime the 12th
    // and 13th.
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A sheet of 900 uses of a polyline of 10,000 bulged vertices fills a list of
// nine million arcs, which moves to a bigger block as it grows. A stop that
// comes as a large move begins (its new block appears in the address space)
// is seen between the move's pieces: the program ends within a second of
// processor time, not when the whole list has moved.
TEST(StopSignal, AStopWhileASheetListMovesIsSeenWithinASecond)
{
    constexpr int kUses = 900;
    constexpr int kVertices = 10'000;
    // A block this large is the arc list's, or the draw order's, moving.
    constexpr std::uint64_t kMoveBlockBytes = std::uint64_t{256} << 20;
    // A sanitized build checks every byte the program touches as it ends,
    // and took 1.14 s on a loaded machine; the build before this stop was
    // seen took 1.7 s without sanitizers, which only slow a program down.
    constexpr double kSecondsAfterStop = kSanitizedBuild ? 1.6 : 1.0;
    TempFolder dir("stopmove");
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    // The leak check a sanitized build makes as it ends walks its whole
    // heap: no part of seeing the stop.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck = (sanitizer ? std::string(sanitizer) + ":" : std::string()) + "detect_leaks=0";
    ScopedEnv leaks{"ASAN_OPTIONS", noLeakCheck.c_str()};
    const fs::path prog = dir / "prog";
    const fs::path out = dir / "out";
    fs::create_directories(out);
    std::vector<std::u16string> settings = DefaultSettingsLines();
    settings[38] = u"0";  // paper space too
    const fs::path exe = ProgramIn(prog, settings);
    Dxf d;
    d.Header(u"AC1015").Section(u"BLOCKS");
    d.P(0, u"BLOCK").P(8, u"0").P(2, u"P").I(70, 0).Xy(10, 0, 0).P(3, u"P");
    d.P(0, u"LWPOLYLINE").P(100, u"AcDbEntity").P(8, u"0").P(100, u"AcDbPolyline").I(90, kVertices).I(70, 0);
    for (int i = 0; i < kVertices; ++i) d.R(10, i).R(20, i % 2).R(42, 0.5);
    d.P(0, u"ENDBLK").P(8, u"0");
    d.End().Section(u"ENTITIES");
    d.Line(u"0", 0, 0, 10, 10);
    for (int i = 0; i < kUses; ++i) {
        d.P(0, u"INSERT").P(100, u"AcDbEntity").I(67, 1).P(8, u"0");
        d.P(100, u"AcDbBlockReference").P(2, u"P").Xy(10, 0, 3 * i);
    }
    d.End().Eof();
    const fs::path src = dir / "in.dxf";
    WriteBytes(src, d.Cp932());

    std::vector<std::string> args = {exe.string(), src.string(), (out / "drawing.jww").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Watched from when the model drawing is in place: the sheet is being
    // made then, and the program's start, whose own mappings are large,
    // lies behind.
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, out.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    const bool placed = AwaitEntry(watch, [](const std::string& name) { return name == "drawing.jww"; });
    close(watch);
    if (!placed) kill(pid, SIGKILL);
    ASSERT_TRUE(placed) << "the model drawing was never put in place";
    std::uint64_t last = AddressSpace(pid);
    double atStop = -1;
    int status = 0;
    rusage use{};
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        const std::uint64_t now = AddressSpace(pid);
        if (now >= last + kMoveBlockBytes) {
            atStop = ProcessCpuSeconds(pid);
            kill(pid, SIGTERM);
            ASSERT_EQ(wait4(pid, &status, 0, &use), pid);
            break;
        }
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(atStop, 0) << "no large list moved before the program ended";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal";
    EXPECT_EQ(WEXITSTATUS(status), kExitCancelled);
    const double total = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
    EXPECT_LT(total - atStop, kSecondsAfterStop) << "processor seconds after the stop";
    EXPECT_EQ(Entries(out), std::vector<std::string>{"drawing.jww"});
}

}  // namespace
