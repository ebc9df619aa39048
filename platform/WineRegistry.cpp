/*
 * Finds default values in the registry text files of a Wine prefix by reading them from the top,
 * without building a tree of keys. The file is cut into lines under the size limits, and each line
 * goes to a small state machine that first waits for the wanted section and then for its default
 * value. Section names and string values share one decoder for Wine's escapes. Reading stops as
 * soon as the answer is known, and a lookup of a class asks the user's file before the machine's.
 */
#include "platform/WineRegistry.h"

#include <fstream>

namespace {

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool SameName(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes the escaped text that starts at line[i] up to the unescaped
// character stop; i ends on stop. Wine writes every character outside
// printable ASCII as an escape, so other bytes are taken one by one. False
// when stop never comes.
bool Unescape(const std::string& line, std::size_t& i, char stop, std::u16string& out)
{
    out.clear();
    // On entry i must already be past the opening "[" or quote. An escaped stop character is
    // consumed together with its backslash, so it lands in the text and does not end it.
    while (i < line.size()) {
        const char c = line[i];
        if (c == stop) return true;
        // A backslash that is the last character of the line has nothing to escape and is kept as
        // it is.
        if (c != '\\' || i + 1 >= line.size()) {
            out += static_cast<char16_t>(static_cast<unsigned char>(c));
            ++i;
            continue;
        }
        const char e = line[i + 1];
        i += 2;
        switch (e) {
        case 'a': out += u'\a'; break;
        case 'b': out += u'\b'; break;
        case 'e': out += u'\x1b'; break;
        case 'f': out += u'\f'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case 'v': out += u'\v'; break;
        // Up to four hex digits make one UTF-16 unit: "\x56f3" gives U+56F3, and a fifth digit
        // would be ordinary text.
        case 'x': {
            unsigned v = 0;
            int n = 0;
            while (n < 4 && i < line.size() && HexDigit(line[i]) >= 0) v = v * 16 + static_cast<unsigned>(HexDigit(line[i++])), ++n;
            out += static_cast<char16_t>(v);
            break;
        }
        default:
            // Up to three octal digits, the first already read: "\101" goes 1, 8, 65 and gives
            // "A".
            if (e >= '0' && e <= '7') {
                unsigned v = static_cast<unsigned>(e - '0');
                for (int n = 1; n < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++n)
                    v = v * 8 + static_cast<unsigned>(line[i++] - '0');
                out += static_cast<char16_t>(v);
            } else {
                out += static_cast<char16_t>(static_cast<unsigned char>(e));
            }
        }
    }
    return false;
}

// The key of a section line "[name\\name] stamp", with its escapes decoded.
std::optional<std::u16string> SectionKey(const std::string& line)
{
    // Skips the "["; the stamp after "]" is never looked at, because decoding ends at the bracket.
    std::size_t i = 1;
    std::u16string key;
    if (!Unescape(line, i, ']', key)) return std::nullopt;
    return key;
}

// The string of a default-value line: @="text" or @=str(2):"text".
std::optional<std::u16string> DefaultString(const std::string& line)
{
    // Skips "@=", so the line must have at least these two characters, or compare would throw; the
    // caller checks this. Values of other types, such as "dword:", have no quote here and give
    // nothing.
    std::size_t i = 2;
    if (line.compare(i, 7, "str(2):") == 0) i += 7;
    if (i >= line.size() || line[i] != '"') return std::nullopt;
    ++i;
    std::u16string value;
    if (!Unescape(line, i, '"', value)) return std::nullopt;
    return value;
}

// Reads a file line by line within the limits; each line is handed to visit
// until visit answers false. Overlong lines are passed over whole.
template <class Visit>
void ForEachLine(const std::filesystem::path& file, const TRegReadLimits& limits, Visit visit)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::string line;
    bool overlong = false;
    std::uintmax_t total = 0;
    char buffer[16384];
    while (total < limits.maxFileBytes) {
        // The last read is shortened so that the total never passes maxFileBytes.
        const std::uintmax_t room = limits.maxFileBytes - total;
        in.read(buffer, static_cast<std::streamsize>(room < sizeof buffer ? room : sizeof buffer));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        total += got;
        for (std::size_t k = 0; k < got; ++k) {
            const char c = buffer[k];
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!overlong && !visit(line)) return;
                line.clear();
                overlong = false;
            } else if (!overlong) {
                // The rest of an overlong line is dropped until the next newline, so memory use
                // stays bounded even when a file has no newlines.
                if (line.size() >= limits.maxLineBytes) {
                    overlong = true;
                    line.clear();
                } else {
                    line += c;
                }
            }
        }
    }
    // The last line may lack a newline. It is left out when the byte limit was reached, since it
    // may have been cut in the middle.
    if (total < limits.maxFileBytes && !overlong && !line.empty()) visit(line);
}

}  // namespace

std::optional<std::u16string> ReadRegDefault(const std::filesystem::path& regFile, std::u16string_view key,
                                             const TRegReadLimits& limits)
{
    std::optional<std::u16string> result;
    bool inKey = false;
    ForEachLine(regFile, limits, [&](const std::string& line) {
        if (!line.empty() && line[0] == '[') {
            if (inKey) return false;  // the key's values have all passed
            // A header that does not decode matches no key, so the values below it are ignored.
            const auto name = SectionKey(line);
            inKey = name && SameName(*name, key);
        } else if (inKey && line.size() > 2 && line[0] == '@' && line[1] == '=') {
            result = DefaultString(line);
            // The first default line settles the matter, even when it holds no string and the
            // result stays empty.
            return false;
        }
        return true;
    });
    return result;
}

std::optional<std::u16string> ReadClassesRootDefault(const std::filesystem::path& prefix,
                                                     std::u16string_view classKey,
                                                     const TRegReadLimits& limits)
{
    // Without this test the file names would be taken relative to the current folder.
    if (prefix.empty()) return std::nullopt;
    const std::u16string key = u"Software\\Classes\\" + std::u16string(classKey);
    // An empty string in the user's file still counts as found and hides the machine's value.
    if (auto v = ReadRegDefault(prefix / "user.reg", key, limits)) return v;
    return ReadRegDefault(prefix / "system.reg", key, limits);
}
