/*
 * Converts text between UTF-16 strings and CP932, UTF-8 or UTF-16LE bytes. For CP932 the iconv
 * converter does the bulk of the work; where it stops, one character is handled by hand and the
 * converter takes over again behind it, so a refused character never ends the conversion. The
 * UTF-8 readers share one strict decoder and differ only in their answer to malformed bytes: a
 * replacement character, a single "?" for the whole text, or hex escapes. Some readers end at the
 * first NUL, others carry it through, so they are not interchangeable.
 */
#include "common/Encoding.h"
#include "common/IconvConverter.h"
#include "common/SjisConverter.h"
#include "common/Utf8Decode.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {

// Stands in the decoded text for a byte or byte pair that has no character.
constexpr char16_t kSjisDefaultChar = u'\u30FB';

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// glibc's "CP932" converter both ways, opened once per thread.
TIconvConverter& Decoder() {
    thread_local TIconvConverter c("UTF-16LE", "CP932");
    return c;
}

TIconvConverter& Encoder() {
    thread_local TIconvConverter c("CP932", "UTF-16LE");
    return c;
}

// The gap from 0xA0 to 0xDF holds single bytes, among them the half-width katakana, so these never
// start a pair.
bool IsSjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsSjisTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Decodes the bytes at `in` that glibc refused (or all bytes when the
// converter is missing, keeping ASCII and half-width katakana readable);
// returns how many bytes were used.
std::size_t DecodeByHand(const unsigned char* in, std::size_t left, char16_t& unit) {
    const unsigned char b = in[0];
    // These five single bytes get code points of their own, which EncodeByHand turns back into the
    // same bytes, so they survive a round trip.
    switch (b) {
        case 0x80: unit = u'\u0080'; return 1;
        case 0xA0: unit = u'\uF8F0'; return 1;
        case 0xFD: unit = u'\uF8F1'; return 1;
        case 0xFE: unit = u'\uF8F2'; return 1;
        case 0xFF: unit = u'\uF8F3'; return 1;
        default: break;
    }
    if (b < 0x80) {
        unit = b;
        return 1;
    }
    if (b >= 0xA1 && b <= 0xDF) {
        // The katakana lie in the same order in both codes: 0xB1 gives 0xFF61 + 0x10 = U+FF71.
        unit = static_cast<char16_t>(0xFF61 + (b - 0xA1));
        return 1;
    }
    unit = kSjisDefaultChar;
    // A well-formed pair is used up whole, or its second byte, which may look like ASCII, would be
    // read again as a letter. After a lead byte without a valid second byte only the lead is used,
    // so 0x81 before a line feed keeps the line feed.
    return IsSjisLead(b) && left >= 2 && IsSjisTrail(in[1]) ? 2 : 1;
}

// The characters that glibc refuses but Windows writes (the inverse of the
// single bytes above); without a converter only ASCII can be written.
char EncodeByHand(char16_t u, bool haveConverter) {
    switch (u) {
        case u'\u0080': return static_cast<char>(0x80);
        case u'\uF8F0': return static_cast<char>(0xA0);
        case u'\uF8F1': return static_cast<char>(0xFD);
        case u'\uF8F2': return static_cast<char>(0xFE);
        case u'\uF8F3': return static_cast<char>(0xFF);
        default: break;
    }
    return !haveConverter && u < 0x80 ? static_cast<char>(u) : '?';
}

// Low byte first, to match the UTF-16LE the converter writes into the same buffer. There is no
// room check: the caller's buffer has two bytes for each input byte.
void PutUnit(char*& out, std::size_t& outLeft, char16_t u) {
    out[0] = static_cast<char>(u & 0xFF);
    out[1] = static_cast<char>(u >> 8);
    out += 2;
    outLeft -= 2;
}

}  // namespace

std::u16string SjisBytesToStrByConverter(std::string_view b) {
    const std::size_t zero = b.find('\0');
    const std::size_t len = zero == std::string_view::npos ? b.size() : zero;
    // Every CP932 character is one or two bytes and one UTF-16 unit.
    std::string units(2 * len, '\0');
    // A copy, as iconv wants a pointer to non-const input and the view gives only a const one.
    std::string bytes(b.substr(0, len));
    char* in = bytes.data();
    std::size_t inLeft = len;
    char* out = units.data();
    std::size_t outLeft = units.size();
    TIconvConverter& c = Decoder();
    // Run moves the pointers and counts past what it converted, so after a refusal they stand at
    // the refused byte. Without a converter every character takes the path by hand.
    while (inLeft > 0) {
        if (c.ok() && c.Run(in, inLeft, out, outLeft)) break;
        // DecodeByHand reads the first byte unconditionally, so nothing may reach it with no input
        // left.
        if (inLeft == 0) break;
        char16_t u = 0;
        const std::size_t used = DecodeByHand(reinterpret_cast<const unsigned char*>(in), inLeft, u);
        PutUnit(out, outLeft, u);
        in += used;
        inLeft -= used;
    }
    return Utf16BytesToStr(units.substr(0, units.size() - outLeft));
}

