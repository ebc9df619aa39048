#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

namespace subtest {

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

// The 49 lines of the settings file with the main program's defaults.
inline std::vector<std::u16string> DefaultSettingsLines()
{
    return {u"50", u"50", u"490", u"510", u"1", u"0", u"0", u"0", u"0", u"", u"", u"C:\\Brevanton\\", u"1",
            u"Windows", u"15", u"1", u"0", u"0", u"0", u"(ODA FileConverterを指定して下さい)", u"1", u"7", u"0",
            u"0.5", u"80", u"80", u"550", u"500", u"80", u"80", u"570", u"500", u"0", u"4", u"0", u"4", u"0", u"0",
            u"1", u"0", u"1000", u"0", u"0.000001", u"0", u"80", u"80",
            u"10000/1,5000/1,2000/1,1000/1,500/1,200/1,100/1,50/1,20/1,10/1,5/1,2/1,1/1,1/2,1/5,1/10,1/20,1/50,"
            u"1/100,1/200,1/500,1/1000,1/2000,1/5000,1/10000",
            u"C:\\JWW\\", u"0"};
}

}  // namespace subtest
