#pragma once

#include <cstdint>
#include <string>

// The text string of a text or dimension as the writer puts it into the
// file: line-break marks and control characters removed; then, by the
// writer's options, 0x10 the "%%" substitution, 0x08 "^@BM%temp%name,..."
// shortened to "^@BM" + "name,...", and 0x01 the path of an image text
// "^@BM<path>,..." cut to its file name.  A dimension's value text takes
// 0x10 only.  The document's own text is never changed.
std::u16string JwwMojiStrOut(const std::u16string& s, int32_t opt, bool dimensionText);