std::string StrToSjisBytes(const std::u16string& s, bool* lost) {
    // Cleared before the early return for ASCII, so the caller's flag is valid on every path.
    if (lost) *lost = false;
    // ASCII is its own CP932 form, with the converter and without it: most
    // texts of a drawing skip the converter.
    if (std::all_of(s.begin(), s.end(), [](char16_t u) { return u < 0x80; })) {
        std::string ascii(s.size(), '\0');
        std::transform(s.begin(), s.end(), ascii.begin(), [](char16_t u) { return static_cast<char>(u); });
        return ascii;
    }
    const std::string units = StrToUtf16Bytes(s);
    // Two bytes for each UTF-16 unit are enough, since a CP932 character has at most two.
    std::string bytes(2 * s.size(), '\0');
    char* in = const_cast<char*>(units.data());
    std::size_t inLeft = units.size();
    char* out = bytes.data();
    std::size_t outLeft = bytes.size();
    TIconvConverter& c = Encoder();
    while (inLeft > 0) {
        if (c.ok() && c.Run(in, inLeft, out, outLeft)) break;
        if (inLeft == 0) break;
        // The unit where the converter stopped: with 5 units, or 10 bytes, and 6 bytes left, it is
        // (10 - 6) / 2 = 2.
        const std::size_t at = (units.size() - inLeft) / 2;
        std::size_t used = 2;
        // A surrogate pair is one character, so it is skipped whole and leaves one "?" rather than
        // two.
        if (IsHighSurrogate(s[at]) && at + 1 < s.size() && IsLowSurrogate(s[at + 1])) used = 4;
        const char b = EncodeByHand(s[at], c.ok());
        // The converter never refuses "?" itself: this one stands for a
        // character the code page has no place for.
        if (b == '?' && lost) *lost = true;
        *out++ = b;
        --outLeft;
        in += used;
        inLeft -= used;
    }
    bytes.resize(bytes.size() - outLeft);
    return bytes;
}

int SjisByteLen(const std::u16string& s) {
    // Counts only up to the first NUL. A character that CP932 lacks counts as the one byte of its
    // "?".
    const std::size_t z = s.find(u'\0');
    return static_cast<int>(StrToSjisBytes(z == std::u16string::npos ? s : s.substr(0, z)).size());
}

namespace {

void FillFixed(const std::u16string& s, int n, std::string& buf, char fill) {
    if (n < 0) n = 0;
    // The result has exactly n bytes whatever the text; a negative n counts as 0. Bytes the loop
    // does not reach keep the fill.
    buf.assign(static_cast<std::size_t>(n), fill);
    const std::string bytes = StrToSjisBytes(s);
    const std::size_t limit = std::min(static_cast<std::size_t>(n), bytes.size());
    for (std::size_t i = 0; i < limit;) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if ((b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFD)) {
            // A pair that would be cut in half is left out. With n = 4, the bytes 41 82 A0 82 A0
            // become 41 82 A0 and one fill byte.
            if (i + 1 >= limit) break;
            buf[i] = bytes[i];
            buf[i + 1] = bytes[i + 1];
            i += 2;
        } else {
            buf[i] = bytes[i];
            i += 1;
        }
    }
}

}  // namespace

// A text that fills all n bytes leaves no NUL at the end, so readers of the field must go by its
// length.
void StrToSjisFixed(const std::u16string& s, int n, std::string& buf) { FillFixed(s, n, buf, '\0'); }

void StrToSjisFixedSp(const std::u16string& s, int n, std::string& buf) { FillFixed(s, n, buf, ' '); }

// Answers the number of bytes used, or 0 for a malformed or truncated sequence, and then out is
// unchanged. The caller must keep i below len. The lead byte gives the top bits and each further
// byte six more: E3 81 82 goes 3, 0xC1, 0x3042.
std::size_t DecodeUtf8At(const unsigned char* p, std::size_t len, std::size_t i, std::u16string& out) {
    const unsigned char c = p[i];
    std::uint32_t cp = 0;
    std::size_t extra = 0;
    // The range allowed for the second byte. Some lead bytes narrow it; later bytes always use
    // 0x80 to 0xBF.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c < 0x80) {
        out += static_cast<char16_t>(c);
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        cp = c & 0x1F;
        extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        cp = c & 0x0F;
        extra = 2;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        cp = c & 0x07;
        extra = 3;
        if (c == 0xF0) lo = 0x90;  // overlong
        if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        // A continuation byte cannot begin a character, nor can 0xC0, 0xC1 or anything above 0xF4.
        return 0;
    }
    // The lead byte counts as one of the bytes left, so a three-byte form with 2 left fails, as 2
    // <= 2.
    if (len - i <= extra) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char t = p[i + k];
        if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    if (cp >= 0x10000) {
        // Splits the 20 bits above 0x10000 into two halves: U+1F600 leaves 0xF600, whose halves
        // 0x3D and 0x200 give D83D DE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
    return extra + 1;
}

