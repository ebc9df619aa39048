#pragma once

#include <string>
#include <vector>

// Every font family name that fontconfig knows (a font named in several
// languages gives each of its names), each once: names that differ only in
// ASCII case count as one. Names are UTF-8, in fontconfig's order. Throws
// std::runtime_error when fontconfig cannot load its configuration.
std::vector<std::string> InstalledFontFamilies();
