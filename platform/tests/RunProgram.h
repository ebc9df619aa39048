// Runs a program of ours to its end, as a user or the main window would,
// for tests that look at what it leaves behind.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace testprog {

// exe and args as the argument vector of a new program.
struct TArgv {
    std::vector<std::string> all;
    std::vector<char*> ptrs;
    TArgv(const std::filesystem::path& exe, const std::vector<std::string>& args) : all{exe.string()}
    {
        all.insert(all.end(), args.begin(), args.end());
        for (auto& a : all) ptrs.push_back(a.data());
        ptrs.push_back(nullptr);
    }
    char** data() { return ptrs.data(); }
};

// The exit code of exe run with args, -1 when it could not run or did not
// end by itself.
inline int RunProgram(const std::filesystem::path& exe, const std::vector<std::string>& args)
{
    TArgv argv(exe, args);
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// What a run said: its exit code (as RunProgram gives it) and the bytes it
// wrote on stdout and stderr.
struct TProgramOutput {
    int code = -1;
    std::string out;
    std::string err;
};

// What a run wrote into file; the file goes.
inline std::string TakeOutput(const std::filesystem::path& file)
{
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return text;
}

// exe run with args, its stdout and stderr caught in files of folder.
inline TProgramOutput RunProgramOutput(const std::filesystem::path& exe, const std::vector<std::string>& args,
                                       const std::filesystem::path& folder)
{
    const std::filesystem::path outFile = folder / "stdout.txt";
    const std::filesystem::path errFile = folder / "stderr.txt";
    TArgv argv(exe, args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    TProgramOutput result;
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.code = WEXITSTATUS(status);
    result.out = TakeOutput(outFile);
    result.err = TakeOutput(errFile);
    return result;
}

// As RunProgramOutput, for a run that might never end by itself (a fault
// that makes it wait or read for ever): the program is killed after
// cpuSeconds of processor time, or after waitSeconds when it waits on
// something that takes none. Killed, its code is -1.
inline TProgramOutput RunProgramOutputGuarded(const std::filesystem::path& exe, const std::vector<std::string>& args,
                                              const std::filesystem::path& folder, unsigned cpuSeconds,
                                              unsigned waitSeconds)
{
    const std::filesystem::path outFile = folder / "stdout.txt";
    const std::filesystem::path errFile = folder / "stderr.txt";
    TArgv argv(exe, args);
    TProgramOutput result;
    // Only calls safe between fork and exec in a process with threads.
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
        const rlimit cpu{cpuSeconds, cpuSeconds};
        setrlimit(RLIMIT_CPU, &cpu);
        alarm(waitSeconds);  // kept across exec
        execve(exe.c_str(), argv.data(), environ);
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.code = WEXITSTATUS(status);
    result.out = TakeOutput(outFile);
    result.err = TakeOutput(errFile);
    return result;
}

}  // namespace testprog