namespace {

// The length of the maximal part of an ill-formed sequence at p[i]: its
// first byte and the continuation bytes that could still have begun a
// valid sequence with it (at least 1).
std::size_t Utf8BadPartAt(const unsigned char* p, std::size_t len, std::size_t i) {
    const unsigned char c = p[i];
    std::size_t extra = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    }
    // Starting at 1 keeps the caller's loop moving. F0 9F 98 before "A" counts 3 and becomes one
    // U+FFFD; in E0 80 the second byte is out of range, so each byte gets its own.
    std::size_t n = 1;
    for (std::size_t k = 1; k <= extra && i + k < len; ++k) {
        const unsigned char t = p[i + k];
        if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) break;
        ++n;
    }
    return n;
}

}  // namespace

std::u16string Utf8BytesToStrReplacing(std::string_view b, TUtf8Tally* tally) {
    // Without a NUL, find gives npos, the largest size_t, and the minimum is the full size.
    const std::size_t len = std::min(b.size(), b.find('\0'));
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    std::u16string out;
    out.reserve(len);
    TUtf8Tally met;
    for (std::size_t i = 0; i < len;) {
        const std::size_t n = DecodeUtf8At(p, len, i, out);
        if (n == 0) {
            out += u'\uFFFD';
            ++met.badParts;
            i += Utf8BadPartAt(p, len, i);
            continue;
        }
        if (n >= 2) ++met.multiByte;
        i += n;
    }
    // Replaces the caller's earlier counts rather than adding to them.
    if (tally != nullptr) *tally = met;
    return out;
}

std::u16string Utf8BytesToStr(const std::string& b) {
    const std::size_t len = static_cast<std::size_t>(ByteStrLen(b));
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    std::u16string out;
    out.reserve(len);
    for (std::size_t i = 0; i < len;) {
        const std::size_t n = DecodeUtf8At(p, len, i, out);
        // One malformed sequence discards all that was decoded before it; the caller gets either
        // the exact text or just "?".
        if (n == 0) return u"?";
        i += n;
    }
    return out;
}

std::u16string Utf8BytesToStrEscaped(std::string_view b) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    std::u16string out;
    out.reserve(b.size());
    for (std::size_t i = 0; i < b.size();) {
        const unsigned char c = p[i];
        // Control bytes are sent down the path for malformed ones, so a line feed shows as \x0A. A
        // NUL is escaped too and does not end the text.
        const std::size_t n = c < 0x20 || c == 0x7F ? 0 : DecodeUtf8At(p, b.size(), i, out);
        if (n != 0) {
            i += n;
            continue;
        }
        static constexpr char16_t kHex[] = u"0123456789ABCDEF";
        out += u"\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
        // Moves on by one byte only, so each byte of a broken sequence is tried afresh: E3 81 at
        // the end shows as \xE3\x81.
        ++i;
    }
    return out;
}

std::string StrToUtf8Bytes(const std::u16string& s) {
    std::string out;
    // Three bytes a unit is the upper bound, since a surrogate pair takes four bytes for its two
    // units.
    out.reserve(s.size() * 3);
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::uint32_t cp = s[i];
        if (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
            // Joins the pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        } else if (IsHighSurrogate(s[i]) || IsLowSurrogate(s[i])) {
            // A surrogate without its partner has no valid UTF-8 form, so U+FFFD is written in its
            // place.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::u16string Utf16BytesToStr(const std::string& b) {
    std::u16string out;
    out.reserve(b.size() / 2);
    // An odd byte at the end is ignored, as it makes no whole unit.
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        // Without the unsigned casts a byte from 0x80 up could be sign-extended and spoil the
        // other half of the unit.
        const char16_t u = static_cast<char16_t>(static_cast<unsigned char>(b[i]) |
                                                 (static_cast<unsigned char>(b[i + 1]) << 8));
        if (u == 0) break;
        out += u;
    }
    return out;
}

std::string StrToUtf16Bytes(const std::u16string& s) {
    std::string out;
    out.reserve(s.size() * 2);
    // Units pass through unchecked, so NULs and unpaired surrogates are kept, and no byte-order
    // mark is added.
    for (const char16_t u : s) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}
