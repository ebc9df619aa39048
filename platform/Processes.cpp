/*
 * Lists the running programs from /proc and starts programs without waiting for them to end. The
 * listing keeps the numeric entries, sorts them by process id and turns each into a name. A start
 * goes through a short-lived middle process whose exit status carries the outcome back to the
 * caller. Opening a document is such a start, with xdg-open as the program.
 */
#include "platform/Processes.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace {

// The whole name must be a positive decimal number: "123" passes, while "self", "12a" and a number
// too large for long are refused.
bool ParsePid(const std::string& name, long& pid)
{
    if (name.empty()) {
        return false;
    }
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return ec == std::errc() && end == name.data() + name.size() && pid > 0;
}

std::string ProgramName(const std::filesystem::path& procEntry)
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink(procEntry / "exe", ec);
    if (!ec && !exe.empty()) {
        std::string name = exe.filename().string();
        // Linux adds this mark to the link text once the executable has been removed or replaced
        // on disk, so it is cut off to get the plain file name.
        static const std::string deleted = " (deleted)";
        if (name.size() > deleted.size() && name.ends_with(deleted)) {
            name.resize(name.size() - deleted.size());
        }
        return name;
    }
    std::ifstream comm(procEntry / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

std::vector<std::string> RunningProgramNames()
{
    std::vector<std::pair<long, std::filesystem::path>> processes;
    std::error_code ec;
    std::filesystem::directory_iterator it("/proc", ec);
    if (ec) {
        return {};
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        long pid = 0;
        if (ParsePid(it->path().filename().string(), pid)) {
            processes.emplace_back(pid, it->path());
        }
    }
    std::sort(processes.begin(), processes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<std::string> names;
    for (const auto& [pid, entry] : processes) {
        std::string name = ProgramName(entry);
        // A process that ended while we walked the list has no name left.
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& args)
{
    if (program.empty()) {
        return false;
    }
    // Everything the child needs is prepared before fork.
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.push_back(program);
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : storage) {
        // These pointers lead into the strings of storage, which must stay unchanged until the
        // spawn has used them.
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);

    pid_t middle = fork();
    if (middle < 0) {
        return false;
    }
    if (middle == 0) {
        // The middle process starts the program and ends at once, so the
        // program is adopted by init, which reaps it.
        pid_t child = 0;
        int rc = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
        // _exit skips the exit handlers and the stdio buffers copied from the parent, which could
        // otherwise run or be written a second time.
        _exit(rc == 0 ? 0 : 1);
    }
    int status = 0;
    // A signal may interrupt the wait; giving up then would leave the middle process unreaped.
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OpenWithDesktop(const std::string& target)
{
    if (target.empty()) {
        return false;
    }
    // xdg-open would read a leading "-" as an option.
    std::string argument = target.front() == '-' ? "./" + target : target;
    // True means that xdg-open was started, not that it managed to open the target.
    return StartDetached("xdg-open", {argument});
}
