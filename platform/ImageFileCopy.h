#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/DiskSpace.h"

#include "platform/ImageSourceFile.h"

// Copies of picture files named by an input, placed beside an output. Only a
// file that TImageSourceFile accepts is copied; every copy is bounded, and
// one that fails, passes a bound or is cancelled leaves no file behind. The
// copy keeps the source's permission bits (less the umask) and its times,
// and never replaces anything: a file already at the destination holding the
// same bytes is the copy, anything else there makes the copy fail.

// The most bytes of pictures one output drawing may take.
inline constexpr std::uint64_t kMaxDrawingImageBytes = std::uint64_t{1} << 30;

// What the pictures of one output may still take; each source that is copied,
// or found already copied, counts with its size. No copy is begun on a disk
// that cannot hold it (freeBytes: the room on a folder's disk; tests stand
// in for a full one).
struct TImageCopyBudget {
    std::uint64_t left = kMaxDrawingImageBytes;
    std::function<std::optional<std::uint64_t>(const std::filesystem::path&)> freeBytes = FreeDiskBytes;
};

enum class TImageCopyResult {
    Copied,     // written anew
    Same,       // the destination already holds these bytes
    NotImage,   // missing, not a regular file, not a picture
    TooLarge,   // a picture over the bound per file
    OverBudget, // the budget of the output has no room for it
    Taken,      // something else lies at the destination
    NoRoom,     // the destination's disk cannot hold it
    Cancelled,
    Failed,     // reading or writing failed
};

// Copies the picture src to dst within budget. cancelled, when given, is
// asked now and then during the copy.
TImageCopyResult CopyImageFile(const std::filesystem::path& src, const std::filesystem::path& dst,
                               TImageCopyBudget& budget, const std::function<bool()>& cancelled = {});

inline bool ImageCopyDone(TImageCopyResult r) { return r == TImageCopyResult::Copied || r == TImageCopyResult::Same; }
