/*
 * Walks UTF-8 bytes one character at a time, copying the original bytes of harmless characters and
 * putting a question mark for the rest.
 */
#include "common/OneLineText.h"

#include "common/Utf8Decode.h"

bool BreaksOrReordersLine(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

std::string Utf8ForOneLine(std::string_view b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    std::string out;
    out.reserve(b.size());
    std::u16string one;
    for (std::size_t i = 0; i < b.size();) {
        one.clear();
        const std::size_t n = DecodeUtf8At(p, b.size(), i, one);
        // A character past U+FFFF comes as a surrogate pair: none of them.
        if (n == 0 || BreaksOrReordersLine(one[0])) {
            out += '?';
            // An undecodable byte is skipped singly, so the loop still advances; a rejected
            // character is skipped whole and leaves one mark.
            i += n == 0 ? 1 : n;
        } else {
            out.append(b.substr(i, n));
            i += n;
        }
    }
    return out;
}
