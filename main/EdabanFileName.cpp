// Free destination names with a "~N" branch number.

#include "main/EdabanFileName.h"

#include <string>
#include <system_error>

namespace {

bool Taken(const std::filesystem::path& p)
{
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(p, ec);
    // A name that cannot be looked at is not handed out either.
    return ec ? ec != std::errc::no_such_file_or_directory : std::filesystem::exists(st);
}

}  // namespace

std::optional<std::filesystem::path> EdabanFileName(const std::filesystem::path& fn, int limit)
{
    if (!Taken(fn)) return fn;
    std::string ext = fn.extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    const std::string stem = fn.stem().string();
    for (int n = 1; n <= limit; ++n) {
        std::filesystem::path candidate = fn;
        candidate.replace_filename(stem + "~" + std::to_string(n) + ext);
        if (!Taken(candidate)) return candidate;
    }
    return std::nullopt;
}
