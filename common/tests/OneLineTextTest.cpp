// Text that stands in one line of a terminal as written: what a file name
// may hold that would break the line, reorder it or is no UTF-8 at all.

#include "common/OneLineText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(Utf8ForOneLine, EachCharacterThatBreaksOrReordersTheLineAndEachBadByteIsAMark) {
    const std::pair<std::string, std::string> cases[] = {
        {"plan/図面 a.dxf", "plan/図面 a.dxf"},
        {std::string("a\0b\nc\rd\x1B\x7F", 9), "a?b?c?d??"},
        // C1 controls, the edges of their range and the characters beside it.
        {"\xC2\x80\xC2\x85\xC2\x9F|\xC2\xA0\xC3\xA9", "???|\xC2\xA0\xC3\xA9"},
        // The separators of lines and paragraphs, the marks, embeddings,
        // overrides and isolates, each one "?"; their neighbours (U+200D,
        // U+2027, U+202F, U+2065, U+206A) stay.
        {"\xE2\x80\xA8\xE2\x80\xA9", "??"},
        {"\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE", "????????"},
        {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", "????"},
        {"\xE2\x80\x8D\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
         "\xE2\x80\x8D\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
        // "gpj.exe" that a terminal would show as "exe.jpg".
        {"a\xE2\x80\xAEgpj.exe", "a?gpj.exe"},
        // Bytes that are no UTF-8, each: Latin-1, Shift_JIS, a cut sequence,
        // an overlong form, a surrogate, a stray continuation.
        {"\xE9t\xE9", "?t?"},
        {"\x90\x7D\x96\xCA.dxf", "?}??.dxf"},
        {"ok\xE3\x81", "ok??"},
        {"\xC0\xAF\xED\xA0\x80\x80", "??????"},
        // Four bytes, past U+FFFF: kept.
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"", ""},
    };
    for (const auto& [bytes, shown] : cases) EXPECT_EQ(Utf8ForOneLine(bytes), shown) << bytes;
}

}  // namespace
