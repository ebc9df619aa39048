/*
 * Takes path texts apart by pure string work, without asking the disk, and converts between texts
 * and paths of this machine. NameStart finds where the folder part ends, and ExtStart builds on
 * it; the functions for folder, name and extension cut at these two positions, so they agree on
 * every path.
 */
#include "common/Files.h"

#include "common/Encoding.h"
#include "common/Strings.h"
#include "platform/WindowsPath.h"

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Accepts ASCII letters alone before the colon, in either case.
bool HasDrive(const std::u16string& s)
{
    if (s.size() < 2 || s[1] != u':') {
        return false;
    }
    char16_t c = s[0];
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Where the name begins: after the last separator, or after a drive.
std::size_t NameStart(const std::u16string& path)
{
    // i stands one past the character tested, so it is already the start of the name: 7 for
    // "C:\JWW\x.png". A path ending in a separator has an empty name.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) {
            return i;
        }
    }
    return HasDrive(path) ? 2 : 0;
}

// Where the extension of the name begins; npos when it has none.
std::size_t ExtStart(const std::u16string& path)
{
    std::size_t dot = path.rfind(u'.');
    // A dot before the name belongs to a folder: in "a.b\c" the dot is at 1 and the name starts at
    // 4, so there is no extension.
    if (dot == std::u16string::npos || dot < NameStart(path)) {
        return std::u16string::npos;
    }
    return dot;
}

} // namespace

std::u16string PathDelim() { return u"/"; }

std::u16string AddPathDelim(const std::u16string& s)
{
    if (!s.empty() && IsSeparator(s.back())) {
        return s;
    }
    return s + PathDelim();
}

// Runs of separators and those at either end leave no empty parts, so "/a//b" and "a/b" both give
// two parts and cannot be told apart afterwards.
int SplitPath(const std::u16string& s, std::vector<std::u16string>& parts)
{
    parts.clear();
    std::u16string part;
    for (char16_t c : s) {
        if (IsSeparator(c)) {
            if (!part.empty()) {
                parts.push_back(std::move(part));
                // A moved-from string has unspecified content, so it is cleared before the next
                // part.
                part.clear();
            }
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(std::move(part));
    }
    return static_cast<int>(parts.size());
}

std::u16string GetFileDir(const std::u16string& path)
{
    if (DelBlank(path).empty()) {
        return {};
    }
    std::size_t start = NameStart(path);
    if (start == 0) {
        return u"." + PathDelim();
    }
    // An existing separator stays as written, "\" included; "C:x.png" has none after its drive and
    // gives "C:/".
    return AddPathDelim(path.substr(0, start));
}

std::u16string GetFileNameExt(const std::u16string& path)
{
    if (DelBlank(path).empty()) {
        return {};
    }
    return path.substr(NameStart(path));
}

std::u16string GetFileExtLower(const std::u16string& path)
{
    std::size_t dot = ExtStart(path);
    return dot == std::u16string::npos ? std::u16string() : LowerStr(path.substr(dot));
}

std::u16string ChangeExt(const std::u16string& path, const std::u16string& ext)
{
    if (path.empty()) {
        return {};
    }
    std::size_t dot = ExtStart(path);
    return (dot == std::u16string::npos ? path : path.substr(0, dot)) + ext;
}

std::filesystem::path LocalPath(const std::u16string& text) { return LocalPathFromText(StrToUtf8Bytes(text)); }

std::u16string PathText(const std::filesystem::path& path) { return Utf8BytesToStr(path.native()); }

std::u16string PathTextShown(const std::filesystem::path& path) { return Utf8BytesToStrEscaped(path.native()); }
