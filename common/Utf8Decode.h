#pragma once

// The one reading of a UTF-8 sequence, for the decoders of whole texts and
// for those that look at each character on its own.

#include <cstddef>
#include <string>

// The UTF-8 sequence at p[i] (of len bytes) appended to out, answering its
// length; 0 when no valid sequence starts there (overlong forms, surrogates,
// code points above U+10FFFF and truncated sequences).
std::size_t DecodeUtf8At(const unsigned char* p, std::size_t len, std::size_t i, std::u16string& out);
