/*
 * Moves two indexes inward past blanks and control characters, then copies once.
 */
#include "common/TextTrim.h"

std::u16string TrimBlankCtrl(const std::u16string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && s[b] <= u' ') ++b;
    while (e > b && s[e - 1] <= u' ') --e;
    return s.substr(b, e - b);
}
