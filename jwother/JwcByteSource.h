#pragma once

// Where the old-format readers take their bytes from: an open file or a
// buffer in memory (the fuzzing build feeds the readers that way). Every read
// asks for an exact number of bytes; a short read is a failure, and the
// remaining length lets a reader refuse to size anything beyond what the
// input could still hold.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class TJwcByteSource {
public:
    // Reads the bytes of a buffer, which must outlive the source.
    explicit TJwcByteSource(std::string_view bytes);
    // Opens the file for reading; Ok() tells whether that worked.
    explicit TJwcByteSource(const std::filesystem::path& path);

    bool Ok() const { return ok_; }
    // Exactly n bytes into out (replacing its contents); false when fewer remain.
    bool Read(std::size_t n, std::string& out);
    // Bytes not yet read.
    std::uint64_t Remaining() const { return remaining_; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string_view buffer_;
    std::uint64_t remaining_ = 0;
    bool ok_ = false;
};
