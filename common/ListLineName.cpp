// Escaping the bytes of a file name that would end a line of a list.

#include "common/ListLineName.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The escapes ListLineName writes, each with the byte it stands for.
constexpr std::pair<std::string_view, char> kEscapes[] = {{"%25", '%'}, {"%0D", '\r'}, {"%0A", '\n'}};

}  // namespace

std::string ListLineName(std::string_view name)
{
    std::string line;
    line.reserve(name.size());
    for (const char c : name) {
        const auto escape =
            std::find_if(std::begin(kEscapes), std::end(kEscapes), [c](const auto& e) { return e.second == c; });
        if (escape != std::end(kEscapes))
            line += escape->first;
        else
            line += c;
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
        // Any other "%" would let a line name bytes the writer never
        // escapes, a "/" or a NUL among them.
        const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                         [&](const auto& e) { return line.substr(i, 3) == e.first; });
        if (escape == std::end(kEscapes)) return std::nullopt;
        name += escape->second;
        i += 2;
    }
    return name;
}
