// The one decoding of a file's lines, decided from all of its lines outside
// ASCII before any is read.

#include "dxfread/DxfLineDecoding.h"

#include <algorithm>
#include <string>

#include "dxfread/DxfLineBuffer.h"

namespace LoadUnit {

namespace {

// A text read in a code page holds only characters: no byte or pair without
// one (U+FFFD, or CP932's default character), and none of the single bytes
// Windows passes through to private or control codes.
bool AllCharacters(const std::u16string& s, bool defaulted) {
    if (defaulted) return false;
    return std::none_of(s.begin(), s.end(), [](char16_t c) {
        return c == u'\uFFFD' || c == u'\u0080' || (c >= u'\uF8F0' && c <= u'\uF8F3');
    });
}

bool WholeIn(std::string_view bytes, const char* codePage) {
    if (codePage != nullptr) return AllCharacters(CodePageBytesToStr(bytes, codePage), false);
    bool defaulted = false;
    const std::u16string s = SjisViewToStr(bytes, &defaulted);
    return AllCharacters(s, defaulted);
}

std::size_t NonAsciiBytes(std::string_view bytes) {
    return static_cast<std::size_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
}

TUtf8Reading ReadingOf(std::string_view bytes) {
    TUtf8Tally tally;
    Utf8BytesToStrReplacing(bytes, &tally);
    return Utf8ReadingOf(tally);
}

}  // namespace

TUtf8Reading Utf8ReadingOf(const TUtf8Tally& tally) {
    if (tally.badParts == 0) return TUtf8Reading::Whole;
    return tally.multiByte > tally.badParts ? TUtf8Reading::Strays : TUtf8Reading::None;
}

bool ReadsInCodePage(std::string_view bytes, const char* codePage, bool cutLeadReads) {
    if (WholeIn(bytes, codePage)) return true;
    if (!cutLeadReads || codePage != nullptr || bytes.empty()) return false;
    // The bytes before the last end on a character's end when they are whole
    // characters; the last byte alone is then no character only when it is
    // a lead byte (the single bytes without a character are all lead bytes).
    bool defaulted = false;
    SjisViewToStr(bytes.substr(bytes.size() - 1), &defaulted);
    return defaulted && WholeIn(bytes.substr(0, bytes.size() - 1), nullptr);
}

TLineDecoding DecideLineDecoding(const TDXFLineBuffer& lines, bool utf8Version, const char* statedCodePage) {
    TLineDecoding d;
    d.codePage = statedCodePage;
    const int n = lines.size();
    if (utf8Version) {
        d.utf8 = true;
        bool inStated = true;
        bool inCp932 = statedCodePage != nullptr;
        for (int i = lines.NextNonAscii(0); i < n && (inStated || inCp932); i = lines.NextNonAscii(i + 1)) {
            const std::string_view b = lines.Bytes(i);
            if (ReadingOf(b) != TUtf8Reading::None) continue;
            inStated = inStated && ReadsInCodePage(b, statedCodePage, true);
            inCp932 = inCp932 && ReadsInCodePage(b, nullptr, true);
        }
        d.notUtf8InCodePage = inStated || inCp932;
        if (!inStated) d.codePage = nullptr;
        return d;
    }
    int found = 0;
    int only = -1;
    for (int i = lines.NextNonAscii(0); i < n; i = lines.NextNonAscii(i + 1)) {
        if (ReadingOf(lines.Bytes(i)) != TUtf8Reading::Whole) return d;
        if (found++ == 0) only = i;
    }
    if (found == 0) return d;
    if (found == 1) {
        const std::string_view b = lines.Bytes(only);
        if (NonAsciiBytes(b) <= kFewBytesToTellUtf8 && ReadsInCodePage(b, statedCodePage, false)) return d;
    }
    d.utf8 = true;
    return d;
}

}  // namespace LoadUnit
