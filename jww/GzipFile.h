#pragma once

// gzip packing and unpacking of one whole file into another, for the images
// bound into a drawing.  The target is written under a temporary name and
// renamed into place only when the whole stream was sound, so a failure
// leaves neither a partial target nor any change to a target already there.

#include <cstdint>
#include <filesystem>

// Compresses all of src into one gzip stream (deflate level 9) in dst.  False
// when src cannot be read, dst cannot be written, or the stream would exceed
// maxBytes.
bool GzipPackFile(const std::filesystem::path& src, const std::filesystem::path& dst,
                  std::uint64_t maxBytes);

// Decompresses the gzip stream of src (members back to back are joined, as
// gzip does) into dst.  False for data that is not gzip, is cut short, fails
// its check value or is followed by anything but another member, and when
// the output would exceed maxBytes.
bool GzipUnpackFile(const std::filesystem::path& src, const std::filesystem::path& dst,
                    std::uint64_t maxBytes);
