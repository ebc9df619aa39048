#pragma once

// Files of JWK symbols for the tests: whole symbols written by hand, so that
// the reader meets what no writer of ours would produce.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "jwother/JwcBytes.h"

namespace jwktest {

inline std::string ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& b)
{
    std::ofstream(p, std::ios::binary) << b;
}

// Block 1 with the symbol identification, block 2 with the given values
// text (its 0x00 included by the caller), then the body.
inline std::string SymbolBytes(const std::string& values, const std::string& body = {})
{
    std::string b1(200, ' ');
    const std::string id = "jw_cad(c)sym...........................";
    b1.replace(0, 104, std::string(104, '\0'));
    b1.replace(0, id.size(), id);
    b1[199] = '\n';
    std::string b2(200, ' ');
    b2.replace(0, values.size(), values);
    b2[199] = '\n';
    return b1 + b2 + body;
}

// A text record at address p of kind 1.
inline std::string MojiRecord(std::int32_t p)
{
    std::string r(16, '\0');
    PutI32(r, p);
    r += std::string("\x01\x00\x00\x00", 4);
    return r;
}

}  // namespace jwktest
