#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

// An open regular file for the readers of both documents: a folder, a
// device or a pipe is no file to read, and the size is known before the
// first byte so that no count from the file can outgrow it.

struct TReadableFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using TReadableFile = std::unique_ptr<std::FILE, TReadableFileCloser>;

// The file opened for reading and its size; null when it cannot be read.
TReadableFile OpenReadableFile(const std::filesystem::path& p, std::uint64_t& size);
