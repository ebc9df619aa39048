// Cutting UTF-8 names on character boundaries.

#include "common/FileNameBytes.h"

std::string CutUtf8(const std::string& s, std::size_t n)
{
    if (s.size() <= n) return s;
    std::size_t end = n;
    // Back over the continuation bytes of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}
