#pragma once

// Runs one of the ezdxf scripts kept beside these tests on written files and
// returns what it printed (standard output and errors together), so that a
// test can judge the file by a reader other than ours.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

inline std::string RunTestScript(const std::string& script, const std::vector<std::filesystem::path>& files)
{
    std::string cmd = "/usr/bin/python3 '" +
                      (std::filesystem::path(BREVANTON_SOURCE_DIR) / "dxfwrite" / "tests" / script).string() + "'";
    for (const auto& f : files) cmd += " '" + f.string() + "'";
    cmd += " 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}
