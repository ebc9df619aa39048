#pragma once

// The scratch folder of one fuzzing process: the readers take paths, so each
// input is written to a file there, and the work folders the readers may
// write into live beside it. Removed with everything in it when the process
// ends; shared memory where there is some, as a disk write per input would
// cost more than the read.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzzscratch {

namespace fs = std::filesystem;

// The process's folder for the target named tag, created on first use.
inline const fs::path& Folder(const char* tag) {
    static const fs::path dir = [tag] {
        std::error_code ec;
        const fs::path shm = "/dev/shm";
        const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
        fs::path p = base / (std::string(tag) + "." + std::to_string(::getpid()));
        fs::remove_all(p, ec);
        fs::create_directories(p, ec);
        return p;
    }();
    static const bool removedAtExit = std::atexit([] {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }) == 0;
    (void)removedAtExit;
    return dir;
}

inline bool WriteBytes(const fs::path& p, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// An empty folder at p, whatever was there before.
inline bool FreshFolder(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
    return fs::create_directory(p, ec);
}

// True when dir holds nothing but entries of the given names.
inline bool HoldsOnly(const fs::path& dir, std::initializer_list<std::string_view> names) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        bool known = false;
        for (std::string_view k : names) known = known || n == k;
        if (!known) {
            std::fprintf(stderr, "unexpected file beside the work folder: %s\n", it->path().c_str());
            return false;
        }
    }
    return !ec;
}

// Ends the process as a finding, with a line that says what failed.
[[noreturn]] inline void Finding(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::fflush(stderr);
    __builtin_trap();
}

}  // namespace fuzzscratch
