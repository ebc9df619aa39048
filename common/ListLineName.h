#pragma once

// File names in a list that holds one name a line. A Linux file name may hold
// a line end, which would split it into two lines of the list; such a name
// goes with its line ends (and its "%", so that the escape reads back
// unchanged) written as "%0D", "%0A" and "%25", the rest as its bytes.

#include <optional>
#include <string>
#include <string_view>

// The name's bytes as a line of the list: "%", CR and LF escaped.
std::string ListLineName(std::string_view name);

// The name a line of the list holds; none when a "%" in it begins anything but
// "%25", "%0D" or "%0A" (no list line written by ListLineName).
std::optional<std::string> NameFromListLine(std::string_view line);
