#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>

struct PlatformFileStatus {
    bool isDirectory = false;
    std::int64_t size = 0;
    timespec accessTime{};
    timespec modifyTime{};
    // Only some file systems record when a file was born.
    bool hasBirthTime = false;
    timespec birthTime{};
};

// The status of a file or folder, links followed. False when it is missing or
// cannot be queried.
bool QueryFileStatus(const std::filesystem::path& path, PlatformFileStatus& status);

// Sets the access and modification times of an open file. Linux offers no way
// to set a creation (birth) time, so that one is never copied.
bool SetOpenFileTimes(int fd, const timespec& access, const timespec& modify);
