#pragma once

// Test helpers that put exact bytes into files and read them back, and write
// text lines the way the programs' own files hold them.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/Encoding.h"

namespace filebytes {

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines as the main program writes its files: UTF-8 with a byte-order mark,
// CR LF after every line.
inline void WriteUtf8Lines(const fs::path& p, const std::vector<std::u16string>& lines)
{
    std::string bytes = "\xEF\xBB\xBF";
    for (const auto& l : lines) bytes += StrToUtf8Bytes(l) + "\r\n";
    WriteBytes(p, bytes);
}

// Lines in CP932 with CR LF, as plain Windows text files are.
inline void WriteCp932Lines(const fs::path& p, const std::vector<std::u16string>& lines)
{
    std::string bytes;
    for (const auto& l : lines) bytes += StrToSjisBytes(l) + "\r\n";
    WriteBytes(p, bytes);
}

}  // namespace filebytes
