#pragma once

// File names are bounded in bytes (255 on the file systems the programs
// write to), and a name that has to give way does so by whole characters.

#include <cstddef>
#include <string>

// The most bytes of one file name.
inline constexpr std::size_t kFileNameMaxBytes = 255;

// The UTF-8 text cut to at most n bytes without splitting a character.
std::string CutUtf8(const std::string& s, std::size_t n);
