#include "sub/SheetFileName.h"

#include <cstddef>
#include <system_error>

#include "common/Encoding.h"

namespace {

constexpr std::size_t kNameMax = 255;  // bytes of one file name
constexpr int kLastNumber = 99998;

// The UTF-8 text cut to at most n bytes without splitting a character.
std::string CutUtf8(const std::string& s, std::size_t n)
{
    if (s.size() <= n) return s;
    std::size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}

// Anything at all under that name - a file, a folder, a dangling link - keeps
// the name from being used.
bool OnDisk(const std::filesystem::path& p)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

}  // namespace

std::optional<std::filesystem::path> ChooseSheetFileName(const std::filesystem::path& dst, const std::u16string& part,
                                                         std::set<std::string>& taken)
{
    const std::filesystem::path folder = dst.parent_path();
    const std::string stem = dst.stem().string() + "_";
    const std::string ext = ".jww";
    const std::string whole = StrToUtf8Bytes(part);
    for (int k = 0; k <= kLastNumber; ++k) {
        const std::string suffix = k == 0 ? std::string() : "-" + std::to_string(k);
        const std::size_t fixed = stem.size() + suffix.size() + ext.size();
        if (fixed > kNameMax) return std::nullopt;
        const std::string name = stem + CutUtf8(whole, kNameMax - fixed) + suffix;
        if (taken.count(name) != 0) continue;
        const std::filesystem::path path = folder / (name + ext);
        if (OnDisk(path)) continue;
        taken.insert(name);
        return path;
    }
    return std::nullopt;
}
