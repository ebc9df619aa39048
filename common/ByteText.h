#pragma once

#include <string>

// Byte texts: byte arrays whose content ends at the first zero byte (or at the
// end of the array). The texts these operations make hold only their content;
// std::string keeps the terminating zero behind it.

// Bytes before the first zero byte.
int ByteStrLen(const std::string& b);
// Position of the first occurrence of sub in b; -1 when either is empty, sub
// is longer than b, or there is none.
int ByteStrPos(const std::string& sub, const std::string& b);
// b from pos to its end; empty when pos >= length (a negative pos counts as 0).
std::string ByteStrTail(const std::string& b, int pos);
// At most |n| bytes of b from pos, cut at b's end; empty when pos >= length.
std::string ByteStrMid(const std::string& b, int pos, int n);
std::string ByteStrCat(const std::string& a, const std::string& b);
