// Runs a program of a benchmark and measures it: wall time, processor time
// and peak resident memory of the child, all from wait4, so no benchmark
// needs /usr/bin/time or its own spawning code.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct TRun {
    bool ok = false;     // started and exited with 0
    double wall = 0;     // seconds
    double user = 0;     // processor seconds in the program
    double system = 0;   // processor seconds in the kernel for it
    double peakMb = 0;   // peak resident set, megabytes
    double Cpu() const { return user + system; }
};

// args[0] is the program's path. With `output` named, the program's
// standard output and error go there instead of the benchmark's own.
inline TRun Spawn(std::vector<std::string> args, const std::filesystem::path& output = {})
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    struct rusage usage {};
    const bool ran = !args.empty() &&
                     posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) == 0 &&
                     wait4(pid, &status, 0, &usage) == pid;
    posix_spawn_file_actions_destroy(&actions);
    TRun r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.ok = ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const auto sec = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    r.user = sec(usage.ru_utime);
    r.system = sec(usage.ru_stime);
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return r;
}

}  // namespace bench
