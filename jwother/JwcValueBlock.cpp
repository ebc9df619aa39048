// Splitting, reading and writing the value blocks of the old file headers.

#include "jwother/JwcValueBlock.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>

#include "common/Encoding.h"
#include "common/NumberText.h"
#include "jwother/JwcBytes.h"

void ParaSplit(std::vector<std::u16string>& para, std::u16string text, int count)
{
    if (count <= 0) return;
    if (para.size() < static_cast<std::size_t>(count)) para.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) para[static_cast<std::size_t>(i)] = u"0";
    for (int i = 0; i < count; ++i) {
        const auto comma = text.find(u',');
        if (comma == std::u16string::npos) {
            para[static_cast<std::size_t>(i)] = text;
            return;
        }
        para[static_cast<std::size_t>(i)] = text.substr(0, comma);
        text.erase(0, comma + 1);
        if (text.empty()) return;
    }
}

std::vector<std::u16string> ReadValueBlock(const unsigned char* block, int count)
{
    // Decoded piecewise between zero bytes (a zero byte is never the second
    // byte of a CP932 pair), each zero kept as U+0000.
    std::u16string text;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= kJwcBlockSize; ++i) {
        if (i == kJwcBlockSize || block[i] == 0) {
            text += SjisBytesToStr(std::string(reinterpret_cast<const char*>(block) + start, i - start));
            if (i < kJwcBlockSize) text.push_back(u'\0');
            start = i + 1;
        }
    }
    std::vector<std::u16string> para;
    ParaSplit(para, text, count);
    for (auto& p : para) {
        const auto zero = p.find(u'\0');
        if (zero != std::u16string::npos) p.resize(zero);
    }
    return para;
}

bool WriteValueBlock(const std::vector<std::u16string>& values, std::string& out)
{
    std::u16string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text.push_back(u',');
        text += values[i];
    }
    std::string bytes = StrToSjisBytes(text);
    bytes.push_back('\0');
    if (bytes.size() > kJwcBlockTextMax) return false;
    std::string block(kJwcBlockSize, ' ');
    block.replace(0, bytes.size(), bytes);
    block[kJwcBlockSize - 1] = '\x0A';
    out = std::move(block);
    return true;
}

std::u16string IntValueText(long long v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::u16string(buf, r.ptr);
}

std::u16string SingleValueText(float v)
{
    if (!std::isfinite(v)) return RealToStr(static_cast<double>(v));
    // The shortest decimal that reads back as this Single (to_chars of a
    // float), laid out as RealToStr lays out a double: a decimal of at most
    // nine digits goes through the nearest double and back unchanged.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    std::u16string text = RealToStr(d);
    // Read through a double, a decimal may round twice onto the next Single
    // (of all Singles only +-7.038531E-26 do); then the Single's own value
    // to 15 digits, which lies far from any halfway point.
    if (std::bit_cast<std::uint32_t>(ValueToSingle(text)) != std::bit_cast<std::uint32_t>(v))
        text = RealToStr(static_cast<double>(v));
    return text;
}

int ValueToInt(const std::u16string& s) { return StrToIntZ(s); }

float ValueToSingle(const std::u16string& s) { return ToSingle(StrToRealZ(s)); }
