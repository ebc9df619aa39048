#include "sub/SheetFileName.h"

#include <cstddef>
#include <system_error>

#include "common/Encoding.h"
#include "common/TextCleaners.h"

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

std::u16string SheetNamePart(const std::u16string& layoutName)
{
    std::u16string s = layoutName;
    for (char16_t& c : s)
        if (c == u'/') c = u'\uFF0F';
    return DelBadFileChar(s);
}

std::optional<std::filesystem::path> ChooseSheetFileName(const std::filesystem::path& dst, const std::u16string& part,
                                                         std::set<std::string>& taken)
{
    const std::filesystem::path folder = dst.parent_path();
    const std::string base = dst.stem().string();
    const std::string ext = ".jww";
    const std::string whole = StrToUtf8Bytes(part);
    for (int k = 0; k <= kLastNumber; ++k) {
        const std::string suffix = k == 0 ? std::string() : "-" + std::to_string(k);
        // "_", the number and ".jww" always fit: dst's name is cut only when
        // it alone leaves no room for them, and the part takes what is left.
        const std::string stem = CutUtf8(base, kNameMax - 1 - suffix.size() - ext.size()) + "_";
        const std::size_t fixed = stem.size() + suffix.size() + ext.size();
        const std::string name = stem + CutUtf8(whole, kNameMax - fixed) + suffix;
        if (taken.count(name) != 0) continue;
        const std::filesystem::path path = folder / (name + ext);
        if (OnDisk(path)) continue;
        taken.insert(name);
        return path;
    }
    return std::nullopt;
}
