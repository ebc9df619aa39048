// Free destination names with a "~N" branch number, within the 255 bytes of
// a file name.

#include "main/EdabanFileName.h"

#include "common/FileNameBytes.h"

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

TEdabanName EdabanFileName(const std::filesystem::path& fn, int limit)
{
    if (fn.filename().string().size() > kFileNameMaxBytes) return {std::nullopt, true};
    if (!Taken(fn)) return {fn, false};
    std::string ext = fn.extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    const std::string stem = fn.stem().string();
    for (int n = 1; n <= limit; ++n) {
        const std::string number = "~" + std::to_string(n);
        const std::size_t fixed = number.size() + ext.size();
        // A longer number leaves less room still: no later name fits either.
        if (fixed >= kFileNameMaxBytes) return {std::nullopt, true};
        const std::string cut = CutUtf8(stem, kFileNameMaxBytes - fixed);
        if (cut.empty() && !stem.empty()) return {std::nullopt, true};
        std::filesystem::path candidate = fn;
        candidate.replace_filename(cut + number + ext);
        if (!Taken(candidate)) return {candidate, false};
    }
    return {};
}
