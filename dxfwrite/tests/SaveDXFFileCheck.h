// Checks a written DXF file three ways: the shared strict ezdxf check (run
// through a small script, one Python start for many files), a tag checker of
// our own (line ends, code/value pairs, handles, pointers, table counts,
// strict encoding), and a read-back with our own DXF reader.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "common/Files.h"

namespace SaveTest {

inline std::string ReadFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct DxfLinePair {
    int code = 0;
    std::string value;
};

// The file's lines, split at CR LF; a lone CR or LF is reported.
inline std::vector<std::string> SplitCrLf(const std::string& b, std::vector<std::string>& bad) {
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < b.size()) {
        const std::size_t e = b.find("\r\n", p);
        if (e == std::string::npos) {
            bad.push_back("file does not end in CR LF");
            break;
        }
        std::string l = b.substr(p, e - p);
        if (l.find('\r') != std::string::npos || l.find('\n') != std::string::npos)
            bad.push_back("lone CR or LF in line " + std::to_string(lines.size() + 1));
        lines.push_back(std::move(l));
        p = e + 2;
    }
    return lines;
}

inline bool ParseHex(const std::string& s, long long& v) {
    if (s.empty() || s.size() > 15) return false;
    v = 0;
    for (const char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * 16 + d;
    }
    return true;
}

// The tag checker; ver 0 R12, 1 R2000, 2 R2007. Answers the problems found.
inline std::vector<std::string> CheckDxfTags(const std::string& bytes, int ver) {
    std::vector<std::string> bad;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bad.push_back("signature bytes");
    const std::vector<std::string> lines = SplitCrLf(bytes, bad);
    if (lines.size() % 2 != 0) bad.push_back("odd number of lines");
    // Strict encoding: the lines holding bytes above 0x7F, joined, must
    // decode and encode back to the same bytes (ASCII is valid either way).
    std::string wide;
    for (const std::string& l : lines) {
        bool high = false;
        for (const char ch : l) high = high || static_cast<unsigned char>(ch) >= 0x80;
        if (high) wide.append(l).push_back('\n');
    }
    if (ver == 2) {
        if (StrToUtf8Bytes(Utf8BytesToStr(wide)) != wide) bad.push_back("not valid UTF-8");
        if (bytes.find("\\U+") != std::string::npos) bad.push_back("\\U+ in an R2007 file");
    } else {
        if (StrToSjisBytes(SjisBytesToStr(wide)) != wide) bad.push_back("not strict CP932");
    }
    std::vector<DxfLinePair> pairs;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string& c = lines[i];
        int code = 0;
        const std::string t = c.substr(c.find_first_not_of(' ') == std::string::npos ? 0 : c.find_first_not_of(' '));
        bool ok = !t.empty() && (c.size() == 3 || (c.size() > 3 && c[0] != ' '));
        for (const char ch : t) ok = ok && ch >= '0' && ch <= '9';
        if (ok) code = std::stoi(t);
        if (!ok) {
            bad.push_back("bad code line " + std::to_string(i + 1) + ": '" + c + "'");
            if (bad.size() > 20) return bad;
            continue;
        }
        pairs.push_back({code, lines[i + 1]});
    }
    if (pairs.size() < 2 || pairs.back().code != 0 || pairs.back().value != "EOF") bad.push_back("no EOF at the end");

    // Handles and pointers.
    std::set<long long> handles;
    std::vector<std::pair<int, std::string>> pointers;
    long long seed = -1;
    std::string section;
    std::string prevValue;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const DxfLinePair& p = pairs[i];
        if (p.code == 2 && i > 0 && pairs[i - 1].code == 0 && pairs[i - 1].value == "SECTION") section = p.value;
        if (section == "HEADER") {
            if (p.code == 5 && i > 0 && pairs[i - 1].value == "$HANDSEED" && !ParseHex(p.value, seed))
                bad.push_back("bad $HANDSEED");
            continue;
        }
        // R12 tables carry no handles; their DIMSTYLE code 5 is a block name.
        if ((p.code == 5 || p.code == 105) && !(ver == 0 && section == "TABLES")) {
            long long h = 0;
            if (!ParseHex(p.value, h) || h == 0) {
                bad.push_back("bad handle '" + p.value + "'");
            } else if (!handles.insert(h).second) {
                bad.push_back("handle used twice: " + p.value);
            }
        }
        if (p.code == 330 || p.code == 340 || p.code == 350 || p.code == 360) pointers.push_back({p.code, p.value});
    }
    if (ver == 0) {
        if (!pointers.empty()) bad.push_back("pointers in an R12 file");
    }
    if (seed < 0) bad.push_back("no $HANDSEED");
    if (!handles.empty() && seed >= 0 && *handles.rbegin() >= seed)
        bad.push_back("handle at or above the seed: " + std::to_string(*handles.rbegin()) + " >= " +
                      std::to_string(seed));
    for (const auto& [code, v] : pointers) {
        long long h = 0;
        if (v == "0") continue;
        if (!ParseHex(v, h) || !handles.count(h)) bad.push_back(std::to_string(code) + " names no handle: " + v);
        if (bad.size() > 40) return bad;
    }

    // Table counts: records of each table (LTYPE of R2000+ less its two
    // fixed records; BLOCK_RECORD always says 2).
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (!(pairs[i].code == 0 && pairs[i].value == "TABLE")) continue;
        const std::string name = pairs[i + 1].value;
        int count = -1;
        std::size_t j = i + 2;
        for (; j < pairs.size() && pairs[j].code != 0; ++j)
            if (pairs[j].code == 70 && count < 0) count = std::stoi(pairs[j].value);
        int records = 0;
        for (; j < pairs.size() && !(pairs[j].code == 0 && pairs[j].value == "ENDTAB"); ++j)
            if (pairs[j].code == 0) ++records;
        int expect = records;
        if (name == "LTYPE" && ver != 0) expect -= 2;
        if (name == "BLOCK_RECORD") expect = 2;
        if (count != expect)
            bad.push_back("table " + name + " count " + std::to_string(count) + ", records " + std::to_string(records));
    }
    return bad;
}

inline std::string JoinLines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + "\n";
    return s;
}

// The shared strict check of every file; "" when all pass. Skips (with an
// empty answer and skipped set) only where the shared folder is missing.
inline std::string ValidateWithEzdxf(const std::vector<std::filesystem::path>& files, bool& skipped) {
    const std::filesystem::path src = BREVANTON_SOURCE_DIR;
    const std::filesystem::path shared = src.parent_path() / "shared";
    skipped = false;
    if (!std::filesystem::is_directory(shared)) {
        skipped = true;
        return "";
    }
    const std::filesystem::path validator = shared / "tools" / "validate_dxf.py";
    if (!std::filesystem::exists(validator)) return "validate_dxf.py is missing";
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("brevanton_validate_" + std::to_string(::getpid()) + ".txt");
    // Debian's interpreter, which python3-ezdxf installs into.
    std::string cmd = "/usr/bin/python3 '" + (src / "dxfwrite" / "tests" / "validate_many.py").string() + "' '" +
                      validator.string() + "'";
    for (const auto& f : files) cmd += " '" + f.string() + "'";
    cmd += " > '" + out.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string text = ReadFileBytes(out);
    std::filesystem::remove(out);
    if (rc != 0) return "validator exit " + std::to_string(rc) + ":\n" + text;
    return "";
}

}  // namespace SaveTest
