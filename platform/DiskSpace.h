#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// Room left on a disk, asked before a large file is written there, so that a
// drawing too large for the disk fails at once instead of filling it first.

// The bytes that this user may still write on the file system that holds
// folder; empty when the system cannot tell.
std::optional<std::uint64_t> FreeDiskBytes(const std::filesystem::path& folder);
