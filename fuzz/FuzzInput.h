#pragma once

// The input file of a fuzzing process: the readers take a path, as the
// programs give them one.  Shared memory where there is some, as a disk
// write per input would cost more than reading it.  The file is removed
// when the process ends.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzinput {

// The one input file of this process, named from `stem` and `ext`; the name
// is fixed by the first call.
inline const std::filesystem::path& InputPath(const char* stem, const char* ext) {
    static const std::filesystem::path p = [stem, ext] {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto dir = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        return dir / (std::string(stem) + "." + std::to_string(::getpid()) + ext);
    }();
    static const bool removedAtExit = std::atexit([] {
        std::error_code ec;
        std::filesystem::remove(p, ec);
    }) == 0;
    (void)removedAtExit;
    return p;
}

inline bool WriteInput(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace fuzzinput
