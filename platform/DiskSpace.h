#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// Room left on a disk, asked before a large file is written there, so that a
// file too large for the disk fails at once instead of filling it first.

// The bytes that this user may still write on the file system that holds
// folder; empty when the system cannot tell.
std::optional<std::uint64_t> FreeDiskBytes(const std::filesystem::path& folder);

// The largest file this process, and every program it starts, may write
// (ulimit -f); empty when there is no such limit.
std::optional<std::uint64_t> FileSizeLimitBytes();

// Room a disk must keep beside a file written to it, for the file system's
// own records, the program's logs and whatever else runs.
constexpr std::uint64_t kDiskRoomMargin = std::uint64_t{16} << 20;

// Whether a disk with room bytes free (empty: the system cannot tell) holds
// a file of bytes bytes and still keeps its margin.
inline bool DiskHolds(std::uint64_t bytes, std::optional<std::uint64_t> room)
{
    if (!room) return true;
    return *room >= kDiskRoomMargin && bytes <= *room - kDiskRoomMargin;
}
