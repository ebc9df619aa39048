/*
 * Turns path texts written the Windows way into paths of this machine. A text without a drive only
 * has its separators changed. One with a drive is split into names, given a base folder in the
 * Wine prefix, and then followed down the disk name by name, so the result depends on which
 * folders exist at the time of the call. When no base is found, the names are joined to "/"
 * without any lookup.
 */
#include "platform/WindowsPath.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsDirectory(const std::filesystem::path& p)
{
    // The error code form makes a folder that cannot be examined count as absent instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

bool Exists(const std::filesystem::path& p)
{
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// The names of a drive path after its drive, with "." dropped and ".."
// stopping at the drive's root, as Windows resolves them.
std::vector<std::string> DriveComponents(std::string_view rest)
{
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && IsPathSeparator(rest[i])) {
            ++i;
        }
        std::size_t j = i;
        while (j < rest.size() && !IsPathSeparator(rest[j])) {
            ++j;
        }
        std::string_view part = rest.substr(i, j - i);
        if (part == "..") {
            // An empty list stands for the drive's root. For "\a\.\b\..\..\..\c" the list grows to
            // a, b, shrinks to nothing, ignores the third ".." and ends as c alone.
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        i = j;
    }
    return parts;
}

// The entry of folder named `name`, or one whose name differs only in ASCII
// case; empty when there is neither.
std::filesystem::path FindEntryIgnoringCase(const std::filesystem::path& folder, const std::string& name)
{
    std::filesystem::path exact = folder / name;
    // The exact name goes first: it saves reading the folder, and it decides when names differing
    // only in case stand side by side. Without it the first match in directory order is taken, and
    // that order is not fixed.
    if (Exists(exact)) {
        return exact;
    }
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        return {};
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) {
            return {};
        }
        std::string entry = it->path().filename().string();
        if (EqualIgnoringAsciiCase(entry, name)) {
            return it->path();
        }
    }
    return {};
}

// The text must have passed HasWindowsDrive: the first character is read and two are cut off
// without a check.
std::filesystem::path MapDrivePath(std::string_view utf8)
{
    char drive = AsciiLower(utf8[0]);
    std::vector<std::string> parts = DriveComponents(utf8.substr(2));

    std::filesystem::path base;
    std::filesystem::path prefix = WinePrefixFolder();
    if (!prefix.empty()) {
        std::filesystem::path device = prefix / "dosdevices" / (std::string(1, drive) + ":");
        std::filesystem::path folder = prefix / ("drive_" + std::string(1, drive));
        // The dosdevices entry wins because it is a link that can point a drive to any folder;
        // drive_c and the like serve only when it leads to no folder.
        if (IsDirectory(device)) {
            base = device;
        } else if (IsDirectory(folder)) {
            base = folder;
        }
    }

    // With no folder for the drive, "C:\a\b" becomes "/a/b", in the case given.
    if (base.empty()) {
        std::filesystem::path result = "/";
        for (const std::string& part : parts) {
            result /= part;
        }
        return result;
    }

    std::filesystem::path result = base;
    bool looking = true;
    for (const std::string& part : parts) {
        if (looking) {
            std::filesystem::path found = FindEntryIgnoringCase(result, part);
            if (!found.empty()) {
                result = found;
                continue;
            }
            // Nothing below a missing name can exist: keep the rest as given.
            looking = false;
        }
        result /= part;
    }
    return result;
}

} // namespace

bool HasWindowsDrive(std::string_view utf8)
{
    if (utf8.size() < 2 || utf8[1] != ':') {
        return false;
    }
    char c = AsciiLower(utf8[0]);
    return c >= 'a' && c <= 'z';
}

std::filesystem::path WinePrefixFolder()
{
    std::filesystem::path prefix;
    const char* env = std::getenv("WINEPREFIX");
    if (env != nullptr && *env != '\0') {
        prefix = env;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            return {};
        }
        prefix = std::filesystem::path(home) / ".wine";
    }
    return IsDirectory(prefix) ? prefix : std::filesystem::path();
}

std::filesystem::path LocalPathFromText(std::string_view utf8)
{
    if (HasWindowsDrive(utf8)) {
        return MapDrivePath(utf8);
    }
    std::string local(utf8);
    // Going byte by byte is sound in UTF-8, since no byte of a multi-byte character equals a
    // backslash.
    for (char& c : local) {
        if (c == '\\') {
            c = '/';
        }
    }
    return std::filesystem::path(local);
}
