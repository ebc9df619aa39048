#include "sub/SheetFileName.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <system_error>

#include "common/Encoding.h"
#include "common/FileNameBytes.h"
#include "common/TextCleaners.h"

namespace {

constexpr int kLastNumber = 99998;

// The stem of a result split into its name and its "~N": "~" and digits at
// its end, after at least one other character.
std::pair<std::string, std::string> SplitNumber(const std::string& stem)
{
    std::size_t i = stem.size();
    while (i > 0 && stem[i - 1] >= '0' && stem[i - 1] <= '9') --i;
    if (i == stem.size() || i < 2 || stem[i - 1] != '~') return {stem, std::string()};
    return {stem.substr(0, i - 1), stem.substr(i - 1)};
}

// The bytes of the first character of s (a byte that starts none counts
// alone).
std::size_t FirstCharBytes(const std::string& s)
{
    if (s.empty()) return 0;
    std::size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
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
                                                         std::set<std::string>& taken, bool* noRoom)
{
    const auto tooLong = [noRoom] {
        if (noRoom) *noRoom = true;
        return std::nullopt;
    };
    if (noRoom) *noRoom = false;
    const std::filesystem::path folder = dst.parent_path();
    const auto [stem, number] = SplitNumber(dst.stem().string());
    const std::string ext = ".jww";
    const std::string whole = StrToUtf8Bytes(part);
    const std::size_t firstChar = FirstCharBytes(stem);
    for (int k = 0; k <= kLastNumber; ++k) {
        const std::string suffix = k == 0 ? std::string() : "-" + std::to_string(k);
        const std::size_t fixed = number.size() + 1 + suffix.size() + ext.size();
        if (fixed + firstChar > kFileNameMaxBytes) return tooLong();
        // The stem gives way first, so that the part keeps what it can; it
        // keeps half the room itself (all of it when shorter), so that a long
        // layout name does not take the result's name from its sheet.
        const std::size_t room = kFileNameMaxBytes - fixed;
        const std::size_t keep = std::min(stem.size(), std::max(firstChar, room / 2));
        const std::size_t stemBytes = whole.size() + keep <= room ? room - whole.size() : keep;
        const std::string head = CutUtf8(stem, stemBytes) + number + "_";
        const std::string cut = CutUtf8(whole, kFileNameMaxBytes - head.size() - suffix.size() - ext.size());
        if (cut.empty() && !whole.empty()) return tooLong();
        const std::string name = head + cut + suffix;
        if (taken.count(name) != 0) continue;
        const std::filesystem::path path = folder / (name + ext);
        if (OnDisk(path)) continue;
        taken.insert(name);
        return path;
    }
    return std::nullopt;
}
