// Escaping the bytes of a file name that would end a line of a list.

#include "common/ListLineName.h"

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string ListLineName(std::string_view name)
{
    std::string line;
    line.reserve(name.size());
    for (const char c : name) {
        if (c == '%') {
            line += "%25";
        } else if (c == '\r') {
            line += "%0D";
        } else if (c == '\n') {
            line += "%0A";
        } else {
            line += c;
        }
    }
    return line;
}

std::optional<std::string> NameFromListLine(std::string_view line)
{
    std::string name;
    name.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            name += line[i];
            continue;
        }
        if (line.size() - i < 3) return std::nullopt;
        const int hi = HexDigit(line[i + 1]);
        const int lo = HexDigit(line[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        name += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return name;
}
